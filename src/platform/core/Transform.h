#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

// Placement of a game object: local position, rotation and scale relative to its parent.
// Y up, Z forward, X right (left-handed); Euler angles in degrees, applied Z, X, then Y.
class Transform final : public Component {
    MUD_COMPONENT(Transform)
public:
    Transform* parent() const { return parent_; }
    // Keeps the world placement when `worldPositionStays`, otherwise keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    size_t childCount() const { return children_.size(); }
    Transform& GetChild(size_t index) const { return *children_[index]; }
    const std::vector<Transform*>& children() const { return children_; }
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Finds a descendant by a "child/grandchild" path of names.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    glm::vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 position) {
        localPosition_ = position;
        Touch();
    }
    glm::quat localRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 scale) {
        localScale_ = scale;
        Touch();
    }
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 position() const;
    void SetPosition(glm::vec3 position);
    glm::quat rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 point) const;
    glm::vec3 InverseTransformPoint(glm::vec3 point) const;
    glm::vec3 TransformDirection(glm::vec3 direction) const;
    glm::vec3 InverseTransformDirection(glm::vec3 direction) const;
    glm::vec3 TransformVector(glm::vec3 vector) const;
    glm::vec3 InverseTransformVector(glm::vec3 vector) const;

    void Translate(glm::vec3 offset, bool inWorldSpace = false);
    void Rotate(glm::vec3 eulerDegrees, bool inWorldSpace = false);
    void LookAt(glm::vec3 worldPoint, glm::vec3 worldUp = {0, 1, 0});

    // Stamp of the last change to the local placement or the parent. Stamps come from one
    // increasing counter, so a transform has moved since a remembered stamp exactly when it or
    // one of its ancestors carries a larger one.
    uint64_t revision() const { return revision_; }

private:
    friend class GameObject;
    friend class Scene;
    void Detach();
    void Touch();
    // Whether this transform or an ancestor has changed since `stamp`.
    bool MovedSince(uint64_t stamp) const;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    uint64_t revision_ = 0;
    // The world matrix as last worked out, and the stamp it is good for: asked for many
    // times a frame (positions, directions, rays), it changes only when something moves.
    mutable glm::mat4 world_{1.0f};
    mutable uint64_t worldStamp_ = 0;
    // Its inverse, for points and vectors going the other way, and the world stamp it is of.
    mutable glm::mat4 inverse_{1.0f};
    mutable uint64_t inverseStamp_ = 0;
};

}  // namespace platform
