#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventTrigger.h"

namespace mudtruck {

// An on-screen pedal or button: `input` rises towards 1 while a pointer holds it and falls
// back to 0 when it is let go. It needs a graphic on its object for the pointer to hit and
// adds the EventTrigger it reads when the object has none.
class VDX_UIController : public platform::Component {
    MUD_COMPONENT(VDX_UIController)
public:
    // Input change per second while held and after release.
    float sensitivity = 5.0f;
    float gravity = 5.0f;

    void Visit(platform::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    float input() const { return input_; }
    bool pressing() const { return pressing_; }

private:
    platform::Ref<platform::EventTrigger> trigger_;
    float input_ = 0.0f;
    bool pressing_ = false;
};

}  // namespace mudtruck
