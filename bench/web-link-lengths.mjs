// How long the page's link (bomo.html#watch=CODE) is for games of 1, 3 and
// 10 minutes. The games are played over the Linux bomo-replay by a player
// that presses keys the way a person at a keyboard does: it holds an arrow
// to walk, and the keyboard repeats a held key (a first repeat after 500 ms,
// then 30 a second); it holds a strike's key for 60 to 140 ms; it reacts to
// what it sees a little late and not always the same. After the minutes it
// plays for, it lets the dummy win. Each game's time on screen counts its
// ticks (15.625 ms) and the long sequences' moves (1 ms each).
//   node bench/web-link-lengths.mjs [LINUX_BUILD] [MINUTES...]
import {spawn} from 'node:child_process';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const SOURCE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const build = process.argv[2] || path.join(SOURCE, 'build');
const minutesList = (process.argv.length > 3 ? process.argv.slice(3) : ['1', '3', '10'])
    .map(Number);


const TICKS_PER_MINUTE = 3840;
const REPEAT_DELAY = 32;  // ticks: 500 ms
const REPEAT_EVERY = 2;  // ticks: about 30 a second

// A small seeded random source, so that a run gives the same games.
function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state * 1664525 + 1013904223) >>> 0;
    return state / 2 ** 32;
  };
}

// bomo-replay with the calls, asked for its state after each step.
// The CODE of a record's link, as bomo-replay --link makes it (the same
// code as the page's).
function linkOf(record) {
  return new Promise((resolve, reject) => {
    const child = spawn(path.join(build, 'bomo-replay'), ['--link']);
    let out = '';
    child.stdout.on('data', (data) => {
      out += data;
    });
    child.stderr.on('data', (data) => process.stderr.write(data));
    child.on('error', reject);
    child.on('close', (status) => (status === 0 ? resolve(out.trim()) :
      reject(new Error(`bomo-replay --link: status ${status}`))));
    child.stdin.end(record);
  });
}

class Replay {
  constructor() {
    this.child = spawn(path.join(build, 'bomo-replay'), ['--calls']);
    this.buffer = '';
    this.waiting = null;
    this.exited = false;
    this.child.stdout.on('data', (data) => {
      this.buffer += data;
      this.poke();
    });
    this.child.stderr.on('data', (data) => process.stderr.write(data));
    this.child.stdin.on('error', () => {});
    // The game's end ends bomo-replay: what it wrote last is the answer.
    this.child.on('close', () => {
      this.exited = true;
      if (this.waiting) {
        const resolve = this.waiting;
        this.waiting = null;
        resolve({state: null, output: this.buffer});
      }
    });
  }

  poke() {
    const at = this.buffer.startsWith('state ') ? 0 : this.buffer.indexOf('\nstate ');
    if (!this.waiting || at < 0) {
      return;
    }
    const start = at === 0 && this.buffer.startsWith('state ') ? 0 : at + 1;
    const end = this.buffer.indexOf('\n', start);
    if (end < 0) {
      return;
    }
    const before = this.buffer.slice(0, start);
    const state = Object.fromEntries(this.buffer.slice(start + 6, end).split(' ')
        .map((pair) => pair.split('=')).map(([k, v]) => [k, Number(v)]));
    this.buffer = this.buffer.slice(end + 1);
    const resolve = this.waiting;
    this.waiting = null;
    resolve({state, output: before});
  }

  // Sends the lines and a state request; resolves to {state, output}.
  step(lines) {
    return new Promise((resolve) => {
      this.waiting = resolve;
      this.child.stdin.write(lines.map((line) => line + '\n').join('') + 'state\n');
      this.poke();
    });
  }

  close() {
    this.child.stdin.end();
  }
}

async function playGame(minutes, seed) {
  const rand = random(seed);
  const replay = new Replay();
  const trace = [];
  const held = new Map();  // code -> ticks held
  let ms = 0;
  let ticks = 0;
  let strikeLeft = 0;
  let strikeKey = 0;
  let ended = false;
  let {state} = await replay.step([]);
  const send = async (lines) => {
    trace.push(...lines);
    const result = await replay.step(lines);
    state = result.state || state;
    const output = result.output;
    // The handlers' moves past a tick's own (at most three) are a long
    // sequence's: a millisecond each.
    for (const chunk of output.split(/^(?=tick|down|up)/m)) {
      const moves = (chunk.match(/^move /mg) || []).length;
      if (moves > 3) {
        ms += moves;
      }
    }
    ended = ended || /^end$/m.test(output) || replay.exited;
  };
  const press = (code) => {
    held.set(code, 0);
    return `down ${code} 0`;
  };
  const release = (code) => {
    held.delete(code);
    return `up ${code} 0`;
  };
  // How late the player's feet follow what it sees, while the dummy is far:
  // 0 to 2 ticks.
  let late = 0;
  // It scores a few points, then holds its ground, knocking the dummy back
  // each time it comes.
  const points = Math.min(2 + 2 * minutes, 8);
  while (!ended) {
    const lines = [];
    const playing = ms < minutes * 60000;
    const gap = state.bomo_x - state.hito_x;
    const ready = state.pose_timer <= 0 && state.strike_latch === 0 && strikeLeft === 0;
    const kao = state.kao_y;
    const strike = kao > 138 ? 88 : (kao > 123 && kao < 133 ? 90 : 0);
    if (!playing) {
      for (const code of [...held.keys()]) {
        lines.push(release(code));
      }
    } else if (ready && gap < 37 && strike) {
      lines.push(press(strike));
      strikeKey = strike;
      strikeLeft = 4 + Math.floor(rand() * 6);
    } else if (late > 0 && gap > 45) {
      // Nothing near: the player takes its time.
      late--;
    } else {
      late = Math.floor(rand() * 3);
      // The walk that keeps the dummy out of reach after the next tick:
      // as far right as is safe while scoring, else nearest home.
      const step = state.score / 5 + 1;
      const frozen = state.pose_timer > 0.5;
      const xAfter = (dx) => frozen ? state.hito_x : Math.max(32, state.hito_x + dx);
      const gapAfter = (dx) => state.bomo_x - step - xAfter(dx);
      let v = 0;
      if (state.score < points) {
        v = gapAfter(5) >= 28 ? 5 : (gapAfter(0) >= 28 ? 0 : -5);
      } else {
        let best = Infinity;
        for (const dx of [0, 5, -5]) {
          const miss = Math.abs(xAfter(dx) - 150);
          if (gapAfter(dx) >= 28 && miss < best) {
            best = miss;
            v = dx;
          }
        }
        if (best === Infinity) {
          v = -5;
        }
      }
      const want = v === 5 ? 39 : (v === -5 ? 37 : 0);
      for (const code of [37, 39]) {
        if (held.has(code) && code !== want) {
          lines.push(release(code));
        }
      }
      if (want && (!held.has(want) || state.hito_dx !== v)) {
        lines.push(press(want));
      }
    }
    if (strikeLeft > 0 && --strikeLeft === 0) {
      lines.push(release(strikeKey));
    }
    // The keyboard repeats what is held.
    for (const [code, time] of held) {
      held.set(code, time + 1);
      if (time + 1 >= REPEAT_DELAY && (time + 1 - REPEAT_DELAY) % REPEAT_EVERY === 0) {
        lines.push(`down ${code} 0`);
      }
    }
    lines.push('tick');
    ticks++;
    ms += 15.625;
    await send(lines);
  }
  replay.close();
  return {trace: trace.join('\n') + '\n', ticks, ms, score: state.score};
}

for (const minutes of minutesList) {
  const game = await playGame(minutes, 1000 + minutes);
  const events = game.trace.split('\n').filter((line) => /^(tick|down |up )/.test(line));
  const keys = events.filter((line) => line !== 'tick').length;
  const code = await linkOf(['# BOMO record 1', ...events].join('\n') + '\n');
  console.log(`${minutes} min: ${(game.ms / 60000).toFixed(2)} min on screen, ${game.ticks} ticks, ` +
      `${keys} key events, score ${game.score}; link code ${code.length} characters` +
      ' (bomo.html#watch= adds 17)');
}
