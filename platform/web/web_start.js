// The start of the page (in the page's head, before anything else loads):
// the program's module is fetched and compiled at once, side by side with
// the rest of the page and bomo.js, and handed to the program when it asks
// for it.
'use strict';

Module.compiled = fetch('bomo.wasm', {credentials: 'same-origin'}).then((response) => {
  if (!response.ok) {
    throw new Error(`bomo.wasm: ${response.status} ${response.statusText}`);
  }
  // A server that sends the module under another type cannot stream it.
  const fallback = response.clone();
  return WebAssembly.compileStreaming(response).catch(() =>
    fallback.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)));
});
// Told when the program asks for the module.
Module.compiled.catch(() => {});

// The page's start runs in slices, so that a slow phone never holds its
// page long: once a slice has run for `ms` it hands over to the browser and
// goes on in a task of its own. A quick machine starts in one slice, with
// no wait between. A slice begins with bomo.js and after each hand-over.
Module.slice = {
  ms: 20,
  began: performance.now(),
  begin() {
    this.began = performance.now();
  },
  // Whether this slice has run its time.
  spent() {
    return performance.now() - this.began > this.ms;
  },
  // Calls `then` now, or in a new slice once the browser has had its turn.
  next(then) {
    if (!this.spent()) {
      then();
      return;
    }
    setTimeout(() => {
      this.begin();
      then();
    });
  },
};

// The module is compiled by then, so it is instantiated at once (the
// asynchronous way would wait a turn of the page's busy event loop), in a
// slice of its own when bomo.js took its time.
Module.instantiateWasm = (imports, receive) => {
  Module.compiled
      .then((module) => new Promise((resolve) => Module.slice.next(() => resolve(module))))
      .then((module) => receive(new WebAssembly.Instance(module, imports), module))
      .catch((error) => Module.page.failed(`the program did not load (${error.message})`));
  // The exports come later, through `receive`.
  return {};
};
