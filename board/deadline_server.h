#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>

namespace bomo::board {

// How long a request may take to arrive, whole: `seconds` from its first
// byte, and one more second for each `bytes_per_second` bytes that have
// arrived, so that a large record on a slow line still comes while a
// request trickled a byte at a time is dropped.
struct RequestDeadline {
    int seconds = 10;
    std::size_t bytes_per_second = std::size_t{64} << 10;

    // Whether a request that began `elapsed` ago, with `arrived` bytes so
    // far, is past its deadline; and how long it may still wait.
    std::chrono::milliseconds left(std::chrono::steady_clock::duration elapsed,
                                   std::size_t arrived) const;
};

// An HTTP server whose requests must arrive whole within a deadline. The
// library's read timeout starts again with every byte, so a client sending
// one byte every few seconds would hold a connection, and one of the
// server's threads, for as long as it liked; here each request is also
// bounded as a whole. Between requests of one connection the keep-alive
// timeout applies, as in the library.
class DeadlineServer : public httplib::Server {
  public:
    explicit DeadlineServer(RequestDeadline deadline) : deadline_(deadline) {}

  private:
    bool process_and_close_socket(socket_t sock) override;
    // Waits for a request's first byte, for the keep-alive timeout at most,
    // until the server stops.
    bool wait_for_request(socket_t sock) const;

    RequestDeadline deadline_;
};

}  // namespace bomo::board
