/*
 * Makes the object tagged "Player" a scene root at Start; without one, nothing happens.
 */
#include "truck/CarFreer.h"

#include "platform/core/GameObject.h"
#include "platform/scene/Scene.h"

namespace mudtruck {

void CarFreer::Start() {
    if (platform::GameObject* truck = gameObject().scene().FindWithTag("Player")) {
        truck->transform().SetParent(nullptr);
    }
}

}  // namespace mudtruck
