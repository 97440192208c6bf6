// The page beside a score board (bomo-board of the Linux build, serving the
// web build's page on 127.0.0.1, with its games in a folder of the test's
// own): a game played in the page is sent under a name and its rank told;
// the board's view lists it, this week and of all time, and watches it to
// "GAME OVER"; names are shown as the text they are, never as markup; with
// the network off or the board stopped, Send says so in one line and the
// game stays the page's best, its link whole; a page from a static host
// shows nothing of a board; on a phone every part of it is whole and large
// enough for a finger; a game played at a practice pace goes as practice,
// kept and never ranked.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, test} from 'node:test';

import {
  LINUX_BUILD, SHOTS, SOURCE, WEB_BUILD, axeViolations, browser, isBoardQuestion, openPage, server,
  startBrowser, startGame, useBrowserAndServer, waitForFirstFrame, waitForGameOver, withPage,
} from './lib.mjs';
import {Touchscreen} from './touch.mjs';

useBrowserAndServer();

const BOARD = path.join(LINUX_BUILD, 'board', 'bomo-board');
const fixture = (name) => readFileSync(path.join(SOURCE, 'tests/fixtures', name), 'utf8').trim();
// 646 ticks (0:10), SCORE 5 at its end.
const FIVE_POINTS = fixture('watch/five-points.code');
const SHORT = fixture('links/short.code');
const LONG = fixture('links/long.code');
const DESK = {width: 1280, height: 800};

// Boards started by this file, stopped after its last test whatever
// happened.
const boards = new Set();
after(async () => {
  for (const board of boards) {
    await board.stop();
  }
});

// Starts bomo-board on 127.0.0.1 at a free port with a new, empty folder of
// games, serving the page; resolves to {url, stop()} once it listens.
async function startBoard() {
  assert.ok(existsSync(BOARD), `${BOARD} is missing: cmake --build --preset default`);
  const data = mkdtempSync(path.join(tmpdir(), 'bomo-board-'));
  const child = spawn(BOARD, ['--data', data, '--port', '0', '--page', path.join(WEB_BUILD, 'page'),
    '--sends-per-minute', '1000'], {stdio: ['ignore', 'pipe', 'pipe']});
  const ended = new Promise((resolve) => child.once('exit', resolve));
  let said = '';
  child.stderr.on('data', (chunk) => {
    said += chunk;
  });
  const board = {
    url: null,
    async stop() {
      if (child.exitCode === null && child.signalCode === null) {
        child.kill('SIGTERM');
        const killer = setTimeout(() => child.kill('SIGKILL'), 10000);
        await ended;
        clearTimeout(killer);
      }
      rmSync(data, {recursive: true, force: true});
      boards.delete(board);
    },
  };
  boards.add(board);
  board.url = await new Promise((resolve, reject) => {
    let out = '';
    const timer = setTimeout(() => reject(new Error('bomo-board did not start in 20 s')), 20000);
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const address = /^http:\/\/127\.0\.0\.1:\d+\/$/m.exec(out);
      if (address) {
        clearTimeout(timer);
        resolve(address[0]);
      }
    });
    ended.then((status) => {
      clearTimeout(timer);
      reject(new Error(`bomo-board ended with ${status}: ${said}`));
    });
  });
  return board;
}

// A game sent to the board as another player's would be.
async function send(board, name, link) {
  const response = await fetch(`${board.url}api/games`, {
    method: 'POST', body: JSON.stringify({name, link}),
  });
  const text = await response.text();
  assert.equal(response.status, 201, text);
  return JSON.parse(text);
}

async function boardOf(board, period) {
  return (await (await fetch(`${board.url}api/board?period=${period}`)).json()).entries;
}

const length = (ticks) => `${Math.floor(ticks / 64 / 60)}:${String(Math.floor(ticks / 64) % 60)
    .padStart(2, '0')}`;

// Plays the page's first game to its end, left alone (SCORE 0), and closes
// the "GAME OVER" box.
async function playToGameOver(page, touch = null) {
  await startGame(page, touch);
  assert.deepEqual(await waitForGameOver(page), {title: 'GAME OVER', text: 'SCORE 0'});
  if (touch) {
    await touch.tap(page.locator('#box-ok'));
  } else {
    await page.keyboard.press('Enter');
  }
  await page.locator('#play-again').waitFor({state: 'visible', timeout: 5000});
}

// Once the page knows whether its address has a board.
async function boardKnown(page) {
  await page.waitForFunction(() => Module.board.present !== null, null, {timeout: 20000});
}

// The list shown in the board's view, row by row, as the player reads it.
async function rowsShown(page) {
  return page.locator('#board-rows tr').evaluateAll((rows) => rows.map((row) =>
    [...row.children].map((cell) => cell.textContent)));
}

// The notice's text, once it says something other than "Sending…".
async function noticeAfterSending(page) {
  await page.waitForFunction(() => {
    const notice = document.getElementById('notice');
    return !notice.hidden && !notice.textContent.startsWith('Sending');
  }, null, {timeout: 20000});
  return page.locator('#notice').textContent();
}

test('a game sent under a name is ranked, listed this week and of all time, and watched from the board', async () => {
  const board = await startBoard();
  // Another player's game, SCORE 5: the page's game, SCORE 0, comes second.
  await send(board, 'Cy', FIVE_POINTS);
  await withPage({url: `${board.url}bomo.html`, viewport: DESK}, async ({page}) => {
    await playToGameOver(page);
    await boardKnown(page);
    const line = page.locator('#board-line');
    await line.waitFor({state: 'visible', timeout: 5000});
    // The row of buttons is as it is without a board.
    assert.deepEqual(await page.locator('#controls > button:visible').evaluateAll((shown) =>
      shown.map((button) => button.id)), ['play-again', 'watch', 'share', 'keys-open', 'full-screen']);

    await page.fill('#board-name', 'Ann');
    await page.click('#board-send');
    assert.equal(await noticeAfterSending(page),
        'On the board as Ann, SCORE 0: rank 2 of all time, rank 2 this week.');
    assert.match(await page.getAttribute('#notice', 'class'), /\bok\b/);
    await page.screenshot({path: path.join(SHOTS, 'board-sent.png')});
    assert.deepEqual(await axeViolations(page), [], 'after sending');
    // What was sent is the page's game: its link, the score the board's
    // replay gives it.
    const code = await page.evaluate(() => Module.page.lastCode);
    const all = await boardOf(board, 'all');
    assert.deepEqual(all.map((entry) => [entry.name, entry.score]), [['Cy', 5], ['Ann', 0]]);
    assert.equal(all[1].link, code);

    // The board's view: this week's first, then all time, each entry with
    // its rank, name, score and length.
    await page.click('#board-open');
    await page.locator('#board-view[open]').waitFor({timeout: 5000});
    await page.locator('#board-rows tr').nth(1).waitFor({timeout: 10000});
    const rows = [['1', 'Cy', '5', '0:10', 'Watch'], ['2', 'Ann', '0', length(all[1].ticks), 'Watch']];
    assert.equal(await page.getAttribute('#board-week', 'aria-selected'), 'true');
    assert.deepEqual(await rowsShown(page), rows);
    await page.screenshot({path: path.join(SHOTS, 'board-view.png')});
    assert.deepEqual(await axeViolations(page), [], 'in the board\'s view');
    await page.click('#board-all');
    assert.equal(await page.getAttribute('#board-all', 'aria-selected'), 'true');
    assert.deepEqual(await rowsShown(page), rows);

    // Watch: the view closes and the game plays in the canvas to its end.
    await page.click('#board-rows tr:nth-child(2) button');
    await page.waitForFunction(() => bomo.watching, null, {timeout: 10000});
    assert.equal(await page.locator('#board-view').evaluate((view) => view.open), false);
    assert.deepEqual(await waitForGameOver(page), {title: 'GAME OVER', text: 'SCORE 0'});
    await page.keyboard.press('Enter');
    await line.waitFor({state: 'visible', timeout: 5000});
    assert.equal(await page.evaluate(() => bomo.ended), 'game over');
    // The watched game is the same one: sent again, it is the entry it was.
    await page.click('#board-send');
    assert.equal(await noticeAfterSending(page),
        'This game is on the board already, as Ann: rank 2 of all time, rank 2 this week.');

    // The board's answers are never kept by the page's worker.
    await page.evaluate(() => navigator.serviceWorker.ready);
    const kept = await page.evaluate(async () => {
      const names = [];
      for (const name of await caches.keys()) {
        for (const request of await (await caches.open(name)).keys()) {
          names.push(new URL(request.url).pathname);
        }
      }
      return names;
    });
    assert.ok(kept.includes('/bomo.wasm'), kept.join(' '));
    assert.ok(!kept.some((name) => name.startsWith('/api/')), kept.join(' '));

    // The name is remembered in this browser.
    await page.reload();
    await waitForFirstFrame(page);
    assert.equal(await page.inputValue('#board-name'), 'Ann');
  });
  await board.stop();
});

test('a game played at a practice pace is sent as practice, answered so, and on neither board; ' +
    'a link watched at that choice goes as any game', async () => {
  const board = await startBoard();
  await send(board, 'Cy', FIVE_POINTS);
  await withPage({url: `${board.url}bomo.html`, viewport: DESK}, async ({page}) => {
    // Chosen while the first game waits for the player: that game is played at 1/2.
    await waitForFirstFrame(page);
    await page.locator('#start').waitFor({state: 'visible', timeout: 5000});
    await page.selectOption('#pace-choice', '1/2');
    await playToGameOver(page);
    assert.equal(await page.evaluate(() => bomo.pace), '1/2');
    await boardKnown(page);
    await page.locator('#board-send').waitFor({state: 'visible', timeout: 5000});
    await page.fill('#board-name', 'Ann');
    await page.click('#board-send');
    assert.equal(await noticeAfterSending(page),
        'Sent as a practice game, as Ann, SCORE 0: practice games are not ranked.');
    // Kept by the board, marked, with no rank, and on neither board.
    const code = await page.evaluate(() => Module.page.lastCode);
    const kept = await (await fetch(`${board.url}api/games/2`)).json();
    assert.deepEqual([kept.name, kept.link, kept.practice, kept.rank], ['Ann', code, true, null]);
    for (const period of ['week', 'all']) {
      assert.deepEqual((await boardOf(board, period)).map((entry) => entry.name), ['Cy'], period);
    }
    await page.click('#board-open');
    await page.locator('#board-view[open]').waitFor({timeout: 5000});
    await page.locator('#board-rows tr').first().waitFor({timeout: 10000});
    assert.deepEqual(await rowsShown(page), [['1', 'Cy', '5', '0:10', 'Watch']]);
    await page.click('#board-all');
    assert.deepEqual(await rowsShown(page), [['1', 'Cy', '5', '0:10', 'Watch']]);
    await page.click('#board-close');

    // Watched again (Watch after it), it is still the practice game it was.
    await page.click('#watch');
    await page.waitForFunction(() => bomo.watching && bomo.playing, null, {timeout: 10000});
    await page.keyboard.press('Digit4');
    await waitForGameOver(page);
    await page.keyboard.press('Enter');
    await page.locator('#board-send').waitFor({state: 'visible', timeout: 5000});
    await page.click('#board-send');
    assert.equal(await noticeAfterSending(page),
        'This practice game is on the board already, as Ann: practice games are not ranked.');

    // A link's game, watched with 1/2 still chosen: at the watch's own
    // speed, and sent as any game (a link cannot prove its pace).
    assert.equal(await page.inputValue('#pace-choice'), '1/2');
    await page.evaluate((link) => {
      location.hash = `#watch=${link}`;
    }, SHORT);
    await page.waitForFunction(() => bomo.watching && bomo.playing, null, {timeout: 10000});
    assert.equal(await page.evaluate(() => bomo.pace), '1');
    await page.keyboard.press('Digit4');
    await waitForGameOver(page);
    await page.keyboard.press('Enter');
    await page.locator('#board-send').waitFor({state: 'visible', timeout: 5000});
    await page.click('#board-send');
    const said = await noticeAfterSending(page);
    assert.match(said, /^On the board as Ann, SCORE \d+: rank \d of all time/);
    assert.deepEqual((await boardOf(board, 'all')).map((entry) => entry.name).sort(), ['Ann', 'Cy']);

    // The best game keeps its pace: watched from its line after a reload,
    // it goes as the practice game it is.
    await page.goto(`${board.url}bomo.html`);
    await page.locator('#best').waitFor({state: 'visible', timeout: 20000});
    assert.equal(await page.evaluate(() => JSON.parse(localStorage.getItem('bomo.best')).pace), '1/2');
    await page.click('#best-watch');
    await page.waitForFunction(() => bomo.watching && bomo.playing, null, {timeout: 10000});
    await page.keyboard.press('Digit4');
    await waitForGameOver(page);
    await page.keyboard.press('Enter');
    await boardKnown(page);
    await page.locator('#board-send').waitFor({state: 'visible', timeout: 5000});
    await page.click('#board-send');
    assert.equal(await noticeAfterSending(page),
        'This practice game is on the board already, as Ann: practice games are not ranked.');
  });
  await board.stop();
});

test('a name that holds markup is shown as its text, in the rank and on the board', async () => {
  const board = await startBoard();
  const names = ['<img src=x onerror=f()>', '<b>x</b>'];
  await send(board, names[1], LONG);
  // A link's game watched to its end (at 8x) is offered to send too.
  await withPage({url: `${board.url}bomo.html#watch=${SHORT}`, viewport: DESK}, async ({page}) => {
    await waitForFirstFrame(page);
    await page.locator('#start').waitFor({state: 'visible', timeout: 10000});
    await page.keyboard.press('Digit4');
    await waitForGameOver(page);
    await page.keyboard.press('Enter');
    await boardKnown(page);
    await page.locator('#board-send').waitFor({state: 'visible', timeout: 5000});
    await page.fill('#board-name', names[0]);
    await page.click('#board-send');
    const said = await noticeAfterSending(page);
    assert.ok(said.startsWith(`On the board as ${names[0]}, SCORE `), said);
    await page.click('#board-open');
    await page.click('#board-all');
    await page.locator('#board-rows tr').nth(1).waitFor({timeout: 10000});
    const shown = await page.locator('#board-rows .name').allTextContents();
    assert.deepEqual([...shown].sort(), [...names].sort());
    // Nothing of the names became an element, anywhere in the page.
    assert.equal(await page.locator('#page b, #page img, dialog b, dialog img').count(), 0);
    assert.equal(await page.locator('#notice *').count(), 0);
  });
  await board.stop();
});

test('with the network off, or the board stopped, Send says so in one line and the game is kept', async () => {
  const board = await startBoard();
  const {context, page, problems} = await openPage(browser, `${board.url}bomo.html`,
      {viewport: DESK});
  let code;
  try {
    await playToGameOver(page);
    await boardKnown(page);
    code = await page.evaluate(() => Module.page.lastCode);
    await page.fill('#board-name', 'Dee');
    const notice = page.locator('#notice');
    const oneLine = async () => {
      const seen = await notice.evaluate((element) => ({
        height: element.getBoundingClientRect().height,
        line: parseFloat(getComputedStyle(element).lineHeight) ||
            1.2 * parseFloat(getComputedStyle(element).fontSize),
      }));
      assert.ok(seen.height < 1.5 * seen.line, `the notice is ${JSON.stringify(seen)}`);
    };
    const kept = 'the game was not sent; it stays here as your best game, to send later.';

    await context.setOffline(true);
    await page.click('#board-send');
    assert.equal(await noticeAfterSending(page), `You are offline: ${kept}`);
    await oneLine();
    await context.setOffline(false);

    await board.stop();
    await page.click('#board-send');
    assert.equal(await noticeAfterSending(page), `The board does not answer: ${kept}`);
    await oneLine();
    await page.screenshot({path: path.join(SHOTS, 'board-down.png')});

    // Still the best game, with its link.
    assert.equal(await page.locator('#best-score').textContent(), 'Best: SCORE 0');
    assert.deepEqual(await page.evaluate(() => JSON.parse(localStorage.getItem('bomo.best'))),
        {score: 0, code});
    await page.click('#share');
    assert.ok((await page.inputValue('#share-link')).endsWith(`#watch=${code}`));
  } finally {
    await context.close();
  }
  // The two sends that found no board, and nothing else.
  assert.ok(problems.length > 0);
  for (const problem of problems) {
    assert.match(problem, /\/api\/games|Failed to load resource: net::ERR_(INTERNET_DISCONNECTED|CONNECTION_REFUSED)/,
        problems.join('\n'));
  }
  // The link plays the game anywhere, here on a static host.
  await withPage({url: `${server.url}bomo.html#watch=${code}`}, async ({page: other}) => {
    await waitForFirstFrame(other);
    await other.locator('#start').waitFor({state: 'visible', timeout: 10000});
    await other.keyboard.press('Digit4');
    assert.deepEqual(await waitForGameOver(other), {title: 'GAME OVER', text: 'SCORE 0'});
  });
});

test('a page from a static host shows nothing of a board', async () => {
  let asked = 0;
  const onConsole = (message) => {
    asked += isBoardQuestion(message.location().url) && /\b404\b/.test(message.text()) ? 1 : 0;
  };
  await withPage({viewport: DESK, onConsole}, async ({page}) => {
    await playToGameOver(page);
    await boardKnown(page);
    assert.equal(await page.evaluate(() => Module.board.present), false);
    assert.equal(await page.locator('#board-line').isHidden(), true);
    assert.equal(await page.locator('[id^=board-]:visible').count(), 0);
    assert.deepEqual(await page.locator('#controls > button:visible').evaluateAll((shown) =>
      shown.map((button) => button.id)), ['play-again', 'watch', 'share', 'keys-open', 'full-screen']);
  });
  // It asked once, and the host said it had none.
  assert.equal(asked, 1);
});

test('on a phone held upright the send line and the board are whole, and large enough for a finger', async () => {
  const board = await startBoard();
  await send(board, 'Cy', FIVE_POINTS);
  const device = {name: 'a phone 390 x 844', viewport: {width: 390, height: 844},
    deviceScaleFactor: 3, isMobile: true, hasTouch: true};
  const phoneBrowser = await startBrowser({deviceScaleFactor: 3});
  try {
    await withPage({browser: phoneBrowser, url: `${board.url}bomo.html`, device}, async ({page}) => {
      const touch = await Touchscreen.of(page);
      await playToGameOver(page, touch);
      await boardKnown(page);
      await page.locator('#board-line').waitFor({state: 'visible', timeout: 5000});
      const boxes = (selectors) => page.evaluate((wanted) => wanted.map((selector) => {
        const rect = document.querySelector(selector).getBoundingClientRect();
        return {selector, left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom,
                height: rect.height};
      }), selectors);
      const view = {left: 0, top: 0, right: 390, bottom: 844};
      const whole = (box, inside = view) => box.left >= inside.left - 0.5 &&
          box.right <= inside.right + 0.5 && box.top >= inside.top - 0.5 &&
          box.bottom <= inside.bottom + 0.5;
      const apart = (a, b) => a.right <= b.left + 0.5 || b.right <= a.left + 0.5 ||
          a.bottom <= b.top + 0.5 || b.bottom <= a.top + 0.5;
      const [canvas, ...pads] = await boxes(['#screen', '#pad-walk', '#pad-strike']);
      for (const control of await boxes(['#board-name', '#board-send', '#board-open'])) {
        const where = JSON.stringify({control, canvas, pads});
        assert.ok(whole(control), `${control.selector} is not whole: ${where}`);
        assert.ok(control.height >= 44, `${control.selector} is ${control.height} px high`);
        assert.ok(apart(control, canvas), `${control.selector} is over the game: ${where}`);
        for (const pad of pads) {
          assert.ok(apart(control, pad), `${control.selector} is under a control: ${where}`);
        }
      }
      await page.screenshot({path: path.join(SHOTS, 'board-phone.png')});

      await touch.tap(page.locator('#board-open'));
      await page.locator('#board-rows tr').first().waitFor({timeout: 10000});
      const [dialog] = await boxes(['#board-view']);
      assert.ok(whole(dialog), `the board's view is not whole: ${JSON.stringify(dialog)}`);
      for (const control of await boxes(['#board-week', '#board-all', '#board-rows button',
        '#board-close'])) {
        assert.ok(whole(control, dialog), `${control.selector} is not whole in the view`);
        assert.ok(control.height >= 44, `${control.selector} is ${control.height} px high`);
      }
      await page.screenshot({path: path.join(SHOTS, 'board-phone-view.png')});
    });
  } finally {
    await phoneBrowser.close();
  }
  await board.stop();
});
