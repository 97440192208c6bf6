// The score line's face in the page (built into the program's .js; see
// web_text.cpp): the browser's default sans-serif at 11 pixels.
'use strict';

Module.text = {
  canvas: null,
  font: '11px sans-serif',

  // Draws the line black on a clear canvas of its own size and keeps it;
  // returns its width times 65536 plus its height.
  draw(line) {
    Module.page.textDrawn(line);
    const canvas = this.canvas || (this.canvas = document.createElement('canvas'));
    const context = canvas.getContext('2d', {willReadFrequently: true});
    context.font = this.font;
    const measure = context.measureText(line);
    const width = Math.ceil(measure.width);
    const ascent = Math.ceil(measure.fontBoundingBoxAscent);
    const height = ascent + Math.ceil(measure.fontBoundingBoxDescent);
    canvas.width = Math.max(1, width);
    canvas.height = Math.max(1, height);
    // Sizing a canvas resets its state.
    context.font = this.font;
    context.fillStyle = '#000';
    context.fillText(line, 0, ascent);
    return width * 65536 + height;
  },

  // The kept line's coverage as a mask at `ink`: 1 where the face covers
  // more than about a third of the pixel (at one half the face's thin curves
  // break up at this size), 0 elsewhere.
  copyInk(ink, width, height) {
    const context = this.canvas.getContext('2d', {willReadFrequently: true});
    const pixels = context.getImageData(0, 0, width, height).data;
    for (let i = 0; i < width * height; i++) {
      HEAPU8[ink + i] = pixels[i * 4 + 3] >= 96 ? 1 : 0;
    }
  },
};
