/*
 * Runs one thread that stores queued games in batches. keep() queues a game with a promise and
 * waits on its future. run() takes up to 256 queued games, stores them with one store_.keep call,
 * and answers each promise with its Kept or with the exception. The destructor joins the thread,
 * which stops only once the queue is empty.
 */
#include "board/game_keeper.h"

#include <vector>

namespace bomo::board {

namespace {
// At most this many games in one transaction.
constexpr std::size_t kBatch = 256;
}  // namespace

GameKeeper::GameKeeper(Store& store) : store_(store), thread_([this] { run(); }) {}

GameKeeper::~GameKeeper() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    waiting_.notify_all();
    thread_.join();
}

Kept GameKeeper::keep(NewGame game) {
    std::future<Kept> kept;
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back({std::move(game), {}});
        kept = queue_.back().kept.get_future();
    }
    waiting_.notify_one();
    return kept.get();
}

void GameKeeper::run() {
    for (;;) {
        std::vector<Waiting> batch;
        {
            std::unique_lock lock(mutex_);
            // Woken by a new game or by stopping; when stopping, games still queued are kept
            // before the thread returns.
            waiting_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) {
                return;
            }
            while (!queue_.empty() && batch.size() < kBatch) {
                batch.push_back(std::move(queue_.front()));
                queue_.pop_front();
            }
        }
        std::vector<NewGame> games;
        games.reserve(batch.size());
        for (const Waiting& one : batch) {
            // Copied, so each game stays in its Waiting while the store works on the vector.
            games.push_back(one.game);
        }
        try {
            std::vector<Kept> kept = store_.keep(games);
            for (std::size_t i = 0; i < batch.size(); ++i) {
                batch[i].kept.set_value(std::move(kept[i]));
            }
        } catch (...) {
            for (Waiting& one : batch) {
                // A failed batch fails every game in it with the same exception.
                one.kept.set_exception(std::current_exception());
            }
        }
    }
}

}  // namespace bomo::board
