// A game played with real key presses by a small player that reads the
// page's trace: it walks, strikes the dummy until one drops, and then lets
// the next dummy win. What the page shows and how long the knock-away takes
// on screen are checked on the way; the page's trace, fed to the Linux
// bomo-replay, gives the same calls.
import assert from 'node:assert/strict';
import path from 'node:path';
import {test} from 'node:test';

import {
  LINUX_BUILD, SHOTS, browser, canvasPixels, coloursIn, openPage, run, server, splitTrace,
  useBrowserAndServer, waitForFirstFrame, writePng,
} from './lib.mjs';
import {Seen, playToADrop} from './player.mjs';

useBrowserAndServer();

test('a game played with the keys: walk, strike, a drop, the score; replayed on Linux', async () => {
  // A timer of the page, to see that it keeps firing while the rules run a
  // long sequence; and the time of every key event the page gets.
  const {context, page, problems} = await openPage(browser, `${server.url}bomo.html`, {
    viewport: {width: 900, height: 620},
    beforeLoad: () => {
      window.timerFired = [];
      setInterval(() => timerFired.push(performance.now()), 50);
      window.keyTimes = [];
      document.addEventListener('keydown', (event) => {
        keyTimes.push([event.code, performance.now()]);
      }, true);
    },
  });
  await waitForFirstFrame(page);
  const seen = new Seen();
  const start = await canvasPixels(page);

  // The focus leaves the page while the right arrow is held: its key-up
  // comes then, and none when the key is let go.
  await page.keyboard.down('ArrowRight');
  await page.waitForFunction(() => /^down 39 0$/m.test(bomo.trace()));
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await page.waitForFunction(() => /^up 39 0$/m.test(bomo.trace()));
  await page.keyboard.up('ArrowRight');
  await page.waitForTimeout(100);
  assert.equal((await page.evaluate(() => bomo.trace())).match(/^up 39 /mg).length, 1);

  // Play until a strike drops a dummy.
  const knock = await playToADrop(page, seen, {
    down: (code) => page.keyboard.down(code),
    up: (code) => page.keyboard.up(code),
  });
  assert.ok(knock, `no dummy dropped within a minute; the trace ends: ${
    (await page.evaluate(() => bomo.trace())).slice(-300)}`);
  assert.ok(knock.drop, 'the dropping dummy was never seen on the canvas');

  // The score line changed on the canvas.
  await page.waitForFunction(() => /^text 0 0 SCORE 1$/m.test(bomo.trace()));
  await page.waitForTimeout(100);
  const scored = await canvasPixels(page);
  writePng(path.join(SHOTS, 'scored.png'), scored);
  let changed = 0;
  for (let i = 0; i < 60 * 14 * 4; i += 4) {
    const x = (i / 4) % 60;
    const y = Math.floor(i / 4 / 60);
    const at = (y * 419 + x) * 4;
    changed += start.data[at] !== scored.data[at] ? 1 : 0;
  }
  assert.ok(changed > 0, 'the score line looks the same after the score changed');
  assert.deepEqual([...coloursIn(scored, 0, 0, 60, 14)].sort(), ['000000', 'FFFFFF']);

  // Now the next dummy wins: the box, then the end.
  await page.locator('#box[open]').waitFor({timeout: 30000});
  assert.equal(await page.locator('#box-text').textContent(), 'SCORE 1');
  await page.keyboard.press('Enter');
  await page.locator('#play-again').waitFor({state: 'visible', timeout: 5000});
  const trace = await page.evaluate(() => bomo.trace());

  // Walking, strikes that landed (the slide puts the nose at 112), a drop,
  // the score, the end.
  for (const pattern of [/^down 39 /m, /^up 39 /m, /^down (88|90) /m, /^move kao [^ ]* 112$/m,
    /^move bomo 384 175\.9999999999975$/m, /^text 0 0 SCORE 1$/m,
    /^message GAME OVER\|SCORE 1$/m, /^end$/m]) {
    assert.match(trace, pattern);
  }

  // The knock-away's time on screen: a millisecond a move, as on the desktop
  // (2.5 s for one drop and a walk back from 310). From the strike's key
  // event to the end of its handler.
  const timing = await page.evaluate((code) => {
    const down = [...keyTimes].reverse().find(([key]) => key === code);
    const index = bomo.traceChunks.findIndex((chunk) => chunk.includes('\nmove bomo 384 '));
    const chunk = bomo.traceChunks[index];
    const from = down[1];
    const to = bomo.traceTimes[index];
    return {
      moves: chunk.split('\n').filter((line) => line.startsWith('move ')).length,
      walkBackFrom: Number(chunk.split('\n').find((line) => line.startsWith('move hito ')).split(' ')[2]),
      seconds: (to - from) / 1000,
      fired: timerFired.filter((time) => time > from && time < to).length,
    };
  }, knock.key);
  const expected = timing.moves / 1000;
  console.log(`knock-away: struck at ${knock.struckAt}, walked back from ${
    timing.walkBackFrom}, ${timing.moves} moves, ${timing.seconds.toFixed(3)} s on screen ` +
    `(${expected.toFixed(3)} s expected), the page's 50 ms timer fired ${timing.fired} times`);
  assert.ok(timing.moves > 1142, `a knock-away with a drop makes more than 1142 moves`);
  assert.ok(timing.seconds >= expected * 0.97,
      `${timing.seconds} s on screen, less than ${expected} s`);
  assert.ok(timing.seconds <= expected * 1.3 + 0.25,
      `${timing.seconds} s on screen, much more than ${expected} s`);
  assert.ok(timing.fired >= Math.floor(timing.seconds * 20 / 2),
      `the page's timer fired ${timing.fired} times in ${timing.seconds} s`);

  // The page's trace replayed by the Linux bomo-replay gives its calls.
  const {events, calls} = splitTrace(trace);
  const replay = await run(path.join(LINUX_BUILD, 'bomo-replay'), ['--calls'],
      events.join('\n') + '\n');
  assert.equal(replay.status, 0, replay.stderr);
  const replayed = replay.stdout.split('\n').filter((line) => line !== '');
  assert.equal(replayed.length, calls.length);
  assert.deepEqual(replayed, calls);
  await context.close();
  assert.deepEqual(problems, []);
});
