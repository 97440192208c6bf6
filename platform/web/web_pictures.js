// The browser's image decoder for the stored pictures (built into the
// program's .js; see web_pictures.cpp).
'use strict';

Module.pictures = {
  // One decode per stored picture, kept by where its bytes lie (the stored
  // pictures never move).
  decodes: new Map(),

  // Starts decoding the GIF at `bytes`, unless it is under way or done.
  begin(bytes, size) {
    const key = `${bytes}:${size}`;
    if (!this.decodes.has(key)) {
      // Copied out of the program's memory before any wait.
      const gif = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: 'image/gif'});
      this.decodes.set(key, createImageBitmap(gif, {
        colorSpaceConversion: 'none',
        premultiplyAlpha: 'none',
      }));
    }
  },

  // The decoded picture as width x height RGBA pixels at `rgba`; resolves
  // to 1 when it went well, 0 when not.
  async copyPixels(bytes, size, rgba, width, height) {
    const key = `${bytes}:${size}`;
    this.begin(bytes, size);
    try {
      const bitmap = await this.decodes.get(key);
      if (bitmap.width !== width || bitmap.height !== height) {
        return 0;
      }
      const canvas = new OffscreenCanvas(width, height);
      const context = canvas.getContext('2d', {willReadFrequently: true});
      context.drawImage(bitmap, 0, 0);
      HEAPU8.set(context.getImageData(0, 0, width, height).data, rgba);
      return 1;
    } catch (error) {
      // Tried again when asked again.
      this.decodes.delete(key);
      return 0;
    }
  },
};
