// Games played with a gamepad alone, through the Gamepad API: an init script
// puts a fake pad of the standard layout in place of the browser's
// (navigator.getGamepads), which the test presses as a player would. The
// stick walks right, the d-pad left, the west button punches and the north
// button kicks, until a strike drops a dummy; the trace holds only the
// keyboard's keys and replays on Linux. A button starts the page's first
// game; Start closes the "GAME OVER" dialog and then plays again.
// A pad unplugged with → held gives →'s key-up.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {
  SOURCE, assertReplaysOnLinux, splitRecord, startGame, useBrowserAndServer, waitForFirstFrame,
  showKeys, withPage,
} from './lib.mjs';
import {Seen, playToADrop} from './player.mjs';

useBrowserAndServer();

// Runs in the page before its scripts: one pad, plugged in, nothing held.
// pad.set(button, pressed), pad.stick(x), pad.unplug() and pad.plug() work
// it; each fires the browser's event for a pad plugged in or out.
const fakePad = () => {
  const pad = {
    index: 0,
    id: 'fake pad',
    connected: true,
    mapping: 'standard',
    timestamp: 0,
    axes: [0, 0, 0, 0],
    buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0})),
  };
  let pads = [pad, null, null, null];
  Object.defineProperty(Navigator.prototype, 'getGamepads',
      {configurable: true, value: () => pads});
  window.pad = {
    set(button, pressed) {
      pad.buttons[button] = {pressed, touched: pressed, value: pressed ? 1 : 0};
      pad.timestamp += 1;
    },
    stick(x) {
      pad.axes[0] = x;
      pad.timestamp += 1;
    },
    unplug() {
      pad.connected = false;
      pads = [null, null, null, null];
      dispatchEvent(new Event('gamepaddisconnected'));
    },
    plug() {
      pad.connected = true;
      pads = [pad, null, null, null];
      dispatchEvent(new Event('gamepadconnected'));
    },
  };
};

// The standard layout's buttons.
const SOUTH = 0;
const WEST = 2;
const NORTH = 3;
const START = 9;
const DPAD_LEFT = 14;
const DPAD_RIGHT = 15;

// The player's keys on the pad: → on the stick, the others on buttons.
const BUTTON_OF = {ArrowLeft: DPAD_LEFT, KeyZ: WEST, KeyX: NORTH};
const press = (page, code, down) => page.evaluate(([button, down]) => {
  if (button === null) {
    pad.stick(down ? 0.9 : 0.05);
  } else {
    pad.set(button, down);
  }
}, [code === 'ArrowRight' ? null : BUTTON_OF[code], down]);

// Presses and lets go of a button, waiting `ms` between.
async function pressButton(page, button, ms = 100) {
  await page.evaluate((button) => pad.set(button, true), button);
  await page.waitForTimeout(ms);
  await page.evaluate((button) => pad.set(button, false), button);
}

test('a pad starts a game, plays it to a drop, closes GAME OVER and plays again', async () => {
  await withPage({beforeLoad: fakePad}, async ({page}) => {
    // The first frame waits; a button on the pad starts the game, and goes
    // no further, held or let go.
    await waitForFirstFrame(page);
    await page.locator('#start').waitFor({state: 'visible', timeout: 5000});
    await page.evaluate((south) => pad.set(south, true), SOUTH);
    await page.waitForFunction(() => bomo.started, null, {timeout: 5000});
    await page.waitForFunction(() => bomo.record().split('\n').filter((l) => l === 'tick').length > 10);
    await page.evaluate((south) => pad.set(south, false), SOUTH);
    await page.waitForTimeout(100);
    assert.doesNotMatch(await page.evaluate(() => bomo.record()), /^(down|up) /m);
    const knock = await playToADrop(page, new Seen(), {
      down: (code) => press(page, code, true),
      up: (code) => press(page, code, false),
    });
    assert.ok(knock, `no dummy dropped within a minute; the trace ends: ${
      (await page.evaluate(() => bomo.record())).slice(-300)}`);
    await page.waitForFunction(() => /^text 0 0 SCORE 1$/m.test(bomo.record()));

    // The next dummy wins; Start on the pad closes the box, as Return does.
    await page.locator('#box[open]').waitFor({timeout: 30000});
    assert.equal(await page.locator('#box-text').textContent(), 'SCORE 1');
    await pressButton(page, START);
    await page.locator('#play-again').waitFor({state: 'visible', timeout: 5000});
    assert.equal(await page.locator('#box').evaluate((dialog) => dialog.open), false);
    const trace = await page.evaluate(() => bomo.record());

    // Start again: "Play again", and the new game gets no key of it.
    await pressButton(page, START);
    await page.waitForFunction(() => bomo.games === 2 && bomo.playing);
    await page.waitForFunction(() => bomo.record().split('\n').filter((l) => l === 'tick').length > 10);
    assert.doesNotMatch(await page.evaluate(() => bomo.record()), /^(down|up) /m);

    // Walked by the stick, struck by the buttons, a drop, the score, the end.
    for (const pattern of [/^down 39 0$/m, /^up 39 0$/m, /^down (88|90) 0$/m,
      /^move kao [^ ]* 112$/m, /^move bomo 384 175\.9999999999975$/m, /^text 0 0 SCORE 1$/m,
      /^message GAME OVER\|SCORE 1$/m, /\nend\n$/]) {
      assert.match(trace, pattern);
    }
    // Only the keyboard's keys, Shift 0, each key-down with its key-up.
    const keys = splitRecord(trace).events.filter((line) => /^(down|up) /.test(line));
    assert.deepEqual(keys.filter((line) => !/^(down|up) (37|39|88|90) 0$/.test(line)), []);
    for (const key of [37, 39, 88, 90]) {
      const downs = keys.filter((line) => line === `down ${key} 0`).length;
      const ups = keys.filter((line) => line === `up ${key} 0`).length;
      assert.equal(downs, ups, `${downs} key-downs and ${ups} key-ups of ${key}`);
    }
    await assertReplaysOnLinux(trace);
  });
});

// A press counts from the moment the page waits for it, even when it begins
// before the page's first look at the pads (a busy page may look late); a
// button already held then counts only once it has been let go.
test('a press of Start that begins before the page first looks counts; one held before does not', async () => {
  await withPage({beforeLoad: fakePad}, async ({page}) => {
    await waitForFirstFrame(page);
    await page.waitForFunction(() => bomo.firstPaintMs !== null);
    const quick = await page.evaluate((start) => new Promise((resolve) => {
      Module.pads.onPress(() => true, () => resolve('counted'), start);
      pad.set(start, true);
      setTimeout(() => pad.set(start, false), 60);
      setTimeout(() => resolve('missed'), 2000);
    }), START);
    assert.equal(quick, 'counted');

    const held = await page.evaluate((start) => new Promise((resolve) => {
      pad.set(start, true);
      let acted = false;
      Module.pads.onPress(() => true, () => {
        acted = true;
      }, start);
      setTimeout(() => {
        const whileHeld = acted;
        pad.set(start, false);
        setTimeout(() => {
          pad.set(start, true);
          setTimeout(() => resolve({whileHeld, afterAgain: acted}), 300);
        }, 300);
      }, 300);
    }), START);
    assert.deepEqual(held, {whileHeld: false, afterAgain: true});
  });
});

test('once a pad is seen, the page says which button does what, in the record\'s words', async () => {
  const record = readFileSync(path.join(SOURCE, 'assets/version-record.txt'), 'utf8');
  const gamepad = record.match(/^gamepad\s*=\s*(.*\S)\s*$/m)[1];
  assert.match(gamepad, /d-pad.*punch.*kick.*Start/);
  // Without a pad the line takes no room from the game.
  await withPage({}, async ({page}) => {
    await waitForFirstFrame(page);
    assert.equal(await page.locator('#keys #gamepad-keys').isVisible(), false);
  });
  await withPage({beforeLoad: fakePad}, async ({page}) => {
    await startGame(page);
    const line = page.locator('#keys #gamepad-keys');
    // Where the keys are folded away, with them under "How to play".
    await showKeys(page);
    await line.waitFor({state: 'visible', timeout: 5000});
    assert.equal(await line.textContent(), gamepad);
    // Under the keyboard's keys.
    const keys = await page.locator('#instruction').boundingBox();
    const box = await line.boundingBox();
    assert.ok(box.y >= keys.y + keys.height, JSON.stringify({keys, box}));
  });
});

test('a pad unplugged with → held gives its key-up, once', async () => {
  await withPage({beforeLoad: fakePad}, async ({page}) => {
    await startGame(page);
    await page.evaluate((right) => pad.set(right, true), DPAD_RIGHT);
    await page.waitForFunction(() => /^down 39 0$/m.test(bomo.record()));
    await page.evaluate(() => pad.unplug());
    await page.waitForFunction(() => /^up 39 0$/m.test(bomo.record()));
    // Plugged in again, still holding →, and let go: → goes down and up
    // once more, as a key pressed anew.
    await page.evaluate(() => pad.plug());
    await page.waitForFunction(() => bomo.record().match(/^down 39 0$/mg).length === 2);
    await page.evaluate((right) => pad.set(right, false), DPAD_RIGHT);
    await page.waitForFunction(() => bomo.record().match(/^up 39 0$/mg).length === 2);
    await page.waitForTimeout(200);
    const keys = (await page.evaluate(() => bomo.record())).split('\n')
        .filter((line) => /^(down|up) /.test(line));
    assert.deepEqual(keys, ['down 39 0', 'up 39 0', 'down 39 0', 'up 39 0']);
  });
});
