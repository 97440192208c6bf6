#pragma once
// What must hold for every input a fuzz target is given. A broken promise
// prints what broke and aborts, so that libFuzzer keeps the input as a
// crash, and the ordinary test that replays the stored inputs fails on it.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace bomo::fuzz {

[[noreturn]] inline void broken(const char* what, const char* file, int line,
                                std::string_view detail = {}) {
    std::fprintf(stderr, "%s:%d: broken: %s", file, line, what);
    if (!detail.empty()) {
        std::fprintf(stderr, " (%.*s)", static_cast<int>(detail.size()), detail.data());
    }
    std::fputc('\n', stderr);
    std::abort();
}

// One line of printable ASCII, as a message that quotes outside input must
// be (no byte of it can then act on a terminal), of at most `most` bytes.
inline bool printable_ascii(std::string_view text, std::size_t most) {
    if (text.size() > most) {
        return false;
    }
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F) {
            return false;
        }
    }
    return true;
}

}  // namespace bomo::fuzz

#define FUZZ_REQUIRE(condition, ...)                                                         \
    do {                                                                                     \
        if (!(condition)) {                                                                  \
            ::bomo::fuzz::broken(#condition, __FILE__, __LINE__ __VA_OPT__(, ) __VA_ARGS__); \
        }                                                                                    \
    } while (false)
