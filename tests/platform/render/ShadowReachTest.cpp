/*
 * Checks how shadow casters, swept along the light's ray, decide which bounds and which parts of a
 * mesh can be shadowed. Begin sets the ray and drops the old casters, AddCaster collects new ones,
 * and CanFall or SplitOf then answers from those collected so far. The split tests compare whole
 * index lists, built by Strip and cut up by Pieces, so both the order of pieces and the order
 * inside them matter.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/ShadowReach.h"

namespace platform {
namespace {

Bounds Box(glm::vec3 min, glm::vec3 max) {
    return Bounds::FromMinMax(min, max);
}

// A flat strip along x of `quads` 1 m squares, two triangles each, in order.
MeshPtr Strip(int quads) {
    auto mesh = std::make_shared<Mesh>("strip");
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> triangles;
    for (int i = 0; i <= quads; ++i) {
        // Column i owns vertices 2i (z = 0) and 2i + 1 (z = 1), so neighbouring quads share a
        // column. Quad 0 becomes triangles 0, 1, 3 and 0, 3, 2.
        vertices.push_back({float(i), 0.0f, 0.0f});
        vertices.push_back({float(i), 0.0f, 1.0f});
    }
    for (uint32_t i = 0; i < uint32_t(quads); ++i) {
        const uint32_t a = i * 2;
        triangles.insert(triangles.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// The indices of pieces `first`..`last` of `mesh`, in order.
std::vector<uint32_t> Pieces(const Mesh& mesh, size_t first, size_t last) {
    // Three indices per triangle. The end is clamped because the last piece may be short: 33 quads
    // give 198 indices, so piece 4 runs from 192 to 198 and not to 240.
    const size_t size = ShadowReach::kPieceTriangles * 3;
    const auto& all = mesh.triangles();
    return {all.begin() + ptrdiff_t(first * size),
            all.begin() + ptrdiff_t(std::min(all.size(), (last + 1) * size))};
}

TEST(ShadowReachTest, SweptBoxMeetsWhatLiesAlongTheRayWithinItsLength) {
    // At the end of the slanted ray this box covers x from 3.5 to 4.5 with its underside at y = 0.
    // That is why ground from x = 3 to 5 is met, while ground starting at x = 9 is not.
    const Bounds caster = Box({-0.5f, 4.0f, -0.5f}, {0.5f, 5.0f, 0.5f});
    const glm::vec3 slant{4.0f, -4.0f, 0.0f};  // 45 degrees, 4 m down
    struct Case {
        const char* what;
        Bounds other;
        glm::vec3 ray;
        bool meets;
    };
    const Case cases[] = {
        {"ground where the slanted shadow lands", Box({3, -0.1f, -1}, {5, 0.1f, 1}), slant, true},
        {"ground straight under the caster", Box({-1, -0.1f, -1}, {1, 0.1f, 1}), slant, false},
        {"ground past the ray's end", Box({9, -0.1f, -1}, {11, 0.1f, 1}), slant, false},
        {"ground on the sun's side", Box({-5, -0.1f, -1}, {-3, 0.1f, 1}), slant, false},
        {"ground beside the shadow's path", Box({3, -0.1f, 2}, {5, 0.1f, 3}), slant, false},
        {"a box the caster overlaps", Box({0, 4.5f, 0}, {1, 6, 1}), slant, true},
        {"straight down onto the ground", Box({-1, -0.1f, -1}, {1, 0.1f, 1}), {0, -10, 0}, true},
        {"straight down, ground to one side",
         Box({1, -0.1f, -1}, {2, 0.1f, 1}),
         {0, -10, 0},
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShadowReach::SweptMeets(caster, c.ray, c.other), c.meets) << c.what;
    }
}

TEST(ShadowReachTest, ShadowsFallOnlyWhereADrawnCasterReaches) {
    ShadowReach reach;
    reach.Begin({0.0f, -20.0f, 0.0f});
    const Bounds underTree = Box({-1, -0.1f, -1}, {1, 0.1f, 1});
    EXPECT_FALSE(reach.CanFall(underTree)) << "no casters yet";
    // This caster stands over x and z from 5 to 6, and the ray is vertical, so its sweep never
    // gets to the ground around the origin.
    reach.AddCaster(Box({5, 2, 5}, {6, 8, 6}));
    EXPECT_FALSE(reach.CanFall(underTree));
    reach.AddCaster(Box({-0.5f, 2, -0.5f}, {0.5f, 8, 0.5f}));
    EXPECT_TRUE(reach.CanFall(underTree));
    reach.Begin({0.0f, -20.0f, 0.0f});
    EXPECT_FALSE(reach.CanFall(underTree)) << "a new map forgets the old casters";
}

TEST(ShadowReachTest, ASplitPutsThePiecesNoShadowReachesFirst) {
    // 33 quads: pieces of 16 triangles hold 8 quads, the fifth piece the last quad.
    const MeshPtr strip = Strip(33);
    ShadowReach reach;
    reach.Begin({0.0f, -10.0f, 0.0f});
    reach.AddCaster(Box({17.2f, 1, 0.2f}, {17.8f, 2, 0.8f}));  // over quad 17, piece 2
    const glm::mat4 still(1.0f);
    const auto expect = [&](const ShadowReach::Split& split, std::vector<size_t> order,
                            uint32_t unshadowed) {
        std::vector<uint32_t> indices;
        for (size_t piece : order) {
            const std::vector<uint32_t> part = Pieces(*strip, piece, piece);
            indices.insert(indices.end(), part.begin(), part.end());
        }
        // Unshadowed counts indices, not triangles or pieces.
        EXPECT_EQ(split.indices, indices);
        EXPECT_EQ(split.unshadowed, unshadowed);
    };
    const ShadowReach::Split& split = reach.SplitOf(strip, still);
    // Piece 2 goes last as the shadowed one. Before it come three full pieces and the short one: 3
    // * 48 + 6 = 150.
    expect(split, {0, 1, 3, 4, 2}, 150);
    // Kept by value, since split is a reference and a later SplitOf may change what it refers to.
    const uint64_t stamp = split.stamp;
    EXPECT_EQ(reach.SplitOf(strip, still).stamp, stamp) << "nothing changed";

    // The pieces follow the mesh's placement, its vertices and the casters.
    expect(reach.SplitOf(strip, glm::translate(still, glm::vec3(16, 0, 0))), {1, 2, 3, 4, 0}, 150);
    std::vector<glm::vec3> lifted = strip->vertices();
    for (glm::vec3& v : lifted) {
        v.y = 5.0f;  // above the caster: out of its shadow
    }
    strip->SetVertices(lifted);
    // With no piece in shadow the pieces keep their mesh order and all 198 indices count as
    // unshadowed.
    expect(reach.SplitOf(strip, still), {0, 1, 2, 3, 4}, 198);
    reach.Begin({0.0f, -10.0f, 0.0f});
    reach.AddCaster(Box({0.2f, 6, 0.2f}, {0.8f, 7, 0.8f}));  // over quad 0, above the strip
    expect(reach.SplitOf(strip, still), {1, 2, 3, 4, 0}, 150);
}

}  // namespace
}  // namespace platform
