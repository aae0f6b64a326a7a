#pragma once

#include <string_view>

namespace platform {
class Collider;
class Component;
}  // namespace platform

namespace mudtruck {

class GameEngine;

// What the stage's trigger zones share: which colliders count and where the stage
// controller is.
class StageZone {
public:
    // Only a collider on the truck's own object (tagged "Player") counts, not one on a child.
    static bool IsTruck(const platform::Collider& other);
    // The stage controller on the object named "Canvas"; logs and returns nullptr without one.
    static GameEngine* Controller(const platform::Component& zone, std::string_view action);
};

}  // namespace mudtruck
