// Records, links and the best game in the page (built into bomo.js ahead of
// the program). The program reads and writes records and links itself; here
// are what the page adds: the browser's own deflate streams that the
// program's link code asks for, the page's address of a link, sharing a
// link, a record file opened from the picker or dropped on the page, and the
// best game played in this browser.
'use strict';

Module.links = {
  // What deflate() or inflate() made last, for the program to copy.
  made: null,

  // Raw deflate through CompressionStream; a browser without it keeps the
  // bytes as they are (the program then stores them as they are in the
  // link). Resolves to the length of what it made.
  async deflate(bytes) {
    if (typeof CompressionStream === 'undefined') {
      this.made = bytes;
      return bytes.length;
    }
    const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
    this.made = new Uint8Array(await new Response(stream).arrayBuffer());
    return this.made.length;
  },

  // Raw inflate through DecompressionStream, stopping as soon as the output
  // passes `limit` (it then keeps limit + 1 bytes). Resolves to the length
  // of what it made, or -1 when the stream is broken (or the browser has no
  // DecompressionStream).
  async inflate(bytes, limit) {
    if (typeof DecompressionStream === 'undefined') {
      return -1;
    }
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    const reader = stream.getReader();
    const chunks = [];
    let length = 0;
    for (;;) {
      let part;
      try {
        part = await reader.read();
      } catch {
        return -1;
      }
      if (part.done) {
        break;
      }
      chunks.push(part.value);
      length += part.value.length;
      if (length > limit) {
        reader.cancel().catch(() => {});
        length = limit + 1;
        break;
      }
    }
    this.made = new Uint8Array(length);
    let offset = 0;
    for (const chunk of chunks) {
      const part = chunk.subarray(0, length - offset);
      this.made.set(part, offset);
      offset += part.length;
      if (offset === length) {
        break;
      }
    }
    return length;
  },

  // The CODE of a page's address (bomo.html#watch=CODE, up to an "&" that
  // starts its moment, &t=TICK), or null.
  codeOf(hash) {
    return hash.startsWith('#watch=') ? hash.slice('#watch='.length).split('&')[0] : null;
  },

  // The moment of a page's address (bomo.html#watch=CODE&t=TICK), as it
  // stands, or null.
  momentOf(hash) {
    const moment = hash.startsWith('#watch=') ? /&t=([^&]*)/.exec(hash) : null;
    return moment ? decodeURIComponent(moment[1]) : null;
  },

  // The address of a link's CODE on this page.
  addressOf(code) {
    return `${location.origin}${location.pathname}#watch=${code}`;
  },

  // Shares the link (to the moment `moment`, in ticks, when told: the
  // address then ends in &t=TICK): the system's sharing where the browser
  // has it (a phone's), else a copy to the clipboard; the link shows as text
  // too, beside the record as a file to save.
  async share(code, score, moment = null) {
    const url = moment === null ? this.addressOf(code) : `${this.addressOf(code)}&t=${moment}`;
    const what = moment === null ? 'game' : 'moment';
    const shown = Module.page.element('share-link');
    shown.value = url;
    shown.setAttribute('aria-label', Module.words.text(`share.link_${what}`));
    Module.page.element('share-panel').hidden = false;
    Module.page.element(moment === null ? 'share' : 'share-moment')
        .setAttribute('aria-expanded', 'true');
    Module.page.refit();
    const title = score ? Module.words.text('share.title_score', score) : Module.words.text('share.title');
    if (navigator.share) {
      try {
        await navigator.share({title, url});
        return;
      } catch (error) {
        if (error.name === 'AbortError') {
          return;
        }
      }
    }
    try {
      await navigator.clipboard.writeText(url);
      Module.page.say(Module.words.text(`share.copied_${what}`), 'ok');
    } catch {
      Module.page.say(Module.words.text(`share.copy_${what}`), 'plain');
      shown.focus();
      shown.select();
    }
  },

  // A record file, from the picker or dropped on the page.
  async openFile(file) {
    const limit = Module.page.recordLimit;
    if (file.size > limit) {
      Module.page.say(Module.words.text('record.file_too_large', file.name, limit >> 20));
      return;
    }
    try {
      Module.page.choose({record: new Uint8Array(await file.arrayBuffer())});
    } catch (error) {
      Module.page.say(Module.words.text('record.file_unreadable', file.name, error.message));
    }
  },

  // The best game played in this browser: {score: number, code: a link's
  // CODE, pace: the pace of a practice game, '3/4' or '1/2' (a game at full
  // pace has none)}, or null. Anything else stored is left alone as broken.
  bestKey: 'bomo.best',

  best() {
    try {
      const best = JSON.parse(localStorage.getItem(this.bestKey));
      if (this.wellFormed(best)) {
        return best;
      }
    } catch {
      // Not what this page writes: as if there were none.
    }
    return null;
  },

  // An entry this page could have written: a score, a link's CODE and a
  // pace, where it has one.
  wellFormed(entry) {
    return Boolean(entry) && Number.isInteger(entry.score) && entry.score >= 0 &&
        typeof entry.code === 'string' && entry.code.length <= Module.page.linkLimit &&
        /^[A-Za-z0-9_-]+$/.test(entry.code) &&
        (entry.pace === undefined || Module.controls.paces.includes(entry.pace));
  },

  // The pace a game was played at here, by its link's CODE: the last game
  // played's, or the best game's; full for any other (a link or a record
  // cannot prove its pace: its events are those of a game at full pace).
  paceOf(code) {
    const page = Module.page;
    if (code && code === page.playedCode) {
      return page.playedPace;
    }
    const best = this.best();
    return best && best.code === code && best.pace ? best.pace : '1';
  },

  // A game played to its end, with its score, its link's CODE and its pace.
  // Only an entry that reads back takes the best's place: one that did not
  // would lose the best.
  keepIfBest(score, code, pace = '1') {
    const best = this.best();
    if (!this.wellFormed({score, code, pace}) || (best && best.score >= score)) {
      return;
    }
    try {
      // A game at full pace is kept as before the page had paces.
      localStorage.setItem(this.bestKey,
          JSON.stringify(pace === '1' ? {score, code} : {score, code, pace}));
    } catch {
      return;  // no room, or no storage: the best is not kept
    }
    this.showBest();
  },

  showBest() {
    const best = this.best();
    Module.page.element('best').hidden = best === null;
    if (best) {
      Module.page.element('best-score').textContent = Module.words.text('row.best', best.score);
    }
    Module.page.refit();
  },
};
