#include "truck/CarFreer.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace mudtruck {

void CarFreer::Start() {
    if (platform::GameObject* truck = gameObject().scene().FindWithTag("Player")) {
        truck->transform().SetParent(nullptr);
    }
}

}  // namespace mudtruck
