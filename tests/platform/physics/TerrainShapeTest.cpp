#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "platform/physics/TerrainShape.h"

namespace platform::test {
namespace {

constexpr int kSamples = 65;
constexpr float kTop = 12.0f;
const btVector3 kScaling(1.5f, 1.0f, 0.75f);  // cells 1.5 m by 0.75 m

// What a triangle callback was handed, bit for bit.
struct Triangle {
    btVector3 vertices[3];
    int part = 0;
    int index = 0;

    bool operator==(const Triangle& other) const {
        return std::memcmp(vertices, other.vertices, sizeof(vertices)) == 0 && part == other.part &&
               index == other.index;
    }
};

// Keeps the triangles whose bounds meet the box, as the contact callbacks do.
class BoxTriangles final : public btTriangleCallback {
public:
    BoxTriangles(const btVector3& low, const btVector3& high) : low_(low), high_(high) {}

    void processTriangle(btVector3* vertices, int part, int index) override {
        btVector3 low = vertices[0];
        btVector3 high = vertices[0];
        for (int i = 1; i < 3; ++i) {
            low.setMin(vertices[i]);
            high.setMax(vertices[i]);
        }
        for (int axis = 0; axis < 3; ++axis) {
            if (low[axis] > high_[axis] || high[axis] < low_[axis]) {
                return;
            }
        }
        found.push_back({{vertices[0], vertices[1], vertices[2]}, part, index});
    }

    std::vector<Triangle> found;

private:
    btVector3 low_;
    btVector3 high_;
};

// Every hit Bullet's triangle ray test reports, closest-first as it narrows down.
class RayHits final : public btTriangleRaycastCallback {
public:
    RayHits(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to) {}

    btScalar reportHit(const btVector3& normal, btScalar fraction, int part, int index) override {
        hits.push_back({normal, fraction, part, index});
        return fraction;
    }

    struct Hit {
        btVector3 normal;
        float fraction = 0.0f;
        int part = 0;
        int index = 0;

        bool operator==(const Hit& other) const {
            return std::memcmp(&normal, &other.normal, sizeof(float) * 3) == 0 &&
                   std::memcmp(&fraction, &other.fraction, sizeof(float)) == 0 &&
                   part == other.part && index == other.index;
        }
    };
    std::vector<Hit> hits;
};

// Rolling ground with steep steps, as a mud pit's ends, so boxes and rays meet every kind
// of cell.
class TerrainShapeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> bump(0.0f, 0.4f);
        heights_.resize(size_t(kSamples) * kSamples);
        for (int j = 0; j < kSamples; ++j) {
            for (int i = 0; i < kSamples; ++i) {
                const float rolling =
                    4.0f + 2.0f * std::sin(float(i) * 0.3f) * std::cos(float(j) * 0.2f);
                const float step = (i / 8 + j / 8) % 3 == 0 ? 1.5f : 0.0f;
                heights_[size_t(j) * kSamples + size_t(i)] = rolling + step + bump(random);
            }
        }
        ours_ = std::make_unique<TerrainShape>(kSamples, kSamples, heights_.data(), 0.0f, kTop);
        bullet_ = std::make_unique<btHeightfieldTerrainShape>(kSamples, kSamples, heights_.data(),
                                                              0.0f, kTop, 1, false);
        for (btHeightfieldTerrainShape* shape :
             {(btHeightfieldTerrainShape*)ours_.get(), bullet_.get()}) {
            shape->setLocalScaling(kScaling);
            shape->buildAccelerator();
        }
    }

    // A point in the shape's local space: x and z over the field and a little past its edges,
    // y from under the lowest ground to over the highest.
    btVector3 Somewhere(std::mt19937& random) const {
        const float halfX = 0.5f * float(kSamples - 1) * kScaling.x();
        const float halfZ = 0.5f * float(kSamples - 1) * kScaling.z();
        std::uniform_real_distribution<float> x(-halfX - 3.0f, halfX + 3.0f);
        std::uniform_real_distribution<float> y(-0.5f * kTop, 0.5f * kTop);
        std::uniform_real_distribution<float> z(-halfZ - 3.0f, halfZ + 3.0f);
        return btVector3(x(random), y(random), z(random));
    }

    // A point up to a metre over the ground or a little in it, where a wheel's ray starts.
    btVector3 OverGround(std::mt19937& random) const {
        std::uniform_int_distribution<int> sample(0, kSamples - 1);
        std::uniform_real_distribution<float> offset(-0.3f, 1.2f);
        const int i = sample(random);
        const int j = sample(random);
        const float ground = heights_[size_t(j) * kSamples + size_t(i)] - 0.5f * kTop;
        return btVector3((float(i) - 0.5f * float(kSamples - 1)) * kScaling.x(),
                         ground + offset(random),
                         (float(j) - 0.5f * float(kSamples - 1)) * kScaling.z());
    }

    std::vector<float> heights_;
    std::unique_ptr<TerrainShape> ours_;
    std::unique_ptr<btHeightfieldTerrainShape> bullet_;
};

// Boxes from a wheel's size to a chassis's, above, in and under the ground: the contact
// callbacks get the same triangles, in the same order, with the same vertices and ids.
TEST_F(TerrainShapeTest, BoxesMeetTheTrianglesBulletGivesThem) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> size(0.1f, 6.0f);
    size_t met = 0;
    for (int i = 0; i < 4000; ++i) {
        const btVector3 centre = Somewhere(random);
        const btVector3 half(size(random), size(random) * 0.5f, size(random));
        const btVector3 low = centre - half;
        const btVector3 high = centre + half;
        BoxTriangles fromOurs(low, high);
        BoxTriangles fromBullet(low, high);
        ours_->processAllTriangles(&fromOurs, low, high);
        bullet_->processAllTriangles(&fromBullet, low, high);
        ASSERT_EQ(fromOurs.found, fromBullet.found) << "box " << i;
        met += fromBullet.found.size();
    }
    EXPECT_GT(met, 10000u) << "the boxes reach the ground";
}

// Short rays down (the wheels'), slanted rays within a cell and across cells, long rays:
// the same hits, normals, fractions and ids as Bullet's grid walk.
TEST_F(TerrainShapeTest, RaysHitWhereBulletsHit) {
    std::mt19937 random(13);
    std::uniform_real_distribution<float> lean(-0.3f, 0.3f);
    std::uniform_real_distribution<float> length(0.2f, 2.0f);
    size_t hit = 0;
    for (int i = 0; i < 20000; ++i) {
        const btVector3 from = i % 4 == 3 ? Somewhere(random) : OverGround(random);
        btVector3 direction(lean(random), -1.0f, lean(random));
        if (i % 4 == 3) {
            direction = Somewhere(random) - from;  // anywhere, across many cells
        }
        const btVector3 to = from + direction.normalized() * length(random) * float(1 + i % 3);
        RayHits fromOurs(from, to);
        RayHits fromBullet(from, to);
        ours_->Raycast(fromOurs, from, to);
        bullet_->performRaycast(&fromBullet, from, to);
        ASSERT_EQ(fromOurs.hits, fromBullet.hits) << "ray " << i;
        hit += fromBullet.hits.empty() ? 0 : 1;
    }
    EXPECT_GT(hit, 10000u) << "the rays reach the ground";
}

}  // namespace
}  // namespace platform::test
