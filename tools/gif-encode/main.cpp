// bomo-gif-encode SOURCE.txt OUT.gif
// Encodes a picture source (see picture_source.h) as a GIF 87a file.
#include <cstdio>
#include <exception>

#include "tools/gif-encode/gif_encoder.h"
#include "tools/gif-encode/picture_source.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bomo-gif-encode SOURCE.txt OUT.gif\n");
        return 2;
    }
    try {
        const auto picture = bomo::tools::read_picture_source(argv[1]);
        bomo::tools::write_bytes(argv[2], bomo::tools::encode_gif87a(picture));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bomo-gif-encode: %s\n", e.what());
        return 1;
    }
    return 0;
}
