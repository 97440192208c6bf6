// A slower pace to practise, in the page: chosen before a game (the first
// one too, while it waits for the player) and between games, never during
// one; kept in this browser. Only the game's clock runs slower: the same
// keys at the same ticks give the same record, byte for byte, at 1/2 as at
// full pace, while the ticks come twice as far apart; a practice game says
// so in the row; a watch keeps its own speeds. Screenshots on a phone and
// a desk, in English and Japanese.
import assert from 'node:assert/strict';
import path from 'node:path';
import {test} from 'node:test';

import {SHOTS, openPage, startGame} from './lib.mjs';
import {Touchscreen, phone, useBrowsersByRatio} from './touch.mjs';

const pages = useBrowsersByRatio();
const DESK = {name: 'a desk at 1280 x 800', viewport: {width: 1280, height: 800}};

async function open(device = DESK, address = 'bomo.html') {
  const browser = await pages.browserFor(device);
  return openPage(browser, `${pages.server.url}${address}`, device.isMobile ?
    {device} : {viewport: device.viewport});
}

// Keys pressed at ticks of the game: each right after its tick's handler has
// been handed to the page (before the next event is taken), so that the
// rules get it after that tick whatever the pace and however late the
// browser is. [tick, 'down' | 'up', code, key].
const KEYS = [
  [5, 'down', 'ArrowRight', 'ArrowRight'], [40, 'up', 'ArrowRight', 'ArrowRight'],
  [45, 'down', 'KeyX', 'x'], [47, 'up', 'KeyX', 'x'],
  [60, 'down', 'KeyZ', 'z'], [61, 'up', 'KeyZ', 'z'],
  [80, 'down', 'ArrowLeft', 'ArrowLeft'], [95, 'up', 'ArrowLeft', 'ArrowLeft'],
  [120, 'down', 'ArrowRight', 'ArrowRight'], [121, 'up', 'ArrowRight', 'ArrowRight'],
];

function pressAtTicks(page) {
  return page.evaluate((keys) => {
    const hand = Module.page.recordAppend;
    let game = null;
    let ticks = 0;
    let next = 0;
    Module.page.recordAppend = function(text) {
      hand.call(this, text);
      if (bomo.watching) {
        return;  // a watch's keys are its controls
      }
      if (game !== bomo.games) {
        game = bomo.games;
        ticks = 0;
        next = 0;
      }
      ticks += (text.match(/^tick$/mg) || []).length;
      while (next < keys.length && keys[next][0] <= ticks) {
        const [, type, code, key] = keys[next++];
        bomo.key(type, code, key);
      }
    };
  }, KEYS);
}

async function gameOver(page) {
  await page.locator('#box[open]').waitFor({timeout: 120000});
  await page.keyboard.press('Enter');
  await page.locator('#play-again').waitFor({state: 'visible', timeout: 5000});
}

// The middle of the times between one tick and the next, in ms: the pace,
// whatever the odd late timer or long sequence.
async function tickPeriod(page) {
  const times = await page.evaluate(() => bomo.recordChunks.map((chunk, i) =>
    (/^tick$/m.test(chunk) ? bomo.recordTimes[i] : null)).filter((time) => time !== null));
  const gaps = times.slice(1).map((time, i) => time - times[i]).sort((a, b) => a - b);
  return gaps[Math.floor(gaps.length / 2)];
}

test('the same keys at the same ticks give the same record at 1/2 as at full pace, ' +
    'the ticks twice as far apart; a watch keeps its own speeds', async () => {
  const {context, page, problems} = await open();
  try {
    await pressAtTicks(page);
    // Chosen while the first game waits for the player.
    await page.locator('#start').waitFor({state: 'visible', timeout: 20000});
    await page.selectOption('#pace-choice', '1/2');
    await startGame(page);
    assert.equal(await page.evaluate(() => bomo.pace), '1/2');
    // Said in the row while it runs; the choice is not there to change.
    assert.equal(await page.locator('#pace-note').textContent(), 'Practice: 1/2 pace');
    assert.ok(await page.locator('#pace-note').isVisible());
    assert.ok(await page.locator('#pace-choice').isHidden());
    await gameOver(page);
    const slow = {record: await page.evaluate(() => bomo.record()), period: await tickPeriod(page)};

    await page.selectOption('#pace-choice', '1');
    await page.click('#play-again');
    await page.waitForFunction(() => bomo.playing, null, {timeout: 10000});
    assert.equal(await page.evaluate(() => bomo.pace), '1');
    assert.ok(await page.locator('#pace').isHidden());
    await gameOver(page);
    const full = {record: await page.evaluate(() => bomo.record()), period: await tickPeriod(page)};

    // The keys reached the rules, at the same ticks: the same record.
    for (const line of ['down 39 0', 'up 39 0', 'down 88 0', 'down 90 0', 'down 37 0']) {
      assert.match(full.record, new RegExp(`^${line}$`, 'm'));
    }
    assert.ok(slow.record === full.record, 'the record at 1/2 differs from the one at full pace');
    // A tick every 15.625 ms at full pace, every 31.25 ms at 1/2 (never
    // sooner; a busy machine makes the odd one later, so the bounds above
    // keep room, short of 1/4's 62.5 ms and of 1/2's 31.25).
    assert.ok(full.period > 12 && full.period < 26, `full pace: a tick every ${full.period} ms`);
    assert.ok(slow.period > 28 && slow.period < 50, `1/2 pace: a tick every ${slow.period} ms`);

    // Watched with 1/2 chosen: the watch's own 1x.
    await page.selectOption('#pace-choice', '1/2');
    await page.click('#watch');
    await page.waitForFunction(() => bomo.watching && bomo.playing, null, {timeout: 10000});
    assert.equal(await page.evaluate(() => bomo.pace), '1');
    assert.ok(await page.locator('#pace').isHidden());
    await page.locator('#box[open]').waitFor({timeout: 60000});
    const steps = await page.evaluate(() => bomo.stepTimes);
    const gaps = steps.slice(1).map((time, i) => time - steps[i]).sort((a, b) => a - b);
    const watched = gaps[Math.floor(gaps.length / 2)];
    assert.ok(watched < 26, `the watch: a tick every ${watched} ms`);
  } finally {
    await context.close();
  }
  assert.deepEqual(problems, []);
});

test('the pace chosen is kept in the browser, and cannot change while a game runs', async () => {
  const {context, page, problems} = await open();
  try {
    await page.locator('#start').waitFor({state: 'visible', timeout: 20000});
    assert.equal(await page.inputValue('#pace-choice'), '1');
    await page.selectOption('#pace-choice', '3/4');
    await page.reload();
    await page.locator('#start').waitFor({state: 'visible', timeout: 20000});
    await page.waitForFunction(() => Module.controls.paceRestored, null, {timeout: 10000});
    assert.equal(await page.inputValue('#pace-choice'), '3/4');
    await startGame(page);
    assert.equal(await page.evaluate(() => bomo.pace), '3/4');
    assert.equal(await page.locator('#pace-note').textContent(), 'Practice: 3/4 pace');
    // A change that comes anyway while the game runs is undone, and not kept.
    const after = await page.evaluate(() => {
      const choice = document.getElementById('pace-choice');
      choice.value = '1';
      choice.dispatchEvent(new Event('change', {bubbles: true}));
      return {shown: choice.value, kept: localStorage.getItem('bomo.pace'), pace: bomo.pace};
    });
    assert.deepEqual(after, {shown: '3/4', kept: '3/4', pace: '3/4'});
    // Between games it is the player's again, for the next game.
    await gameOver(page);
    await page.selectOption('#pace-choice', '1');
    assert.equal(await page.evaluate(() => localStorage.getItem('bomo.pace')), '1');
    await page.click('#play-again');
    await page.waitForFunction(() => bomo.playing, null, {timeout: 10000});
    assert.equal(await page.evaluate(() => bomo.pace), '1');
  } finally {
    await context.close();
  }
  assert.deepEqual(problems, []);
});

// The row with the pace, before a game and in a practice game, on a phone
// and on a desk, in English and Japanese.
for (const device of [phone('Galaxy S8'), DESK]) {
  for (const language of ['en', 'ja']) {
    test(`the pace in the row on ${device.name} in ${language}`, async () => {
      const {context, page, problems} = await open(device, `bomo.html?lang=${language}`);
      const shot = `pace-${device.viewport.width}x${device.viewport.height}-${language}`;
      try {
        await page.locator('#start').waitFor({state: 'visible', timeout: 20000});
        await page.waitForFunction(() => Module.controls.paceRestored, null, {timeout: 10000});
        await page.selectOption('#pace-choice', '1/2');
        const label = await page.locator('label[for=pace-choice]').textContent();
        assert.equal(label, language === 'ja' ? '速さ' : 'Pace');
        const choice = await page.locator('#pace-choice').boundingBox();
        const width = device.viewport.width;
        assert.ok(choice.x >= 0 && choice.x + choice.width <= width, JSON.stringify(choice));
        assert.equal(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth),
            true);
        await page.screenshot({path: path.join(SHOTS, `${shot}-start.png`)});
        await startGame(page, device.isMobile ? await Touchscreen.of(page) : null);
        await page.waitForFunction(() => (bomo.record().match(/^tick$/mg) || []).length >= 20);
        const note = page.locator('#pace-note');
        assert.equal(await note.textContent(),
            language === 'ja' ? '練習中：1/2 の速さ' : 'Practice: 1/2 pace');
        const box = await note.boundingBox();
        assert.ok(box && box.x >= 0 && box.x + box.width <= width, JSON.stringify(box));
        await page.screenshot({path: path.join(SHOTS, `${shot}-practice.png`)});
      } finally {
        await context.close();
      }
      assert.deepEqual(problems, []);
    });
  }
}
