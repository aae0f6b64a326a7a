#pragma once

#include <cstdint>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace mudtruck {

// A stage-select button: an image named after its stage number ("0", "1", ...) whose first
// child is its lock icon. At the menu's start it unlocks itself when the stored progress of
// the first pack reaches its stage, and then opens that stage when tapped.
class LevelButton : public platform::Component {
    MUD_COMPONENT(LevelButton)
public:
    static constexpr glm::vec4 kLockedTint{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr glm::vec4 kUnlockedTint{1.0f, 1.0f, 1.0f, 1.0f};

    void Start() override;

    int32_t level() const { return Level; }
    int32_t stage() const { return Stage; }

private:
    void Tint(glm::vec4 colour);
    void Unlock();
    void OpenLevel();

    int32_t Level = 0;
    int32_t Stage = 0;
};

}  // namespace mudtruck
