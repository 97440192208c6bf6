#pragma once

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "board/store.h"

namespace bomo::board {

// Keeps games for many senders at once: the games that wait are kept
// together, in one transaction, so that one sync of the disk answers all of
// them. keep() returns once its game is durably stored.
class GameKeeper {
  public:
    explicit GameKeeper(Store& store);
    ~GameKeeper();
    GameKeeper(const GameKeeper&) = delete;
    GameKeeper& operator=(const GameKeeper&) = delete;

    // Throws StoreDown when the store failed the games' transaction.
    Kept keep(NewGame game);

  private:
    struct Waiting {
        NewGame game;
        std::promise<Kept> kept;
    };
    void run();

    Store& store_;
    std::mutex mutex_;
    std::condition_variable waiting_;
    std::deque<Waiting> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace bomo::board
