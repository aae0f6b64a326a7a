/*
 * Checks generated meshes by their geometry: which way the triangles face, how large the result is
 * and how many vertices and triangles it has. The tests lean on one rule: for corners a, b, c in
 * clockwise order seen from the front, the cross product of b - a and c - a points towards the
 * viewer. For example (0,0,0), (0,0,1), (1,0,0) gives (0,1,0), which is up. The last test covers
 * how mesh filters share a generated mesh until one of them asks for its own.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshGenerator.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

// The size asked for and the size the finished mesh must have, kept apart so that a shape may
// differ in the two.
struct ShapeCase {
    const char* shape;
    glm::vec3 size;
    glm::vec3 expectedSize;
};

class MeshShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// Every triangle of a closed convex shape must face away from its centre, wound clockwise
// seen from outside, with vertex normals on the same side.
TEST_P(MeshShapeTest, FacesPointOutAndFitTheSize) {
    const ShapeCase& c = GetParam();
    const MeshPtr mesh = MeshGenerator::FromShape(c.shape, c.size, 16);
    ASSERT_NE(mesh, nullptr);
    ASSERT_FALSE(mesh->triangles().empty());
    ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
    ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        const glm::vec3 a = v[t[i]], b = v[t[i + 1]], c3 = v[t[i + 2]];
        const glm::vec3 facing = glm::cross(b - a, c3 - a);
        // From the middle of the bounds to the middle of the triangle. On a convex shape this
        // points outwards, so a positive dot product means the face does too.
        const glm::vec3 outward = (a + b + c3) / 3.0f - mesh->bounds().center;
        // Strictly greater than zero, so a triangle without area fails as well: its cross product
        // is zero.
        ASSERT_GT(glm::dot(facing, outward), 0.0f) << "triangle " << i / 3;
        for (size_t k = 0; k < 3; ++k) {
            // A vertex normal may lean away from the face on round shapes, but by less than 90
            // degrees.
            ASSERT_GT(glm::dot(mesh->normals()[t[i + k]], facing), 0.0f) << "triangle " << i / 3;
        }
    }
    const glm::vec3 size = mesh->bounds().size();
    EXPECT_NEAR(size.x, c.expectedSize.x, 1e-4f);
    EXPECT_NEAR(size.y, c.expectedSize.y, 1e-4f);
    EXPECT_NEAR(size.z, c.expectedSize.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshShapeTest,
                         ::testing::Values(ShapeCase{"box", {2, 3, 4}, {2, 3, 4}},
                                           ShapeCase{"sphere", {2, 2, 2}, {2, 2, 2}},
                                           ShapeCase{"cylinder", {1, 3, 1}, {1, 3, 1}},
                                           ShapeCase{"cone", {2, 1, 2}, {2, 1, 2}},
                                           ShapeCase{"capsule", {1, 3, 1}, {1, 3, 1}}),
                         [](const auto& info) { return std::string(info.param.shape); });

// A concave solid: the divergence theorem gives its volume from the triangles' winding, which
// comes out as the outline's area (two arms, each half the width by 45% of the length)
// times the thickness only if every face is wound outwards.
TEST(MeshGeneratorTest, ChevronIsAClosedSolidOfTheArrowsVolume) {
    const glm::vec3 size{2.0f, 0.3f, 1.0f};
    const MeshPtr mesh = MeshGenerator::FromShape("chevron", size, 0);
    ASSERT_NE(mesh, nullptr);
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    float volume = 0.0f;
    for (size_t i = 0; i < t.size(); i += 3) {
        const glm::vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        // The signed volume of the tetrahedron between the origin and this triangle. Over a closed
        // surface the parts outside the solid cancel, wherever the origin lies, while a single
        // flipped triangle would count with the wrong sign.
        volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
        for (size_t k = 0; k < 3; ++k) {
            ASSERT_GT(glm::dot(mesh->normals()[t[i + k]], glm::cross(b - a, c - a)), 0.0f);
        }
    }
    // Here 2 × 0.45 × 1 × 0.3 = 0.27.
    EXPECT_NEAR(volume, size.x * 0.45f * size.z * size.y, 1e-4f);
    const glm::vec3 extent = mesh->bounds().size();
    EXPECT_NEAR(extent.x, size.x, 1e-4f);
    EXPECT_NEAR(extent.y, size.y, 1e-4f);
    EXPECT_NEAR(extent.z, size.z, 1e-4f);
}

TEST(MeshGeneratorTest, PlaneFacesUpWithTheGivenCells) {
    const MeshPtr plane = MeshGenerator::FromShape("plane", {10, 0, 6}, 5);
    // Five cells a side need 6 × 6 = 36 vertices, and 25 cells of two triangles need 150 indices.
    // The cell count is the same both ways although the plane is 10 by 6.
    EXPECT_EQ(plane->vertices().size(), 36u);
    EXPECT_EQ(plane->triangles().size(), 5u * 5u * 6u);
    const auto& v = plane->vertices();
    const auto& t = plane->triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        ASSERT_GT(glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).y, 0.0f);
    }
    EXPECT_EQ(plane->bounds().size(), glm::vec3(10, 0, 6));
}

TEST(MeshGeneratorTest, TerrainFollowsTheHeightMapFromItsCorner) {
    // Three samples over 20 m stand 10 m apart, and heights are fractions of the 5 m: the middle
    // sample, 1, becomes 5 m and the last one, 0.5, becomes 2.5 m.
    TerrainData data(3, {20, 5, 20});
    data.SetHeights({0, 0, 0, 0, 1, 0, 0, 0, 0.5f});
    const MeshPtr mesh = MeshGenerator::Terrain(data);
    ASSERT_EQ(mesh->vertices().size(), 9u);
    EXPECT_EQ(mesh->vertices()[4], glm::vec3(10, 5, 10));
    EXPECT_EQ(mesh->vertices()[8], glm::vec3(20, 2.5f, 20));
    EXPECT_EQ(mesh->bounds().min(), glm::vec3(0));
}

// The far patch stands on every other sample, exactly, with a quarter of the ground's
// triangles, and its skirt hangs from the edges only, below the ground.
TEST(MeshGeneratorTest, CoarseTerrainPatchStandsOnEveryOtherSample) {
    // Five samples over 8 m are 2 m apart, so the coarse patch has a vertex every 4 m.
    TerrainData data(5, {8, 4, 8});
    std::vector<float> heights(25);
    for (size_t k = 0; k < heights.size(); ++k) {
        // Uneven heights between 0 and 6/7, so a vertex taken from the wrong sample would land at
        // the wrong height.
        heights[k] = float(k % 7) / 7.0f;
    }
    data.SetHeights(heights);
    const MeshPtr fine = MeshGenerator::TerrainPatch(data, {0, 0}, {4, 4});
    const MeshPtr coarse = MeshGenerator::TerrainPatchCoarse(data, {0, 0}, {4, 4}, 2, 1.0f);
    size_t onGround = 0;
    for (const glm::vec3& v : coarse->vertices()) {
        // Turns a position back into the nearest sample index; adding a half rounds instead of
        // cutting off, so 7.999 m still gives 4.
        const int i = int(v.x / 2.0f + 0.5f), j = int(v.z / 2.0f + 0.5f);
        EXPECT_EQ(i % 2, 0) << "a vertex between the coarse samples";
        EXPECT_FLOAT_EQ(v.x, float(i) * 2.0f);
        const float ground = data.GetHeightSample(i, j) * 4.0f;
        // Compares exactly on purpose: ground vertices must match the sample to the bit, and
        // whatever doesn't has to be skirt, 1 m lower.
        if (v.y == ground) {
            ++onGround;
        } else {
            EXPECT_FLOAT_EQ(v.y, ground - 1.0f);
            EXPECT_TRUE(i == 0 || i == 4 || j == 0 || j == 4) << "skirt inside the patch";
        }
    }
    // At least the 3 × 3 coarse samples; more are allowed, for instance where the skirt repeats
    // edge vertices.
    EXPECT_GE(onGround, 9u);
    // Four edges of two coarse cells each, with two triangles to a cell side. The coarse ground
    // that remains is 8 triangles against 32 in the fine patch.
    const size_t skirtTriangles = 4 * 2 * 2;
    EXPECT_EQ(coarse->triangles().size() / 3 - skirtTriangles, fine->triangles().size() / 3 / 4);
}

TEST(MeshGeneratorTest, UnknownShapeGivesNoMesh) {
    EXPECT_EQ(MeshGenerator::FromShape("teapot", glm::vec3(1), 16), nullptr);
}

TEST(MeshFilterTest, SameDescriptionSharesAMeshUntilAnInstanceIsTaken) {
    Scene scene;
    auto& a = scene.CreateObject("MudA").AddComponent<MeshFilter>();
    auto& b = scene.CreateObject("MudB").AddComponent<MeshFilter>();
    a.shape = b.shape = "plane";
    a.size = b.size = {8, 0, 8};
    // Two filters with equal shape and size get the very same mesh object.
    const MeshPtr shared = a.sharedMesh();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(b.sharedMesh(), shared);

    const MeshPtr own = a.mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a.mesh(), own);
    // Once an instance is taken, it also replaces the shared mesh for this filter.
    EXPECT_EQ(a.sharedMesh(), own);
    // This is a copy of the vertices, so the change takes effect only when it is handed back with
    // SetVertices.
    auto vertices = own->vertices();
    vertices[0].y = -1.0f;
    own->SetVertices(vertices);
    // The other filter still has the flat plane, so the edit stayed in the first one's instance.
    EXPECT_EQ(b.sharedMesh()->vertices()[0].y, 0.0f);
}

}  // namespace
}  // namespace platform
