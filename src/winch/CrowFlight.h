#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace mudtruck {

// Brings a crow into the main menu: `delay` seconds after the scene starts a copy of the
// `Crow` template ("Crow(Clone)") appears at `FlyFrom`, flies in a falling arc to `Perch`
// in `flightSeconds`, flapping the children named "Wing L" and "Wing R", and sits there.
class CrowFlight : public platform::Component {
    MUD_COMPONENT(CrowFlight)
public:
    platform::Ref<platform::GameObject> Crow;
    platform::Ref<platform::Transform> FlyFrom;
    platform::Ref<platform::Transform> Perch;
    float delay = 1.5f;          // seconds
    float flightSeconds = 3.0f;  // seconds
    float flapsPerSecond = 4.0f;
    float arcHeight = 1.5f;  // metres above the straight line, halfway

    void Visit(platform::FieldVisitor& v) override;
    void Start() override;

private:
    platform::Routine Arrive();
    void Place(platform::GameObject& crow, float t);
    static void Flap(platform::GameObject& crow, float degrees);
};

}  // namespace mudtruck
