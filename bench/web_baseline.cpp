// The least a page of the game's kind costs: a 419 x 242 canvas that a
// WebAssembly program built as the game is (Asyncify, exceptions) fills once
// and then sleeps on, tick after tick. bench/web measures the game's page
// against it.
#include <emscripten.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

EM_JS(void, put_frame, (const std::uint8_t* rgba, int width, int height), {
    const canvas = document.getElementById("screen");
    canvas.width = width;
    canvas.height = height;
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    canvas.getContext("2d").putImageData(new ImageData(pixels, width, height), 0, 0);
});

int main() {
    constexpr int kWidth = 419;
    constexpr int kHeight = 242;
    std::vector<std::uint8_t> frame(kWidth * kHeight * 4, 255);
    try {
        put_frame(frame.data(), kWidth, kHeight);
        for (;;) {
            emscripten_sleep(16);
        }
    } catch (const std::exception&) {
        return 1;
    }
}
