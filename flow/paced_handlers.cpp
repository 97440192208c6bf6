#include "paced_handlers.h"

namespace bomo {

void PacedHandlers::load() {
    inner_.load();
    pacer_.present_changes();
}

void PacedHandlers::tick() {
    pacer_.begin_handler();
    inner_.tick();
    pacer_.end_handler();
}

void PacedHandlers::key_down(std::int16_t key_code, std::int16_t shift) {
    pacer_.begin_handler();
    inner_.key_down(key_code, shift);
    pacer_.end_handler();
}

void PacedHandlers::key_up(std::int16_t key_code, std::int16_t shift) {
    pacer_.begin_handler();
    inner_.key_up(key_code, shift);
    pacer_.end_handler();
}

}  // namespace bomo
