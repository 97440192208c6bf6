// bomo-board: the score board's HTTP server, and its host-side commands.

#include <httplib.h>
#include <signal.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <thread>

#include "board/board_options.h"
#include "board/board_service.h"
#include "board/deadline_server.h"
#include "board/postgres_store.h"
#include "board/sqlite_store.h"

namespace {

using namespace bomo::board;

// Wall-clock seconds since the epoch, handed to the service's send and board calls as the time of
// the request.
std::int64_t now_seconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Milliseconds on the monotonic clock, which does not jump when the wall clock is reset; handed to
// send next to the wall time.
std::int64_t steady_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Both stores can throw StoreDown while opening, and every caller catches it and exits with 1.
std::unique_ptr<Store> open_store(const BoardOptions& options) {
    if (options.database) {
        return std::make_unique<PostgresStore>(*options.database);
    }
    return std::make_unique<SqliteStore>(options.data);
}

// Every answer gets no-store, so no cache serves an old board. Retry-After is set only when the
// service supplies one, written in whole numbers.
void answer(httplib::Response& response, const Answer& answer) {
    response.status = answer.status;
    response.set_content(answer.body, "application/json");
    if (answer.retry_after) {
        response.set_header("Retry-After", std::to_string(*answer.retry_after));
    }
    response.set_header("Cache-Control", "no-store");
}

// An absent parameter gives nullopt and "?limit=" gives an empty string, so the service can tell
// the two apart.
std::optional<std::string> parameter(const httplib::Request& request, const char* name) {
    if (!request.has_param(name)) {
        return std::nullopt;
    }
    return request.get_param_value(name);
}

// The sender's address: the peer's, or the last one a trusted proxy added.
std::string sender(const httplib::Request& request, const BoardOptions& options) {
    if (options.proxy && request.remote_addr == *options.proxy &&
        request.has_header("X-Forwarded-For")) {
        const std::string forwarded = request.get_header_value("X-Forwarded-For");
        const auto comma = forwarded.rfind(',');
        std::string last = forwarded.substr(comma == std::string::npos ? 0 : comma + 1);
        const auto first = last.find_first_not_of(' ');
        return first == std::string::npos ? request.remote_addr : last.substr(first);
    }
    return request.remote_addr;
}

int serve(const BoardOptions& options) {
    // The signals are blocked before any thread starts, so the pool's threads and the waiter
    // inherit the mask. A stop signal then stays pending for sigwait instead of ending the
    // process.
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGTERM);
    sigaddset(&stopping, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
    // A write to a connection the peer has closed then fails with an error instead of killing the
    // server.
    signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<Store> store;
    try {
        store = open_store(options);
    } catch (const StoreDown& down) {
        std::cerr << "bomo-board: " << down.what() << "\n";
        return 1;
    }
    // The service borrows the store, and both live until serve returns.
    BoardService service(*store, {options.sends_per_minute});

    // Each request must arrive whole in time, however it trickles in.
    DeadlineServer server({options.request_deadline});
    server.new_task_queue = [] { return new httplib::ThreadPool(64); };
    // Longer bodies are answered by the library with 413, which the error handler below words.
    server.set_payload_max_length(kMaxSendBytes);
    server.set_read_timeout(options.read_timeout, 0);
    server.set_write_timeout(options.read_timeout, 0);
    server.set_keep_alive_timeout(options.read_timeout);
    server.set_keep_alive_max_count(1000);
    // Small answers go at once, not after the peer's delayed acknowledgement.
    server.set_tcp_nodelay(true);
    // A body that is already set, such as one from answer(), is left as it is. Only the library's
    // own bare refusals get a JSON line.
    server.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request&, httplib::Response& response) {
            if (!response.body.empty()) {
                return httplib::Server::HandlerResponse::Unhandled;
            }
            const char* line = "the request was refused";
            switch (response.status) {
                case 404:
                    line = "not found";
                    break;
                case 405:
                    line = "that method is not served here";
                    break;
                case 413:
                    line = "the game is too large to send";
                    break;
                case 400:
                    // Also what a request too slow to arrive gets, at the read timeout.
                    line = "the request is not HTTP, or was cut short, or came too slowly";
                    break;
                default:
                    break;
            }
            response.set_content(error_body(line), "application/json");
            // A request the library refused leaves nothing to keep the connection for.
            response.set_header("Connection", "close");
            return httplib::Server::HandlerResponse::Handled;
        }));
    server.Post("/api/games", [&](const httplib::Request& request, httplib::Response& response) {
        answer(response,
               service.send(request.body, sender(request, options), now_seconds(), steady_ms()));
    });
    server.Get("/api/board", [&](const httplib::Request& request, httplib::Response& response) {
        const auto period = parameter(request, "period");
        const auto limit = parameter(request, "limit");
        answer(response, service.board(period, limit, now_seconds()));
    });
    // The group also matches an empty ID; matches[1] is passed on unchecked.
    server.Get(R"(/api/games/([^/]*))",
               [&](const httplib::Request& request, httplib::Response& response) {
                   answer(response, service.game(request.matches[1].str()));
               });
    // set_mount_point fails when the folder does not exist.
    if (options.page && !server.set_mount_point("/", *options.page)) {
        std::cerr << "bomo-board: no page folder " << *options.page << "\n";
        return 1;
    }

    // The library listens with a backlog of 5, and 64 players connecting at
    // once would be turned away: the socket listens again with a longer one.
    socket_t listening = -1;
    // The callback sees the listening socket as it is made. It keeps the library's defaults and
    // saves the descriptor for the second listen below, which is skipped if the callback never
    // ran.
    server.set_socket_options([&listening](socket_t socket) {
        httplib::default_socket_options(socket);
        listening = socket;
    });
    // Port 0 lets the system choose a free port, which bind_to_any_port returns, or a negative
    // number on failure. A false from bind_to_port is mapped to -1, so one check covers both.
    int port = options.port;
    if (port == 0) {
        port = server.bind_to_any_port(options.listen);
    } else if (!server.bind_to_port(options.listen, port)) {
        port = -1;
    }
    if (port < 0) {
        std::cerr << "bomo-board: cannot listen on " << options.listen << " port " << options.port
                  << "\n";
        return 1;
    }
    if (listening >= 0) {
        ::listen(listening, SOMAXCONN);
    }
    // The waiter sleeps until SIGTERM or SIGINT, then stops the server, which makes
    // listen_after_bind return.
    std::thread waiter([&] {
        int signal_number = 0;
        sigwait(&stopping, &signal_number);
        server.stop();
    });
    const std::string host =
        options.listen.find(':') != std::string::npos ? "[" + options.listen + "]" : options.listen;
    std::cout << "http://" << host << ":" << port << "/" << std::endl;
    const bool listened = server.listen_after_bind();
    // If the server ended without a signal, the waiter is still in sigwait. The signal, blocked in
    // that thread, wakes it so the join can finish.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return listened ? 0 : 1;
}

// Takes one game off the board. An unknown ID exits with 1.
int hide(const BoardOptions& options) {
    try {
        const auto store = open_store(options);
        if (!store->hide(options.hide_id)) {
            std::cerr << "bomo-board: no game has the ID " << options.hide_id << "\n";
            return 1;
        }
    } catch (const StoreDown& down) {
        std::cerr << "bomo-board: " << down.what() << "\n";
        return 1;
    }
    std::cout << "game " << options.hide_id << " is off the board\n";
    return 0;
}

}  // namespace

// The exit code is 2 for options that cannot be read, 1 for failures while running, and 0
// otherwise. Only the serve command reaches serve().
int main(int argc, char** argv) {
    const auto read = read_board_options(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* wrong = std::get_if<std::string>(&read)) {
        std::cerr << "bomo-board: " << *wrong << "\n" << kBoardUsage;
        return 2;
    }
    const BoardOptions& options = std::get<BoardOptions>(read);
    switch (options.command) {
        case BoardOptions::Command::help:
            std::cout << kBoardUsage;
            return 0;
        case BoardOptions::Command::version:
            std::cout << "bomo-board 1.00\n";
            return 0;
        case BoardOptions::Command::hide:
            return hide(options);
        case BoardOptions::Command::serve:
            break;
    }
    return serve(options);
}
