#include "platform/physics/SensorOverlap.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Separating axes: the boxes' faces and their edges crossed. Returns the least overlap along
// the faces' axes, with that axis as the normal, or a negative number at the first axis that
// separates the boxes. An edge axis is left unscaled: the sign of the overlap along it is all
// it decides.
float BoxBox(const btBoxShape& boxA, const btTransform& a, const btBoxShape& boxB,
             const btTransform& b, btVector3& normal) {
    const btVector3 halfA = boxA.getHalfExtentsWithMargin();
    const btVector3 halfB = boxB.getHalfExtentsWithMargin();
    const btMatrix3x3& basisA = a.getBasis();
    const btMatrix3x3& basisB = b.getBasis();
    const btVector3 apart = a.getOrigin() - b.getOrigin();
    const auto along = [&](const btVector3& axis, float& distance) {
        // The axis in each box's frame.
        const float reach =
            halfA.dot((axis * basisA).absolute()) + halfB.dot((axis * basisB).absolute());
        distance = axis.dot(apart);
        return reach - std::abs(distance);
    };
    float least = BT_LARGE_FLOAT;
    for (const btMatrix3x3* basis : {&basisA, &basisB}) {
        for (int i = 0; i < 3; ++i) {
            const btVector3 axis = basis->getColumn(i);
            float distance = 0.0f;
            const float overlap = along(axis, distance);
            if (overlap < 0.0f) {
                return overlap;
            }
            if (overlap < least) {
                least = overlap;
                normal = distance < 0.0f ? -axis : axis;
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const btVector3 axis = basisA.getColumn(i).cross(basisB.getColumn(j));
            float distance = 0.0f;
            // Parallel edges give no axis: their faces' axes decide.
            if (axis.length2() > 1e-12f && along(axis, distance) < 0.0f) {
                return -1.0f;
            }
        }
    }
    return least;
}

// The sphere's centre against the box grown by its margin and the sphere's radius; the normal
// points from the box towards the sphere.
float SphereBox(const btSphereShape& sphere, const btVector3& centre, const btBoxShape& box,
                const btTransform& frame, btVector3& normal) {
    const btVector3 half = box.getHalfExtentsWithoutMargin();
    const float reach = sphere.getRadius() + box.getMargin();
    const btVector3 local = frame.invXform(centre);
    btVector3 closest = local;
    closest.setMax(-half);
    closest.setMin(half);
    const btVector3 out = local - closest;
    const float distance2 = out.length2();
    if (distance2 > SIMD_EPSILON) {
        const float distance = std::sqrt(distance2);
        normal = frame.getBasis() * (out / distance);
        return reach - distance;
    }
    // The centre is inside the box: out through the nearest face.
    const btVector3 inside = half - local.absolute();
    const int axis = inside.minAxis();
    btVector3 face(0.0f, 0.0f, 0.0f);
    face[axis] = local[axis] < 0.0f ? -1.0f : 1.0f;
    normal = frame.getBasis() * face;
    return reach + inside[axis];
}

bool Senses(const btCollisionObjectWrapper& side) {
    return !side.getCollisionObject()->hasContactResponse();
}

}  // namespace

btCollisionAlgorithm* SensorOverlap::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
    const btCollisionObjectWrapper* b) {
    if (!Senses(*a) && !Senses(*b)) {
        return solid_.CreateCollisionAlgorithm(info, a, b);
    }
    // The dispatcher's pool holds algorithms up to the largest of Bullet's own.
    static_assert(sizeof(SensorOverlap) <= sizeof(btSphereBoxCollisionAlgorithm));
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SensorOverlap));
    return new (memory) SensorOverlap(info, a, b);
}

SensorOverlap::SensorOverlap(const btCollisionAlgorithmConstructionInfo& info,
                             const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
    : btCollisionAlgorithm(info) {
    manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
}

SensorOverlap::~SensorOverlap() {
    m_dispatcher->releaseManifold(manifold_);
}

float SensorOverlap::Overlap(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b,
                             btVector3& normal) {
    const btCollisionShape* shapeA = a.getCollisionShape();
    const btCollisionShape* shapeB = b.getCollisionShape();
    if (shapeA->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        return SphereBox(*static_cast<const btSphereShape*>(shapeA),
                         a.getWorldTransform().getOrigin(), *static_cast<const btBoxShape*>(shapeB),
                         b.getWorldTransform(), normal);
    }
    if (shapeB->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const float overlap =
            SphereBox(*static_cast<const btSphereShape*>(shapeB), b.getWorldTransform().getOrigin(),
                      *static_cast<const btBoxShape*>(shapeA), a.getWorldTransform(), normal);
        normal = -normal;
        return overlap;
    }
    return BoxBox(*static_cast<const btBoxShape*>(shapeA), a.getWorldTransform(),
                  *static_cast<const btBoxShape*>(shapeB), b.getWorldTransform(), normal);
}

void SensorOverlap::processCollision(const btCollisionObjectWrapper* a,
                                     const btCollisionObjectWrapper* b, const btDispatcherInfo&,
                                     btManifoldResult* result) {
    result->setPersistentManifold(manifold_);
    manifold_->clearManifold();
    btVector3 normal(0.0f, 1.0f, 0.0f);
    const float overlap = Overlap(*a, *b, normal);
    if (overlap < 0.0f) {
        return;
    }
    // Halfway between the centres, `overlap` deep along the normal from b to a, as Bullet's
    // points are; the manifold holds the two objects in its own order.
    const btVector3 onB =
        (a->getWorldTransform().getOrigin() + b->getWorldTransform().getOrigin()) * 0.5f;
    const btVector3 onA = onB - normal * overlap;
    const bool swapped = manifold_->getBody0() != a->getCollisionObject();
    const btCollisionObjectWrapper& first = swapped ? *b : *a;
    const btCollisionObjectWrapper& second = swapped ? *a : *b;
    // Kept in the objects' frames, a compound's rather than its child's, as Bullet keeps them.
    btManifoldPoint point(
        first.getCollisionObject()->getWorldTransform().invXform(swapped ? onB : onA),
        second.getCollisionObject()->getWorldTransform().invXform(swapped ? onA : onB),
        swapped ? -normal : normal, -overlap);
    point.m_positionWorldOnA = swapped ? onB : onA;
    point.m_positionWorldOnB = swapped ? onA : onB;
    point.m_partId0 = first.m_partId;
    point.m_index0 = first.m_index;
    point.m_partId1 = second.m_partId;
    point.m_index1 = second.m_index;
    manifold_->addManifoldPoint(point);
}

}  // namespace platform
