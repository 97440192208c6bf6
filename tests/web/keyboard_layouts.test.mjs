// The keys that play are the keys marked so, on US, French, German and Dvorak
// keyboards, as on the desktops: each key goes to the page as such a
// keyboard sends it (its place, KeyboardEvent.code, and what the layout
// prints on it, KeyboardEvent.key), and the record shows the key number the
// game got. The key marked Z punches (90) and the key marked X kicks (88)
// wherever the layout puts them; the key at the US Z's place is the letter
// printed on it there; the digit row is digits (the watch's speed keys),
// though the French one gives signs first.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {startGame, useBrowserAndServer, withPage} from './lib.mjs';

useBrowserAndServer();

// [code, key, the classic number the browser gives as keyCode, the number
// the game must get]
const layouts = {
  'US': [
    ['KeyZ', 'z', 90, 90], ['KeyX', 'x', 88, 88], ['Digit1', '1', 49, 49], ['Digit4', '4', 52, 52],
  ],
  'French': [
    ['KeyW', 'z', 90, 90], ['KeyX', 'x', 88, 88], ['KeyZ', 'w', 87, 87],
    ['Digit1', '&', 49, 49], ['Digit4', "'", 52, 52],
  ],
  'German': [
    ['KeyY', 'z', 90, 90], ['KeyX', 'x', 88, 88], ['KeyZ', 'y', 89, 89],
    ['Digit4', '4', 52, 52],
  ],
  'Dvorak': [
    ['Slash', 'z', 90, 90], ['KeyB', 'x', 88, 88], ['KeyZ', ';', 186, 186],
    ['KeyX', 'q', 81, 81], ['Digit4', '4', 52, 52],
  ],
};

for (const [name, keys] of Object.entries(layouts)) {
  test(`the keys marked Z and X punch and kick on a ${name} keyboard`, async () => {
    await withPage({}, async ({context, page}) => {
      await startGame(page);
      const session = await context.newCDPSession(page);
      for (const [code, key, keyCode] of keys) {
        await session.send('Input.dispatchKeyEvent', {
          type: 'keyDown', code, key, text: key, unmodifiedText: key,
          windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode,
        });
        await session.send('Input.dispatchKeyEvent', {
          type: 'keyUp', code, key, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode,
        });
      }
      const expected = keys.map(([, , , number]) => `down ${number} 0`);
      await page.waitForFunction((count) =>
        bomo.record().split('\n').filter((line) => line.startsWith('down ')).length >= count,
      expected.length, {timeout: 10000});
      const downs = (await page.evaluate(() => bomo.record())).split('\n')
          .filter((line) => line.startsWith('down '));
      assert.deepEqual(downs, expected);
    });
  });
}
