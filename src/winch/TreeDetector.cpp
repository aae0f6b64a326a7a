/*
 * Hands this object's tree to the TreeChanger on "Canvas" at the player's first contact.
 */
#include "winch/TreeDetector.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "winch/TreeChanger.h"

namespace mudtruck {

void TreeDetector::OnTriggerEnter(platform::Collider& other) {
    if (Once || !other.gameObject().CompareTag("Player")) {
        return;
    }
    platform::GameObject* canvas = gameObject().scene().Find("Canvas");
    if (auto* changer = canvas != nullptr ? canvas->GetComponent<TreeChanger>() : nullptr) {
        // Set only once a changer is found, so a contact without one leaves later contacts free to
        // try.
        Once = true;
        changer->ChangeTree(gameObject());
    }
}

}  // namespace mudtruck
