// The page's link of a game (bomo.html#watch=CODE) made and read with no
// browser: the page's web_link.js run in node. A link holds the events and
// gives them back exactly; it is small; and a link that is damaged, cut or
// far too long is refused with a LinkError that says why, soon, whatever
// it holds.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';
import vm from 'node:vm';
import {deflateRawSync} from 'node:zlib';

import {SOURCE} from './lib.mjs';

const link = (() => {
  const context = {Module: {}, Blob, Response, CompressionStream, DecompressionStream, btoa, atob};
  vm.runInNewContext(readFileSync(path.join(SOURCE, 'platform/web/web_link.js'), 'utf8'),
      context);
  return context.Module.link;
})();

// A record as the desktop writes it: the first line, events and calls.
const RECORD = [
  '# BOMO record 1',
  'tick', 'text 0 0 SCORE 0', 'move bomo 351 112', 'move kao 351 121',
  'tick', 'move bomo 350 112',
  'down 39 0', 'tick', 'move hito 37 112',
  'down 39 0', 'up 39 0',
  'down 13 1', 'up 13 1',
  'tick', 'tick',
  'down 88 0', 'picture hito keru', 'up 88 0',
  'tick',
  'message GAME OVER|SCORE 0', 'end', '',
].join('\n');
const RECORD_EVENTS = [
  {ticks: 2}, {down: true, code: 39, shift: 0}, {ticks: 1}, {down: true, code: 39, shift: 0},
  {down: false, code: 39, shift: 0}, {down: true, code: 13, shift: 1},
  {down: false, code: 13, shift: 1}, {ticks: 2}, {down: true, code: 88, shift: 0},
  {down: false, code: 88, shift: 0}, {ticks: 1},
];

const plain = (value) => JSON.parse(JSON.stringify(value));

async function rejects(promise, pattern, name) {
  await assert.rejects(promise, (error) => {
    assert.ok(error instanceof link.LinkError, `${name}: not a LinkError: ${error}`);
    assert.match(error.message, pattern, name);
    return true;
  });
}

test('a record\'s events: its tick, down and up lines, the calls and first line left out', () => {
  assert.deepEqual(plain(link.eventsFromRecord(RECORD)), RECORD_EVENTS);
  // A record whose lines end in CR LF reads the same.
  assert.deepEqual(plain(link.eventsFromRecord(RECORD.replace(/\n/g, '\r\n'))), RECORD_EVENTS);
  assert.equal(link.recordFromEvents(RECORD_EVENTS), '# BOMO record 1\n' +
      RECORD.split('\n').filter((line) => /^(tick|down|up)/.test(line)).join('\n') + '\n');
  for (const line of ['down 39', 'down 39 0 1', 'up x 0', 'down 39 01', 'down 40000 0',
    'tick 3']) {
    assert.throws(() => link.eventsFromRecord(`tick\n${line}\n`), link.LinkError, line);
  }
});

test('CRC-32 is the usual one', () => {
  // The check value of CRC-32 (the one of zip and PNG) for "123456789".
  assert.equal(link.crc32(new TextEncoder().encode('123456789')), 0xCBF43926);
});

test('packing: a varint of ticks before each key, one byte for the keys of play', () => {
  const cases = [
    // The ticks after the last key, then the check sum.
    {events: [], bytes: 1},
    {events: [{ticks: 127}], bytes: 1},
    {events: [{ticks: 128}], bytes: 2},
    {events: [{ticks: 20000}], bytes: 3},
    // 3 ticks, → down, 0 ticks after.
    {events: [{ticks: 3}, {down: true, code: 39, shift: 0}], bytes: 3},
    // The same key with Shift: a byte for down, the number, the mask.
    {events: [{down: true, code: 39, shift: 1}], bytes: 1 + 1 + 1 + 1 + 1},
    // Return (13), a key of no play; 300 is two bytes as a zig-zag varint.
    {events: [{down: false, code: 300, shift: 0}], bytes: 1 + 1 + 2 + 1 + 1},
  ];
  for (const {events, bytes} of cases) {
    const packed = link.pack(events);
    assert.equal(packed.length, bytes + 4, JSON.stringify(events));
    assert.deepEqual(plain(link.unpack(packed)), events.filter((e) => e.ticks !== 0));
  }
});

test('a link gives back the events it was made of', async () => {
  const many = [];
  for (let i = 0; i < 3000; i++) {
    many.push({ticks: 1 + (i * 7) % 40}, {down: i % 3 !== 0, code: [37, 39, 88, 90][i % 4],
      shift: 0});
  }
  const cases = [
    {name: 'a record', events: RECORD_EVENTS},
    {name: 'no events', events: []},
    {name: 'a long wait', events: [{ticks: 200000}]},
    {name: 'keys of no play, any mask', events: [{down: true, code: 0, shift: 0},
      {down: true, code: -5, shift: 7}, {down: false, code: 32767, shift: 2}, {ticks: 1},
      {down: true, code: -32768, shift: 4}]},
    {name: '3000 key events', events: many},
  ];
  for (const {name, events} of cases) {
    const code = await link.encode(events);
    assert.match(code, /^[A-Za-z0-9_-]*$/, name);
    assert.deepEqual(plain(await link.decode(code)), events, name);
  }
  // Many events are deflated; a handful are smaller stored.
  assert.equal(link.fromBase64url(await link.encode(many))[0], link.formatDeflated);
  assert.equal(link.fromBase64url(await link.encode([]))[0], link.formatStored);
});

test('a link that is damaged, cut or far too long is refused with a reason', async () => {
  const events = link.eventsFromRecord(RECORD);
  const code = await link.encode(events);
  const many = [];
  for (let i = 0; i < 500; i++) {
    many.push({ticks: 1 + i % 9}, {down: i % 2 === 0, code: 39, shift: 0});
  }
  const deflated = await link.encode(many);
  const storedWith = (bytes) => {
    const crc = link.crc32(bytes);
    return link.base64url(new Uint8Array([link.formatStored, ...bytes,
      crc >>> 24, (crc >>> 16) & 255, (crc >>> 8) & 255, crc & 255]));
  };
  const cases = [
    {name: 'empty', code: '', error: /empty/},
    {name: 'cut in half', code: code.slice(0, code.length >> 1), error: /cut short|changed/},
    {name: 'deflated, cut in half', code: deflated.slice(0, deflated.length >> 1),
      error: /cut short|changed/},
    {name: 'one character more', code: code + 'A', error: /cut short|changed/},
    {name: 'not base64url', code: code.replace(/.$/, '+'), error: /characters/},
    {name: 'a space in it', code: `${code.slice(0, 4)} ${code.slice(4)}`, error: /characters/},
    {name: '10 MB', code: 'A'.repeat(10 << 20), error: /too long/},
    {name: 'an unknown format', code: 'CQ' + code.slice(2), error: /version/},
    // Well packed, with a right check sum, but holding what no link holds.
    {name: 'an unknown event', code: storedWith([0, 12, 0]), error: /unknown/},
    {name: 'a number of six bytes', code: storedWith([255, 255, 255, 255, 255, 1]),
      error: /too long/},
    {name: 'a key event cut short', code: storedWith([0, link.tokenDown, 26]),
      error: /cut short/},
    {name: 'a key out of range', code: storedWith([0, link.tokenDown, 128, 128, 4, 0]),
      error: /out of range/},
    // 2^34 ticks: far more than 4 MB of record, refused without making them.
    {name: 'a game too long', code: storedWith([128, 128, 128, 128, 64]), error: /longer/},
    // 10 MB of zeros deflate to a few kB: inflating stops at the bound.
    {name: 'a deflated bomb',
      code: link.base64url(new Uint8Array([link.formatDeflated,
        ...deflateRawSync(Buffer.alloc(10 << 20))])), error: /longer/},
  ];
  for (const {name, code: broken, error} of cases) {
    await rejects(link.decode(broken), error, name);
  }
});

test('any one character of a link changed: refused, or the same events', async () => {
  const cases = [link.eventsFromRecord(RECORD), []];
  for (let i = 0; i < 200; i++) {
    cases[1].push({ticks: 2 + i % 5}, {down: i % 2 === 0, code: i % 10 ? 39 : 90, shift: 0});
  }
  const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';
  for (const events of cases) {
    const code = await link.encode(events);
    const want = JSON.stringify(events);
    let refused = 0;
    for (let at = 0; at < code.length; at++) {
      // The character 1 and 32 places on in the alphabet: the low bit and
      // the high bit of its six.
      for (const by of [1, 32]) {
        const changed = code.slice(0, at) +
            alphabet[(alphabet.indexOf(code[at]) + by) % 64] + code.slice(at + 1);
        try {
          assert.equal(JSON.stringify(await link.decode(changed)), want,
              `changed at ${at} by ${by}, and taken`);
        } catch (error) {
          if (!(error instanceof link.LinkError)) {
            throw error;
          }
          refused++;
        }
      }
    }
    // Only the unused bits of the last character can change and keep the
    // events.
    assert.ok(refused >= 2 * code.length - 2, `${refused} of ${2 * code.length} refused`);
  }
});

test('the address\'s CODE', () => {
  assert.equal(link.codeOf('#watch=AbC-_'), 'AbC-_');
  assert.equal(link.codeOf('#watch='), '');
  assert.equal(link.codeOf(''), null);
  assert.equal(link.codeOf('#other'), null);
});
