/*
 * Stands in for drawing: each Render tells the scene's objects that the main camera is about to
 * see them, and does nothing when there is no main camera.
 */
#include "platform/render/HeadlessPresentation.h"

#include "platform/render/Camera.h"
#include "platform/render/SceneView.h"

namespace platform {

void HeadlessPresentation::Render(Scene& scene) {
    if (Camera* camera = Camera::main()) {
        SceneView::TellWillRender(scene, *camera);
    }
}

}  // namespace platform
