/*
 * Builds the sliding pointer for the tutorials: copies the template under the start point, gives
 * the copy its two end points, then moves it under the target's parent. The caller gets the
 * pointer back and has to destroy it when its step is done.
 */
#include "story/TutorialPointer.h"

#include "platform/scene/ObjectCopier.h"
#include "story/ImlecKaydirici.h"

namespace mudtruck {

platform::GameObject* TutorialPointer::Make(const platform::Ref<platform::GameObject>& original,
                                            const platform::Ref<platform::Transform>& start,
                                            const platform::Ref<platform::Transform>& target,
                                            glm::vec3 localScale, ScaleWhen when) {
    if (!original || !start || !target) {
        return nullptr;
    }
    platform::GameObject& pointer = platform::ObjectCopier::Instantiate(
        *original, start->gameObject().scene(),
        {.position = glm::vec3(0.0f), .rotation = glm::quat(1, 0, 0, 0), .parent = start.get()});
    if (auto* slide = pointer.GetComponent<ImlecKaydirici>()) {
        slide->StartPoint = start;
        slide->TargetPoint = target;
    }
    // The scale is local, so its moment matters: BeforeMove sets it relative to the start point,
    // AfterMove relative to the target's parent, where it is the final local scale.
    if (when == ScaleWhen::BeforeMove) {
        pointer.transform().SetLocalScale(localScale);
    }
    pointer.transform().SetParent(target->parent());
    if (when == ScaleWhen::AfterMove) {
        pointer.transform().SetLocalScale(localScale);
    }
    // Placed last, so that the change of parent cannot shift the pointer away from the start
    // point.
    pointer.transform().SetPosition(start->position());
    return &pointer;
}

}  // namespace mudtruck
