#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace mudtruck {

// One marker of the anchor search: stays over its tree on the screen, removes itself when the
// tree leaves the winch's reach, and ties the rope to its tree when tapped.
class Targetter : public platform::Component {
    MUD_COMPONENT(Targetter)
public:
    static constexpr float kKeepRange = 20.0f;  // metres from the hook point, inclusive
    static constexpr float kKeepAngle = 75.0f;  // degrees off its forward axis, inclusive

    void Visit(platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    void Connect();
    // Whether a marker for a tree at `tree` stays for a hook point at `hook` facing `forward`.
    static bool Keeps(glm::vec3 hook, glm::vec3 forward, glm::vec3 tree);

    platform::Ref<platform::GameObject> WorldObject;
    platform::Ref<platform::RectTransform> UI_Element;

private:
    void FollowTree(glm::vec3 tree);

    platform::Ref<platform::RectTransform> CanvasRect;
    platform::Ref<platform::Transform> truck;
};

}  // namespace mudtruck
