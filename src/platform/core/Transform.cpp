/*
 * Keeps the tree of transforms and converts between local and world space. Only local position,
 * rotation and scale are stored as the source; world values are worked out through the parents,
 * and world setters turn their argument back into local values. Changes to placement or parent
 * take a fresh stamp in Touch, and the matrix getters compare stamps to decide whether their
 * cached results still hold. Children need no notice when a parent moves, because they check their
 * ancestors' stamps when asked.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

uint64_t lastRevision = 0;

}  // namespace

void Transform::Touch() {
    revision_ = ++lastRevision;
}

// Does nothing if the parent is unchanged, or if the new one is this transform or lies below it:
// that would close a loop and leave the upward walks without an end.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        return;
    }
    // Read before Detach, since the world values depend on the old parent.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    Detach();
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    if (worldPositionStays) {
        SetPositionAndRotation(worldPosition, worldRotation);
        // A world scale of 6 under a parent scale of 2 becomes a local 3. An axis where the parent
        // scale is almost zero is divided by 1 instead, which avoids infinities.
        glm::vec3 parentScale = parent_ != nullptr ? parent_->lossyScale() : glm::vec3(1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            if (std::abs(parentScale[axis]) < 1e-6f) {
                parentScale[axis] = 1.0f;
            }
        }
        localScale_ = worldScale / parentScale;
    }
    Touch();
    gameObject().scene().OnParentChanged(gameObject());
}

// Relies on this transform being listed in its parent's children, as SetParent ensures. It doesn't
// notify the scene; SetParent does that afterwards.
void Transform::Detach() {
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        parent_ = nullptr;
        Touch();
    }
}

Transform& Transform::root() {
    Transform* node = this;
    while (node->parent_ != nullptr) {
        node = node->parent_;
    }
    return *node;
}

size_t Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return size_t(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(siblings.begin() + std::ptrdiff_t(GetSiblingIndex()));
    // The list is one shorter after the erase, so SetAsLastSibling's index of 3 among three
    // children is clamped to 2, the end.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + std::ptrdiff_t(index), this);
}

void Transform::SetAsLastSibling() {
    if (parent_ != nullptr) {
        SetSiblingIndex(parent_->children_.size());
    }
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name() == head && !child->gameObject().IsDestroyed()) {
            if (slash == std::string_view::npos) {
                return child;
            }
            // A failed branch doesn't end the search: with two children named A, the path A/B can
            // still reach a B under the second.
            if (Transform* found = child->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* node = this; node != nullptr; node = node->parent_) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::SetLocalRotation(glm::quat rotation) {
    localRotation_ = glm::normalize(rotation);
    Touch();
}

glm::vec3 Transform::localEulerAngles() const {
    return EulerAngles(localRotation_);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    localRotation_ = Euler(degrees);
    Touch();
}

glm::vec3 Transform::position() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(glm::vec3 position) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(position) : position;
    Touch();
}

glm::quat Transform::rotation() const {
    return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(glm::quat rotation) {
    const glm::quat world = glm::normalize(rotation);
    localRotation_ =
        parent_ != nullptr ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
    Touch();
}

glm::vec3 Transform::eulerAngles() const {
    return EulerAngles(rotation());
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(Euler(degrees));
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::lossyScale() const {
    return parent_ != nullptr ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::forward() const {
    return Forward(rotation());
}
glm::vec3 Transform::up() const {
    return Up(rotation());
}
glm::vec3 Transform::right() const {
    return Right(rotation());
}

glm::mat4 Transform::localToWorldMatrix() const {
    // The stamp is the newest revision of any transform, not this one's own. A matrix cached at 7
    // survives an unrelated change at 8, but an ancestor touched at 9 forces a rebuild.
    if (worldStamp_ != 0 && !MovedSince(worldStamp_)) {
        return world_;
    }
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                            glm::toMat4(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    world_ = parent_ != nullptr ? parent_->localToWorldMatrix() * local : local;
    worldStamp_ = lastRevision;
    return world_;
}

bool Transform::MovedSince(uint64_t stamp) const {
    for (const Transform* node = this; node != nullptr; node = node->parent_) {
        if (node->revision_ > stamp) {
            return true;
        }
    }
    return false;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    // Called to refresh world_ and worldStamp_; the inversion is then repeated only if the stamp
    // has changed.
    localToWorldMatrix();
    if (inverseStamp_ != worldStamp_) {
        inverse_ = glm::inverse(world_);
        inverseStamp_ = worldStamp_;
    }
    return inverse_;
}

glm::vec3 Transform::TransformPoint(glm::vec3 point) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 point) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 direction) const {
    return rotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 direction) const {
    return glm::inverse(rotation()) * direction;
}

glm::vec3 Transform::TransformVector(glm::vec3 vector) const {
    // A w of 0 leaves out translation but keeps scale, unlike TransformDirection, which only
    // rotates.
    return glm::vec3(localToWorldMatrix() * glm::vec4(vector, 0.0f));
}

glm::vec3 Transform::InverseTransformVector(glm::vec3 vector) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(vector, 0.0f));
}

// A local offset is rotated but not scaled, so a length of 1 moves one world unit even under a
// parent scaled by 2.
void Transform::Translate(glm::vec3 offset, bool inWorldSpace) {
    SetPosition(position() + (inWorldSpace ? offset : TransformDirection(offset)));
}

void Transform::Rotate(glm::vec3 eulerDegrees, bool inWorldSpace) {
    // Multiplying the delta on the left turns about the world axes, on the right about the
    // transform's own.
    const glm::quat delta = Euler(eulerDegrees);
    if (inWorldSpace) {
        SetRotation(delta * rotation());
    } else {
        localRotation_ = glm::normalize(localRotation_ * delta);
        Touch();
    }
}

void Transform::LookAt(glm::vec3 worldPoint, glm::vec3 worldUp) {
    const glm::vec3 direction = worldPoint - position();
    // This is a squared distance, so points within about 1e-6 units are ignored: they give no
    // usable direction.
    if (glm::dot(direction, direction) > 1e-12f) {
        SetRotation(LookRotation(direction, worldUp));
    }
}

}  // namespace platform
