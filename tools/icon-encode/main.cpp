// bomo-icon-encode SOURCE.txt OUT.ico [OUT.png]
// Encodes the icon's picture source as an icon file of one 32 x 32 image of
// 16 colours and, when asked, as an RGBA PNG transparent where the mask is.
#include <cstdio>
#include <exception>

#include "tools/common/png_file.h"
#include "tools/gif-encode/picture_source.h"
#include "tools/icon-encode/icon_encoder.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: bomo-icon-encode SOURCE.txt OUT.ico [OUT.png]\n");
        return 2;
    }
    try {
        const auto picture = bomo::tools::read_picture_source(argv[1]);
        bomo::tools::write_bytes(argv[2], bomo::tools::encode_icon(picture));
        if (argc == 4) {
            const std::string error = bomo::tools::write_png(argv[3], picture.width, picture.height,
                                                             bomo::tools::icon_argb(picture), true);
            if (!error.empty()) {
                std::fprintf(stderr, "bomo-icon-encode: %s\n", error.c_str());
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bomo-icon-encode: %s\n", e.what());
        return 1;
    }
    return 0;
}
