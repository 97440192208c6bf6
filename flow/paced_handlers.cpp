/*
 * Each event runs between the pacer's begin_handler and end_handler, so its moves are timed; the
 * load is only presented afterwards.
 */
#include "flow/paced_handlers.h"

namespace bomo {

void PacedHandlers::load() {
    inner_.load();
    pacer_.present_changes();
}

void PacedHandlers::handle(const GameEvent& event) {
    pacer_.begin_handler();
    inner_.handle(event);
    pacer_.end_handler();
}

}  // namespace bomo
