/*
 * Serves each accepted connection through DeadlineStream. That stream is a socket wrapper whose
 * reads wait no longer than both the read timeout and what is left of the current request's
 * RequestDeadline. process_and_close_socket loops over the connection's keep-alive requests. For
 * each one it waits for a first byte, restarts the stream's clock with begin_request, and lets the
 * library's process_request read and answer through the stream. A request that keeps trickling
 * bytes sees its wait shrink to zero and its read fail, which ends the connection.
 */
#include "board/deadline_server.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

namespace bomo::board {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Waits until `sock` can be read (or written), for `wait` at most; an
// interrupted wait goes on. True once it can.
bool poll_for(socket_t sock, short events, milliseconds wait) {
    // The end is fixed once, so a wait cut short by a signal resumes with only the time still
    // left.
    const auto until = Clock::now() + wait;
    for (;;) {
        const auto left = std::max<milliseconds>(
            milliseconds(0), std::chrono::duration_cast<milliseconds>(until - Clock::now()));
        pollfd watched{sock, events, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(left.count()));
        if (ready > 0) {
            return true;
        }
        // 0 means the time ran out; any error other than EINTR is a failure.
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

void address_of(const sockaddr_storage& address, socklen_t length, std::string& ip, int& port) {
    std::array<char, NI_MAXHOST> host{};
    // NI_NUMERICHOST gives the address as digits, with no name lookup; if the call fails, ip stays
    // as the caller had it.
    if (::getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host.data(), host.size(),
                      nullptr, 0, NI_NUMERICHOST) == 0) {
        ip = host.data();
    }
    // Only IPv4 and IPv6 addresses carry a port here; any other family leaves port untouched.
    if (address.ss_family == AF_INET) {
        port = ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
    } else if (address.ss_family == AF_INET6) {
        port = ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
    }
}

// A connection's socket as the library's requests read and write it, its
// reads bounded by the read timeout and by the request's deadline.
class DeadlineStream : public httplib::Stream {
  public:
    DeadlineStream(socket_t sock, RequestDeadline deadline, milliseconds read_timeout,
                   milliseconds write_timeout)
        : sock_(sock),
          deadline_(deadline),
          read_timeout_(read_timeout),
          write_timeout_(write_timeout),
          buffer_(4096) {}

    // A request's first byte has come: its deadline runs from now.
    void begin_request() {
        // arrived_ counts only this request's bytes, so the extra time they earn starts again with
        // each request.
        began_ = Clock::now();
        arrived_ = 0;
    }

    bool has_buffered() const { return offset_ < filled_; }

    bool is_readable() const override {
        // Bytes already buffered count as readable at once, with no poll.
        return has_buffered() || poll_for(sock_, POLLIN, wait_to_read());
    }

    bool is_writable() const override { return poll_for(sock_, POLLOUT, write_timeout_); }

    ssize_t read(char* ptr, size_t size) override {
        if (!has_buffered()) {
            // A wait that runs out, whether from the read timeout or from the deadline, is
            // reported as -1.
            if (!poll_for(sock_, POLLIN, wait_to_read())) {
                return -1;
            }
            ssize_t got = 0;
            do {
                got = ::recv(sock_, buffer_.data(), buffer_.size(), 0);
            } while (got < 0 && errno == EINTR);
            // 0, the peer having closed, and errors other than EINTR are passed on as they are.
            if (got <= 0) {
                return got;
            }
            arrived_ += static_cast<std::size_t>(got);
            offset_ = 0;
            filled_ = static_cast<std::size_t>(got);
        }
        // Hands over at most what is buffered; whatever more was asked for comes from a later
        // call.
        const std::size_t taken = std::min(size, filled_ - offset_);
        std::memcpy(ptr, buffer_.data() + offset_, taken);
        offset_ += taken;
        return static_cast<ssize_t>(taken);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) {
            return -1;
        }
        ssize_t sent = 0;
        do {
            // MSG_NOSIGNAL turns a write to a peer that has gone into an error return instead of a
            // SIGPIPE.
            sent = ::send(sock_, ptr, size, MSG_NOSIGNAL);
        } while (sent < 0 && errno == EINTR);
        return sent;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof(address);
        if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            address_of(address, length, ip, port);
        }
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof(address);
        if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            address_of(address, length, ip, port);
        }
    }

    socket_t socket() const override { return sock_; }

  private:
    // The read timeout, or what is left of the request's deadline if less.
    milliseconds wait_to_read() const {
        // deadline_.left never goes below 0, so a request past its deadline polls with no wait and
        // its read fails.
        return std::min(read_timeout_, deadline_.left(Clock::now() - began_, arrived_));
    }

    socket_t sock_;
    RequestDeadline deadline_;
    milliseconds read_timeout_;
    milliseconds write_timeout_;
    // Reads go through this 4096-byte buffer, so the library's small reads cost one recv for up to
    // 4096 bytes.
    std::vector<char> buffer_;
    std::size_t offset_ = 0;
    std::size_t filled_ = 0;
    Clock::time_point began_ = Clock::now();
    std::size_t arrived_ = 0;
};

milliseconds duration_of(time_t seconds, time_t microseconds) {
    // For example, 5 seconds and 500000 microseconds give 5500 ms; a remainder under 1000
    // microseconds is dropped.
    return milliseconds(seconds * 1000 + microseconds / 1000);
}

}  // namespace

milliseconds RequestDeadline::left(Clock::duration elapsed, std::size_t arrived) const {
    // For example, with seconds 10, bytes_per_second 65536 and 131072 bytes arrived, 12000 ms are
    // allowed; after 11500 ms elapsed, 500 are left. The max with 1 keeps a bytes_per_second of 0
    // from dividing by zero.
    const auto allowed = milliseconds(std::int64_t{seconds} * 1000) +
                         milliseconds(arrived * 1000 / std::max<std::size_t>(bytes_per_second, 1));
    return std::max(milliseconds(0), allowed - std::chrono::duration_cast<milliseconds>(elapsed));
}

bool DeadlineServer::wait_for_request(socket_t sock) const {
    // In short waits, so that a stopping server is not held up.
    const auto until = Clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
    // The wait also ends once the server's listening socket is gone, as when the server stops.
    while (svr_sock_ != INVALID_SOCKET) {
        const auto now = Clock::now();
        if (now >= until) {
            return false;
        }
        pollfd watched{sock, POLLIN, 0};
        // Each poll waits 100 ms at most. The extra millisecond lets the last slice reach past
        // until, instead of falling just short when a fraction is dropped in the cast.
        const auto slice = std::min<milliseconds>(
            milliseconds(100),
            std::chrono::duration_cast<milliseconds>(until - now) + milliseconds(1));
        const int ready = ::poll(&watched, 1, static_cast<int>(slice.count()));
        if (ready > 0) {
            return true;
        }
        // An interrupted poll simply goes round again.
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
    return false;
}

bool DeadlineServer::process_and_close_socket(socket_t sock) {
    DeadlineStream stream(sock, deadline_, duration_of(read_timeout_sec_, read_timeout_usec_),
                          duration_of(write_timeout_sec_, write_timeout_usec_));
    bool answered = false;
    for (std::size_t count = keep_alive_max_count_; count > 0 && svr_sock_ != INVALID_SOCKET;
         --count) {
        // Bytes left in the buffer are the start of a request sent right behind the last one, so
        // there is nothing to wait for.
        if (!stream.has_buffered() && !wait_for_request(sock)) {
            break;
        }
        stream.begin_request();
        bool closed = false;
        // count == 1 tells the library that this is the last request the connection may carry, so
        // its answer closes the connection.
        answered = process_request(stream, count == 1, closed, nullptr);
        if (!answered || closed) {
            break;
        }
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    // Whether the last request processed was answered.
    return answered;
}

}  // namespace bomo::board
