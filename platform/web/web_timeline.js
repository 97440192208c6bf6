// The timeline of a watched game, the page's own controls under the canvas
// (built into bomo.js ahead of the program): the time so far and the whole
// length, the score at this point, a mark at each drop, the keys held now
// (lit), and a slider that goes to any tick; buttons for the start, the drop
// before, back, pause, on, the drop after and the end, and "Share from
// here". The program tells the timeline once the record is opened, then
// each point as it shows; the slider asks the program for a point (take()),
// the buttons press the viewer's own keys, so that they do as the keys do.
'use strict';

Module.timeline = {
  length: 0,
  drops: [],
  score: null,
  held: null,
  code: '',
  // The point shown, and the one asked for and not yet taken (-1: none).
  point: 0,
  asked: -1,
  drawing: false,

  element(id) {
    return document.getElementById(id);
  },

  // m:ss at 64 ticks a second.
  time(ticks) {
    const seconds = Math.floor(ticks / 64);
    return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
  },

  setUp() {
    const slider = this.element('timeline-slider');
    slider.addEventListener('input', () => this.goTo(Number(slider.value)));
    // The slider's keys are the viewer's (a tick or 5 s, a drop, the start,
    // the end), as everywhere on the page: the program moves the slider.
    slider.addEventListener('keydown', (event) => {
      if (['ArrowLeft', 'ArrowRight', 'PageUp', 'PageDown', 'Home', 'End']
          .includes(event.key)) {
        event.preventDefault();
      } else if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
        // Up and down, which the viewer has no use for: a tick on or back,
        // playing or paused.
        event.preventDefault();
        event.stopPropagation();
        this.goTo(this.point + (event.key === 'ArrowUp' ? 1 : -1));
      }
    });
    for (const button of this.element('timeline').querySelectorAll('button[data-watch-code]')) {
      button.addEventListener('click', () => {
        bomo.key('down', button.dataset.watchCode, button.dataset.watchKey);
        bomo.key('up', button.dataset.watchCode, button.dataset.watchKey);
      });
    }
    // A focused button's Space or Return presses it, and goes no further
    // (it would pause the watching as well).
    for (const type of ['keydown', 'keyup']) {
      this.element('timeline').addEventListener(type, (event) => {
        if (event.target.tagName === 'BUTTON' && (event.key === ' ' || event.key === 'Enter')) {
          event.stopPropagation();
        }
      });
    }
    this.element('share-moment').addEventListener('click', () => {
      if (this.code) {
        Module.links.share(this.code, null, this.point);
      }
    });
  },

  // A watched game opened: its length, the points of its drops, the score
  // and the keys held at each point, and its link's CODE.
  opened(length, drops, score, held, code) {
    this.length = length;
    this.drops = Array.from(drops);
    this.score = score;
    this.held = held;
    this.code = code;
    this.point = 0;
    this.asked = -1;
    const slider = this.element('timeline-slider');
    slider.max = String(length);
    // A mark at each drop, drawn in the slider's track (attributes, not
    // styles: the page's policy allows no style of its own to an element).
    const marks = this.element('timeline-drops').querySelector('svg');
    const svg = 'http://www.w3.org/2000/svg';
    marks.replaceChildren(...this.drops.map((drop) => {
      const mark = document.createElementNS(svg, 'rect');
      mark.setAttribute('x', `${(100 * drop) / Math.max(length, 1)}%`);
      mark.setAttribute('y', '20%');
      mark.setAttribute('width', '4');
      mark.setAttribute('height', '60%');
      mark.setAttribute('transform', 'translate(-2 0)');
      return mark;
    }));
    this.draw();
  },

  // A watch begins: nothing is known of its game until it is opened.
  reset() {
    this.opened(0, [], null, null, '');
  },

  // The point shown now, drawn once a frame at most.
  shown(point) {
    this.point = point;
    if (!this.drawing) {
      this.drawing = true;
      requestAnimationFrame(() => {
        this.drawing = false;
        this.draw();
      });
    }
  },

  // The program takes the point asked for, if any.
  take() {
    const asked = this.asked;
    this.asked = -1;
    return asked;
  },

  goTo(point) {
    if (!bomo.watching || !bomo.playing) {
      return;
    }
    this.asked = Math.max(0, Math.min(this.length, Math.round(point)));
    Module.page.wake();
  },

  // What the timeline says at the point shown.
  draw() {
    const point = Math.min(this.point, this.length);
    const at = this.score ? Math.min(point, this.score.length - 1) : -1;
    const slider = this.element('timeline-slider');
    slider.value = String(point);
    const told = Module.words.text('timeline.of', this.time(point), this.time(this.length));
    slider.setAttribute('aria-valuetext', told);
    this.element('timeline-time').textContent =
        `${this.time(point)} / ${this.time(this.length)}`;
    this.element('timeline-score').textContent = `SCORE ${at >= 0 ? this.score[at] : 0}`;
    const held = at >= 0 ? this.held[at] : 0;
    for (const key of this.element('timeline-keys').children) {
      const lit = (held & Number(key.dataset.bit)) !== 0;
      key.classList.toggle('held', lit);
    }
    const words = Module.words;
    this.element('timeline-keys').setAttribute('aria-label', words.text('timeline.keys',
      [...this.element('timeline-keys').children].filter((key) => key.classList.contains('held'))
          .map((key) => key.dataset.name ?? words.text(key.dataset.nameText))
          .join(words.text('joiner')) ||
          words.text('timeline.keys_none')));
  },
};
