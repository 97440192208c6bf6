// Where the page's time to its first frame goes: each load in a new context
// of headless Chromium, the moments (ms from navigation) at which the
// page's files arrive, the module is compiled and instantiated, the pictures
// are decoded, the score line's face is first drawn and the first frame is
// put on the canvas; the median of LOADS loads.
//   node bench/web-profile.mjs PAGE_FOLDER [PAGE] [LOADS]
import {servePage} from '../tools/serve-page.mjs';
import {startBrowser} from '../tests/web/lib.mjs';

const [folder, name = 'bomo.html', loadsText] = process.argv.slice(2);
const loads = Number(loadsText || 7);

// Wraps the browser's calls that the page's start goes through, noting when
// each begins and ends.
const hook = () => {
  const marks = (window.profileMarks = []);
  const note = (what) => marks.push([what, performance.now()]);
  const wrap = (owner, key, label, isAsync) => {
    const original = owner[key];
    owner[key] = function (...args) {
      note(`${label} begins`);
      const result = original.apply(this, args);
      if (isAsync) {
        result.then(() => note(`${label} ends`), () => note(`${label} fails`));
      } else {
        note(`${label} ends`);
      }
      return result;
    };
  };
  wrap(WebAssembly, 'instantiateStreaming', 'instantiateStreaming', true);
  wrap(WebAssembly, 'instantiate', 'instantiate', true);
  wrap(WebAssembly, 'compileStreaming', 'compileStreaming', true);
  wrap(WebAssembly, 'compile', 'compile', true);
  wrap(window, 'createImageBitmap', 'createImageBitmap', true);
  wrap(CanvasRenderingContext2D.prototype, 'measureText', 'measureText', false);
  wrap(CanvasRenderingContext2D.prototype, 'putImageData', 'putImageData', false);
  document.addEventListener('DOMContentLoaded', () => note('DOMContentLoaded'));
};

const server = await servePage(folder);
const browser = await startBrowser();
const rows = new Map();
const add = (label, value) => rows.set(label, [...(rows.get(label) || []), value]);
for (let i = 0; i < loads; i++) {
  const context = await browser.newContext({viewport: {width: 900, height: 620}});
  const page = await context.newPage();
  await page.addInitScript(hook);
  await page.goto(`${server.url}${name}`);
  await page.waitForFunction(() => window.profileMarks.some(([what]) => what === 'putImageData ends'),
      null, {timeout: 20000});
  const {marks, resources} = await page.evaluate(() => ({
    marks: window.profileMarks,
    resources: performance.getEntriesByType('resource').map((entry) =>
      [entry.name.split('/').pop(), entry.startTime, entry.responseEnd]),
  }));
  for (const [file, start, end] of resources) {
    add(`${file} requested`, start);
    add(`${file} arrived`, end);
  }
  // The first of each kind of mark, and the last picture decoded.
  const seen = new Set();
  for (const [what, time] of marks) {
    if (!seen.has(what)) {
      seen.add(what);
      add(`first ${what}`, time);
    }
  }
  const decodes = marks.filter(([what]) => what === 'createImageBitmap ends');
  if (decodes.length) {
    add('last createImageBitmap ends', decodes[decodes.length - 1][1]);
  }
  await context.close();
}
await browser.close();
server.server.close();

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
for (const [label, values] of [...rows].sort((a, b) => median(a[1]) - median(b[1]))) {
  console.log(`${median(values).toFixed(0).padStart(6)} ms  ${label} (${values.length} loads)`);
}
