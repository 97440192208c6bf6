// How fast a link's game plays at each speed, in the page (headless
// Chromium) and in the Linux window (an Xvfb of its own), side by side in one
// run: the time from the speed key to the game's "GAME OVER", and its ratio
// to the same platform's 1x. 8x should be about 8 on both.
//   node bench/web-watch-speeds.mjs PAGE_FOLDER BOMO LINK_CODE_FILE
import {spawn, spawnSync} from 'node:child_process';
import {readFileSync} from 'node:fs';

import {openPage, startBrowser, waitForFirstFrame} from '../tests/web/lib.mjs';
import {servePage} from '../tools/serve-page.mjs';

const [pageFolder, bomo, codeFile] = process.argv.slice(2);
const code = readFileSync(codeFile, 'utf8').trim();
const keys = [['1x', 'Digit1', '1'], ['2x', 'Digit2', '2'], ['4x', 'Digit3', '3'],
  ['8x', 'Digit4', '4']];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The page: the link's start box takes the speed key and starts at that
// speed; timed until its "GAME OVER" dialog opens.
async function pageTimes() {
  const served = await servePage(pageFolder, 0);
  const browser = await startBrowser();
  const times = {};
  try {
    for (const [name, key] of keys) {
      const {page, context} = await openPage(browser,
          `${served.url}bomo.html#watch=${code}`,
          {viewport: {width: 900, height: 620}});
      await waitForFirstFrame(page);
      await page.locator('#start').waitFor({state: 'visible'});
      const started = Date.now();
      await page.keyboard.press(key);
      await page.locator('#box[open]').waitFor({timeout: 300000});
      times[name] = (Date.now() - started) / 1000;
      await context.close();
    }
  } finally {
    await browser.close();
    served.server.close();
  }
  return times;
}

// The window: the speed key as the watch starts; timed until the game's
// "GAME OVER" box is on the screen (the watched game's own record is written
// whole before the watch shows, so it tells nothing of the pace).
async function windowTimes() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1024x768x24', '-nolisten', 'tcp'],
      {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
  const display = await new Promise((resolve) =>
    xvfb.stdio[3].once('data', (data) => resolve(`:${String(data).trim()}`)));
  const env = {...process.env, DISPLAY: display};
  const xdotool = (...args) => spawnSync('xdotool', args, {env, timeout: 10000, encoding: 'utf8'});
  const times = {};
  try {
    for (const [name, , xkey] of keys) {
      const game = spawn(bomo, ['--watch', code], {env, stdio: 'ignore'});
      const window = xdotool('search', '--sync', '--onlyvisible', '--name', '^BOMO$').stdout.trim()
          .split('\n')[0];
      xdotool('windowfocus', '--sync', window);
      // The speed key a moment after the window has the keyboard (a key sent
      // at once can be lost): the ticks before it, at 1x, are not timed, at
      // any speed.
      await sleep(300);
      const started = Date.now();
      xdotool('key', xkey);
      for (const give = Date.now() + 300000; Date.now() < give;) {
        // The box carries its name as UTF8_STRING alone: the window tree
        // finds it where xdotool's search does not.
        const tree = spawnSync('xwininfo', ['-root', '-tree'], {env, timeout: 10000, encoding: 'utf8'});
        if (tree.stdout.includes('"GAME OVER": (')) {
          break;
        }
        await sleep(5);
      }
      times[name] = (Date.now() - started) / 1000;
      game.kill();
    }
  } finally {
    xvfb.kill();
  }
  return times;
}

const page = await pageTimes();
const desktop = await windowTimes();
console.log('speed   page s  ratio   window s  ratio');
for (const [name] of keys) {
  console.log(`${name.padEnd(6)}  ${page[name].toFixed(2).padStart(6)}  ` +
      `${(page['1x'] / page[name]).toFixed(2).padStart(5)}   ${desktop[name].toFixed(2).padStart(7)}  ` +
      `${(desktop['1x'] / desktop[name]).toFixed(2).padStart(5)}`);
}
