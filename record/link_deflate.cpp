// Making and reading a link around the deflate, apart from the steps before
// and after it (link_code.cpp): a page waits for its browser's deflate, and
// only these few lines then wait with it.
#include "record/link_code.h"

namespace bomo {

std::string encode_link(std::span<const GameEvent> events, Deflate& deflate) {
    const std::vector<std::uint8_t> packed = pack_events(events);
    return link_code(packed, deflate.deflate(packed));
}

std::variant<std::vector<GameEvent>, LinkError> decode_link(std::string_view code,
                                                            Deflate& deflate) {
    auto read = read_link_body(code);
    if (auto* error = std::get_if<LinkError>(&read)) {
        return std::move(*error);
    }
    const LinkBody& body = std::get<LinkBody>(read);
    if (!body.deflated) {
        return unpack_events(body.bytes);
    }
    return unpack_inflated(deflate.inflate(body.bytes, kMaxLinkPackedBytes));
}

}  // namespace bomo
