#pragma once

#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace mudtruck {

// The sliding pointer the tutorials put over the control to use next: a copy of a template
// with an ImlecKaydirici, under the parent of its target point, sliding from `start` to
// `target` again and again.
class TutorialPointer {
public:
    enum class ScaleWhen { BeforeMove, AfterMove };

    // nullptr when the template or either point is missing.
    static platform::GameObject* Make(const platform::Ref<platform::GameObject>& original,
                                      const platform::Ref<platform::Transform>& start,
                                      const platform::Ref<platform::Transform>& target,
                                      glm::vec3 localScale, ScaleWhen when);
};

}  // namespace mudtruck
