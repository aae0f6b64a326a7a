/*
 * Finds the Hooker on the scene's "Canvas" once at start, then turns its power into the local
 * position each frame: power 0.5 gives z = -2.5, and no Hooker gives 0.
 */
#include "truck/VisualCracnk.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/Scene.h"
#include "winch/Hooker.h"

namespace mudtruck {

void VisualCracnk::Start() {
    if (platform::GameObject* canvas = gameObject().scene().Find("Canvas")) {
        myh = canvas->GetComponent<Hooker>();
    }
}

void VisualCracnk::Update() {
    const float power = myh && myh->Power ? myh->Power->value() : 0.0f;
    transform().SetLocalPosition({0.0f, 0.0f, kTravel * power});
}

}  // namespace mudtruck
