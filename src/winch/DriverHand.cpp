/*
 * Passes both crank commands to the driver figure by message name, so this code needs no knowledge
 * of the component that acts on them. The tagged object is looked up anew on each call.
 */
#include "winch/DriverHand.h"

#include "platform/core/GameObject.h"
#include "platform/scene/Scene.h"

namespace mudtruck::DriverHand {
namespace {

void Tell(const platform::Scene& scene, const char* message) {
    if (platform::GameObject* driver = scene.FindWithTag("Driver")) {
        driver->SendMessage(message);
    }
}

}  // namespace

void HoldCrank(const platform::Scene& scene) {
    Tell(scene, "HoldCrank");
}

void ReleaseCrank(const platform::Scene& scene) {
    Tell(scene, "ReleaseCrank");
}

}  // namespace mudtruck::DriverHand
