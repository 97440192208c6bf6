// Where the page's main thread spends the time from navigation to its first
// frame, from Chromium's own performance trace of each load (CDP Tracing):
// the work the renderer's main thread did, by kind (the page's HTML parsed
// with its inline scripts, each script file run, layout, paint, the module
// compiled, promise callbacks, which hold the program's start), what its
// worker threads did beside it, and when the first frame was put; the
// median of LOADS loads, each in a new context.
//   node bench/web-trace.mjs PAGE_FOLDER [PAGE] [LOADS]
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';

import {servePage} from '../tools/serve-page.mjs';
import {startBrowser} from '../tests/web/lib.mjs';

const [folder, name = 'bomo.html', loadsText] = process.argv.slice(2);
const loads = Number(loadsText || 5);

// Marks the first putImageData in the trace.
const hook = () => {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (window.firstPut === undefined) {
      window.firstPut = performance.now();
      performance.mark('first put');
    }
    return put.apply(this, args);
  };
};

const categories = ['devtools.timeline', 'v8', 'v8.wasm', 'blink.user_timing', 'loading',
  'toplevel', 'disabled-by-default-devtools.timeline'];

// The kinds of top-level work reported, by the trace event that names them.
function kindOf(event) {
  const url = (event.args && event.args.data && event.args.data.url) || '';
  switch (event.name) {
    case 'ParseHTML':
      return 'HTML parsed (with its inline scripts)';
    case 'EvaluateScript':
      return `script run: ${url.split('/').pop() || '(inline)'}`;
    case 'Layout':
    case 'UpdateLayoutTree':
      return 'style and layout';
    case 'Paint':
    case 'PrePaint':
    case 'Commit':
      return 'paint';
    case 'v8.wasm.compileConsume':
    case 'wasm.FinishStreaming':
      return 'module bytes compiled';
    case 'BlinkScheduler_PerformMicrotaskCheckpoint':
      return 'promise callbacks (the program\'s start)';
    case 'TimerFire':
    case 'FireAnimationFrame':
    case 'EventDispatch':
      return 'timers and events';
    default:
      return null;
  }
}

function analyse(file) {
  const trace = JSON.parse(readFileSync(file, 'utf8'));
  const events = trace.traceEvents || trace;
  const threads = new Map();
  const processes = new Map();
  for (const event of events) {
    if (event.ph === 'M' && event.name === 'thread_name') {
      threads.set(`${event.pid}:${event.tid}`, event.args.name);
    } else if (event.ph === 'M' && event.name === 'process_name') {
      processes.set(event.pid, event.args.name);
    }
  }
  const renderer = [...processes].find(([, what]) => what === 'Renderer')[0];
  const navigation = Math.min(...events
      .filter((e) => e.pid === renderer && e.name === 'navigationStart').map((e) => e.ts));
  const put = events.find((e) => e.pid === renderer && e.name === 'first put');
  const end = put ? put.ts : Infinity;
  const main = events.filter((e) => e.pid === renderer && e.ph === 'X' &&
      threads.get(`${e.pid}:${e.tid}`) === 'CrRendererMain' && e.ts >= navigation && e.ts < end)
      .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  // Each piece of top-level work once: an event inside one already counted
  // is not counted again.
  const totals = new Map();
  let kindUntil = -Infinity;
  let taskUntil = -Infinity;
  let tasks = 0;
  for (const event of main) {
    const length = Math.min(event.dur, end - event.ts);
    if (event.name === 'RunTask' || event.name === 'ThreadControllerImpl::RunTask') {
      if (event.ts >= taskUntil) {
        tasks += length;
        taskUntil = event.ts + event.dur;
      }
      continue;
    }
    const kind = kindOf(event);
    if (kind && event.ts >= kindUntil) {
      totals.set(kind, (totals.get(kind) || 0) + length / 1000);
      kindUntil = event.ts + event.dur;
    }
  }
  const named = [...totals.values()].reduce((sum, value) => sum + value, 0);
  totals.set('main thread, all its tasks', tasks / 1000);
  totals.set('main thread, other tasks', Math.max(0, tasks / 1000 - named));
  // The renderer's other threads: compiling, parsing, decoding, raster.
  let workers = 0;
  for (const event of events) {
    if (event.pid === renderer && event.ph === 'X' && event.name === 'ThreadPool_RunTask' &&
        event.ts >= navigation && event.ts < end) {
      workers += Math.min(event.dur, end - event.ts);
    }
  }
  totals.set('worker threads beside it', workers / 1000);
  totals.set('first frame put', (end - navigation) / 1000);
  return totals;
}

const server = await servePage(folder);
const browser = await startBrowser();
const directory = mkdtempSync(path.join(tmpdir(), 'bomo-trace-'));
const rows = new Map();
try {
  for (let i = 0; i < loads; i++) {
    const context = await browser.newContext({viewport: {width: 900, height: 620}});
    const page = await context.newPage();
    await page.addInitScript(hook);
    const file = path.join(directory, `load-${i}.json`);
    await browser.startTracing(page, {path: file, categories});
    await page.goto(`${server.url}${name}`);
    await page.waitForFunction(() => window.firstPut !== undefined, null, {timeout: 20000});
    await browser.stopTracing();
    await context.close();
    for (const [kind, ms] of analyse(file)) {
      rows.set(kind, [...(rows.get(kind) || []), ms]);
    }
  }
} finally {
  await browser.close();
  server.server.close();
  rmSync(directory, {recursive: true, force: true});
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log(`${name}, navigation to the first frame put, median of ${loads} traced loads ` +
    '(tracing slows the page):');
for (const [kind, values] of [...rows].sort((a, b) => median(b[1]) - median(a[1]))) {
  const all = values.length < loads ? ` (in ${values.length} loads)` : '';
  console.log(`${median(values).toFixed(1).padStart(7)} ms  ${kind}${all}`);
}
