#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/vec3.hpp>

namespace platform {

struct BodyRecord;

// Keeps a rigid body's Bullet side in step with its component and transform.
class BodyBuilder {
public:
    static void Create(BodyRecord& record);
    // Rebuilds compound, mass and pose from the component and the transforms, keeping the
    // velocities, and puts the body into the world.
    static void Rebuild(BodyRecord& record, btDiscreteDynamicsWorld& world, glm::vec3 gravity);
    static void Remove(BodyRecord& record, btDiscreteDynamicsWorld& world);
    // Moves the Bullet body to where code put the transform.
    static void Teleport(BodyRecord& record);
    // Moves the transform to where the simulation put the body.
    static void WriteBack(BodyRecord& record);
    static void SetGravity(BodyRecord& record, glm::vec3 gravity);

private:
    static btVector3 CenterOfMass(const BodyRecord& record);
    static void FillCompound(BodyRecord& record, const btTransform& frame);
    static void SetMass(BodyRecord& record);
};

}  // namespace platform
