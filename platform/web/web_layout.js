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
    canvas.classList.toggle('smooth', !Number.isInteger(scale));
    canvas.dataset.scale = String(scale);
    this.scale = scale;
  },

  // The page as a column; returns the scale. Under the game a row of
  // buttons, as tall as it is at its tallest (in a game, while watching,
  // after a game), so that nothing moves from one to the next. The keys
  // stand beside the game where that leaves it as large as it can be, else
  // they fold away under "How to play". In the full screen only the game.
  fitColumn(canvas) {
    const width = canvas.width;
    const height = canvas.height;
    const ratio = devicePixelRatio || 1;
    const root = document.documentElement;
    const page = this.element('page');
    const keys = this.element('keys');
    const buttons = this.element('controls');
    const fold = this.element('how-to-play');
    const style = getComputedStyle(page);
    const gap = parseFloat(style.rowGap) || 0;
    const across = page.clientWidth - parseFloat(style.paddingLeft) -
        parseFloat(style.paddingRight);
    const tall = innerHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
    const scaleIn = (room) => Math.max(1, Math.floor(Math.min(
        room.width * ratio / width, room.height * ratio / height)));
    const shownWidth = (scale) => width * scale / ratio;
    const shownHeight = (scale) => height * scale / ratio;

    let scale;
    let beside = false;
    if (root.classList.contains('full-screen')) {
      scale = scaleIn({width: across, height: tall});
    } else {
      // The largest scale from `most` down whose game and row fit the
      // window's height (1 at the least), the keys folded or not. The
      // watching's timeline is a line of the row where that costs the game
      // nothing; else it stands over the game's foot.
      const rowWidth = (scale) => `${Math.max(shownWidth(scale), across / 2)}px`;
      const bare = this.rowStates.map((state) => state.filter((id) => id !== 'timeline'));
      const rowAt = (scale, folded, states) =>
        this.tallestRow(buttons, rowWidth(scale), false, folded, states);
      const largest = (most, folded) => {
        for (let candidate = most; candidate > 1; candidate--) {
          if (shownHeight(candidate) + gap + rowAt(candidate, folded, bare) <= tall) {
            return candidate;
          }
        }
        return 1;
      };
      const keysWidth = Math.min(this.keysBeside, across / 3);
      const besideScale = keysWidth >= this.keysColumn
          ? largest(scaleIn({width: across - keysWidth - 2 * gap, height: tall}), false)
          : 0;
      const underScale = largest(scaleIn({width: across, height: tall}), true);
      beside = besideScale >= underScale;
      scale = beside ? besideScale : underScale;
      this.setHidden(fold, beside);
      // The Keys panel's button goes with the keys where they fold away.
      root.classList.toggle('keys-folded', !beside);
      this.setHidden(keys, !beside && fold.getAttribute('aria-expanded') !== 'true');
      const group = beside ? shownWidth(scale) + 2 * gap + keysWidth : shownWidth(scale);
      const margin = this.lineUp(page, across, shownWidth(scale), group);
      const over = shownHeight(scale) + gap + rowAt(scale, !beside, this.rowStates) > tall;
      this.setStyle(buttons, 'minHeight',
          `${rowAt(scale, !beside, over ? bare : this.rowStates)}px`);
      this.element('timeline').classList.remove('split', 'aside');
      root.classList.remove('timeline-aside');
      this.timelineOver(over && {left: parseFloat(style.paddingLeft) + margin,
                                 bottom: parseFloat(style.paddingTop) + shownHeight(scale),
                                 width: shownWidth(scale)});
      const left = parseFloat(style.paddingLeft) + margin + shownWidth(scale) + 2 * gap;
      this.keysBesideAt(keys, beside ? {left: `${left}px`, top: style.paddingTop,
                                        width: `${keysWidth}px`} : null);
    }
    this.setStyle(canvas, 'width', `${shownWidth(scale)}px`);
    this.setStyle(canvas, 'height', `${shownHeight(scale)}px`);
    this.setStyle(canvas, 'marginLeft', '0px');
    if (root.classList.contains('full-screen')) {
      this.lineUp(page, across, shownWidth(scale));
      // Upright in the middle of the screen.
      const top = Math.max(0, Math.floor((tall - shownHeight(scale)) / 2));
      page.style.setProperty('--game-top', `${top}px`);
    } else {
      page.style.setProperty('--game-top', '0px');
    }
    return scale;
  },

  // The watching's timeline as a line of the row (place null), or over the
  // game's foot: `place` is {left, bottom, width} of the game, in the
  // page's CSS pixels.
  timelineOver(place) {
    const timeline = this.element('timeline');
    timeline.classList.toggle('over', Boolean(place));
    if (place) {
      // Set on the page, not on the timeline: the row's copies (measureRow)
      // carry no style of their own.
      const page = this.element('page');
      page.style.setProperty('--timeline-left', `${place.left}px`);
      page.style.setProperty('--timeline-width', `${place.width}px`);
      page.style.setProperty('--timeline-top',
          `${place.bottom - this.timelineHeightAt(place.width)}px`);
    }
  },

  // The timeline's height at a width (CSS pixels), whether it shows now or
  // not: measured on a copy, unseen.
  timelineHeightAt(width) {
    const copy = this.element('timeline').cloneNode(true);
    copy.classList.remove('split', 'aside', 'over');
    copy.hidden = false;
    copy.style.position = 'absolute';
    copy.style.visibility = 'hidden';
    copy.style.display = 'flex';
    copy.style.width = `${width}px`;
    copy.setAttribute('aria-hidden', 'true');
    this.element('controls').append(copy);
    const height = copy.offsetHeight;
    copy.remove();
    return height;
  },

  // The column lined up with a game `shown` CSS pixels wide, it (or the
  // `group` it heads) centred across the room at a whole number of CSS
  // pixels that is also a whole number of device pixels; returns the
  // margin.
  lineUp(page, across, shown, group = shown) {
    const ratio = devicePixelRatio || 1;
    let margin = Math.max(0, Math.floor((across - group) / 2));
    while (margin > 0 && Math.abs(margin * ratio - Math.round(margin * ratio)) > 1e-6) {
      margin -= 1;
    }
    page.style.setProperty('--game-left', `${margin}px`);
    page.style.setProperty('--game-width', `${Math.max(shown, across / 2)}px`);
    return margin;
  },

  // What the row of buttons can hold: in a game (before the first, the pace
  // of the next game too), while watching (with its timeline), after a game
  // (the lines under it, a notice, the link, come and go; so does the pace,
  // which goes under the buttons where they leave it no room).
  rowStates: [
    ['title', 'best', 'keys-open', 'pace', 'full-screen', 'how-to-play'],
    ['title', 'watch-line', 'timeline', 'full-screen', 'how-to-play'],
    ['title', 'play-again', 'watch', 'share', 'best', 'keys-open', 'full-screen', 'how-to-play'],
  ],

  // The least height of a row of buttons, as the page's style has it.
  rowMinimum(buttons) {
    if (this.least !== undefined) {
      return this.least;
    }
    const copy = this.copyOf(buttons, false);
    copy.style.position = 'absolute';
    copy.style.visibility = 'hidden';
    buttons.after(copy);
    this.least = parseFloat(getComputedStyle(copy).minHeight) || 0;
    copy.remove();
    return this.least;
  },

  // A copy of the row (and of what it holds, where `deep`) without its
  // inline style: the page's policy refuses a style attribute, and a copy's
  // would be one. Styles set by script are allowed.
  copyOf(element, deep) {
    const copy = document.createElement(element.tagName);
    copy.id = element.id;
    copy.className = element.className;
    if (deep) {
      for (const child of element.children) {
        copy.append(child.cloneNode(true));
      }
    }
    return copy;
  },

  // A style changed only where it changes: the browser takes a part laid
  // out again, even in the same place, for one that moved.
  setStyle(element, property, value) {
    if (element.style[property] !== value) {
      element.style[property] = value;
    }
  },

  // The row's height at its tallest, whatever it holds: measured on a copy
  // of it, unseen, out of the page's flow, so that the row itself never
  // changes to be measured.
  // `width` is the row's (a CSS length), `column` whether it stands as a
  // column beside the game, `folded` whether it holds "How to play".
  tallestRow(buttons, width, column, folded, states = this.rowStates) {
    // Measured once for each width and way of laying out.
    const root = document.documentElement;
    const timeline = this.element('timeline');
    const split = ['split', 'aside'].map((name) => timeline?.classList.contains(name)).join();
    const key = [width, column, folded, JSON.stringify(states), ...['touch', 'full-screen', 'no-full-screen']
        .map((name) => root.classList.contains(name)), split, document.fonts?.status].join();
    if (!this.rows.has(key)) {
      this.rows.set(key, this.measureRow(buttons, width, column, folded, states));
    }
    return this.rows.get(key);
  },

  // The heights measured, by width and way of laying out.
  rows: new Map(),

  measureRow(buttons, width, column, folded, states) {
    const copy = this.copyOf(buttons, true);
    copy.classList.toggle('column', column);
    copy.style.width = width;
    copy.style.position = 'absolute';
    copy.style.visibility = 'hidden';
    copy.style.minHeight = '';
    copy.style.maxHeight = '';
    copy.setAttribute('aria-hidden', 'true');
    buttons.after(copy);
    // The Keys panel opens from the row where the keys are not folded
    // away (else from among them); on a touch screen between games only.
    const touch = document.documentElement.classList.contains('touch');
    const absent = (child, real, state) => child.id === 'how-to-play' ? !folded
        : child.id === 'keys-open' ? folded || touch && !state.includes('play-again')
        : child.id === 'timeline' ? false
        : child.id === 'full-screen' && real.hidden || getComputedStyle(real).position === 'absolute';
    // The best game's line as wide as a best of three figures.
    const best = copy.querySelector('#best-score');
    if (best) {
      best.textContent = Module.words.text('row.best', '000');
    }
    const pairs = [...copy.children].map((child, i) => [child, buttons.children[i]]);
    let tallest = 0;
    for (const state of states) {
      for (const [child, real] of pairs) {
        const shown = state.includes(child.id) && !absent(child, real, state);
        child.style.display = shown ? (child.tagName === 'P' && !['best', 'pace'].includes(child.id) ? 'block' : 'flex')
                                    : 'none';
      }
      tallest = Math.max(tallest, copy.offsetHeight);
    }
    copy.remove();
    return tallest;
  },

  // "How to play" opens the keys folded under the row, or folds them again.
  unfold() {
    const fold = this.element('how-to-play');
    const open = fold.getAttribute('aria-expanded') !== 'true';
    fold.setAttribute('aria-expanded', String(open));
    this.fit();
    if (open) {
      this.element('keys').scrollIntoView({block: 'nearest'});
    }
  },

  // The keys beside the game at `place` ({left, top, width}), or (null)
  // in the column, under the buttons.
  keysBesideAt(keys, place) {
    const style = place ? {position: 'absolute', margin: '0', maxWidth: 'none', ...place}
                        : {position: '', left: '', top: '', width: '', margin: '', maxWidth: ''};
    for (const [property, value] of Object.entries(style)) {
      this.setStyle(keys, property, value);
    }
  },

  setHidden(element, hidden) {
    if (element.hidden !== hidden) {
      element.hidden = hidden;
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
    // The keys stand where they fit whole, never folded.
    this.setHidden(keys, false);
    root.classList.remove('keys-folded');
    this.setHidden(this.element('how-to-play'), true);

    // Whether the page's buttons fit as a row between the controls, and the
    // row's height, whatever it holds (measured on copies: the page's parts
    // move only to where they go).
    const oneRow = this.rowMinimum(buttons);
    const between = {left: walk.right + margin, right: strike.left - margin};
    // Between the controls the row holds what a game shows in one line;
    // with the best game, while watching and after a game it grows upwards,
    // over the game's foot.
    const short = [['title', 'full-screen', 'how-to-play']];
    const fitsBetween = between.right > between.left && this.tallestRow(
        buttons, `${between.right - between.left}px`, false, false, short) <= oneRow + 0.5;

    // The row as a game, a watch and the end of a game have it, the
    // watching's timeline aside: it goes where there is room for it
    // (placeTimeline).
    const bare = this.rowStates.map((state) => state.filter((id) => id !== 'timeline'));
    const sizes = {
      view,
      ratio: devicePixelRatio || 1,
      game: {width: canvas.width, height: canvas.height},
      walk: {top: walk.top, right: walk.right},
      strike: {top: strike.top, left: strike.left},
      row: {height: this.tallestRow(buttons, `${view.width - 2 * margin}px`, false, false, bare),
            betweenHeight: fitsBetween ? oneRow : undefined, fitsBetween},
    };
    // In the full screen only the game and the controls (after a game its
    // buttons stand over the game's foot).
    const full = root.classList.contains('full-screen');
    if (full) {
      sizes.row = {height: 0, fitsBetween: true};
    }
    const choice = this.chooseRoom(sizes);
    buttons.classList.toggle('column', choice.beside);
    this.setStyle(keys, 'visibility', '');
    const keysHeightAt = (width) => {
      if (full) {
        return Infinity;
      }
      const copy = this.copyOf(keys, true);
      copy.style.position = 'absolute';
      copy.style.visibility = 'hidden';
      copy.style.width = `${width}px`;
      keys.after(copy);
      const height = copy.offsetHeight;
      copy.remove();
      return height;
    };
    const parts = this.arrange(sizes, choice, keysHeightAt);
    this.placeTimeline(choice, parts, full, oneRow,
        this.tallestRow(buttons, `${parts.buttons.width}px`, false, false, bare));

    this.setStyle(canvas, 'width', `${parts.canvas.width}px`);
    this.setStyle(canvas, 'height', `${parts.canvas.height}px`);
    this.setStyle(canvas, 'marginLeft', '0px');
    this.place(stage, parts.canvas.left, parts.canvas.top, null);
    this.place(buttons, parts.buttons.left, parts.buttons.top, parts.buttons.width);
    // Beside the canvas the column of buttons ends above the controls; after
    // a game, when it holds more than fits, it scrolls. Else as tall as it is
    // at its tallest, so that nothing moves.
    const most = Math.max(0, Math.min(walk.top, strike.top) - margin - parts.buttons.top);
    this.setStyle(buttons, 'maxHeight', choice.beside ? `${most}px` : '');
    const grows = !choice.beside && parts.buttonsBetween;
    buttons.classList.toggle('between', grows);
    const tallest = this.tallestRow(buttons, `${parts.buttons.width}px`, choice.beside, false,
        choice.beside ? this.rowStates : bare);
    this.setStyle(buttons, 'minHeight',
        grows ? '' : `${Math.min(tallest, choice.beside ? most : Infinity)}px`);
    if (parts.keys) {
      this.place(keys, parts.keys.left, parts.keys.top, parts.keys.width);
      this.keysClearOfRow(keys, buttons, choice.padsTop - margin);
    } else {
      this.setStyle(keys, 'visibility', 'hidden');
    }
    return choice.scale;
  },

  // The row may hold more than its room (a line under its buttons: the link
  // shared, a notice, the score board's): the keys then stand under it
  // where they still fit above `floor`, else they are not shown.
  keysClearOfRow(keys, buttons, floor) {
    const row = buttons.getBoundingClientRect();
    const kept = keys.getBoundingClientRect();
    if (kept.top >= row.bottom || kept.bottom <= row.top || kept.left >= row.right ||
        kept.right <= row.left) {
      return;
    }
    const top = Math.ceil(row.bottom) + this.gap;
    if (top + kept.height <= floor) {
      this.setStyle(keys, 'top', `${top}px`);
    } else {
      this.setStyle(keys, 'visibility', 'hidden');
    }
  },

  // Where the watching's timeline goes on a touch screen. Beside the canvas
  // it is in the column of buttons, its own buttons under the canvas,
  // between the controls, where they fit there. Above the controls it takes
  // the keys' place (they give way while watching): beside the canvas where
  // the row stands between the controls, else under the row; where it fits
  // in neither, it stands over the game's foot.
  placeTimeline(choice, parts, full, oneRow, rowHeight) {
    const timeline = this.element('timeline');
    const row = this.element('timeline-buttons');
    const page = this.element('page');
    const root = document.documentElement;
    const shown = [...row.children].filter((button) => getComputedStyle(button).display !== 'none');
    const gap = 4;
    const needed = shown.length * (oneRow + gap) - gap;
    let split = false;
    let apart = null;
    let over = null;
    if (choice.beside) {
      const top = parts.canvas.top + parts.canvas.height + this.gap;
      const width = choice.between.right - choice.between.left;
      split = !full && width >= needed && top + oneRow <= root.clientHeight - this.margin;
      if (split) {
        page.style.setProperty('--timeline-buttons-left', `${choice.between.left}px`);
        page.style.setProperty('--timeline-buttons-top', `${top}px`);
        page.style.setProperty('--timeline-buttons-width', `${width}px`);
      }
    } else if (!full) {
      const floor = choice.padsTop - this.margin;
      let place;
      if (parts.buttonsBetween) {
        const left = parts.canvas.left + parts.canvas.width + this.gap;
        place = {left, top: parts.canvas.top, width: root.clientWidth - this.margin - left};
      } else {
        place = {left: parts.buttons.left, top: parts.buttons.top + rowHeight + this.gap,
                 width: parts.buttons.width};
      }
      if (place.width >= needed / 2 &&
          place.top + this.timelineHeightAt(place.width) <= floor) {
        apart = place;
      } else {
        over = {left: parts.canvas.left, width: parts.canvas.width,
                bottom: parts.canvas.top + parts.canvas.height};
      }
    }
    timeline.classList.toggle('split', split);
    timeline.classList.toggle('aside', Boolean(apart));
    root.classList.toggle('timeline-aside', Boolean(apart));
    if (apart) {
      page.style.setProperty('--timeline-left', `${apart.left}px`);
      page.style.setProperty('--timeline-top', `${apart.top}px`);
      page.style.setProperty('--timeline-width', `${apart.width}px`);
    }
    this.timelineOver(over);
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
    const buttonsTop = view.height - margin - (sizes.row.betweenHeight ?? sizes.row.height);
    const beside = {left: sizes.walk.right + margin, right: sizes.strike.left - margin,
                    top: margin, bottom: view.height - margin};
    const above = {left: margin, right: view.width - margin, top: margin,
                   bottom: sizes.row.fitsBetween
                       ? Math.min(padsTop, buttonsTop) - margin
                       : padsTop - margin - gap - sizes.row.height - gap};
    const besideScale = this.scaleIn(beside, sizes);
    // Upright, the game fills the width above the controls, smoothed where
    // that is no whole scale.
    const upright = view.height > view.width;
    const aboveScale = this.scaleIn(above, sizes, upright);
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

  // The largest whole scale that fits in `room`, or below 1 (or where
  // `filled`) the fraction that does.
  scaleIn(room, sizes, filled = false) {
    const fit = Math.min((room.right - room.left) * sizes.ratio / sizes.game.width,
                         (room.bottom - room.top) * sizes.ratio / sizes.game.height);
    return fit >= 1 && !filled ? Math.floor(fit) : Math.max(fit, 0.01);
  },

  // Where the canvas, the buttons and the keys go (CSS pixels) in the room
  // chosen: {canvas, buttons, keys} with left, top and width (and the
  // canvas's height); keys null where they fit nowhere whole.
  // `keysHeightAt(width)` is the keys' height at that width.
  arrange(sizes, choice, keysHeightAt) {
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
      const keysHeight = keysHeightAt(width);
      if (width >= this.keysColumn && room.top + keysHeight <= floor) {
        left = this.align((room.left + room.right - shown.width - 2 * gap - width) / 2, step,
                          room.left);
        keys = {left: shown.width + 2 * gap, top: 0, width};
        // The taller of the two in the middle.
        height = Math.max(height, keysHeight);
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
      buttonsBetween: !buttonsUnder,
      keys: keys ? {left: left + keys.left, top: top + keys.top, width: keys.width} : null,
    };
  },

  place(element, left, top, width) {
    this.setStyle(element, 'left', `${left}px`);
    this.setStyle(element, 'top', `${top}px`);
    this.setStyle(element, 'width', width === null ? '' : `${Math.max(0, width)}px`);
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
