#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <variant>

#include "scene/text_renderer.h"

namespace bomo {

// The score line in the system's message font, the default font of a
// Windows dialog, drawn by GDI without smoothing, black on white, into a
// mask: the same line drawn again looks the same. The font has its 96-dpi
// size on any monitor: the line is part of the game's 419 x 242 pixels,
// which the window enlarges as a whole.
class Win32Text final : public TextRenderer {
  public:
    // The renderer, or one line that says why the font could not be made.
    static std::variant<std::unique_ptr<Win32Text>, std::string> open();

    ~Win32Text() override;
    Win32Text(const Win32Text&) = delete;
    Win32Text& operator=(const Win32Text&) = delete;

    TextMask render(const std::string& text) override;

    // The face's name as the system gave it ("Segoe UI", say).
    const std::wstring& face() const { return face_; }

  private:
    Win32Text() = default;

    HFONT font_ = nullptr;
    HDC dc_ = nullptr;  // a memory DC holding the font
    int line_height_ = 0;
    std::wstring face_;
};

}  // namespace bomo
