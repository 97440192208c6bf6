// The page holds still and stays responsive while it starts: from the
// navigation until it waits for the player (the start line under the first
// frame), no part of it moves (the layout-shift entries add up to 0) and,
// with the CPU four times slower as on a phone, no task of the main thread
// runs longer than 50 ms. On a desk at 1280 x 800 and on two phones held
// either way. Turning a phone still lays the page out again, as it should.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {openPage, serve, startBrowser} from './lib.mjs';
import {phone, phoneBrowser} from './touch.mjs';

let server;
const browsers = new Map();
const browserFor = (ratio) => {
  if (!browsers.has(ratio)) {
    browsers.set(ratio, ratio === 1 ? startBrowser() : phoneBrowser({deviceScaleFactor: ratio}));
  }
  return browsers.get(ratio);
};

before(async () => {
  server = await serve();
});

after(async () => {
  for (const browser of browsers.values()) {
    await (await browser).close();
  }
  server?.server.close();
});

const turned = (device) => ({
  ...device,
  name: `${device.name} turned`,
  viewport: {width: device.viewport.height, height: device.viewport.width},
});

const desk = {name: 'a desk at 1280 x 800', viewport: {width: 1280, height: 800},
              deviceScaleFactor: 1, isMobile: false, hasTouch: false};
const screens = [
  desk,
  phone('iPhone 13'), turned(phone('iPhone 13')),
  phone('Pixel 5'), turned(phone('Pixel 5')),
];

// Records, from before the page's first byte, every layout shift (with what
// moved) and every long task, in the page itself.
function watchTheStart() {
  window.startShifts = [];
  window.startLongTasks = [];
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
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      startLongTasks.push({at: Math.round(entry.startTime), ms: Math.round(entry.duration)});
    }
  }).observe({type: 'longtask', buffered: true});
}

async function openOn(device, throttle) {
  const browser = await browserFor(device.deviceScaleFactor);
  return openPage(browser, `${server.url}bomo.html`, {
    viewport: device === desk ? desk.viewport : undefined,
    device: device === desk ? undefined : device,
    cpuSlowdown: throttle ? 4 : undefined,
    beforeLoad: watchTheStart,
  });
}

// Until the page waits for the player, then what it saw.
async function theStart(page) {
  await page.locator('#start').waitFor({state: 'visible', timeout: 60000});
  // The observers report after the frame they saw.
  await page.waitForTimeout(300);
  return page.evaluate(() => ({shifts: startShifts, longTasks: startLongTasks}));
}

for (const device of screens) {
  test(`nothing moves while the page starts on ${device.name}`, async () => {
    const {context, page, problems} = await openOn(device, false);
    try {
      const {shifts} = await theStart(page);
      const total = shifts.reduce((sum, shift) => sum + shift.value, 0);
      assert.equal(total, 0, `layout shifts: ${JSON.stringify(shifts, null, 1)}`);
    } finally {
      await context.close();
    }
    assert.deepEqual(problems, []);
  });
}

for (const device of [desk, phone('Pixel 5')]) {
  test(`no long task while the page starts on ${device.name}, the CPU 4x slower`, async () => {
    const {context, page, problems} = await openOn(device, true);
    try {
      const {longTasks} = await theStart(page);
      assert.deepEqual(longTasks, [], `tasks over 50 ms: ${JSON.stringify(longTasks)}`);
    } finally {
      await context.close();
    }
    assert.deepEqual(problems, []);
  });
}
