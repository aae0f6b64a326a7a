#include "cameras/CamCast.h"

#include <glm/geometric.hpp>

#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/scene/Fields.h"

namespace mudtruck {

namespace {

// How far ahead along the path the object looks without a target.
constexpr float kLookAhead = 0.01f;
constexpr float kMinLook = 1e-4f;

}  // namespace

void CamCast::Visit(platform::FieldVisitor& v) {
    FIELDS(v, Path, speed, percent, LookAtTarget);
}

std::vector<glm::vec3> CamCast::Points() const {
    std::vector<glm::vec3> points;
    points.reserve(Path.size());
    for (const auto& point : Path) {
        if (point) {
            points.push_back(point->position());
        }
    }
    return points;
}

void CamCast::Update() {
    percent += platform::Time::deltaTime() * speed;
    Place();
}

void CamCast::Place() {
    const std::vector<glm::vec3> points = Points();
    if (points.empty()) {
        return;
    }
    const glm::vec3 at = platform::PointOnPath(points, percent);
    transform().SetPosition(at);
    const glm::vec3 look = LookAtTarget ? LookAtTarget->position()
                                        : platform::PointOnPath(points, percent + kLookAhead);
    // Past the path's end the point ahead is the point itself: keep the last heading.
    if (glm::distance(look, at) > kMinLook) {
        transform().LookAt(look);
    }
}

}  // namespace mudtruck
