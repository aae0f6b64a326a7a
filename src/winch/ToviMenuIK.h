#pragma once

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace mudtruck {

// The figure of the main menu (beside its Animator): the right hand rests on its point and,
// once a crow has come ("Crow(Clone)"), the head follows it.
class ToviMenuIK : public platform::Component {
    MUD_COMPONENT(ToviMenuIK)
public:
    static constexpr const char* kCrowName = "Crow(Clone)";

    void Visit(platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnInverseKinematics(int layer) override;

    platform::Ref<platform::Animator> animator;
    bool ikActive = true;
    platform::Ref<platform::Transform> rightHandObj;
    platform::Ref<platform::Transform> lookObj;
};

}  // namespace mudtruck
