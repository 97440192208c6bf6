// The same rules in the browser's build as on Linux: replay scripts run
// through `node bomo-replay.js` (the web build) and the Linux bomo-replay
// print the same, byte for byte: the figures of the game's description,
// games of random keys and ticks, thousands of numbers read and printed
// back, and malformed scripts.
import assert from 'node:assert/strict';
import path from 'node:path';
import {test} from 'node:test';

import {LINUX_BUILD, WEB_BUILD, run} from './lib.mjs';

const linux = path.join(LINUX_BUILD, 'bomo-replay');
const web = path.join(WEB_BUILD, 'bomo-replay.js');

async function bothPrintTheSame(name, script, args = []) {
  const [native, node] = await Promise.all([
    run(linux, args, script),
    run(process.execPath, [web, ...args], script),
  ]);
  assert.equal(node.status, native.status, `${name}: exit status`);
  assert.equal(node.stderr, native.stderr, `${name}: standard error`);
  // Compared whole: a difference shows where it starts.
  if (node.stdout !== native.stdout) {
    const a = native.stdout.split('\n');
    const b = node.stdout.split('\n');
    const line = a.findIndex((text, i) => text !== b[i]);
    assert.fail(`${name}: line ${line + 1} differs: Linux "${a[line]}", node "${b[line]}"`);
  }
  return native;
}

const lines = (...texts) => texts.join('\n') + '\n';

const FIGURES = [
  ['295 ticks leave the distance at 25', lines('tick 295', 'state')],
  ['the 296th tick shoves, drops and ends the game', lines('tick 296', 'state'), ['--calls']],
  ['a drop from 340 with a walk back from 310',
    lines('set bomo_x 340', 'set hito_x 310', 'set kao_y 139', 'down 88', 'state'), ['--calls']],
  ['two drops from 370',
    lines('set bomo_x 370', 'set hito_x 340', 'set kao_y 139', 'down 88', 'state'), ['--calls']],
  ['no drop from 300', lines('set bomo_x 300', 'set hito_x 280', 'set kao_y 125', 'down 90',
    'state'), ['--calls']],
  ['no drop from 334', lines('set bomo_x 334', 'set hito_x 300', 'set kao_y 140', 'down 88',
    'state')],
  ['a shove from 101 without a fall', lines('set hito_x 101', 'set bomo_x 126', 'tick', 'state'),
    ['--calls']],
  ['a shove from 100 falls on the last pass', lines('set hito_x 100', 'set bomo_x 125', 'tick'),
    ['--calls']],
  ['score 1 steps 1.2 a tick', lines('set score 1', 'tick', 'state', 'tick 4', 'state'),
    ['--calls']],
  ['walking, the nose reversing, a missed strike and the latch',
    lines('down 39 0', 'tick 10', 'down 88 1', 'tick', 'down 88 1', 'up 88 1', 'tick 2',
        'down 90 2', 'up 90 2', 'down 37 4', 'tick 60', 'up 37', 'state'), ['--calls']],
];

for (const [name, script, args] of FIGURES) {
  test(`same output: ${name}`, async () => {
    await bothPrintTheSame(name, script, args);
  });
}

// A small random generator with a seed, so that a failure can be repeated.
function randomSource(seed) {
  let state = BigInt(seed) || 1n;
  return () => {
    state ^= state << 13n & 0xFFFFFFFFFFFFFFFFn;
    state ^= state >> 7n;
    state ^= state << 17n & 0xFFFFFFFFFFFFFFFFn;
    return state;
  };
}

// A game of random ticks and keys, with now and then a strike at the dummy
// put within reach, so that knock-aways, drops and shoves happen.
function randomGame(seed, events) {
  const next = randomSource(seed);
  const pick = (n) => Number(next() % BigInt(n));
  const keys = [37, 39, 88, 90, 38, 16, 32];
  const script = [];
  for (let i = 0; i < events; i++) {
    const roll = pick(100);
    if (roll < 64) {
      script.push(`tick ${1 + pick(4)}`);
    } else if (roll < 80) {
      script.push(`down ${keys[pick(keys.length)]} ${pick(8)}`);
    } else if (roll < 90) {
      script.push(`up ${keys[pick(keys.length)]} ${pick(8)}`);
    } else {
      // A strike at the dummy put within reach (never so far left that a
      // shove drops the player: the game goes on).
      const hito = 110 + pick(230);
      const key = pick(2) === 0 ? 88 : 90;
      // The nose mostly at the strike's height, now and then just outside.
      const kao = key === 88 ? 137 + pick(10) : 122 + pick(12);
      script.push(`set hito_x ${hito}`, `set bomo_x ${hito + 26 + pick(10)}`, `set kao_y ${kao}`,
          `down ${key} 0`, `up ${key} 0`);
    }
  }
  script.push('state');
  return lines(...script);
}

for (const seed of [1, 2, 3, 4]) {
  test(`same calls: a random game (seed ${seed})`, async () => {
    const out = await bothPrintTheSame(`seed ${seed}`, randomGame(seed, 4000), ['--calls']);
    assert.ok(out.stdout.split('\n').length > 4000, 'the game ended too soon to say much');
    assert.match(out.stdout, /^move bomo 384 175\.9999999999975$/m, 'no drop in the game');
    assert.match(out.stdout, /^move hito [^ ]* 112$/m);
  });
}

// Doubles of every size, read by `set` and printed back by `state`: the
// reading and the shortest printing of numbers, on both.
test('same numbers: 22,000 doubles read and printed back', async () => {
  const next = randomSource(20240611);
  const view = new DataView(new ArrayBuffer(8));
  const fields = ['hito_x', 'hito_dx', 'bomo_x', 'kao_y', 'kao_dy', 'step_count', 'drop_y',
    'score', 'pose_timer', 'strike_latch', 'pause_count'];
  const script = [];
  let count = 0;
  while (count < 22000) {
    for (const field of fields) {
      let value;
      const kind = count % 4;
      if (kind === 0) {
        view.setBigUint64(0, next());
        value = view.getFloat64(0);
        if (!Number.isFinite(value)) {
          continue;
        }
        value = String(value);
      } else if (kind === 1) {
        // Whole numbers of every size, written out in full.
        value = (next() >> BigInt(Number(next() % 64n))).toString();
      } else if (kind === 2) {
        // Sums of 0.2 and of 0.001, as the rules make them.
        let sum = 0;
        const steps = Number(next() % 2000n);
        for (let i = 0; i < steps; i++) {
          sum += count % 8 === 2 ? 0.2 : 0.001;
        }
        value = String(sum);
      } else {
        value = (Number(next() % 2000000n) / 1000 - 1000).toFixed(3);
      }
      script.push(`set ${field} ${value}`);
      count++;
    }
    script.push('state');
  }
  await bothPrintTheSame('numbers', lines(...script));
});

test('same complaints about malformed scripts', async () => {
  for (const script of ['tick x\n', 'set bomo_x +1\n', 'set bomo_x 0x10\n', 'set bomo_x 1e400\n',
    'set bomo_x nan\n', 'set nothing 1\n', 'down\n', 'down 99999\n', 'state 1\n',
    'jump\n']) {
    const out = await bothPrintTheSame(JSON.stringify(script), script);
    assert.notEqual(out.status, 0, script);
  }
  await bothPrintTheSame('an unknown argument', '', ['--bogus']);
  await bothPrintTheSame('the usage', '', ['--help']);
});
