#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace bomo::board {

// So many sends a minute from one address: each address has a bucket of
// that many sends, filled again evenly over a minute.
class SendLimiter {
  public:
    explicit SendLimiter(int per_minute) : per_minute_(per_minute) {}

    // Nothing when the send may go on (and it is counted); otherwise the
    // whole seconds to wait. `now_ms` is a steady clock's milliseconds.
    std::optional<int> take(const std::string& address, std::int64_t now_ms);

  private:
    struct Bucket {
        double sends = 0;
        std::int64_t at_ms = 0;
    };
    int per_minute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace bomo::board
