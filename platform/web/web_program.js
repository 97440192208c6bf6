// The page around the game (built into bomo.js ahead of the program): the
// canvas, the dialog, the record kept in the page and offered as a record
// after a game, "Play again", watching ("Watch", a record opened from a
// file, the page's link bomo.html#watch=CODE, the best game kept in this
// browser), sharing a game as a link, and `bomo`, the page's handle for its
// own controls and for tests:
//   bomo.key('down' | 'up', code, key)  a key, as a KeyboardEvent has it
//   bomo.record()                       the record of the game so far
//   bomo.games, bomo.started, bomo.playing, bomo.watching, bomo.frames,
//   bomo.firstFrameMs, bomo.scale, bomo.ended (how the last game or watch
//   ended: 'game over', 'record ends', 'stopped', 'differs', or null)
// The page's first game shows its first frame under "Press a key or tap to
// start" and starts on the player's first key or tap, which goes no
// further; "Play again" starts a game at once. The full-screen button and
// Alt+Enter switch the page to the full screen and back.
'use strict';

var bomo = (globalThis.bomo = {
  games: 0,
  // Whether the player has started the page's first game.
  started: false,
  playing: false,
  watching: false,
  ended: null,
  frames: 0,
  // performance.now() when the first frame of the page was put on the
  // canvas, and when the browser next drew the page after it.
  firstFrameMs: null,
  firstPaintMs: null,
  // The first frame of the game, read back from the canvas.
  firstFrame: null,
  scale: 1,
  recordChunks: [],
  // performance.now() at the end of each handler, one per chunk.
  recordTimes: [],

  record() {
    return this.recordChunks.join('');
  },

  // A key of the page's own controls (on-screen buttons, say): sent to the
  // document as the keyboard's would be, so that it takes the same way into
  // the game. `shift` is 1 shift + 2 control + 4 alt.
  key(type, code, key = '', shift = 0) {
    document.dispatchEvent(new KeyboardEvent(type === 'down' ? 'keydown' : 'keyup', {
      code,
      key,
      shiftKey: (shift & 1) !== 0,
      ctrlKey: (shift & 2) !== 0,
      altKey: (shift & 4) !== 0,
      bubbles: true,
      cancelable: true,
    }));
  },
});

Module.page = {
  context: null,
  waker: null,
  recordUrl: null,

  element(id) {
    return document.getElementById(id);
  },

  // The canvas holds the game's pixels one for one; web_layout.js shows it.
  setUpCanvas(width, height) {
    const canvas = this.element('screen');
    canvas.width = width;
    canvas.height = height;
    this.context = canvas.getContext('2d', {alpha: false});
    Module.layout.fit();
  },

  putPixels(rgba, x, y, width, height) {
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    this.context.putImageData(new ImageData(pixels, width, height), x, y);
    bomo.frames += 1;
    if (bomo.frames === 1) {
      // Kept as it was put when it is the whole canvas, rather than read
      // back from it.
      const canvas = this.context.canvas;
      const whole = x === 0 && y === 0 && width === canvas.width && height === canvas.height;
      bomo.firstFrame = whole ?
          new ImageData(new Uint8ClampedArray(pixels), width, height) :
          this.context.getImageData(0, 0, canvas.width, canvas.height);
      if (bomo.firstFrameMs === null) {
        bomo.firstFrameMs = performance.now();
        requestAnimationFrame(() => {
          bomo.firstPaintMs = performance.now();
          // Once this frame is drawn.
          setTimeout(() => this.later.splice(0).forEach((work) => work()));
        });
      }
    }
  },

  // What the page does only once the game's first frame is on the screen,
  // so that the first frame waits for none of it.
  later: [],

  afterFirstPaint(work) {
    if (bomo.firstPaintMs === null) {
      this.later.push(work);
    } else {
      work();
    }
  },

  // Shows the start overlay over the first frame; resolves on the first key
  // (not a modifier alone, Tab or Alt+Enter), tap or gamepad button, which is
  // kept from the game and the page's controls, as is every key before it.
  waitForStart() {
    const overlay = this.element('start');
    overlay.hidden = false;
    return new Promise((resolve) => {
      const finish = () => {
        removeEventListener('keydown', start, true);
        removeEventListener('pointerdown', start, true);
        this.startWaiter = null;
        overlay.hidden = true;
        bomo.started = true;
        resolve();
      };
      Module.pads.onPress(() => !bomo.started, finish);
      const start = (event) => {
        if (event.type === 'pointerdown' && event.target.closest('#controls, #best')) {
          return;
        }
        // No key reaches the game before it starts, not even these.
        event.stopImmediatePropagation();
        if (event.type === 'keydown' &&
            (this.isModifier(event.key) || event.key === 'Tab' || this.isFullScreenKey(event))) {
          return;
        }
        event.preventDefault();
        finish();
      };
      // The player may choose something else instead (choose()).
      this.startWaiter = finish;
      addEventListener('keydown', start, true);
      addEventListener('pointerdown', start, true);
    });
  },

  isModifier(key) {
    return ['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS'].includes(key);
  },

  isFullScreenKey(event) {
    return event.key === 'Enter' && event.altKey && !event.ctrlKey && !event.metaKey;
  },

  // The full-screen button and Alt+Enter (the game gets both keys still, as
  // on the desktop, once it has started); the layout follows the window's
  // size, in the full screen and out of it. A phone held in the full screen
  // keeps the way it was turned, where the browser allows it.
  setUpFullScreen() {
    const button = this.element('full-screen');
    if (!document.fullscreenEnabled) {
      button.hidden = true;
      return;
    }
    button.addEventListener('click', () => this.switchFullScreen());
    addEventListener('keydown', (event) => {
      if (this.isFullScreenKey(event)) {
        if (!event.repeat) {
          this.switchFullScreen();
        }
      }
    }, true);
    document.addEventListener('fullscreenchange', () => {
      const full = document.fullscreenElement !== null;
      button.setAttribute('aria-pressed', String(full));
      button.textContent = full ? 'Leave full screen' : 'Full screen';
      if (full && document.documentElement.classList.contains('touch')) {
        this.lockOrientation();
      }
      Module.layout.fit();
    });
  },

  switchFullScreen() {
    const done = document.fullscreenElement
        ? document.exitFullscreen()
        : document.documentElement.requestFullscreen({navigationUI: 'hide'});
    done.catch((error) => console.log(`full screen: ${error.message}`));
  },

  lockOrientation() {
    const orientation = screen.orientation;
    if (orientation && orientation.lock) {
      const turned = orientation.type.startsWith('portrait') ? 'portrait' : 'landscape';
      orientation.lock(turned).catch(() => {});
    }
  },

  // A line of text the game draws (web_text.js): the score line is read out
  // when it changes.
  textDrawn(line) {
    const score = this.element('score');
    if (line.startsWith('SCORE') && score.textContent !== line) {
      score.textContent = line;
    }
  },

  // Resolves after `milliseconds`, or sooner when a key comes.
  waitForKey(milliseconds) {
    return new Promise((resolve) => {
      const done = () => {
        clearTimeout(timer);
        this.waker = null;
        resolve();
      };
      const timer = setTimeout(done, Math.ceil(milliseconds));
      this.waker = done;
    });
  },

  wake() {
    if (this.waker) {
      this.waker();
    }
  },

  // The modal dialog with the title, the text and OK, focused; resolves when
  // it has been closed (OK clicked, Return, Space or Escape).
  showBox(text, title) {
    const box = this.element('box');
    this.element('box-title').textContent = title;
    this.element('box-text').textContent = text;
    return new Promise((resolve) => {
      box.addEventListener('close', () => resolve(), {once: true});
      box.showModal();
      this.element('box-ok').focus();
      Module.pads.onPress(() => box.open, () => box.close('ok'), Module.pads.START);
    });
  },

  // The layout again, once it is there (web_layout.js comes after this).
  refit() {
    if (Module.layout) {
      Module.layout.fit();
    }
  },

  gameBegins(watchingFlag) {
    const watching = Boolean(watchingFlag);
    bomo.games += 1;
    bomo.playing = true;
    bomo.watching = watching;
    bomo.ended = null;
    bomo.frames = 0;
    bomo.firstFrame = null;
    bomo.recordChunks = [];
    bomo.recordTimes = [];
    Module.touch.forget();
    for (const id of ['play-again', 'save-record', 'watch', 'share', 'share-link']) {
      this.element(id).hidden = true;
    }
    const line = this.element('watch-line');
    line.hidden = !watching;
    if (watching) {
      this.element('watch-state').textContent = '';
      this.watchControls(1, false);
    }
    document.documentElement.classList.toggle('watching', watching);
    document.documentElement.classList.add('in-game');
    this.refit();
    if (this.recordUrl) {
      URL.revokeObjectURL(this.recordUrl);
      this.recordUrl = null;
    }
  },

  recordAppend(text) {
    bomo.recordChunks.push(text);
    bomo.recordTimes.push(performance.now());
  },

  // The score of the last game or watch when it was played to its end
  // ("SCORE 3"), as the program told it, or null.
  lastScore: null,

  // The program tells how a game ended: whether the rules ended it (with
  // "GAME OVER"), and its score then (a negative number when it did not
  // end). The last frame stays; the record is offered as a file, to watch
  // and to share, and "Play again" waits for the player. A game played to
  // its end may be the best one yet.
  gameEnded(endedFlag, score) {
    const ended = Boolean(endedFlag);
    this.lastScore = ended && score >= 0 ? `SCORE ${score}` : null;
    this.ended();
    bomo.ended = ended ? 'game over' : 'stopped';
    if (ended && this.lastScore) {
      this.keepIfBest(bomo.record(), this.lastScore);
    }
  },

  // What follows a game and a watch alike.
  ended() {
    bomo.playing = false;
    Module.touch.forget();
    document.documentElement.classList.remove('watching', 'in-game');
    const recordText = bomo.record();
    this.recordUrl = URL.createObjectURL(new Blob([recordText], {type: 'text/plain'}));
    const save = this.element('save-record');
    save.href = this.recordUrl;
    for (const id of ['save-record', 'watch', 'share']) {
      this.element(id).hidden = false;
    }
    const again = this.element('play-again');
    again.hidden = false;
    this.refit();
    if (!this.pending) {
      again.focus();
    }
    Module.pads.onPress(() => !again.hidden, () => again.click(), Module.pads.START);
  },

  // How a watch ended, as the program tells it ('game over', 'record
  // ends', 'stopped', 'differs'), when the record and the game parted the
  // line that says where, and the score of a game watched to its end (a
  // negative number otherwise).
  watchEnded(ending, line, finalScore) {
    this.lastScore = finalScore >= 0 ? `SCORE ${finalScore}` : null;
    const score = this.lastScore;
    this.ended();
    bomo.ended = ending;
    if (bomo.ended === 'differs') {
      // Not the game it claims: nothing of it is offered.
      for (const id of ['save-record', 'watch', 'share']) {
        this.element(id).hidden = true;
      }
      this.element('watch-state').textContent = '';
      this.say(`This record is not a game of these rules: ${line}.`);
    } else if (score) {
      this.element('watch-state').textContent = `Final score: ${score.slice('SCORE '.length)}`;
    } else {
      this.element('watch-state').textContent =
          bomo.ended === 'stopped' ? 'Stopped' : 'The record ends before the game\'s end';
    }
    this.refit();
  },

  // The watching's speed and pause, as its controls have them.
  watchControls(speed, paused) {
    this.element('watch-state').textContent = paused ? 'Paused' : `${speed}x`;
    for (const control of document.querySelectorAll('[data-speed]')) {
      control.setAttribute('aria-pressed', String(Number(control.dataset.speed) === speed));
    }
    this.element('watch-pause').setAttribute('aria-pressed', String(Boolean(paused)));
  },

  // One line for the player: what could not be done, and why.
  say(text) {
    const notice = this.element('notice');
    notice.textContent = text;
    notice.hidden = text === '';
    this.refit();
  },

  // What comes next, 0 a game or 1 a record to watch (in this.record):
  // first the page's own link or a game, then what the player chooses.
  async next() {
    if (this.firstNext) {
      this.firstNext = false;
      const code = Module.link.codeOf(location.hash);
      if (code !== null && await this.takeLink(code)) {
        return 1;
      }
      return 0;
    }
    if (!this.pending) {
      await new Promise((resolve) => {
        this.chosen = resolve;
      });
    }
    const choice = this.pending;
    this.pending = null;
    this.record = choice.record;
    return choice.watch ? 1 : 0;
  },

  // A link's game as the record to watch; false, with a line that says
  // why, when the link holds none.
  async takeLink(code) {
    try {
      const events = await Module.link.decode(code);
      this.record = new TextEncoder().encode(Module.link.recordFromEvents(events));
      return true;
    } catch (error) {
      if (!(error instanceof Module.link.LinkError)) {
        throw error;
      }
      this.say(`This link cannot be watched: ${error.message}.`);
      return false;
    }
  },

  // The player chose a game (record null) or a record to watch: it comes
  // next, at once, ending the game or watch that runs.
  choose(record) {
    this.pending = {watch: record !== null, record};
    this.say('');
    if (this.startWaiter) {
      this.startWaiter();
    }
    if (this.chosen) {
      const chosen = this.chosen;
      this.chosen = null;
      chosen();
    } else {
      this.wake();
    }
  },

  recordRefused(text) {
    this.say(`This is not a record of BOMO: ${text}.`);
  },

  // A record file, from the picker or dropped on the page.
  async openFile(file) {
    if (file.size > this.recordLimit) {
      this.say(`"${file.name}" is not a record of BOMO: it is larger than ` +
               `${this.recordLimit >> 20} MB.`);
      return;
    }
    try {
      this.choose(new Uint8Array(await file.arrayBuffer()));
    } catch (error) {
      this.say(`"${file.name}" cannot be read: ${error.message}.`);
    }
  },

  // The address of the game in `recordText` as a link of this page.
  async linkOf(recordText) {
    const code = await Module.link.encode(Module.link.eventsFromRecord(recordText));
    return `${location.origin}${location.pathname}#watch=${code}`;
  },

  // Shares the link: the system's sharing where the browser has it (a
  // phone's), else a copy to the clipboard; the link shows as text too.
  async share(recordText, score) {
    const url = await this.linkOf(recordText);
    const shown = this.element('share-link');
    shown.value = url;
    shown.hidden = false;
    this.refit();
    const title = score ? `A game of BOMO: ${score}` : 'A game of BOMO';
    if (navigator.share) {
      try {
        await navigator.share({title, url});
        return;
      } catch (error) {
        if (error.name === 'AbortError') {
          return;
        }
      }
    }
    try {
      await navigator.clipboard.writeText(url);
      this.say('The link to this game is copied.');
    } catch {
      this.say('Copy the link to this game from the box below.');
      shown.focus();
      shown.select();
    }
  },

  // The best game played in this browser: {score: number, code: a link's
  // CODE}, or null. Anything else stored is left alone as broken.
  bestKey: 'bomo.best',

  best() {
    try {
      const best = JSON.parse(localStorage.getItem(this.bestKey));
      if (best && Number.isInteger(best.score) && best.score >= 0 &&
          typeof best.code === 'string' && best.code.length <= Module.link.maxCodeLength &&
          /^[A-Za-z0-9_-]+$/.test(best.code)) {
        return best;
      }
    } catch {
      // Not what this page writes: as if there were none.
    }
    return null;
  },

  async keepIfBest(recordText, score) {
    const number = Number(score.slice('SCORE '.length));
    const best = this.best();
    if (!Number.isInteger(number) || (best && best.score >= number)) {
      return;
    }
    const code = await Module.link.encode(Module.link.eventsFromRecord(recordText));
    try {
      localStorage.setItem(this.bestKey, JSON.stringify({score: number, code}));
    } catch {
      return;  // no room, or no storage: the best is not kept
    }
    this.showBest();
  },

  showBest() {
    const best = this.best();
    this.element('best').hidden = best === null;
    if (best) {
      this.element('best-score').textContent = `Best: SCORE ${best.score}`;
    }
    this.refit();
  },

  setUpWatching() {
    this.firstNext = true;
    this.startWaiter = null;
    this.pending = null;
    this.chosen = null;
    this.record = null;
    this.recordLimit = 64 << 20;
    this.element('play-again').addEventListener('click', () => this.choose(null));
    this.element('watch').addEventListener('click', () =>
      this.choose(new TextEncoder().encode(bomo.record())));
    this.element('share').addEventListener('click', () => {
      this.share(bomo.record(), this.lastScore);
    });
    this.element('best-watch').addEventListener('click', async () => {
      const best = this.best();
      if (best && await this.takeLink(best.code)) {
        this.choose(this.record);
      }
    });
    this.element('best-share').addEventListener('click', async () => {
      const best = this.best();
      if (best) {
        try {
          const events = await Module.link.decode(best.code);
          this.share(Module.link.recordFromEvents(events), `SCORE ${best.score}`);
        } catch (error) {
          this.say(`The best game kept here cannot be shared: ${error.message}.`);
        }
      }
    });
    const file = this.element('record-file');
    this.element('open-record').addEventListener('click', () => file.click());
    file.addEventListener('change', () => {
      if (file.files.length > 0) {
        this.openFile(file.files[0]);
      }
      file.value = '';
    });
    document.addEventListener('dragover', (event) => {
      if (event.dataTransfer && [...event.dataTransfer.types].includes('Files')) {
        event.preventDefault();
        event.dataTransfer.dropEffect = 'copy';
      }
    });
    document.addEventListener('drop', (event) => {
      if (event.dataTransfer && event.dataTransfer.files.length > 0) {
        event.preventDefault();
        this.openFile(event.dataTransfer.files[0]);
      }
    });
    // A link opened in the page that is open.
    addEventListener('hashchange', async () => {
      const code = Module.link.codeOf(location.hash);
      if (code !== null && await this.takeLink(code)) {
        this.choose(this.record);
      }
    });
    const shown = this.element('share-link');
    shown.addEventListener('focus', () => shown.select());
    // The browser's storage is opened at its first use.
    this.afterFirstPaint(() => this.showBest());
  },

  setUp() {
    this.setUpFullScreen();
    this.setUpWatching();
    this.afterFirstPaint(() => {
      this.element('keys').querySelector('[lang=ja]').hidden = false;
      this.refit();
    });
  },

  failed(text) {
    const line = this.element('failure');
    line.textContent = `BOMO stopped: ${text}`;
    line.hidden = false;
    console.error(`bomo: ${text}`);
  },
};

Module.page.setUp();
