#pragma once

#include <cstddef>
#include <vector>

namespace platform {

class Camera;
class Renderer;
class Scene;

// One thing to draw: a part of a renderer with one of its materials (lines and particles
// use index 0 for both).
struct DrawItem {
    Renderer* renderer = nullptr;
    size_t material = 0;
    size_t part = 0;
    float distance = 0.0f;  // from the camera to the centre of the part's bounds
};

// What one camera draws this frame, in drawing order.
struct SceneView {
    std::vector<DrawItem> opaque;       // near to far
    std::vector<DrawItem> transparent;  // far to near

    // The enabled renderers of `scene` inside `camera`'s view. The objects they sit on get
    // OnWillRender(camera) first, once each; renderers those calls switch off are left out.
    static SceneView Collect(Scene& scene, Camera& camera);
    // Only the OnWillRender calls of Collect, for runs that draw nothing.
    static void TellWillRender(Scene& scene, Camera& camera);
};

}  // namespace platform
