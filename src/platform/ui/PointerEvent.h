#pragma once

#include <glm/vec2.hpp>

namespace platform {

// One pointer's event: the mouse is pointer -1, touches carry their finger id. Positions
// are screen pixels from the bottom-left corner.
struct PointerEvent {
    static constexpr int kMouse = -1;

    int pointerId = kMouse;
    glm::vec2 position{0.0f};
    // Movement since the pointer's previous event.
    glm::vec2 delta{0.0f};
    // Where the pointer went down.
    glm::vec2 pressPosition{0.0f};
};

}  // namespace platform
