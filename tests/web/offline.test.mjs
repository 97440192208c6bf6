// The page offline: its worker keeps the page's files in a cache named after
// the version, the page loads and plays from it with the network off, and
// a new version's worker replaces the cache of the one before.
import assert from 'node:assert/strict';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {test} from 'node:test';

import {servePage} from '../../tools/serve-page.mjs';
import {
  SHOTS, SOURCE, WEB_BUILD, differingPixels, firstFrame, goldenFirstFrame,
  server, startGame, useBrowserAndServer, waitForGameOver, withPage, writePng,
} from './lib.mjs';

useBrowserAndServer();

const record = readFileSync(path.join(SOURCE, 'assets/version-record.txt'), 'utf8');
const VERSION = record.match(/^string\.ProductVersion\s*=\s*(\S+)/m)[1];

// Waits until the page's worker has kept the files and controls the page.
async function waitForWorker(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
}

const cacheNames = (page) => page.evaluate(() => caches.keys());

// Waits until the page's origin holds exactly the caches `names`.
async function waitForCaches(page, names, seconds = 20) {
  const until = Date.now() + seconds * 1000;
  let seen;
  while (JSON.stringify(seen = await cacheNames(page)) !== JSON.stringify(names)) {
    assert.ok(Date.now() < until, `caches ${seen.join(', ')}, not ${names.join(', ')}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

test('with the network off the page loads from its worker\'s cache and plays to GAME OVER', async () => {
  await withPage({url: server.url, viewport: {width: 900, height: 620}}, async ({context, page}) => {
    await startGame(page);
    await waitForWorker(page);
    assert.deepEqual(await cacheNames(page), [`bomo-${VERSION}`]);

    await context.setOffline(true);
    const fromNetwork = [];
    page.on('response', (response) => {
      if (!response.fromServiceWorker()) {
        fromNetwork.push(response.url());
      }
    });
    // The game's own address as well as the folder's.
    await page.goto(`${server.url}bomo.html`);
    await startGame(page);
    const frame = await firstFrame(page);
    writePng(path.join(SHOTS, 'offline-first-frame.png'), frame);
    assert.equal(differingPixels(frame, goldenFirstFrame()), 0,
        `the first frame offline differs from the Linux one (see ${SHOTS}/offline-first-frame.png)`);
    assert.deepEqual(await waitForGameOver(page), {title: 'GAME OVER', text: 'SCORE 0'});
    await page.screenshot({path: path.join(SHOTS, 'offline-game-over.png')});
    assert.deepEqual(fromNetwork, []);
    assert.ok(await page.evaluate(() => !navigator.onLine));
  });
});

test('a new version\'s worker replaces the cache, and the old version\'s files are gone', async () => {
  // A copy of the page whose files change as a new version's would.
  const folder = mkdtempSync(path.join(tmpdir(), 'bomo-page-'));
  cpSync(path.join(WEB_BUILD, 'page'), folder, {recursive: true});
  const copy = await servePage(folder);
  try {
    await withPage({url: copy.url}, async ({context, page}) => {
      await startGame(page);
      await waitForWorker(page);
      assert.deepEqual(await cacheNames(page), [`bomo-${VERSION}`]);

      const next = `${VERSION}-next`;
      // The new version's files, its worker last.
      const charset = '<meta charset="utf-8">';
      for (const name of ['index.html', 'bomo.html']) {
        const text = readFileSync(path.join(folder, name), 'utf8');
        assert.ok(text.includes(charset));
        writeFileSync(path.join(folder, name),
            text.replace(charset, `${charset}<meta name="version" content="${next}">`));
      }
      const workerFile = path.join(folder, 'bomo-worker.js');
      const worker = readFileSync(workerFile, 'utf8');
      assert.ok(worker.includes(`'bomo-${VERSION}'`), 'the worker names its cache by the version');
      writeFileSync(workerFile, worker.replace(`'bomo-${VERSION}'`, `'bomo-${next}'`));

      await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
      await waitForCaches(page, [`bomo-${next}`]);
      // The new cache holds the new files; offline, the page is the new one.
      await context.setOffline(true);
      await page.reload();
      await startGame(page);
      assert.equal(await page.getAttribute('meta[name=version]', 'content'), next,
          'the page offline is the new version\'s');
      const kept = await page.evaluate(async () => {
        const cache = await caches.open((await caches.keys())[0]);
        return (await cache.keys()).map((request) => new URL(request.url).pathname).sort();
      });
      assert.ok(kept.includes('/bomo.wasm') && kept.includes('/'), kept.join(' '));
    });
  } finally {
    copy.server.close();
    rmSync(folder, {recursive: true, force: true});
  }
});
