#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bomo::storm {

// Delta debugging: drops ever smaller chunks of a failing list while it still
// fails, then single items until none can go. `fails` must hold for `items`.
// Stops early, with what it has, after `max_runs` calls of `fails`.
template <typename T, typename Fails>
std::vector<T> shrink(std::vector<T> items, Fails&& fails, std::size_t max_runs = 20000) {
    std::size_t runs = 0;
    auto without = [&](std::size_t begin, std::size_t end) {
        std::vector<T> rest;
        rest.reserve(items.size() - (end - begin));
        rest.insert(rest.end(), items.begin(), items.begin() + static_cast<std::ptrdiff_t>(begin));
        rest.insert(rest.end(), items.begin() + static_cast<std::ptrdiff_t>(end), items.end());
        return rest;
    };

    // Chunks: halves, then quarters, and so on.
    std::size_t chunks = 2;
    while (items.size() >= 2 && runs < max_runs) {
        chunks = std::min(chunks, items.size());
        const std::size_t size = items.size();
        bool dropped = false;
        for (std::size_t i = 0; i < chunks && runs < max_runs; ++i) {
            auto rest = without(i * size / chunks, (i + 1) * size / chunks);
            ++runs;
            if (fails(rest)) {
                items = std::move(rest);
                chunks = std::max<std::size_t>(chunks - 1, 2);
                dropped = true;
                break;
            }
        }
        if (!dropped) {
            if (chunks >= items.size()) {
                break;
            }
            chunks = std::min(items.size(), chunks * 2);
        }
    }

    // Single items, again and again until none can go.
    for (bool dropped = true; dropped && runs < max_runs;) {
        dropped = false;
        for (std::size_t i = items.size(); i-- > 0 && runs < max_runs;) {
            auto rest = without(i, i + 1);
            ++runs;
            if (fails(rest)) {
                items = std::move(rest);
                dropped = true;
            }
        }
    }
    return items;
}

}  // namespace bomo::storm
