// Watching as with a viewer in the page (headless Chromium): a link's game
// opened with its check (from the game's beginning to its record opened and
// checked, before the first frame), and the time from a key of the viewer's
// to the frame it goes to on the canvas, End and Home in turn (End restores
// the last kept game and plays up to 63 ticks on, the most any tick costs;
// Home restores the first), their median and 99th percentile.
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
  const sorted = [...times].sort((a, b) => a - b);
  const at = (share) => sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
  console.log(`open with its check: ${openMs.toFixed(0)} ms`);
  console.log(`End and Home, ${rounds}: median ${at(0.5).toFixed(1)} ms, ` +
      `99th percentile ${at(0.99).toFixed(1)} ms, slowest ${sorted.at(-1).toFixed(1)} ms`);
} finally {
  await browser.close();
  served.server.close();
}
