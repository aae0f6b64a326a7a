/*
 * Builds meshes for simple solids, planes and pieces of terrain. The shapes add vertices to a
 * MeshBuilder and join them by index, leaving the winding to the builder, which needs only a rough
 * outward direction. Vertices are repeated wherever a normal or texture coordinate has to break,
 * as at box edges and the seam of round shapes. Solids and planes are centred on the origin, while
 * terrain starts at it and extends by the terrain's size. Segment counts that are too low are
 * raised, but sizes are used as given.
 */
#include "platform/render/MeshGenerator.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/render/MeshBuilder.h"

namespace platform {
namespace {

constexpr float kTwoPi = glm::two_pi<float>();

// `u` and `v` are the directions in which the two texture coordinates grow across the face.
struct Face {
    glm::vec3 normal, u, v;
};

// The four side faces have `v` pointing up, so a texture stands upright on each of them.
constexpr Face kBoxFaces[] = {
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
};

// A level unit vector, turning from +Z towards +X: angle 0 gives (0, 0, 1) and a quarter turn (1,
// 0, 0).
glm::vec3 Around(float angle) {
    return {std::sin(angle), 0.0f, std::cos(angle)};
}

// Latitude rings from the south pole up; `offsets` lifts each ring (capsules split at the
// equator). Quads between neighbouring rings face away from the axis.
void AddRings(MeshBuilder& builder, const std::vector<float>& latitudes,
              const std::vector<float>& offsets, float radius, float height, int sectors) {
    const uint32_t first = builder.vertexCount();
    // One vertex more than there are sectors: the last sits where the first does but has u = 1, so
    // the texture does not run backwards across the seam. With 16 sectors, the same place one ring
    // up is 17 indices on.
    const uint32_t stride = uint32_t(sectors + 1);
    for (size_t ring = 0; ring < latitudes.size(); ++ring) {
        const float lat = latitudes[ring];
        for (int i = 0; i <= sectors; ++i) {
            const float angle = kTwoPi * float(i) / float(sectors);
            const glm::vec3 normal = Around(angle) * std::cos(lat) + glm::vec3(0, std::sin(lat), 0);
            const glm::vec3 position = normal * radius + glm::vec3(0, offsets[ring], 0);
            // The second texture coordinate follows the height: for height 2, y = -1 gives 0 and y
            // = 1 gives 1.
            builder.AddVertex(position, normal,
                              {float(i) / float(sectors), position.y / height + 0.5f});
        }
    }
    for (uint32_t ring = 0; ring + 1 < latitudes.size(); ++ring) {
        for (uint32_t i = 0; i < uint32_t(sectors); ++i) {
            const uint32_t a = first + ring * stride + i;
            const uint32_t b = a + stride;
            const float mid = kTwoPi * (float(i) + 0.5f) / float(sectors);
            // The level direction at the sector's middle is enough to tell outside from inside,
            // since the outer side of a quad leans away from the axis however steep it is.
            builder.AddQuad(a, a + 1, b + 1, b, Around(mid));
        }
    }
}

// A flat fan around a centre vertex. The rim is added anew instead of shared with the side wall,
// because the cap's normals are vertical and sharing would smooth the sharp edge. The texture
// coordinates fit the disc into the texture square.
void AddCap(MeshBuilder& builder, float radius, float y, bool up, int sectors) {
    const glm::vec3 normal{0.0f, up ? 1.0f : -1.0f, 0.0f};
    const uint32_t centre = builder.AddVertex({0, y, 0}, normal, {0.5f, 0.5f});
    for (int i = 0; i <= sectors; ++i) {
        const glm::vec3 dir = Around(kTwoPi * float(i) / float(sectors));
        builder.AddVertex(dir * radius + glm::vec3(0, y, 0), normal,
                          {0.5f + dir.x * 0.5f, 0.5f + dir.z * 0.5f});
    }
    for (uint32_t i = 0; i < uint32_t(sectors); ++i) {
        // Rim vertices directly follow the centre one, and the rim's repeated last point lets the
        // final sector use centre + 2 + i without wrapping round.
        builder.AddTriangle(centre, centre + 1 + i, centre + 2 + i, normal);
    }
}

// Fewer than three sides enclose nothing, and the minimum also keeps divisions by the count away
// from zero.
int Sides(int segments) {
    return std::max(segments, 3);
}

}  // namespace

MeshPtr MeshGenerator::Box(glm::vec3 size) {
    MeshBuilder builder;
    const glm::vec3 half = size * 0.5f;
    for (const Face& face : kBoxFaces) {
        // Multiplying by `half` picks the right extent for each axis. For size (2, 4, 6) the top
        // face has its centre at (0, 2, 0), with u = (1, 0, 0) and v = (0, 0, 3). Each face gets
        // four vertices of its own so that its normal stays flat.
        const glm::vec3 centre = face.normal * half;
        const glm::vec3 u = face.u * half, v = face.v * half;
        const uint32_t a = builder.AddVertex(centre - u - v, face.normal, {0, 0});
        const uint32_t b = builder.AddVertex(centre + u - v, face.normal, {1, 0});
        const uint32_t c = builder.AddVertex(centre + u + v, face.normal, {1, 1});
        const uint32_t d = builder.AddVertex(centre - u + v, face.normal, {0, 1});
        builder.AddQuad(a, b, c, d, face.normal);
    }
    return builder.Build("Box");
}

MeshPtr MeshGenerator::Chevron(glm::vec3 size) {
    // Each arm is this share of the length thick, measured along the arrow.
    constexpr float kArm = 0.45f;
    // For a length of 2, `l` is 1 and `arm` 0.9: the tip is at z = 1, the notch at 0.1, and the
    // outer ends of the arms run from -0.1 to -1.
    const float w = size.x * 0.5f, h = size.y * 0.5f, l = size.z * 0.5f, arm = size.z * kArm;
    // The outline counter-clockwise seen from above: tip, left arm, notch, right arm.
    const glm::vec2 outline[6] = {{0, l},       {-w, -l + arm}, {-w, -l},
                                  {0, l - arm}, {w, -l},        {w, -l + arm}};
    MeshBuilder builder;
    for (float y : {h, -h}) {
        const glm::vec3 normal{0, y > 0 ? 1 : -1, 0};
        uint32_t at[6];
        for (int i = 0; i < 6; ++i) {
            const glm::vec2 p = outline[i];
            at[i] = builder.AddVertex({p.x, y, p.y}, normal,
                                      {p.x / size.x + 0.5f, p.y / size.z + 0.5f});
        }
        // The notch makes the outline concave, so it is split from tip to notch into two convex
        // quads, one for each arm.
        builder.AddQuad(at[0], at[1], at[2], at[3], normal);
        builder.AddQuad(at[0], at[3], at[4], at[5], normal);
    }
    for (int i = 0; i < 6; ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % 6], edge = b - a;
        // The edge turned a quarter to its right, which is outward for a counter-clockwise
        // outline. With width and length 2, the edge from the tip to the left arm is (-1, -1.1),
        // giving a normal along (-1.1, 0, 1), left and forward.
        const glm::vec3 normal = glm::normalize(glm::vec3(edge.y, 0, -edge.x));
        // Used as the texture coordinate along the edge, so long and short edges repeat the
        // texture at the same rate.
        const float length = glm::length(edge);
        const uint32_t first = builder.AddVertex({a.x, -h, a.y}, normal, {0, 0});
        builder.AddVertex({b.x, -h, b.y}, normal, {length, 0});
        builder.AddVertex({b.x, h, b.y}, normal, {length, 1});
        builder.AddVertex({a.x, h, a.y}, normal, {0, 1});
        builder.AddQuad(first, first + 1, first + 2, first + 3, normal);
    }
    return builder.Build("Chevron");
}

MeshPtr MeshGenerator::Sphere(float diameter, int segments) {
    const int sectors = Sides(segments);
    // Latitude covers half a turn and longitude a whole one, so half as many bands keep the steps
    // equal: 16 sectors and 8 bands are both 22.5 degrees. At least two are needed, as one band
    // would join pole to pole with no ring between.
    const int rings = std::max(sectors / 2, 2);
    std::vector<float> latitudes, offsets;
    for (int j = 0; j <= rings; ++j) {
        latitudes.push_back(glm::pi<float>() * (float(j) / float(rings) - 0.5f));
        offsets.push_back(0.0f);
    }
    MeshBuilder builder;
    AddRings(builder, latitudes, offsets, diameter * 0.5f, diameter, sectors);
    return builder.Build("Sphere");
}

MeshPtr MeshGenerator::Capsule(float diameter, float height, int segments) {
    const int sectors = Sides(segments);
    const int halfRings = std::max(sectors / 4, 2);
    const float radius = diameter * 0.5f;
    // Half the length of the straight part. Diameter 1 and height 2 give 0.5, so the ends reach y
    // = -1 and 1. A height below the diameter gives 0 and the capsule becomes a sphere, which is
    // why the texture is scaled by the larger of the two.
    const float reach = std::max(height * 0.5f - radius, 0.0f);
    std::vector<float> latitudes, offsets;
    for (int j = 0; j <= halfRings; ++j) {
        latitudes.push_back(glm::half_pi<float>() * (float(j) / float(halfRings) - 1.0f));
        offsets.push_back(-reach);
    }
    // The equator is added a second time, now lifted by `reach`. The quads between its two copies
    // form the straight wall, and have no area when `reach` is 0.
    for (int j = 0; j <= halfRings; ++j) {
        latitudes.push_back(glm::half_pi<float>() * float(j) / float(halfRings));
        offsets.push_back(reach);
    }
    MeshBuilder builder;
    AddRings(builder, latitudes, offsets, radius, std::max(height, diameter), sectors);
    return builder.Build("Capsule");
}

MeshPtr MeshGenerator::Cylinder(float diameter, float height, int segments) {
    const int sectors = Sides(segments);
    const float radius = diameter * 0.5f;
    MeshBuilder builder;
    // Both rings are at latitude 0, which keeps the wall's normals level; the offsets alone give
    // the height.
    AddRings(builder, {0.0f, 0.0f}, {-height * 0.5f, height * 0.5f}, radius, height, sectors);
    AddCap(builder, radius, height * 0.5f, true, sectors);
    AddCap(builder, radius, -height * 0.5f, false, sectors);
    return builder.Build("Cylinder");
}

MeshPtr MeshGenerator::Cone(float diameter, float height, int segments) {
    const int sectors = Sides(segments);
    const float radius = diameter * 0.5f;
    MeshBuilder builder;
    // Each sector has its own apex vertex, because the tip has no single normal: every side uses
    // the one at its own middle. The rim normals match between neighbours, so the side still
    // shades as round.
    for (uint32_t i = 0; i < uint32_t(sectors); ++i) {
        const float a0 = kTwoPi * float(i) / float(sectors);
        const float a1 = kTwoPi * float(i + 1) / float(sectors);
        const float mid = (a0 + a1) * 0.5f;
        const auto slope = [&](float angle) {
            // Perpendicular to the side, which runs `radius` out for `height` down. With radius 3
            // and height 4 the normal is 0.8 outward and 0.6 up.
            return glm::normalize(Around(angle) * height + glm::vec3(0, radius, 0));
        };
        const uint32_t apex = builder.AddVertex({0, height * 0.5f, 0}, slope(mid),
                                                {(float(i) + 0.5f) / float(sectors), 1});
        const uint32_t b0 = builder.AddVertex(Around(a0) * radius - glm::vec3(0, height * 0.5f, 0),
                                              slope(a0), {float(i) / float(sectors), 0});
        const uint32_t b1 = builder.AddVertex(Around(a1) * radius - glm::vec3(0, height * 0.5f, 0),
                                              slope(a1), {float(i + 1) / float(sectors), 0});
        builder.AddTriangle(apex, b0, b1, slope(mid));
    }
    AddCap(builder, radius, -height * 0.5f, false, sectors);
    return builder.Build("Cone");
}

MeshPtr MeshGenerator::Plane(glm::vec2 size, int subdivisions) {
    // Counts cells along each side, so 4 gives 5 by 5 vertices and 32 triangles.
    const int cells = std::max(subdivisions, 1);
    MeshBuilder builder;
    const glm::vec3 up{0, 1, 0};
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            const glm::vec2 t{float(i) / float(cells), float(j) / float(cells)};
            builder.AddVertex({(t.x - 0.5f) * size.x, 0.0f, (t.y - 0.5f) * size.y}, up, t);
        }
    }
    const uint32_t stride = uint32_t(cells + 1);
    for (uint32_t j = 0; j < uint32_t(cells); ++j) {
        for (uint32_t i = 0; i < uint32_t(cells); ++i) {
            const uint32_t a = j * stride + i;
            builder.AddQuad(a, a + 1, a + stride + 1, a + stride, up);
        }
    }
    return builder.Build("Plane");
}

MeshPtr MeshGenerator::Terrain(const TerrainData& data) {
    // There is one cell fewer than samples along each side.
    return TerrainPatch(data, glm::ivec2(0), glm::ivec2(data.resolution() - 1));
}

// `first` and `cells` count height samples. Both ends are included, so a patch of 16 cells from
// sample 16 ends on sample 32, where the next one begins, and the two meet without a gap. The
// resolution must be at least 2, as positions are divided by n - 1.
MeshPtr MeshGenerator::TerrainPatch(const TerrainData& data, glm::ivec2 first, glm::ivec2 cells) {
    const int n = data.resolution();
    const glm::vec3 size = data.size();
    MeshBuilder builder;
    for (int j = first.y; j <= first.y + cells.y; ++j) {
        for (int i = first.x; i <= first.x + cells.x; ++i) {
            // A share of the whole terrain, not of the patch, so textures run on from one patch to
            // the next.
            const glm::vec2 t{float(i) / float(n - 1), float(j) / float(n - 1)};
            const float x = t.x * size.x, z = t.y * size.z;
            builder.AddVertex({x, data.GetHeightSample(i, j) * size.y, z},
                              data.GetInterpolatedNormal(x, z), t);
        }
    }
    const uint32_t stride = uint32_t(cells.x + 1);
    const glm::vec3 up{0, 1, 0};
    for (uint32_t j = 0; j < uint32_t(cells.y); ++j) {
        for (uint32_t i = 0; i < uint32_t(cells.x); ++i) {
            const uint32_t a = j * stride + i;
            builder.AddQuad(a, a + 1, a + stride + 1, a + stride, up);
        }
    }
    return builder.Build("Terrain");
}

MeshPtr MeshGenerator::TerrainPatchCoarse(const TerrainData& data, glm::ivec2 first,
                                          glm::ivec2 cells, int step, float skirt) {
    // The step must divide both sides, or the last row or column would fall short of the patch's
    // edge. For 32 cells, step 4 gives 9 vertices a side, while step 5 falls back to 1 and gives
    // 33.
    if (step < 1 || cells.x % step != 0 || cells.y % step != 0) {
        step = 1;
    }
    const int n = data.resolution();
    const glm::vec3 size = data.size();
    const glm::ivec2 count = cells / step + 1;
    MeshBuilder builder;
    // Takes indices of the full height grid. `drop` lowers only the position; a skirt vertex keeps
    // the normal and texture coordinate of the edge above it, so it is shaded alike.
    const auto sample = [&](int i, int j, float drop) {
        const glm::vec2 t{float(i) / float(n - 1), float(j) / float(n - 1)};
        const float x = t.x * size.x, z = t.y * size.z;
        return builder.AddVertex({x, data.GetHeightSample(i, j) * size.y - drop, z},
                                 data.GetInterpolatedNormal(x, z), t);
    };
    for (int j = 0; j < count.y; ++j) {
        for (int i = 0; i < count.x; ++i) {
            sample(first.x + i * step, first.y + j * step, 0.0f);
        }
    }
    const glm::vec3 up{0, 1, 0};
    // Index of a surface vertex by its place in the coarse grid. This holds only because the
    // surface goes into the empty builder first, row by row; skirt vertices must come after.
    const auto at = [&](int i, int j) { return uint32_t(j * count.x + i); };
    for (int j = 0; j + 1 < count.y; ++j) {
        for (int i = 0; i + 1 < count.x; ++i) {
            builder.AddQuad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), up);
        }
    }
    // The skirt: each edge's vertices again, `skirt` lower, joined to them facing out.
    const auto edge = [&](glm::ivec2 start, glm::ivec2 along, int length, glm::vec3 out) {
        for (int k = 0; k < length; ++k) {
            // `a` and `b` are coarse grid places, good for at(); sample() needs them multiplied by
            // `step` and moved by `first`.
            const glm::ivec2 a = start + along * k, b = a + along;
            const uint32_t topA = at(a.x, a.y), topB = at(b.x, b.y);
            const uint32_t lowA = sample(first.x + a.x * step, first.y + a.y * step, skirt);
            const uint32_t lowB = sample(first.x + b.x * step, first.y + b.y * step, skirt);
            builder.AddQuad(topA, topB, lowB, lowA, out);
        }
    };
    // The lengths count segments, one fewer than the vertices along the edge. Row 0 has the lowest
    // z, so its skirt faces -Z, and the last row's faces +Z.
    edge({0, 0}, {1, 0}, count.x - 1, {0, 0, -1});
    edge({0, count.y - 1}, {1, 0}, count.x - 1, {0, 0, 1});
    edge({0, 0}, {0, 1}, count.y - 1, {-1, 0, 0});
    edge({count.x - 1, 0}, {0, 1}, count.y - 1, {1, 0, 0});
    return builder.Build("Terrain");
}

// Names must match exactly; an unknown one gives nullptr for the caller to handle. Round shapes
// take their diameter from size.x and, except for the sphere, their height from size.y. The plane
// uses x and z with `segments` as its subdivisions, while box and chevron ignore `segments`.
MeshPtr MeshGenerator::FromShape(std::string_view shape, glm::vec3 size, int segments) {
    if (shape == "box") {
        return Box(size);
    }
    if (shape == "sphere") {
        return Sphere(size.x, segments);
    }
    if (shape == "cylinder") {
        return Cylinder(size.x, size.y, segments);
    }
    if (shape == "cone") {
        return Cone(size.x, size.y, segments);
    }
    if (shape == "capsule") {
        return Capsule(size.x, size.y, segments);
    }
    if (shape == "chevron") {
        return Chevron(size);
    }
    if (shape == "plane") {
        return Plane({size.x, size.z}, segments);
    }
    return nullptr;
}

}  // namespace platform
