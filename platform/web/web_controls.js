// The page's own controls (built into bomo.js ahead of the program): the
// full-screen button and Alt+Enter, the pace of the next game, and the
// buttons and inputs that choose what comes next (Play again, Watch, Share,
// the best game's Watch, a record opened from the picker or dropped on the
// page, a link opened in the page that is open).
'use strict';

Module.controls = {
  // The pace of the next game, as the desktops' --pace has it: full, 3/4 or
  // 1/2, slower to practise (only the game's clock runs slower: its record
  // is a game like any other). Chosen before the first game and between
  // games, kept in this browser (read once the first frame is drawn, or
  // when a game asks for it first); a game keeps the pace it began with.
  paceKey: 'bomo.pace',
  paces: ['1', '3/4', '1/2'],
  paceRestored: false,
  paceValue: '1',

  setUpPace() {
    const choice = Module.page.element('pace-choice');
    choice.addEventListener('change', () => {
      // Not while a game runs (the choice is not shown then either).
      if (document.documentElement.classList.contains('running') ||
          !this.paces.includes(choice.value)) {
        choice.value = this.paceValue;
        return;
      }
      this.paceRestored = true;
      this.paceValue = choice.value;
      try {
        localStorage.setItem(this.paceKey, choice.value);
      } catch {
        // No storage: chosen for this page only.
      }
    });
    Module.page.afterFirstPaint(() => this.restorePace());
  },

  restorePace() {
    if (this.paceRestored) {
      return;
    }
    this.paceRestored = true;
    let kept = null;
    try {
      kept = localStorage.getItem(this.paceKey);
    } catch {
      // No storage: full pace.
    }
    if (this.paces.includes(kept)) {
      this.paceValue = kept;
      Module.page.element('pace-choice').value = kept;
    }
  },

  // The pace chosen for the next game: '1', '3/4' or '1/2'.
  paceChosen() {
    this.restorePace();
    return this.paceValue;
  },

  // The full-screen button and Alt+Enter (the game gets both keys still, as
  // on the desktop, once it has started); the layout follows the window's
  // size, in the full screen and out of it. A phone held in the full screen
  // keeps the way it was turned, where the browser allows it.
  setUpFullScreen() {
    const button = Module.page.element('full-screen');
    if (!document.fullscreenEnabled) {
      button.hidden = true;
      return;
    }
    button.addEventListener('click', () => this.switchFullScreen());
    addEventListener('keydown', (event) => {
      if (Module.page.isFullScreenKey(event)) {
        if (!event.repeat) {
          this.switchFullScreen();
        }
      }
    }, true);
    document.addEventListener('fullscreenchange', () => {
      const full = document.fullscreenElement !== null;
      button.setAttribute('aria-pressed', String(full));
      button.textContent = Module.words.text(full ? 'row.leave_full_screen' : 'row.full_screen');
      document.documentElement.classList.toggle('full-screen', full);
      if (full && document.documentElement.classList.contains('touch')) {
        this.lockOrientation();
      }
      Module.layout.fit();
    });
  },

  switchFullScreen() {
    const done = document.fullscreenElement
        ? document.exitFullscreen()
        : document.documentElement.requestFullscreen({navigationUI: 'hide'});
    done.catch((error) => console.log(`full screen: ${error.message}`));
  },

  lockOrientation() {
    const orientation = screen.orientation;
    if (orientation && orientation.lock) {
      const turned = orientation.type.startsWith('portrait') ? 'portrait' : 'landscape';
      orientation.lock(turned).catch(() => {});
    }
  },

  // What the buttons after a game, the best game's buttons, the record
  // file's picker, a drop and a changed address choose.
  setUpChoices() {
    const page = Module.page;
    const links = Module.links;
    page.element('play-again').addEventListener('click', () => {
      // A game of the player's own: the address no longer names a link's,
      // so that a reload does not play the link again.
      if (links.codeOf(location.hash) !== null) {
        history.replaceState(null, '', location.pathname + location.search);
      }
      page.choose({});
    });
    page.element('watch').addEventListener('click', () =>
      page.choose({record: new TextEncoder().encode(bomo.record())}));
    page.element('share').addEventListener('click', () => {
      if (page.lastCode) {
        links.share(page.lastCode, page.lastScore);
      }
    });
    page.element('best-watch').addEventListener('click', () => {
      const best = links.best();
      if (best) {
        page.choose({link: best.code});
      }
    });
    page.element('how-to-play').addEventListener('click', () => Module.layout.unfold());
    const file = page.element('record-file');
    page.element('open-record').addEventListener('click', () => file.click());
    file.addEventListener('change', () => {
      if (file.files.length > 0) {
        links.openFile(file.files[0]);
      }
      file.value = '';
    });
    // A file dragged over the page shows where it can go, until it is
    // dropped or taken out of the window (a dragleave at its edge: moving
    // between the page's parts sends dragleaves too).
    const root = document.documentElement;
    const carriesFiles = (event) =>
      event.dataTransfer && [...event.dataTransfer.types].includes('Files');
    document.addEventListener('dragover', (event) => {
      if (carriesFiles(event)) {
        event.preventDefault();
        event.dataTransfer.dropEffect = 'copy';
        root.classList.add('dropping');
      }
    });
    document.addEventListener('dragleave', (event) => {
      if (event.clientX <= 0 || event.clientY <= 0 || event.clientX >= innerWidth ||
          event.clientY >= innerHeight) {
        root.classList.remove('dropping');
      }
    });
    document.addEventListener('drop', (event) => {
      root.classList.remove('dropping');
      if (event.dataTransfer && event.dataTransfer.files.length > 0) {
        event.preventDefault();
        links.openFile(event.dataTransfer.files[0]);
      }
    });
    // A link opened in the page that is open.
    addEventListener('hashchange', () => {
      const code = links.codeOf(location.hash);
      if (code !== null) {
        page.choose({link: code});
      }
    });
    const shown = page.element('share-link');
    shown.addEventListener('focus', () => shown.select());
  },
};
