#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace mudtruck {

// What follows an engine failure, switched on when the scene is over: after `repairSeconds`
// of game time the engine starts again, the player drives on, the breakdown's smoke (copies of
// `smoke` on the truck) goes and the speaker says `line`.
class EngineRepair : public platform::Component {
    MUD_COMPONENT(EngineRepair)
public:
    static constexpr float kLineShownFor = 2.5f;  // seconds of game time

    void Visit(platform::FieldVisitor& v) override;
    void Start() override;

    float repairSeconds = 3.0f;
    platform::Ref<platform::GameObject> smoke;
    std::string line;
    bool Kesto = false;
    bool Tovi = false;

private:
    platform::Routine Repair();
    void ClearSmoke(platform::GameObject& truck);
};

}  // namespace mudtruck
