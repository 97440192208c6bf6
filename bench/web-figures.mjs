// The web page's figures against a baseline page measured in the same run:
// the size of each page's files as sent with gzip, and the time from
// navigation to the first frame in headless Chromium (each load in a new
// context, so nothing comes from a cache), the median of LOADS loads taken
// alternately; up to that frame, the layout shift, the blocking time (what
// each long task took over 50 ms) and the longest task, and the last two
// again until the game's page waits for the player; and those again with
// the CPU BOMO_WEB_SLOWDOWN times slower (4 unless told; as on a phone), the
// median of BOMO_WEB_SLOW_LOADS loads (5 unless told; 0 leaves them out).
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
// next draws after that; when the game's page shows its start line (it then
// waits for the player); and every layout shift and long task of the main
// thread from the start; the same for both pages.
const hook = () => {
  window.shifted = 0;
  window.longTasks = [];
  new MutationObserver(() => {
    const start = document.getElementById('start');
    if (window.waiting === undefined && start && !start.hidden) {
      window.waiting = performance.now();
    }
  }).observe(document, {subtree: true, attributes: true, attributeFilter: ['hidden']});
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      window.shifted += entry.value;
    }
  }).observe({type: 'layout-shift', buffered: true});
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      window.longTasks.push({start: entry.startTime, duration: entry.duration});
    }
  }).observe({type: 'longtask', buffered: true});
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

// One load of each page, alternately, LOADS times (the CPU `slowdown` times
// slower, as on a phone, when asked): the first frame's time, the layout
// shift and the blocking time (what each long task took over 50 ms) up to
// it, and the longest task.
async function measure(count, slowdown) {
  const seen = {game: [], base: []};
  for (let i = 0; i < count; i++) {
    for (const [which, server, name] of [['game', servers[0], pageName],
      ['base', servers[1], baseName]]) {
      const context = await browser.newContext({viewport: {width: 900, height: 620}});
      const page = await context.newPage();
      if (slowdown > 1) {
        const session = await context.newCDPSession(page);
        await session.send('Emulation.setCPUThrottlingRate', {rate: slowdown});
      }
      await page.addInitScript(hook);
      await page.goto(`${server.url}${name}`);
      await page.waitForFunction(() => window.firstPaint !== undefined, null, {timeout: 60000});
      // The observers tell a little after what they saw.
      await page.waitForTimeout(200);
      if (await page.$('#start')) {
        await page.waitForFunction(() => window.waiting !== undefined, null, {timeout: 60000});
        await page.waitForTimeout(200);
      }
      seen[which].push(await page.evaluate(() => {
        const before = window.longTasks.filter((task) => task.start < window.firstPaint);
        // The baseline page has no start line: its first frame is all it does.
        const untilWaiting = window.longTasks.filter((task) =>
          task.start < (window.waiting ?? window.firstPaint));
        return {
          firstPaint: window.firstPaint,
          shifted: window.shifted,
          blocking: before.reduce((sum, task) => sum + Math.max(0, task.duration - 50), 0),
          longest: before.reduce((most, task) => Math.max(most, task.duration), 0),
          blockingUntilWaiting: untilWaiting.reduce(
              (sum, task) => sum + Math.max(0, task.duration - 50), 0),
          longestUntilWaiting: untilWaiting.reduce((most, task) => Math.max(most, task.duration), 0),
        };
      }));
      await context.close();
    }
  }
  return seen;
}

const loadsSeen = await measure(loads, 1);
const times = {
  game: loadsSeen.game.map((load) => load.firstPaint),
  base: loadsSeen.base.map((load) => load.firstPaint),
};
const slowdown = Number(process.env.BOMO_WEB_SLOWDOWN || 4);
const slowLoads = Number(process.env.BOMO_WEB_SLOW_LOADS || 5);
const slowSeen = slowLoads > 0 ? await measure(slowLoads, slowdown) : null;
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
const figure = (seen, key) => median(seen.map((load) => load[key]));
for (const [what, seen, count] of [['', loadsSeen, loads],
  [`, the CPU ${slowdown}x slower`, slowSeen, slowLoads]]) {
  if (!seen) {
    continue;
  }
  console.log(`up to the first frame${what}, median of ${count}: layout shift game ` +
      `${figure(seen.game, 'shifted').toFixed(3)}, baseline ${figure(seen.base, 'shifted').toFixed(3)}; ` +
      `blocking time game ${figure(seen.game, 'blocking').toFixed(0)} ms, baseline ` +
      `${figure(seen.base, 'blocking').toFixed(0)} ms; longest task game ` +
      `${figure(seen.game, 'longest').toFixed(0)} ms, baseline ${figure(seen.base, 'longest').toFixed(0)} ms` +
      (what ? `; first frame game ${figure(seen.game, 'firstPaint').toFixed(0)} ms, baseline ` +
        `${figure(seen.base, 'firstPaint').toFixed(0)} ms` : ''));
  // Both, when the baseline is the game's page too (another build of it).
  for (const [which, loadsOf] of [['game', seen.game], ['baseline', seen.base]]) {
    console.log(`  until the ${which} page waits for the player${what}: blocking time ` +
        `${figure(loadsOf, 'blockingUntilWaiting').toFixed(0)} ms, longest task ` +
        `${figure(loadsOf, 'longestUntilWaiting').toFixed(0)} ms ` +
        `[${loadsOf.map((load) => load.longestUntilWaiting.toFixed(0)).join(' ')}]`);
  }
}
console.log(`ratio gzip-size ${(game.gzip / base.gzip).toFixed(2)}`);
console.log(`ratio first-frame ${(gameMs / baseMs).toFixed(2)}`);
