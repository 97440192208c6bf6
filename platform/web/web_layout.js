// Where the page puts the game (a script of its own at the end of the page's
// body, which lays the page out before it is first drawn, in a task of its
// own; bomo.js may run before that task or after it).
// The canvas holds the game's pixels one for one; CSS shows it at the
// largest whole number of device pixels per pixel that fits, never smoothed,
// at a place that is a whole number of device pixels too.
//   At a desk the page is a column: the heading, the canvas, the page's
// buttons, the keys, all lined up with the canvas; the canvas fits the
// window's width and what the column leaves of its height, at one device
// pixel per pixel or more, centred across the window.
//   With the on-screen controls (web_touch.js) the page is one screen that
// never scrolls. The controls sit in its bottom corners, and the canvas goes
// where it shows largest: between them (the page's buttons then in the top
// right corner, the keys in the top left one) or above them; on a tie,
// between them when the screen is wider than tall, else above them. Above
// them the canvas, the buttons under it and the keys under those (or beside
// the canvas where they do not fit under it) stand together in the middle of
// the room the controls leave; the buttons go between the controls only
// where the canvas would have to be smaller to have them under it. Where
// even one device pixel per pixel does not fit, the whole canvas is shown
// smaller, smoothed. The keys are shown only where they fit whole.
//   chooseRoom and arrange decide all this from the sizes alone (no
// document: tests/web/layout.test.mjs runs them in node); fitScreen measures
// the page and puts its parts where they say.
'use strict';

Module.layout = {
  // Between the screen's edges, the canvas and the controls, in CSS pixels.
  margin: 12,
  gap: 8,
  // The narrowest column the keys are put in beside the canvas, and the
  // widest at a desk.
  keysColumn: 160,
  keysBeside: 320,
  // Device pixels per pixel of the game, as last laid out.
  scale: 1,

  element(id) {
    return document.getElementById(id);
  },

  setUp() {
    addEventListener('resize', () => this.fit());
    this.fit();
    // Seen from now on, where it stays.
    document.documentElement.classList.remove('unlaid');
  },

  fit() {
    const canvas = this.element('screen');
    const touch = document.documentElement.classList.contains('touch');
    const scale = touch ? this.fitScreen(canvas) : this.fitColumn(canvas);
    canvas.classList.toggle('smooth', scale < 1);
    canvas.dataset.scale = String(scale);
    this.scale = scale;
  },

  // The page as a column; returns the scale. The keys stand under the
  // buttons, or beside the game where that lets the game show larger (a
  // wide, low window).
  fitColumn(canvas) {
    const width = canvas.width;
    const height = canvas.height;
    const ratio = devicePixelRatio || 1;
    const page = this.element('page');
    const keys = this.element('keys');
    const style = getComputedStyle(page);
    const gap = parseFloat(style.rowGap) || 0;
    const across = page.clientWidth - parseFloat(style.paddingLeft) -
        parseFloat(style.paddingRight);
    this.keysUnder(keys);
    const besides = page.offsetHeight - canvas.offsetHeight;
    const scaleIn = (room) => Math.max(1, Math.floor(Math.min(
        room.width * ratio / width, room.height * ratio / height)));
    const under = scaleIn({width: across, height: innerHeight - besides});
    const keysWidth = Math.min(this.keysBeside, across / 3);
    const beside = keysWidth >= this.keysColumn
        ? scaleIn({width: across - keysWidth - 2 * gap,
                   height: innerHeight - besides + keys.offsetHeight + gap})
        : 0;
    const scale = Math.max(under, beside);
    const shown = {width: width * scale / ratio, height: height * scale / ratio};
    canvas.style.width = `${shown.width}px`;
    canvas.style.height = `${shown.height}px`;
    canvas.style.marginLeft = '0px';
    // Centred (with the keys when they stand beside it), at a whole number
    // of CSS pixels that is also a whole number of device pixels; the rest of
    // the column starts where it starts.
    const group = beside > under ? shown.width + 2 * gap + keysWidth : shown.width;
    let margin = Math.max(0, Math.floor((across - group) / 2));
    while (margin > 0 && Math.abs(margin * ratio - Math.round(margin * ratio)) > 1e-6) {
      margin -= 1;
    }
    page.style.setProperty('--game-left', `${margin}px`);
    page.style.setProperty('--game-width', `${Math.max(shown.width, across / 2)}px`);
    if (beside > under) {
      keys.style.position = 'absolute';
      keys.style.left = `${parseFloat(style.paddingLeft) + margin + shown.width + 2 * gap}px`;
      keys.style.top = style.paddingTop;
      keys.style.width = `${keysWidth}px`;
      keys.style.margin = '0';
      keys.style.maxWidth = 'none';
    }
    return scale;
  },

  // The keys back in the column, under the buttons.
  keysUnder(keys) {
    for (const property of ['position', 'left', 'top', 'width', 'margin', 'maxWidth']) {
      keys.style[property] = '';
    }
  },

  // The page as one screen with the controls in its corners; returns the
  // scale.
  fitScreen(canvas) {
    const root = document.documentElement;
    const buttons = this.element('controls');
    const keys = this.element('keys');
    const stage = this.element('stage');
    const view = {width: root.clientWidth, height: root.clientHeight};
    const walk = this.element('pad-walk').getBoundingClientRect();
    const strike = this.element('pad-strike').getBoundingClientRect();
    const margin = this.margin;

    // Whether the page's buttons fit as a row between the controls, and the
    // row's height.
    root.classList.remove('beside');
    const between = {left: walk.right + margin, right: strike.left - margin};
    this.place(buttons, between.left, 0, between.right - between.left);
    const fitsBetween = between.right > between.left &&
        buttons.scrollWidth <= buttons.clientWidth + 0.5;
    this.place(buttons, margin, 0, view.width - 2 * margin);

    const sizes = {
      view,
      ratio: devicePixelRatio || 1,
      game: {width: canvas.width, height: canvas.height},
      walk: {top: walk.top, right: walk.right},
      strike: {top: strike.top, left: strike.left},
      row: {height: buttons.offsetHeight, fitsBetween},
    };
    const choice = this.chooseRoom(sizes);
    root.classList.toggle('beside', choice.beside);
    keys.style.visibility = '';
    const keysHeightAt = (width) => {
      this.place(keys, 0, 0, width);
      return keys.offsetHeight;
    };
    // The buttons' height as a column, beside the canvas.
    const columnHeight = choice.beside ? buttons.offsetHeight : sizes.row.height;
    const parts = this.arrange(sizes, choice, keysHeightAt, columnHeight);

    canvas.style.width = `${parts.canvas.width}px`;
    canvas.style.height = `${parts.canvas.height}px`;
    canvas.style.marginLeft = '0px';
    this.place(stage, parts.canvas.left, parts.canvas.top, null);
    this.place(buttons, parts.buttons.left, parts.buttons.top, parts.buttons.width);
    // Beside the canvas the column of buttons ends above the controls; after
    // a game, when it holds more than fits, it scrolls.
    buttons.style.maxHeight = choice.beside
        ? `${Math.max(0, Math.min(walk.top, strike.top) - margin - parts.buttons.top)}px` : '';
    if (parts.keys) {
      this.place(keys, parts.keys.left, parts.keys.top, parts.keys.width);
    } else {
      keys.style.visibility = 'hidden';
    }
    return choice.scale;
  },

  // Where the canvas shows largest, from the sizes of the screen (CSS
  // pixels and device pixels to one), the game, the controls (their top
  // and inner edges) and the row of buttons (its height, and whether it
  // fits between the controls): {beside, scale, room, buttonsBetween}, the
  // room being the canvas's.
  chooseRoom(sizes) {
    const margin = this.margin;
    const gap = this.gap;
    const view = sizes.view;
    const padsTop = Math.min(sizes.walk.top, sizes.strike.top);
    const buttonsTop = view.height - margin - sizes.row.height;
    const beside = {left: sizes.walk.right + margin, right: sizes.strike.left - margin,
                    top: margin, bottom: view.height - margin};
    const above = {left: margin, right: view.width - margin, top: margin,
                   bottom: sizes.row.fitsBetween
                       ? Math.min(padsTop, buttonsTop) - margin
                       : padsTop - margin - gap - sizes.row.height - gap};
    const besideScale = this.scaleIn(beside, sizes);
    const aboveScale = this.scaleIn(above, sizes);
    const isBeside = besideScale > aboveScale ||
        (besideScale === aboveScale && view.width > view.height);
    return {
      beside: isBeside,
      scale: isBeside ? besideScale : aboveScale,
      room: isBeside ? beside : above,
      padsTop,
      buttonsTop,
      between: {left: beside.left, right: beside.right},
    };
  },

  // The largest whole scale that fits in `room`, or below 1 the fraction
  // that does.
  scaleIn(room, sizes) {
    const fit = Math.min((room.right - room.left) * sizes.ratio / sizes.game.width,
                         (room.bottom - room.top) * sizes.ratio / sizes.game.height);
    return fit >= 1 ? Math.floor(fit) : Math.max(fit, 0.01);
  },

  // Where the canvas, the buttons and the keys go (CSS pixels) in the room
  // chosen: {canvas, buttons, keys} with left, top and width (and the
  // canvas's height); keys null where they fit nowhere whole.
  // `keysHeightAt(width)` is the keys' height at that width; `columnHeight`
  // the buttons' height as they stand beside the canvas.
  arrange(sizes, choice, keysHeightAt, columnHeight) {
    const margin = this.margin;
    const gap = this.gap;
    const view = sizes.view;
    const room = choice.room;
    const shown = {width: sizes.game.width * choice.scale / sizes.ratio,
                   height: sizes.game.height * choice.scale / sizes.ratio};
    const step = this.wholeStep(sizes.ratio);
    const centredLeft = this.align((room.left + room.right - shown.width) / 2, step, room.left);

    if (choice.beside) {
      // Between the controls, centred both ways; the buttons in the top
      // right corner, the keys in the top left one.
      const top = this.align((room.top + room.bottom - shown.height) / 2, step, room.top);
      const right = centredLeft + shown.width;
      const keys = {left: margin, top: margin, width: centredLeft - 2 * margin};
      const keysFit = keys.width > 0 && margin + keysHeightAt(keys.width) <= sizes.walk.top - gap;
      return {
        canvas: {left: centredLeft, top, width: shown.width, height: shown.height},
        buttons: {left: right + margin, top: margin, width: view.width - margin - right - margin},
        keys: keysFit ? keys : null,
      };
    }

    // Above the controls: the canvas with the buttons under it where they
    // fit there, the keys under those or beside the canvas.
    const floor = choice.padsTop - margin;
    const buttonsUnder = room.top + shown.height + gap + sizes.row.height <= floor;
    let height = shown.height + (buttonsUnder ? gap + sizes.row.height : 0);
    let keys = null;
    const keysUnder = keysHeightAt(shown.width);
    if (room.top + height + gap + keysUnder <= floor) {
      keys = {left: 0, top: height + gap, width: shown.width};
      height += gap + keysUnder;
    }
    let left = centredLeft;
    if (!keys) {
      // Beside the canvas: the two together centred across the room.
      const width = Math.min(room.right - room.left - shown.width - 2 * gap, 2 * shown.width / 3);
      if (width >= this.keysColumn && room.top + keysHeightAt(width) <= floor) {
        left = this.align((room.left + room.right - shown.width - 2 * gap - width) / 2, step,
                          room.left);
        keys = {left: shown.width + 2 * gap, top: 0, width};
      }
    }
    const top = this.align(room.top + Math.max(0, (floor - room.top - height) / 2), step,
                           room.top);
    const buttons = buttonsUnder
        ? {left: room.left, top: top + shown.height + gap, width: room.right - room.left}
        : {left: choice.between.left, top: choice.buttonsTop,
           width: choice.between.right - choice.between.left};
    return {
      canvas: {left, top, width: shown.width, height: shown.height},
      buttons,
      keys: keys ? {left: left + keys.left, top: top + keys.top, width: keys.width} : null,
    };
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
