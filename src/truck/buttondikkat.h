#pragma once

#include "platform/core/Component.h"

namespace mudtruck {

// An endless scale pulse that draws the eye to a label or marker: each axis swings between
// its start size and 1.3 times it for as long as the component is enabled.
class buttondikkat : public platform::Component {
    MUD_COMPONENT(buttondikkat)
public:
    static constexpr float kSwing = 0.3f;

    void Start() override;
    void Update() override;

private:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

}  // namespace mudtruck
