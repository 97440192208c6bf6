// The page on touch screens: the on-screen controls appear with touch and
// not without it; on phones and a tablet held either way every control is
// whole on the screen, at least 48 px, over nothing of the game, and the
// canvas shows the whole playfield at the largest whole number of device
// pixels per pixel that fits beside or above the controls (smaller and
// smoothed only where even one does not fit), with no scrolling.
import assert from 'node:assert/strict';
import path from 'node:path';
import {test} from 'node:test';

import {HEIGHT, SHOTS, WIDTH, startGame, waitForFirstFrame, withPage} from './lib.mjs';
import {Touchscreen, phone, useBrowsersByRatio} from './touch.mjs';

const pages = useBrowsersByRatio();
const browserFor = (device) => pages.browserFor(device);

const CONTROLS = ['ArrowLeft', 'ArrowRight', 'KeyZ', 'KeyX'];

// Where the page's parts are, in CSS pixels.
async function boxes(page) {
  return page.evaluate((codes) => {
    const box = (element) => {
      const rect = element.getBoundingClientRect();
      return {left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom,
              width: rect.width, height: rect.height};
    };
    const root = document.documentElement;
    return {
      view: {width: innerWidth, height: innerHeight},
      scroll: {width: root.scrollWidth, height: root.scrollHeight},
      ratio: devicePixelRatio,
      scale: bomo.scale,
      rendering: getComputedStyle(document.getElementById('screen')).imageRendering,
      canvas: box(document.getElementById('screen')),
      buttons: box(document.getElementById('controls')),
      keys: {...box(document.getElementById('keys')),
             shown: getComputedStyle(document.getElementById('keys')).visibility !== 'hidden'},
      playAgain: box(document.getElementById('play-again')),
      fullScreen: box(document.getElementById('full-screen')),
      // What a finger on the full-screen button's middle would touch.
      fullScreenOnTop: (() => {
        const rect = document.getElementById('full-screen').getBoundingClientRect();
        return document.elementFromPoint(rect.left + rect.width / 2,
                                         rect.top + rect.height / 2)?.id === 'full-screen';
      })(),
      controls: codes.map((code) => {
        const control = document.querySelector(`[data-code=${code}]`);
        return {code, shown: control.checkVisibility(), ...box(control)};
      }),
    };
  }, CONTROLS);
}

const overlap = (a, b) =>
  a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
const inside = (a, view) =>
  a.left >= 0 && a.top >= 0 && a.right <= view.width && a.bottom <= view.height;

// The scale each screen should show, from its size in device pixels and
// the controls' room: 12 px from the screen's edges and from the canvas,
// ← → 130 x 60 in the bottom left corner, Z X 134 x 60 in the bottom right,
// the page's buttons (48 px high) between those or under the canvas.
const SCREENS = [
  // Upright the game fills the width less the two margins: 360 x 640 at 3,
  // 336 px (1008 device pixels).
  {device: 'Galaxy S5', scale: 1008 / 419},
  // 640 x 360 at 3: above the controls 264 px (792) hold three 242s;
  // between them 328 px (984) two 419s.
  {device: 'Galaxy S5 landscape', scale: 3},
  // 768 x 1024 at 2: 744 px (1488) across.
  {device: 'iPad Mini', scale: 1488 / 419},
  // 393 x 727 at 2.75: 369 px (1014.75) across.
  {device: 'Pixel 5', scale: 1014.75 / 419},
  // 802 x 293 at 2.75: between the controls 490 px (1347 device pixels)
  // hold three 419s and 269 px (739) three 242s; above them 197 px, two.
  {device: 'Pixel 5 landscape', scale: 3},
  // 320 x 658 at 4.5: 296 px (1332) across.
  {device: 'Galaxy S9+', scale: 1332 / 419},
  // 658 x 320 at 4.5: above the controls 224 px (1008) hold four 242s and
  // 634 px (2853) four 419s; between them 346 px (1557), only three.
  {device: 'Galaxy S9+ landscape', scale: 4},
  // 640 x 360 at 3: above the controls 264 px (792) hold three 242s; between
  // them 328 px (984) hold two 419s.
  {device: 'Moto G4 landscape', scale: 3},
  // 568 x 320 at 2: between the controls 256 px (512) and above them 224 px
  // (448) hold one.
  {device: 'iPhone SE landscape', scale: 1},
  // 1024 x 768 at 2: 1000 px (2000) across hold four 419s.
  {device: 'iPad Mini landscape', scale: 4},
  // An old small phone, 320 x 480 at 1: 296 px across do not hold one 419;
  // the whole canvas is shown smaller, as large as the room that the page's
  // buttons leave above the controls (null: found from where they are).
  {device: 'small phone', screen: {viewport: {width: 320, height: 480}, deviceScaleFactor: 1},
   scale: null},
];

// Every control shown whole, 48 px or more, over neither the canvas nor the
// page's buttons; the canvas whole at `scale`, in its proportions; no
// scrolling.
function checkScreen(seen, wanted) {
  const where = JSON.stringify(seen);
  const padsTop = Math.min(...seen.controls.map((control) => control.top));
  // Where no scale is given: below 1, and the game fills the width, or the
  // game and the buttons under it fill the height down to the controls (12
  // px above them, and at most the 8 px between the game and the buttons
  // more).
  const scale = wanted ?? seen.scale;
  if (wanted === null) {
    assert.ok(scale < 1, where);
    const over = padsTop - seen.buttons.bottom;
    assert.ok(Math.abs(seen.canvas.width - (seen.view.width - 24)) < 0.5 ||
        (over >= 12 - 0.5 && over <= 12 + 8 + 0.5), `room left over: ${where}`);
  }
  assert.ok(seen.scroll.width <= seen.view.width && seen.scroll.height <= seen.view.height,
      `the page scrolls: ${where}`);
  for (const control of seen.controls) {
    assert.ok(control.shown, `${control.code} is not shown`);
    assert.ok(inside(control, seen.view), `${control.code} is not whole on the screen: ${where}`);
    assert.ok(control.width >= 48 && control.height >= 48,
        `${control.code} is ${control.width} x ${control.height}`);
    assert.ok(!overlap(control, seen.canvas), `${control.code} is over the canvas: ${where}`);
    assert.ok(!overlap(control, seen.buttons), `${control.code} is over the buttons: ${where}`);
  }
  assert.ok(!overlap(seen.buttons, seen.canvas), `the buttons are over the canvas: ${where}`);
  assert.ok(inside(seen.canvas, seen.view), `the canvas is cut off: ${where}`);
  assert.ok(Math.abs(seen.scale - scale) < 1e-9, `scale ${seen.scale}, not ${scale}`);
  assert.ok(Math.abs(seen.canvas.width * seen.ratio - WIDTH * scale) < 0.05, where);
  assert.ok(Math.abs(seen.canvas.height * seen.ratio - HEIGHT * scale) < 0.05, where);
  // Crisp at a whole scale, smoothed at any other.
  assert.equal(seen.rendering, Number.isInteger(scale) ? 'pixelated' : 'auto');
}

for (const {device, screen, scale} of SCREENS) {
  const named = scale === null ? 'as large as its room' : `at ${Number(scale.toFixed(3))}`;
  test(`${device}: the controls, the canvas ${named}, no scrolling`, async () => {
    const phoneScreen = screen ? {name: device, ...screen, isMobile: true, hasTouch: true}
                               : phone(device);
    await withPage({browser: await browserFor(phoneScreen), url: `${pages.server.url}bomo.html`,
      device: phoneScreen}, async ({page}) => {
      await waitForFirstFrame(page);
      checkScreen(await boxes(page), scale);
    });
  });
}

// On a phone and a tablet held either way, the game stands in the middle
// of the room the controls leave. With the page's buttons and the keys
// that stand over the controls' top, it is one group; the blank above the
// group and the blank between it and the controls differ by 4 px at most:
// the group is put in the middle and its top moved to a whole device pixel
// on the CSS pixel grid, 1 px at these ratios, and text measures to a
// fraction of a pixel. Every button whole on the screen, 48 px high at
// least, clear of the controls; "Play again" close under the game (64 px at
// most, where the buttons stand between the controls); the keys shown whole,
// over nothing.
const ROOMY = [
  {device: 'Galaxy S5', shot: 'web-phone-upright.png'},
  {device: 'Galaxy S5 landscape', shot: 'web-phone-sideways.png'},
  {device: 'iPad Mini', shot: 'web-tablet.png'},
  {device: 'iPad Mini landscape', shot: 'web-tablet-sideways.png'},
];

for (const {device, shot} of ROOMY) {
  test(`${device}: the game in the middle of its room, the buttons and the keys at hand`, async () => {
    const screen = phone(device);
    await withPage({browser: await browserFor(screen), url: `${pages.server.url}bomo.html`,
      device: screen}, async ({page}) => {
      await waitForFirstFrame(page);
      const seen = await boxes(page);
      const where = JSON.stringify(seen);
      const padsTop = Math.min(...seen.controls.map((control) => control.top));
      const group = [seen.canvas, seen.buttons, seen.keys]
          .filter((part) => part.bottom <= padsTop);
      const above = seen.canvas.top;
      const below = padsTop - Math.max(...group.map((part) => part.bottom));
      assert.ok(Math.abs(above - below) <= 4, `${above} px above, ${below} below: ${where}`);

      for (const button of [seen.playAgain, seen.fullScreen]) {
        assert.ok(inside(button, seen.view) && button.height >= 48, where);
        for (const control of seen.controls) {
          assert.ok(!overlap(button, control), `a button under ${control.code}: ${where}`);
        }
      }
      assert.ok(seen.fullScreenOnTop, `the full-screen button is covered: ${where}`);
      const away = seen.playAgain.top - seen.canvas.bottom;
      assert.ok(away >= 0 && away <= 64, `"Play again" ${away} px under the game: ${where}`);
      assert.ok(seen.keys.shown && inside(seen.keys, seen.view), `the keys: ${where}`);
      for (const part of [seen.canvas, seen.buttons, ...seen.controls]) {
        assert.ok(!overlap(seen.keys, part), `the keys over something: ${where}`);
      }

      // Started with a tap, the dummy walking in.
      await startGame(page, await Touchscreen.of(page));
      await page.waitForFunction(() => (bomo.record().match(/^tick$/mg) || []).length >= 60);
      await page.screenshot({path: path.join(SHOTS, shot)});
    });
  });
}

// After a game, beside the game on a phone held sideways, the page's
// buttons and the game's own (Play again, Watch, Share, the best game's
// Watch) all stand whole above the controls, none cut off
// by the column they stand in and none under a control; the buttons 48 px
// high at least.
test('a phone held sideways, after a game: every button whole above the controls', async () => {
  const screen = phone('Galaxy S5 landscape');
  await withPage({browser: await browserFor(screen), url: `${pages.server.url}bomo.html`,
    device: screen}, async ({page}) => {
    const touch = await Touchscreen.of(page);
    await startGame(page, touch);
    await page.locator('#box[open]').waitFor({timeout: 30000});
    await touch.tap(page.locator('#box-ok'));
    await page.locator('#best-watch').waitFor({state: 'visible', timeout: 5000});
    const seen = await page.evaluate(() => {
      const box = (element) => {
        const rect = element.getBoundingClientRect();
        return {id: element.id, left: rect.left, top: rect.top, right: rect.right,
                bottom: rect.bottom, height: rect.height};
      };
      const ids = ['play-again', 'watch', 'share', 'full-screen', 'best-watch'];
      const column = document.getElementById('controls');
      return {
        view: {width: innerWidth, height: innerHeight},
        column: box(column),
        scrolls: column.scrollHeight > column.clientHeight + 0.5,
        items: ids.map((id) => ({...box(document.getElementById(id)),
          shown: getComputedStyle(document.getElementById(id)).visibility === 'visible'})),
        pads: [...document.querySelectorAll('.pad')].map(box),
      };
    });
    const where = JSON.stringify(seen);
    assert.ok(!seen.scrolls, `the column of buttons scrolls: ${where}`);
    for (const item of seen.items) {
      assert.ok(item.shown, `${item.id} is not shown: ${where}`);
      assert.ok(inside(item, seen.view), `${item.id} is not whole on the screen: ${where}`);
      assert.ok(item.left >= seen.column.left - 0.5 && item.right <= seen.column.right + 0.5 &&
          item.top >= seen.column.top - 0.5 && item.bottom <= seen.column.bottom + 0.5,
      `${item.id} is cut off by its column: ${where}`);
      assert.ok(item.height >= 48, `${item.id} is ${item.height} px high`);
      for (const pad of seen.pads) {
        assert.ok(!overlap(item, pad), `${item.id} is under a control: ${where}`);
      }
    }
  });
});

test('a phone turned sideways and back: the page lays itself out again', async () => {
  const upright = phone('Pixel 5');
  const sideways = phone('Pixel 5 landscape');
  await withPage({browser: await browserFor(upright), url: `${pages.server.url}bomo.html`,
    device: upright}, async ({page, context}) => {
    await waitForFirstFrame(page);
    const session = await context.newCDPSession(page);
    for (const [device, scale] of [[sideways, 3], [upright, 1014.75 / 419]]) {
      await session.send('Emulation.setDeviceMetricsOverride', {
        width: device.viewport.width, height: device.viewport.height, deviceScaleFactor: 0,
        mobile: true,
      });
      await page.waitForFunction((want) => bomo.scale === want, scale, {timeout: 5000});
      checkScreen(await boxes(page), scale);
    }
  });
});

test('without touch no control shows; the first touch shows them and fits the page', async () => {
  const browser = await browserFor({deviceScaleFactor: 1});
  await withPage({browser, url: `${pages.server.url}bomo.html`, viewport: {width: 900, height: 620}},
      async ({page}) => {
    await waitForFirstFrame(page);
    for (const code of CONTROLS) {
      assert.equal(await page.locator(`[data-code=${code}]`).isVisible(), false, code);
    }
    // The page as it is for the keyboard: the canvas under the page's top
    // edge, at scale 2, and nothing else changed.
    assert.equal(await page.evaluate(() => bomo.scale), 2);
    assert.deepEqual(await page.locator('#screen').boundingBox(),
        {x: 16 + (868 - 2 * WIDTH) / 2, y: 16, width: 2 * WIDTH, height: 2 * HEIGHT});

    // A touch on the page (on no control: there is none yet).
    const touch = await Touchscreen.of(page);
    await touch.up(await touch.down(450, 600));
    await page.locator('[data-code=KeyX]').waitFor({state: 'visible', timeout: 5000});
    const seen = await boxes(page);
    const where = JSON.stringify(seen);
    for (const control of seen.controls) {
      assert.ok(control.shown && inside(control, seen.view), `${control.code}: ${where}`);
      assert.ok(!overlap(control, seen.canvas), `${control.code} is over the canvas: ${where}`);
    }
    // 900 x 620 at 1: above the controls 524 px hold two 242s.
    assert.equal(seen.scale, 2);
    assert.ok(seen.scroll.height <= seen.view.height, where);
    // The touch reached the game as nothing: no key.
    assert.doesNotMatch(await page.evaluate(() => bomo.record()), /^(down|up) /m);
  });
});
