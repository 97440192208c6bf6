// The page as an app (built into bomo.js ahead of the program): once the
// game's first frame is on the screen, so that nothing is taken from it, the
// page hands its files to its worker (bomo-worker.js), which keeps them for
// playing offline. Browsers without workers, or pages not from a secure
// origin, play as before.
'use strict';

if ('serviceWorker' in navigator && globalThis.isSecureContext) {
  const register = () => {
    if (!globalThis.bomo || bomo.firstPaintMs === null) {
      requestAnimationFrame(register);
      return;
    }
    navigator.serviceWorker.register('bomo-worker.js').catch((error) => {
      console.warn(`BOMO will not play offline: ${error.message}`);
    });
  };
  addEventListener('load', register);
}
