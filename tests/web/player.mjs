// A small player for the page's tests that reads the page's record: it walks
// right while the dummy is far, then waits for the nose at a strike's height
// and strikes, steps back when the dummy comes too close for a strike, until
// a strike drops a dummy. How it presses its keys (the
// keyboard, fingers on the page's controls) is the test's.
//   It strikes a dummy standing at 360 or less only, so that a strike drops
// one dummy, never two: a landed strike slides the dummy 250 passes of 0.2
// pixels, and from 360 the drop past 384 takes 120 of them; the 130 left
// would move the next dummy 26 of the 32 pixels from 352 that its own drop
// needs. (From beyond 366 one strike scores twice, and the score line never
// shows "SCORE 1".)

// What the record says of the game so far.
export class Seen {
  constructor() {
    this.chunks = 0;
    this.hito = 32;
    this.bomo = 352;
    this.kao = 120;
    this.score = 0;
    this.ticks = 0;
    this.kaoDy = 1;
    // The last key-down the rules handled, and the ticks since.
    this.lastDown = null;
    this.ticksSinceDown = 0;
  }

  // Reads the page's new record chunks; returns them with their times.
  async update(page) {
    const fresh = await page.evaluate((from) => ({
      chunks: bomo.recordChunks.slice(from),
      times: bomo.recordTimes.slice(from),
    }), this.chunks);
    this.chunks += fresh.chunks.length;
    for (const chunk of fresh.chunks) {
      for (const line of chunk.split('\n')) {
        const words = line.split(' ');
        if (words[0] === 'tick') {
          this.ticks++;
          this.ticksSinceDown++;
        } else if (words[0] === 'down') {
          this.lastDown = Number(words[1]);
          this.ticksSinceDown = 0;
        } else if (words[0] === 'move' && words[1] === 'hito') {
          this.hito = Number(words[2]);
        } else if (words[0] === 'move' && words[1] === 'bomo') {
          this.bomo = Number(words[2]);
        } else if (words[0] === 'move' && words[1] === 'kao' && words[3] !== '112') {
          const kao = Number(words[3]);
          if (kao !== this.kao) {
            this.kaoDy = kao > this.kao ? 1 : -1;
          }
          this.kao = kao;
        } else if (words[0] === 'text') {
          this.score = Number(words[4]);
        }
      }
    }
    return fresh;
  }

  get distance() {
    return this.bomo - this.hito;
  }

  // The nose's heights on the next `ticks` ticks: one pixel a tick, turning
  // back after it has passed 145 or 119.
  noseAhead(ticks) {
    const heights = [];
    let kao = this.kao;
    let dy = this.kaoDy;
    for (let i = 0; i < ticks; i++) {
      if (kao > 145 || kao < 120) {
        dy = -dy;
      }
      kao += dy;
      heights.push(kao);
    }
    return heights;
  }
}

// The strikes and the nose heights at which they land.
const STRIKES = [
  {key: 'KeyX', code: 88, low: 139, high: 146},
  {key: 'KeyZ', code: 90, low: 124, high: 132},
];
// A key reaches the rules some ticks after the record was read, more on a
// busy machine: strike only when the nose stays at the strike's height for
// this many ticks.
const TICKS_AHEAD = 4;

// The strike that lands now and on the next ticks, if there is one.
function strikeFor(seen) {
  const heights = [seen.kao, ...seen.noseAhead(TICKS_AHEAD)];
  return STRIKES.find(({low, high}) => heights.every((kao) => kao >= low && kao <= high));
}

// Any pixel in the room right of the floor, below the floor line, that is
// not white: the dummy dropping.
export const dropSeen = () => {
  const canvas = document.getElementById('screen');
  const data = canvas.getContext('2d').getImageData(386, 178, 32, 62).data;
  for (let i = 0; i < data.length; i += 4) {
    if (data[i] !== 255 || data[i + 1] !== 255 || data[i + 2] !== 255) {
      return true;
    }
  }
  return false;
};

// Plays until a strike drops a dummy, for at most `seconds`. `input.down(code)`
// holds a key and `input.up(code)` lets it go, by its KeyboardEvent code:
// 'ArrowRight', 'KeyX' (kick), 'KeyZ' (punch). Returns the strike that
// dropped a dummy, {key, struckAt, drop} (drop: whether the dropping dummy
// was seen on the canvas), or null.
export async function playToADrop(page, seen, input, seconds = 60) {
  let walking = false;
  let backing = false;
  let knock = null;
  const deadline = Date.now() + seconds * 1000;
  while (seen.score === 0 && Date.now() < deadline) {
    await seen.update(page);
    const strike = strikeFor(seen);
    if (backing) {
      // Stepping back from a dummy that came too close for a strike, to meet
      // it again at another height of its nose.
      if (seen.distance >= 40 || seen.hito <= 32) {
        await input.up('ArrowLeft');
        backing = false;
      }
    } else if (seen.distance >= 45 && !walking) {
      await input.down('ArrowRight');
      walking = true;
    } else if (seen.distance < 45 && walking) {
      await input.up('ArrowRight');
      walking = false;
    } else if (seen.distance <= 26 + TICKS_AHEAD && seen.hito > 40) {
      await input.down('ArrowLeft');
      backing = true;
    } else if (seen.distance < 36 && seen.distance > 26 + TICKS_AHEAD && seen.bomo <= 360 &&
               strike) {
      const {key, code} = strike;
      const struckAt = seen.bomo;
      seen.lastDown = null;
      await input.down(key);
      // Look at the screen while the rules run the sequence, if one runs,
      // until the rules have handled the key-down and a tick has followed:
      // the knock-away, when the strike landed, runs inside that handler.
      let drop = false;
      const until = Date.now() + 10000;
      while (!(seen.lastDown === code && seen.ticksSinceDown > 0) && Date.now() < until) {
        drop = drop || await page.evaluate(dropSeen);
        await page.waitForTimeout(20);
        await seen.update(page);
      }
      await input.up(key);
      if (seen.score > 0) {
        knock = {key, struckAt, drop};
      }
    }
    await page.waitForTimeout(5);
  }
  if (walking) {
    await input.up('ArrowRight');
  }
  if (backing) {
    await input.up('ArrowLeft');
  }
  return knock;
}
