// A game played with real key presses by a small player that reads the
// page's record: it walks, strikes the dummy until one drops, and then lets
// the next dummy win. The game is played once, for all the tests; each test
// checks one thing of it: what the canvas and the live region showed, the
// record, how long the knock-away took on screen, and the record replayed by
// the Linux bomo-replay. A key held while the focus leaves is a game of its
// own.
import assert from 'node:assert/strict';
import path from 'node:path';
import {test} from 'node:test';

import {
  SHOTS, WIDTH, assertReplaysOnLinux, canvasPixels, coloursIn, startGame, useBrowserAndServer,
  withPage, writePng,
} from './lib.mjs';
import {Seen, playToADrop} from './player.mjs';

useBrowserAndServer();

// What the played game left: the canvas at the start and after the score,
// the live region's text then, the record, and the knock-away's timing.
// Played by the first test that asks (after the browser has started).
let game;
const playedGame = () => {
  game = game || play();
  return game;
};

async function play() {
  let played;
  // A timer of the page, to see that it keeps firing while the rules run a
  // long sequence; and the time of every key event the page gets.
  const options = {
    viewport: {width: 900, height: 620},
    beforeLoad: () => {
      window.timerFired = [];
      setInterval(() => timerFired.push(performance.now()), 50);
      window.keyTimes = [];
      document.addEventListener('keydown', (event) => {
        keyTimes.push([event.code, performance.now()]);
      }, true);
    },
  };
  await withPage(options, async ({page}) => {
    await startGame(page);
    const start = await canvasPixels(page);
    const knock = await playToADrop(page, new Seen(), {
      down: (code) => page.keyboard.down(code),
      up: (code) => page.keyboard.up(code),
    });
    assert.ok(knock, `no dummy dropped within a minute; the record ends: ${
      (await page.evaluate(() => bomo.record())).slice(-300)}`);
    assert.ok(knock.drop, 'the dropping dummy was never seen on the canvas');

    await page.waitForFunction(() => /^text 0 0 SCORE 1$/m.test(bomo.record()));
    await page.waitForTimeout(100);
    const scored = await canvasPixels(page);
    writePng(path.join(SHOTS, 'scored.png'), scored);
    const spoken = await page.locator('#score').textContent();

    // Now the next dummy wins: the box, then the end.
    await page.locator('#box[open]').waitFor({timeout: 30000});
    const boxText = await page.locator('#box-text').textContent();
    await page.keyboard.press('Enter');
    await page.locator('#play-again').waitFor({state: 'visible', timeout: 5000});

    // From the strike's key event to the end of its handler.
    const timing = await page.evaluate((code) => {
      const down = [...keyTimes].reverse().find(([key]) => key === code);
      // The strike's handler that dropped a dummy: the drop's last pass (a
      // slide may end at 384 too, seen as 383.99... in single precision).
      const index = bomo.recordChunks.findIndex((chunk) =>
        chunk.includes('\nmove bomo 384 175.9999999999975\n'));
      const chunk = bomo.recordChunks[index];
      const from = down[1];
      const to = bomo.recordTimes[index];
      return {
        moves: chunk.split('\n').filter((line) => line.startsWith('move ')).length,
        walkBackFrom: Number(chunk.split('\n').find((line) =>
          line.startsWith('move hito ')).split(' ')[2]),
        seconds: (to - from) / 1000,
        fired: timerFired.filter((time) => time > from && time < to).length,
      };
    }, knock.key);
    played = {start, scored, spoken, boxText, knock, timing,
              record: await page.evaluate(() => bomo.record())};
  });
  return played;
}

test('the score line changes on the canvas, and the live region reads it out', async () => {
  const played = await playedGame();
  // The score line's corner: 60 x 14 pixels, black on white.
  let changed = 0;
  for (let y = 0; y < 14; y++) {
    for (let x = 0; x < 60; x++) {
      const at = (y * WIDTH + x) * 4;
      changed += played.start.data[at] !== played.scored.data[at] ? 1 : 0;
    }
  }
  assert.ok(changed > 0, 'the score line looks the same after the score changed');
  assert.deepEqual([...coloursIn(played.scored, 0, 0, 60, 14)].sort(), ['000000', 'FFFFFF']);
  assert.equal(played.spoken, 'SCORE 1');
  assert.equal(played.boxText, 'SCORE 1');
});

test('the record holds the walk, strikes that landed, a drop, the score and the end', async () => {
  const played = await playedGame();
  // A landed strike's slide puts the nose at 112.
  for (const pattern of [/^down 39 /m, /^up 39 /m, /^down (88|90) /m, /^move kao [^ ]* 112$/m,
    /^move bomo 384 175\.9999999999975$/m, /^text 0 0 SCORE 1$/m,
    /^message GAME OVER\|SCORE 1$/m, /^end$/m]) {
    assert.match(played.record, pattern);
  }
  // The key that started the game (Return) never reached the rules.
  assert.doesNotMatch(played.record, /^(down|up) 13 /m);
});

test('the knock-away takes a millisecond a move on screen, and the page stays live', async () => {
  const played = await playedGame();
  // As on the desktop: 2.5 s for one drop and a walk back from 310.
  const timing = played.timing;
  const expected = timing.moves / 1000;
  console.log(`knock-away: struck at ${played.knock.struckAt}, walked back from ${
    timing.walkBackFrom}, ${timing.moves} moves, ${timing.seconds.toFixed(3)} s on screen ` +
    `(${expected.toFixed(3)} s expected), the page's 50 ms timer fired ${timing.fired} times`);
  assert.ok(timing.moves > 1142, `a knock-away with a drop makes more than 1142 moves`);
  assert.ok(timing.seconds >= expected * 0.97,
      `${timing.seconds} s on screen, less than ${expected} s`);
  assert.ok(timing.seconds <= expected * 1.3 + 0.25,
      `${timing.seconds} s on screen, much more than ${expected} s`);
  assert.ok(timing.fired >= Math.floor(timing.seconds * 20 / 2),
      `the page's timer fired ${timing.fired} times in ${timing.seconds} s`);
});

test('the page\'s record replayed by the Linux bomo-replay gives its calls', async () => {
  await assertReplaysOnLinux((await playedGame()).record);
});

test('a key held while the focus leaves gets its key-up then, none at its release', async () => {
  await withPage({}, async ({page}) => {
    await startGame(page);
    await page.keyboard.down('ArrowRight');
    await page.waitForFunction(() => /^down 39 0$/m.test(bomo.record()));
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await page.waitForFunction(() => /^up 39 0$/m.test(bomo.record()));
    await page.keyboard.up('ArrowRight');
    await page.waitForTimeout(100);
    assert.equal((await page.evaluate(() => bomo.record())).match(/^up 39 /mg).length, 1);
  });
});
