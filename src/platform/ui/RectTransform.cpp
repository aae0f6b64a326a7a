/*
 * Works out a widget's rectangle from its anchors and its parent's rectangle, and keeps its place
 * in the Transform's local position. Sizes are not cached: rect() and parentRect() call each other
 * up the chain of parents. What is stored is reference_, the anchor point the local position was
 * last measured from. Settle() refreshes it, so both anchored-position methods call it before
 * using reference_.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <glm/mat4x4.hpp>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/Fields.h"

namespace platform {
namespace {

constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();

glm::vec2 ToWorld(const glm::mat4& matrix, glm::vec2 local) {
    const glm::vec4 world = matrix * glm::vec4(local, 0.0f, 1.0f);
    return {world.x, world.y};
}

}  // namespace

void RectTransform::Visit(FieldVisitor& v) {
    FIELDS(v, anchorMin, anchorMax, pivot, sizeDelta);
    // Only a place not yet applied travels with the fields; afterwards the Transform has it.
    glm::vec2 position = hasFilePosition_ ? fileAnchoredPosition_ : glm::vec2(kUnset);
    Field(v, "anchoredPosition", position);
    // NaN in either axis stands for "no place given", so a half-filled position is dropped as a
    // whole.
    hasFilePosition_ = !std::isnan(position.x) && !std::isnan(position.y);
    fileAnchoredPosition_ = hasFilePosition_ ? position : glm::vec2(0.0f);
}

void RectTransform::Awake() {
    Settle(parentRect());
}

glm::vec2 RectTransform::anchoredPosition() {
    Settle(parentRect());
    return glm::vec2(transform().localPosition()) - reference_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    Settle(parentRect());
    const glm::vec3 local = transform().localPosition();
    transform().SetLocalPosition({reference_ + position, local.z});
}

Rect RectTransform::rect() const {
    return RectIn(parentRect());
}

// Per axis, a parent 800 wide with anchors 0.25 and 0.75 and a sizeDelta of 100 gives 800 * 0.5 +
// 100 = 500; a pivot of 0.5 then puts the left edge at -250.
Rect RectTransform::RectIn(const Rect& parent) const {
    const glm::vec2 size = parent.size * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot * size, size};
}

Rect RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    if (parent == nullptr) {
        return {};
    }
    const auto* parentRect = parent->gameObject().GetComponent<RectTransform>();
    return parentRect != nullptr ? parentRect->rect() : Rect{};
}

std::array<glm::vec2, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const glm::mat4 matrix = transform().localToWorldMatrix();
    return {ToWorld(matrix, r.min), ToWorld(matrix, {r.min.x, r.max().y}), ToWorld(matrix, r.max()),
            ToWorld(matrix, {r.max().x, r.min.y})};
}

bool RectTransform::ContainsWorldPoint(glm::vec2 point) const {
    return rect().Contains(WorldToLocal(point));
}

glm::vec2 RectTransform::WorldToLocal(glm::vec2 point) const {
    return ToWorld(transform().worldToLocalMatrix(), point);
}

void RectTransform::Settle(const Rect& parent) {
    const glm::vec2 reference = AnchorReference(parent);
    const Transform* parentTransform = transform().parent();
    const ObjectId parentId = parentTransform != nullptr ? parentTransform->id() : ObjectId{};
    glm::vec3 local = transform().localPosition();
    if (!settled_) {
        if (hasFilePosition_) {
            local = {reference + fileAnchoredPosition_, local.z};
            hasFilePosition_ = false;
        }
    } else if (parentId == settledParent_) {
        // Only the movement of the anchor point is added, so places set through the Transform
        // survive. Under a new parent the old reference means nothing: the local position is kept
        // and just the reference is renewed.
        local += glm::vec3(reference - reference_, 0.0f);
    }
    transform().SetLocalPosition(local);
    reference_ = reference;
    settledParent_ = parentId;
    settled_ = true;
}

glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
    return parent.PointAt(anchorMin + (anchorMax - anchorMin) * pivot);
}

}  // namespace platform
