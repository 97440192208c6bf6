// bomo-picture-dump: every stored picture as this platform's decoder gives
// it, as text: its size, its palette and its palette indexes row by row.
// Built for Linux (giflib) and for Windows (WIC); the two must print the
// same bytes.
#include <cstdio>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "layout.h"
#include "palette_picture.h"
#include "stored_pictures.h"

int main() {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);  // line feeds as they are
#endif
    for (const auto& slot : bomo::layout::kSlots) {
        const bomo::PalettePicture picture = bomo::decode_gif(bomo::stored_gif(slot.slot));
        std::printf("picture %.*s %dx%d\npalette", static_cast<int>(slot.name.size()),
                    slot.name.data(), picture.width, picture.height);
        for (const bomo::Rgb colour : picture.palette) {
            std::printf(" %06X", static_cast<unsigned>(colour));
        }
        std::printf("\n");
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                std::printf("%02X", picture.at(x, y));
            }
            std::printf("\n");
        }
    }
    return 0;
}
