#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

// Drives the truck along a stage's road the way a player would with the keyboard: throttle
// held, and the left or right arrow while the road ahead lies off to that side.
class RouteDriver {
public:
    // Beyond this the driver lets the truck roll instead of pressing on.
    static constexpr float kTopSpeed = 40.0f;

    // The points of the stage group's "Route" object, in order.
    explicit RouteDriver(const platform::GameObject& stage);
    ~RouteDriver();

    // Sets this frame's keys for the truck at `truck` going `speed` km/h. The driver may take
    // over anywhere along the road.
    void Steer(const platform::Transform& truck, float speed);
    size_t target() const { return next_; }

private:
    // Whether the truck at `at` is done with the point it makes for: near it, or beyond it
    // on the way to the one after.
    bool Passed(glm::vec3 at) const;

    std::vector<glm::vec3> points_;
    size_t next_ = 1;
};
