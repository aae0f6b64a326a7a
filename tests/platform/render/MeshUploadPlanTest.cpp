/*
 * Checks which streams MeshUploadPlan::For picks for upload and when it asks for new buffers
 * instead of an update in place. The call compares the mesh with a MeshUploadState and also writes
 * what it sent into that state, so the order of calls matters. The usual course is a first call
 * that fills state_, an edit of mesh_, and a second call whose plan shows what that edit costs.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Mesh.h"
#include "platform/render/MeshGenerator.h"
#include "platform/render/MeshUploadPlan.h"

namespace platform {
namespace {

// The argument order must match the stream order of plan.upload, since the flags are compared by
// position.
std::array<bool, kMeshStreamCount> Streams(bool positions, bool normals, bool uvs, bool colors,
                                           bool indices) {
    return {positions, normals, uvs, colors, indices};
}

class MeshUploadPlanTest : public ::testing::Test {
protected:
    MeshPtr mesh_ = MeshGenerator::Plane({10, 10}, 4);
    MeshUploadState state_;
};

TEST_F(MeshUploadPlanTest, FirstUploadSendsEveryStreamTheMeshHas) {
    const MeshUploadPlan plan = MeshUploadPlan::For(*mesh_, state_);
    EXPECT_TRUE(plan.reallocate);
    EXPECT_EQ(plan.upload, Streams(true, true, true, false, true));
    EXPECT_EQ(state_.revision, mesh_->revision());
}

TEST_F(MeshUploadPlanTest, UnchangedMeshSendsNothing) {
    MeshUploadPlan::For(*mesh_, state_);
    EXPECT_TRUE(MeshUploadPlan::For(*mesh_, state_).empty());
}

TEST_F(MeshUploadPlanTest, DeformedVerticesResendOnlyThePositions) {
    MeshUploadPlan::For(*mesh_, state_);
    auto vertices = mesh_->vertices();
    vertices[7].y -= 0.25f;
    mesh_->SetVertices(vertices);
    mesh_->RecalculateBounds();
    const MeshUploadPlan plan = MeshUploadPlan::For(*mesh_, state_);
    EXPECT_FALSE(plan.reallocate);
    EXPECT_EQ(plan.upload, Streams(true, false, false, false, false));
}

TEST_F(MeshUploadPlanTest, ChangedStreamOfTheSameSizeIsResentInPlace) {
    MeshUploadPlan::For(*mesh_, state_);
    mesh_->RecalculateNormals();  // the plane's normals are already up: same content
    // Positions are expected here and after SetUV, although neither call touches them; normals and
    // uvs go only when their content differs.
    EXPECT_EQ(MeshUploadPlan::For(*mesh_, state_).upload,
              Streams(true, false, false, false, false));
    auto uv = mesh_->uv();
    uv[0].x = 0.5f;
    mesh_->SetUV(uv);
    const MeshUploadPlan plan = MeshUploadPlan::For(*mesh_, state_);
    EXPECT_FALSE(plan.reallocate);
    EXPECT_EQ(plan.upload, Streams(true, false, true, false, false));
}

TEST_F(MeshUploadPlanTest, NewCountsOrStreamsReallocate) {
    MeshUploadPlan::For(*mesh_, state_);
    // One colour per vertex, because a stream of another length would be left out. The added
    // stream changes the layout, so all five are sent again.
    mesh_->SetColors(std::vector<glm::vec4>(mesh_->vertices().size(), glm::vec4(1.0f)));
    MeshUploadPlan plan = MeshUploadPlan::For(*mesh_, state_);
    EXPECT_TRUE(plan.reallocate);
    EXPECT_EQ(plan.upload, Streams(true, true, true, true, true));

    auto triangles = mesh_->triangles();
    // Drops one triangle, so only the index count differs from the state.
    triangles.resize(triangles.size() - 3);
    mesh_->SetTriangles(triangles);
    plan = MeshUploadPlan::For(*mesh_, state_);
    EXPECT_TRUE(plan.reallocate);
    EXPECT_EQ(state_.indexCount, triangles.size());
}

TEST_F(MeshUploadPlanTest, DerivedNormalsAreSentWithEveryMove) {
    // With the last argument true, normals go along with moved positions although the mesh's own
    // normals were not edited.
    MeshUploadPlan::For(*mesh_, state_, true);
    auto vertices = mesh_->vertices();
    vertices[7].y -= 0.25f;
    mesh_->SetVertices(vertices);
    const MeshUploadPlan plan = MeshUploadPlan::For(*mesh_, state_, true);
    EXPECT_FALSE(plan.reallocate);
    EXPECT_EQ(plan.upload, Streams(true, true, false, false, false));
}

TEST_F(MeshUploadPlanTest, StreamsOfTheWrongLengthAreLeftOut) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    // One normal for three vertices.
    mesh.SetNormals({{0, 1, 0}});
    mesh.SetTriangles({0, 1, 2});
    MeshUploadState state;
    EXPECT_EQ(MeshUploadPlan::For(mesh, state).upload, Streams(true, false, false, false, true));
}

}  // namespace
}  // namespace platform
