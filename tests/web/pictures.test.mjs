// The stored pictures as the browser's decoder gives them (the page
// bomo-picture-dump.html of the web build) against giflib's on Linux
// (bomo-picture-dump of the Linux build): the same palettes, the same
// pixels.
import assert from 'node:assert/strict';
import path from 'node:path';
import {test} from 'node:test';

import {LINUX_BUILD, WEB_BUILD, run, serve, startBrowser, withPage} from './lib.mjs';

test('the browser decodes every stored picture as giflib does', async () => {
  const linux = await run(path.join(LINUX_BUILD, 'tools/picture-dump/bomo-picture-dump'), [], '');
  assert.equal(linux.status, 0, linux.stderr);
  assert.match(linux.stdout, /^picture kao 32 22$/m);

  const browser = await startBrowser();
  const server = await serve(path.join(WEB_BUILD, 'picture-dump'));
  try {
    const printed = [];
    const onConsole = (message) => {
      if (message.type() === 'log') {
        printed.push(message.text());
      }
    };
    await withPage({browser, url: `${server.url}bomo-picture-dump.html`, onConsole},
        async ({page}) => {
          const deadline = Date.now() + 20000;
          while (!printed.includes('end') && Date.now() < deadline) {
            await page.waitForTimeout(50);
          }
        });
    assert.ok(printed.includes('end'), `the page printed: ${printed.slice(-3).join(' | ')}`);
    const dumped = printed.slice(printed.indexOf(printed.find((line) =>
      line.startsWith('picture '))));
    assert.equal(dumped.join('\n') + '\n', linux.stdout);
  } finally {
    await browser.close();
    server.server.close();
  }
});
