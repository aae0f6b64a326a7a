#pragma once

#include <btBulletDynamicsCommon.h>

namespace platform {

// The narrow phase of a box or sphere against a box where one side only senses (a trigger, a
// wheel's probe: no contact response). Trigger events need only whether the two overlap, so
// this keeps one contact point inside both while they overlap and none once they part, instead
// of the contact manifold Bullet's box-box and sphere-box tests build and keep every step. The
// shapes are taken as Bullet's tests take them: boxes with their margin, a sphere of its radius.
// Other pairs go to the algorithm the create function falls back on.
class SensorOverlap final : public btCollisionAlgorithm {
public:
    class CreateFunc final : public btCollisionAlgorithmCreateFunc {
    public:
        explicit CreateFunc(btCollisionAlgorithmCreateFunc& solid) : solid_(solid) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override;

    private:
        btCollisionAlgorithmCreateFunc& solid_;
    };

    SensorOverlap(const btCollisionAlgorithmConstructionInfo& info,
                  const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b);
    ~SensorOverlap() override;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        manifolds.push_back(manifold_);
    }

    // How deep `a` and `b` (boxes or a sphere and a box) overlap, negative when apart; `normal`
    // points from `b` towards `a`.
    static float Overlap(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b,
                         btVector3& normal);

private:
    btPersistentManifold* manifold_ = nullptr;
};

}  // namespace platform
