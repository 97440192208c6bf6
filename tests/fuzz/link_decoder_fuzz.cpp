// The link decoder, given any text: a link comes from anyone, in a page's
// address or on a command line.
//   What holds: a link that decodes holds events and encodes to a link of
// the same events; its game, as a record, stays within the bounds a link
// may come to, and reads back as the same events. The packed events alone
// unpack and pack back the same way. A refusal is one line of printable
// ASCII.
// Finding a link in a text gives what follows its "#watch=", or the text
// itself when it is all base64url letters.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "record/link_code.h"
#include "record/record.h"
#include "record/zlib_deflate.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using namespace bomo;

bool base64url_letters(std::string_view text) {
    for (const char c : text) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!letter) {
            return false;
        }
    }
    return true;
}

std::vector<GameEvent> without_closes(std::vector<GameEvent> events) {
    std::erase_if(events, [](const GameEvent& e) { return e.kind == GameEvent::Kind::close; });
    return events;
}

void check_refusal(const LinkError& refused) {
    FUZZ_REQUIRE(!refused.reason.empty());
    FUZZ_REQUIRE(fuzz::printable_ascii(refused.text(), 200), refused.text());
}

void check_code(std::string_view code) {
    ZlibDeflate deflate;
    auto decoded = decode_link(code, deflate);
    if (const auto* refused = std::get_if<LinkError>(&decoded)) {
        check_refusal(*refused);
        return;
    }
    FUZZ_REQUIRE(code.size() <= kMaxLinkCodeLength);
    const auto& events = std::get<std::vector<GameEvent>>(decoded);
    FUZZ_REQUIRE(!events.empty(), "a link of no events");
    for (const GameEvent& event : events) {
        FUZZ_REQUIRE(event.kind != GameEvent::Kind::close, "a close in a link");
    }

    const std::string again = encode_link(events, deflate);
    FUZZ_REQUIRE(base64url_letters(again));
    auto redecoded = decode_link(again, deflate);
    FUZZ_REQUIRE(std::holds_alternative<std::vector<GameEvent>>(redecoded),
                 std::get_if<LinkError>(&redecoded) ? std::get<LinkError>(redecoded).reason : "");
    FUZZ_REQUIRE(std::get<std::vector<GameEvent>>(redecoded) == events, "encoded differently");

    const std::string record = record_of_events(events);
    FUZZ_REQUIRE(record.size() <= kMaxLinkRecordBytes);
    auto read = read_record(record);
    FUZZ_REQUIRE(std::holds_alternative<Record>(read), "a link's game is no record");
    FUZZ_REQUIRE(record_events(std::get<Record>(read)) == events, "the record holds other events");
}

void check_packed(std::span<const std::uint8_t> bytes) {
    auto unpacked = unpack_events(bytes);
    if (const auto* refused = std::get_if<LinkError>(&unpacked)) {
        check_refusal(*refused);
        return;
    }
    const auto& events = std::get<std::vector<GameEvent>>(unpacked);
    const auto packed = pack_events(events);
    auto again = unpack_events(packed);
    FUZZ_REQUIRE(std::holds_alternative<std::vector<GameEvent>>(again), "packed events refused");
    FUZZ_REQUIRE(std::get<std::vector<GameEvent>>(again) == without_closes(events));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A link in a text: what follows the page's "#watch=" up to an "&" that
    // starts its moment (the decoder then judges it), or a bare code, the
    // whole text.
    const auto code = link_code_of(text);
    if (const std::size_t at = text.find("#watch="); at != std::string_view::npos) {
        const std::string_view after = text.substr(at + 7);
        FUZZ_REQUIRE(code && *code == after.substr(0, after.find('&')));
        // The moment, where there is one, stands after the code.
        if (const auto moment = link_moment_of(text)) {
            FUZZ_REQUIRE(moment->data() > code->data() + code->size());
        }
    } else if (code) {
        FUZZ_REQUIRE(!code->empty() && base64url_letters(*code) && *code == text);
    } else {
        FUZZ_REQUIRE(text.empty() || !base64url_letters(text));
    }
    check_code(text);
    check_packed(std::span(data, size));
    return 0;
}
