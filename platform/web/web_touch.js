// The on-screen controls of a touch screen (bomo.html's #pads; built into
// bomo.js ahead of the program, where emscripten's optimizer of this age
// drops or breaks destructuring): ← and → walk, Z punches, X kicks. A finger
// on a control holds that control's key just as the keyboard would, through
// bomo.key: the key goes down when the finger comes onto the control and up
// when the finger lifts, slides off it or is cancelled. Several fingers hold
// several keys; a finger that slides from one control onto another lets the
// first go and holds the second. Each finger's pointer is captured by the
// control it came down on, so that its end is seen wherever it lifts.
//   The controls are shown when the device's main pointer is coarse (a
// finger), or from the first touch on, and stay.
'use strict';

Module.touch = {
  // The control under each finger (pointer id), null when it is on none.
  fingers: new Map(),
  // The fingers on each control.
  holders: new Map(),

  setUp() {
    const coarse = matchMedia('(pointer: coarse)');
    if (coarse.matches) {
      this.show();
    }
    coarse.addEventListener('change', () => {
      if (coarse.matches) {
        this.show();
      }
    });
    addEventListener('pointerdown', (event) => {
      if (event.pointerType === 'touch') {
        this.show();
      }
    }, true);

    const pads = document.getElementById('pads');
    pads.addEventListener('contextmenu', (event) => event.preventDefault());
    for (const control of pads.querySelectorAll('[data-code]')) {
      this.holders.set(control, new Set());
      control.addEventListener('pointerdown', (event) => this.down(event, control));
      control.addEventListener('pointermove', (event) => this.moved(event));
      for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
        control.addEventListener(type, (event) => this.lifted(event));
      }
    }
    // The keyboard's keys are let go then too (web_window.cpp); so are the
    // controls'.
    addEventListener('blur', () => this.liftAll());
    document.addEventListener('visibilitychange', () => {
      if (document.hidden) {
        this.liftAll();
      }
    });
  },

  show() {
    const root = document.documentElement;
    if (!root.classList.contains('touch')) {
      root.classList.add('touch');
      Module.layout.fit();
    }
  },

  down(event, control) {
    if (event.pointerType === 'mouse' && event.button !== 0) {
      return;
    }
    // No focus, no text selection, no mouse events after it.
    event.preventDefault();
    control.setPointerCapture(event.pointerId);
    this.put(event.pointerId, control);
  },

  moved(event) {
    if (this.fingers.has(event.pointerId)) {
      this.put(event.pointerId, this.controlAt(event.clientX, event.clientY));
    }
  },

  lifted(event) {
    if (this.fingers.has(event.pointerId)) {
      this.put(event.pointerId, null);
      this.fingers.delete(event.pointerId);
    }
  },

  liftAll() {
    for (const finger of [...this.fingers.keys()]) {
      this.put(finger, null);
      this.fingers.delete(finger);
    }
  },

  // A game begins or has ended: the game holds no key, and nor do the
  // controls, whatever fingers are still on them.
  forget() {
    this.fingers.clear();
    for (const control of this.holders.keys()) {
      this.holders.get(control).clear();
      control.classList.remove('held');
    }
  },

  controlAt(x, y) {
    for (const control of this.holders.keys()) {
      const box = control.getBoundingClientRect();
      if (x >= box.left && x < box.right && y >= box.top && y < box.bottom) {
        return control;
      }
    }
    return null;
  },

  // The finger is now on `control` (or on none): the control it leaves is
  // let go when no other finger holds it, and the one it comes onto goes
  // down when no other finger held it.
  put(finger, control) {
    const was = this.fingers.get(finger) || null;
    this.fingers.set(finger, control);
    if (was === control) {
      return;
    }
    if (was) {
      const holders = this.holders.get(was);
      holders.delete(finger);
      if (holders.size === 0) {
        was.classList.remove('held');
        bomo.key('up', was.dataset.code, was.dataset.key);
      }
    }
    if (control) {
      const holders = this.holders.get(control);
      holders.add(finger);
      if (holders.size === 1) {
        control.classList.add('held');
        bomo.key('down', control.dataset.code, control.dataset.key);
      }
    }
  },
};

