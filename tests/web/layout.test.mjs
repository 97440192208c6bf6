// The touch screen's layout decided from sizes alone, with no browser: the
// page's web_layout.js run in node. The controls are where the page puts
// them: ← → 130 x 60 px and Z X 134 x 60 px, 12 px from the bottom corners;
// the row of page buttons is 48 px high; 12 px from the edges and from the
// controls, 8 px between the canvas and what stands under it.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';
import vm from 'node:vm';

import {HEIGHT, SOURCE, WIDTH} from './lib.mjs';

const layout = (() => {
  const context = {Module: {}};
  vm.runInNewContext(readFileSync(path.join(SOURCE, 'platform/web/web_layout.js'), 'utf8'),
      context);
  return context.Module.layout;
})();

// A screen of `width` x `height` CSS pixels, `ratio` device pixels to one.
function sizes(width, height, ratio, fitsBetween) {
  return {
    view: {width, height},
    ratio,
    game: {width: WIDTH, height: HEIGHT},
    walk: {top: height - 12 - 60, right: 12 + 130},
    strike: {top: height - 12 - 60, left: width - 12 - 134},
    row: {height: 48, fitsBetween},
  };
}

const SCREENS = [
  // 360 x 640 at 3, upright: the game fills the 336 px (1008) across, at
  // 1008 / 419 (smoothed: no whole scale fills it); between the controls
  // 48 px, no room for the buttons.
  {name: 'a phone upright', screen: sizes(360, 640, 3, false), beside: false, scale: 1008 / 419},
  // 640 x 360 at 3, sideways: above the controls 264 px (792) hold three
  // 242s; between them 328 px (984) two 419s.
  {name: 'a phone sideways', screen: sizes(640, 360, 3, true), beside: false, scale: 3},
  // 768 x 1024 at 2, upright: the game fills the 744 px (1488) across;
  // between the controls 460 px (920) would hold two 419s.
  {name: 'a tablet upright', screen: sizes(768, 1024, 2, true), beside: false, scale: 1488 / 419},
  // 1024 x 768 at 2: 1000 px (2000) across hold four 419s, 672 px (1344)
  // down five 242s; between the controls 716 px (1432), three.
  {name: 'a tablet sideways', screen: sizes(1024, 768, 2, true), beside: false, scale: 4},
  // 802 x 293 at 2.75: between the controls 490 px (1347.5) hold three
  // 419s and 269 px (739.75) three 242s; above them 197 px (541.75), two.
  {name: 'a low wide phone', screen: sizes(802, 293, 2.75, true), beside: true, scale: 3},
  // 320 x 480 at 1: 296 px across do not hold one 419: the canvas is shown
  // at 296 / 419, smoothed.
  {name: 'an old small phone', screen: sizes(320, 480, 1, false), beside: false, scale: 296 / 419},
];

test('the room and the scale: the largest whole scale, between or above the controls; ' +
    'upright, the width filled', () => {
  for (const {name, screen, beside, scale} of SCREENS) {
    const choice = layout.chooseRoom(screen);
    assert.equal(choice.beside, beside, name);
    assert.ok(Math.abs(choice.scale - scale) < 1e-9, `${name}: ${choice.scale}, not ${scale}`);
  }
});

test('a tie goes between the controls on a wide screen; a tall one fills its width above them', () => {
  // At 1 device pixel to one, 1150 px wide: between the controls 842 px
  // and above them 1126 px across hold two 419s (not three). 600 px high:
  // 576 and 504 px hold two 242s at least, a tie. 1200 px high the game
  // fills the 1126 px above the controls.
  for (const [height, beside, scale] of [[600, true, 2], [1200, false, 1126 / 419]]) {
    const choice = layout.chooseRoom(sizes(1150, height, 1, true));
    assert.deepEqual([choice.scale, choice.beside], [scale, beside], `1150 x ${height}`);
  }
});

// Where the parts go above the controls, with keys of `keysHeight` px at
// any width.
function arranged(screen, keysHeight) {
  const choice = layout.chooseRoom(screen);
  // As this realm's objects, to be compared with its own.
  const parts = JSON.parse(JSON.stringify(layout.arrange(screen, choice, () => keysHeight, 48)));
  return {choice, parts};
}

test('upright, the game, its buttons and the keys stand together in the middle', () => {
  for (const {name, screen} of SCREENS.filter((entry) => entry.name.endsWith('upright'))) {
    const {choice, parts} = arranged(screen, 100);
    const canvas = parts.canvas;
    assert.ok(Math.abs(canvas.width - WIDTH * choice.scale / screen.ratio) < 1e-9, name);
    // Centred across the screen: off the middle by less than the step of
    // the whole CSS pixels that are whole device pixels too (the canvas's
    // places), so that the two sides differ by less than two steps.
    const step = layout.wholeStep(screen.ratio);
    const left = canvas.left;
    const right = screen.view.width - canvas.left - canvas.width;
    assert.ok(Math.abs(left - right) < 2 * step, `${name}: ${left} | ${right}`);
    // The buttons right under the game, across the room; the keys under
    // them, as wide as the game and lined up with it.
    assert.equal(parts.buttons.top, canvas.top + canvas.height + 8, name);
    assert.equal(parts.buttons.left, 12, name);
    assert.deepEqual(parts.keys, {left: canvas.left, top: parts.buttons.top + 48 + 8,
                                  width: canvas.width}, name);
    // As much blank above the game as under the keys (down to the
    // controls), to the same two steps.
    const above = canvas.top;
    const below = screen.walk.top - (parts.keys.top + 100);
    assert.ok(Math.abs(above - below) < 2 * step, `${name}: ${above} | ${below}`);
  }
});

test('sideways, keys that do not fit under the game stand beside it, the two centred', () => {
  const screen = sizes(640, 360, 3, true);
  const {parts} = arranged(screen, 100);
  // 242 px of game leave 22 of the 264 above the controls: the buttons
  // between the controls, the keys in the 181 px beside the game.
  assert.deepEqual(parts.canvas, {left: 12, top: 23, width: WIDTH, height: HEIGHT});
  assert.deepEqual(parts.buttons, {left: 154, top: 300, width: 328});
  assert.deepEqual(parts.keys, {left: 12 + WIDTH + 16, top: 23, width: 181});
  // Keys too tall for that column are not shown.
  assert.equal(arranged(screen, 300).parts.keys, null);
});
