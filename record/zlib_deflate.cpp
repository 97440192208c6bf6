#include "record/zlib_deflate.h"

#include <zlib.h>

#include <limits>
#include <stdexcept>

namespace bomo {
namespace {

constexpr int kRawWindowBits = -15;
constexpr std::size_t kChunk = 1 << 16;

// zlib counts its input in unsigned ints; a link's bytes are far fewer.
uInt input_size(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > std::numeric_limits<uInt>::max()) {
        throw std::length_error("too many bytes for one deflate stream");
    }
    return static_cast<uInt>(bytes.size());
}

}  // namespace

std::vector<std::uint8_t> ZlibDeflate::deflate(std::span<const std::uint8_t> bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawWindowBits, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("zlib cannot start a deflate stream");
    }
    std::vector<std::uint8_t> out(deflateBound(&stream, input_size(bytes)));
    // zlib's interface takes its input as not const; it does not write it.
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = input_size(bytes);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = ::deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw std::runtime_error("zlib could not deflate");
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> ZlibDeflate::inflate(std::span<const std::uint8_t> bytes,
                                                              std::size_t limit) {
    z_stream stream{};
    if (inflateInit2(&stream, kRawWindowBits) != Z_OK) {
        throw std::runtime_error("zlib cannot start an inflate stream");
    }
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = input_size(bytes);
    std::vector<std::uint8_t> out;
    int result = Z_OK;
    // A chunk at a time, stopping as soon as the output passes the limit.
    while (result == Z_OK && out.size() <= limit) {
        const std::size_t had = out.size();
        out.resize(had + kChunk);
        stream.next_out = out.data() + had;
        stream.avail_out = static_cast<uInt>(kChunk);
        result = ::inflate(&stream, Z_NO_FLUSH);
        out.resize(had + (kChunk - stream.avail_out));
        if (result == Z_BUF_ERROR && stream.avail_in == 0) {
            break;  // the input ends before the stream does
        }
    }
    const bool ended = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (out.size() > limit) {
        out.resize(limit + 1);
        return out;
    }
    if (!ended) {
        return std::nullopt;
    }
    return out;
}

}  // namespace bomo
