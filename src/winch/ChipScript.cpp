/*
 * Runs a piece's remaining life as one routine, started in Awake, that waits, drops the piece and
 * destroys it.
 */
#include "winch/ChipScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"

namespace mudtruck {

void ChipScript::Visit(platform::FieldVisitor& v) {
    FIELDS(v, waitTimer);
}

void ChipScript::Awake() {
    // The integer range leaves out its upper end, hence the + 1 so that 19 can come up.
    waitTimer = float(platform::Random::Range(kShortestWait, kLongestWait + 1));
    StartRoutine(killme());
}

platform::Routine ChipScript::killme() {
    co_await platform::WaitForSeconds{waitTimer};
    transform().SetParent(nullptr);
    gameObject().AddComponent<platform::Rigidbody>();
    co_await platform::WaitForSeconds{kFallSeconds};
    gameObject().scene().Destroy(gameObject());
}

}  // namespace mudtruck
