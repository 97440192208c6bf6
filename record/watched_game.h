#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "flow/event_flow.h"
#include "flow/live_scene_services.h"
#include "flow/move_pacer.h"
#include "game/form1.h"
#include "record/muted_window.h"
#include "record/record.h"
#include "record/record_check.h"
#include "record/watch_timeline.h"
#include "scene/scene.h"

namespace bomo {

// What a watched game writes of itself: every line to the check, and while
// the record is opened (when the game plays once from end to end) to a copy
// as well, a file say.
class WatchedRecordOut final : public RecordOut {
  public:
    WatchedRecordOut(RecordOut* copy, RecordCheck& check) : copy_(copy), check_(check) {}
    void write(std::string_view text) override;
    void flush() override;
    void stop_copying() { copy_ = nullptr; }

  private:
    RecordOut* copy_;
    RecordCheck& check_;
};

// The game a record is watched with, piece by piece: the window it shows in
// (muted while it opens and seeks), the scene, the pacer, the services, the
// rules, the handlers over them and the check that the handlers write to.
struct WatchedPieces {
    MutedWindow& window;
    Scene& scene;
    MovePacer& pacer;
    LiveSceneServices& services;
    Form1& form;
    WindowHandlers& handlers;
    RecordCheck& check;
    WatchedRecordOut& out;
};

// A record watched as with a viewer: opened by playing it once, muted and
// checked line by line, which tells its timeline and keeps the whole game
// (the rules' state, the scene and the services' memory) every
// kSnapshotEvery steps. Going to a point restores the nearest kept one
// before it and plays on from there, muted. The long sequences run inside
// one handler, so the points are the boundaries between steps.
class WatchedGame {
  public:
    static constexpr std::size_t kSnapshotEvery = 64;

    WatchedGame(const Record& record, const WatchedPieces& pieces);
    ~WatchedGame();
    WatchedGame(const WatchedGame&) = delete;
    WatchedGame& operator=(const WatchedGame&) = delete;

    // Plays the record once from its start to its end, muted; the first
    // line where the game and the record part, if any. Afterwards the game
    // stands at its end (nothing shown).
    std::optional<RecordDifference> open();

    const WatchTimeline& timeline() const { return timeline_; }
    std::size_t point() const { return point_; }
    bool at_end() const { return point_ == timeline_.length; }

    // Goes to a point (the end at most), muted, and shows its whole frame.
    void go_to(std::size_t point);
    // Plays the next step as watching shows it: paced, the boxes shown (the
    // game's "GAME OVER" at its end). False at the end, or when the game
    // ended in that step.
    bool play_step();

    // The memory the kept games take, in bytes.
    std::size_t snapshot_bytes() const;

  private:
    struct Snapshot;
    // Plays the record's lines from..to, muted or not; false when the game
    // ends in them (or the record runs out inside them).
    bool play(std::size_t from, std::size_t to);
    bool step();
    void keep_snapshot();
    void restore(const Snapshot& snapshot);

    const Record& record_;
    WatchedPieces pieces_;
    // Where each point's events end in the record's lines: at the next
    // tick's line, or at the record's end.
    std::vector<std::size_t> ends_;
    WatchTimeline timeline_;
    std::vector<Snapshot> snapshots_;
    std::size_t point_ = 0;
};

}  // namespace bomo
