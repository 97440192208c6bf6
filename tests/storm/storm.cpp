#include "tests/storm/storm.h"

#include "tests/storm/storm_generator.h"

namespace bomo::storm {

StormResult run_storm(std::uint64_t seed, long count, const ExtraCheck& extra) {
    StormResult result;
    StormGenerator generator(seed);
    StormRun run(extra);
    std::size_t game_start = 0;  // where the current game began, counted over the whole storm
    for (long i = 0; i < count; ++i) {
        const Event event = generator.next(run.state());
        result.events.push_back(event);
        if (auto failure = run.apply(event)) {
            failure->index -= game_start;
            result.failure = std::move(failure);
            break;
        }
        if (run.game_ended()) {
            // Only the game that goes on can matter to what follows.
            game_start = static_cast<std::size_t>(i) + 1;
            result.events.clear();
            generator.restart();
        }
    }
    result.stats = run.stats();
    return result;
}

}  // namespace bomo::storm
