#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {
class Button;
class Slider;
}  // namespace platform

namespace mudtruck {

class Hooker;
class TreeHookFinder;

// The winch tutorial: the winch button and power slider stay locked until the truck reaches
// this trigger; then the button pulses until a search opens or the rope is tied, a pointer
// shows the power slider once the rope is tied, and at full power the throttle "Gas" pulses
// and the tutorial is over.
class tutorial_2 : public platform::Component {
    MUD_COMPONENT(tutorial_2)
public:
    static constexpr float kFullPower = 1.0f;
    static constexpr glm::vec3 kSliderPointerScale{2.289565f, 2.28957f, 2.28957f};

    void Visit(platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

    platform::Ref<platform::Button> wrenchb;
    platform::Ref<platform::Slider> wrenchs;
    platform::Ref<Hooker> hook;
    platform::Ref<TreeHookFinder> searcher;
    platform::Ref<platform::GameObject> HookObj;
    platform::Ref<platform::Transform> objStart;
    platform::Ref<platform::Transform> objTarget;
    platform::Ref<platform::GameObject> hookShow;

private:
    void Lock(bool locked);
    bool Connected() const;
    bool Searching() const;
    void Finish();

    bool once = false;
    platform::Ref<platform::GameObject> hooker;
};

}  // namespace mudtruck
