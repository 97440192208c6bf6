// Watching and sharing in the page: a game played on the page and its
// "Share link" opened in another browser context (and its "Watch") play the
// same game to the same trace and last frame; a record made on Linux opened
// through the file input plays the same, an edited one stops where it was
// edited, and a file that is no record is refused; the best game survives a
// reload and its Watch plays it; a broken link gives one clear line and no
// console error; the links the page made before still open to their games;
// on a phone the watching's controls are buttons.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {
  LINUX_BUILD, SHOTS, SOURCE, canvasPixels, differingPixels, goldenFirstFrame, linkOnLinux, run,
  startGame,
  useBrowserAndServer, browser, server, waitForFirstFrame, waitForGameOver, withPage, writePng,
} from './lib.mjs';
import {Seen, playToADrop} from './player.mjs';
import {Touchscreen, phone, phoneBrowser} from './touch.mjs';

useBrowserAndServer();


const HEADER = '# BOMO record 1\n';

// A record made on Linux by the rules: the events of `script` (bomo-replay
// commands, `tick N` for N ticks) fed to the Linux bomo-replay, each
// followed by the calls it made.
async function linuxRecord(script) {
  const events = [];
  for (const line of script.split('\n').filter((l) => l !== '')) {
    const words = line.split(' ');
    if (words[0] === 'tick') {
      for (let i = 0; i < Number(words[1] || 1); i++) {
        events.push('tick');
      }
    } else {
      events.push(words.length === 2 ? `${line} 0` : line);
    }
  }
  // A state line after each event marks where its calls end.
  const replay = await run(path.join(LINUX_BUILD, 'bomo-replay'), ['--calls'],
      events.map((event) => `${event}\nstate\n`).join(''));
  assert.equal(replay.status, 0, replay.stderr);
  const calls = replay.stdout.split(/^state .*\n/m);
  let record = HEADER;
  for (let i = 0; i < events.length && i < calls.length; i++) {
    record += `${events[i]}\n${calls[i]}`;
  }
  assert.match(record, /^end$/m, 'the game of the script does not end');
  return record;
}

// A game scoring one point, then lost, as the scripted player plays it.
async function oneDropRecord() {
  const player = await run(path.join(LINUX_BUILD, 'tests/storm/bomo-storm-player'),
      ['script', '1']);
  assert.equal(player.status, 0, player.stderr);
  return linuxRecord(player.stdout);
}

// Waits for the watch to end: the GAME OVER box dismissed when it shows.
async function watchToTheEnd(page) {
  await waitForGameOver(page);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => bomo.ended !== null, null, {timeout: 10000});
}

// What the watching line says is watched, and at what speed (the keys it
// lists after that aside).
const watchLine = (page) => page.evaluate(() => {
  const line = document.getElementById('watch-line').cloneNode(true);
  line.querySelector('.watch-keys').remove();
  return line.textContent.replace(/\s+/g, ' ').trim();
});

// The events of a record's text, one a line.
const eventLines = (text) => text.split('\n').filter((line) => /^(tick|down |up )/.test(line));

test('a game\'s Share link, opened elsewhere, and its Watch play the same game', async () => {
  let played;
  await withPage({viewport: {width: 900, height: 620}}, async ({page}) => {
    await startGame(page);
    const knock = await playToADrop(page, new Seen(), {
      down: (code) => page.keyboard.down(code),
      up: (code) => page.keyboard.up(code),
    });
    assert.ok(knock, 'no dummy dropped within a minute');
    await waitForGameOver(page);
    await page.keyboard.press('Enter');
    await page.locator('#share').click();
    await page.locator('#share-link').waitFor({state: 'visible'});
    played = {
      trace: await page.evaluate(() => bomo.record()),
      frame: await canvasPixels(page),
      url: await page.locator('#share-link').inputValue(),
    };
    assert.match(played.trace, /^message GAME OVER\|SCORE [1-9]/m);
    const told = await page.locator('#notice').textContent();
    assert.match(told, /link .* is copied|Copy the link/);
    // A success is told by its sign as well as its colour; the word to copy
    // it by hand is neither success nor error.
    const sign = await page.evaluate(() =>
      getComputedStyle(document.getElementById('notice'), '::before').content);
    if (/is copied/.test(told)) {
      assert.match(sign, /\u2713/);
    } else {
      assert.equal(sign, 'none');
    }

    // "Watch" plays it again here, at once, at 8x.
    await page.locator('#watch').click();
    await page.waitForFunction(() => bomo.watching && bomo.playing);
    await page.keyboard.press('Digit4');
    assert.equal(await watchLine(page), 'Watching a recorded game 8x');
    await watchToTheEnd(page);
    assert.equal(await page.evaluate(() => bomo.record()), played.trace);
    assert.equal(differingPixels(await canvasPixels(page), played.frame), 0);
  });

  const url = new URL(played.url);
  assert.equal(url.pathname, '/bomo.html');
  assert.equal(url.origin, new URL(server.url).origin);
  console.log(`the link of a game scoring ${/GAME OVER\|SCORE (\d+)/.exec(played.trace)[1]}: ` +
      `${played.url.length} characters`);

  // A new context, as a friend's browser: the link's game waits for a key
  // like any first game, then plays under its line.
  await withPage({url: played.url, viewport: {width: 900, height: 620}}, async ({page}) => {
    await startGame(page);
    assert.ok(await page.evaluate(() => bomo.watching));
    assert.equal(await watchLine(page), 'Watching a recorded game 1x');
    // On a keyboard the line tells the watching's keys.
    assert.equal((await page.locator('#watch-line .watch-keys').innerText()).trim(),
        'Space pause · 1–4 speed · Esc stop');
    await page.waitForTimeout(500);
    const shot = path.join(SHOTS, 'web-watching.png');
    await page.screenshot({path: shot});
    await page.keyboard.press('Digit4');
    await watchToTheEnd(page);
    assert.equal(await page.evaluate(() => bomo.ended), 'game over');
    assert.equal(await page.evaluate(() => bomo.record()), played.trace);
    assert.equal(differingPixels(await canvasPixels(page), played.frame), 0);
    // Nothing is being watched now: no line says so.
    assert.ok(await page.locator('#watch-line').isHidden());
    // Its own Share link is the same link.
    await page.locator('#share').click();
    await page.locator('#share-link').waitFor({state: 'visible'});
    assert.equal(await page.locator('#share-link').inputValue(), played.url);
    await page.screenshot({path: path.join(SHOTS, 'web-watched-share.png')});
  });
});

test('a record made on Linux, opened through the file input, plays the same', async () => {
  const record = await oneDropRecord();
  const genuine = 'move bomo 340 112';
  const number = record.split('\n').indexOf(genuine) + 1;
  assert.ok(number > 1);
  const cases = [
    {name: 'the record', bytes: record, ended: 'game over', notice: ''},
    {name: 'the record with one number edited',
      bytes: record.replace(`\n${genuine}\n`, '\nmove bomo 341 112\n'), ended: 'differs',
      notice: `This record was changed after it was played (line ${number}).`,
      lines: `The record has "move bomo 341 112", the game "${genuine}".`},
    {name: 'a picture', bytes: readFileSync(path.join(SOURCE, 'docs/gallery/web-page.png')),
      ended: null, notice: /^This is not a record of BOMO: .+\.$/},
  ];
  await withPage({}, async ({page}) => {
    await startGame(page);
    for (const c of cases) {
      await page.locator('#record-file').setInputFiles({
        name: 'bomo-record.txt', mimeType: 'text/plain', buffer: Buffer.from(c.bytes),
      });
      if (c.ended === null) {
        await page.locator('#notice').waitFor({state: 'visible'});
        assert.match(await page.locator('#notice').textContent(), c.notice, c.name);
        continue;
      }
      if (c.ended === 'differs') {
        // Refused when it is opened and checked, before anything shows.
        await page.waitForFunction(() => bomo.ended !== null, null, {timeout: 30000});
        assert.equal(await page.evaluate(() => bomo.frames), 0, `${c.name}: a frame shown`);
      } else {
        await page.waitForFunction(() => bomo.watching && bomo.playing, null, {timeout: 10000});
        await page.keyboard.press('Digit4');
        await watchToTheEnd(page);
      }
      assert.equal(await page.evaluate(() => bomo.ended), c.ended, c.name);
      const notice = await page.locator('#notice').textContent();
      if (c.notice === '') {
        assert.equal(notice, '', c.name);
        assert.equal(await page.evaluate(() => bomo.record()), record, c.name);
        assert.ok(await page.locator('#watch-line').isHidden(), c.name);
      } else {
        assert.equal(notice, c.notice, c.name);
        // An error is told by its sign as well as its colour.
        assert.match(await page.evaluate(() =>
          getComputedStyle(document.getElementById('notice'), '::before').content), /\u26A0/);
        // The two lines, for whoever opens them.
        const lines = page.locator('#notice-lines');
        assert.ok(await lines.isVisible(), c.name);
        assert.equal(await lines.locator('pre').textContent(), c.lines, c.name);
        assert.ok(await page.locator('#share').isHidden(), c.name);
        // The game's record goes as far as the edited line.
        assert.ok(record.startsWith(await page.evaluate(() => bomo.record())), c.name);
      }
    }
  });
});

test('only a game that happened is offered, and a stopped watch shares the whole game',
    async () => {
      const record = await oneDropRecord();
      let shared;
      await withPage({}, async ({page}) => {
        await waitForFirstFrame(page);
        // Junk chosen before the first game started: refused, and nothing of
        // a game that never happened is offered.
        await page.locator('#record-file').setInputFiles({
          name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('Shopping list\n'),
        });
        await page.locator('#notice').waitFor({state: 'visible'});
        await page.locator('#play-again').waitFor({state: 'visible'});
        for (const id of ['#share', '#watch', '#save-record']) {
          assert.ok(await page.locator(id).isHidden(), id);
        }
        // A record opened and stopped at once: Share gives the whole game.
        await page.locator('#record-file').setInputFiles({
          name: 'bomo-record.txt', mimeType: 'text/plain', buffer: Buffer.from(record),
        });
        await page.waitForFunction(() => bomo.watching && bomo.playing, null, {timeout: 10000});
        await page.keyboard.press('Escape');
        await page.waitForFunction(() => bomo.ended !== null);
        assert.equal(await page.evaluate(() => bomo.ended), 'stopped');
        // The watched game's record is written whole as it is opened and
        // checked, before it shows.
        assert.equal(await page.evaluate(() => bomo.record()), record);
        assert.ok(await page.locator('#watch-line').isHidden());
        // Share's record file is the whole record opened, not the part shown.
        await page.locator('#share').click();
        await page.locator('#share-link').waitFor({state: 'visible'});
        shared = await page.locator('#share-link').inputValue();
        const [download] = await Promise.all([
          page.waitForEvent('download'),
          page.locator('#save-record').click(),
        ]);
        assert.equal(readFileSync(await download.path(), 'utf8'), record);
      });
      await withPage({url: shared}, async ({page}) => {
        await startGame(page);
        await page.waitForFunction(() => bomo.watching && bomo.playing, null, {timeout: 10000});
        await page.keyboard.press('Digit4');
        await watchToTheEnd(page);
        assert.equal(await page.evaluate(() => bomo.ended), 'game over');
        assert.deepEqual(eventLines(await page.evaluate(() => bomo.record())), eventLines(record));
        // Play again: a game of the player's own, and the address no longer
        // names the link.
        await page.locator('#play-again').click();
        await page.waitForFunction(() => bomo.playing && !bomo.watching);
        assert.equal(await page.evaluate(() => location.hash), '');
      });
    });

test('the best game survives a reload, a broken one is ignored, and Watch plays it', async () => {
  // The first load finds something broken where the best game is kept.
  const beforeLoad = () => {
    if (!sessionStorage.getItem('broken')) {
      sessionStorage.setItem('broken', '1');
      localStorage.setItem('bomo.best', '{"score": 9, "code": "%%%"');
    }
  };
  await withPage({beforeLoad}, async ({page}) => {
    await startGame(page);
    assert.ok(await page.locator('#best').isHidden());
    // Left alone, the dummy wins: SCORE 0, the best so far.
    await waitForGameOver(page);
    await page.keyboard.press('Enter');
    await page.locator('#best').waitFor({state: 'visible'});
    const played = await page.evaluate(() => bomo.record());
    assert.equal((await page.locator('#best-score').textContent()), 'Best: SCORE 0');

    await page.reload();
    await waitForFirstFrame(page);
    assert.equal((await page.locator('#best-score').textContent()), 'Best: SCORE 0');
    await page.locator('#best-watch').click();
    await page.waitForFunction(() => bomo.watching && bomo.playing, null, {timeout: 10000});
    await watchToTheEnd(page);
    assert.equal(await page.evaluate(() => bomo.ended), 'game over');
    assert.equal(await page.evaluate(() => bomo.record()), played);
    assert.ok(await page.locator('#watch-line').isHidden());
  });
});

test('the best game stays the best: a lower score or an equal one does not take its place',
    async () => {
      const code = readFileSync(path.join(SOURCE, 'tests/fixtures/links/short.code'), 'utf8')
          .trim();
      for (const kept of [3, 0]) {
        const stored = JSON.stringify({score: kept, code});
        const beforeLoad = (entry) => {
          if (!sessionStorage.getItem('stored')) {
            sessionStorage.setItem('stored', '1');
            localStorage.setItem('bomo.best', entry);
          }
        };
        await withPage({beforeLoad, beforeLoadArgument: stored}, async ({page}) => {
          await page.locator('#best').waitFor({state: 'visible'});
          await startGame(page);
          // Left alone, the dummy wins: SCORE 0.
          await waitForGameOver(page);
          await page.keyboard.press('Enter');
          await page.waitForFunction(() => bomo.ended !== null);
          assert.equal(await page.evaluate(() => bomo.ended), 'game over');
          assert.equal(await page.evaluate(() => localStorage.getItem('bomo.best')), stored,
              `a best of ${kept}`);
          assert.equal(await page.locator('#best-score').textContent(), `Best: SCORE ${kept}`);
        });
      }
    });

test('the links the page made before open to the same games', async () => {
  const fixtures = path.join(SOURCE, 'tests/fixtures/links');
  for (const name of ['short', 'long']) {
    const code = readFileSync(path.join(fixtures, `${name}.code`), 'utf8').trim();
    const expected = eventLines(readFileSync(path.join(fixtures, `${name}.record`), 'utf8'));
    await withPage({url: `${server.url}bomo.html#watch=${code}`}, async ({page}) => {
      await waitForFirstFrame(page);
      await page.locator('#start').waitFor({state: 'visible', timeout: 5000});
      // A speed key starts the watch at its speed: 8x.
      await page.keyboard.press('Digit4');
      await page.waitForFunction(() => bomo.started && bomo.watching && bomo.playing, null,
          {timeout: 10000});
      await page.waitForFunction(() =>
        document.getElementById('watch-state').textContent === '8x', null, {timeout: 5000});
      // The game's end or the record's: a box either way.
      await page.locator('#box').waitFor({state: 'visible', timeout: 60000});
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => bomo.ended !== null, null, {timeout: 10000});
      assert.ok(['game over', 'record ends'].includes(await page.evaluate(() => bomo.ended)),
          name);
      assert.deepEqual(eventLines(await page.evaluate(() => bomo.record())), expected, name);
    });
  }
});

// 8x is 8x (bench/web-speeds measures it beside the desktop's; this is the
// loose check): at 8x the plain ticks come about 2 ms apart (15.625 / 8),
// below the 4 ms a browser's chained timer gives at least, and a slide of the
// dummy (500 moves, half a second at 1x) shows for about 60 ms, not for a
// frame every 16 moves. Each tick's time is when it starts to play; what it
// holds (the tick's calls and the key events after it, with theirs) is in
// the watched game's record, written whole before it shows.
test('a link at 8x plays its ticks and its slides eight times as fast', async () => {
  const code = readFileSync(path.join(SOURCE, 'tests/fixtures/links/short.code'), 'utf8').trim();
  await withPage({url: `${server.url}bomo.html#watch=${code}`}, async ({page}) => {
    await waitForFirstFrame(page);
    await page.locator('#start').waitFor({state: 'visible'});
    await page.keyboard.press('Digit4');
    await waitForGameOver(page);
    const {record, times} = await page.evaluate(() => ({
      record: bomo.record(), times: bomo.stepTimes,
    }));
    // The steps: from each tick line to the next.
    const steps = record.split(/^(?=tick$)/m).filter((step) => step.startsWith('tick\n'));
    assert.equal(steps.length, times.length, 'a time for every tick');
    const moves = (step) => step.split('\n').filter((line) => line.startsWith('move ')).length;
    const tickGaps = [];
    const slides = [];
    for (let i = 1; i < steps.length; i++) {
      const took = times[i] - times[i - 1];
      if (moves(steps[i - 1]) <= 3) {
        tickGaps.push(took);
      } else if (moves(steps[i - 1]) >= 500) {
        slides.push(took);
      }
    }
    const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
    assert.ok(tickGaps.length > 100 && slides.length > 0, `${tickGaps.length} ticks, ${slides.length} slides`);
    assert.ok(median(tickGaps) < 3, `ticks at 8x: median ${median(tickGaps).toFixed(2)} ms apart`);
    assert.ok(median(slides) < 100, `slides at 8x: median ${median(slides).toFixed(1)} ms`);
  });
});

// A link to a moment, #watch=CODE&t=TICK, opens paused there: its frame on
// the canvas before any key, the frame of watching up to it. At 0 it is the
// first frame; past the end, the end, the game's last frame (the same as
// watching it through shows behind its box); a moment that is no tick gets a
// line that says so, and the game opens at its start.
test('a link to a moment opens paused at that moment', async () => {
  const code = readFileSync(path.join(SOURCE, 'tests/fixtures/watch/five-points.code'), 'utf8').trim();
  const opened = async (moment, body) => {
    await withPage({url: `${server.url}bomo.html#watch=${code}&t=${moment}`}, async ({page}) => {
      await waitForFirstFrame(page);
      await page.waitForFunction(() =>
        document.getElementById('watch-state').textContent === 'Paused', null,
          {timeout: 20000});
      // The frame is on the canvas, and the page waits for a key.
      await page.locator('#start').waitFor({state: 'visible', timeout: 10000});
      await body(page);
    });
  };
  let start;
  await opened('0', async (page) => {
    start = await canvasPixels(page);
    // Its start tells what it is: 646 ticks (10.1 s), five points.
    assert.match(await page.locator('#start .on-keys').textContent(),
        /start.*a game of 0:10, SCORE 5 at its end$/);
    assert.equal(differingPixels(start, goldenFirstFrame()), 0, 'at 0, the first frame');
  });
  let end;
  await opened('999999', async (page) => {
    end = await canvasPixels(page);
  });
  await withPage({url: `${server.url}bomo.html#watch=${code}`}, async ({page}) => {
    await waitForFirstFrame(page);
    await page.locator('#start').waitFor({state: 'visible'});
    await page.keyboard.press('Digit4');
    await waitForGameOver(page);
    assert.equal(differingPixels(await canvasPixels(page), end), 0, 'past the end, the end');
  });
  await opened('soon', async (page) => {
    assert.equal(differingPixels(await canvasPixels(page), start), 0, 'no moment: the start');
    assert.match(await page.locator('#notice').textContent(),
        /^The link's moment "soon" is not a tick: the game opens at its start\.$/);
  });
});

test('a broken link gives one clear line, and the page plays as without it', async () => {
  const record = await oneDropRecord();
  const code = await linkOnLinux(record);
  const flipped = code.slice(0, 10) + (code[10] === 'A' ? 'B' : 'A') + code.slice(11);
  // Chromium itself refuses to go to an address of more than 2 MB; a link
  // of 10 MB comes to the page that is open, as its address's new #watch.
  const cases = [
    {name: 'a character changed', code: flipped, opened: true},
    {name: 'cut in half', code: code.slice(0, code.length >> 1), opened: true},
    {name: '10 MB', code: code.repeat(Math.ceil((10 << 20) / code.length)), opened: false},
  ];
  for (const c of cases) {
    const url = `${server.url}bomo.html${c.opened ? `#watch=${c.code}` : ''}`;
    await withPage({url}, async ({page}) => {
      await waitForFirstFrame(page);
      if (!c.opened) {
        await page.evaluate((code) => {
          location.hash = `#watch=${code}`;
        }, c.code);
      }
      await page.locator('#notice').waitFor({state: 'visible', timeout: 20000});
      assert.match(await page.locator('#notice').textContent(),
          /^This link cannot be watched: .+\.$/, c.name);
      await startGame(page);
      assert.equal(await page.evaluate(() => bomo.watching), false, c.name);
    });
  }
});

test('on a phone, the watching\'s controls are buttons: speed, pause, stop', async () => {
  const device = phone('Pixel 5');
  const phoneBrowserOpen = await phoneBrowser(device);
  try {
    const record = await oneDropRecord();
    const code = await linkOnLinux(record);
    await withPage({browser: phoneBrowserOpen, device, url: `${server.url}bomo.html#watch=${code}`},
        async ({page}) => {
          const touch = await Touchscreen.of(page);
          await startGame(page, touch);
          for (const selector of ['#pad-walk [data-code="ArrowRight"]',
            '#pad-strike [data-code="KeyX"]']) {
            assert.ok(await page.locator(selector).isHidden(), selector);
          }
          const eight = page.locator('[data-speed="8"]');
          await touch.tap(eight);
          await page.waitForFunction(() =>
            document.getElementById('watch-state').textContent === '8x');
          assert.equal(await eight.getAttribute('aria-pressed'), 'true');
          // Captioned by their speed alone (a phone has no key 4), 48 px wide.
          for (const speed of [1, 2, 4, 8]) {
            const button = page.locator(`[data-speed="${speed}"]`);
            assert.equal((await button.innerText()).trim(), `${speed}x`);
            assert.ok((await button.boundingBox()).width >= 48, `${speed}x`);
          }
          assert.equal(await page.locator('[data-speed="1"]').getAttribute('aria-pressed'),
              'false');

          const pause = page.locator('#watch-pause');
          await touch.tap(pause);
          await page.waitForFunction(() =>
            document.getElementById('watch-state').textContent === 'Paused');
          await page.screenshot({path: path.join(SHOTS, 'web-phone-watching.png')});
          // Paused, the button shows what it does next: play.
          const shows = async () => [(await pause.innerText()).replace(/\s+/g, ' ').trim(),
            await pause.getAttribute('aria-label')];
          const [caption, name] = await shows();
          assert.equal(caption, 'play');
          assert.ok(name.startsWith('play'), name);
          const held = await page.evaluate(() => bomo.stepTimes.length);
          await page.waitForTimeout(600);
          assert.equal(await page.evaluate(() => bomo.stepTimes.length), held,
              'the game went on while paused');
          await touch.tap(pause);
          await page.waitForFunction((ticks) => bomo.stepTimes.length > ticks, held);
          const [playing, playingName] = await shows();
          assert.equal(playing, 'pause');
          assert.ok(playingName.startsWith('pause'), playingName);

          await touch.tap(page.locator('[data-code="Escape"]'));
          await page.waitForFunction(() => bomo.ended !== null);
          assert.equal(await page.evaluate(() => bomo.ended), 'stopped');
          assert.ok(record.startsWith(await page.evaluate(() => bomo.record())));
          assert.ok(await page.locator('#pad-walk [data-code="ArrowRight"]').isVisible());
        });
  } finally {
    await phoneBrowserOpen.close();
  }
});

test('a record carried over the page shows where it can go, and dropped there it plays', async () => {
  const record = readFileSync(path.join(SOURCE, 'tests/fixtures/links/short.record'), 'utf8');
  await withPage({viewport: {width: 900, height: 620}}, async ({page}) => {
    await waitForFirstFrame(page);
    const zone = page.locator('#drop-zone');
    assert.ok(await zone.isHidden());
    // The page says that a record can be dropped.
    assert.match(await page.locator('#keys').innerText(), /drop its file on the page/);
    const carried = await page.evaluateHandle((text) => {
      const data = new DataTransfer();
      data.items.add(new File([text], 'bomo-record.txt', {type: 'text/plain'}));
      return data;
    }, record);
    await page.dispatchEvent('#stage', 'dragenter', {dataTransfer: carried});
    await page.dispatchEvent('#stage', 'dragover', {dataTransfer: carried});
    await zone.waitFor({state: 'visible', timeout: 2000});
    await page.screenshot({path: path.join(SHOTS, 'web-drop-zone.png')});
    // Taken away from the window: the zone goes.
    await page.dispatchEvent('html', 'dragleave', {dataTransfer: carried});
    await zone.waitFor({state: 'hidden', timeout: 2000});
    await page.dispatchEvent('#stage', 'dragover', {dataTransfer: carried});
    await zone.waitFor({state: 'visible', timeout: 2000});
    await page.dispatchEvent('#stage', 'drop', {dataTransfer: carried});
    await zone.waitFor({state: 'hidden', timeout: 2000});
    await page.waitForFunction(() => bomo.watching && bomo.playing, null, {timeout: 10000});
    await page.keyboard.press('Digit4');
    await watchToTheEnd(page);
    assert.equal(await page.evaluate(() => bomo.ended), 'game over');
    assert.deepEqual(eventLines(await page.evaluate(() => bomo.record())), eventLines(record));
  });
});
