#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"

namespace mudtruck {

// The screen effects of the display root: rain drops while it rains, and a mud splash over
// the whole screen while the truck's wheels are (or were lately) in mud. A drop lands on a
// random pixel of the screen; on a rain canvas laid out in its own units (a RectTransform
// that scales with the screen) it lands on the same spot of the canvas, pulled in just enough
// that the largest drop stays wholly on screen.
class WaterEffectEngine : public platform::Component {
    MUD_COMPONENT(WaterEffectEngine)
public:
    platform::Ref<platform::Transform> RainCanvas;
    platform::Ref<platform::GameObject> RainObj;
    float Density = 1.0f;
    float Timer = 0.0f;
    bool Water = false;
    bool Mud = false;
    bool Muddy = false;
    platform::Ref<platform::Image> MudSplash;
    float mudAlpha = 0.0f;
    float MudTimer = 0.0f;

    void Visit(platform::FieldVisitor& v) override {
        FIELDS(v, RainCanvas, RainObj, Density, Water, MudSplash);
    }
    void Start() override;
    void Update() override;

private:
    void Rain();
    void MudScreen();
    void InstantiateDrop();
    glm::vec2 OnCanvas(glm::vec2 pixel) const;

    bool rainRefused_ = false;
};

}  // namespace mudtruck
