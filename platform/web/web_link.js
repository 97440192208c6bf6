// A game as a link (built into bomo.js ahead of the program; emscripten's
// optimizer of this age drops or breaks destructuring, so there is none
// here): bomo.html#watch=CODE holds the events the rules handled, and only
// them, since the rules' calls follow from the events. tests/web/link.test.mjs
// runs this file in node.
//   The events are a list of tick runs, {ticks: N}, and key events,
// {down: true | false, code, shift}. Packed, they are: the ticks before each
// key event as a varint, then the key event: one byte for a press or a
// release of ←, →, X or Z without Shift, Control or Alt; else a byte for
// down or up and the key number and the shift mask as zig-zag varints.
// After the last key event come the ticks after it, and a CRC-32 of all
// that, big-endian. The link's bytes are a format byte (stored or
// deflated) and the packed events, as they are or through
// CompressionStream('deflate-raw'), whichever is shorter, in base64url.
//   Reading a link never trusts it: a link longer than a game's, bytes
// that are not base64url, a deflated stream that is broken or holds more
// than a bound, a check sum that does not match, a varint too long, a key
// event cut short, events that as a record would pass a bound: each is a
// LinkError with one line that says what is wrong.
'use strict';

Module.link = {
  // The record's first line, as the desktop writes it.
  recordHeader: '# BOMO record 1\n',
  formatStored: 1,
  formatDeflated: 2,
  // Far above any game's link (3 minutes of play take about 1,500
  // characters), far below what would tire the page.
  maxCodeLength: 1000000,
  // What a link's events may come to, packed and as a record's lines.
  maxPackedBytes: 4 << 20,
  maxRecordBytes: 4 << 20,
  // The keys of play without Shift, Control or Alt: one byte a press or a
  // release.
  playKeys: [37, 39, 88, 90],
  tokenDown: 8,
  tokenUp: 9,

  LinkError: class LinkError extends Error {},

  fail(reason) {
    throw new this.LinkError(reason);
  },

  // The events of a record (the game played): its tick, down and up
  // lines; the calls and comments are left out. A line that names an event
  // in any other way is refused.
  eventsFromRecord(text) {
    const events = [];
    const lines = text.split('\n');
    for (let i = 0; i < lines.length; i++) {
      const line = lines[i].endsWith('\r') ? lines[i].slice(0, -1) : lines[i];
      const words = line.split(' ');
      if (words[0] === 'tick' && words.length === 1) {
        const last = events[events.length - 1];
        if (last && last.ticks !== undefined) {
          last.ticks += 1;
        } else {
          events.push({ticks: 1});
        }
      } else if (words[0] === 'down' || words[0] === 'up') {
        const code = this.wholeNumber(words[1]);
        const shift = this.wholeNumber(words[2]);
        if (words.length !== 3 || code === null || shift === null) {
          this.fail(`line ${i + 1} is not an event: ${line.slice(0, 40)}`);
        }
        events.push({down: words[0] === 'down', code, shift});
      } else if (words[0] === 'tick') {
        this.fail(`line ${i + 1} is not an event: ${line.slice(0, 40)}`);
      }
    }
    return events;
  },

  // A whole number as the record writes a key's number or mask (within the
  // range of the rules' 16-bit integers), or null.
  wholeNumber(word) {
    if (word === undefined || !/^(0|-?[1-9][0-9]{0,4})$/.test(word)) {
      return null;
    }
    const value = Number(word);
    return value >= -32768 && value <= 32767 ? value : null;
  },

  // The events as a record's lines, under the record's first line.
  recordFromEvents(events) {
    const parts = [this.recordHeader];
    for (let i = 0; i < events.length; i++) {
      const event = events[i];
      if (event.ticks !== undefined) {
        parts.push('tick\n'.repeat(event.ticks));
      } else {
        parts.push(`${event.down ? 'down' : 'up'} ${event.code} ${event.shift}\n`);
      }
    }
    return parts.join('');
  },

  // The bytes of a record's event lines, counted without writing them.
  recordBytes(events) {
    let bytes = this.recordHeader.length;
    for (let i = 0; i < events.length; i++) {
      bytes += this.eventBytes(events[i]);
    }
    return bytes;
  },

  eventBytes(event) {
    if (event.ticks !== undefined) {
      return 5 * event.ticks;
    }
    return `${event.down ? 'down' : 'up'} ${event.code} ${event.shift}\n`.length;
  },

  // The number of ticks in the events.
  ticks(events) {
    let ticks = 0;
    for (let i = 0; i < events.length; i++) {
      ticks += events[i].ticks || 0;
    }
    return ticks;
  },

  pack(events) {
    const bytes = [];
    let ticks = 0;
    for (let i = 0; i < events.length; i++) {
      const event = events[i];
      if (event.ticks !== undefined) {
        ticks += event.ticks;
        continue;
      }
      this.putVarint(bytes, ticks);
      ticks = 0;
      const play = this.playKeys.indexOf(event.code);
      if (play >= 0 && event.shift === 0) {
        bytes.push(2 * play + (event.down ? 0 : 1));
      } else {
        bytes.push(event.down ? this.tokenDown : this.tokenUp);
        this.putVarint(bytes, this.zigzag(event.code));
        this.putVarint(bytes, this.zigzag(event.shift));
      }
    }
    this.putVarint(bytes, ticks);
    const crc = this.crc32(bytes);
    bytes.push(crc >>> 24, (crc >>> 16) & 255, (crc >>> 8) & 255, crc & 255);
    return new Uint8Array(bytes);
  },

  unpack(bytes) {
    if (bytes.length < 5) {
      this.fail('it is cut short');
    }
    const end = bytes.length - 4;
    const crc = ((bytes[end] << 24) | (bytes[end + 1] << 16) | (bytes[end + 2] << 8) |
                 bytes[end + 3]) >>> 0;
    if (this.crc32(bytes.subarray(0, end)) !== crc) {
      this.fail('it has been changed or cut short (its check sum does not match)');
    }
    const events = [];
    let recordBytes = this.recordHeader.length;
    const at = {offset: 0};
    const add = (event) => {
      recordBytes += this.eventBytes(event);
      if (recordBytes > this.maxRecordBytes) {
        this.fail(`its game is longer than any game a link holds ` +
                  `(more than ${this.maxRecordBytes >> 20} MB of events)`);
      }
      events.push(event);
    };
    for (;;) {
      const ticks = this.getVarint(bytes, at, end);
      if (ticks > 0) {
        add({ticks});
      }
      if (at.offset === end) {
        return events;
      }
      const token = bytes[at.offset++];
      if (token < 2 * this.playKeys.length) {
        add({down: token % 2 === 0, code: this.playKeys[token >> 1], shift: 0});
      } else if (token === this.tokenDown || token === this.tokenUp) {
        const code = this.unzigzag(this.getVarint(bytes, at, end));
        const shift = this.unzigzag(this.getVarint(bytes, at, end));
        if (code < -32768 || code > 32767 || shift < -32768 || shift > 32767) {
          this.fail('a key in it is out of range');
        }
        add({down: token === this.tokenDown, code, shift});
      } else {
        this.fail('it holds an unknown kind of event');
      }
    }
  },

  putVarint(bytes, value) {
    while (value >= 128) {
      bytes.push((value % 128) + 128);
      value = Math.floor(value / 128);
    }
    bytes.push(value);
  },

  // At most five bytes, 35 bits: no count of a game comes near it.
  getVarint(bytes, at, end) {
    let value = 0;
    let factor = 1;
    for (let i = 0; i < 5; i++) {
      if (at.offset >= end) {
        this.fail('it is cut short');
      }
      const byte = bytes[at.offset++];
      value += (byte & 127) * factor;
      if (byte < 128) {
        return value;
      }
      factor *= 128;
    }
    return this.fail('a number in it is too long');
  },

  zigzag(value) {
    return value < 0 ? -2 * value - 1 : 2 * value;
  },

  unzigzag(value) {
    return value % 2 === 1 ? -(value + 1) / 2 : value / 2;
  },

  crcTable: null,

  crc32(bytes) {
    if (!this.crcTable) {
      this.crcTable = new Uint32Array(256);
      for (let n = 0; n < 256; n++) {
        let c = n;
        for (let k = 0; k < 8; k++) {
          c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
        }
        this.crcTable[n] = c >>> 0;
      }
    }
    let crc = 0xFFFFFFFF;
    for (let i = 0; i < bytes.length; i++) {
      crc = this.crcTable[(crc ^ bytes[i]) & 255] ^ (crc >>> 8);
    }
    return (crc ^ 0xFFFFFFFF) >>> 0;
  },

  // The events as a link's CODE.
  async encode(events) {
    const packed = this.pack(events);
    const deflated = await this.deflate(packed);
    const stored = deflated.length < packed.length ? null : packed;
    const body = stored || deflated;
    const bytes = new Uint8Array(body.length + 1);
    bytes[0] = stored ? this.formatStored : this.formatDeflated;
    bytes.set(body, 1);
    return this.base64url(bytes);
  },

  // A link's CODE as its events; a LinkError says why there are none.
  async decode(code) {
    if (code.length > this.maxCodeLength) {
      this.fail(`it is far too long (${code.length} characters) to be a game's`);
    }
    const bytes = this.fromBase64url(code);
    if (bytes.length === 0) {
      this.fail('it is empty');
    }
    const body = bytes.subarray(1);
    if (bytes[0] === this.formatStored) {
      if (body.length > this.maxPackedBytes) {
        this.fail('its game is longer than any game a link holds');
      }
      return this.unpack(body);
    }
    if (bytes[0] === this.formatDeflated) {
      return this.unpack(await this.inflate(body));
    }
    return this.fail('it is not a link of this version of BOMO');
  },

  // A browser without CompressionStream makes stored links, which every
  // browser reads.
  async deflate(bytes) {
    if (typeof CompressionStream === 'undefined') {
      return bytes;
    }
    const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  },

  // Inflates, stopping as soon as the output passes maxPackedBytes.
  async inflate(bytes) {
    if (typeof DecompressionStream === 'undefined') {
      this.fail('this browser cannot unpack it (it has no DecompressionStream)');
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
        this.fail('it has been changed or cut short (its packed data is broken)');
      }
      if (part.done) {
        break;
      }
      length += part.value.length;
      if (length > this.maxPackedBytes) {
        reader.cancel().catch(() => {});
        this.fail(`its game is longer than any game a link holds ` +
                  `(more than ${this.maxPackedBytes >> 20} MB packed)`);
      }
      chunks.push(part.value);
    }
    const out = new Uint8Array(length);
    let offset = 0;
    for (let i = 0; i < chunks.length; i++) {
      out.set(chunks[i], offset);
      offset += chunks[i].length;
    }
    return out;
  },

  base64url(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 4096) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 4096));
    }
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  },

  fromBase64url(code) {
    if (!/^[A-Za-z0-9_-]*$/.test(code)) {
      this.fail('it holds characters that no link of a game has');
    }
    if (code.length % 4 === 1) {
      this.fail('it has been changed or cut short (its length is wrong)');
    }
    const text = atob(code.replace(/-/g, '+').replace(/_/g, '/'));
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) {
      bytes[i] = text.charCodeAt(i);
    }
    return bytes;
  },

  // The CODE of a page's address (bomo.html#watch=CODE), or null.
  codeOf(hash) {
    return hash.startsWith('#watch=') ? hash.slice('#watch='.length) : null;
  },
};
