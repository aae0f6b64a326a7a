#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace mudtruck {

// The prompt that asks the player to rate the game. Rating or declining for good hides it at
// every later start; "later" only hides it this time.
class RateScript : public platform::Component {
    MUD_COMPONENT(RateScript)
public:
    platform::Ref<platform::GameObject> rater;

    void Visit(platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    void never();
    void rate();
    void later();

private:
    void Hide();
};

}  // namespace mudtruck
