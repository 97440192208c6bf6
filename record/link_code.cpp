/*
 * Turns a game's events into a link's code and back. pack_events writes tick counts as varints and
 * key tokens, then a big-endian CRC-32; link_code puts a format byte in front and encodes the
 * result as base64url. Reading runs the other way: read_link_body bounds and decodes the text and
 * strips the format byte, and unpack_inflated bounds an inflated body. unpack_events checks the
 * CRC before it walks the tokens with Reader, capping the size of the record they would make.
 * Every failure is a LinkError built through fail, and link_code_of and link_moment_of pull the
 * code and the moment out of a page's address.
 */
#include "record/link_code.h"

#include <array>
#include <string>

namespace bomo {
namespace {

// The record's first line, as every record begins.
constexpr std::size_t kRecordHeaderBytes = std::string_view("# BOMO record 1\n").size();
// The keys of play without Shift, Control or Alt: one byte a press or a
// release (2 * index, + 1 for a release).
constexpr std::array<std::int16_t, 4> kPlayKeys = {37, 39, 88, 90};
// Tokens 0 to 7 are taken by the play keys (two each), so the general down and up tokens take the
// next two values; unpack_events rejects any byte above them.
constexpr std::uint8_t kTokenDown = 8;
constexpr std::uint8_t kTokenUp = 9;
// At most five bytes, 35 bits: no count of a game comes near it.
constexpr int kMaxVarintBytes = 5;

// The 64 characters in value order: a character's index is its 6-bit value, which from_base64url
// gets by find and link_code_of uses to recognise a bare code.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

using texts::Text;

// Builds a LinkError; the functions that return a variant return it directly, and it converts to
// their error alternative.
LinkError fail(Text why, std::vector<std::string> values = {}) {
    return LinkError(why, std::move(values));
}

// Seven bits a byte, low first, with the high bit set on every byte but the last: 300 gives 172
// (44 + 128), then 2; 0 gives a single 0.
void put_varint(std::vector<std::uint8_t>& bytes, std::uint64_t value) {
    while (value >= 128) {
        bytes.push_back(static_cast<std::uint8_t>((value % 128) + 128));
        value /= 128;
    }
    bytes.push_back(static_cast<std::uint8_t>(value));
}

// Interleaves the signs so that small magnitudes stay short: 0 gives 0, -1 gives 1, 1 gives 2 and
// -3 gives 5; unzigzag undoes it (5 is odd, so -(6 / 2) = -3).
std::uint64_t zigzag(std::int64_t value) {
    return value < 0 ? static_cast<std::uint64_t>(-2 * value - 1)
                     : static_cast<std::uint64_t>(2 * value);
}

std::int64_t unzigzag(std::uint64_t value) {
    return value % 2 == 1 ? -static_cast<std::int64_t>((value + 1) / 2)
                          : static_cast<std::int64_t>(value / 2);
}

// The length of a key event's line in a record: "down 39 0\n".
std::size_t key_line_bytes(bool down, std::int64_t code, std::int64_t shift) {
    // "down" or "up", a space, the code's digits (any minus sign counted), a space, the shift's
    // digits and the newline: "down 39 0\n" is 4 + 1 + 2 + 1 + 1 + 1 = 10.
    return (down ? 4 : 2) + 1 + std::to_string(code).size() + 1 + std::to_string(shift).size() + 1;
}

// Walks the packed bytes from front to back. next does no bounds check, so each caller asks at_end
// first: varint does before each byte, and unpack_events does before each token.
class Reader {
  public:
    Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool at_end() const { return offset_ == bytes_.size(); }
    std::uint8_t next() { return bytes_[offset_++]; }

    // Reads the 7-bit groups that put_varint wrote, low first. Running out of bytes in the middle
    // of a number means the link was cut short, and a fifth byte still flagged for more is
    // rejected rather than read on.
    std::variant<std::uint64_t, LinkError> varint() {
        std::uint64_t value = 0;
        for (int i = 0; i < kMaxVarintBytes; ++i) {
            if (at_end()) {
                return fail(Text::why_link_cut_short);
            }
            const std::uint8_t byte = next();
            value |= static_cast<std::uint64_t>(byte & 127) << (7 * i);
            if (byte < 128) {
                return value;
            }
        }
        return fail(Text::why_link_number_too_long);
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

}  // namespace

// reason is fixed at construction in language 0, so text() only returns it; text_in tells the same
// why and values again in any language.
LinkError::LinkError(Text why_, std::vector<std::string> values_)
    : why(why_), values(std::move(values_)), reason(texts::told(0, why, values)) {}

std::string LinkError::text_in(std::size_t language) const {
    return texts::told(language, why, values);
}

// Table-driven and least significant bit first. The table, built once on the first call, holds
// each byte value's eight shift-and-xor steps, so each input byte costs one lookup; the register
// starts as all ones and is inverted at the end.
std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> made{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            }
            made[n] = c;
        }
        return made;
    }();
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const std::uint8_t byte : bytes) {
        crc = table[(crc ^ byte) & 255] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFU;
}

// Each three bytes become four 6-bit characters, with no padding, so a last single byte gives two
// characters and a last pair gives three; the reserve matches this (1 byte gives 2, 2 give 3, 3
// give 4).
std::string base64url(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) {
            text += kAlphabet[(group >> shift) & 63];
        }
    }
    const std::size_t left = bytes.size() - i;
    if (left > 0) {
        const std::uint32_t group =
            (std::uint32_t{bytes[i]} << 16) | (left == 2 ? std::uint32_t{bytes[i + 1]} << 8 : 0);
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        if (left == 2) {
            text += kAlphabet[(group >> 6) & 63];
        }
    }
    return text;
}

// Adds six bits per character and takes out a byte whenever eight are held, keeping the remainder
// in the low bits; older bits shift out of the 32-bit word unused.
std::variant<std::vector<std::uint8_t>, LinkError> from_base64url(std::string_view code) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(code.size() * 3 / 4);
    std::uint32_t bits = 0;
    int held = 0;
    for (const char c : code) {
        const std::size_t value = kAlphabet.find(c);
        if (value == std::string_view::npos) {
            return fail(Text::why_link_characters);
        }
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<std::uint8_t>((bits >> held) & 255));
        }
    }
    // One character past a multiple of four carries only six bits, never a whole byte, so that
    // length is rejected; two or three extra characters give one or two bytes. A bad character is
    // reported before a bad length.
    if (code.size() % 4 == 1) {
        return fail(Text::why_link_length_wrong);
    }
    // The bits left over (fewer than a byte) are dropped, as a browser's
    // atob drops them.
    return bytes;
}

// Tick events are only counted, and an event that is neither a tick nor a key is skipped. Each key
// event is written after the count of ticks since the previous one, and the count after the last
// is always written, so an empty list packs to a single 0 and the four CRC bytes.
std::vector<std::uint8_t> pack_events(std::span<const GameEvent> events) {
    std::vector<std::uint8_t> bytes;
    std::uint64_t ticks = 0;
    for (const GameEvent& event : events) {
        if (event.kind == GameEvent::Kind::tick) {
            ++ticks;
            continue;
        }
        if (!event.is_key()) {
            continue;
        }
        put_varint(bytes, ticks);
        ticks = 0;
        const bool down = event.kind == GameEvent::Kind::key_down;
        std::size_t play = 0;
        while (play < kPlayKeys.size() && kPlayKeys[play] != event.key_code) {
            ++play;
        }
        // A play key with a zero shift mask takes one byte; for example, the second play key
        // released is 2 * 1 + 1 = 3. Any other key, or a play key with a mask, takes a general
        // token followed by both values zig-zagged.
        if (play < kPlayKeys.size() && event.shift == 0) {
            bytes.push_back(static_cast<std::uint8_t>(2 * play + (down ? 0 : 1)));
        } else {
            bytes.push_back(down ? kTokenDown : kTokenUp);
            put_varint(bytes, zigzag(event.key_code));
            put_varint(bytes, zigzag(event.shift));
        }
    }
    put_varint(bytes, ticks);
    // The CRC covers every byte before it and is appended high byte first, and unpack_events reads
    // it back in the same order.
    const std::uint32_t crc = crc32(bytes);
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>((crc >> shift) & 255));
    }
    return bytes;
}

std::variant<std::vector<GameEvent>, LinkError> unpack_events(std::span<const std::uint8_t> bytes) {
    // The shortest valid packing is one varint byte plus four CRC bytes.
    if (bytes.size() < 5) {
        return fail(Text::why_link_cut_short);
    }
    const std::size_t end = bytes.size() - 4;
    std::uint32_t crc = 0;
    for (std::size_t i = end; i < bytes.size(); ++i) {
        crc = (crc << 8) | bytes[i];
    }
    // The checksum is checked before any token is read, so a damaged body fails with this one
    // error rather than as whatever its bytes happen to decode to.
    if (crc32(bytes.first(end)) != crc) {
        return fail(Text::why_link_check_sum);
    }
    // Built once and returned by both size checks; its value is the limit in units of 2^20 bytes
    // (4 for the present limit).
    const LinkError too_long =
        fail(Text::why_link_game_too_long_events, {std::to_string(kMaxLinkRecordBytes >> 20)});
    std::vector<GameEvent> events;
    // record_bytes counts the size of the text record these events would make, header included,
    // and stays within kMaxLinkRecordBytes. Checking it while reading keeps a small link from
    // expanding into a huge list of events.
    std::size_t record_bytes = kRecordHeaderBytes;
    Reader read(bytes.first(end));
    for (;;) {
        auto ticks = read.varint();
        if (auto* error = std::get_if<LinkError>(&ticks)) {
            return std::move(*error);
        }
        // Five bytes of "tick\n" a tick, counted before any is made.
        const std::uint64_t count = std::get<std::uint64_t>(ticks);
        // Checked by dividing before multiplying, so neither 5 * count nor the insertion can
        // overflow or allocate past the limit; record_bytes is at most the limit here, so the
        // subtraction cannot wrap.
        if (count > (kMaxLinkRecordBytes - record_bytes) / 5) {
            return too_long;
        }
        record_bytes += 5 * count;
        events.insert(events.end(), count, GameEvent::tick());
        // The stream ends right after a tick count, never after a token, so reaching the end here
        // is the only normal way out of the loop.
        if (read.at_end()) {
            if (events.empty()) {
                // What a page once shared of a game never started.
                return fail(Text::why_link_no_game);
            }
            return events;
        }
        const std::uint8_t token = read.next();
        GameEvent event;
        // Tokens 0 to 7: the even ones are presses and the odd ones releases of the play key at
        // index token / 2, with no shift mask.
        if (token < 2 * kPlayKeys.size()) {
            event = token % 2 == 0 ? GameEvent::down(kPlayKeys[token >> 1], 0)
                                   : GameEvent::up(kPlayKeys[token >> 1], 0);
        } else if (token == kTokenDown || token == kTokenUp) {
            auto code = read.varint();
            if (auto* error = std::get_if<LinkError>(&code)) {
                return std::move(*error);
            }
            auto shift = read.varint();
            if (auto* error = std::get_if<LinkError>(&shift)) {
                return std::move(*error);
            }
            const std::int64_t key = unzigzag(std::get<std::uint64_t>(code));
            const std::int64_t mask = unzigzag(std::get<std::uint64_t>(shift));
            // The values are zig-zag decoded first, so the range check sees signed numbers;
            // anything outside a 16-bit signed key code or mask is rejected, not truncated.
            if (key < -32768 || key > 32767 || mask < -32768 || mask > 32767) {
                return fail(Text::why_link_key_out_of_range);
            }
            const auto key16 = static_cast<std::int16_t>(key);
            const auto mask16 = static_cast<std::int16_t>(mask);
            event =
                token == kTokenDown ? GameEvent::down(key16, mask16) : GameEvent::up(key16, mask16);
        } else {
            return fail(Text::why_link_unknown_event);
        }
        // Each key event adds the length of its text line, so a run of key events can pass the
        // limit even with no ticks.
        record_bytes +=
            key_line_bytes(event.kind == GameEvent::Kind::key_down, event.key_code, event.shift);
        if (record_bytes > kMaxLinkRecordBytes) {
            return too_long;
        }
        events.push_back(event);
    }
}

std::string link_code(std::span<const std::uint8_t> packed,
                      std::span<const std::uint8_t> deflated) {
    // A tie stores the packed bytes; the format byte in front tells the reader which of the two
    // bodies follows.
    const bool stored = deflated.size() >= packed.size();
    const std::span<const std::uint8_t> body = stored ? packed : deflated;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(body.size() + 1);
    bytes.push_back(stored ? kLinkFormatStored : kLinkFormatDeflated);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return base64url(bytes);
}

std::variant<LinkBody, LinkError> read_link_body(std::string_view code) {
    // The text's length is bounded before decoding, so no decode buffer is sized from an oversized
    // input.
    if (code.size() > kMaxLinkCodeLength) {
        return fail(Text::why_link_far_too_long, {std::to_string(code.size())});
    }
    auto decoded = from_base64url(code);
    if (auto* error = std::get_if<LinkError>(&decoded)) {
        return std::move(*error);
    }
    auto& bytes = std::get<std::vector<std::uint8_t>>(decoded);
    if (bytes.empty()) {
        return fail(Text::why_link_empty);
    }
    const std::uint8_t format = bytes[0];
    if (format != kLinkFormatStored && format != kLinkFormatDeflated) {
        return fail(Text::why_link_other_version);
    }
    bytes.erase(bytes.begin());
    // A stored body is bounded here; a deflated one can be bounded only once it is inflated, in
    // unpack_inflated.
    if (format == kLinkFormatStored && bytes.size() > kMaxLinkPackedBytes) {
        return fail(Text::why_link_game_too_long);
    }
    return LinkBody{format == kLinkFormatDeflated, std::move(bytes)};
}

std::variant<std::vector<GameEvent>, LinkError> unpack_inflated(
    const std::optional<std::vector<std::uint8_t>>& inflated) {
    if (!inflated) {
        return fail(Text::why_link_packed_broken);
    }
    // The inflater gives limit + 1 bytes when its output passes the limit, so more than
    // kMaxLinkPackedBytes here means the deflated body expanded too far.
    if (inflated->size() > kMaxLinkPackedBytes) {
        return fail(Text::why_link_game_too_long_packed,
                    {std::to_string(kMaxLinkPackedBytes >> 20)});
    }
    return unpack_events(*inflated);
}

std::optional<std::string_view> link_code_of(std::string_view text) {
    constexpr std::string_view kWatch = "#watch=";
    // An address wins over a bare code. Whatever follows "#watch=", up to the first "&", is
    // returned unchecked and possibly empty, for decoding to reject. Without "#watch=", the whole
    // text is the code only when every character is in kAlphabet.
    if (const std::size_t at = text.find(kWatch); at != std::string_view::npos) {
        const std::string_view code = text.substr(at + kWatch.size());
        return code.substr(0, code.find('&'));
    }
    if (text.empty() || text.find_first_not_of(kAlphabet) != std::string_view::npos) {
        return std::nullopt;
    }
    return text;
}

std::optional<std::string_view> link_moment_of(std::string_view text) {
    constexpr std::string_view kWatch = "#watch=";
    constexpr std::string_view kMoment = "&t=";
    const std::size_t watch = text.find(kWatch);
    if (watch == std::string_view::npos) {
        return std::nullopt;
    }
    // "&t=" is looked for only from "#watch=" on, so one earlier in the address is ignored; the
    // moment runs to the next "&" or to the end and is not parsed here.
    const std::size_t at = text.find(kMoment, watch);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view moment = text.substr(at + kMoment.size());
    return moment.substr(0, moment.find('&'));
}

}  // namespace bomo
