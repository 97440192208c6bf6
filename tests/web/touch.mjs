// A touch screen for the page's tests, driven through the browser's own
// input (the DevTools protocol's touch events, which come into the page as a
// real screen's do: pointer events, touch events, gestures): fingers that
// come down, move, lift or are cancelled, several at once.
import {after, before} from 'node:test';
import {devices} from 'playwright-core';

import {serve, startBrowser} from './lib.mjs';

// Phones and a tablet as playwright describes them, held either way; only
// their screens and their touch are used (each page runs in Debian's
// chromium). Open one with lib.mjs's openPage in a browser of its device
// pixel ratio (phoneBrowser).
export function phone(name) {
  const device = devices[name];
  if (!device) {
    throw new Error(`no device called ${name}`);
  }
  return {
    name,
    viewport: device.viewport,
    deviceScaleFactor: device.deviceScaleFactor,
    isMobile: device.isMobile,
    hasTouch: device.hasTouch,
  };
}

// A browser whose screen has `device`'s device pixel ratio.
export function phoneBrowser(device) {
  return startBrowser({deviceScaleFactor: device.deviceScaleFactor});
}

// The page's server (`pages.server`) and a browser for each device pixel
// ratio (`pages.browserFor(device)`; a device without one is a desk's, 1),
// each started when first needed and all ended after the file's tests.
export function useBrowsersByRatio() {
  const browsers = new Map();
  const pages = {
    server: null,
    browserFor(device) {
      const ratio = device.deviceScaleFactor || 1;
      if (!browsers.has(ratio)) {
        browsers.set(ratio, phoneBrowser({deviceScaleFactor: ratio}));
      }
      return browsers.get(ratio);
    },
  };
  before(async () => {
    pages.server = await serve();
  });
  after(async () => {
    for (const browser of browsers.values()) {
      await (await browser).close();
    }
    pages.server?.server.close();
  });
  return pages;
}

export class Touchscreen {
  static async of(page) {
    return new Touchscreen(await page.context().newCDPSession(page));
  }

  constructor(session) {
    this.session = session;
    this.fingers = new Map();
    this.nextId = 1;
  }

  // A finger comes down at (x, y) (CSS pixels); returns it.
  async down(x, y) {
    const finger = this.nextId++;
    this.fingers.set(finger, {x, y});
    await this.send('touchStart');
    return finger;
  }

  // A finger comes down in the middle of what `locator` shows.
  async downOn(locator) {
    const box = await locator.boundingBox();
    return this.down(box.x + box.width / 2, box.y + box.height / 2);
  }

  async move(finger, x, y) {
    this.fingers.set(finger, {x, y});
    await this.send('touchMove');
  }

  // Moves a finger to (x, y) in `steps` moves along the straight line.
  async slide(finger, x, y, steps = 5) {
    const from = this.fingers.get(finger);
    for (let i = 1; i <= steps; i++) {
      await this.move(finger, from.x + (x - from.x) * i / steps, from.y + (y - from.y) * i / steps);
    }
  }

  async up(finger) {
    const at = this.fingers.get(finger);
    this.fingers.delete(finger);
    await this.send('touchEnd', [[finger, at]]);
  }

  // The screen cancels every touch on it (as when the system takes them).
  async cancel() {
    this.fingers.clear();
    await this.send('touchCancel', []);
  }

  // A tap: down and up at once, in the middle of what `locator` shows.
  async tap(locator) {
    await this.up(await this.downOn(locator));
  }

  // A start or a move names every finger down, each where it is now; an end
  // names the fingers it ends, a cancel none (it ends them all).
  send(type, fingers = [...this.fingers.entries()]) {
    const touchPoints = fingers.map((entry) => ({id: entry[0], x: entry[1].x, y: entry[1].y}));
    return this.session.send('Input.dispatchTouchEvent', {type, touchPoints});
  }
}
