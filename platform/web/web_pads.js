// Gamepads in the page (built into bomo.js ahead of the program): the
// Gamepad API's pads of the standard layout, read when the program asks
// (web_window.cpp polls them at every tick and while it waits) and handed
// over as snapshots of the controls the game uses; the program turns their
// changes into the keyboard's key events (scene/pad_mapping.h). A pad
// plugged in or out wakes the program, which then reads them. Once a pad
// is seen, the page tells what its buttons do. Any button
// starts the page's first game, as a key does; Start closes the "GAME OVER"
// dialog, as Return does, and then plays again.
'use strict';

Module.pads = {
  // The standard layout's buttons: the face buttons south, east, west and
  // north, Start, and the d-pad's left and right; the left stick's x.
  SOUTH: 0,
  EAST: 1,
  WEST: 2,
  NORTH: 3,
  START: 9,
  LEFT: 14,
  RIGHT: 15,

  // Listening for pads starts the browser's reading of them, which waits
  // until the first frame is up: a pad plugged in before then is found when
  // the game reads the pads.
  setUp() {
    Module.page.afterFirstPaint(() => {
      for (const type of ['gamepadconnected', 'gamepaddisconnected']) {
        addEventListener(type, () => Module.page.wake());
      }
    });
  },

  // The pads of the standard layout that are plugged in. The first one seen
  // shows the line that tells what the pad's buttons do, under the keys, and
  // it stays.
  plugged() {
    const all = navigator.getGamepads ? navigator.getGamepads() : [];
    const pads = Array.from(all).filter((pad) =>
      pad && pad.connected && pad.mapping === 'standard');
    if (pads.length > 0) {
      this.showKeys();
    }
    return pads;
  },

  showKeys() {
    const line = document.getElementById('gamepad-keys');
    if (line.hidden) {
      line.hidden = false;
      Module.layout.fit();
    }
  },

  held(pad, button) {
    return pad.buttons[button] !== undefined && pad.buttons[button].pressed;
  },

  // Writes up to `most` snapshots at `out` (three doubles each: the pad's
  // index, its buttons as bits in the order of pad_mapping.h's PadSnapshot
  // (d-pad left, d-pad right, south, west, east, north, Start), the stick's
  // x); returns how many.
  read(out, most) {
    const pads = this.plugged().slice(0, most);
    pads.forEach((pad, i) => {
      const held = (button) => this.held(pad, button);
      const bits = [this.LEFT, this.RIGHT, this.SOUTH, this.WEST, this.EAST, this.NORTH,
        this.START].reduce((sum, button, bit) => sum + (held(button) ? 1 << bit : 0), 0);
      HEAPF64[(out >> 3) + 3 * i] = pad.index;
      HEAPF64[(out >> 3) + 3 * i + 1] = bits;
      HEAPF64[(out >> 3) + 3 * i + 2] = pad.axes.length > 0 ? pad.axes[0] : 0;
    });
    return pads.length;
  },

  // Whether `button` (any of the pad's buttons when not given) is held on
  // any pad.
  anyHeld(button) {
    return this.plugged().some((pad) => (button === undefined ?
      pad.buttons.some((each) => each.pressed) : this.held(pad, button)));
  },

  // Calls `act` when `button` (any button when not given) is pressed on a
  // pad while `waiting()` holds; a button held when this begins counts only
  // once it has been let go. Polled, as pads send no event. The pads are
  // read at once where they may be read (setUp): a press that begins before
  // the first poll, which a busy page may hold up, counts.
  onPress(waiting, act, button) {
    let held = true;
    Module.page.afterFirstPaint(() => {
      held = this.anyHeld(button);
    });
    const timer = setInterval(() => {
      if (!waiting()) {
        clearInterval(timer);
        return;
      }
      const now = this.anyHeld(button);
      if (now && !held) {
        clearInterval(timer);
        act();
      }
      held = now;
    }, 16);
  },
};

