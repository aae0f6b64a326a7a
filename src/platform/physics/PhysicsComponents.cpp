/*
 * Registers the rigidbody, collider and joint component types with ComponentRegistry, one call per
 * type. The template needs each complete type, hence the include for every component. A further
 * physics component needs both its include and its own Register line here before the registry can
 * know it through this function.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/TiltJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<Rigidbody>();
    ComponentRegistry::Register<BoxCollider>();
    ComponentRegistry::Register<SphereCollider>();
    ComponentRegistry::Register<CapsuleCollider>();
    ComponentRegistry::Register<MeshCollider>();
    ComponentRegistry::Register<TerrainCollider>();
    ComponentRegistry::Register<WheelCollider>();
    ComponentRegistry::Register<HingeJoint>();
    ComponentRegistry::Register<FixedJoint>();
    ComponentRegistry::Register<TiltJoint>();
}

}  // namespace platform
