/*
 * Ends a stage's opening flight by destroying the whole object it sits on. Each Update polls the
 * flight's progress and the player's input, and an object without a `CamCast` goes on its first
 * Update.
 */
#include "cameras/StageFlyOver.h"

#include "cameras/CamCast.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"

namespace mudtruck {

bool StageFlyOver::SkipPressed() {
    using platform::Input;
    if (Input::anyKeyDown() || Input::GetMouseButtonDown(0)) {
        return true;
    }
    for (const platform::Touch& touch : Input::touches()) {
        // A finger already resting on the screen doesn't count.
        if (touch.phase == platform::TouchPhase::Began) {
            return true;
        }
    }
    return false;
}

void StageFlyOver::Update() {
    const CamCast* cast = gameObject().GetComponent<CamCast>();
    if (cast == nullptr || cast->percent >= 1.0f || SkipPressed()) {
        gameObject().scene().Destroy(gameObject());
    }
}

}  // namespace mudtruck
