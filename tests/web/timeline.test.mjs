// The watching's timeline in the page, under the canvas: what it tells at a
// point (the time, the score, the keys held) is what the record holds there;
// its slider, its buttons and the page's keys go to any tick by keyboard,
// pointer and touch, and the frame they show is the frame of watching
// straight to that tick (a link to the moment, #watch=CODE&t=TICK); "Share
// from here" gives the link to the moment shown, which opens at it.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {
  LINUX_BUILD, SHOTS, SOURCE, canvasPixels, differingPixels, run, startGame, waitForFirstFrame,
  withPage,
} from './lib.mjs';
import {Touchscreen, phone, useBrowsersByRatio} from './touch.mjs';

const pages = useBrowsersByRatio();

const FIXTURE = path.join(SOURCE, 'tests/fixtures/watch/five-points');
const CODE = readFileSync(`${FIXTURE}.code`, 'utf8').trim();
const RECORD = readFileSync(`${FIXTURE}.record`, 'utf8');
const DESK = {viewport: {width: 1280, height: 800}};

// The record's game as the timeline tells it: a step is a tick and the key
// events after it; point 0 is the game loaded (with the keys before the
// first tick), point N the game after the N-th step. At each point the keys
// held (← → Z X, as the record's downs and ups leave them) and the score
// (the rules' own, as the Linux bomo-replay gives it after each event); a
// drop is the point before a step that scores.
async function recordedTimeline() {
  const events = RECORD.split('\n').filter((line) => /^(tick|down |up )/.test(line));
  const replay = await run(path.join(LINUX_BUILD, 'bomo-replay'), [],
      events.map((event) => `${event}\nstate\n`).join(''));
  assert.equal(replay.status, 0, replay.stderr);
  const scores = [...replay.stdout.matchAll(/^state .*\bscore=(\S+)/gm)].map((m) => Number(m[1]));
  // The rules end the game in its last event: no state follows that one,
  // whose score is the one before it.
  assert.equal(scores.length, events.length - 1, 'a state after every event but the last');
  scores.push(scores[scores.length - 1]);
  const bits = {37: 1, 39: 2, 90: 4, 88: 8};
  const held = [0];
  const score = [0];
  let keys = 0;
  events.forEach((event, i) => {
    const [verb, code] = event.split(' ');
    if (verb === 'tick') {
      held.push(keys);
      score.push(scores[i]);
    } else {
      keys = verb === 'down' ? keys | (bits[code] || 0) : keys & ~(bits[code] || 0);
    }
    held[held.length - 1] = keys;
    score[score.length - 1] = scores[i];
  });
  const length = held.length - 1;
  const drops = [];
  for (let point = 0; point < length; point++) {
    if (score[point + 1] > score[point]) {
      drops.push(point);
    }
  }
  return {length, held, score, drops};
}

const time = (ticks) => {
  const seconds = Math.floor(ticks / 64);
  return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
};

// What the timeline tells now.
const told = (page) => page.evaluate(() => ({
  point: Number(document.getElementById('timeline-slider').value),
  max: Number(document.getElementById('timeline-slider').max),
  valueText: document.getElementById('timeline-slider').getAttribute('aria-valuetext'),
  time: document.getElementById('timeline-time').textContent,
  score: document.getElementById('timeline-score').textContent,
  lit: [...document.querySelectorAll('#timeline-keys span')]
      .filter((key) => key.classList.contains('held')).map((key) => key.textContent).join(''),
  drops: document.querySelectorAll('#timeline-drops rect').length,
}));

// Waits until the timeline and the canvas show `point`.
async function waitForPoint(page, point) {
  await page.waitForFunction((wanted) =>
    Number(document.getElementById('timeline-slider').value) === wanted &&
      Module.timeline.point === wanted, point, {timeout: 20000});
  // The frame of that point is on the canvas once the program waits again.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
}

// The frames of watching straight to each point, by the link to its moment,
// on the same screen (a browser draws the score's text by its own ratio).
const references = new Map();
async function frameAt(point, screen = DESK) {
  const key = `${JSON.stringify(screen)} ${point}`;
  if (!references.has(key)) {
    const device = screen.device;
    await withPage({browser: await pages.browserFor(device || {}), url: momentUrl(point), ...screen},
        async ({page}) => {
          await waitForFirstFrame(page);
          await page.waitForFunction(() =>
            document.getElementById('watch-state').textContent === 'Paused', null,
              {timeout: 20000});
          await waitForPoint(page, point);
          references.set(key, await canvasPixels(page));
        });
  }
  return references.get(key);
}

const momentUrl = (point) => `${pages.server.url}bomo.html#watch=${CODE}&t=${point}`;

async function assertFrameOf(page, point, what, screen = DESK) {
  assert.equal(differingPixels(await canvasPixels(page), await frameAt(point, screen)), 0,
      `${what}: the frame of watching to ${point}`);
}

// Opens the link at `point`, paused there, and starts it with a key.
async function openedAt(page, point) {
  await waitForFirstFrame(page);
  await waitForPoint(page, point);
  await startGame(page);
}

test('a link to a moment opens paused there, the timeline telling what the record holds', async () => {
  const recorded = await recordedTimeline();
  // The record: 10 s, a game scoring five, in four steps that score (one
  // of them scores twice).
  assert.equal(recorded.length, 646);
  assert.equal(recorded.score[recorded.length], 5);
  assert.equal(recorded.drops.length, 4);
  const keyNames = ['←', '→', 'Z', 'X'];
  const moments = [0, 1, recorded.drops[0], recorded.drops[0] + 1, 300, recorded.drops[3] + 1,
    recorded.length];
  // Points where keys are held, and where none are, are among them.
  const someHeld = recorded.held.findIndex((keys) => keys !== 0 && (keys & (keys - 1)) === 0);
  moments.push(someHeld, recorded.held.findIndex((keys, i) => i > someHeld && keys === 0));
  for (const point of moments) {
    await withPage({browser: await pages.browserFor({}), url: momentUrl(point), ...DESK},
        async ({page}) => {
          await waitForFirstFrame(page);
          await waitForPoint(page, point);
          assert.ok(await page.locator('#timeline').isVisible());
          const seen = await told(page);
          assert.deepEqual(seen, {
            point,
            max: recorded.length,
            valueText: `${time(point)} of ${time(recorded.length)}`,
            time: `${time(point)} / ${time(recorded.length)}`,
            score: `SCORE ${recorded.score[point]}`,
            lit: keyNames.filter((_, bit) => (recorded.held[point] & (1 << bit)) !== 0).join(''),
            drops: recorded.drops.length,
          }, `at ${point}`);
          if (point === 300) {
            // The keys that go about it are told beside its buttons, in one
            // line, and in full with the keys of the game.
            const hint = page.locator('#timeline .watch-keys');
            assert.equal(await hint.innerText(), '← → step · PgUp PgDn drop · Home End');
            assert.ok((await hint.boundingBox()).height < 24, 'one line');
            assert.match(await page.locator('#keys .watch-help').innerText(),
                /Space pauses; ← → go a tick while paused, 5 s while playing; Page Up \/ Page Down the drop before \/ after; Home \/ End the start \/ end; 1–4 the speed; Escape stops\./);
            await page.screenshot({path: path.join(SHOTS, 'timeline-desk.png')});
          }
        });
  }
});

test('the slider, the buttons and the page\'s keys go to any tick, showing its very frame',
    async () => {
      const recorded = await recordedTimeline();
      const [first, second] = recorded.drops;
      await withPage({browser: await pages.browserFor({}), url: momentUrl(0), ...DESK},
          async ({page}) => {
            await openedAt(page, 0);
            const press = (key) => page.keyboard.press(key);
            const button = (code) => page.locator(`#timeline-buttons [data-watch-code="${code}"]`);

            // The page's keys, paused: a drop on, a tick on, a tick back,
            // the end, the start, the drop before.
            await page.locator('body').focus();
            await press('PageDown');
            await waitForPoint(page, first);
            await assertFrameOf(page, first, 'Page Down');
            await press('PageDown');
            await waitForPoint(page, second);
            await press('ArrowRight');
            await waitForPoint(page, second + 1);
            await assertFrameOf(page, second + 1, '→ paused');
            await press('ArrowLeft');
            await waitForPoint(page, second);
            await assertFrameOf(page, second, '→ then ←: the same frame');
            await press('PageUp');
            await waitForPoint(page, first);
            await press('End');
            await waitForPoint(page, recorded.length);
            await press('Home');
            await waitForPoint(page, 0);
            await assertFrameOf(page, 0, 'Home');

            // The buttons, by pointer.
            await button('PageDown').click();
            await waitForPoint(page, first);
            await button('ArrowRight').click();
            await waitForPoint(page, first + 1);
            await button('ArrowLeft').click();
            await waitForPoint(page, first);
            await assertFrameOf(page, first, 'the buttons → then ←');
            await button('End').click();
            await waitForPoint(page, recorded.length);
            await button('PageUp').click();
            await waitForPoint(page, recorded.drops[3]);
            await button('Home').click();
            await waitForPoint(page, 0);

            // The slider, by pointer: a click at two fifths of its track.
            const slider = page.locator('#timeline-slider');
            const box = await slider.boundingBox();
            await page.mouse.click(box.x + box.width * 0.4, box.y + box.height / 2);
            await page.waitForFunction(() => Module.timeline.point > 0, null, {timeout: 20000});
            const clicked = (await told(page)).point;
            assert.ok(Math.abs(clicked - 0.4 * recorded.length) < 0.05 * recorded.length, clicked);
            await waitForPoint(page, clicked);
            await assertFrameOf(page, clicked, 'a click on the slider');

            // The slider, by keyboard: focused, ↑ is a tick on, ← a tick
            // back, Page Down the drop after, as everywhere on the page;
            // a focused button's Space presses it, and pauses nothing.
            await slider.focus();
            await press('ArrowUp');
            await waitForPoint(page, clicked + 1);
            await assertFrameOf(page, clicked + 1, '↑ on the slider');
            await press('ArrowLeft');
            await waitForPoint(page, clicked);
            await press('PageDown');
            const after = recorded.drops.find((drop) => drop > clicked);
            await waitForPoint(page, after);
            await assertFrameOf(page, after, 'Page Down on the slider');
            await button('ArrowRight').focus();
            await press('Space');
            await waitForPoint(page, after + 1);
            assert.equal(await page.locator('#watch-state').textContent(), 'Paused');

            // Playing, → goes 5 s on and ← 5 s back (320 ticks); the pause
            // button pauses.
            await page.locator('#timeline-pause').click();
            await page.waitForFunction(() =>
              document.getElementById('watch-state').textContent === '1x');
            await button('Home').click();
            await page.waitForFunction(() => Module.timeline.point < 64, null, {timeout: 20000});
            await press('ArrowRight');
            await page.waitForFunction(() => Module.timeline.point >= 320, null, {timeout: 20000});
            await page.locator('#timeline-pause').click();
            await page.waitForFunction(() =>
              document.getElementById('watch-state').textContent === 'Paused');
            const paused = (await told(page)).point;
            assert.ok(paused >= 320 && paused < recorded.length, `${paused}`);
            await waitForPoint(page, paused);
            await assertFrameOf(page, paused, 'paused after 5 s on');
          });
    });

test('"Share from here" gives the link to the moment shown, which opens at its frame', async () => {
  const recorded = await recordedTimeline();
  const point = recorded.drops[2] + 1;
  let url;
  await withPage({browser: await pages.browserFor({}), url: momentUrl(0), ...DESK},
      async ({page}) => {
        await openedAt(page, 0);
        await page.locator('#timeline-slider').focus();
        for (let i = 0; i < 3; i++) {
          await page.keyboard.press('PageDown');
          await waitForPoint(page, recorded.drops[i]);
        }
        await page.keyboard.press('ArrowRight');
        await waitForPoint(page, point);
        await page.locator('#share-moment').click();
        await page.locator('#share-link').waitFor({state: 'visible'});
        url = await page.locator('#share-link').inputValue();
        assert.equal(url, `${pages.server.url}bomo.html#watch=${CODE}&t=${point}`);
        assert.match(await page.locator('#notice').textContent(),
            /link to this moment is copied|Copy the link to this moment/);
        // Still watching, at that moment.
        assert.equal(await page.evaluate(() => bomo.watching && bomo.playing), true);
        assert.equal((await told(page)).point, point);
      });
  await withPage({browser: await pages.browserFor({}), url, ...DESK}, async ({page}) => {
    await waitForFirstFrame(page);
    await waitForPoint(page, point);
    await assertFrameOf(page, point, 'the shared link');
  });
});

// On a touch screen, upright and sideways: the timeline's controls are 48 px
// or more, whole on the screen; a tap on a button and on the slider go
// where they say, with the frame of that tick.
for (const [name, device] of [
  ['upright', phone('iPhone 13')],
  ['sideways', {...phone('iPhone 13'), name: 'iPhone 13 turned',
    viewport: {width: phone('iPhone 13').viewport.height, height: phone('iPhone 13').viewport.width}}],
]) {
  test(`on a phone held ${name}, the timeline's controls are large and work by touch`, async () => {
    const recorded = await recordedTimeline();
    await withPage({browser: await pages.browserFor(device), device, url: momentUrl(0)},
        async ({page}) => {
          const touch = await Touchscreen.of(page);
          await waitForFirstFrame(page);
          await waitForPoint(page, 0);
          await startGame(page, touch);
          const controls = await page.evaluate(() =>
            [...document.querySelectorAll('#timeline button, #timeline input')]
                .filter((control) => control.checkVisibility({visibilityProperty: true}))
                .map((control) => {
                  const box = control.getBoundingClientRect();
                  return {name: control.id || control.dataset.watchCode, left: box.left, top: box.top,
                    right: box.right, bottom: box.bottom, width: box.width, height: box.height};
                }));
          const view = await page.evaluate(() => ({width: innerWidth, height: innerHeight}));
          assert.equal(controls.length, 8, JSON.stringify(controls));
          for (const c of controls) {
            assert.ok(c.height >= 48 && (c.name === 'timeline-slider' || c.width >= 48),
                `${c.name} is ${c.width} x ${c.height}`);
            assert.ok(c.left >= 0 && c.top >= 0 && c.right <= view.width + 0.01 &&
                c.bottom <= view.height + 0.01, `${c.name} is not whole: ${JSON.stringify(c)}`);
          }
          const button = (code) => page.locator(`#timeline-buttons [data-watch-code="${code}"]`);
          await touch.tap(button('PageDown'));
          await waitForPoint(page, recorded.drops[0]);
          await assertFrameOf(page, recorded.drops[0], 'a tap on the drop after', {device});
          await touch.tap(button('End'));
          await waitForPoint(page, recorded.length);
          await touch.tap(button('Home'));
          await waitForPoint(page, 0);
          // A tap at three quarters of the slider's track.
          const box = await page.locator('#timeline-slider').boundingBox();
          const finger = await touch.down(box.x + box.width * 0.75, box.y + box.height / 2);
          await touch.up(finger);
          await page.waitForFunction(() => Module.timeline.point > 0, null, {timeout: 20000});
          const tapped = (await told(page)).point;
          assert.ok(Math.abs(tapped - 0.75 * recorded.length) < 0.08 * recorded.length, tapped);
          await waitForPoint(page, tapped);
          await assertFrameOf(page, tapped, 'a tap on the slider', {device});
          await page.screenshot({path: path.join(SHOTS, `timeline-phone-${name}.png`)});
        });
  });
}
