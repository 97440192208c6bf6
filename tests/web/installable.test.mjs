// The page as an app: Chromium finds nothing missing for installing it, the
// manifest holds the game's name, instruction and colours, and every icon is
// the game's own 32 x 32 icon enlarged by a whole number, nothing smoothed.
import assert from 'node:assert/strict';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {test} from 'node:test';

import {
  SOURCE, colourAt, withPage, readPngBuffer, server, startBrowserWithProfile, startGame,
  useBrowserAndServer,
} from './lib.mjs';

useBrowserAndServer();

const record = readFileSync(path.join(SOURCE, 'assets/version-record.txt'), 'utf8');
const value = (key) => record.match(new RegExp(`^${key}\\s*=\\s*(.*\\S)\\s*$`, 'm'))[1];
// The floor's dark olive.
const FLOOR = '404000';

// The icon as drawn in assets/icon.txt: 32 x 32, each pixel RRGGBB from the
// palette, or null where transparent.
function drawnIcon() {
  const lines = readFileSync(path.join(SOURCE, 'assets/icon.txt'), 'utf8').split('\n')
      .map((line) => line.replace(/#.*/, '').trim()).filter((line) => line !== '');
  assert.equal(lines[0], 'size 32 32');
  const palette = lines.slice(1, 17).map((line) => line.toUpperCase());
  const rows = lines.slice(17, 49);
  assert.equal(rows.length, 32);
  return rows.map((row) => [...row].map((c) => (c === '.' ? null : palette[parseInt(c, 16)])));
}

test('Chromium finds the page installable; its manifest and worker come with their types', async (t) => {
  const profile = mkdtempSync(path.join(tmpdir(), 'bomo-profile-'));
  t.after(() => rmSync(profile, {recursive: true, force: true}));
  const context = await startBrowserWithProfile(profile);
  await withPage({url: server.url, context}, async ({page}) => {
    await startGame(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const session = await context.newCDPSession(page);
    const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);

    const {url, errors, data} = await session.send('Page.getAppManifest');
    assert.equal(url, `${server.url}bomo.webmanifest`);
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, value('string\\.ProductName'));
    assert.equal(manifest.name, 'BOMO');
    assert.equal(manifest.description, value('instruction'));
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.orientation, 'any');
    assert.equal(manifest.theme_color.toUpperCase(), `#${FLOOR}`);
    assert.equal(manifest.background_color.toUpperCase(), '#FFFFFF');
    assert.equal(new URL(manifest.start_url, url).href, server.url);
    assert.deepEqual(manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose}`).sort(),
        ['192x192 any', '192x192 maskable', '512x512 any', '512x512 maskable']);

    // The page names its language, and tells a link's preview what it is.
    assert.equal(await page.getAttribute('html', 'lang'), 'en');
    assert.equal(await page.title(), `BOMO – ${value('summary')}`);
    assert.equal(await page.getAttribute('meta[name=description]', 'content'), value('instruction'));

    for (const [name, type] of [['bomo.webmanifest', 'application/manifest+json'],
      ['bomo-worker.js', 'text/javascript'], ['', 'text/html']]) {
      const response = await fetch(`${server.url}${name}`);
      assert.equal(response.status, 200, name);
      assert.equal(response.headers.get('content-type').split(';')[0], type, name);
    }
  });
});

test('each icon is the game\'s icon enlarged by a whole number, the maskable ones inside the safe zone', async () => {
  const drawn = drawnIcon();
  await withPage({url: server.url}, async ({context, page}) => {
    await startGame(page);
    const session = await context.newCDPSession(page);
    const {url, data} = await session.send('Page.getAppManifest');
    for (const icon of JSON.parse(data).icons) {
      const side = Number(icon.sizes.split('x')[0]);
      const response = await fetch(new URL(icon.src, url));
      assert.equal(response.headers.get('content-type'), 'image/png');
      const image = readPngBuffer(Buffer.from(await response.arrayBuffer()));
      assert.deepEqual([image.width, image.height], [side, side], icon.src);
      // A maskable icon may lose all but the circle of 80% of its side: the
      // largest whole-number enlargement whose corners stay inside it, in the
      // middle of a field of the floor's colour. Else the whole side.
      const maskable = icon.purpose === 'maskable';
      const factor = maskable ? Math.floor((0.8 * side) / Math.SQRT2 / 32) : side / 32;
      assert.ok(Number.isInteger(factor) && factor >= 1, `${icon.src}: factor ${factor}`);
      const padding = (side - 32 * factor) / 2;
      assert.ok(Number.isInteger(padding), `${icon.src}: padding ${padding}`);
      const wrong = [];
      for (let y = 0; y < side && wrong.length < 5; y++) {
        for (let x = 0; x < side && wrong.length < 5; x++) {
          const inside = x >= padding && x < side - padding && y >= padding && y < side - padding;
          const colour = inside ?
            drawn[Math.floor((y - padding) / factor)][Math.floor((x - padding) / factor)] : null;
          const alpha = image.data[(y * side + x) * 4 + 3];
          let want;
          let seen = `${colourAt(image, x, y)}/${alpha}`;
          if (maskable) {
            want = `${colour ?? FLOOR}/255`;
          } else if (colour === null) {
            want = 'transparent';
            seen = alpha === 0 ? 'transparent' : seen;
          } else {
            want = `${colour}/255`;
          }
          if (seen !== want) {
            wrong.push(`${icon.src} (${x}, ${y}): ${seen} for ${want}`);
          }
        }
      }
      assert.deepEqual(wrong, []);
    }
  });
});
