/*
 * Keeps a line's points and works out the world-space box around them. The stored points may be in
 * world or object space; WorldPoints() settles which, and bounds() builds on it so that both modes
 * give the same kind of box.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

namespace platform {

void LineRenderer::Visit(FieldVisitor& v) {
    Renderer::Visit(v);
    FIELDS(v, positions, width, color, useWorldSpace);
}

// A negative count empties the line. Growing keeps the existing points and adds new ones at the
// origin.
void LineRenderer::SetPositionCount(int count) {
    positions.resize(size_t(std::max(count, 0)), glm::vec3(0.0f));
}

void LineRenderer::SetPosition(int index, glm::vec3 position) {
    if (index >= 0 && index < positionCount()) {
        positions[size_t(index)] = position;
    }
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[size_t(index)] : glm::vec3(0.0f);
}

std::vector<glm::vec3> LineRenderer::WorldPoints() const {
    if (useWorldSpace) {
        return positions;
    }
    std::vector<glm::vec3> world;
    world.reserve(positions.size());
    for (const glm::vec3& point : positions) {
        world.push_back(transform().TransformPoint(point));
    }
    return world;
}

Bounds LineRenderer::bounds() {
    const std::vector<glm::vec3> points = WorldPoints();
    if (points.empty()) {
        return Bounds{transform().position(), glm::vec3(0.0f)};
    }
    // Starts at the first point, not at the origin, which would otherwise be taken into the box.
    Bounds box{points.front(), glm::vec3(0.0f)};
    for (const glm::vec3& point : points) {
        box.Encapsulate(point);
    }
    // Half the width on every axis, as the band turns with the camera and may stick out in any
    // direction.
    box.extents += glm::vec3(width * 0.5f);
    return box;
}

}  // namespace platform
