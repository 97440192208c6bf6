#pragma once

#include <memory>
#include <string>
#include <variant>

#include "app/arguments.h"
#include "flow/platform.h"
#include "flow/window_options.h"
#include "scene/palette_picture.h"
#include "scene/text_renderer.h"

namespace bomo {

// What a desktop's platform edge brings to the one entry: how its words are
// shown, its window, its font and its picture decoder.
class DesktopEdge {
  public:
    virtual ~DesktopEdge() = default;

    // Where the program's words are read: a terminal, or a box on Windows.
    virtual ArgumentsShownIn shown_in() const = 0;
    // What the command line asks to print (the help, the version, a
    // mistake in the arguments).
    virtual void print(const std::string& out, const std::string& err) = 0;
    // One line that says why the program cannot go on, or what went wrong.
    virtual void report(const std::string& line) = 0;
    // The game's window, or the one line that says why there is none.
    virtual std::variant<std::unique_ptr<Platform>, std::string> open_window(
        const WindowOptions& options) = 0;
    // The desktop's font for the score line (opened when the edge thinks
    // best: after the first frame, on Linux).
    virtual std::unique_ptr<TextRenderer> open_font() = 0;
    virtual GifDecoder decoder() const = 0;
};

// The desktop program, the same on every desktop: the command line; a
// record (or link) to watch, read whole before any window opens; the
// window; the font; then the game, or the record watched; what went wrong
// reported. Returns the exit status: 0, or 1 when the game cannot start or
// a watched record parts from its game, 2 for a record that cannot be read
// (and what the command line asks for its own mistakes).
int desktop_main(int argc, const char* const* argv, DesktopEdge& edge);

}  // namespace bomo
