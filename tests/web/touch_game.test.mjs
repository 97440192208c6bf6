// Games played by touch alone on a phone: one held in landscape, where a
// strike lands and drops a dummy and the record replays on Linux with the
// same calls; one in portrait left alone with a finger on ←, where the
// "GAME OVER" dialog closes with a tap and "Play again", tapped, starts a new
// game whose controls work. After each, the last frame on the screen is the
// whole playfield in crisp blocks.
import assert from 'node:assert/strict';
import path from 'node:path';
import {test} from 'node:test';

import {
  SHOTS, SOURCE, assertReplaysOnLinux, blockProblems, canvasPixels, differingPixels, firstFrame,
  readPng, screenOfCanvas, splitRecord, startGame, useBrowserAndServer, waitForFirstFrame, withPage,
} from './lib.mjs';
import {Seen, playToADrop} from './player.mjs';
import {Touchscreen, phone, phoneBrowser} from './touch.mjs';

useBrowserAndServer(() => phoneBrowser(phone('Pixel 5')));

const control = (page, code) => page.locator(`[data-code=${code}]`);

// A tap in the middle of what `locator` shows, with playwright's touchscreen.
async function tap(page, locator) {
  const box = await locator.boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// The last frame as the screen shows it: every pixel of the playfield a
// block of `scale` x `scale` device pixels of its colour.
async function assertCrisp(page, device, scale, name) {
  const shot = await screenOfCanvas(page, device.deviceScaleFactor);
  const pixels = await canvasPixels(page);
  assert.deepEqual([shot.width, shot.height], [419 * scale, 242 * scale], name);
  assert.deepEqual(blockProblems(shot, pixels, scale), [], name);
}

test('played by touch alone in landscape: a strike lands, a dummy drops; replayed on Linux', async () => {
  const device = phone('Pixel 5 landscape');
  await withPage({device}, async ({page}) => {
    const touch = await Touchscreen.of(page);
    // A phone has no key to press: its start box says to tap.
    await waitForFirstFrame(page);
    const overlay = page.locator('#start');
    await overlay.waitFor({state: 'visible', timeout: 5000});
    assert.equal((await overlay.innerText()).trim(), 'Tap to start');
    await startGame(page, touch);
    const fingers = new Map();
    const knock = await playToADrop(page, new Seen(), {
      down: async (code) => fingers.set(code, await touch.downOn(control(page, code))),
      up: (code) => touch.up(fingers.get(code)),
    });
    assert.ok(knock, `no dummy dropped within a minute; the record ends: ${
      (await page.evaluate(() => bomo.record())).slice(-300)}`);
    assert.ok(knock.drop, 'the dropping dummy was never seen on the canvas');
    await page.waitForFunction(() => /^text 0 0 SCORE 1$/m.test(bomo.record()));
    await page.waitForTimeout(200);
    await page.screenshot({path: path.join(SHOTS, 'phone-landscape.png')});

    // The next dummy wins; a tap closes the box.
    await page.locator('#box[open]').waitFor({timeout: 30000});
    assert.equal(await page.locator('#box-text').textContent(), 'SCORE 1');
    await tap(page, page.locator('#box-ok'));
    await page.locator('#play-again').waitFor({state: 'visible', timeout: 5000});
    const record = await page.evaluate(() => bomo.record());
    // Walking, a strike that landed (the slide puts the nose at 112), the
    // drop, the score, the end; every key one of the controls', Shift 0.
    for (const pattern of [/^down 39 0$/m, /^up 39 0$/m, /^down (88|90) 0$/m,
      /^move kao [^ ]* 112$/m, /^move bomo 384 175\.9999999999975$/m, /^text 0 0 SCORE 1$/m,
      /^message GAME OVER\|SCORE 1$/m, /\nend\n$/]) {
      assert.match(record, pattern);
    }
    const keys = splitRecord(record).events.filter((line) =>
      line !== 'tick' && !line.startsWith('tick '));
    assert.deepEqual(keys.filter((line) => !/^(down|up) (37|39|88|90) 0$/.test(line)), []);

    // The page's record replayed by the Linux bomo-replay gives its calls.
    await assertReplaysOnLinux(record);

    // 802 x 293 at 2.75 shows the game at 3.
    await assertCrisp(page, device, 3, 'landscape');
  });
});

test('left alone in portrait with a finger on ←: a tap closes GAME OVER, a tap plays again', async () => {
  const device = phone('Pixel 5');
  await withPage({device}, async ({page}) => {
    const touch = await Touchscreen.of(page);
    await startGame(page, touch);
    const finger = await touch.downOn(control(page, 'ArrowLeft'));
    await page.waitForFunction(() => /^down 37 0$/m.test(bomo.record()));

    // The dummy shoves the player off; the box waits. The finger lifts while
    // it is open: nothing reaches the rules, and ← no longer looks held.
    await page.locator('#box[open]').waitFor({timeout: 30000});
    assert.equal(await page.locator('#box-text').textContent(), 'SCORE 0');
    const atBox = await page.evaluate(() => bomo.record());
    assert.match(atBox, /\nmessage GAME OVER\|SCORE 0\n$/);
    await touch.up(finger);
    await page.waitForTimeout(200);
    assert.equal(await page.evaluate(() => bomo.record()), atBox);
    assert.equal(await control(page, 'ArrowLeft').evaluate((element) =>
      getComputedStyle(element).backgroundColor), 'rgb(64, 64, 0)');

    await tap(page, page.locator('#box-ok'));
    await page.locator('#play-again').waitFor({state: 'visible', timeout: 5000});
    assert.equal(await page.locator('#box').evaluate((dialog) => dialog.open), false);
    assert.match(await page.evaluate(() => bomo.record()), /\nmessage GAME OVER\|SCORE 0\nend\n$/);
    // 393 x 727 at 2.75: upright the game fills the 369 px between the
    // margins, smoothed (no whole scale fills them).
    const shown = await page.evaluate(() => {
      const canvas = document.getElementById('screen');
      return {width: canvas.getBoundingClientRect().width,
              rendering: getComputedStyle(canvas).imageRendering};
    });
    assert.ok(Math.abs(shown.width - 369) < 0.01, JSON.stringify(shown));
    assert.equal(shown.rendering, 'auto');

    // Play again: a new game from the start, and the controls hold keys in it.
    await tap(page, page.locator('#play-again'));
    await page.waitForFunction(() => bomo.games === 2 && bomo.firstFrame !== null);
    const golden = readPng(path.join(SOURCE, 'tests/e2e/golden/first-frame.png'));
    assert.equal(differingPixels(await firstFrame(page), golden), 0);
    assert.ok(!(await page.locator('#play-again').isVisible()));
    const again = await touch.downOn(control(page, 'ArrowRight'));
    // Polled on a timer: polled at the page's animation frames, this wait
    // was seen to stall here in headless Chromium on the phone's screen
    // although the record held the move (read a moment later).
    await page.waitForFunction(() => /^move hito 42 112$/m.test(bomo.record()), null,
        {polling: 50});
    await touch.up(again);
    await page.waitForFunction(() => /^up 39 0$/m.test(bomo.record()));
    const fresh = await page.evaluate(() => bomo.record());
    assert.ok(fresh.startsWith('# BOMO record 1\ntick\ntext 0 0 SCORE 0\n'),
        fresh.slice(0, 80));
    assert.deepEqual(fresh.split('\n').filter((line) => /^(down|up) /.test(line)),
        ['down 39 0', 'up 39 0']);
  });
});
