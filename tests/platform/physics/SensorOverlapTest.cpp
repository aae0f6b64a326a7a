#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <gtest/gtest.h>

#include <random>

#include "platform/physics/SensorOverlap.h"

namespace platform::test {
namespace {

// Bullet's general convex test (GJK, EPA once they overlap): the signed distance between the
// shapes with their margins, negative when they overlap.
float GjkDistance(const btConvexShape& a, const btTransform& at, const btConvexShape& b,
                  const btTransform& bt) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector detector(&a, &b, &simplex, &penetration);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = at;
    input.m_transformB = bt;
    btPointCollector result;
    detector.getClosestPoints(input, result, nullptr);
    return result.m_hasResult ? result.m_distance : BT_LARGE_FLOAT;
}

btTransform RandomPose(std::mt19937& random, float spread) {
    std::uniform_real_distribution<float> place(-spread, spread);
    std::uniform_real_distribution<float> turn(-3.14159f, 3.14159f);
    btQuaternion rotation;
    rotation.setEulerZYX(turn(random), turn(random), turn(random));
    return btTransform(rotation, btVector3(place(random), place(random), place(random)));
}

// Boxes and spheres of a wheel's to a chassis's size, turned every way, from apart to deep
// inside one another: the overlap's sign is Bullet's convex test's, away from the boundary
// where the two tests' rounding differs.
TEST(SensorOverlapTest, OverlapsWhereBulletsConvexTestDoes) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> size(0.1f, 3.0f);
    btCollisionObject objectA;
    btCollisionObject objectB;
    int overlapping = 0;
    int apart = 0;
    for (int i = 0; i < 3000; ++i) {
        btBoxShape box(btVector3(size(random), size(random), size(random)));
        btBoxShape other(btVector3(size(random), size(random), size(random)));
        btSphereShape sphere(size(random) * 0.5f);
        // Sharp boxes, as Bullet's box-box test takes them (its convex test rounds a box's
        // corners by the margin).
        box.setMargin(0.0f);
        other.setMargin(0.0f);
        const btTransform boxPose = RandomPose(random, 1.0f);
        const btTransform otherPose = RandomPose(random, 4.0f);
        const bool withSphere = i % 2 == 1;
        const btConvexShape& second = withSphere ? static_cast<const btConvexShape&>(sphere)
                                                 : static_cast<const btConvexShape&>(other);
        const float reference = GjkDistance(box, boxPose, second, otherPose);
        btCollisionObjectWrapper a(nullptr, &box, &objectA, boxPose, -1, -1);
        btCollisionObjectWrapper b(nullptr, &second, &objectB, otherPose, -1, -1);
        btVector3 normal;
        const float overlap = SensorOverlap::Overlap(a, b, normal);
        const float swapped = SensorOverlap::Overlap(b, a, normal);
        if (std::abs(reference) < 1e-3f) {
            continue;
        }
        ASSERT_EQ(overlap >= 0.0f, reference < 0.0f) << "pair " << i << " at " << reference;
        ASSERT_EQ(swapped >= 0.0f, reference < 0.0f) << "pair " << i << " swapped";
        (reference < 0.0f ? overlapping : apart) += 1;
    }
    EXPECT_GT(overlapping, 500);
    EXPECT_GT(apart, 500);
}

}  // namespace
}  // namespace platform::test
