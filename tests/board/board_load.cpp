// bomo-board-load: sends games played by the scripted player to running
// boards, many senders at once, as players would; and the cost of a replay.
//
//   bomo-board-load send --url URL [--url URL...] [--clients N] [--seconds S]
//                   [--minutes 1|10] [--rate R] [--log FILE] [--first N]
//       sends for S seconds (10 unless told) from N clients (64 unless told),
//       each game of about 1 or 10 minutes of play, the URLs in turn: each
//       client sends again as soon as it is answered, or, with a rate, R games
//       a second from all of them together, spread evenly. A send
//       the board could not take (no answer, 503) is sent again until it is
//       answered. Prints the games a second and the latency; the log has a
//       line "GAME STATUS ID LINK" for each game answered.
//   bomo-board-load check --url URL --log FILE
//       every game of the log is on the board under its ID, with its link,
//       and no two games of the log share an ID. Prints how many IDs there are.
//   bomo-board-load cost
//       the cost of replaying a minute of play, beside that of one rule tick.

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "board/replayed_game.h"
#include "game/form1.h"
#include "record/link_code.h"
#include "record/zlib_deflate.h"
#include "tests/board/played_game.h"

namespace {

using namespace bomo;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr long kTicksAMinute = 3840;  // 64 ticks a second
constexpr int kBaseGames = 32;

struct Options {
    std::string mode;
    std::vector<std::string> urls;
    int clients = 64;
    double seconds = 10;
    int minutes = 1;
    std::string log;
    long first = 0;
    double rate = 0;  // games a second from all clients together; 0: as fast as answered
};

// The scripted player's games: it scores a few points and then holds its
// ground, for `minutes` minutes of play. Variants of one game differ by
// key-ups of keys that do nothing, before the first tick.
std::vector<std::vector<GameEvent>> base_games(int minutes) {
    std::vector<std::vector<GameEvent>> games;
    for (int i = 0; i < kBaseGames; ++i) {
        games.push_back(board_test::played_game(1 + i % 8, storm::ScriptedPlayer::Then::hold,
                                                kTicksAMinute * minutes, i / 8));
    }
    return games;
}

std::string variant_link(const std::vector<GameEvent>& base, long variant, Deflate& deflate) {
    std::vector<GameEvent> events;
    for (long rest = variant + 1; rest > 0; rest /= 200) {
        events.push_back(GameEvent::up(static_cast<std::int16_t>(100 + rest % 200), 0));
    }
    events.insert(events.end(), base.begin(), base.end());
    return encode_link(events, deflate);
}

std::pair<std::string, int> host_port(const std::string& url) {
    const auto start = url.find("://") + 3;
    const auto colon = url.find(':', start);
    const auto slash = url.find('/', colon);
    return {url.substr(start, colon - start), std::stoi(url.substr(colon + 1, slash - colon - 1))};
}

int send(const Options& options) {
    const auto bases = base_games(options.minutes);
    ZlibDeflate deflate;
    // Enough games for 1,000 a second, made before the clock starts.
    const long count =
        static_cast<long>(options.seconds * (options.minutes == 1 ? 1000 : 200)) + 1000;
    std::vector<std::string> bodies(static_cast<std::size_t>(count));
    {
        std::vector<std::thread> makers;
        for (int part = 0; part < 2; ++part) {
            makers.emplace_back([&, part] {
                ZlibDeflate own;
                for (long i = part; i < count; i += 2) {
                    const long game = options.first + i;
                    bodies[static_cast<std::size_t>(i)] = json{
                        {"name", "p" + std::to_string(game % 5000)},
                        {"link", variant_link(bases[static_cast<std::size_t>(game % kBaseGames)],
                                              game, own)}}.dump();
                }
            });
        }
        for (auto& maker : makers) {
            maker.join();
        }
    }
    std::atomic<long> next = 0;
    std::atomic<long> answered = 0;
    std::atomic<long> unavailable = 0;
    std::atomic<long> failed = 0;
    std::mutex mutex;
    std::vector<double> latencies;
    std::ofstream log;
    if (!options.log.empty()) {
        log.open(options.log);
    }
    const auto start = Clock::now();
    const auto stop_at = start + std::chrono::duration<double>(options.seconds);
    // Once the time is up, a game still waiting for an answer has this long.
    const auto give_up_at = stop_at + std::chrono::seconds(30);
    std::vector<std::thread> clients;
    for (int c = 0; c < options.clients; ++c) {
        clients.emplace_back([&, c] {
            std::vector<std::unique_ptr<httplib::Client>> links;
            for (const std::string& url : options.urls) {
                const auto [host, port] = host_port(url);
                links.push_back(std::make_unique<httplib::Client>(host, port));
                links.back()->set_keep_alive(true);
                links.back()->set_tcp_nodelay(true);
                links.back()->set_read_timeout(30, 0);
            }
            std::vector<double> mine;
            long turn = c;
            // Paced, each client sends its share of the rate, spread evenly.
            const auto interval =
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                    options.rate > 0 ? options.clients / options.rate : 0));
            auto due = start + interval * c / std::max(1, options.clients);
            while (Clock::now() < stop_at) {
                if (options.rate > 0) {
                    std::this_thread::sleep_until(due);
                    due += interval;
                }
                const long i = next++;
                if (i >= count) {
                    break;
                }
                for (;;) {
                    auto& link = *links[static_cast<std::size_t>(turn++) % links.size()];
                    const auto sent = Clock::now();
                    const auto result = link.Post("/api/games", bodies[static_cast<std::size_t>(i)],
                                                  "application/json");
                    const double ms =
                        std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
                    if (result && (result->status == 200 || result->status == 201)) {
                        const json entry = json::parse(result->body);
                        mine.push_back(ms);
                        ++answered;
                        const std::lock_guard lock(mutex);
                        if (log.is_open()) {
                            log << options.first + i << ' ' << result->status << ' '
                                << entry["id"].get<std::int64_t>() << ' '
                                << entry["link"].get<std::string>() << '\n';
                        }
                        break;
                    }
                    if (result && result->status != 503) {
                        std::cerr << "bomo-board-load: answered " << result->status << ": "
                                  << result->body << "\n";
                        ++failed;
                        break;
                    }
                    ++unavailable;
                    if (Clock::now() > give_up_at) {
                        ++failed;
                        break;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
            }
            const std::lock_guard lock(mutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    for (auto& client : clients) {
        client.join();
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double share) {
        return latencies.empty()
                   ? 0.0
                   : latencies[static_cast<std::size_t>(share * (latencies.size() - 1))];
    };
    std::cout << "games " << answered << " in " << elapsed << " s: " << answered / elapsed
              << " a second; p50 " << at(0.5) << " ms, p99 " << at(0.99) << " ms; unavailable "
              << unavailable << ", failed " << failed << std::endl;
    return failed == 0 ? 0 : 1;
}

int check(const Options& options) {
    std::ifstream log(options.log);
    std::map<std::int64_t, std::pair<long, std::string>> ids;
    std::map<long, std::int64_t> games;
    long game = 0;
    int status = 0;
    std::int64_t id = 0;
    std::string link;
    int bad = 0;
    while (log >> game >> status >> id >> link) {
        const auto [seen, fresh] = ids.try_emplace(id, game, link);
        if (!fresh && seen->second.first != game) {
            std::cerr << "games " << seen->second.first << " and " << game << " share the ID " << id
                      << "\n";
            ++bad;
        }
        const auto [known, first] = games.try_emplace(game, id);
        if (!first && known->second != id) {
            std::cerr << "game " << game << " has two IDs: " << known->second << " and " << id
                      << "\n";
            ++bad;
        }
    }
    const auto [host, port] = host_port(options.urls.at(0));
    httplib::Client client(host, port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    for (const auto& [one, kept] : ids) {
        auto got = client.Get("/api/games/" + std::to_string(one));
        // A board whose database has just come back may still answer 503.
        for (int wait = 0; wait < 100 && got && got->status == 503; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            got = client.Get("/api/games/" + std::to_string(one));
        }
        if (!got || got->status != 200 || json::parse(got->body)["link"] != kept.second) {
            std::cerr << "game " << kept.first << " (ID " << one << ") is not on the board\n";
            ++bad;
        }
    }
    std::cout << ids.size() << std::endl;
    return bad == 0 ? 0 : 1;
}

// Cost of the rules, measured in this run: a minute of play replayed by the
// board, and one tick of the rules alone.
int cost() {
    const auto games = base_games(1);
    const auto timed = [](auto&& job, int rounds) {
        const auto start = Clock::now();
        for (int i = 0; i < rounds; ++i) {
            job();
        }
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / rounds;
    };
    volatile std::int64_t sink = 0;
    const double replay_us = timed(
                                 [&] {
                                     for (const auto& game : games) {
                                         sink = sink + board::replay_events(game).score;
                                     }
                                 },
                                 5) /
                             static_cast<double>(games.size());
    ZlibDeflate deflate;
    std::vector<std::string> links;
    for (const auto& game : games) {
        links.push_back(encode_link(game, deflate));
    }
    const double link_us =
        timed(
            [&] {
                for (const auto& link : links) {
                    sink = sink + std::get<board::ReplayedGame>(board::replay_link(link)).score;
                }
            },
            5) /
        static_cast<double>(links.size());
    // One tick: a dummy walking in, the game started again before contact.
    struct Unseen final : SceneServices {
        void move_sprite(Slot, float, double) override {}
        void take_picture(Slot, Slot) override {}
        Slot pair_slot(Pair pair, std::int16_t index) override {
            return pair == Pair::aruku ? (index == 0 ? Slot::aruku0 : Slot::aruku1)
                                       : (index == 0 ? Slot::bomoho0 : Slot::bomoho1);
        }
        void set_text_position(float, float) override {}
        void draw_text_line(const std::string&) override {}
        void show_message(const std::string&, const std::string&) override {}
        [[noreturn]] void end_program() override { throw ProgramEnded{}; }
    } unseen;
    Form1 form(unseen);
    const double tick_us = timed(
                               [&] {
                                   form.Form_Load();
                                   for (int t = 0; t < 290; ++t) {
                                       form.Timer1_Timer();
                                   }
                               },
                               2000) /
                           290;
    std::cout << "replay of a minute of play: " << replay_us << " us (from its link: " << link_us
              << " us); one rule tick: " << tick_us * 1000 << " ns; a minute of play is "
              << replay_us / (tick_us * kTicksAMinute) << " x 3840 ticks" << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (argc < 2) {
        std::cerr << "usage: bomo-board-load send|check|cost [options]\n";
        return 2;
    }
    options.mode = argv[1];
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        if (option == "--url") {
            options.urls.push_back(value);
        } else if (option == "--clients") {
            options.clients = std::stoi(value);
        } else if (option == "--seconds") {
            options.seconds = std::stod(value);
        } else if (option == "--minutes") {
            options.minutes = std::stoi(value);
        } else if (option == "--log") {
            options.log = value;
        } else if (option == "--first") {
            options.first = std::stol(value);
        } else if (option == "--rate") {
            options.rate = std::stod(value);
        } else {
            std::cerr << "bomo-board-load: unknown option " << option << "\n";
            return 2;
        }
    }
    if (options.mode == "send" && !options.urls.empty()) {
        return send(options);
    }
    if (options.mode == "check" && !options.urls.empty() && !options.log.empty()) {
        return check(options);
    }
    if (options.mode == "cost") {
        return cost();
    }
    std::cerr << "usage: bomo-board-load send|check|cost [options]\n";
    return 2;
}
