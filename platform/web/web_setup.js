// The page's set-up, in order, in one place (built into bomo.js after the
// page's other scripts, ahead of the program): what comes next, the page's
// own controls, the touch controls, the layout, the gamepads; then, once the
// game's first frame is on the screen, what it need not wait for: the best
// game kept in this browser (the browser's storage is opened at its first
// use) and the keys' Japanese line (finding a face for it would hold the
// first frame up).
'use strict';

Module.page.setUp();
Module.controls.setUpFullScreen();
Module.controls.setUpChoices();
Module.touch.setUp();
Module.layout.setUp();
Module.pads.setUp();
Module.page.afterFirstPaint(() => Module.links.showBest());
Module.page.afterFirstPaint(() => {
  Module.page.element('keys').querySelector('[lang=ja]').hidden = false;
  Module.page.refit();
});
