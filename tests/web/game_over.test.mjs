// A game left alone: the dummy walks in, shoves the player off the floor,
// and the page's "GAME OVER" dialog waits; Return closes it and the game
// ends; "Play again" starts a new game from the start.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {
  SHOTS, SOURCE, differingPixels, firstFrame, readPng, startGame, useBrowserAndServer, withPage,
} from './lib.mjs';

useBrowserAndServer();

test('left alone: GAME OVER, SCORE 0; Return ends the game; Play again starts anew', async () => {
  await withPage({viewport: {width: 900, height: 620}}, leftAlone);
});

async function leftAlone({page}) {
  await startGame(page);
  // The page in play, a second in: a screenshot stalls the page, and a stall
  // in the first tick's handler would shorten the span of ticks timed below.
  await page.waitForFunction(() =>
    bomo.recordChunks.filter((chunk) => chunk.startsWith('tick\n')).length >= 64);
  await page.screenshot({path: path.join(SHOTS, 'page.png')});

  // The dummy reaches the player on tick 296 (4.6 s), shoves and drops him.
  const box = page.locator('#box');
  await page.locator('#box[open]').waitFor({timeout: 30000});
  // The title is the dialog's heading, larger and bolder than its text.
  assert.equal(await page.locator('#box h2#box-title').textContent(), 'GAME OVER');
  const look = await page.evaluate(() => [document.getElementById('box-title'),
    document.getElementById('box-text')].map((element) => {
    const style = getComputedStyle(element);
    return {size: parseFloat(style.fontSize), weight: Number(style.fontWeight)};
  }));
  assert.ok(look[0].size > look[1].size && look[0].weight >= 700 && look[0].weight > look[1].weight,
      JSON.stringify(look));
  assert.equal(await page.locator('#box-text').textContent(), 'SCORE 0');
  assert.equal(await page.locator('#box button').count(), 1);
  assert.equal(await page.locator('#box button').textContent(), 'OK');
  assert.ok(await page.evaluate(() => document.activeElement.id === 'box-ok'), 'OK has the focus');
  await page.screenshot({path: path.join(SHOTS, 'page-game-over.png')});

  // The ticks come on a grid of 15.625 ms (64 a second): a late tick does
  // not move the ones after it, so the period between neighbours is 15.625 ms
  // at the median however many come late on a busy machine, where the
  // display's pace (16.7 ms) or a timer of 10 ms would be a millisecond or
  // more off. The whole span is bounded loosely: a stall of a period or more
  // restarts the grid from the late tick, so it only grows. The span is
  // timed from the 11th tick, clear of the start (the first handlers share
  // the page with the overlay going and the font coming), to the 295th (the
  // last before the one that shoves, whose handler ends only at the box):
  // 284 periods (4.438 s), less the 11th tick's own lateness (under a
  // period), and stalls may add up to half more.
  const ticks = await page.evaluate(() => bomo.recordTimes.filter((time, i) =>
    bomo.recordChunks[i].startsWith('tick\n')));
  assert.equal(ticks.length, 296);
  const periods = ticks.slice(1, 295).map((time, i) => time - ticks[i]).sort((a, b) => a - b);
  const median = (periods[146] + periods[147]) / 2;
  const seconds = (ticks[294] - ticks[10]) / 1000;
  console.log(`ticks 11 to 295 in ${seconds.toFixed(3)} s (4.438 s on the grid); the period ` +
      `${median.toFixed(3)} ms at the median (15.625 ms), ${periods[0].toFixed(1)} to ` +
      `${periods[293].toFixed(1)} ms, ${periods.filter((period) => period > 20).length} ` +
      'of 294 over 20 ms');
  assert.ok(Math.abs(median - 15.625) < 0.5, `the period is ${median} ms at the median`);
  assert.ok(seconds > 283 * 0.015625 && seconds < 1.5 * 284 * 0.015625,
      `ticks 11 to 295 in ${seconds} s`);

  // While it is open no tick and no key reaches the rules.
  const before = await page.evaluate(() => bomo.record());
  assert.match(before, /\nmessage GAME OVER\|SCORE 0\n$/);
  await page.keyboard.down('ArrowRight');
  await page.keyboard.up('ArrowRight');
  await page.keyboard.press('KeyX');
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => bomo.record()), before);
  assert.ok(await box.evaluate((dialog) => dialog.open));

  await page.keyboard.press('Enter');
  await page.locator('#play-again').waitFor({state: 'visible', timeout: 5000});
  assert.equal(await box.evaluate((dialog) => dialog.open), false);
  // The game has ended: the record closes with the end, and the last frame
  // stays (no frame is put any more).
  const record = await page.evaluate(() => bomo.record());
  assert.match(record, /\nmessage GAME OVER\|SCORE 0\nend\n$/);
  assert.equal(await page.evaluate(() => bomo.playing), false);
  const frames = await page.evaluate(() => bomo.frames);
  await page.keyboard.press('ArrowRight');
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => bomo.frames), frames);
  assert.equal(await page.evaluate(() => bomo.record()), record);

  // Share offers the record as a file, a record.
  const save = page.locator('#save-record');
  assert.ok(!(await save.isVisible()));
  await page.locator('#share').click();
  assert.equal(await page.locator('#share').getAttribute('aria-expanded'), 'true');
  assert.ok(await save.isVisible());
  const [download] = await Promise.all([page.waitForEvent('download'), save.click()]);
  assert.equal(download.suggestedFilename(), 'bomo-record.txt');
  const saved = path.join(SHOTS, 'left-alone-record.txt');
  await download.saveAs(saved);
  assert.equal(readFileSync(saved, 'utf8'), record);

  // Play again: a new game from the start, at once (no start to wait for).
  await page.locator('#play-again').click();
  await page.waitForFunction(() => bomo.games === 2 && bomo.firstFrame !== null);
  assert.ok(!(await page.locator('#start').isVisible()));
  const golden = readPng(path.join(SOURCE, 'tests/e2e/golden/first-frame.png'));
  assert.equal(differingPixels(await firstFrame(page), golden), 0);
  await page.waitForFunction(() => /^text 0 0 SCORE 0$/m.test(bomo.record()));
  const fresh = await page.evaluate(() => bomo.record());
  assert.ok(fresh.startsWith('# BOMO record 1\ntick\ntext 0 0 SCORE 0\n'), fresh.slice(0, 80));
  assert.ok(!(await page.locator('#play-again').isVisible()));
  assert.ok(!(await save.isVisible()));
  await page.screenshot({path: path.join(SHOTS, 'page-again.png')});
}

test('the dialog closes with a click on OK, with Space and with Escape', async () => {
  // Three games side by side, each closing its box its own way.
  await Promise.all(['click', 'Space', 'Escape'].map(async (close) => {
    await withPage({}, async ({page}) => {
      await startGame(page);
      await page.locator('#box[open]').waitFor({timeout: 30000});
      if (close === 'click') {
        await page.locator('#box-ok').click();
      } else {
        await page.keyboard.press(close);
      }
      await page.locator('#play-again').waitFor({state: 'visible', timeout: 5000});
      assert.match(await page.evaluate(() => bomo.record()), /\nend\n$/, close);
    });
  }));
});
