#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <bomo_texts.h>

#include "input/game_event.h"

// A game as a link (bomo.html#watch=CODE): the events the rules handled, and
// only them, since the rules' calls follow from the events. The page makes
// and reads the same codes (platform/web/web_link.js); a link made by either
// opens in both.
//   Packed, the events are: the ticks before each key event as a varint (7
// bits a byte, low first), then the key event: one byte for a press or a
// release of the keys of play (←, →, X, Z) without Shift, Control or Alt;
// else a byte for down or up and the key number and the shift mask as
// zig-zag varints. After the last key event come the ticks after it, and a
// CRC-32 of all that, big-endian. The link's bytes are a format byte (stored
// or deflated) and the packed events, as they are or raw-deflated, whichever
// is shorter, in base64url without padding.
//   Reading a link never trusts it: every way it can be wrong is a LinkError
// with one line that says what is wrong.
namespace bomo {

inline constexpr std::uint8_t kLinkFormatStored = 1;
inline constexpr std::uint8_t kLinkFormatDeflated = 2;
// Far above any game's link (3 minutes of play take about 1,500
// characters), far below what would tire a reader.
inline constexpr std::size_t kMaxLinkCodeLength = 1000000;
// What a link's events may come to, packed and as a record's lines.
inline constexpr std::size_t kMaxLinkPackedBytes = std::size_t{4} << 20;
inline constexpr std::size_t kMaxLinkRecordBytes = std::size_t{4} << 20;

// Why a link holds no game: one line, as the page says it; `reason` is
// the line in English, `why` and `values` the line in every language.
struct LinkError {
    texts::Text why{};
    std::vector<std::string> values;
    std::string reason;
    LinkError(texts::Text why_, std::vector<std::string> values_ = {});
    std::string text() const { return reason; }
    // The line in the language of that number (texts::kLanguages).
    std::string text_in(std::size_t language) const;
    bool operator==(const LinkError&) const = default;
};

// Raw deflate (no header, no check sum) both ways: zlib on the desktops,
// the browser's own streams in the page.
class Deflate {
  public:
    virtual ~Deflate() = default;
    virtual std::vector<std::uint8_t> deflate(std::span<const std::uint8_t> bytes) = 0;
    // The inflated bytes; nothing when the stream is broken (cut short, or
    // followed by more bytes). It stops as soon as the output passes `limit`
    // and then gives limit + 1 bytes, so that the caller can tell.
    virtual std::optional<std::vector<std::uint8_t>> inflate(std::span<const std::uint8_t> bytes,
                                                             std::size_t limit) = 0;
};

// The usual CRC-32 (zip's and PNG's).
std::uint32_t crc32(std::span<const std::uint8_t> bytes);

std::string base64url(std::span<const std::uint8_t> bytes);
std::variant<std::vector<std::uint8_t>, LinkError> from_base64url(std::string_view code);

// The events packed (a close is no event of a link and is left out), and
// back: a run of ticks comes back as that many tick events.
std::vector<std::uint8_t> pack_events(std::span<const GameEvent> events);
std::variant<std::vector<GameEvent>, LinkError> unpack_events(std::span<const std::uint8_t> bytes);

// A link's bytes after its format byte: the packed events, deflated or not.
struct LinkBody {
    bool deflated = false;
    std::vector<std::uint8_t> bytes;
};
// The steps around the deflate: a CODE of the packed events (stored) or of
// their deflated bytes, whichever is shorter; a CODE's body; the events of an
// inflated body (nothing: a broken stream).
std::string link_code(std::span<const std::uint8_t> packed, std::span<const std::uint8_t> deflated);
std::variant<LinkBody, LinkError> read_link_body(std::string_view code);
std::variant<std::vector<GameEvent>, LinkError> unpack_inflated(
    const std::optional<std::vector<std::uint8_t>>& inflated);

// The events as a link's CODE.
std::string encode_link(std::span<const GameEvent> events, Deflate& deflate);
// A link's CODE as its events; a LinkError says why there are none.
std::variant<std::vector<GameEvent>, LinkError> decode_link(std::string_view code,
                                                            Deflate& deflate);

// The CODE of a link: what follows "#watch=" in a page's address (up to an
// "&" that starts the moment, "&t=TICK"), or a bare code (base64url
// characters only, at least one) itself; otherwise nothing.
std::optional<std::string_view> link_code_of(std::string_view text);

// The moment a page's address points at: what follows "&t=" after its
// "#watch=CODE", as it stands (nothing when it has none).
std::optional<std::string_view> link_moment_of(std::string_view text);

}  // namespace bomo
