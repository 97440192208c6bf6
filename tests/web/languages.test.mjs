// The page speaks its reader's language: the address's ?lang= first, then
// the browser's language, then English; <html lang> and the title follow
// it. In Japanese no English sentence is left on the page, in what it shows
// or in what it tells a screen reader, whether a game waits, a record
// plays or a link is refused; the game's own texts stay as they are.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {SHOTS, SOURCE, waitForFirstFrame, withPage} from './lib.mjs';
import {phone, useBrowsersByRatio} from './touch.mjs';

const pages = useBrowsersByRatio();
const browserAt1 = () => pages.browserFor({deviceScaleFactor: 1});

const recordValue = (key) =>
  readFileSync(path.join(SOURCE, 'assets/version-record.txt'), 'utf8')
      .match(new RegExp(`^${key}\\s*=\\s*(.*\\S)\\s*$`, 'm'))[1];
const FIVE_POINTS = readFileSync(path.join(SOURCE, 'tests/fixtures/watch/five-points.code'), 'utf8')
    .trim();

const CHOICES = [
  {locale: 'en-US', query: '', language: 'en'},
  {locale: 'ja-JP', query: '', language: 'ja'},
  {locale: 'ja', query: '', language: 'ja'},
  {locale: 'en-US', query: '?lang=ja', language: 'ja'},
  {locale: 'ja-JP', query: '?lang=en', language: 'en'},
  {locale: 'en-GB', query: '?lang=JA-jp', language: 'ja'},
  // A language the page has not: the browser's, then English.
  {locale: 'ja-JP', query: '?lang=fr', language: 'ja'},
  {locale: 'fr-FR', query: '', language: 'en'},
  {locale: 'fr-FR', query: '?lang=', language: 'en'},
];

for (const {locale, query, language} of CHOICES) {
  test(`a browser in ${locale} opening bomo.html${query} is in ${language}`, async () => {
    const context = await (await browserAt1()).newContext({locale, viewport: {width: 1280, height: 800}});
    await withPage({context, url: `${pages.server.url}bomo.html${query}`}, async ({page}) => {
      await waitForFirstFrame(page);
      assert.equal(await page.evaluate(() => document.documentElement.lang), language);
      const summary = language === 'ja' ? recordValue('summary\\.ja') : recordValue('summary');
      assert.equal(await page.title(), `BOMO – ${summary}`);
      const instruction = language === 'ja' ? recordValue('string\\.Comments') :
                                              recordValue('instruction');
      assert.equal(await page.locator('#instruction').textContent(), instruction);
    });
  });
}

// Every run of two or more words of Latin letters that the page shows or
// names for a screen reader, less the game's own texts and the keys' names.
function englishOn(page) {
  return page.evaluate(() => {
    const allowed = /^(BOMO|SCORE|GAME OVER|OK|Space|Esc|Escape|Page Up|Page Down|PgUp PgDn|Home End|Home|End|Start|Z|X|A|B|Y)$/;
    const texts = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const element = node.parentElement;
      if (element.closest('script, style, [hidden]') === null && element.checkVisibility()) {
        texts.push(node.textContent);
      }
    }
    for (const element of document.querySelectorAll('[aria-label], [title], [aria-valuetext]')) {
      texts.push(element.getAttribute('aria-label') || '', element.getAttribute('title') || '',
                 element.getAttribute('aria-valuetext') || '');
    }
    return texts.flatMap((text) => text.match(/[A-Za-z]+(?:[ '][A-Za-z]+)+/g) || [])
        .filter((words) => !allowed.test(words));
  });
}

test('the Japanese page leaves no English sentence: waiting for the start, then watching', async () => {
  const context = await (await browserAt1()).newContext({locale: 'ja-JP', viewport: {width: 1280, height: 800}});
  await withPage({context, url: `${pages.server.url}bomo.html`}, async ({page}) => {
    await page.locator('#start').waitFor({state: 'visible', timeout: 20000});
    assert.deepEqual(await englishOn(page), [], 'waiting for the start');
    assert.equal(await page.locator('#start .on-keys').textContent(), 'キーを押すかタップして始めます');
    await page.screenshot({path: path.join(SHOTS, 'languages-ja-start.png')});

    await page.evaluate((code) => Module.page.choose({link: code}), FIVE_POINTS);
    await page.waitForFunction(() => bomo.watching && bomo.playing, null, {timeout: 20000});
    await page.locator('#timeline').waitFor({state: 'visible'});
    assert.equal(await page.locator('#watch-line strong').textContent(), '記録したゲームを再生中');
    await page.keyboard.press('Space');
    await page.waitForFunction(() => document.getElementById('watch-state').textContent === '一時停止中');
    assert.deepEqual(await englishOn(page), [], 'watching');
    assert.match(await page.locator('#timeline-slider').getAttribute('aria-valuetext'),
                 /^\d:\d\d \/ 0:10$/);
    await page.screenshot({path: path.join(SHOTS, 'languages-ja-watching.png')});
  });
});

test('a link that cannot be watched is refused in Japanese, its reason too, on the Japanese page', async () => {
  await withPage({device: phone('Galaxy S5'), browser: await pages.browserFor(phone('Galaxy S5')),
    url: `${pages.server.url}bomo.html?lang=ja#watch=${FIVE_POINTS.slice(0, 40)}`},
      async ({page}) => {
        const notice = page.locator('#notice');
        await notice.waitFor({state: 'visible', timeout: 20000});
        // The program's reason too, in the page's language.
        assert.equal(await notice.textContent(),
            'このリンクは再生できません: 書き換えられたか途中で切れています（圧縮データが壊れています）。');
        assert.deepEqual(await englishOn(page), []);
        await page.screenshot({path: path.join(SHOTS, 'languages-ja-refused-360.png')});
      });
});
