/*
 * Looks up a figure's bones by name and keeps a local pose for each one to return to. Bind first,
 * then capture, then restore as often as needed. Both pose steps pass over unbound roles, and a
 * bone bound after the capture has no pose of its own until the next capture.
 */
#include "platform/animation/Skeleton.h"

#include <string_view>

#include "platform/core/GameObject.h"

namespace platform {

namespace {

// Depth-first in child order: a match deep inside the first child's branch wins over a direct
// second child, and `root` itself is not tested.
Transform* FindDescendant(const Transform& root, std::string_view name) {
    for (Transform* child : root.children()) {
        if (child->gameObject().name() == name) {
            return child;
        }
        if (Transform* below = FindDescendant(*child, name)) {
            return below;
        }
    }
    return nullptr;
}

}  // namespace

size_t Skeleton::BindByName(const Transform& root) {
    size_t found = 0;
    for (size_t i = 0; i < kHumanBoneCount; ++i) {
        Transform* bone = FindDescendant(root, kHumanBoneNames[i]);
        // A missing bone overwrites the role with null, so nothing remains of an earlier figure.
        bones_[i] = bone;
        found += bone != nullptr ? 1 : 0;
    }
    return found;
}

void Skeleton::Clear() {
    bones_.fill(Ref<Transform>());
}

bool Skeleton::empty() const {
    for (const Ref<Transform>& bone : bones_) {
        if (bone) {
            return false;
        }
    }
    return true;
}

void Skeleton::CaptureBasePose() {
    for (size_t i = 0; i < kHumanBoneCount; ++i) {
        if (const Transform* bone = bones_[i].get()) {
            basePose_[i] = {bone->localPosition(), bone->localRotation()};
        }
    }
}

void Skeleton::RestoreBasePose() const {
    for (size_t i = 0; i < kHumanBoneCount; ++i) {
        if (Transform* bone = bones_[i].get()) {
            bone->SetLocalPosition(basePose_[i].position);
            bone->SetLocalRotation(basePose_[i].rotation);
        }
    }
}

}  // namespace platform
