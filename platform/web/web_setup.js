// The page's set-up, in order, in one place (built into bomo.js after the
// page's other scripts, ahead of the program; the page is laid out by
// web_layout.js in a task of its own, which may come before bomo.js or
// after it, and again whenever the canvas or these controls change): what
// comes next, the page's own controls (the pace of the next game among
// them), the watching's timeline, the touch controls, the gamepads, the Keys
// panel;
// then, once the game's first frame is on the screen, what it need not wait
// for: the best game kept in this browser (the browser's storage is opened
// at its first use), and whether the page's address has a score board.
'use strict';

Module.page.setUp();
Module.controls.setUpFullScreen();
Module.controls.setUpChoices();
Module.controls.setUpPace();
Module.timeline.setUp();
Module.touch.setUp();
Module.pads.setUp();
Module.keys.setUp();
Module.board.setUp();
Module.page.afterFirstPaint(() => Module.links.showBest());
Module.page.afterFirstPaint(() => Module.board.find());
