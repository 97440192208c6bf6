#pragma once

#include "record/link_code.h"

namespace bomo {

// Raw deflate through the browser's own streams (CompressionStream and
// DecompressionStream): the page waits for them, handed back to the browser
// meanwhile. A browser without CompressionStream keeps the bytes as they are
// (a link then holds them stored, which every browser reads).
class WebDeflate final : public Deflate {
  public:
    std::vector<std::uint8_t> deflate(std::span<const std::uint8_t> bytes) override;
    std::optional<std::vector<std::uint8_t>> inflate(std::span<const std::uint8_t> bytes,
                                                     std::size_t limit) override;
};

}  // namespace bomo
