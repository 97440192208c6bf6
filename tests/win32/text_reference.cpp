// bomo-text-reference TEXT: the score line's corner of the window (100 x 20
// pixels from the top-left corner) with TEXT drawn there by the game's own
// Windows text code, as a plain PBM picture on standard output.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <memory>
#include <string>
#include <variant>

#include "platform/win32/win32_text.h"

int main(int argc, char** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bomo-text-reference TEXT\n");
        return 2;
    }
    auto opened = bomo::Win32Text::open();
    if (auto* error = std::get_if<std::string>(&opened)) {
        std::fprintf(stderr, "bomo-text-reference: %s\n", error->c_str());
        return 1;
    }
    const bomo::TextMask mask = std::get<std::unique_ptr<bomo::Win32Text>>(opened)->render(argv[1]);
    constexpr int kWidth = 100;
    constexpr int kHeight = 20;
    std::printf("P1\n%d %d\n", kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool ink = x < mask.width && y < mask.height && mask.inked(x, y);
            std::printf("%c", ink ? '1' : '0');
        }
        std::printf("\n");
    }
    std::fprintf(stderr, "%dx%d\n", mask.width, mask.height);
    return 0;
}
