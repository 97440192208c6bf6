// tap-flood: taps keys through the XTEST extension as quickly as a flood
// needs, press then release, each key in turn, with a fixed gap after every
// event. A keyboard tool that looks up the key map for every key spends
// milliseconds a tap on a busy machine; this one looks each key up once.
//
//   tap-flood GAP_US KEY...   (KEY: a key symbol's name: Up, a, 0, ...)
//
// The gap only ever grows on a busy machine (a late wake-up), never
// shrinks, so two taps of the same key stay as far apart as asked. Exit
// status 0 when every tap went out, 1 when the display is missing, 2 for a
// wrong command line.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tap-flood GAP_US KEY...\n");
        return 2;
    }
    char* end = nullptr;
    const long gap_us = std::strtol(argv[1], &end, 10);
    if (*end != '\0' || gap_us < 0 || gap_us > 1000000) {
        std::fprintf(stderr, "tap-flood: the gap must be 0 to 1000000 microseconds\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "tap-flood: cannot open the display\n");
        return 1;
    }
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
        std::fprintf(stderr, "tap-flood: the display has no XTEST extension\n");
        XCloseDisplay(display);
        return 1;
    }
    std::vector<KeyCode> codes;
    for (int i = 2; i < argc; ++i) {
        const KeySym symbol = XStringToKeysym(argv[i]);
        const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
        if (code == 0) {
            std::fprintf(stderr, "tap-flood: no key %s on this keyboard\n", argv[i]);
            XCloseDisplay(display);
            return 2;
        }
        codes.push_back(code);
    }
    const auto gap = std::chrono::microseconds(gap_us);
    for (const KeyCode code : codes) {
        for (const Bool down : {True, False}) {
            XTestFakeKeyEvent(display, code, down, CurrentTime);
            XFlush(display);
            std::this_thread::sleep_for(gap);
        }
    }
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
