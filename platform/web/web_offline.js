// The page as an app (built into bomo.js ahead of the program): once the
// page has loaded, so that nothing is taken from its first frame, it hands
// its files to its worker (bomo-worker.js), which keeps them for playing
// offline. Browsers without workers, or pages not from a secure origin,
// play as before.
'use strict';

if ('serviceWorker' in navigator && globalThis.isSecureContext) {
  addEventListener('load', () => {
    navigator.serviceWorker.register('bomo-worker.js').catch((error) => {
      console.warn(`BOMO will not play offline: ${error.message}`);
    });
  });
}
