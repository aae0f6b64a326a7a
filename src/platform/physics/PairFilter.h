#pragma once

#include <btBulletDynamicsCommon.h>

namespace platform {

// Decides which Bullet objects may touch: something must move, a body never meets itself,
// wheels only sense triggers, and the layer collision matrix has the last word.
class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
};

}  // namespace platform
