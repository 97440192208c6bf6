// The page around the game (built into bomo.js ahead of the program): the
// canvas, the dialog, the trace kept in the page and offered
// as a file after a game, "Play again", and `bomo`, the page's handle for
// its own controls and for tests:
//   bomo.key('down' | 'up', code, key)  a key, as a KeyboardEvent has it
//   bomo.trace()                        the trace of the game so far
//   bomo.games, bomo.started, bomo.playing, bomo.frames, bomo.firstFrameMs, bomo.scale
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
  frames: 0,
  // performance.now() when the first frame of the page was put on the
  // canvas, and when the browser next drew the page after it.
  firstFrameMs: null,
  firstPaintMs: null,
  // The first frame of the game, read back from the canvas.
  firstFrame: null,
  scale: 1,
  traceChunks: [],
  // performance.now() at the end of each handler, one per chunk.
  traceTimes: [],

  trace() {
    return this.traceChunks.join('');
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
  traceUrl: null,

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
      bomo.firstFrame = this.context.getImageData(0, 0, this.context.canvas.width,
                                                  this.context.canvas.height);
      if (bomo.firstFrameMs === null) {
        bomo.firstFrameMs = performance.now();
        requestAnimationFrame(() => {
          bomo.firstPaintMs = performance.now();
        });
      }
    }
  },

  // Shows the start overlay over the first frame; resolves on the first key
  // (not a modifier alone, Tab or Alt+Enter), tap or gamepad button, which is
  // kept from the game and the page's controls, as is every key before it.
  waitForStart() {
    const overlay = this.element('start');
    overlay.hidden = false;
    return new Promise((resolve) => {
      const started = () => {
        removeEventListener('keydown', start, true);
        removeEventListener('pointerdown', start, true);
        overlay.hidden = true;
        bomo.started = true;
        resolve();
      };
      Module.pads.onPress(() => !bomo.started, started);
      const start = (event) => {
        if (event.type === 'pointerdown' && event.target.closest('#controls')) {
          return;
        }
        // No key reaches the game before it starts, not even these.
        event.stopImmediatePropagation();
        if (event.type === 'keydown' &&
            (this.isModifier(event.key) || event.key === 'Tab' || this.isFullScreenKey(event))) {
          return;
        }
        event.preventDefault();
        started();
      };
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

  gameBegins() {
    bomo.games += 1;
    bomo.playing = true;
    bomo.frames = 0;
    bomo.firstFrame = null;
    bomo.traceChunks = [];
    bomo.traceTimes = [];
    Module.touch.forget();
    this.element('play-again').hidden = true;
    const save = this.element('save-trace');
    save.hidden = true;
    if (this.traceUrl) {
      URL.revokeObjectURL(this.traceUrl);
      this.traceUrl = null;
    }
  },

  traceAppend(text) {
    bomo.traceChunks.push(text);
    bomo.traceTimes.push(performance.now());
  },

  // The last frame stays; the trace is offered as a file, and "Play again"
  // waits for the player.
  gameEnded() {
    bomo.playing = false;
    Module.touch.forget();
    this.traceUrl = URL.createObjectURL(new Blob([bomo.trace()], {type: 'text/plain'}));
    const save = this.element('save-trace');
    save.href = this.traceUrl;
    save.hidden = false;
    const again = this.element('play-again');
    again.hidden = false;
    again.focus();
    Module.pads.onPress(() => !again.hidden, () => again.click(), Module.pads.START);
  },

  playAgain() {
    const again = this.element('play-again');
    return new Promise((resolve) => {
      again.addEventListener('click', () => resolve(), {once: true});
    });
  },

  setUp() {
    this.setUpFullScreen();
  },

  failed(text) {
    const line = this.element('failure');
    line.textContent = `BOMO stopped: ${text}`;
    line.hidden = false;
    console.error(`bomo: ${text}`);
  },
};

Module.page.setUp();
