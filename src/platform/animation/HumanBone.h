#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace platform {

// The roles of a humanoid skeleton's bones. A bone's forward (+Z) is the way the figure
// faces, its up (+Y) runs from the hips to the head; arm and leg bones sit at their joint
// (shoulder, elbow, wrist; hip, knee, ankle).
enum class HumanBone : size_t {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftShoulder,
    RightShoulder,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
};

inline constexpr size_t kHumanBoneCount = size_t(HumanBone::RightFoot) + 1;

// The role's name, which is also the object name a skeleton is bound by ("LeftUpperArm").
inline constexpr std::array<std::string_view, kHumanBoneCount> kHumanBoneNames{
    "Hips",          "Spine",         "Chest",        "Neck",          "Head",
    "LeftShoulder",  "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm",
    "RightLowerArm", "LeftHand",      "RightHand",    "LeftUpperLeg",  "RightUpperLeg",
    "LeftLowerLeg",  "RightLowerLeg", "LeftFoot",     "RightFoot"};

inline constexpr std::string_view HumanBoneName(HumanBone bone) {
    return kHumanBoneNames[size_t(bone)];
}

}  // namespace platform
