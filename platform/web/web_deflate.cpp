#include "platform/web/web_deflate.h"

#include <emscripten.h>

namespace bomo {
namespace {

// The page's streams (web_links.js) leave what they made in the page, to be
// copied into the program: their length, or -1 for a broken stream.
EM_ASYNC_JS(double, page_deflate, (const std::uint8_t* bytes, int length),
            { return await Module.links.deflate(HEAPU8.slice(bytes, bytes + length)); });
EM_ASYNC_JS(double, page_inflate, (const std::uint8_t* bytes, int length, double limit),
            { return await Module.links.inflate(HEAPU8.slice(bytes, bytes + length), limit); });
EM_JS(void, page_take_made, (std::uint8_t * to), {
    HEAPU8.set(Module.links.made, to);
    Module.links.made = null;
});

std::vector<std::uint8_t> take_made(double length) {
    std::vector<std::uint8_t> made(static_cast<std::size_t>(length));
    page_take_made(made.data());
    return made;
}

}  // namespace

std::vector<std::uint8_t> WebDeflate::deflate(std::span<const std::uint8_t> bytes) {
    return take_made(page_deflate(bytes.data(), static_cast<int>(bytes.size())));
}

std::optional<std::vector<std::uint8_t>> WebDeflate::inflate(std::span<const std::uint8_t> bytes,
                                                             std::size_t limit) {
    const double length =
        page_inflate(bytes.data(), static_cast<int>(bytes.size()), static_cast<double>(limit));
    if (length < 0) {
        return std::nullopt;
    }
    return take_made(length);
}

}  // namespace bomo
