/*
 * Adds the fading component to the tree's meshes and starts a routine that later undoes the layer
 * change.
 */
#include "winch/TreeMatChanger.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "winch/MatChangeScr.h"

namespace mudtruck {

void TreeMatChanger::Awake() {
    layer_ = gameObject().layer();
    for (platform::MeshRenderer* renderer :
         gameObject().GetComponentsInChildren<platform::MeshRenderer>()) {
        platform::GameObject& part = renderer->gameObject();
        // A second fader on a mesh that is still fading is avoided here.
        if (part.GetComponent<MatChangeScr>() == nullptr) {
            part.AddComponent<MatChangeScr>();
        }
    }
    StartRoutine(Restore());
}

platform::Routine TreeMatChanger::Restore() {
    // Waits in real time, so slowed or stopped game time does not delay it.
    co_await platform::WaitForSecondsRealtime{kSeconds};
    gameObject().scene().Destroy(*this);
    gameObject().SetLayer(layer_);
}

}  // namespace mudtruck
