// The browser's image decoder for the stored pictures (see
// web_pictures.cpp): in the page's head, so that it begins before the
// program is there; in the program's .js for a program of its own.
'use strict';

Module.pictures = {
  // One decode per stored picture, kept by its bytes; each resolves to its
  // pixels (decodePixels).
  decodes: new Map(),

  // Starts decoding `gif` (bytes of a GIF), unless it is under way or done.
  beginBytes(gif) {
    const key = String.fromCharCode.apply(null, gif);
    if (!this.decodes.has(key)) {
      const decode = this.decodePixels(gif);
      // A failure is told by copyPixels, when the program asks for the picture.
      decode.catch(() => {});
      this.decodes.set(key, decode);
    }
    return key;
  },

  // The GIF's first frame as {data, width, height} (RGBA, as an ImageData
  // has it), with neither colour management nor premultiplied alpha.
  // ImageDecoder reads the bytes as they are and gives the frame's pixels
  // as they are; createImageBitmap, where there is no ImageDecoder, needs
  // the bytes as a Blob and its bitmap drawn to be read, which costs the
  // page's start more.
  async decodePixels(gif) {
    const options = {colorSpaceConversion: 'none', premultiplyAlpha: 'none'};
    let image;
    if (typeof ImageDecoder === 'function') {
      const decoder = new ImageDecoder(Object.assign({data: gif, type: 'image/gif'}, options));
      try {
        image = (await decoder.decode()).image;
      } finally {
        decoder.close();
      }
      const width = image.displayWidth;
      const height = image.displayHeight;
      const data = new Uint8ClampedArray(width * height * 4);
      try {
        await image.copyTo(data, {format: 'RGBA'});
        image.close();
        return {data, width, height};
      } catch (error) {
        // A browser that cannot give it as RGBA: drawn and read back below.
      }
    } else {
      image = await createImageBitmap(new Blob([gif], {type: 'image/gif'}), options);
    }
    const width = image.displayWidth || image.width;
    const height = image.displayHeight || image.height;
    const context = new OffscreenCanvas(width, height)
        .getContext('2d', {willReadFrequently: true});
    context.drawImage(image, 0, 0);
    image.close();
    return context.getImageData(0, 0, width, height);
  },

  // The same for the GIF at `bytes` in the program's memory (copied out of
  // it before any wait).
  begin(bytes, size) {
    return this.beginBytes(HEAPU8.slice(bytes, bytes + size));
  },

  // The decoded picture as width x height RGBA pixels at `rgba`; resolves
  // to 1 when it went well, 0 when not.
  async copyPixels(bytes, size, rgba, width, height) {
    const key = this.begin(bytes, size);
    try {
      const image = await this.decodes.get(key);
      if (image.width !== width || image.height !== height) {
        return 0;
      }
      HEAPU8.set(image.data, rgba);
      return 1;
    } catch (error) {
      // Tried again when asked again.
      this.decodes.delete(key);
      return 0;
    }
  },
};

// The page's pictures as hexadecimal text, when the build put them into the
// page's head: decoded from the start, while the program itself is still
// being fetched and compiled; each begun in a task of its own, between the
// browser's turns of reading the page, which a slow phone would otherwise
// feel as one long wait.
for (const hex of Module.earlyPictures || []) {
  setTimeout(() => {
    let gif;
    if (Uint8Array.fromHex) {
      gif = Uint8Array.fromHex(hex);
    } else {
      gif = new Uint8Array(hex.length / 2);
      for (let i = 0; i < gif.length; i++) {
        gif[i] = parseInt(hex.substr(i * 2, 2), 16);
      }
    }
    Module.pictures.beginBytes(gif);
  });
}
