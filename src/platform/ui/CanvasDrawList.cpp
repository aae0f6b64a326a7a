#include "platform/graphics/CanvasDrawList.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiMesh.h"

namespace platform {
namespace {

// Moves a widget's triangles to screen pixels and adds them, joining batches that share a
// texture and follow each other.
void Append(CanvasDrawList& list, const UiMesh& mesh, const glm::mat4& toScreen) {
    const auto base = uint32_t(list.vertices.size());
    for (const CanvasVertex& vertex : mesh.vertices()) {
        const glm::vec4 screen = toScreen * glm::vec4(vertex.position, 0.0f, 1.0f);
        list.vertices.push_back({{screen.x, screen.y}, vertex.uv, vertex.colour});
    }
    for (const UiMesh::Run& run : mesh.runs()) {
        const auto first = uint32_t(list.indices.size());
        for (uint32_t i = 0; i < run.indexCount; ++i) {
            list.indices.push_back(base + mesh.indices()[run.firstIndex + i]);
        }
        CanvasBatch* last = list.batches.empty() ? nullptr : &list.batches.back();
        if (last != nullptr && last->texture == run.texture &&
            last->firstIndex + last->indexCount == first) {
            last->indexCount += run.indexCount;
        } else {
            list.batches.push_back({run.texture, first, run.indexCount});
        }
    }
}

// A widget whose every vertex is fully see-through leaves no mark: drawing it would only
// cost its area in blended pixels (full-screen touch areas and faded-out overlays).
bool Invisible(const UiMesh& mesh) {
    return std::all_of(mesh.vertices().begin(), mesh.vertices().end(),
                       [](const CanvasVertex& vertex) { return vertex.colour.w <= 0.0f; });
}

}  // namespace

CanvasDrawList CollectCanvasDrawList(Scene& scene, glm::vec2 screenSize) {
    CanvasDrawList list;
    UiMesh mesh;
    for (Canvas* canvas : Canvas::RootCanvases(scene)) {
        canvas->Layout(screenSize);
        for (Graphic* graphic : canvas->Graphics()) {
            if (graphic->rectTransform() == nullptr) {
                continue;
            }
            const glm::mat4 toScreen = graphic->transform().localToWorldMatrix();
            mesh.Clear();
            graphic->Populate(mesh, glm::length(glm::vec2(toScreen[0])));
            if (!Invisible(mesh)) {
                Append(list, mesh, toScreen);
            }
        }
    }
    return list;
}

}  // namespace platform
