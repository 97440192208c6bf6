// What the program calls in the page (built into bomo.js ahead of the
// program): the canvas, the start overlay, the dialog, the waits, the
// record kept in the page, how a game or a watch ended, and what comes next;
// and `bomo`, the page's handle for its own controls and for tests:
//   bomo.key('down' | 'up', code, key)  a key, as a KeyboardEvent has it
//   bomo.record()                       the record of the game so far
//   bomo.games, bomo.started, bomo.playing, bomo.watching, bomo.frames,
//   bomo.firstFrameMs, bomo.scale, bomo.ended (how the last game or watch
//   ended: 'game over', 'record ends', 'stopped', 'differs', or null),
//   bomo.pace (the pace of the game that runs or ran last: '1', '3/4' or
//   '1/2'; a watch's is '1', its speeds its own)
// The page's first game shows its first frame under "Press a key or tap to
// start" and starts on the player's first key or tap, which goes no
// further; "Play again" starts a game at once. Records, links and the best
// game are web_links.js's; the page's own controls web_controls.js's; the
// order in which the page is set up web_setup.js's.
'use strict';

Module.slice.begin();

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
  get scale() {
    return Module.layout.scale;
  },
  get pace() {
    return Module.page.gamePace;
  },
  recordChunks: [],
  // performance.now() at the end of each handler, one per chunk.
  recordTimes: [],
  // performance.now() as each tick of a watched game starts to play in the
  // canvas (a watched game's record is written whole before it shows).
  stepTimes: [],
  // performance.now() when the last game or watch began, and when its
  // record was opened and checked (a watch's).
  beganMs: null,
  openedMs: null,

  record() {
    return this.recordChunks.join('');
  },

  // A key of the page's own controls (on-screen buttons, say): sent to the
  // document as the keyboard's would be, so that it takes the same way into
  // the game. `shift` is 1 shift + 2 control + 4 alt.
  key(type, code, key = '', shift = 0) {
    // The game's own key, whatever keys the player chose (web_keys.js).
    Module.page.ownKey = true;
    try {
      this.dispatchKey(type, code, key, shift);
    } finally {
      Module.page.ownKey = false;
    }
  },

  dispatchKey(type, code, key, shift) {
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
        Module.keys.close();
        bomo.started = true;
        document.documentElement.classList.add('running');
        resolve();
      };
      Module.pads.onPress(() => !bomo.started, finish);
      const start = (event) => {
        if (event.type === 'pointerdown' && event.target.closest('#controls, #best, dialog, #keys-open-folded')) {
          return;
        }
        // The Keys panel's keys are its own.
        if (Module.keys.state() !== -2) {
          return;
        }
        // The pace is chosen with the keyboard too, before the game starts:
        // its keys are the choice's alone (the browser's own), never the
        // game's.
        if (event.type === 'keydown' && event.target instanceof Element &&
            event.target.closest('#pace')) {
          event.stopImmediatePropagation();
          return;
        }
        if (this.isSpeedKey(event)) {
          // A watch's speed key starts it and goes on to the watching, at
          // that speed: it never reaches the rules.
          finish();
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

  isSpeedKey(event) {
    return bomo.watching && event.type === 'keydown' && /^Digit[1-4]$/.test(event.code) &&
        !event.repeat;
  },

  isModifier(key) {
    return ['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS'].includes(key);
  },

  isFullScreenKey(event) {
    return event.key === 'Enter' && event.altKey && !event.ctrlKey && !event.metaKey;
  },

  // A line of text the game draws (web_text.js): the score line is read out
  // when it changes.
  textDrawn(line) {
    const score = this.element('score');
    if (line.startsWith('SCORE') && score.textContent !== line) {
      score.textContent = line;
    }
  },

  // The browser gives a timer set from a timer at least 4 ms: a shorter wait
  // (a tick at 4x or 8x is 3.9 or 2 ms away) is one turn of the event loop
  // instead, a message the page sends itself, and the program waits again
  // until its time has come.
  timerFloor: 4,

  // Resolves after `milliseconds`, or sooner when a key comes.
  waitForKey(milliseconds) {
    return new Promise((resolve) => {
      let timer = null;
      const done = () => {
        if (timer !== null) {
          clearTimeout(timer);
        }
        if (this.waker === done) {
          this.waker = null;
        }
        resolve();
      };
      this.waker = done;
      if (milliseconds < this.timerFloor) {
        this.nextTurn(done);
      } else {
        timer = setTimeout(done, Math.ceil(milliseconds));
      }
    });
  },

  // Calls `then` in a task of its own, after what is waiting now.
  nextTurn(then) {
    if (!this.turns) {
      this.turns = new MessageChannel();
      this.turnsWaiting = [];
      this.turns.port1.onmessage = () => this.turnsWaiting.shift()();
    }
    this.turnsWaiting.push(then);
    this.turns.port2.postMessage(0);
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

  // The pace of the game that runs or ran last ('1' while watching).
  gamePace: '1',
  // The link's CODE of the last game played here, and its pace.
  playedCode: null,
  playedPace: '1',

  // The program asks the pace of the game that begins, and again when the
  // page's first game is started: the pace chosen in the page, taken for
  // this game; a watch has none of its own (its speeds are its own).
  gamePaceNow() {
    this.gamePace = bomo.watching ? '1' : Module.controls.paceChosen();
    const practice = this.gamePace !== '1';
    const note = this.element('pace-note');
    note.hidden = !practice;
    note.textContent = practice ? Module.words.text('pace.practice', this.gamePace) : '';
    this.element('pace').classList.toggle('practice', practice);
    return this.gamePace;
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
    bomo.stepTimes = [];
    bomo.beganMs = performance.now();
    bomo.openedMs = null;
    for (const about of this.element('start').querySelectorAll('.watch-about')) {
      about.remove();
    }
    Module.touch.forget();
    Module.keys.close();
    for (const id of ['play-again', 'watch', 'share', 'share-panel', 'board-line']) {
      this.element(id).hidden = true;
    }
    this.element('share').setAttribute('aria-expanded', 'false');
    this.element('share-moment').setAttribute('aria-expanded', 'false');
    if (watching) {
      this.gamePace = '1';
      this.element('pace').classList.remove('practice');
    }
    this.element('watch-line').hidden = !watching;
    this.element('timeline').hidden = !watching;
    Module.timeline.reset();
    if (watching) {
      this.element('watch-state').textContent = '';
      this.watchControls(1, false);
    }
    document.documentElement.classList.toggle('watching', watching);
    document.documentElement.classList.add('in-game');
    // A game runs from its start (the first waits for the player).
    document.documentElement.classList.toggle('running', bomo.started);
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

  watchStep() {
    bomo.stepTimes.push(performance.now());
  },

  // A watched game opened and checked, before it shows: its start tells
  // what it is, its length (m:ss, 64 ticks a second) and its final score.
  watchOpened(ticks, score) {
    bomo.openedMs = performance.now();
    const seconds = Math.floor(ticks / 64);
    const length = `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
    // Under the start line, whichever of its two shows.
    for (const line of this.element('start').children) {
      const about = document.createElement('small');
      about.className = 'watch-about';
      about.append(document.createElement('br'),
          `a game of ${length}, SCORE ${score} at its end`);
      line.append(about);
    }
  },

  // The score of the last game or watch when it was played to its end
  // ("SCORE 3"), as the program told it, or null; and the CODE of its link.
  lastScore: null,
  lastCode: null,

  // The program tells how a game ended: whether the rules ended it (with
  // "GAME OVER"), its score then (a negative number when it did not end),
  // and the CODE of its link. The last frame stays; the record is offered
  // as a file, to watch and to share, and "Play again" waits for the
  // player. A game played to its end may be the best one yet.
  gameEnded(endedFlag, score, code) {
    const ended = Boolean(endedFlag);
    this.lastScore = ended && score >= 0 ? `SCORE ${score}` : null;
    this.lastCode = code;
    this.playedCode = code;
    this.playedPace = this.gamePace;
    this.ended();
    bomo.ended = ended ? 'game over' : 'stopped';
    if (ended && score >= 0) {
      Module.links.keepIfBest(score, code, this.gamePace);
    }
  },

  // What follows a game and a watch alike; `whole` is the record to save
  // (what the game wrote unless told).
  ended(whole = bomo.record()) {
    bomo.playing = false;
    Module.touch.forget();
    document.documentElement.classList.remove('watching', 'in-game', 'running');
    // A game that never started (something else was chosen first) has
    // nothing to save, watch or share.
    if (this.lastCode) {
      this.recordUrl = URL.createObjectURL(new Blob([whole], {type: 'text/plain'}));
      this.element('save-record').href = this.recordUrl;
    }
    for (const id of ['watch', 'share']) {
      this.element(id).hidden = !this.lastCode;
    }
    const again = this.element('play-again');
    again.hidden = false;
    // Where there is a score board, the game may go to it.
    Module.board.offer();
    this.refit();
    if (!this.pending) {
      again.focus();
    }
    Module.pads.onPress(() => !again.hidden, () => again.click(), Module.pads.START);
  },

  // How a watch ended, as the program tells it ('game over', 'record
  // ends', 'stopped', 'differs'), when the record and the game parted the
  // line that says where, the score of a game watched to its end (a
  // negative number otherwise), the CODE of the watched game's link, and,
  // for a watch stopped part way, the whole record it opened (the one to
  // save; empty otherwise).
  watchEnded(ending, line, finalScore, code, whole) {
    this.lastScore = finalScore >= 0 ? `SCORE ${finalScore}` : null;
    this.lastCode = code;
    this.ended(whole || bomo.record());
    bomo.ended = ending;
    // Nothing is being watched now: the line that said so goes, and the
    // timeline (the row keeps their room). The game's own frame and box told
    // its score; what else there is to say is said.
    this.element('watch-line').hidden = true;
    this.element('timeline').hidden = true;
    if (bomo.ended === 'differs') {
      // Not the game it claims: nothing of it is offered.
      for (const id of ['watch', 'share', 'share-panel']) {
        this.element(id).hidden = true;
      }
      this.sayChanged(line);
    } else if (bomo.ended === 'record ends') {
      this.say(Module.words.text('record.ends_early'), 'plain');
    }
    this.refit();
  },

  // The watching's speed and pause, as its controls have them.
  watchControls(speed, paused) {
    this.element('watch-state').textContent =
        paused ? Module.words.text('watch.paused') : Module.words.text('watch.speed', speed);
    for (const control of document.querySelectorAll('[data-speed]')) {
      control.setAttribute('aria-pressed', String(Number(control.dataset.speed) === speed));
    }
    // Captioned and named by what they do next.
    const next = Module.words.text(paused ? 'pause.play' : 'pause.pause');
    for (const pause of [this.element('watch-pause'), this.element('timeline-pause')]) {
      pause.setAttribute('aria-pressed', String(Boolean(paused)));
      pause.setAttribute('aria-label', Module.words.text('pause.label', next));
    }
    this.element('watch-pause').querySelector('small').textContent = next;
  },

  // One line for the player: what could not be done, and why.
  say(text, kind = 'error') {
    const notice = this.element('notice');
    notice.textContent = text;
    notice.hidden = text === '';
    notice.classList.toggle('ok', kind === 'ok');
    notice.classList.toggle('plain', kind === 'plain');
    this.element('notice-lines').hidden = true;
    this.refit();
  },

  // A record that parts from the rules was changed after it was played:
  // said in a player's words with its line, and the two lines for whoever
  // wants them. `line` is the program's: "the record differs from the game
  // at line N: the record has "...", the game "..."".
  sayChanged(line) {
    const where = /at line (\d+): (.*)$/.exec(line);
    if (!where) {
      this.say(Module.words.text('record.changed', line));
      return;
    }
    this.say(Module.words.text('record.changed_at', where[1]));
    const lines = this.element('notice-lines');
    lines.querySelector('pre').textContent = `${where[2].charAt(0).toUpperCase()}${where[2].slice(1)}.`;
    lines.hidden = false;
    this.refit();
  },

  // What comes next, as the program asks: 0 a game, 1 a record to watch
  // (its bytes in this.record), 2 a link's game (its CODE in this.link):
  // first the page's own link or a game, then what the player chooses.
  async next() {
    if (this.firstNext) {
      this.firstNext = false;
      const code = Module.links.codeOf(location.hash);
      if (code !== null) {
        this.link = code;
        this.moment = Module.links.momentOf(location.hash);
        return 2;
      }
      return 0;
    }
    this.moment = null;
    if (!this.pending) {
      await new Promise((resolve) => {
        this.chosen = resolve;
      });
    }
    const choice = this.pending;
    this.pending = null;
    this.record = choice.record || null;
    this.link = choice.link || null;
    return choice.link ? 2 : choice.record ? 1 : 0;
  },

  // The player chose a game ({}), a record to watch ({record: bytes}) or a
  // link's game ({link: CODE}): it comes next, at once, ending the game or
  // watch that runs.
  choose(choice) {
    this.pending = choice;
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
    this.say(Module.words.text('record.not_bomo', text));
  },

  // A link the program cannot read, and the line that says why.
  linkRefused(text) {
    this.say(Module.words.text('link.refused', text));
  },

  // The link's moment (&t=) is no tick: the game opens at its start.
  momentRefused(moment) {
    this.say(Module.words.text('link.moment_refused', moment));
  },

  // The state of what comes next, before the program first asks.
  setUp() {
    this.firstNext = true;
    this.startWaiter = null;
    this.moment = null;
    this.pending = null;
    this.chosen = null;
    this.record = null;
    this.link = null;
  },

  failed(text) {
    const line = this.element('failure');
    line.textContent = Module.words.text('failed', text);
    line.hidden = false;
    console.error(`bomo: ${text}`);
  },
};

