// The page's first frame against the Linux build's, its scale, and keys that
// would scroll the page.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {
  HEIGHT, LINUX_BUILD, SHOTS, SOURCE, WIDTH, blockProblems, canvasPixels, colourAt,
  browser, differingPixels, firstFrame, openPage, readPng, screenOfCanvas, server, startGame,
  useBrowserAndServer, waitForFirstFrame, withPage, writePng,
} from './lib.mjs';

useBrowserAndServer();

// A value of the version record.
function versionValue(key) {
  const record = readFileSync(path.join(SOURCE, 'assets/version-record.txt'), 'utf8');
  return record.match(new RegExp(`^${key}\\s*=\\s*(.*\\S)\\s*$`, 'm'))[1];
}

test('a browser that reads Japanese shows the page in Japanese from the start', async () => {
  // At 1280 x 800 the keys stand beside the game, unfolded.
  const context = await browser.newContext({locale: 'ja-JP', viewport: {width: 1280, height: 800}});
  await withPage({context}, async ({page}) => {
    const line = page.locator('#instruction');
    // Before the program has run at all: laid out with the page.
    await page.locator('#screen').waitFor();
    assert.equal(await line.isVisible(), true);
    assert.equal(await line.textContent(), versionValue('string\\.Comments'));
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'ja');
    await waitForFirstFrame(page);
  });
});

test('the first frame is the Linux build\'s first frame, pixel for pixel, at scale 1', async () => {
  await withPage({}, async ({page}) => {
    await waitForFirstFrame(page);
    assert.match(await page.title(), /^BOMO – /);
    assert.equal(await page.evaluate(() => bomo.scale), 1);
    const box = await page.locator('#screen').boundingBox();
    assert.deepEqual([box.width, box.height], [WIDTH, HEIGHT]);

    const frame = await firstFrame(page);
    writePng(path.join(SHOTS, 'first-frame.png'), frame);
    const golden = readPng(path.join(SOURCE, 'tests/e2e/golden/first-frame.png'));
    assert.equal(differingPixels(frame, golden), 0,
        `the first frame differs from the Linux one (see ${SHOTS}/first-frame.png)`);
    // And it is what the layout holds: the floor, the player, the dummy.
    assert.equal(colourAt(frame, 200, 200), '404000');
    assert.equal(colourAt(frame, 10, 10), 'FFFFFF');

    // Under the canvas, the keys: the record's English instruction (its
    // Japanese comment is the Japanese page's, above). The icon is the
    // favicon.
    assert.equal(await page.locator('#instruction').textContent(), versionValue('instruction'));
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    const icon = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=icon]');
      return Array.from(new Uint8Array(await (await fetch(link.href)).arrayBuffer()));
    });
    assert.deepEqual(Buffer.from(icon), readFileSync(path.join(LINUX_BUILD, 'assets/bomo.ico')));
  });
});

// The last frame of a game left alone, after Escape closed the box, with
// the pointer away from the canvas (no focus ring or hover drawn on it): the
// canvas as the screen shows it, in device pixels.
async function stillScreen(page, viewport, deviceScaleFactor = 1) {
  await startGame(page);
  await page.locator('#box[open]').waitFor({timeout: 30000});
  await page.keyboard.press('Escape');
  await page.locator('#play-again').waitFor({state: 'visible', timeout: 5000});
  await page.mouse.move(0, viewport.height - 1);
  return screenOfCanvas(page, deviceScaleFactor);
}

for (const {name, viewport, deviceScaleFactor} of [
  {name: 'one device pixel to a CSS pixel', viewport: {width: 1400, height: 1000}, deviceScaleFactor: 1},
  {name: 'three device pixels to two CSS pixels', viewport: {width: 900, height: 700}, deviceScaleFactor: 1.5},
]) {
  test(`at scale 3 each pixel is a crisp 3 x 3 block, ${name}`, async () => {
    await withPage({viewport, deviceScaleFactor}, async ({page}) => {
      await waitForFirstFrame(page);
      assert.equal(await page.evaluate(() => bomo.scale), 3);
      const shot = await stillScreen(page, viewport, deviceScaleFactor);
      writePng(path.join(SHOTS, `scale-3-ratio-${deviceScaleFactor}.png`), shot);
      assert.deepEqual([shot.width, shot.height], [WIDTH * 3, HEIGHT * 3]);
      assert.deepEqual(blockProblems(shot, await canvasPixels(page), 3), []);
    });
  });
}

// The scale counts device pixels: with two to a CSS pixel, 3 fits where a
// scale in CSS pixels would give 1 (2 device pixels a pixel). (Chromium's
// emulation of a device pixel ratio rounds the canvas's place to whole CSS
// pixels, so an odd scale at a ratio of 2 is checked by its numbers here, not
// on the screen.)
test('the scale counts device pixels', async () => {
  await withPage({viewport: {width: 700, height: 560}, deviceScaleFactor: 2}, async ({page}) => {
    await waitForFirstFrame(page);
    assert.equal(await page.evaluate(() => bomo.scale), 3);
    const box = await page.locator('#screen').boundingBox();
    assert.deepEqual([box.width, box.height], [WIDTH * 3 / 2, HEIGHT * 3 / 2]);
    assert.equal(await page.locator('#screen').evaluate((canvas) =>
      getComputedStyle(canvas).imageRendering), 'pixelated');
    // Narrower than the game: scale 1, never less.
    await page.setViewportSize({width: 300, height: 200});
    await page.waitForFunction(() => bomo.scale === 1);
  });
});

// A wide, low window (a laptop's, with the browser's bar): under the game
// the keys would leave room for 1x only (484 + 16 + 36 + 12 + 2 lines of
// keys + 12 + 16 > 600), beside it 2x fits. The game, its buttons and the
// keys stay where they are while a game plays and when it ends.
test('a wide, low window: the keys beside the game, at 2x; nothing moves when a game ends', async () => {
  const code = readFileSync(path.join(SOURCE, 'tests/fixtures/links/short.code'), 'utf8').trim();
  const viewport = {width: 1280, height: 600};
  await withPage({viewport, url: `${server.url}bomo.html#watch=${code}`}, async ({page}) => {
    const places = () => page.evaluate(() => Object.fromEntries(
        ['screen', 'keys', 'title'].map((id) => {
          const box = document.getElementById(id).getBoundingClientRect();
          return [id, {left: box.left, top: box.top, right: box.right, bottom: box.bottom}];
        })));
    await startGame(page);
    assert.equal(await page.evaluate(() => bomo.scale), 2);
    const before = await places();
    assert.deepEqual([before.screen.right - before.screen.left,
      before.screen.bottom - before.screen.top], [WIDTH * 2, HEIGHT * 2]);
    assert.ok(before.keys.left >= before.screen.right && before.keys.right <= viewport.width &&
        before.keys.top >= before.screen.top && before.keys.bottom <= before.screen.bottom,
    JSON.stringify(before));
    assert.ok(await page.evaluate(() => document.documentElement.scrollHeight <= innerHeight),
        'the page scrolls');
    await page.keyboard.press('Digit4');
    await page.locator('#box[open]').waitFor({timeout: 30000});
    await page.keyboard.press('Enter');
    await page.locator('#play-again').waitFor({state: 'visible', timeout: 5000});
    assert.deepEqual(await places(), before);
    assert.ok(await page.evaluate(() => document.documentElement.scrollHeight <= innerHeight),
        'the page scrolls after the game');
  });
});

test('at scale 1 the screen shows the canvas\'s pixels as they are', async () => {
  const viewport = {width: 480, height: 400};
  await withPage({viewport}, async ({page}) => {
    const shot = await stillScreen(page, viewport);
    assert.equal(differingPixels(shot, await canvasPixels(page)), 0);
  });
});

test('the arrows, space and the page keys do not scroll the page while the game runs', async () => {
  await withPage({viewport: {width: 480, height: 300}}, async ({page}) => {
    await startGame(page);
    assert.ok(await page.evaluate(() => document.documentElement.scrollHeight > innerHeight),
        'the page should be taller than the window for this test');
    for (const key of ['Space', 'ArrowDown', 'PageDown', 'End', 'ArrowUp']) {
      await page.keyboard.press(key);
    }
    await page.waitForFunction(() => /^down 35 0$/m.test(bomo.record()), null, {timeout: 5000});
    assert.equal(await page.evaluate(() => scrollY), 0);
    const trace = await page.evaluate(() => bomo.record());
    for (const line of ['down 32 0', 'up 32 0', 'down 40 0', 'down 34 0', 'down 35 0']) {
      assert.match(trace, new RegExp(`^${line}$`, 'm'));
    }
  });
});

test('the page\'s own controls send keys as the keyboard does', async () => {
  await withPage({}, async ({page}) => {
    await startGame(page);
    await page.evaluate(() => bomo.key('down', 'ArrowRight', 'ArrowRight'));
    await page.waitForFunction(() => /^move hito 42 112$/m.test(bomo.record()));
    await page.evaluate(() => bomo.key('up', 'ArrowRight', 'ArrowRight'));
    await page.evaluate(() => bomo.key('down', 'KeyZ', 'z', 1));
    await page.waitForFunction(() => /^picture hito naguru$/m.test(bomo.record()));
    const trace = await page.evaluate(() => bomo.record());
    assert.match(trace, /^down 39 0\n(.*\n)*up 39 0\n(.*\n)*down 90 1\npicture hito naguru$/m);
  });
});

// The page's head asks for the program's module before bomo.js is there; a
// module that does not come is told on the page, in place of a game that
// never starts.
test('a program that does not load is told on the page', async () => {
  const context = await browser.newContext({viewport: {width: 480, height: 400}});
  await context.route('**/bomo.wasm', (route) => route.fulfill({status: 404, body: 'not found'}));
  const {page, problems} = await openPage(browser, `${server.url}bomo.html`, {context});
  try {
    const line = page.locator('#failure');
    await line.waitFor({state: 'visible', timeout: 20000});
    assert.equal(await line.textContent(),
        'BOMO stopped: the program did not load (bomo.wasm: 404 Not Found)');
    assert.equal(await page.evaluate(() => bomo.frames), 0);
    // The missing file, the browser's and the page's own report of it, and
    // nothing else.
    assert.deepEqual(problems.map((problem) => problem.replace(/http:\/\/[^ ]*\//, '')).sort(), [
      'console error: Failed to load resource: the server responded with a status of 404 (Not Found)',
      'console error: bomo: the program did not load (bomo.wasm: 404 Not Found)',
      'status 404: bomo.wasm',
    ]);
  } finally {
    await context.close();
  }
});
