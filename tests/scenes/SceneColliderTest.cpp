/*
 * Drops a crate onto ground loaded from JSON and checks the height at which it comes to rest,
 * which shows the shape the collider took. Both tests go through RestingHeight, which writes and
 * loads the scene, builds an engine with Bullet physics and runs it for three seconds. The terrain
 * and the mesh are sized to give the same resting height.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BulletPhysicsBackend.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/Scene.h"
#include "support/EngineTestBase.h"
#include "support/TempDirectory.h"

namespace {

// Ground described only in a scene file: the colliders take their shapes from the object's
// terrain and mesh filter.
class SceneColliderTest : public EngineTestBase {
protected:
    void SetUp() override {
        EngineTestBase::SetUp();
        // Both registrations must come before a scene is loaded, since the scene names its
        // components by type.
        platform::RegisterRenderComponents();
        platform::RegisterPhysicsComponents();
    }
    // `ground` is one JSON object without a trailing comma; the crate is added after it.
    float RestingHeight(const std::string& ground) {
        const auto file = dir.WriteFile("ground.json", R"({"objects": [)" + ground + R"(,
            {"name": "Crate", "transform": {"position": [5, 6, 5]},
             "components": [{"type": "Rigidbody", "fields": {"mass": 100}},
                            {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}]}]})");
        EXPECT_TRUE(platform::SceneManager::LoadNow(file, -1));
        platform::EngineBackends backends;
        backends.physics = std::make_unique<platform::BulletPhysicsBackend>();
        platform::Engine engine(std::move(backends));
        // The crate's centre starts at 6 m and has 3.5 m to fall, under a second at 9.81 m/s², so
        // most of the 180 frames are left for settling.
        for (int frame = 0; frame < 180; ++frame) {
            engine.Frame(1.0 / 60.0);
        }
        return platform::SceneManager::ActiveScene().Find("Crate")->transform().position().y;
    }

    TempDirectory dir;
};

TEST_F(SceneColliderTest, ATerrainColliderFollowsItsTerrain) {
    const float y = RestingHeight(R"({"name": "Ground", "components": [
        {"type": "Terrain", "fields": {"resolution": 3, "size": [10, 4, 10],
                                       "heights": [0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5]}},
        {"type": "TerrainCollider"}]})");
    EXPECT_NEAR(y, 2.5f, 0.05f);  // half of the 4 m height scale, plus half the crate
}

TEST_F(SceneColliderTest, AMeshColliderFollowsItsMeshFilter) {
    const float y = RestingHeight(R"({"name": "Slab", "transform": {"position": [5, 1, 5]},
        "components": [{"type": "MeshFilter", "fields": {"shape": "box", "size": [8, 2, 8]}},
                       {"type": "MeshCollider"}]})");
    // The slab is 2 m high and centred at y = 1, so its top is at 2 m; half the crate adds 0.5 m.
    EXPECT_NEAR(y, 2.5f, 0.05f);
}

}  // namespace
