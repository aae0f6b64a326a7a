#pragma once

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/animation/HumanBone.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {

// The bone map of a humanoid figure (role → transform) and its base pose: the local position
// and rotation of every bound bone as it was when the pose was captured. Roles may stay
// unbound; solvers skip limbs whose bones are missing.
class Skeleton {
public:
    // Binds every role to the first descendant of `root` named after it (see HumanBoneName);
    // returns how many roles were found.
    size_t BindByName(const Transform& root);
    void Bind(HumanBone bone, Transform* transform) { bones_[size_t(bone)] = transform; }
    void Clear();
    bool empty() const;

    // nullptr when the role is unbound or its object is gone.
    Transform* bone(HumanBone role) const { return bones_[size_t(role)].get(); }

    // Takes the bones' current local placements as the base pose.
    void CaptureBasePose();
    // Puts every bound bone back to its base pose.
    void RestoreBasePose() const;

private:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    std::array<Ref<Transform>, kHumanBoneCount> bones_{};
    std::array<Pose, kHumanBoneCount> basePose_{};
};

}  // namespace platform
