#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "story/BreakdownScene.h"

namespace mudtruck {

// A place where the truck's engine dies: the first time the truck drives in, it stops with
// smoke over it and Kesto and Tovi talk it over (13 s in all); then the trigger's first child
// takes the stage on.
class Stage4TruckStop : public platform::Component {
    MUD_COMPONENT(Stage4TruckStop)
public:
    static const std::array<BreakdownLine, 5> kLines;

    void Visit(platform::FieldVisitor& v) override;
    void OnTriggerEnter(platform::Collider& other) override;

    platform::Ref<platform::GameObject> smoke;

private:
    bool once = false;
};

}  // namespace mudtruck
