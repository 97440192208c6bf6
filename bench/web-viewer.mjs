// Watching as with a viewer in the page (headless Chromium): a link's game
// opened with its check (from the game's beginning to its record opened and
// checked, before the first frame), and the time from a key of the viewer's
// to the frame it goes to on the canvas, End and Home in turn (End restores
// the last kept game and plays up to 63 ticks on, the most any tick costs;
// Home restores the first), their median and 99th percentile; then the
// same for random ticks asked by the timeline (a seeded sequence, the same
// every run), as the slider asks them.
//   node bench/web-viewer.mjs PAGE_FOLDER LINK_CODE_FILE [ROUNDS]
// A link of the longest game a person plays (60,000 ticks), made by the
// scripted player of the test suites:
//   build/tests/storm/bomo-storm-player script 3 59000 |
//     awk 'BEGIN {print "# BOMO record 1"} $1 == "tick" {n = $2 == "" ? 1 : $2;
//          for (i = 0; i < n; i++) print "tick"; next}
//          $1 == "down" || $1 == "up" {print $1, $2, $3 == "" ? 0 : $3}' |
//     build/bomo-replay --link > long.code
import {readFileSync} from 'node:fs';

import {openPage, startBrowser, waitForFirstFrame} from '../tests/web/lib.mjs';
import {servePage} from '../tools/serve-page.mjs';

const [pageFolder, codeFile, roundsText] = process.argv.slice(2);
const code = readFileSync(codeFile, 'utf8').trim();
const rounds = Number(roundsText || 100);

const served = await servePage(pageFolder, 0);
const browser = await startBrowser();
try {
  const {page} = await openPage(browser, `${served.url}bomo.html#watch=${code}&t=0`);
  await waitForFirstFrame(page, 60000);
  await page.locator('#start').waitFor({state: 'visible', timeout: 60000});
  const openMs = await page.evaluate(() => bomo.openedMs - bomo.beganMs);
  // A speed key starts the watch, still paused.
  await page.keyboard.press('Digit1');
  await page.waitForFunction(() => bomo.started);
  const times = await page.evaluate(async (count) => {
    const press = (code) => {
      for (const type of ['keydown', 'keyup']) {
        document.dispatchEvent(new KeyboardEvent(type, {code, key: code, bubbles: true}));
      }
    };
    const took = [];
    for (let i = 0; i < count; i++) {
      const frames = bomo.frames;
      const start = performance.now();
      press(i % 2 === 0 ? 'End' : 'Home');
      while (bomo.frames === frames) {
        await new Promise((resolve) => setTimeout(resolve, 0));
      }
      took.push(performance.now() - start);
    }
    return took;
  }, rounds);
  const randomTimes = await page.evaluate(async (count) => {
    const length = Module.timeline.length;
    let seed = 12345;
    const next = () => {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      return seed;
    };
    const took = [];
    let at = -1;
    for (let i = 0; i < count; i++) {
      let target = next() % (length + 1);
      if (target === at) {
        target = (target + 1) % (length + 1);
      }
      at = target;
      const frames = bomo.frames;
      const start = performance.now();
      Module.timeline.goTo(target);
      while (bomo.frames === frames && performance.now() - start < 5000) {
        await new Promise((resolve) => setTimeout(resolve, 0));
      }
      took.push(performance.now() - start);
    }
    return took;
  }, rounds);
  const report = (what, list) => {
    const sorted = [...list].sort((a, b) => a - b);
    const at = (share) => sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
    console.log(`${what}, ${list.length}: median ${at(0.5).toFixed(1)} ms, ` +
        `99th percentile ${at(0.99).toFixed(1)} ms, slowest ${sorted.at(-1).toFixed(1)} ms`);
  };
  console.log(`open with its check: ${openMs.toFixed(0)} ms`);
  report('End and Home', times);
  report('random ticks from the timeline', randomTimes);
} finally {
  await browser.close();
  served.server.close();
}
