// The page's first game waits for the player: its first frame shows under
// "Press a key or tap to start" (a part of the page over the canvas, not in
// its pixels), and no tick comes until the first key or tap. That key or tap
// starts the game with its first tick a period later, and goes no further:
// the rules never get it. A modifier alone, Tab and Alt+Enter do not start
// it, nor keys typed on the pace's choice, which are the choice's.
import assert from 'node:assert/strict';
import path from 'node:path';
import {test} from 'node:test';

import {
  SHOTS, SOURCE, canvasPixels, differingPixels, readPng, useBrowserAndServer, waitForFirstFrame,
  withPage,
} from './lib.mjs';
import {Touchscreen} from './touch.mjs';

useBrowserAndServer();

// The game at rest under the overlay: the first frame on the canvas, the
// overlay shown, and for a whole second (64 ticks' time) no tick.
async function waitingForTheStart(page) {
  await waitForFirstFrame(page);
  const overlay = page.locator('#start');
  await overlay.waitFor({state: 'visible', timeout: 5000});
  assert.equal((await overlay.innerText()).trim(), 'Press a key or tap to start');
  // Over the whole canvas, outside its pixels: the canvas holds the first
  // frame as it is.
  const [over, canvas] = await Promise.all([overlay.boundingBox(),
    page.locator('#screen').boundingBox()]);
  assert.deepEqual(over, canvas);
  const golden = readPng(path.join(SOURCE, 'tests/e2e/golden/first-frame.png'));
  assert.equal(differingPixels(await canvasPixels(page), golden), 0);
  await page.waitForTimeout(1000);
  // The record holds its first line, which names it, and nothing of a game.
  assert.equal(await page.evaluate(() => bomo.record()), '# BOMO record 1\n');
  assert.equal(await page.evaluate(() => bomo.frames), 1);
}

// A page that notes when each key and each pointer came down (its clock).
const OPTIONS = {
  viewport: {width: 900, height: 620},
  beforeLoad: () => {
    window.inputTimes = [];
    for (const type of ['keydown', 'pointerdown']) {
      addEventListener(type, () => inputTimes.push(performance.now()), true);
    }
  },
};

// Waits for the first tick: it is the first thing the rules get, and the
// game's clock starts at the key or tap, so it comes a period (15.625 ms)
// after it, not at once as for a game that was already late.
// Before it, the record has only its first line, which names it.
async function firstTickAfterTheStart(page) {
  await page.waitForFunction(() => bomo.recordChunks.length > 1, null, {timeout: 5000});
  const first = await page.evaluate(() => [bomo.recordChunks[1], bomo.recordTimes[1],
    inputTimes.at(-1), bomo.recordChunks[0]]);
  assert.equal(first[3], '# BOMO record 1\n');
  assert.match(first[0], /^tick\n/);
  assert.ok(!(await page.locator('#start').isVisible()), 'the overlay is gone');
  const after = first[1] - first[2];
  assert.ok(after >= 15, `the first tick ${after} ms after the start`);
}

test('no tick before the first key; that key starts the game and never reaches the rules', async () => {
  await withPage(OPTIONS, async ({page}) => {
    await waitingForTheStart(page);
    await page.screenshot({path: path.join(SHOTS, 'page-start.png')});

    // These leave the game waiting.
    for (const key of ['Shift', 'Control', 'Tab', 'Alt+Enter', 'Alt+Enter']) {
      await page.keyboard.press(key);
    }
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => bomo.started), false);
    // The record holds its first line, which names it, and nothing of a game.
    assert.equal(await page.evaluate(() => bomo.record()), '# BOMO record 1\n');

    // Tab may have put the pace's choice in focus (the full screen, when
    // the browser grants it, takes the focus away again): keys typed there
    // are the choice's own, and the game still waits.
    await page.focus('#pace-choice');
    await page.keyboard.press('ArrowDown');
    assert.equal(await page.inputValue('#pace-choice'), '3/4');
    await page.keyboard.press('ArrowUp');
    assert.equal(await page.inputValue('#pace-choice'), '1');
    assert.equal(await page.evaluate(() => bomo.started), false);
    assert.equal(await page.evaluate(() => bomo.record()), '# BOMO record 1\n');

    // With nothing of the page in focus, as when it opens, a key the game
    // knows starts the game, and only that.
    await page.evaluate(() => document.activeElement.blur());
    await page.keyboard.down('ArrowRight');
    await firstTickAfterTheStart(page);
    await page.keyboard.up('ArrowRight');
    await page.waitForFunction(() => (bomo.record().match(/^tick$/mg) || []).length >= 20);
    const record = await page.evaluate(() => bomo.record());
    assert.doesNotMatch(record, /^(down|up) /m);
    // The player stands where he began, at 32: the held → never walked him.
    const places = record.split('\n').filter((line) => line.startsWith('move hito '));
    assert.deepEqual(new Set(places), new Set(['move hito 32 112']));
  });
});

test('a tap on the page starts the game, and nothing of it reaches the rules', async () => {
  await withPage(OPTIONS, async ({page}) => {
    await waitingForTheStart(page);
    const touch = await Touchscreen.of(page);
    const finger = await touch.downOn(page.locator('#screen'));
    await firstTickAfterTheStart(page);
    await touch.up(finger);
    await page.waitForTimeout(200);
    assert.doesNotMatch(await page.evaluate(() => bomo.record()), /^(down|up) /m);
  });
});
