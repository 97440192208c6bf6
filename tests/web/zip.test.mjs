// The page's zip (cpack in the web build): unpacked and served as a static
// folder, its index.html plays at the folder's own address.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, readdirSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {test} from 'node:test';

import {servePage} from '../../tools/serve-page.mjs';
import {
  SOURCE, WEB_BUILD, differingPixels, firstFrame, goldenFirstFrame, withPage, startGame,
  useBrowserAndServer,
} from './lib.mjs';

useBrowserAndServer();

const record = readFileSync(path.join(SOURCE, 'assets/version-record.txt'), 'utf8');
const VERSION = record.match(/^string\.ProductVersion\s*=\s*(\S+)/m)[1];

test('the zip unpacked on a static host: index.html at its root plays', async () => {
  const zip = path.join(WEB_BUILD, `BOMO-${VERSION}-web.zip`);
  assert.ok(existsSync(zip), `${zip} is missing: (cd build-web && cpack)`);
  const folder = mkdtempSync(path.join(tmpdir(), 'bomo-zip-'));
  execFileSync('unzip', ['-q', zip, '-d', folder]);
  const files = readdirSync(folder);
  // Every file of the page at the root, the same as the build's.
  for (const name of readdirSync(path.join(WEB_BUILD, 'page'))) {
    assert.ok(files.includes(name), `${name} is missing from the zip`);
    assert.ok(readFileSync(path.join(folder, name)).equals(
        readFileSync(path.join(WEB_BUILD, 'page', name))), `${name} differs from the build's`);
  }
  assert.ok(files.includes('index.html') && files.includes('bomo.html'));
  const host = await servePage(folder);
  try {
    await withPage({url: host.url}, async ({context, page}) => {
      await startGame(page);
      // It plays: a step to the right, well before the dummy comes (tick 296).
      await page.keyboard.down('ArrowRight');
      await page.waitForFunction(() => /^move hito 42 112$/m.test(bomo.record()));
      await page.keyboard.up('ArrowRight');
      assert.equal(differingPixels(await firstFrame(page), goldenFirstFrame()), 0);
    });
  } finally {
    host.server.close();
    rmSync(folder, {recursive: true, force: true});
  }
});
