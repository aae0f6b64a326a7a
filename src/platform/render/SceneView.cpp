/*
 * Works out what a camera draws. InView culls the renderers by their bounds, Tell gives their
 * objects OnWillRender, Classify splits the remaining ones into parts, and AddPart files each part
 * under opaque or transparent, once per material. The frustum and eye are taken before the
 * callbacks, so a camera moved by one is still culled from its old place. TellWillRender stops
 * after the callbacks and looks only at objects that listen.
 */
#include "platform/render/SceneView.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <unordered_set>

#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

// Adds one item per material, so two materials draw the part twice. Without materials one item is
// still added, and a missing or null material counts as opaque.
void AddPart(Renderer& renderer, size_t part, float distance, SceneView& view) {
    const auto& materials = renderer.sharedMaterials();
    const size_t count = std::max<size_t>(materials.size(), 1);
    for (size_t i = 0; i < count; ++i) {
        const bool seeThrough =
            i < materials.size() && materials[i] != nullptr && materials[i]->transparent();
        (seeThrough ? view.transparent : view.opaque).push_back({&renderer, i, part, distance});
    }
}

void Classify(Renderer& renderer, const Frustum& frustum, glm::vec3 eye, float distance,
              SceneView& view) {
    if (renderer.billboards()) {
        view.transparent.push_back({&renderer, 0, 0, distance});
        return;
    }
    const size_t parts = renderer.partCount();
    // InView has already tested the whole box, so a single part skips a second test and takes the
    // renderer's distance.
    if (parts == 1) {
        AddPart(renderer, 0, distance, view);
        return;
    }
    for (size_t part = 0; part < parts; ++part) {
        const Bounds box = renderer.partBounds(part);
        if (frustum.Intersects(box)) {
            AddPart(renderer, part, glm::distance(eye, box.center), view);
        }
    }
}

// Whether any component of the object is told when it is about to be drawn.
bool Listens(const GameObject& object) {
    const auto& components = object.components();
    return std::any_of(components.begin(), components.end(), [](const auto& component) {
        return (component->hooks() & Component::kWillRender) != 0;
    });
}

// `listenersOnly`: only the renderers of objects that listen, when nothing is to be drawn.
std::vector<std::pair<Renderer*, float>> InView(Scene& scene, const Frustum& frustum, glm::vec3 eye,
                                                bool listenersOnly = false) {
    std::vector<std::pair<Renderer*, float>> inView;
    for (Renderer* renderer : scene.FindObjectsOfType<Renderer>()) {
        if (!renderer->enabled() || (listenersOnly && !Listens(renderer->gameObject()))) {
            continue;
        }
        const Bounds box = renderer->bounds();
        if (frustum.Intersects(box)) {
            inView.emplace_back(renderer, glm::distance(eye, box.center));
        }
    }
    return inView;
}

void Tell(Scene& scene, Camera& camera, const std::vector<std::pair<Renderer*, float>>& inView) {
    // An object with several renderers in view is told once, at its first one.
    std::unordered_set<const GameObject*> told;
    for (const auto& entry : inView) {
        GameObject& object = entry.first->gameObject();
        if (told.insert(&object).second) {
            scene.Deliver(object,
                          [&camera](Component& component) { component.OnWillRender(camera); });
        }
    }
}

}  // namespace

void SceneView::TellWillRender(Scene& scene, Camera& camera) {
    const Frustum frustum(camera.viewProjectionMatrix());
    Tell(scene, camera, InView(scene, frustum, camera.transform().position(), true));
}

SceneView SceneView::Collect(Scene& scene, Camera& camera) {
    const Frustum frustum(camera.viewProjectionMatrix());
    const glm::vec3 eye = camera.transform().position();
    const auto inView = InView(scene, frustum, eye);
    Tell(scene, camera, inView);
    SceneView view;
    for (const auto& [renderer, distance] : inView) {
        // The callbacks may have switched a renderer or its object off since InView ran.
        if (renderer->isActiveAndEnabled()) {
            Classify(*renderer, frustum, eye, distance, view);
        }
    }
    // Drawing near surfaces first lets the depth test reject hidden pixels behind them. The stable
    // sort keeps items of equal distance, such as one part's materials, in the order they were
    // added.
    std::stable_sort(view.opaque.begin(), view.opaque.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    // Blending needs the things behind drawn first, so the order is reversed.
    std::stable_sort(view.transparent.begin(), view.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    return view;
}

}  // namespace platform
