/*
 * Turns boxes, bars, rings, arches, roofs and tyres into triangles with normals and UVs, gathered
 * in one mesh builder. Flat rectangular faces go through the two Quad methods, while bar caps, the
 * roof's ends and the tyre's carcass add their vertices directly. Larger shapes reuse smaller
 * ones: a ring is a chain of bars, and a tyre is a carcass with lugs laid over it. Each call only
 * appends, so shapes may be added in any order.
 */
#include "truck/TruckShapes.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

namespace mudtruck {
namespace {

constexpr float kPi = 3.14159265f;

// Two unit vectors square to `axis` and to each other.
void Across(glm::vec3 axis, glm::vec3& u, glm::vec3& v) {
    // A cross product with a nearly parallel vector is close to zero and cannot be normalised
    // well, so an axis near the vertical is crossed with x instead of y. The axis must have unit
    // length, or v would not.
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    u = glm::normalize(glm::cross(axis, helper));
    v = glm::cross(axis, u);
}

// A point at `angle` round the x axis, `r` from it, `x` along it.
glm::vec3 RoundX(float x, float angle, float r) {
    return {x, r * std::sin(angle), r * std::cos(angle)};
}

// Where the tyre texture draws a groove (the carcass between the lugs) and a block (a lug):
// 24 blocks round, the outer quarters' blocks half a block on.
constexpr glm::vec2 kGrooveUv{0.25f, 0.1f / 24.0f};
// In 24ths of the v range the block covers 0.22 to 0.48, so v runs from about 0.0092 to 0.02, and
// the groove spot at 0.1 lies before it. All lugs are painted from this one block.
constexpr float kBlockV0 = 0.22f / 24.0f, kBlockV1 = 0.48f / 24.0f;

}  // namespace

// Corners go round the face in order, but in either direction: Box lists opposite faces the same
// way round, so `outward` is what tells them apart. It may have any length except zero. UVs are in
// metres, so a face 2 by 0.5 runs to u 2 and v 0.5.
void TruckShapes::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward) {
    const glm::vec3 n = glm::normalize(outward);
    const float w = glm::distance(a, b), h = glm::distance(b, c);
    const uint32_t i = builder_.AddVertex(a, n, {0, 0});
    builder_.AddVertex(b, n, {w, 0});
    builder_.AddVertex(c, n, {w, h});
    builder_.AddVertex(d, n, {0, h});
    builder_.AddQuad(i, i + 1, i + 2, i + 3, n);
}

void TruckShapes::Quad(const glm::vec3 (&c)[4], const glm::vec2 (&uv)[4], glm::vec3 outward) {
    const glm::vec3 n = glm::normalize(outward);
    const uint32_t i = builder_.AddVertex(c[0], n, uv[0]);
    for (int k = 1; k < 4; ++k) {
        builder_.AddVertex(c[k], n, uv[k]);
    }
    builder_.AddQuad(i, i + 1, i + 2, i + 3, n);
}

void TruckShapes::Box(glm::vec3 l, glm::vec3 h) {
    Quad({l.x, l.y, l.z}, {h.x, l.y, l.z}, {h.x, h.y, l.z}, {l.x, h.y, l.z}, {0, 0, -1});
    Quad({l.x, l.y, h.z}, {h.x, l.y, h.z}, {h.x, h.y, h.z}, {l.x, h.y, h.z}, {0, 0, 1});
    Quad({l.x, l.y, l.z}, {l.x, l.y, h.z}, {l.x, h.y, h.z}, {l.x, h.y, l.z}, {-1, 0, 0});
    Quad({h.x, l.y, l.z}, {h.x, l.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, l.z}, {1, 0, 0});
    Quad({l.x, l.y, l.z}, {h.x, l.y, l.z}, {h.x, l.y, h.z}, {l.x, l.y, h.z}, {0, -1, 0});
    Quad({l.x, h.y, l.z}, {h.x, h.y, l.z}, {h.x, h.y, h.z}, {l.x, h.y, h.z}, {0, 1, 0});
}

// Each strip has four vertices of its own with one normal, so the edges look sharp. The sum of its
// two edge directions points out through its middle; this needs at least three sides, as with two
// they cancel. The end points must differ, because the axis is normalised from their difference.
void TruckShapes::Bar(glm::vec3 from, glm::vec3 to, float radius, int sides) {
    const glm::vec3 axis = glm::normalize(to - from);
    glm::vec3 u, v;
    Across(axis, u, v);
    for (int s = 0; s < sides; ++s) {
        const float a0 = 2.0f * kPi * float(s) / float(sides);
        const float a1 = 2.0f * kPi * float(s + 1) / float(sides);
        const glm::vec3 r0 = (u * std::cos(a0) + v * std::sin(a0)) * radius;
        const glm::vec3 r1 = (u * std::cos(a1) + v * std::sin(a1)) * radius;
        Quad(from + r0, from + r1, to + r1, to + r0, r0 + r1);
        const uint32_t c0 = builder_.AddVertex(from, -axis, {0, 0});
        const uint32_t p0 = builder_.AddVertex(from + r0, -axis, {0, 0});
        const uint32_t p1 = builder_.AddVertex(from + r1, -axis, {0, 0});
        builder_.AddTriangle(c0, p0, p1, -axis);
        const uint32_t c1 = builder_.AddVertex(to, axis, {0, 0});
        const uint32_t q0 = builder_.AddVertex(to + r0, axis, {0, 0});
        const uint32_t q1 = builder_.AddVertex(to + r1, axis, {0, 0});
        builder_.AddTriangle(c1, q0, q1, axis);
    }
}

void TruckShapes::Ring(glm::vec3 centre, glm::vec3 axis, float radius, float tube, int segments) {
    glm::vec3 u, v;
    Across(glm::normalize(axis), u, v);
    for (int s = 0; s < segments; ++s) {
        const float a0 = 2.0f * kPi * float(s) / float(segments);
        const float a1 = 2.0f * kPi * float(s + 1) / float(segments);
        // Straight six-sided bars follow the circle as chords. With 20 segments each spans 18
        // degrees, and its middle lies at about 0.988 of the radius.
        Bar(centre + (u * std::cos(a0) + v * std::sin(a0)) * radius,
            centre + (u * std::cos(a1) + v * std::sin(a1)) * radius, tube, 6);
    }
}

void TruckShapes::Arch(float x0, float x1, float y, float z, float radius, float thickness,
                       float fromDegrees, float toDegrees, int segments) {
    const auto at = [&](float degrees, float r, float x) {
        const float a = degrees * kPi / 180.0f;
        return glm::vec3(x, y + r * std::sin(a), z + r * std::cos(a));
    };
    const float outer = radius + thickness;
    for (int s = 0; s < segments; ++s) {
        const float d0 = fromDegrees + (toDegrees - fromDegrees) * float(s) / float(segments);
        const float d1 = fromDegrees + (toDegrees - fromDegrees) * float(s + 1) / float(segments);
        // Taking the axle's position off again leaves a unit direction from the axle through the
        // segment's middle: outward for the top strip and, reversed, for the underside.
        const glm::vec3 mid = at(0.5f * (d0 + d1), 1.0f, 0.0f) - glm::vec3(0, y, z);
        Quad(at(d0, outer, x0), at(d0, outer, x1), at(d1, outer, x1), at(d1, outer, x0), mid);
        Quad(at(d0, radius, x0), at(d0, radius, x1), at(d1, radius, x1), at(d1, radius, x0), -mid);
        Quad(at(d0, radius, x0), at(d0, outer, x0), at(d1, outer, x0), at(d1, radius, x0),
             {-1, 0, 0});
        Quad(at(d0, radius, x1), at(d0, outer, x1), at(d1, outer, x1), at(d1, radius, x1),
             {1, 0, 0});
    }
}

void TruckShapes::RoundedRoof(float halfWidth, float eaves, float top, float radius, float z0,
                              float z1, int segments) {
    // The cross-section from the left eave over the top to the right eave.
    std::vector<glm::vec2> outline;
    const float rise = top - eaves;
    const float r = std::min(radius, rise);
    outline.emplace_back(-halfWidth, eaves);
    for (int s = 0; s <= segments; ++s) {
        // Runs from 180 down to 90 degrees. With half width 1.2, top 2.8 and r 0.2 it goes from
        // (-1.2, 2.6) to (-1.0, 2.8); the second arc mirrors it on the right.
        const float a = kPi - 0.5f * kPi * float(s) / float(segments);
        outline.emplace_back(-halfWidth + r + r * std::cos(a), top - r + r * std::sin(a));
    }
    for (int s = 0; s <= segments; ++s) {
        const float a = 0.5f * kPi - 0.5f * kPi * float(s) / float(segments);
        outline.emplace_back(halfWidth - r + r * std::cos(a), top - r + r * std::sin(a));
    }
    outline.emplace_back(halfWidth, eaves);
    const glm::vec3 middle(0.0f, eaves, 0.0f);
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        const glm::vec2 a = outline[i], b = outline[i + 1];
        const glm::vec2 along = b - a;
        // A quarter turn to the left of the direction of travel. This points out of the roof only
        // because the outline runs from left to right over the top.
        const glm::vec3 out(-along.y, along.x, 0.0f);
        Quad({a.x, a.y, z0}, {b.x, b.y, z0}, {b.x, b.y, z1}, {a.x, a.y, z1}, out);
        // The ends: a fan from the middle of the eaves line.
        for (const float z : {z0, z1}) {
            // z is a copy of z0 or z1, so the exact comparison holds. The normals point out of the
            // roof only if z0 is the smaller.
            const glm::vec3 n(0, 0, z == z0 ? -1.0f : 1.0f);
            const uint32_t c = builder_.AddVertex(middle + glm::vec3(0, 0, z), n, {0, 0});
            const uint32_t p = builder_.AddVertex({a.x, a.y, z}, n, {0, 0});
            const uint32_t q = builder_.AddVertex({b.x, b.y, z}, n, {0, 0});
            builder_.AddTriangle(c, p, q, n);
        }
    }
    Quad({-halfWidth, eaves, z0}, {halfWidth, eaves, z0}, {halfWidth, eaves, z1},
         {-halfWidth, eaves, z1}, {0, -1, 0});
}

void TruckShapes::TyreCarcass(glm::vec3 centre, float radius, float width, int sides) {
    // The cross-section from shoulder to shoulder: the sides round off into the walls.
    const float half = width * 0.5f, drop = 0.05f, round = 0.03f;
    const glm::vec2 profile[] = {{-half, radius - drop},
                                 {-half + round, radius},
                                 {half - round, radius},
                                 {half, radius - drop}};
    const glm::vec2 normals[] = {{-0.7f, 0.7f}, {-0.3f, 1.0f}, {0.3f, 1.0f}, {0.7f, 0.7f}};
    // Indices count from here, since the builder may already hold other shapes. Each ring has
    // sides + 1 vertices, the last on top of the first, so a + 1 never has to wrap round. With 18
    // sides the second ring starts at first + 19.
    const uint32_t first = builder_.vertexCount();
    const auto stride = uint32_t(sides + 1);
    for (int p = 0; p < 4; ++p) {
        for (int i = 0; i <= sides; ++i) {
            const float a = 2.0f * kPi * float(i) / float(sides);
            const glm::vec3 n = glm::normalize(RoundX(normals[p].x, a, normals[p].y));
            builder_.AddVertex(centre + RoundX(profile[p].x, a, profile[p].y), n, kGrooveUv);
        }
    }
    for (uint32_t p = 0; p < 3; ++p) {
        for (uint32_t i = 0; i < uint32_t(sides); ++i) {
            const uint32_t a = first + p * stride + i, b = a + stride;
            const float mid = 2.0f * kPi * (float(i) + 0.5f) / float(sides);
            builder_.AddQuad(a, a + 1, b + 1, b, RoundX(0.0f, mid, 1.0f));
        }
    }
    // The walls: plain rubber (a spot of the texture with no groove).
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec3 n(side, 0.0f, 0.0f);
        // The walls need their own vertices because their normals point straight along the axle.
        // The rim is added right after the hub, so rim point i is hub + 1 + i.
        const uint32_t hub =
            builder_.AddVertex(centre + glm::vec3(side * half, 0, 0), n, {0, 0.1f});
        for (int i = 0; i <= sides; ++i) {
            const float a = 2.0f * kPi * float(i) / float(sides);
            builder_.AddVertex(centre + RoundX(side * half, a, radius - drop), n, {0, 0.1f});
        }
        for (uint32_t i = 0; i < uint32_t(sides); ++i) {
            builder_.AddTriangle(hub, hub + 1 + i, hub + 2 + i, n);
        }
    }
}

void TruckShapes::Tyre(glm::vec3 centre, float radius, float width, float tread, int lugs) {
    const float carcass = radius - tread;
    TyreCarcass(centre, carcass, width, lugs);
    // Each lug runs from the middle out over the shoulder, swept back towards the
    // middle (a chevron with its twin on the other half); every lug leaves the same gap
    // before the next, so the outline is notched.
    const float pitch = 2.0f * kPi / float(lugs);
    // With 18 lugs the pitch is 20 degrees, the length 10 and the sweep 4: a lug covers 4 to 14
    // degrees at the middle and 0 to 10 at the shoulder, leaving 10 open before the next.
    const float length = 0.5f * pitch, sweep = 0.2f * pitch;
    const float inner = 0.0f, outer = width * 0.5f + 0.01f;
    const float bottom = carcass - 0.06f;  // deep enough to meet the rounded shoulder
    for (int l = 0; l < lugs; ++l) {
        const float start = pitch * float(l);
        for (const float side : {-1.0f, 1.0f}) {
            const float xi = side * inner, xo = side * outer;
            // The lugs reach 0.01 past the wall, so u goes slightly outside 0..1: at width 0.4 the
            // outer ends get 1.025 and -0.025.
            const float ui = 0.5f + xi / width, uo = 0.5f + xo / width;
            // Corners: [end][edge][height], end 0 the middle, edge 0 leading, height 0 bottom.
            glm::vec3 c[2][2][2];
            for (int e = 0; e < 2; ++e) {
                const float x = e == 0 ? xi : xo;
                const float a0 = start + (e == 0 ? sweep : 0.0f);
                for (int g = 0; g < 2; ++g) {
                    for (int h = 0; h < 2; ++h) {
                        c[e][g][h] =
                            centre + RoundX(x, a0 + float(g) * length, h ? radius : bottom);
                    }
                }
            }
            // The average of the eight corners, used below as the point that faces must turn away
            // from.
            glm::vec3 middle(0.0f);
            for (const auto& end : c) {
                for (const auto& edge : end) {
                    middle += (edge[0] + edge[1]) * 0.125f;
                }
            }
            // The two halves mirror each other, so the same corner order winds opposite ways on
            // them. The sign against the lug's middle therefore picks which of the two normals
            // points out; Quad brings it to unit length.
            const auto face = [&](const glm::vec3(&q)[4], const glm::vec2(&uv)[4]) {
                glm::vec3 n = glm::cross(q[1] - q[0], q[3] - q[0]);
                const glm::vec3 mid = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
                if (glm::dot(n, mid - middle) < 0.0f) {
                    n = -n;
                }
                Quad(q, uv, n);
            };
            const glm::vec2 top[4] = {
                {ui, kBlockV0}, {uo, kBlockV0}, {uo, kBlockV1}, {ui, kBlockV1}};
            face({c[0][0][1], c[1][0][1], c[1][1][1], c[0][1][1]}, top);
            for (int g = 0; g < 2; ++g) {  // leading and trailing faces
                // Both heights share one v, so these faces take their colour from the block's edge
                // line.
                const float v = g ? kBlockV1 : kBlockV0;
                face({c[0][g][0], c[1][g][0], c[1][g][1], c[0][g][1]},
                     {{ui, v}, {uo, v}, {uo, v}, {ui, v}});
            }
            // The shoulder end; the middle ends of the two halves meet inside each other.
            face({c[1][0][0], c[1][1][0], c[1][1][1], c[1][0][1]},
                 {{uo, kBlockV0}, {uo, kBlockV1}, {uo, kBlockV1}, {uo, kBlockV0}});
        }
    }
}

}  // namespace mudtruck
