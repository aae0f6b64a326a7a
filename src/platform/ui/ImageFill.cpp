/*
 * Builds the visible part of a partly filled rectangle. Add drops empty fills and sends the rest
 * to AddLinear, which trims one quad, or to AddRadial, which builds a triangle fan. The fan's
 * pivot and angles come from PivotFor, and Exit finds where its rays meet the border. Positions
 * and texture coordinates are cut together, so the picture is revealed and not squeezed.
 */
#include "platform/ui/ImageFill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <limits>
#include <vector>

#include "platform/ui/UiMesh.h"

namespace platform {
namespace {

// Where a radial fill turns around, the direction pointing into the rectangle from its
// origin (degrees, counter-clockwise from +x) and how far a full fill sweeps.
struct Pivot {
    glm::vec2 centre;
    float inwardDegrees;
    float rangeDegrees;
};

Pivot PivotFor(const Rect& r, FillMethod method, int origin) {
    // The origin indexes the four-entry tables below, so out-of-range values are pulled to the
    // nearest valid one.
    const int o = std::clamp(origin, 0, 3);
    const glm::vec2 lo = r.min, hi = r.max(), mid = r.center();
    if (method == FillMethod::Radial90) {
        const std::array<glm::vec2, 4> corners{lo, glm::vec2{lo.x, hi.y}, hi,
                                               glm::vec2{hi.x, lo.y}};
        const std::array<float, 4> inward{45.0f, 315.0f, 225.0f, 135.0f};
        return {corners[o], inward[o], 90.0f};
    }
    if (method == FillMethod::Radial180) {
        const std::array<glm::vec2, 4> edges{glm::vec2{mid.x, lo.y}, glm::vec2{lo.x, mid.y},
                                             glm::vec2{mid.x, hi.y}, glm::vec2{hi.x, mid.y}};
        const std::array<float, 4> inward{90.0f, 0.0f, 270.0f, 180.0f};
        return {edges[o], inward[o], 180.0f};
    }
    // Directions point away from the origin's side. Origin 0 (bottom) gives 90, and half a turn
    // back from that, in either direction, the fill starts straight down.
    const std::array<float, 4> inward{90.0f, 180.0f, 270.0f, 0.0f};
    return {mid, inward[o], 360.0f};
}

// Where a ray from `from` (inside or on the rectangle) leaves it.
glm::vec2 Exit(const Rect& r, glm::vec2 from, float degrees) {
    const glm::vec2 dir{std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
    constexpr float kParallel = 1e-6f;
    float t = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis) {
        // The cosine of 90 degrees comes out as a tiny non-zero float. Without the threshold, a
        // ray going up along the left edge could count as leaving through that edge at once, with
        // t = 0.
        if (dir[axis] > kParallel) {
            t = std::min(t, (r.max()[axis] - from[axis]) / dir[axis]);
        } else if (dir[axis] < -kParallel) {
            t = std::min(t, (r.min[axis] - from[axis]) / dir[axis]);
        }
    }
    return from + dir * t;
}

// fmod keeps the sign of its input, so -90 first stays -90 and then becomes 270.
float Wrap360(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

glm::vec2 UvOf(const Rect& r, glm::vec2 p) {
    // The lower bound avoids dividing by zero when the rectangle has no width or height.
    return (p - r.min) / glm::max(r.size, glm::vec2(1e-6f));
}

}  // namespace

void ImageFill::Add(UiMesh& mesh, const Rect& rect, const Settings& fill, glm::vec4 colour) {
    if (fill.amount <= 0.0f) {
        return;
    }
    if (fill.method == FillMethod::Horizontal || fill.method == FillMethod::Vertical) {
        AddLinear(mesh, rect, fill, colour);
    } else {
        AddRadial(mesh, rect, fill, colour);
    }
}

void ImageFill::AddLinear(UiMesh& mesh, const Rect& rect, const Settings& fill, glm::vec4 colour) {
    const int axis = fill.method == FillMethod::Horizontal ? 0 : 1;
    glm::vec2 lo = rect.min, hi = rect.max();
    glm::vec2 uvLo{0.0f}, uvHi{1.0f};
    const float amount = std::min(fill.amount, 1.0f);
    // Every origin other than 0 fills from the right or top. With width 200 and amount 0.25, the
    // quad then starts 150 along and its texture coordinate at 0.75.
    if (fill.origin == 0) {
        hi[axis] = lo[axis] + rect.size[axis] * amount;
        uvHi[axis] = amount;
    } else {
        lo[axis] = hi[axis] - rect.size[axis] * amount;
        uvLo[axis] = 1.0f - amount;
    }
    mesh.AddQuad(lo, hi, uvLo, uvHi, colour);
}

void ImageFill::AddRadial(UiMesh& mesh, const Rect& rect, const Settings& fill, glm::vec4 colour) {
    const Pivot pivot = PivotFor(rect, fill.method, fill.origin);
    const float turn = fill.clockwise ? -1.0f : 1.0f;
    // Starting half the range before the inward direction centres a full fill on it. A clockwise
    // Radial90 from the bottom-left starts at 45 + 45 = 90 degrees and ends at 0.
    const float start = pivot.inwardDegrees - turn * pivot.rangeDegrees * 0.5f;
    const float sweep = pivot.rangeDegrees * std::min(fill.amount, 1.0f);

    // The outline of the shown part: the start ray, the corners passed, the end ray.
    struct Stop {
        float progress;
        glm::vec2 point;
    };
    std::vector<Stop> stops{{0.0f, Exit(rect, pivot.centre, start)}};
    const glm::vec2 lo = rect.min, hi = rect.max();
    for (glm::vec2 corner : {lo, glm::vec2{lo.x, hi.y}, hi, glm::vec2{hi.x, lo.y}}) {
        const glm::vec2 offset = corner - pivot.centre;
        // A Radial90 pivot is itself a corner, and a zero offset has no angle.
        if (glm::length(offset) < 1e-4f) {
            continue;
        }
        const float angle = glm::degrees(std::atan2(offset.y, offset.x));
        const float progress = Wrap360((angle - start) * turn);
        // Strict limits leave out corners lying on the start or end ray, whose points are added
        // separately. On a square, a clockwise Radial360 from the bottom at 0.25 sweeps 90 degrees
        // and passes only the bottom-left corner, at 45.
        if (progress > 0.0f && progress < sweep) {
            stops.push_back({progress, corner});
        }
    }
    stops.push_back({sweep, Exit(rect, pivot.centre, start + turn * sweep)});
    // Corners were added in a fixed order, which need not be the order the sweep meets them in.
    std::sort(stops.begin(), stops.end(),
              [](const Stop& a, const Stop& b) { return a.progress < b.progress; });

    const uint32_t centre = mesh.AddVertex(pivot.centre, UvOf(rect, pivot.centre), colour);
    uint32_t previous =
        mesh.AddVertex(stops.front().point, UvOf(rect, stops.front().point), colour);
    // Each stop after the first closes one triangle with the pivot and the stop before it. The
    // winding follows the fill direction.
    for (size_t i = 1; i < stops.size(); ++i) {
        const uint32_t next = mesh.AddVertex(stops[i].point, UvOf(rect, stops[i].point), colour);
        mesh.AddTriangle(centre, previous, next);
        previous = next;
    }
}

}  // namespace platform
