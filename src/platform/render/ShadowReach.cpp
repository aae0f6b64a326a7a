#include "platform/render/ShadowReach.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

void ShadowReach::Begin(glm::vec3 ray) {
    ray_ = ray;
    casters_.clear();
    swept_.clear();
}

void ShadowReach::AddCaster(const Bounds& box) {
    casters_.push_back(box);
    swept_.push_back(Bounds::FromMinMax(glm::min(box.min(), box.min() + ray_),
                                        glm::max(box.max(), box.max() + ray_)));
}

bool ShadowReach::SweptMeets(const Bounds& box, glm::vec3 ray, const Bounds& other) {
    // The boxes meet where the offset t·ray lies, on every axis, between these limits.
    const glm::vec3 low = other.min() - box.max();
    const glm::vec3 high = other.max() - box.min();
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(ray[axis]) < 1e-6f) {
            if (low[axis] > 0.0f || high[axis] < 0.0f) {
                return false;
            }
            continue;
        }
        float t0 = low[axis] / ray[axis], t1 = high[axis] / ray[axis];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

bool ShadowReach::CanFall(const Bounds& box) const {
    for (size_t i = 0; i < casters_.size(); ++i) {
        if (swept_[i].Intersects(box) && SweptMeets(casters_[i], ray_, box)) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
