// Where the page puts the game (built into bomo.js ahead of the program;
// emscripten's optimizer of this age drops or breaks destructuring, so there
// is none here).
// The canvas holds the game's pixels one for one; CSS shows it at the
// largest whole number of device pixels per pixel that fits, never smoothed,
// at a place that is a whole number of device pixels too.
//   At a desk the page is a column: the canvas, the page's buttons, the keys;
// the canvas fits the window's width and what the column leaves of its
// height, at one device pixel per pixel or more.
//   With the on-screen controls (web_touch.js) the page is one screen that
// never scrolls. The controls sit in its bottom corners, and the canvas goes
// where it shows largest: between them (the page's buttons then in the top
// right corner, the keys in the top left one) or above them (the buttons
// between the controls where they fit there, else under the canvas; the
// keys under the canvas); on a tie, between them when the screen is wider
// than tall, else above them. Where even one device pixel per pixel does
// not fit, the whole canvas is shown smaller, smoothed. The keys are shown
// only where they fit whole.
'use strict';

Module.layout = {
  // Between the screen's edges, the canvas and the controls, in CSS pixels.
  margin: 12,
  gap: 8,

  element(id) {
    return document.getElementById(id);
  },

  setUp() {
    addEventListener('resize', () => this.fit());
    this.fit();
  },

  fit() {
    const canvas = this.element('screen');
    const touch = document.documentElement.classList.contains('touch');
    const scale = touch ? this.fitScreen(canvas) : this.fitColumn(canvas);
    canvas.classList.toggle('smooth', scale < 1);
    canvas.dataset.scale = String(scale);
    bomo.scale = scale;
  },

  // The page as a column; returns the scale.
  fitColumn(canvas) {
    const width = canvas.width;
    const height = canvas.height;
    const ratio = devicePixelRatio || 1;
    const stage = canvas.parentElement;
    const page = this.element('page');
    const besides = page.offsetHeight - canvas.offsetHeight;
    const room = {
      width: stage.clientWidth * ratio,
      height: (innerHeight - besides) * ratio,
    };
    const scale = Math.max(1, Math.floor(Math.min(room.width / width, room.height / height)));
    canvas.style.width = `${width * scale / ratio}px`;
    canvas.style.height = `${height * scale / ratio}px`;
    // Centred, at a whole number of CSS pixels that is also a whole number
    // of device pixels.
    let margin = Math.max(0, Math.floor((room.width - width * scale) / 2 / ratio));
    while (margin > 0 && Math.abs(margin * ratio - Math.round(margin * ratio)) > 1e-6) {
      margin -= 1;
    }
    canvas.style.marginLeft = `${margin}px`;
    return scale;
  },

  // The page as one screen with the controls in its corners; returns the
  // scale.
  fitScreen(canvas) {
    const width = canvas.width;
    const height = canvas.height;
    const ratio = devicePixelRatio || 1;
    const margin = this.margin;
    const gap = this.gap;
    const root = document.documentElement;
    const view = {width: root.clientWidth, height: root.clientHeight};
    const walk = this.element('pad-walk').getBoundingClientRect();
    const strike = this.element('pad-strike').getBoundingClientRect();
    const buttons = this.element('controls');
    const keys = this.element('keys');
    const padsTop = Math.min(walk.top, strike.top);
    const between = {left: walk.right + margin, right: strike.left - margin};

    // The page's buttons, as a row: between the controls where they fit
    // there, else under the canvas.
    root.classList.remove('beside');
    this.place(buttons, between.left, 0, between.right - between.left);
    const buttonsBetween = between.right > between.left &&
        buttons.scrollWidth <= buttons.clientWidth + 0.5;
    const buttonsTop = view.height - margin - buttons.offsetHeight;
    this.place(buttons, margin, 0, view.width - 2 * margin);
    const rowHeight = buttons.offsetHeight;

    // The room each way, and the scale it gives.
    const beside = {left: between.left, right: between.right,
                    top: margin, bottom: view.height - margin};
    const above = {left: margin, right: view.width - margin, top: margin,
                   bottom: buttonsBetween ? Math.min(padsTop, buttonsTop) - margin
                                          : padsTop - margin - gap - rowHeight - gap};
    const scaleIn = (room) => {
      const fit = Math.min((room.right - room.left) * ratio / width,
                           (room.bottom - room.top) * ratio / height);
      return fit >= 1 ? Math.floor(fit) : Math.max(fit, 0.01);
    };
    const besideScale = scaleIn(beside);
    const aboveScale = scaleIn(above);
    const isBeside = besideScale > aboveScale ||
        (besideScale === aboveScale && view.width > view.height);
    const scale = isBeside ? besideScale : aboveScale;
    const room = isBeside ? beside : above;
    root.classList.toggle('beside', isBeside);

    // The canvas: centred across its room; between the controls also
    // centred from top to bottom, above them at the top.
    const shown = {width: width * scale / ratio, height: height * scale / ratio};
    const step = this.wholeStep(ratio);
    const left = this.align((room.left + room.right - shown.width) / 2, step, room.left);
    const top = isBeside
        ? this.align((room.top + room.bottom - shown.height) / 2, step, room.top)
        : this.align(room.top, step, room.top);
    canvas.style.width = `${shown.width}px`;
    canvas.style.height = `${shown.height}px`;
    canvas.style.marginLeft = '0px';
    this.place(this.element('stage'), left, top, null);

    // The buttons and the keys where the canvas leaves room.
    let keysRoom;
    if (isBeside) {
      const right = left + shown.width;
      this.place(buttons, right + margin, margin, view.width - margin - right - margin);
      keysRoom = {left: margin, top: margin, width: left - 2 * margin, bottom: walk.top - gap};
    } else if (buttonsBetween) {
      this.place(buttons, between.left, buttonsTop, between.right - between.left);
      keysRoom = {left: margin, top: top + shown.height + gap, width: view.width - 2 * margin,
                  bottom: Math.min(padsTop, buttonsTop) - gap};
    } else {
      const below = top + shown.height + gap;
      this.place(buttons, margin, below, view.width - 2 * margin);
      keysRoom = {left: margin, top: below + rowHeight + gap, width: view.width - 2 * margin,
                  bottom: padsTop - gap};
    }
    this.place(keys, keysRoom.left, keysRoom.top, keysRoom.width);
    keys.style.visibility = '';
    const keysBox = keys.getBoundingClientRect();
    if (keysRoom.width <= 0 || keysBox.bottom > keysRoom.bottom || keysBox.right > view.width) {
      keys.style.visibility = 'hidden';
    }
    return scale;
  },

  place(element, left, top, width) {
    element.style.left = `${left}px`;
    element.style.top = `${top}px`;
    element.style.width = width === null ? '' : `${Math.max(0, width)}px`;
  },

  // The fewest CSS pixels that make a whole number of device pixels (0 when
  // no small number does).
  wholeStep(ratio) {
    for (let step = 1; step <= 16; step++) {
      if (Math.abs(step * ratio - Math.round(step * ratio)) < 1e-6) {
        return step;
      }
    }
    return 0;
  },

  // A place near `at` that is a whole number of device pixels: the one
  // before it, unless that is before `lowest`.
  align(at, step, lowest) {
    if (step === 0) {
      return Math.round(at);
    }
    const before = Math.floor(at / step) * step;
    return before >= lowest ? before : before + step;
  },
};
