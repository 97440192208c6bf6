// The Keys panel: the player binds the game's actions to keys of their own
// choosing, as the desktops' --keys does. The rules still get the game's own
// numbers (J punching is 90, as Z was), and a key moved away from gives 0,
// as on the desktops, so that the record replays on Linux as it is. A clash,
// a modifier or a speed's digit is refused with one line and the old key
// kept; the choice outlives a reload; "Usual keys" brings the usual ones
// back; a gamepad's punch and kick may change places. The panel fits a
// phone and a desk, in English and in Japanese, with nothing axe-core
// finds.
import assert from 'node:assert/strict';
import path from 'node:path';
import {test} from 'node:test';

import {
  SHOTS, assertReplaysOnLinux, axeViolations, openPage, startGame, waitForFirstFrame,
  waitForGameOver,
} from './lib.mjs';
import {Touchscreen, phone, useBrowsersByRatio} from './touch.mjs';

const pages = useBrowsersByRatio();
const desk = {name: 'desk', viewport: {width: 1280, height: 800}, deviceScaleFactor: 1};

async function openDesk(body, {url = 'bomo.html', beforeLoad} = {}) {
  const browser = await pages.browserFor(desk);
  const opened = await openPage(browser, `${pages.server.url}${url}`,
      {viewport: desk.viewport, beforeLoad});
  try {
    await body(opened);
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.problems, []);
}

// The row of an action in the open panel, by its name as the panel shows it.
const row = (page, name) => page.locator('#keys-rows li').filter({
  has: page.locator('.keys-action', {hasText: new RegExp(`^${name}$`)}),
});
const keyOf = (page, name) => row(page, name).locator('kbd').textContent();
const said = (page) => page.locator('#keys-said').textContent();

async function openPanel(page) {
  await page.locator('#keys-open').click();
  await page.locator('#keys-panel[open]').waitFor({timeout: 5000});
  await page.locator('#keys-play li').first().waitFor({timeout: 5000});
}

// Presses the action's Change and then `key`; resolves with the panel's line.
async function bind(page, name, key) {
  await row(page, name).locator('button').click();
  await page.keyboard.press(key);
  return said(page);
}

const downs = (record) => [...record.matchAll(/^down (\d+) \d+$/mg)].map((match) => Number(match[1]));

test('keys bound in the panel reach the rules as the game\'s own; the usual ones as nothing; ' +
    'clashes, modifiers and speeds refused', async () => {
  await openDesk(async ({page}) => {
    await waitForFirstFrame(page);
    await page.locator('#start').waitFor({state: 'visible', timeout: 5000});
    await openPanel(page);
    // The usual keys, as the desktops have them.
    assert.deepEqual(await Promise.all(['walk left', 'walk right', 'punch', 'kick', 'pause',
      'the drop before', 'stop'].map((name) => keyOf(page, name))),
    ['Left', 'Right', 'Z', 'X', 'Space / Return', 'PageUp / Z', 'Escape']);

    assert.equal(await bind(page, 'punch', 'j'), 'J is now the key to punch.');
    await bind(page, 'kick', 'k');
    await bind(page, 'walk left', 'a');
    await bind(page, 'walk right', 'd');
    assert.deepEqual(await Promise.all(['walk left', 'walk right', 'punch', 'kick']
        .map((name) => keyOf(page, name))), ['A', 'D', 'J', 'K']);

    // Refused, each with its line, the old key kept, the panel still waiting.
    const refusals = [
      ['kick', 'j', 'J is bound to both punch and kick'],
      ['walk right', 'a', 'A is bound to both walk left and walk right'],
      ['pause', 'PageDown', 'PageDown is bound to both pause and the drop after'],
      ['punch', 'Shift', 'Shift is a modifier key: it cannot be bound.'],
      ['punch', 'Control', 'Control is a modifier key: it cannot be bound.'],
      ['punch', 'Meta', 'Meta is a modifier key: it cannot be bound.'],
      ['a tick back', '3', '3 sets the speed while watching: it cannot be bound.'],
    ];
    for (const [name, key, line] of refusals) {
      const before = await keyOf(page, name);
      assert.equal(await bind(page, name, key), line, `${name} on ${key}`);
      assert.equal(await keyOf(page, name), before, `${name} on ${key}`);
      // Escape gives up waiting; the panel stays open.
      await page.keyboard.press('Escape');
      assert.equal(await said(page), 'No key was changed.');
      assert.equal(await page.locator('#keys-panel').evaluate((panel) => panel.open), true);
    }
    // A digit is a key like any other in a game.
    assert.equal(await bind(page, 'punch', '3'), '3 is now the key to punch.');
    await bind(page, 'punch', 'j');
    // No key went to the game meanwhile, and it has not started.
    assert.equal(await page.evaluate(() => bomo.started), false);

    await page.locator('#keys-close').click();
    await startGame(page);
    for (const key of ['j', 'k', 'a', 'd', 'z', 'x', 'ArrowLeft', 'ArrowRight']) {
      await page.keyboard.press(key);
      await page.waitForTimeout(30);
    }
    await page.waitForFunction(() => (bomo.record().match(/^up /mg) || []).length >= 8,
        null, {timeout: 5000});
    const record = await page.evaluate(() => bomo.record());
    assert.deepEqual(downs(record), [90, 88, 37, 39, 0, 0, 0, 0]);
    // The page's own controls still send the game's own keys.
    await page.evaluate(() => {
      bomo.key('down', 'KeyZ', 'z');
      bomo.key('up', 'KeyZ', 'z');
    });
    await page.waitForFunction(() => (bomo.record().match(/^down /mg) || []).length >= 9);
    assert.equal(downs(await page.evaluate(() => bomo.record()))[8], 90);
    // Not reachable while the game runs.
    assert.equal(await page.locator('#keys-open').isVisible(), false);
    await waitForGameOver(page);
    await page.keyboard.press('Enter');
    await page.locator('#play-again').waitFor({state: 'visible', timeout: 5000});
    // The record is the one the Linux build replays.
    await assertReplaysOnLinux(await page.evaluate(() => bomo.record()));

    // Kept in this browser: the next visit has them, in force.
    await page.reload();
    await startGame(page);
    await page.keyboard.press('j');
    await page.keyboard.press('z');
    await page.waitForFunction(() => (bomo.record().match(/^down /mg) || []).length >= 2);
    assert.deepEqual(downs(await page.evaluate(() => bomo.record())), [90, 0]);
    await waitForGameOver(page);
    await page.keyboard.press('Enter');
    await page.locator('#play-again').waitFor({state: 'visible', timeout: 5000});
    // Between games the panel opens; its keys are the kept ones; the usual
    // ones come back and stay back.
    await openPanel(page);
    assert.equal(await keyOf(page, 'punch'), 'J');
    await page.locator('#keys-usual').click();
    assert.deepEqual(await Promise.all(['walk left', 'walk right', 'punch', 'kick']
        .map((name) => keyOf(page, name))), ['Left', 'Right', 'Z', 'X']);
    assert.equal(await said(page), 'The usual keys are back.');
    // Escape closes the panel when no key is awaited; the focus goes back.
    await page.keyboard.press('Escape');
    assert.equal(await page.locator('#keys-panel').evaluate((panel) => panel.open), false);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'keys-open');
    await page.locator('#play-again').click();
    await page.waitForFunction(() => bomo.games === 2 && bomo.playing);
    await page.keyboard.press('z');
    await page.keyboard.press('j');
    await page.waitForFunction(() => (bomo.record().match(/^down /mg) || []).length >= 2);
    assert.deepEqual(downs(await page.evaluate(() => bomo.record())), [90, 74]);
    await page.reload();
    await waitForFirstFrame(page);
    await openPanel(page);
    assert.equal(await keyOf(page, 'punch'), 'Z');
    assert.equal(await page.evaluate(() => localStorage.getItem('bomo-keys')), null);
  });
});

test('the watching\'s keys are bound apart from play\'s', async () => {
  await openDesk(async ({page}) => {
    await waitForFirstFrame(page);
    await openPanel(page);
    // Left walks in a game and steps back while watching: binding one
    // leaves the other.
    await bind(page, 'a tick back', 'q');
    assert.deepEqual([await keyOf(page, 'walk left'), await keyOf(page, 'a tick back')],
        ['Left', 'Q']);
    assert.equal(await bind(page, 'pause', 'q'), 'Q is bound to both pause and a tick back');
    assert.equal(await bind(page, 'walk left', 'q'), 'Q is now the key to walk left.');
    assert.equal(await page.evaluate(() => localStorage.getItem('bomo-keys')),
        'left=Q, back=Q');
  });
});

test('where the keys fold away under "How to play", the panel opens from among them', async () => {
  const browser = await pages.browserFor(desk);
  const {context, page, problems} = await openPage(browser, `${pages.server.url}bomo.html`,
      {viewport: {width: 1024, height: 600}});
  try {
    await waitForFirstFrame(page);
    assert.equal(await page.locator('#keys-open').isVisible(), false);
    await page.locator('#how-to-play').click();
    await page.locator('#keys-open-folded').click();
    await page.locator('#keys-panel[open]').waitFor({timeout: 5000});
    await page.locator('#keys-play li').first().waitFor({timeout: 5000});
    await page.keyboard.press('Escape');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'keys-open-folded');
  } finally {
    await context.close();
  }
  assert.deepEqual(problems, []);
});

// Runs in the page before its scripts: one pad of the standard layout (as
// gamepad.test.mjs has it), worked by pad.set(button, pressed).
const fakePad = () => {
  const pad = {
    index: 0, id: 'fake pad', connected: true, mapping: 'standard', timestamp: 0,
    axes: [0, 0, 0, 0],
    buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0})),
  };
  Object.defineProperty(Navigator.prototype, 'getGamepads',
      {configurable: true, value: () => [pad, null, null, null]});
  window.pad = {
    set(button, pressed) {
      pad.buttons[button] = {pressed, touched: pressed, value: pressed ? 1 : 0};
      pad.timestamp += 1;
    },
  };
};
const SOUTH = 0;
const EAST = 1;
const WEST = 2;
const NORTH = 3;

test('a gamepad\'s punch and kick change places when the panel says so, and stay so', async () => {
  await openDesk(async ({page}) => {
    await waitForFirstFrame(page);
    await openPanel(page);
    const swap = page.getByLabel('Swap punch and kick on a gamepad');
    assert.equal(await swap.isChecked(), false);
    await swap.check();
    assert.equal(await page.evaluate(() => localStorage.getItem('bomo-keys')), 'pad=swapped');
    await page.locator('#keys-close').click();
    await startGame(page);
    // South and west kick, east and north punch.
    for (const button of [SOUTH, WEST, EAST, NORTH]) {
      await page.evaluate((button) => pad.set(button, true), button);
      await page.waitForTimeout(60);
      await page.evaluate((button) => pad.set(button, false), button);
      await page.waitForTimeout(60);
    }
    await page.waitForFunction(() => (bomo.record().match(/^up /mg) || []).length >= 4,
        null, {timeout: 5000});
    assert.deepEqual(downs(await page.evaluate(() => bomo.record())), [88, 88, 90, 90]);
    await waitForGameOver(page);
    await page.keyboard.press('Enter');
    await page.locator('#play-again').waitFor({state: 'visible', timeout: 5000});
    await page.reload();
    await waitForFirstFrame(page);
    await openPanel(page);
    assert.equal(await page.getByLabel('Swap punch and kick on a gamepad').isChecked(), true);
    // The usual keys are the usual pad too.
    await page.locator('#keys-usual').click();
    assert.equal(await swap.isChecked(), false);
  }, {beforeLoad: fakePad});
});

// The panel open on a screen: whole on it, its controls 44 px or more on a
// touch screen, named for a screen reader; a screenshot to look at.
async function lookAtPanel(page, shot, touch) {
  const seen = await page.evaluate(() => {
    const box = (element) => element.getBoundingClientRect().toJSON();
    const panel = document.getElementById('keys-panel');
    return {
      view: {width: innerWidth, height: innerHeight},
      panel: box(panel),
      scrolls: panel.scrollHeight > panel.clientHeight + 1,
      controls: [...panel.querySelectorAll('button, input, label')].map((element) =>
        ({name: element.id || element.textContent, ...box(element)})),
    };
  });
  const where = `${shot}: ${JSON.stringify(seen)}`;
  assert.ok(seen.panel.left >= 0 && seen.panel.top >= 0 && seen.panel.right <= seen.view.width &&
      seen.panel.bottom <= seen.view.height, `the panel is not whole: ${where}`);
  for (const control of seen.controls) {
    assert.ok(control.left >= seen.panel.left && control.right <= seen.panel.right,
        `${control.name} sticks out: ${where}`);
    if (touch && control.name !== 'keys-pad-swap') {
      assert.ok(control.height >= 44, `${control.name} is ${control.height} px tall: ${where}`);
    }
  }
  assert.deepEqual(await axeViolations(page), [], shot);
  await page.screenshot({path: path.join(SHOTS, `keys-panel-${shot}.png`)});
  if (seen.scrolls) {
    // Its foot, scrolled to.
    await page.locator('#keys-close').scrollIntoViewIfNeeded();
    await page.screenshot({path: path.join(SHOTS, `keys-panel-${shot}-foot.png`)});
  }
  return seen;
}

for (const language of ['en', 'ja']) {
  const url = `bomo.html${language === 'en' ? '' : '?lang=ja'}`;
  const named = language === 'en' ? {punch: 'punch', kick: 'kick'} : {punch: 'パンチ', kick: 'キック'};

  test(`the panel on a desk at 1280 x 800, in ${language}`, async () => {
    await openDesk(async ({page}) => {
      await waitForFirstFrame(page);
      await page.locator('#start').waitFor({state: 'visible', timeout: 5000});
      const canvas = await page.locator('#screen').boundingBox();
      await openPanel(page);
      // Waiting for a key, with a refusal said.
      await bind(page, named.kick, 'z');
      const seen = await lookAtPanel(page, `desk-${language}`, false);
      assert.equal(seen.scrolls, false);
      assert.equal(await said(page), language === 'en' ? 'Z is bound to both punch and kick'
        : 'Z がパンチとキックの両方に割り当てられています');
      await page.keyboard.press('Escape');
      await page.keyboard.press('Escape');
      assert.deepEqual(await page.locator('#screen').boundingBox(), canvas);
    }, {url});
  });

  test(`the panel on a phone at 360 x 740 after a game, in ${language}`, async () => {
    const device = phone('Galaxy S8');
    const {context, page, problems} = await openPage(await pages.browserFor(device),
        `${pages.server.url}${url}`, {device});
    try {
      const touch = await Touchscreen.of(page);
      // On a touch screen the panel opens between games.
      await startGame(page, touch);
      assert.equal(await page.locator('#keys-open').isVisible(), false);
      await waitForGameOver(page);
      await touch.tap(page.locator('#box-ok'));
      await page.locator('#play-again').waitFor({state: 'visible', timeout: 5000});
      const canvas = await page.locator('#screen').boundingBox();
      const open = await page.locator('#keys-open').boundingBox();
      assert.ok(open.width >= 44 && open.height >= 44, JSON.stringify(open));
      await touch.tap(page.locator('#keys-open'));
      await page.locator('#keys-panel[open]').waitFor({timeout: 5000});
      await touch.tap(row(page, named.punch).locator('button'));
      await lookAtPanel(page, `phone-${language}`, true);
      await touch.tap(page.locator('#keys-close'));
      assert.deepEqual(await page.locator('#screen').boundingBox(), canvas);
    } finally {
      await context.close();
    }
    assert.deepEqual(problems, []);
  });
}
