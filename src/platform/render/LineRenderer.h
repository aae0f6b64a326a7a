#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/render/Renderer.h"

namespace platform {

// A flat band through its points, turned to face each camera (the winch rope). Points are in
// world space, or in the object's space when useWorldSpace is off. Its material, when it has
// one, gives the texture; colour and width are the line's own.
class LineRenderer final : public Renderer {
    MUD_COMPONENT(LineRenderer)
public:
    std::vector<glm::vec3> positions;
    float width = 0.1f;
    glm::vec4 color{1.0f};
    bool useWorldSpace = true;

    void Visit(FieldVisitor& v) override;

    int positionCount() const { return int(positions.size()); }
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (and read as the origin).
    void SetPosition(int index, glm::vec3 position);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }

    // The points in world space.
    std::vector<glm::vec3> WorldPoints() const;

    Bounds bounds() override;
    bool billboards() const override { return true; }
};

}  // namespace platform
