/*
 * Follows a stage's road by chasing its route points one after another. Each Steer call first
 * moves next_ past the points already dealt with, then sets the arrow keys from the heading error
 * and the speed. Keys stay down between calls, and the destructor lets them go.
 */
#include "RouteDriver.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/InputEvents.h"

namespace {

// Within this of a point the driver makes for the next one.
constexpr float kReach = 9.0f;
// Degrees the road may lie off the truck's heading before the driver steers.
constexpr float kDeadBand = 2.0f;

float Heading(glm::vec3 direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

}  // namespace

RouteDriver::RouteDriver(const platform::GameObject& stage) {
    // Without a "Route" child the list stays empty and Steer presses nothing.
    if (const platform::Transform* route = stage.transform().Find("Route")) {
        for (size_t i = 0; i < route->childCount(); ++i) {
            points_.push_back(route->GetChild(i).position());
        }
    }
}

RouteDriver::~RouteDriver() {
    for (const char* key : {"up", "left", "right"}) {
        platform::Input::ReleaseKey(key);
    }
}

// Needs a point after next_. The dot product catches wide misses: 12 to the side and 3 beyond is
// outside kReach, yet counts as passed.
bool RouteDriver::Passed(glm::vec3 at) const {
    const glm::vec2 here{at.x, at.z};
    const glm::vec2 point{points_[next_].x, points_[next_].z};
    const glm::vec2 after{points_[next_ + 1].x, points_[next_ + 1].z};
    return glm::distance(here, point) < kReach || glm::dot(here - point, after - point) > 0.0f;
}

void RouteDriver::Steer(const platform::Transform& truck, float speed) {
    const glm::vec3 at = truck.position();
    // May skip several points in one call, which lets the driver take over midway; it stops at the
    // last point, which is never passed.
    while (next_ + 1 < points_.size() && Passed(at)) {
        ++next_;
    }
    if (next_ >= points_.size()) {
        return;
    }
    float off = Heading(points_[next_] - at) - Heading(truck.forward());
    off = std::remainder(off, 360.0f);
    testsupport::HoldKey("right", off > kDeadBand);
    testsupport::HoldKey("left", off < -kDeadBand);
    testsupport::HoldKey("up", speed < kTopSpeed);
}
