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

// The module is compiled by then, so it is instantiated at once: the
// asynchronous way would wait a turn of the page's busy event loop.
Module.instantiateWasm = (imports, receive) => {
  Module.compiled
      .then((module) => receive(new WebAssembly.Instance(module, imports), module))
      .catch((error) => Module.page.failed(`the program did not load (${error.message})`));
  // The exports come later, through `receive`.
  return {};
};
