// The page as a whole: its heading and landmarks, the frame around the game
// (its contrast worked out from the page's own styles), the focus shown on
// what takes it, and the full screen, by its button and by Alt+Enter, there
// and back.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {
  server, startGame, useBrowserAndServer, waitForFirstFrame, withPage,
} from './lib.mjs';

useBrowserAndServer();

// The relative luminance of an sRGB colour given as CSS gives it, and the
// contrast ratio of two.
function luminance(colour) {
  const channels = colour.match(/\d+(\.\d+)?/g).slice(0, 3).map((value) => {
    const c = Number(value) / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * channels[0] + 0.7152 * channels[1] + 0.0722 * channels[2];
}
function contrast(a, b) {
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

test('contrast works out as it is defined', () => {
  assert.equal(contrast('rgb(0, 0, 0)', 'rgb(255, 255, 255)'), 21);
  assert.equal(contrast('rgb(204, 204, 204)', 'rgb(255, 255, 255)').toFixed(2), '1.61');
});

test('a heading, landmarks, a live region for the score', async () => {
  await withPage({}, async ({page}) => {
    await waitForFirstFrame(page);
    const found = await page.evaluate(() => ({
      headings: [...document.querySelectorAll('h1')].map((heading) => heading.textContent),
      main: document.querySelectorAll('main').length,
      gameInMain: document.querySelector('main #screen') !== null,
      regions: [...document.querySelectorAll('section[aria-label]')]
          .map((section) => section.getAttribute('aria-label')),
      score: (() => {
        const score = document.getElementById('score');
        return {role: score.getAttribute('role'), live: score.getAttribute('aria-live')};
      })(),
    }));
    assert.deepEqual(found, {
      headings: ['BOMO'], main: 1, gameInMain: true,
      regions: ['How to play', 'Touch controls'],
      score: {role: 'status', live: 'polite'},
    });
  });
});

// A person who works the page by voice says what a control shows: its
// name starts with its visible words (the touch buttons, the watching's
// speeds, the best game's buttons), whether or not it shows now.
test('every control\'s name starts with the words it shows', async () => {
  await withPage({}, async ({page}) => {
    await waitForFirstFrame(page);
    const controls = await page.evaluate(() => [...document.querySelectorAll('button, a')]
        .map((control) => {
          const words = [];
          const walk = (node) => {
            if (node.nodeType === Node.TEXT_NODE) {
              words.push(...node.textContent.split(/\s+/).filter((word) => word !== ''));
            } else if (node.nodeType === Node.ELEMENT_NODE &&
                       node.getAttribute('aria-hidden') !== 'true') {
              node.childNodes.forEach(walk);
            }
          };
          control.childNodes.forEach(walk);
          return {
            shown: words.join(' '),
            name: (control.getAttribute('aria-label') || words.join(' ')).trim(),
          };
        }));
    assert.ok(controls.length > 10);
    for (const control of controls) {
      if (control.shown !== '') {
        assert.ok(control.name.toLowerCase().startsWith(control.shown.toLowerCase()),
            `"${control.name}" does not start with "${control.shown}"`);
      }
    }
    const names = controls.map((control) => control.name);
    for (const name of ['Z punch', 'X kick', '8x (8 times the speed, key 4)']) {
      assert.ok(names.includes(name), name);
    }
  });
});

// The page loads nothing from elsewhere, and says so: its policy allows its
// own origin, the module's compiling and the inline parts the build put
// there, by their hashes; the server sends the same policy. (Every page test
// fails on a breach of it: lib.mjs.)
test('a Content Security Policy in the page and from its server', async () => {
  await withPage({}, async ({page}) => {
    const answer = await page.goto(`${server.url}bomo.html`);
    await waitForFirstFrame(page);
    const policy = await page.evaluate(() =>
      document.querySelector('meta[http-equiv="Content-Security-Policy"]').content);
    assert.equal(answer.headers()['content-security-policy'], policy);
    const directives = new Map(policy.split(';').map((part) => {
      const [name, ...sources] = part.trim().split(/\s+/);
      return [name, sources];
    }));
    assert.deepEqual(directives.get('default-src'), ["'self'"]);
    assert.deepEqual(directives.get('object-src'), ["'none'"]);
    const scripts = directives.get('script-src');
    assert.deepEqual(scripts.slice(0, 2), ["'self'", "'wasm-unsafe-eval'"]);
    const inline = await page.evaluate(() =>
      [...document.querySelectorAll('script:not([src])')].length);
    assert.equal(scripts.filter((source) => source.startsWith("'sha256-")).length, inline);
    assert.ok(!policy.includes('unsafe-inline') && !policy.includes("'unsafe-eval'"), policy);
  });
});

test('the frame around the game stands out 3:1 or more from the page', async () => {
  await withPage({}, async ({page}) => {
    await waitForFirstFrame(page);
    const look = await page.evaluate(() => {
      const frame = getComputedStyle(document.getElementById('screen'));
      return {
        style: frame.outlineStyle,
        width: parseFloat(frame.outlineWidth),
        colour: frame.outlineColor,
        page: getComputedStyle(document.body).backgroundColor,
      };
    });
    assert.equal(look.style, 'solid');
    assert.ok(look.width >= 1, JSON.stringify(look));
    const ratio = contrast(look.colour, look.page);
    assert.ok(ratio >= 3, `${look.colour} on ${look.page}: ${ratio.toFixed(2)}:1`);
  });
});

test('the focus shows on the page\'s buttons, the dialog\'s OK and "Play again"', async () => {
  const outline = (page) => page.evaluate(() => {
    const style = getComputedStyle(document.activeElement);
    return {id: document.activeElement.id, style: style.outlineStyle,
            width: parseFloat(style.outlineWidth)};
  });
  const shown = (seen, id) => {
    assert.equal(seen.id, id);
    assert.ok(seen.style !== 'none' && seen.width >= 2, JSON.stringify(seen));
  };
  await withPage({}, async ({page}) => {
    await startGame(page);
    // At 480 x 400 the keys are folded under "How to play".
    await page.keyboard.press('Tab');
    shown(await outline(page), 'full-screen');
    await page.keyboard.press('Tab');
    shown(await outline(page), 'how-to-play');
    await page.locator('#box[open]').waitFor({timeout: 30000});
    shown(await outline(page), 'box-ok');
    await page.keyboard.press('Enter');
    await page.locator('#play-again').waitFor({state: 'visible', timeout: 5000});
    shown(await outline(page), 'play-again');
  });
});

test('full screen by its button and by Alt+Enter: only the game, larger; back to the same layout',
    async () => {
      const state = (page) => page.evaluate(() => ({
        full: document.fullscreenElement === document.documentElement,
        pressed: document.getElementById('full-screen').getAttribute('aria-pressed'),
        canvas: JSON.stringify(document.getElementById('screen').getBoundingClientRect()),
        scale: bomo.scale,
        // What shows besides the game.
        shown: ['controls', 'keys'].filter((id) =>
          document.getElementById(id).checkVisibility()),
      }));
      // 1280 x 800: in the window the game shows at 2 beside the keys; the
      // whole screen holds it at 3 (1257 x 726).
      await withPage({viewport: {width: 1280, height: 800}}, async ({page}) => {
        await startGame(page);
        const windowed = await state(page);
        assert.equal(windowed.full, false);
        assert.equal(windowed.pressed, 'false');
        assert.equal(windowed.scale, 2);
        assert.deepEqual(windowed.shown, ['controls', 'keys']);

        // In by Alt+Enter, then by the button; out by Alt+Enter (in the full
        // screen the button shows no more than the rest of the page). The
        // game is left alone, and its dialog takes the keys from about 4.6 s
        // on.
        const ways = [
          ['Alt+Enter', () => page.keyboard.press('Alt+Enter')],
          ['the button', () => page.locator('#full-screen').click()],
        ];
        for (const [name, switchIn] of ways) {
          for (const full of [true, false]) {
            await (full ? switchIn() : page.keyboard.press('Alt+Enter'));
            await page.waitForFunction((want) =>
              (document.fullscreenElement !== null) === want, full, {timeout: 5000});
            // The layout follows at once, in and out.
            await page.waitForTimeout(100);
            const seen = await state(page);
            assert.equal(seen.pressed, String(full), name);
            if (full) {
              assert.equal(seen.scale, 3, name);
              assert.deepEqual(seen.shown, [], `${name}: only the game in the full screen`);
            } else {
              assert.deepEqual(seen, windowed, `${name}: back from the full screen`);
            }
          }
          if (name === 'Alt+Enter') {
            // The game gets its keys as the desktop's game does.
            const record = await page.evaluate(() => bomo.record());
            assert.equal(record.match(/^down 13 4$/mg).length, 2);
          }
        }
      });
    });
