// The score board, where the page's own address has one (bomo-board serves
// the page beside its /api/; built into bomo.js ahead of the program, where
// emscripten's optimizer of this age breaks destructuring). The
// page asks once, after its first frame, whether /api/board answers as a
// board does; a page from a static host, from a file or from the zip has
// none, and shows nothing of it. Where there is one, the line under the
// buttons after a game or a watch sends that game's link under a name (kept
// in this browser) and tells its rank, and "Board" shows the best games of
// this week and of all time, each to watch. Names and refusals are the
// board's text, always put in as text. The board ranks what it replays: the
// page sends the game's link, never its score; and a game played here at a
// practice pace marked as practice, which the board keeps and never ranks
// (a game watched from a link or a file goes as any game: its events cannot
// tell its pace).
'use strict';

Module.board = {
  // Whether the page's address has a board: null until known.
  present: null,
  // The name last sent under, and whether the address had a board when last
  // asked (so that a page opened offline still offers to send).
  nameKey: 'bomo.name',
  seenKey: 'bomo.board',
  // How long a request may take before the board is taken as down.
  waitMs: 15000,
  // The entries of each list, as last read (for tests).
  lists: {week: null, all: null},
  shown: 'week',

  element(id) {
    return document.getElementById(id);
  },

  setUp() {
    const form = this.element('board-line');
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      this.send();
    });
    this.element('board-open').addEventListener('click', () => this.open());
    for (const period of ['week', 'all']) {
      this.element(`board-${period}`).addEventListener('click', () => this.show(period));
    }
    const tabs = this.element('board-tabs');
    tabs.addEventListener('keydown', (event) => {
      if (event.key === 'ArrowLeft' || event.key === 'ArrowRight') {
        event.preventDefault();
        const other = this.shown === 'week' ? 'all' : 'week';
        this.show(other);
        this.element(`board-${other}`).focus();
      }
    });
    this.element('board-name').value = this.stored(this.nameKey) || '';
  },

  stored(key) {
    try {
      return localStorage.getItem(key);
    } catch {
      return null;
    }
  },

  store(key, value) {
    try {
      if (value === null) {
        localStorage.removeItem(key);
      } else {
        localStorage.setItem(key, value);
      }
    } catch {
      // No storage: not remembered.
    }
  },

  // A request to the board, bounded in time; resolves to the Response, or
  // rejects as fetch does when the board cannot be reached.
  async request(path, options = {}) {
    const stop = new AbortController();
    const timer = setTimeout(() => stop.abort(), this.waitMs);
    try {
      return await fetch(path, Object.assign({}, options, {
        cache: 'no-store',
        signal: stop.signal,
        headers: Object.assign({Accept: 'application/json'}, options.headers),
      }));
    } finally {
      clearTimeout(timer);
    }
  },

  // An answer's JSON, or null when it is none.
  async json(response) {
    if (!/^application\/json\b/.test(response.headers.get('Content-Type') || '')) {
      return null;
    }
    try {
      return await response.json();
    } catch {
      return null;
    }
  },

  // Asks whether the page's address has a board: one that answers
  // /api/board as a board does (its entries, or a refusal of its own while
  // its database is away). Where the question cannot be asked (offline, or
  // nothing answers) the last answer stands.
  async find() {
    if (location.protocol !== 'http:' && location.protocol !== 'https:') {
      this.found(false);
      return;
    }
    if (navigator.onLine === false) {
      this.found(this.stored(this.seenKey) === 'yes');
      return;
    }
    try {
      const response = await this.request('/api/board?period=all&limit=1');
      const answer = await this.json(response);
      const board = answer !== null && typeof answer === 'object' &&
          (Array.isArray(answer.entries) || (!response.ok && typeof answer.error === 'string'));
      this.store(this.seenKey, board ? 'yes' : null);
      this.found(board);
    } catch {
      this.found(this.stored(this.seenKey) === 'yes');
    }
  },

  found(present) {
    this.present = present;
    this.offer();
  },

  // Between games, where there is a board: the line, with Send where there
  // is a game to send (the last one played or watched, not one that parts
  // from the rules).
  offer() {
    const line = this.element('board-line');
    const between = !document.documentElement.classList.contains('in-game');
    const shown = this.present === true && between;
    if (line.hidden === shown) {
      line.hidden = !shown;
    }
    const game = Boolean(Module.page.lastCode);
    for (const id of ['board-name-label', 'board-name', 'board-send']) {
      this.element(id).hidden = !game;
    }
    Module.page.refit();
  },

  // The length of a game of `ticks` (64 a second) as m:ss.
  length(ticks) {
    const seconds = Math.floor(ticks / 64);
    return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
  },

  // Sends the last game's link under the name typed; tells its rank, or in
  // one line why it could not be sent. The game stays as it was: still the
  // page's last game (and its best, where it is), to send again.
  async send() {
    const page = Module.page;
    const code = page.lastCode;
    const field = this.element('board-name');
    const name = field.value.trim().normalize('NFC');
    if (!code) {
      return;
    }
    if (name === '' || [...name].length > 24) {
      page.say(Module.words.text(name === '' ? 'board.type_name' : 'board.name_too_long'));
      field.focus();
      return;
    }
    this.store(this.nameKey, name);
    const button = this.element('board-send');
    button.disabled = true;
    page.say(Module.words.text('board.sending'), 'plain');
    try {
      const response = await this.request('/api/games', {
        method: 'POST',
        headers: {'Content-Type': 'application/json'},
        body: JSON.stringify({name, link: code, practice: Module.links.paceOf(code) !== '1'}),
      });
      const answer = await this.json(response);
      if (response.ok && answer && typeof answer.id === 'number') {
        await this.tellRank(answer, response.status === 201);
      } else {
        this.refused(response, answer);
      }
    } catch {
      this.unreachable(code);
    } finally {
      button.disabled = false;
    }
  },

  // The rank of all time that the board answered, and this week's where
  // the game is its name's best this week.
  async tellRank(entry, fresh) {
    if (entry.practice === true) {
      Module.page.say(fresh ? Module.words.text('board.practice_sent', entry.name, entry.score) :
                              Module.words.text('board.practice_already', entry.name), 'ok');
      return;
    }
    let week = null;
    try {
      const response = await this.request('/api/board?period=week&limit=100');
      const answer = await this.json(response);
      if (response.ok && answer && Array.isArray(answer.entries)) {
        const at = answer.entries.findIndex((other) => other.id === entry.id);
        week = at >= 0 ? at + 1 : null;
      }
    } catch {
      // The week's rank is left out.
    }
    const ranks = [];
    if (Number.isInteger(entry.rank)) {
      ranks.push(Module.words.text('board.rank_all', entry.rank));
    }
    if (week !== null) {
      ranks.push(Module.words.text('board.rank_week', week));
    }
    const words = Module.words;
    const where =
        ranks.length > 0 ? words.text('board.ranks', ranks.join(words.text('joiner'))) : '';
    const said = fresh ? words.text('board.sent', entry.name, entry.score, where)
                       : words.text('board.already', entry.name, where);
    Module.page.say(said, 'ok');
  },

  refused(response, answer) {
    const line = answer && typeof answer.error === 'string' ? answer.error : response.statusText;
    if (response.status === 429) {
      const wait = Number(response.headers.get('Retry-After'));
      Module.page.say(Number.isInteger(wait) && wait > 0
          ? Module.words.text('board.too_many_wait', wait)
          : Module.words.text('board.too_many'));
    } else if (response.status >= 500) {
      Module.page.say(Module.words.text('board.busy', line));
    } else {
      Module.page.say(Module.words.text('board.refused', line));
    }
  },

  // The board is out of reach: said in one line, with where the game
  // stays.
  unreachable(code) {
    const best = Module.links.best();
    const kept = best && best.code === code ? 'best' : 'share';
    const why = navigator.onLine === false ? 'offline' : 'down';
    Module.page.say(Module.words.text(`board.${why}_${kept}`));
  },

  // The board's view: this week's best and those of all time, the first 20
  // of each, read afresh each time it opens.
  open() {
    const view = this.element('board-view');
    if (!view.open) {
      view.showModal();
    }
    this.show(this.shown);
    this.element(`board-${this.shown}`).focus();
    this.load();
  },

  async load() {
    this.lists = {week: null, all: null};
    this.render();
    const read = async (period) => {
      try {
        const response = await this.request(`/api/board?period=${period}&limit=20`);
        const answer = await this.json(response);
        if (response.ok && answer && Array.isArray(answer.entries)) {
          return answer.entries;
        }
        return answer && typeof answer.error === 'string' ? answer.error : response.statusText;
      } catch {
        return navigator.onLine === false ? 'you are offline' : 'the board does not answer';
      }
    };
    const lists = await Promise.all([read('week'), read('all')]);
    this.lists = {week: lists[0], all: lists[1]};
    this.render();
  },

  show(period) {
    this.shown = period;
    for (const other of ['week', 'all']) {
      const tab = this.element(`board-${other}`);
      tab.setAttribute('aria-selected', String(other === period));
      tab.tabIndex = other === period ? 0 : -1;
    }
    this.element('board-table').setAttribute('aria-labelledby', `board-${period}`);
    this.render();
  },

  // The list shown, each entry a row of text and its Watch.
  render() {
    const list = this.lists[this.shown];
    const rows = this.element('board-rows');
    const status = this.element('board-status');
    rows.replaceChildren();
    if (list === null) {
      status.textContent = Module.words.text('board.reading');
    } else if (typeof list === 'string') {
      status.textContent = Module.words.text('board.unreadable', list);
    } else if (list.length === 0) {
      status.textContent = Module.words.text(this.shown === 'week' ? 'board.none_week' : 'board.none');
    } else {
      status.textContent = '';
    }
    this.element('board-table').hidden = !Array.isArray(list) || list.length === 0;
    const entries = Array.isArray(list) ? list : [];
    for (let at = 0; at < entries.length; at++) {
      const entry = entries[at];
      const row = document.createElement('tr');
      const cell = (text, className) => {
        const made = document.createElement('td');
        made.textContent = text;
        if (className) {
          made.className = className;
        }
        row.append(made);
      };
      cell(String(at + 1), 'rank');
      cell(String(entry.name), 'name');
      cell(String(entry.score), 'score');
      cell(this.length(entry.ticks), 'time');
      const watch = document.createElement('button');
      watch.type = 'button';
      watch.textContent = Module.words.text('row.watch');
      watch.setAttribute('aria-label', Module.words.text('board.watch_game', entry.name));
      watch.addEventListener('click', () => this.watch(entry.link));
      const last = document.createElement('td');
      last.append(watch);
      row.append(last);
      rows.append(row);
    }
  },

  // An entry's game, watched in the page's canvas.
  watch(code) {
    this.element('board-view').close();
    Module.page.choose({link: code});
  },
};
