// The web page's figures against a baseline page measured in the same run:
// the size of each page's files as sent with gzip, and the time from
// navigation to the first frame in headless Chromium (each load in a new
// context, so nothing comes from a cache), the median of LOADS loads taken
// alternately.
//   node bench/web-figures.mjs PAGE_FOLDER PAGE BASELINE_FOLDER BASELINE [LOADS]
import {readdirSync, readFileSync} from 'node:fs';
import path from 'node:path';
import {gzipSync} from 'node:zlib';

import {servePage} from '../tools/serve-page.mjs';
import {startBrowser} from '../tests/web/lib.mjs';

const [pageFolder, pageName, baseFolder, baseName, loadsText] = process.argv.slice(2);
const loads = Number(loadsText || 9);

// The files of the page (index.html is the same page under the folder's
// own name, and the icons are fetched only for installing).
function sizes(folder) {
  const files = readdirSync(folder).filter((name) =>
    /\.(html|js|wasm|ico|webmanifest)$/.test(name) && name !== 'index.html');
  let raw = 0;
  let gzip = 0;
  for (const name of files) {
    const bytes = readFileSync(path.join(folder, name));
    raw += bytes.length;
    gzip += gzipSync(bytes, {level: 9}).length;
    console.log(`  ${name}: ${bytes.length} bytes, ${gzipSync(bytes, {level: 9}).length} gzip`);
  }
  return {raw, gzip};
}

// Records when the page first puts pixels on a canvas, and when the browser
// next draws after that; the same for both pages.
const hook = () => {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (window.firstPut === undefined) {
      window.firstPut = performance.now();
      requestAnimationFrame(() => {
        window.firstPaint = performance.now();
      });
    }
    return put.apply(this, args);
  };
};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

console.log('the game\'s page:');
const game = sizes(pageFolder);
console.log('the baseline page:');
const base = sizes(baseFolder);

const servers = [await servePage(pageFolder), await servePage(baseFolder)];
const browser = await startBrowser();
const times = {game: [], base: []};
for (let i = 0; i < loads; i++) {
  for (const [which, server, name] of [['game', servers[0], pageName], ['base', servers[1], baseName]]) {
    const context = await browser.newContext({viewport: {width: 900, height: 620}});
    const page = await context.newPage();
    await page.addInitScript(hook);
    await page.goto(`${server.url}${name}`);
    await page.waitForFunction(() => window.firstPaint !== undefined, null, {timeout: 20000});
    times[which].push(await page.evaluate(() => window.firstPaint));
    await context.close();
  }
}
await browser.close();
for (const server of servers) {
  server.server.close();
}

const gameMs = median(times.game);
const baseMs = median(times.base);
console.log(`transferred (gzip): game ${(game.gzip / 1024).toFixed(1)} KB ` +
    `(${(game.raw / 1024).toFixed(1)} KB unpacked), baseline ${(base.gzip / 1024).toFixed(1)} KB`);
console.log(`navigation to first frame, median of ${loads}: game ${gameMs.toFixed(0)} ms ` +
    `[${times.game.map((t) => t.toFixed(0)).join(' ')}], baseline ${baseMs.toFixed(0)} ms ` +
    `[${times.base.map((t) => t.toFixed(0)).join(' ')}]`);
console.log(`ratio gzip-size ${(game.gzip / base.gzip).toFixed(2)}`);
console.log(`ratio first-frame ${(gameMs / baseMs).toFixed(2)}`);
