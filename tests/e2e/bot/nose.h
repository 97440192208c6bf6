#pragma once

#include <optional>
#include <vector>

// The nose bobs one pixel a tick between 119 and 146 and turns back once it
// has gone past 120 or 145, each end showing for one tick. The bot predicts
// where it will stand over the next ticks from where it stands now and
// which way it goes.
namespace bomo::bot {

inline constexpr int kNoseHighest = 119;
inline constexpr int kNoseLowest = 146;

inline bool nose_bobbing(int top) {
    return top >= kNoseHighest && top <= kNoseLowest;
}

// Follows the nose from frame to frame and knows which way it goes next.
class NoseTracker {
  public:
    // A new frame shows the nose band's top at `top`.
    void see(int top);
    // The nose left its bob (a knock-away moved it): start afresh.
    void forget();

    // +1 (down the screen) or -1 for the next tick; nothing when not known
    // yet.
    std::optional<int> direction() const { return direction_; }

    // The tops over the current tick and the `ahead` ticks after it, for
    // every direction that the nose may be going in.
    std::vector<std::vector<int>> futures(int ahead) const;

  private:
    std::optional<int> last_;
    std::optional<int> direction_;
};

// The tops from `top` on, going in `direction`: `ahead` + 1 values.
std::vector<int> nose_path(int top, int direction, int ahead);

}  // namespace bomo::bot
