// The page holds still while it starts: from the navigation until it waits
// for the player (the start line under the first frame), no part of it moves
// (the layout-shift entries add up to 0), on a desk at 1280 x 800 and on two
// phones held either way, and when it opens a link's game; with the CPU four
// times slower too.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {SOURCE, openPage} from './lib.mjs';
import {phone, useBrowsersByRatio} from './touch.mjs';

const pages = useBrowsersByRatio();

const turned = (device) => ({
  ...device,
  name: `${device.name} turned`,
  viewport: {width: device.viewport.height, height: device.viewport.width},
});

const desk = {name: 'a desk at 1280 x 800', viewport: {width: 1280, height: 800},
              deviceScaleFactor: 1, isMobile: false, hasTouch: false};
// A slow processor draws the page before its body's last script has run:
// nothing of it shows until it is laid out.
const slowDesk = {...desk, name: 'a desk with the CPU 4x slower', cpuSlowdown: 4};
const screens = [
  desk, slowDesk,
  phone('iPhone 13'), turned(phone('iPhone 13')),
  phone('Pixel 5'), turned(phone('Pixel 5')),
];

// Records, from before the page's first byte, every layout shift (with what
// moved), in the page itself.
function watchTheStart() {
  window.startShifts = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      startShifts.push({
        value: entry.value, at: Math.round(entry.startTime),
        moved: entry.sources.map((source) =>
          `${source.node?.id || source.node?.nodeName || '?'} ` +
          `${JSON.stringify(source.previousRect)} -> ${JSON.stringify(source.currentRect)}`),
      });
    }
  }).observe({type: 'layout-shift', buffered: true});
}

async function openOn(device, address = 'bomo.html') {
  const browser = await pages.browserFor(device);
  return openPage(browser, `${pages.server.url}${address}`, {
    viewport: device.viewport && !device.isMobile ? device.viewport : undefined,
    device: device.isMobile ? device : undefined,
    cpuSlowdown: device.cpuSlowdown,
    beforeLoad: watchTheStart,
  });
}

// Until the page waits for the player, then what it saw.
async function theStart(page) {
  await page.locator('#start').waitFor({state: 'visible', timeout: 60000});
  // The observers report after the frame they saw.
  await page.waitForTimeout(300);
  return page.evaluate(() => startShifts);
}

const linkRecord = readFileSync(path.join(SOURCE, 'tests/fixtures/links/short.code'), 'utf8').trim();

for (const [device, address] of [
  ...screens.map((screen) => [screen, 'bomo.html']),
  [desk, `bomo.html#watch=${linkRecord}`],
  [phone('Pixel 5'), `bomo.html#watch=${linkRecord}`],
]) {
  const what = address.includes('#watch=') ? 'a link\'s game' : 'the page';
  test(`nothing moves while ${what} starts on ${device.name}`, async () => {
    const {context, page, problems} = await openOn(device, address);
    try {
      const shifts = await theStart(page);
      const total = shifts.reduce((sum, shift) => sum + shift.value, 0);
      assert.equal(total, 0, `layout shifts: ${JSON.stringify(shifts, null, 1)}`);
    } finally {
      await context.close();
    }
    assert.deepEqual(problems, []);
  });
}
