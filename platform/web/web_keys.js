// The Keys panel (built into bomo.js ahead of the program): the keys the
// player chooses for the game's actions, as the desktops' --keys and
// settings file choose them, and whether a gamepad's punch and kick change
// places. The program (web_window.cpp) does what a choice means, with the
// desktops' own rules: the key pressed for an action is bound to it, or
// refused (a modifier, a speed's digit while watching, a key bound to
// another action of the same mode); it hands the panel each action's keys to
// show. The choice is kept in this browser as the desktops' settings text
// ("punch=J, kick=K, pad=swapped") and is in force at once, and on the
// next visit. The rules only ever see the game's own keys, so records and
// links stay the same. The page's own controls (the touch controls, the
// timeline's buttons) send the game's own keys, whatever is chosen.
//   The panel opens from "Keys" in the page's row, before the first game and
// between games.
'use strict';

Module.keys = {
  storageKey: 'bomo-keys',
  // The settings text, once read from the browser's storage.
  text: null,
  // The action (its place in the program's list) whose key is awaited, or -1.
  capturing: -1,
  // Whether the program is there to do what the panel asks.
  ready: false,

  element(id) {
    return document.getElementById(id);
  },

  setUp() {
    const panel = this.element('keys-panel');
    for (const id of ['keys-open', 'keys-open-folded']) {
      this.element(id).addEventListener('click', (event) => {
        this.opener = event.currentTarget;
        this.open();
      });
    }
    this.element('keys-close').addEventListener('click', () => panel.close());
    this.element('keys-usual').addEventListener('click', () => {
      this.stopCapture();
      this.keep('');
      _bomo_keys_read();
      this.say(Module.words.text('keys.panel.usual_done'), 'ok');
    });
    this.element('keys-pad-swap').addEventListener('change', (event) => {
      this.stopCapture();
      _bomo_keys_swap_pad(event.target.checked ? 1 : 0);
    });
    // Escape while a key is awaited gives up waiting; the panel stays.
    panel.addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && this.capturing >= 0) {
        event.preventDefault();
        this.stopCapture();
        this.say(Module.words.text('keys.panel.cancelled'), 'plain');
      }
    }, true);
    panel.addEventListener('cancel', (event) => {
      if (this.capturing >= 0) {
        event.preventDefault();
        this.stopCapture();
      }
    });
    panel.addEventListener('close', () => {
      this.stopCapture();
      if (this.opener) {
        this.opener.focus();
      }
    });
    this.element('keys-rows').addEventListener('click', (event) => {
      const button = event.target.closest('button[data-action]');
      if (button) {
        const action = Number(button.dataset.action);
        if (this.capturing === action) {
          this.stopCapture();
          this.say(Module.words.text('keys.panel.cancelled'), 'plain');
        } else {
          this.capture(action);
        }
      }
    });
  },

  open() {
    const panel = this.element('keys-panel');
    if (panel.open || !this.ready) {
      return;
    }
    this.say('');
    _bomo_keys_read();
    panel.showModal();
    const first = panel.querySelector('button[data-action]');
    if (first) {
      first.focus();
    }
  },

  // A game starts (a pad's button may start it under the panel): the panel
  // goes.
  close() {
    const panel = this.element('keys-panel');
    if (panel.open) {
      panel.close();
    }
  },

  // For the program: -2 closed, -1 open, else the action whose key is
  // awaited.
  state() {
    if (!this.element('keys-panel').open) {
      return -2;
    }
    return this.capturing;
  },

  settings() {
    if (this.text === null) {
      try {
        this.text = localStorage.getItem(this.storageKey) || '';
      } catch (error) {
        this.text = '';
      }
    }
    return this.text;
  },

  // The choice the program made of the key pressed, to keep.
  keep(text) {
    this.text = text;
    try {
      if (text === '') {
        localStorage.removeItem(this.storageKey);
      } else {
        localStorage.setItem(this.storageKey, text);
      }
    } catch (error) {
      // Kept for this visit only.
    }
    if (this.capturing >= 0) {
      const action = this.capturing;
      this.stopCapture();
      const row = this.rows[action];
      this.say(Module.words.text('keys.panel.bound', row.keys,
          Module.words.text(`keys.panel.action.${row.name}`)), 'ok');
    }
  },

  // Each action's row: its name, whether it is the watching's, its keys.
  rows: [],

  row(action, name, watching, keys) {
    this.rows[action] = {name, watching, keys};
    const rows = this.element('keys-rows');
    let line = rows.querySelector(`[data-row="${action}"]`);
    if (!line) {
      line = document.createElement('li');
      line.className = 'keys-row';
      line.dataset.row = String(action);
      const label = document.createElement('span');
      label.className = 'keys-action';
      label.textContent = Module.words.text(`keys.panel.action.${name}`);
      const shown = document.createElement('kbd');
      shown.className = 'keys-key';
      const button = document.createElement('button');
      button.type = 'button';
      button.dataset.action = String(action);
      button.textContent = Module.words.text('keys.panel.change');
      line.append(label, shown, button);
      this.element(watching ? 'keys-watch' : 'keys-play').append(line);
    }
    line.querySelector('.keys-key').textContent = keys;
    this.label(action);
  },

  // A row's button is named by what it does, for what, and the keys now.
  label(action) {
    const button = this.element('keys-rows').querySelector(`button[data-action="${action}"]`);
    const row = this.rows[action];
    const named = Module.words.text(`keys.panel.action.${row.name}`);
    button.setAttribute('aria-label', this.capturing === action
        ? Module.words.text('keys.panel.press_label', named)
        : Module.words.text('keys.panel.change_label', named, row.keys));
  },

  pad(swapped) {
    this.element('keys-pad-swap').checked = swapped;
  },

  capture(action) {
    this.stopCapture();
    this.capturing = action;
    const button = this.element('keys-rows').querySelector(`button[data-action="${action}"]`);
    button.textContent = Module.words.text('keys.panel.press');
    button.classList.add('primary');
    this.label(action);
    button.focus();
    this.say(Module.words.text('keys.panel.waiting',
        Module.words.text(`keys.panel.action.${this.rows[action].name}`)), 'plain');
  },

  stopCapture() {
    if (this.capturing < 0) {
      return;
    }
    const button = this.element('keys-rows')
        .querySelector(`button[data-action="${this.capturing}"]`);
    button.textContent = Module.words.text('keys.panel.change');
    button.classList.remove('primary');
    const action = this.capturing;
    this.capturing = -1;
    this.label(action);
  },

  // The program refused the key pressed (why as KeyRefusal::Why: 2 no key's
  // name, 3 a modifier, 4 a speed's digit, 6 a clash), the old binding kept;
  // the panel still waits for a key.
  refused(why, key, action, other) {
    const words = Module.words;
    const named = (name) => words.text(`keys.panel.action.${name}`);
    const line = why === 6 ? words.text('keys.panel.clash', key, named(action), named(other))
        : why === 3 ? words.text('keys.panel.modifier', key)
        : why === 4 ? words.text('keys.panel.speed_key', key)
        : words.text('keys.panel.no_key');
    this.say(line, 'error');
  },

  say(text, kind = 'plain') {
    const line = this.element('keys-said');
    line.textContent = text;
    line.className = text === '' ? '' : kind;
  },
};
