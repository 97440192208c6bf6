// What the page's own scripts do with outside input before the program gets
// it, given generated inputs (the same every run: a seeded generator):
// the address's fragment, a record file opened or dropped, and the best game
// kept in the browser's storage, which anything on this origin could have
// changed. The program's own reading of records and links is fuzzed in C++
// (tests/fuzz).
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';
import vm from 'node:vm';

import {WEB_BUILD} from './lib.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const linksScript = readFileSync(path.join(here, '../../platform/web/web_links.js'), 'utf8');
// The page's words, in English, as the page has them (the build's table).
const wordsScripts = [path.join(WEB_BUILD, 'platform/web/web_texts.js'),
  path.join(here, '../../platform/web/web_words.js')].map((file) => readFileSync(file, 'utf8'));

const RECORD_LIMIT = 64 << 20;
const LINK_LIMIT = 1000000;
const ROUNDS = 4000;

// mulberry32: a small seeded generator.
function generator(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6D2B79F5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Texts made of the pieces outside input is made of: the page's own words,
// base64url, markup, quotes, control characters, escapes, other scripts.
const pieces = ['#watch=', '#', 'watch=', 'A', 'Qx', '-', '_', '0', '=', '%23', '%00', '<img src=x>',
  '"', '\'', '\\', '\n', '\r', '\0', '\u202e', '\ud800', 'é', '木', '💥', ' ', '{', '}', ':',
  '"score":', '"code":', '1e3', '-1', '3.5', 'null', 'true', '[]', 'AQDSAu-N'];
function texts(random) {
  return () => {
    let text = '';
    const length = Math.floor(random() * 12);
    for (let i = 0; i < length; i++) {
      text += pieces[Math.floor(random() * pieces.length)];
    }
    return text;
  };
}

// web_links.js in a context of its own, with a page that notes what it is
// told and a storage that holds what the test puts in it.
function loadLinks() {
  const told = [];
  const chosen = [];
  const stored = new Map();
  const element = () => ({hidden: true, textContent: '', value: ''});
  const elements = new Map();
  const context = vm.createContext({
    Module: {
      controls: {paces: ['1', '3/4', '1/2']},
      page: {
        recordLimit: RECORD_LIMIT,
        linkLimit: LINK_LIMIT,
        say: (text) => told.push(text),
        choose: (choice) => chosen.push(choice),
        element: (id) => elements.get(id) ?? elements.set(id, element()).get(id),
        refit: () => {},
      },
    },
    localStorage: {
      getItem: (key) => (stored.has(key) ? stored.get(key) : null),
      setItem: (key, value) => stored.set(key, String(value)),
    },
    Uint8Array,
    JSON,
    Number,
    URLSearchParams,
    location: {search: ''},
    navigator: {languages: ['en']},
    document: {documentElement: {}, title: ''},
  });
  for (const script of wordsScripts) {
    vm.runInContext(script, context);
  }
  vm.runInContext(linksScript, context);
  return {links: context.Module.links, told, chosen, stored, elements};
}

const wellFormedBest = (best) => best === null ||
    (Number.isInteger(best.score) && best.score >= 0 && typeof best.code === 'string' &&
     /^[A-Za-z0-9_-]+$/.test(best.code) && best.code.length <= LINK_LIMIT);

test('a fragment gives a link\'s CODE exactly when it starts with #watch=', () => {
  const {links} = loadLinks();
  const random = generator(1);
  const text = texts(random);
  for (let i = 0; i < ROUNDS; i++) {
    const hash = (random() < 0.5 ? '#watch=' : '') + text();
    const code = links.codeOf(hash);
    if (hash.startsWith('#watch=')) {
      assert.equal(code, hash.slice(7), hash);
    } else {
      assert.equal(code, null, hash);
    }
  }
});

test('a record file reaches the program whole, or is refused in one line that shows its name as text', async () => {
  const random = generator(2);
  const text = texts(random);
  for (let i = 0; i < ROUNDS; i++) {
    const {links, told, chosen} = loadLinks();
    const name = text();
    const bytes = new Uint8Array(Math.floor(random() * 64)).map(() => Math.floor(random() * 256));
    const roll = random();
    // Its size as the browser gives it: the bytes', or over the bound.
    const size = roll < 0.2 ? RECORD_LIMIT + 1 + Math.floor(random() * 1e9) : bytes.length;
    const unreadable = roll > 0.9;
    const file = {
      name,
      size,
      arrayBuffer: async () => {
        if (unreadable) {
          throw new Error('the file was moved');
        }
        return bytes.buffer;
      },
    };
    await links.openFile(file);
    if (size > RECORD_LIMIT) {
      assert.equal(chosen.length, 0, 'a file over the bound went to the program');
      assert.equal(told.length, 1);
      assert.ok(told[0].startsWith(`"${name}" is not a record of BOMO`), told[0]);
    } else if (unreadable) {
      assert.equal(chosen.length, 0);
      assert.equal(told.length, 1);
      assert.ok(told[0].startsWith(`"${name}" cannot be read`), told[0]);
    } else {
      assert.equal(told.length, 0, told.join());
      assert.equal(chosen.length, 1);
      assert.deepEqual([...chosen[0].record], [...bytes]);
    }
  }
});

test('whatever the storage holds, the best game is a well-formed one or none, and a game keeps or takes its place rightly', () => {
  const random = generator(3);
  const text = texts(random);
  const codeLetters = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';
  const code = () => (random() < 0.8
    ? Array.from({length: 1 + Math.floor(random() * 20)},
        () => codeLetters[Math.floor(random() * codeLetters.length)]).join('')
    : text());
  const value = () => [Math.floor(random() * 10), -1, 2.5, NaN, '3', null][Math.floor(random() * 6)];
  for (let i = 0; i < ROUNDS; i++) {
    const {links, stored, elements} = loadLinks();
    // What was stored: junk, or something like the page's own entry.
    const roll = random();
    if (roll < 0.3) {
      stored.set('bomo.best', text());
    } else if (roll < 0.9) {
      stored.set('bomo.best', JSON.stringify({score: value(), code: code()}));
    }
    const before = links.best();
    assert.ok(wellFormedBest(before), JSON.stringify(before));

    const score = value();
    const played = code();
    links.keepIfBest(score, played);
    const after = links.best();
    assert.ok(wellFormedBest(after), JSON.stringify(after));
    const better = Number.isInteger(score) && score >= 0 &&
        /^[A-Za-z0-9_-]+$/.test(played) && (before === null || score > before.score);
    if (better) {
      assert.deepEqual(after, {score, code: played});
      assert.equal(elements.get('best-score').textContent, `Best: SCORE ${score}`);
    } else {
      // A game no better than the best, or none that could be kept, leaves
      // the best as it was.
      assert.deepEqual(after, before, `${JSON.stringify(before)} then ${score} ${played}`);
    }
  }
});
