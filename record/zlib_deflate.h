#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "record/link_code.h"

namespace bomo {

// Raw deflate through zlib (windowBits -15, the default level): the links
// of the desktops, the same streams as the browser's 'deflate-raw'.
class ZlibDeflate final : public Deflate {
  public:
    std::vector<std::uint8_t> deflate(std::span<const std::uint8_t> bytes) override;
    std::optional<std::vector<std::uint8_t>> inflate(std::span<const std::uint8_t> bytes,
                                                     std::size_t limit) override;
};

}  // namespace bomo
