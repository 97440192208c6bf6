// The on-screen controls played with real touches (the browser's own touch
// input, several fingers at once) on a phone: they give the game exactly the
// key events the keyboard gives. A held → walks, lifting stops it; → held
// while X is tapped is the keyboard's down 39, down 88, up 88, up 39; a finger
// that slides off, is cancelled, or loses the page's focus lets its key go
// then, once; one that wanders on its control keeps it.
import assert from 'node:assert/strict';
import path from 'node:path';
import {test} from 'node:test';

import {
  SHOTS, colourAt, startGame, useBrowserAndServer, waitForFirstFrame, withPage,
} from './lib.mjs';
import {Touchscreen, phone, phoneBrowser} from './touch.mjs';

useBrowserAndServer(() => phoneBrowser(phone('Pixel 5')));

const PHONE = phone('Pixel 5');

const control = (page, code) => page.locator(`[data-code=${code}]`);

// The record's key events so far.
const keyLines = (page) => page.evaluate(() =>
  bomo.record().split('\n').filter((line) => /^(down|up) /.test(line)));

// Waits until the key events are `expected`, then a little more to see that
// no other comes.
async function expectKeys(page, expected, what) {
  await page.waitForFunction((want) =>
    JSON.stringify(bomo.record().split('\n').filter((line) => /^(down|up) /.test(line))) === want,
  JSON.stringify(expected), {timeout: 3000}).catch(() => {});
  await page.waitForTimeout(120);
  assert.deepEqual(await keyLines(page), expected, what);
}

// The player's place after each tick, from the record's moves of `hito`.
const playerPlaces = (record) => record.split('\n')
    .filter((line) => line.startsWith('move hito '))
    .map((line) => Number(line.split(' ')[2]));

// The player's columns on the canvas: where the figure's black pixels lie in
// its rows (112 to 175), left of the dummy (where the record last put it, read
// at the same moment as the canvas).
async function figureColumns(page) {
  const seen = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    const moves = bomo.record().match(/^move bomo [^ ]+/mg) || ['move bomo 352'];
    return {width: image.width, height: image.height, data: Array.from(image.data),
            dummy: Number(moves.at(-1).split(' ')[2])};
  });
  const pixels = seen;
  const before = Math.floor(seen.dummy);
  let left = Infinity;
  let right = -Infinity;
  for (let y = 112; y < 176; y++) {
    for (let x = 0; x < before; x++) {
      if (colourAt(pixels, x, y) === '000000') {
        left = Math.min(left, x);
        right = Math.max(right, x);
      }
    }
  }
  return {left, right};
}

const FLOOR = 'rgb(64, 64, 0)';
const WHITE = 'rgb(255, 255, 255)';
const fill = (page, code) => control(page, code).evaluate((element) =>
  getComputedStyle(element).backgroundColor);

test('holding → walks the player five pixels a tick; lifting the finger stops him', async () => {
  await withPage({device: PHONE}, async ({page}) => {
    await waitForFirstFrame(page);
    const atRest = await figureColumns(page);
    assert.ok(atRest.left >= 32 && atRest.right < 64,
        `the figure at rest: ${JSON.stringify(atRest)}`);
    assert.equal(await fill(page, 'ArrowRight'), FLOOR);
    // Started by a tap, the game is in its first ticks when the finger comes
    // down: the walk to 92 comes well before the dummy, which reaches the
    // player left alone at 32 after 295 ticks.
    const touch = await Touchscreen.of(page);
    await startGame(page, touch);

    const finger = await touch.downOn(control(page, 'ArrowRight'));
    await page.waitForFunction(() => /^move hito 92 112$/m.test(bomo.record()));
    assert.equal(await fill(page, 'ArrowRight'), WHITE, 'a held control turns white');
    await touch.up(finger);
    await page.waitForFunction(() => /^up 39 0$/m.test(bomo.record()));
    assert.equal(await fill(page, 'ArrowRight'), FLOOR);
    await page.waitForTimeout(300);

    // From the key-down on, five pixels a tick from 32; from the key-up on,
    // standing where he stopped.
    const record = await page.evaluate(() => bomo.record());
    const [held, after] = record.split('\nup 39 0\n');
    const walked = playerPlaces(held.split('\ndown 39 0\n')[1]);
    assert.ok(walked.length >= 12, held.slice(-200));
    assert.deepEqual(walked, walked.map((_, i) => 37 + 5 * i));
    const stood = playerPlaces(after);
    const stop = walked.at(-1);
    assert.ok(stood.length >= 10, `${stood.length} ticks after the key-up`);
    assert.deepEqual(stood, stood.map(() => stop));

    // And on the screen: the figure is where the record says, no longer at 32.
    const shown = await figureColumns(page);
    assert.ok(shown.left >= stop && shown.right < stop + 32,
        `the figure's columns ${JSON.stringify(shown)}, the player at ${stop}`);
  });
});

test('→ held while X is tapped: the keyboard\'s down 39 0, down 88 0, up 88 0, up 39 0', async () => {
  const expected = ['down 39 0', 'down 88 0', 'up 88 0', 'up 39 0'];
  // By touch: one finger on →, a second one taps X.
  await withPage({device: PHONE}, async ({page}) => {
    const touch = await Touchscreen.of(page);
    await startGame(page, touch);
    const right = await touch.downOn(control(page, 'ArrowRight'));
    await page.waitForFunction(() => /^move hito 52 112$/m.test(bomo.record()));
    const kick = await touch.downOn(control(page, 'KeyX'));
    await page.waitForFunction(() => /^picture hito keru$/m.test(bomo.record()));
    await page.screenshot({path: path.join(SHOTS, 'phone-portrait.png')});
    await touch.up(kick);
    await page.waitForFunction(() => /^up 88 0$/m.test(bomo.record()));
    await touch.up(right);
    await expectKeys(page, expected, 'by touch');
  });

  // By the keyboard, the same.
  await withPage({viewport: {width: 900, height: 620}}, async ({page}) => {
    await startGame(page);
    const keys = page.keyboard;
    await keys.down('ArrowRight');
    await page.waitForFunction(() => /^move hito 52 112$/m.test(bomo.record()));
    await keys.down('KeyX');
    await page.waitForFunction(() => /^picture hito keru$/m.test(bomo.record()));
    await keys.up('KeyX');
    await page.waitForFunction(() => /^up 88 0$/m.test(bomo.record()));
    await keys.up('ArrowRight');
    await expectKeys(page, expected, 'by the keyboard');
  });
});

// Each case: steps, and the key events the record holds after each.
const centre = async (page, code) => {
  const box = await control(page, code).boundingBox();
  return {x: box.x + box.width / 2, y: box.y + box.height / 2};
};
const CASES = [
  {
    name: 'a finger that slides off → lets it go there, not at its lift',
    steps: [
      [async (page, touch, fingers) => {
        fingers.one = await touch.downOn(control(page, 'ArrowRight'));
      }, ['down 39 0']],
      [async (page, touch, fingers) => {
        const at = await centre(page, 'ArrowRight');
        await touch.slide(fingers.one, at.x, at.y - 90);
      }, ['down 39 0', 'up 39 0']],
      [(page, touch, fingers) => touch.up(fingers.one), ['down 39 0', 'up 39 0']],
    ],
  },
  {
    name: 'a finger that slides from ← onto → lets ← go and holds →',
    steps: [
      [async (page, touch, fingers) => {
        fingers.one = await touch.downOn(control(page, 'ArrowLeft'));
      }, ['down 37 0']],
      [async (page, touch, fingers) => {
        const at = await centre(page, 'ArrowRight');
        await touch.slide(fingers.one, at.x, at.y);
      }, ['down 37 0', 'up 37 0', 'down 39 0']],
      [(page, touch, fingers) => touch.up(fingers.one),
        ['down 37 0', 'up 37 0', 'down 39 0', 'up 39 0']],
    ],
  },
  {
    name: 'a cancelled touch lets its key go',
    steps: [
      [async (page, touch, fingers) => {
        fingers.one = await touch.downOn(control(page, 'ArrowRight'));
      }, ['down 39 0']],
      [(page, touch) => touch.cancel(), ['down 39 0', 'up 39 0']],
    ],
  },
  {
    // As a thumb does: the page must not take it for a scroll or a zoom.
    name: 'a finger that wanders on its control keeps holding it',
    steps: [
      [async (page, touch, fingers) => {
        fingers.one = await touch.downOn(control(page, 'ArrowRight'));
      }, ['down 39 0']],
      [async (page, touch, fingers) => {
        const at = await centre(page, 'ArrowRight');
        for (const [dx, dy] of [[0, -22], [0, 22], [-20, 10], [20, -10], [0, 0]]) {
          await touch.slide(fingers.one, at.x + dx, at.y + dy, 3);
        }
      }, ['down 39 0']],
      [(page, touch, fingers) => touch.up(fingers.one), ['down 39 0', 'up 39 0']],
    ],
  },
  {
    name: 'two fingers on → are one key: down at the first, up at the last lift',
    steps: [
      [async (page, touch, fingers) => {
        fingers.one = await touch.downOn(control(page, 'ArrowRight'));
        const box = await control(page, 'ArrowRight').boundingBox();
        fingers.two = await touch.down(box.x + 10, box.y + 10);
      }, ['down 39 0']],
      [(page, touch, fingers) => touch.up(fingers.one), ['down 39 0']],
      [(page, touch, fingers) => touch.up(fingers.two), ['down 39 0', 'up 39 0']],
    ],
  },
  {
    name: 'a finger on → when the page loses the focus: its key-up then, none at the lift',
    steps: [
      [async (page, touch, fingers) => {
        fingers.one = await touch.downOn(control(page, 'ArrowRight'));
      }, ['down 39 0']],
      [(page) => page.evaluate(() => window.dispatchEvent(new Event('blur'))),
        ['down 39 0', 'up 39 0']],
      [(page, touch, fingers) => touch.up(fingers.one), ['down 39 0', 'up 39 0']],
    ],
  },
];

for (const {name, steps} of CASES) {
  test(name, async () => {
    await withPage({device: PHONE}, async ({page}) => {
      const touch = await Touchscreen.of(page);
      await startGame(page, touch);
      const fingers = {};
      for (const [index, [step, keys]] of steps.entries()) {
        await step(page, touch, fingers);
        await expectKeys(page, keys, `after step ${index + 1}`);
        // The controls look held while their keys are, and only then.
        const held = new Set();
        for (const line of keys) {
          const [type, number] = line.split(' ');
          held[type === 'down' ? 'add' : 'delete'](number);
        }
        for (const [code, number] of [['ArrowLeft', '37'], ['ArrowRight', '39'], ['KeyZ', '90'],
          ['KeyX', '88']]) {
          assert.equal(await fill(page, code), held.has(number) ? WHITE : FLOOR,
              `${code} after step ${index + 1}`);
        }
      }
    });
  });
}

test('a mouse on a control: its key goes up when the mouse leaves it, held or not', async () => {
  // A desk with a touch screen: the controls come with the first touch,
  // then the mouse takes them.
  await withPage({viewport: {width: 900, height: 620}}, async ({page}) => {
    // The first touch starts the game too.
    const touch = await Touchscreen.of(page);
    await startGame(page, touch);
    await control(page, 'ArrowRight').waitFor({state: 'visible', timeout: 5000});
    const at = await centre(page, 'ArrowRight');
    await page.mouse.move(at.x, at.y);
    await page.mouse.down();
    await expectKeys(page, ['down 39 0'], 'pressed');
    // Dragged far off (over the canvas) and let go there: the control still
    // hears of the mouse, since it holds the pointer.
    await page.mouse.move(at.x + 300, at.y - 300, {steps: 4});
    await expectKeys(page, ['down 39 0', 'up 39 0'], 'dragged off');
    await page.mouse.up();
    await expectKeys(page, ['down 39 0', 'up 39 0'], 'let go');
    // A click on Z: its down and its up.
    const z = await centre(page, 'KeyZ');
    await page.mouse.click(z.x, z.y);
    await expectKeys(page, ['down 39 0', 'up 39 0', 'down 90 0', 'up 90 0'], 'clicked');
  });
});
