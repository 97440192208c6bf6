// The page in each of its states (waiting for the start, in a game, after
// a game, watching it), at desk and phone sizes, in English and in
// Japanese: every control and every text whole on the
// screen (44 px or more on a touch screen), one thing to press next where
// there is one (Start; Play again), the game at the largest scale its room
// allows, and the game not moving from one state to the next.
import assert from 'node:assert/strict';
import path from 'node:path';
import {test} from 'node:test';

import {SHOTS, WIDTH, showKeys, startGame, waitForGameOver, withPage} from './lib.mjs';
import {Touchscreen, phone, useBrowsersByRatio} from './touch.mjs';

const pages = useBrowsersByRatio();

const turned = (device) => ({
  ...device,
  name: `${device.name} turned`,
  viewport: {width: device.viewport.height, height: device.viewport.width},
});
const desk = (width, height) => ({name: `a desk at ${width} x ${height}`,
  viewport: {width, height}, deviceScaleFactor: 1});

// The scale each screen allows: at a desk the largest whole scale whose game
// and one row of buttons (36 px, 8 px under the game) fit inside the page's
// 16 px margins; upright on a touch screen the game fills the width less
// two 12 px margins; sideways the largest whole scale between or above the
// controls (see touch_layout.test.mjs).
const SCREENS = [
  // 1248 px across hold two 419s beside the keys (320 px), not three.
  {screen: desk(1280, 800), scale: 2, shot: 'desk'},
  // 568 px down hold 484 + 8 + 36.
  {screen: desk(1280, 600), scale: 2},
  // 992 px across hold two 419s with the keys folded away (beside them, one).
  {screen: desk(1024, 600), scale: 2},
  // 366 px (1098 device pixels) across.
  {screen: phone('iPhone 13'), scale: 1098 / WIDTH, shot: 'phone'},
  // Between the controls 532 px (1596) across and 366 px (1098) down hold
  // three.
  {screen: turned(phone('iPhone 13')), scale: 3, shot: 'phone-sideways'},
  // 336 px (1008) across.
  {screen: phone('Galaxy S5'), scale: 1008 / WIDTH},
  // 744 px (1488) across.
  {screen: phone('iPad Mini'), scale: 1488 / WIDTH},
  // The page in Japanese: its longest lines where room is least.
  {screen: desk(1280, 800), scale: 2, shot: 'desk-ja', language: 'ja'},
  {screen: phone('iPhone 13'), scale: 1098 / WIDTH, shot: 'phone-ja', language: 'ja'},
  {screen: turned(phone('iPhone 13')), scale: 3, shot: 'phone-sideways-ja', language: 'ja'},
  {screen: phone('Galaxy S5'), scale: 1008 / WIDTH, shot: 'phone-360-ja', language: 'ja'},
];

// What the page shows: the canvas, its scale, every control a player can
// see, and how many of them are the one to press next.
function seenNow(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const rect = element.getBoundingClientRect();
      return {left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom,
              width: rect.width, height: rect.height};
    };
    const controls = [...document.querySelectorAll('button, a[href], input:not([type=file])')]
        .filter((element) => element.checkVisibility({visibilityProperty: true}) &&
            !element.closest('dialog'))
        .map((element) => ({name: element.id || element.dataset.code, ...box(element)}));
    const start = document.getElementById('start');
    // A text cut short by its box: wider or taller than the box shows.
    const cut = [...document.querySelectorAll('[data-text]')]
        .filter((element) => element.checkVisibility({visibilityProperty: true}) &&
            !element.closest('dialog') && !element.closest('.unseen') &&
            (element.scrollWidth > element.clientWidth + 1 ||
             element.scrollHeight > element.clientHeight + 1) &&
            getComputedStyle(element).display !== 'inline')
        .map((element) => element.dataset.text);
    return {
      cut,
      view: {width: innerWidth, height: innerHeight},
      scale: bomo.scale,
      canvas: box(document.getElementById('screen')),
      controls,
      primaries: controls.filter((control) =>
        document.getElementById(control.name)?.classList.contains('primary')).length +
          (start.checkVisibility() ? 1 : 0),
    };
  });
}

function check(seen, state, {screen, scale}) {
  const where = `${screen.name}, ${state}: ${JSON.stringify(seen)}`;
  const touch = Boolean(screen.hasTouch);
  for (const control of seen.controls) {
    assert.ok(control.left >= 0 && control.top >= 0 && control.right <= seen.view.width + 0.01 &&
        control.bottom <= seen.view.height + 0.01, `${control.name} is not whole: ${where}`);
    if (touch) {
      assert.ok(control.width >= 44 && control.height >= 44,
          `${control.name} is ${control.width} x ${control.height}: ${where}`);
    }
  }
  // One thing to press next at the start and after a game; none or one
  // while a game or a watch runs.
  assert.deepEqual(seen.cut, [], `texts cut short: ${where}`);
  const wanted = state === 'at the start' || state === 'after a game' ? [1] : [0, 1];
  assert.ok(wanted.includes(seen.primaries), `${seen.primaries} to press next: ${where}`);
  assert.ok(Math.abs(seen.scale - scale) < 1e-9, `scale ${seen.scale}, not ${scale}: ${where}`);
  assert.ok(Math.abs(seen.canvas.width - WIDTH * scale / (screen.deviceScaleFactor || 1)) < 0.05,
      where);
}

for (const entry of SCREENS) {
  const {screen, shot, language = 'en'} = entry;
  test(`${screen.name} in ${language}: whole controls, texts whole, one to press next, ` +
      'the largest game, nothing moving', async () => {
        const touchScreen = Boolean(screen.hasTouch);
        await withPage({
          browser: await pages.browserFor(screen), url: `${pages.server.url}bomo.html?lang=${language}`,
          ...(touchScreen ? {device: screen} : {viewport: screen.viewport}),
        }, async ({page}) => {
          const touch = touchScreen ? await Touchscreen.of(page) : null;
          const press = (selector) =>
            touch ? touch.tap(page.locator(selector)) : page.locator(selector).click();
          const states = [];
          const look = async (state) => {
            const seen = await seenNow(page);
            check(seen, state, entry);
            states.push([state, seen.canvas]);
          };

          await page.locator('#start').waitFor({state: 'visible', timeout: 20000});
          await look('at the start');
          await startGame(page, touch);
          await page.waitForFunction(() => (bomo.record().match(/^tick$/mg) || []).length >= 30);
          await look('in a game');
          await waitForGameOver(page);
          await (touch ? touch.tap(page.locator('#box-ok')) : page.keyboard.press('Enter'));
          await page.locator('#play-again').waitFor({state: 'visible', timeout: 5000});
          await look('after a game');
          if (shot) {
            await page.screenshot({path: path.join(SHOTS, `states-${shot}-after.png`)});
          }
          await press('#watch');
          await page.waitForFunction(() => bomo.watching && bomo.playing, null, {timeout: 10000});
          await look('watching');
          if (shot) {
            await page.screenshot({path: path.join(SHOTS, `states-${shot}-watching.png`)});
          }
          // The game's place and size the same in every state.
          for (const [state, canvas] of states.slice(1)) {
            assert.deepEqual(canvas, states[0][1], `${screen.name}: the game moved ${state}`);
          }
        });
      });
}

test('"How to play" opens the keys folded under the row, and folds them; the game stays', async () => {
  const screen = desk(1024, 600);
  await withPage({browser: await pages.browserFor(screen), url: `${pages.server.url}bomo.html`,
    viewport: screen.viewport}, async ({page}) => {
    await page.locator('#start').waitFor({state: 'visible', timeout: 20000});
    const fold = page.locator('#how-to-play');
    const keys = page.locator('#instruction');
    // In the page (opened, the keys are scrolled into sight).
    const where = () => page.evaluate(() => {
      const rect = document.getElementById('screen').getBoundingClientRect();
      return {left: rect.left + scrollX, top: rect.top + scrollY, width: rect.width};
    });
    const canvas = await where();
    assert.equal(await keys.isVisible(), false);
    assert.equal(await fold.getAttribute('aria-expanded'), 'false');
    await showKeys(page);
    assert.equal(await fold.getAttribute('aria-expanded'), 'true');
    // Under the row of buttons, and the game where it was.
    const row = await page.locator('#controls').boundingBox();
    assert.ok((await keys.boundingBox()).y >= row.y + row.height);
    assert.deepEqual(await where(), canvas);
    assert.ok(await keys.isVisible());
    await fold.click();
    assert.equal(await keys.isVisible(), false);
    assert.equal(await fold.getAttribute('aria-expanded'), 'false');
  });
});
