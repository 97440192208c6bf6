// bomo-picture-dump: prints every stored picture as this platform's decoder
// gives it, one block per slot:
//   picture NAME WIDTH HEIGHT
//   palette RRGGBB ... (every entry)
//   one line per row of pixels, a hex digit per pixel (its palette entry)
// Every platform's decoder must print the same; in a browser the lines go to
// the page's console.
#include <cstdio>
#include <exception>
#include <string>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "assets/stored_pictures.h"
#include "scene/layout.h"
#include "scene/palette_picture.h"

int main() {
    using namespace bomo;
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);  // line feeds as they are
#endif
    try {
        for (const auto& slot : layout::kSlots) {
            const PalettePicture picture = decode_gif(stored_gif(slot.slot));
            std::printf("picture %s %d %d\n", std::string(slot.name).c_str(), picture.width,
                        picture.height);
            std::printf("palette");
            for (const Rgb colour : picture.palette) {
                std::printf(" %06X", static_cast<unsigned>(colour));
            }
            std::printf("\n");
            for (int y = 0; y < picture.height; ++y) {
                std::string row;
                for (int x = 0; x < picture.width; ++x) {
                    row += "0123456789ABCDEF"[picture.at(x, y) & 15];
                }
                std::printf("%s\n", row.c_str());
            }
        }
        std::printf("end\n");
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "bomo-picture-dump: %s\n", failure.what());
        return 1;
    }
    return 0;
}
