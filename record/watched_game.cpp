/*
 * Opens a record by playing it once, muted, and later seeks within it by restoring kept games and
 * playing on. The constructor splits the record's lines at each tick into steps; open plays them
 * all through step, filling the timeline's scores, held keys and drops and keeping a snapshot
 * every kSnapshotEvery points. go_to restores the snapshot at or before the target, rewinds the
 * check to that step's first line and steps on, muted. A snapshot shares the text layer of the one
 * before when the scene's text has not changed. WatchedRecordOut passes what the game writes to
 * the check, and to a copy until stop_copying.
 */
#include "record/watched_game.h"

#include <utility>

namespace bomo {

// A text layer kept small: runs of one colour.
struct LayerRuns {
    std::vector<std::pair<Rgb, std::uint32_t>> runs;

    // Neighbouring equal colours merge into one run: red, red, blue gives (red, 2), (blue, 1).
    static LayerRuns of(const std::vector<Rgb>& layer) {
        LayerRuns out;
        for (const Rgb colour : layer) {
            if (out.runs.empty() || out.runs.back().first != colour) {
                out.runs.emplace_back(colour, 0);
            }
            ++out.runs.back().second;
        }
        return out;
    }
    void unpack(std::vector<Rgb>& layer) const {
        // Cleared first, so the layer ends up holding exactly the runs' pixels.
        layer.clear();
        for (const auto& [colour, count] : runs) {
            layer.insert(layer.end(), count, colour);
        }
    }
};

// One kept game; text_changes decides whether the next snapshot may share text_layer.
struct WatchedGame::Snapshot {
    GameState state;
    Scene::Arrangement arrangement;
    std::uint64_t text_changes = 0;
    std::shared_ptr<const LayerRuns> text_layer;
    LiveSceneServices::Memory memory;
};

// Every line reaches the check; the copy gets it only until stop_copying.
void WatchedRecordOut::write(std::string_view text) {
    if (copy_ != nullptr) {
        copy_->write(text);
    }
    check_.write(text);
}

void WatchedRecordOut::flush() {
    if (copy_ != nullptr) {
        copy_->flush();
    }
}

WatchedGame::WatchedGame(const Record& record, const WatchedPieces& pieces)
    : record_(record), pieces_(pieces) {
    for (std::size_t i = 0; i < record_.lines.size(); ++i) {
        const auto& event = record_.lines[i].event;
        if (event && event->kind == GameEvent::Kind::tick) {
            ends_.push_back(i);
        }
    }
    ends_.push_back(record_.lines.size());
    timeline_.length = ends_.size() - 1;
}

WatchedGame::~WatchedGame() = default;

// ProgramEnded or RecordRunOut from a handler ends the run with false; any other exception, such
// as RecordMismatch, passes to the caller.
bool WatchedGame::play(std::size_t from, std::size_t to) {
    try {
        for (std::size_t i = from; i < to; ++i) {
            if (const auto& event = record_.lines[i].event) {
                pieces_.handlers.handle(*event);
            }
        }
        return true;
    } catch (const ProgramEnded&) {
    } catch (const RecordRunOut&) {
        // The record stops inside a handler: so does its last step.
    }
    return false;
}

// The point moves on even when the step ended the game, so point_ counts the steps played.
bool WatchedGame::step() {
    const bool going = play(ends_[point_], ends_[point_ + 1]);
    ++point_;
    return going;
}

std::optional<RecordDifference> WatchedGame::open() {
    pieces_.window.mute(true);
    std::optional<RecordDifference> difference;
    std::uint8_t held = 0;
    try {
        pieces_.handlers.load();
        const auto hold = [&](std::size_t from, std::size_t to) {
            for (std::size_t i = from; i < to; ++i) {
                const auto& event = record_.lines[i].event;
                if (event && event->kind == GameEvent::Kind::key_down) {
                    held |= held_key_bit(event->key_code);
                } else if (event && event->kind == GameEvent::Kind::key_up) {
                    held &= static_cast<std::uint8_t>(~held_key_bit(event->key_code));
                }
            }
        };
        // The held bits are updated from the same lines that play, so a point's bits include its
        // own key ups and downs.
        hold(0, ends_[0]);
        bool going = play(0, ends_[0]);
        timeline_.score.push_back(pieces_.form.state().score);
        timeline_.held.push_back(held);
        keep_snapshot();
        while (going && point_ < timeline_.length) {
            hold(ends_[point_], ends_[point_ + 1]);
            going = step();
            const double score = pieces_.form.state().score;
            // A rise in score records the point before the step: a rise reaching point 12 pushes
            // 11.
            if (score > timeline_.score.back()) {
                timeline_.drops.push_back(point_ - 1);
            }
            timeline_.score.push_back(score);
            timeline_.held.push_back(held);
            // Snapshots land on points 0, 64, 128 and so on, so snapshots_[point / 64] is the one
            // at or before any point reached.
            if (point_ % kSnapshotEvery == 0) {
                keep_snapshot();
            }
        }
        timeline_.game_ended = pieces_.services.program_ended();
        // A game that ended before the record's last line, or a record that
        // goes on past the game's last call, parts from the game there.
        difference = pieces_.check.unreached();
    } catch (const RecordMismatch&) {
        // Without a difference from the check, a default RecordDifference is returned, so the
        // caller still sees one.
        difference = pieces_.check.difference().value_or(RecordDifference{});
    }
    pieces_.out.stop_copying();
    pieces_.window.mute(false);
    return difference;
}

void WatchedGame::keep_snapshot() {
    Snapshot snapshot{pieces_.form.state(), pieces_.scene.arrangement(),
                      pieces_.scene.text_changes(), nullptr, pieces_.services.memory()};
    // Shared only with the previous snapshot, and only when the scene's count of text changes is
    // the same.
    if (!snapshots_.empty() && snapshots_.back().text_changes == snapshot.text_changes) {
        snapshot.text_layer = snapshots_.back().text_layer;
    } else {
        snapshot.text_layer =
            std::make_shared<const LayerRuns>(LayerRuns::of(pieces_.scene.text_layer()));
    }
    snapshots_.push_back(std::move(snapshot));
}

void WatchedGame::restore(const Snapshot& snapshot) {
    pieces_.form.state() = snapshot.state;
    std::vector<Rgb> layer;
    snapshot.text_layer->unpack(layer);
    pieces_.scene.restore(snapshot.arrangement, layer, snapshot.text_changes);
    pieces_.services.restore(snapshot.memory);
}

void WatchedGame::go_to(std::size_t point) {
    point = std::min(point, timeline_.length);
    pieces_.window.mute(true);
    const std::size_t kept = point / kSnapshotEvery;
    // Played on from here when no kept game lies between here and there.
    if (point < point_ || kept * kSnapshotEvery > point_) {
        restore(snapshots_[kept]);
        point_ = kept * kSnapshotEvery;
        // The check expects the record's lines again from that step's first line.
        pieces_.check.rewind(ends_[point_]);
    }
    while (point_ < point) {
        step();
    }
    pieces_.window.mute(false);
    // After the muted play the whole scene is marked changed and presented, so the frame shows in
    // full.
    pieces_.scene.mark_all_dirty();
    pieces_.pacer.present_changes();
}

bool WatchedGame::play_step() {
    if (at_end()) {
        return false;
    }
    return step();
}

std::size_t WatchedGame::snapshot_bytes() const {
    // Shared layers sit next to each other, so comparing with the last one seen counts each layer
    // once.
    std::size_t bytes = snapshots_.capacity() * sizeof(Snapshot);
    const LayerRuns* last = nullptr;
    for (const Snapshot& snapshot : snapshots_) {
        bytes += snapshot.memory.last_text.capacity();
        if (snapshot.text_layer.get() != last) {
            last = snapshot.text_layer.get();
            bytes += sizeof(LayerRuns) + last->runs.capacity() * sizeof(last->runs[0]);
        }
    }
    return bytes;
}

}  // namespace bomo
