// The page as a screen reader and a voice user meet it: axe-core, with every
// rule on (the experimental ones too), finds no violation in any of the
// page's states, on a desk and on a phone: at rest under its first frame, in
// a game, with the "GAME OVER" dialog open, after the game, and while
// watching it.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {axeViolations as violations, openPage, startGame, waitForGameOver} from './lib.mjs';
import {phone, useBrowsersByRatio} from './touch.mjs';

const pages = useBrowsersByRatio();

const desk = {name: 'a desk', viewport: {width: 1280, height: 800}, deviceScaleFactor: 1};

for (const device of [desk, phone('Pixel 5')]) {
  test(`no accessibility violation in any state of the page on ${device.name}`, async () => {
    const browser = await pages.browserFor(device);
    const {context, page, problems} = await openPage(browser, `${pages.server.url}bomo.html`,
        device === desk ? {viewport: desk.viewport} : {device});
    const found = {};
    try {
      await page.locator('#start').waitFor({state: 'visible', timeout: 20000});
      found['at rest'] = await violations(page);
      await startGame(page);
      found['in a game'] = await violations(page);
      // Left alone, the dummy wins.
      await waitForGameOver(page);
      found['with the GAME OVER dialog'] = await violations(page);
      await page.keyboard.press('Enter');
      await page.locator('#play-again').waitFor({state: 'visible', timeout: 5000});
      found['after the game'] = await violations(page);
      await page.locator('#watch').click();
      await page.waitForFunction(() => bomo.watching && bomo.playing, null, {timeout: 10000});
      found['while watching'] = await violations(page);
    } finally {
      await context.close();
    }
    assert.deepEqual(found, {
      'at rest': [], 'in a game': [], 'with the GAME OVER dialog': [], 'after the game': [],
      'while watching': [],
    });
    assert.deepEqual(problems, []);
  });
}
