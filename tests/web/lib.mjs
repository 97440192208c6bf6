// What the page's tests share: the page served from the web build, Debian's
// chromium started headless, a page opened with a watch on its console and
// its requests, the canvas read back, PNG files, the record.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import {after, before} from 'node:test';
import {fileURLToPath} from 'node:url';

import {chromium} from 'playwright-core';
import {PNG} from 'pngjs';

import {servePage} from '../../tools/serve-page.mjs';

export const SOURCE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// The web build (cmake --preset web) and the Linux build (cmake --preset default).
export const WEB_BUILD = process.env.BOMO_WEB_BUILD || path.join(SOURCE, 'build-web');
export const LINUX_BUILD = process.env.BOMO_BUILD || path.join(SOURCE, 'build');
// Where the tests leave their screenshots.
export const SHOTS = process.env.BOMO_WEB_SHOTS || path.join(WEB_BUILD, 'web-shots');
mkdirSync(SHOTS, {recursive: true});

export const WIDTH = 419;
export const HEIGHT = 242;

// A new browser for a test file: Debian's chromium, headless, with nothing
// of its own going to the network, and a new empty profile. With
// `deviceScaleFactor` its screen has that many device pixels to a CSS pixel,
// as a phone's has: pages then lay out and draw as on the phone, where an
// emulated ratio (playwright's deviceScaleFactor) rounds a canvas's place and
// size to whole CSS pixels.
export async function startBrowser(options = {}) {
  return chromium.launch(browserOptions(options));
}

function browserOptions(options = {}) {
  return {
    executablePath: process.env.BOMO_CHROMIUM || '/usr/bin/chromium',
    args: [
      '--headless',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      ...(options.deviceScaleFactor ?
        [`--force-device-scale-factor=${options.deviceScaleFactor}`] : []),
    ],
  };
}

// A browser with a profile of its own in `folder`, as a person's is (a new
// context of startBrowser's is a private window, where no app installs):
// the browser is its one context, which openPage takes as options.context.
export async function startBrowserWithProfile(folder) {
  return chromium.launchPersistentContext(folder,
      {...browserOptions(), viewport: {width: 480, height: 400}});
}

// Serves a folder of the web build (the page by default) on 127.0.0.1.
export async function serve(folder = path.join(WEB_BUILD, 'page')) {
  return servePage(folder);
}

// The browser and the page's server of a file's tests: started before the
// first test (the browser by `start`, startBrowser unless told) and ended
// after the last; `browser` and `server` hold them meanwhile.
export let browser;
export let server;
export function useBrowserAndServer(start = startBrowser) {
  before(async () => {
    browser = await start();
    server = await serve();
  });
  after(async () => {
    await browser?.close();
    server?.server.close();
  });
}

// Opens `url` in a new context and watches it: every console error, page
// error, failed request, error status and request to another origin is kept
// in `problems`. `options.device` (a phone, from touch.mjs) gives the screen,
// a phone's viewport rules and its touch, in a browser started with the
// phone's device pixel ratio; else `options.viewport` and
// `options.deviceScaleFactor` (emulated), no touch. `options.context` (of
// startBrowserWithProfile) is used instead of a new one.
export async function openPage(browser, url, options = {}) {
  const device = options.device;
  const context = options.context ||
      await browser.newContext(device ? {viewport: null, hasTouch: device.hasTouch} : {
        viewport: options.viewport || {width: 480, height: 400},
        deviceScaleFactor: options.deviceScaleFactor || 1,
      });
  const page = await context.newPage();
  if (device || options.cpuSlowdown) {
    const session = await context.newCDPSession(page);
    if (device) {
      await session.send('Emulation.setDeviceMetricsOverride', {
        width: device.viewport.width,
        height: device.viewport.height,
        deviceScaleFactor: 0,  // the browser's own
        mobile: device.isMobile,
      });
    }
    if (options.cpuSlowdown) {
      await session.send('Emulation.setCPUThrottlingRate', {rate: options.cpuSlowdown});
    }
  }
  const problems = [];
  const origin = new URL(url).origin;
  page.on('console', (message) => {
    options.onConsole?.(message);
    // (A static host's "no" to the page's question whether it has a score
    // board is reported on the console too.)
    if (message.type() === 'error' && !isBoardQuestion(message.location().url)) {
      problems.push(`console error: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => {
    // The question whether the address has a board may still be on its way
    // when the page is closed.
    if (!(isBoardQuestion(request.url()) && request.failure()?.errorText === 'net::ERR_ABORTED')) {
      problems.push(`request failed: ${request.url()} ${request.failure()?.errorText}`);
    }
  });
  page.on('request', (request) => {
    const address = new URL(request.url());
    if (address.protocol !== 'blob:' && address.protocol !== 'data:' && address.origin !== origin) {
      problems.push(`request to another site: ${request.url()}`);
    }
  });
  page.on('response', (response) => {
    if (response.status() >= 400 && !(response.status() === 404 && isBoardQuestion(response.url()))) {
      problems.push(`status ${response.status()}: ${response.url()}`);
    }
  });
  // A breach of the page's Content Security Policy is a problem, whether or
  // not the browser says so on its console.
  await page.addInitScript(() => {
    document.addEventListener('securitypolicyviolation', (event) => {
      console.error(`Content Security Policy: ${event.violatedDirective} refused ` +
          `${event.blockedURI || 'an inline part'}`);
    });
  });
  if (options.beforeLoad) {
    await page.addInitScript(options.beforeLoad, options.beforeLoadArgument);
  }
  await page.goto(url);
  if (device) {
    const ratio = await page.evaluate(() => devicePixelRatio);
    if (Math.abs(ratio - device.deviceScaleFactor) > 1e-6) {
      throw new Error(`${device.name} wants a browser started with its ratio, ` +
          `${device.deviceScaleFactor}, not ${ratio}`);
    }
  }
  return {context, page, problems};
}

// Whether `url` is the page's question to its own address whether it has a
// score board (web_board.js): a static host answers it 404, which is no
// problem.
export function isBoardQuestion(url) {
  try {
    const address = new URL(url);
    return address.pathname === '/api/board' && address.search === '?period=all&limit=1';
  } catch {
    return false;
  }
}

// Opens the page (`options.url`, bomo.html of the file's server unless
// told) in `options.browser` (the file's unless told) with openPage's
// options, runs `body` with {context, page, problems}, closes the page and
// checks that it left no problem.
export async function withPage(options, body) {
  const opened = await openPage(options.browser || browser,
      options.url || `${server.url}bomo.html`, options);
  try {
    await body(opened);
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.problems, []);
}

let axeSource = null;

// axe-core's findings on the page as it is now, with every rule on (the
// experimental ones too): one line per rule broken, with the elements that
// break it. (Run through the DevTools protocol, which the page's Content
// Security Policy does not govern.)
export async function axeViolations(page) {
  axeSource ??= readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
  if (!await page.evaluate(() => Boolean(globalThis.axe))) {
    await page.evaluate(axeSource);
  }
  return page.evaluate(async () => {
    const rules = Object.fromEntries(axe.getRules().map((rule) => [rule.ruleId, {enabled: true}]));
    const found = await axe.run(document, {rules, resultTypes: ['violations']});
    return found.violations.map((violation) =>
      `${violation.id}: ${violation.help} (${violation.nodes.map((node) =>
        node.target.join(' ')).join(', ')})`);
  });
}

// Waits until the page's game has put its first frame on the canvas.
export async function waitForFirstFrame(page, timeout = 20000) {
  await page.waitForFunction(() => globalThis.bomo && bomo.firstFrame !== null, null, {timeout});
}

// Starts the page's first game as a player does, once its first frame is
// under "Press a key or tap to start": with a key (Return, which the game
// never gets), or with a tap on the game when `touch` (a Touchscreen) is
// given.
export async function startGame(page, touch = null) {
  await waitForFirstFrame(page);
  await page.locator('#start').waitFor({state: 'visible', timeout: 5000});
  if (touch) {
    await touch.tap(page.locator('#screen'));
  } else {
    await page.keyboard.press('Enter');
  }
  await page.waitForFunction(() => bomo.started, null, {timeout: 5000});
}

// Opens "How to play" where the keys are folded away under it (a window
// with no room for them beside the game); resolves once they show.
export async function showKeys(page) {
  const fold = page.locator('#how-to-play');
  if (await fold.isVisible() && await fold.getAttribute('aria-expanded') !== 'true') {
    await fold.click();
  }
  await page.locator('#instruction').waitFor({state: 'visible', timeout: 5000});
}

// The CODE of the link of a record's game, as the Linux bomo-replay makes
// it: the page must read the desktop's links as its own.
export async function linkOnLinux(record) {
  const made = await run(path.join(LINUX_BUILD, 'bomo-replay'), ['--link'], record);
  assert.equal(made.status, 0, made.stderr);
  return made.stdout.trim();
}

// The Linux bomo-replay, given the events of the page's `record`, makes
// the calls the record holds.
export async function assertReplaysOnLinux(record) {
  const {events, calls} = splitRecord(record);
  const replay = await run(path.join(LINUX_BUILD, 'bomo-replay'), ['--calls'],
      events.join('\n') + '\n');
  assert.equal(replay.status, 0, replay.stderr);
  assert.deepEqual(replay.stdout.split('\n').filter((line) => line !== ''), calls);
}

// The Linux build's first frame, which the page's must equal.
export function goldenFirstFrame() {
  return readPng(path.join(SOURCE, 'tests/e2e/golden/first-frame.png'));
}

// Waits for the end of a game left alone: the dummy reaches the player on
// tick 296 (4.6 s) and shoves him off; the "GAME OVER" box then waits.
// Resolves to the box's title and text.
export async function waitForGameOver(page) {
  await page.locator('#box[open]').waitFor({timeout: 30000});
  return {
    title: await page.locator('#box-title').textContent(),
    text: await page.locator('#box-text').textContent(),
  };
}

// The canvas's pixels as {width, height, data} (RGBA).
export async function canvasPixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    return {width: image.width, height: image.height, data: Array.from(image.data)};
  });
}

export async function firstFrame(page) {
  return page.evaluate(() => ({
    width: bomo.firstFrame.width,
    height: bomo.firstFrame.height,
    data: Array.from(bomo.firstFrame.data),
  }));
}

export function readPng(file) {
  const png = PNG.sync.read(readFileSync(file));
  return {width: png.width, height: png.height, data: png.data};
}

export function readPngBuffer(buffer) {
  const png = PNG.sync.read(buffer);
  return {width: png.width, height: png.height, data: png.data};
}

export function writePng(file, image) {
  const png = new PNG({width: image.width, height: image.height});
  Buffer.from(image.data).copy(png.data);
  writeFileSync(file, PNG.sync.write(png));
}

// The colour of a pixel as RRGGBB.
export function colourAt(image, x, y) {
  const i = (y * image.width + x) * 4;
  return ((image.data[i] << 16) | (image.data[i + 1] << 8) | image.data[i + 2])
      .toString(16).padStart(6, '0').toUpperCase();
}

// Pixels whose colours differ between two pictures of the same size.
export function differingPixels(a, b) {
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  }
  let differ = 0;
  for (let y = 0; y < a.height; y++) {
    for (let x = 0; x < a.width; x++) {
      if (colourAt(a, x, y) !== colourAt(b, x, y)) {
        differ++;
      }
    }
  }
  return differ;
}

// The colours found in a rectangle of a picture.
export function coloursIn(image, left, top, width, height) {
  const found = new Set();
  for (let y = top; y < top + height; y++) {
    for (let x = left; x < left + width; x++) {
      found.add(colourAt(image, x, y));
    }
  }
  return found;
}

// The record's event lines (the commands bomo-replay reads) and call lines.
export function splitRecord(record) {
  // The first line, which names the record, is a comment.
  const lines = record.split('\n').filter((line) => line !== '' && !line.startsWith('#'));
  const isEvent = (line) => /^(tick|down|up)( |$)/.test(line);
  return {
    events: lines.filter(isEvent),
    calls: lines.filter((line) => !isEvent(line)),
  };
}

// Runs a program with `input` on its standard input; resolves to
// {status, stdout, stderr}. Killed after `seconds`.
export function run(program, args, input, seconds = 120) {
  return new Promise((resolve, reject) => {
    const child = spawn(program, args, {stdio: ['pipe', 'pipe', 'pipe']});
    const out = [];
    const err = [];
    const timer = setTimeout(() => child.kill('SIGKILL'), seconds * 1000);
    child.stdout.on('data', (chunk) => out.push(chunk));
    child.stderr.on('data', (chunk) => err.push(chunk));
    child.on('error', reject);
    child.on('close', (status, signal) => {
      clearTimeout(timer);
      resolve({
        status: signal ? signal : status,
        stdout: Buffer.concat(out).toString(),
        stderr: Buffer.concat(err).toString(),
      });
    });
    child.stdin.on('error', () => {});
    child.stdin.end(input);
  });
}

// Logical pixel (x, y) of `pixels` must be a block of `scale` x `scale`
// pixels of its colour in `shot`; returns the first few that are not.
export function blockProblems(shot, pixels, scale) {
  const wrong = [];
  for (let y = 0; y < HEIGHT && wrong.length < 5; y++) {
    for (let x = 0; x < WIDTH && wrong.length < 5; x++) {
      const want = colourAt(pixels, x, y);
      for (let dy = 0; dy < scale; dy++) {
        for (let dx = 0; dx < scale; dx++) {
          const seen = colourAt(shot, x * scale + dx, y * scale + dy);
          if (seen !== want) {
            wrong.push(`(${x}, ${y}) + (${dx}, ${dy}): ${seen} for ${want}`);
            dx = dy = scale;
          }
        }
      }
    }
  }
  return wrong;
}

// The canvas as the screen shows it, in device pixels: cut from a
// screenshot of the window at the canvas's place.
export async function screenOfCanvas(page, deviceScaleFactor = 1) {
  const box = await page.locator('#screen').boundingBox();
  const shot = readPngBuffer(await page.screenshot());
  const left = Math.round(box.x * deviceScaleFactor);
  const top = Math.round(box.y * deviceScaleFactor);
  const width = Math.round(box.width * deviceScaleFactor);
  const height = Math.round(box.height * deviceScaleFactor);
  const data = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; y++) {
    shot.data.copy(data, y * width * 4, ((top + y) * shot.width + left) * 4,
        ((top + y) * shot.width + left + width) * 4);
  }
  return {width, height, data};
}
