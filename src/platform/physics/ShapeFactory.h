#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/physics/ShapeDesc.h"

namespace platform {

// A Bullet shape and the data it points into.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;  // null when the ShapeDesc has nothing to collide with
    std::unique_ptr<btStridingMeshInterface> triangles;
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::vector<float> heights;
    // The shape's origin relative to the collider's unscaled pose.
    btTransform offset = btTransform::getIdentity();
    float volume = 0.0f;  // cubic metres, for the automatic centre of mass
};

// Turns ShapeDescs into Bullet shapes with the object's scale baked in.
class ShapeFactory {
public:
    // `moving`: the shape rides on a simulated body, where only convex shapes collide, so a
    // triangle mesh becomes its convex hull.
    static BuiltShape Build(const ShapeDesc& desc, glm::vec3 scale, bool moving);

private:
    static BuiltShape Box(const ShapeDesc& desc, glm::vec3 scale);
    static BuiltShape Sphere(const ShapeDesc& desc, glm::vec3 scale);
    static BuiltShape Capsule(const ShapeDesc& desc, glm::vec3 scale);
    static BuiltShape Triangles(const ShapeDesc& desc, glm::vec3 scale);
    static BuiltShape Hull(const ShapeDesc& desc, glm::vec3 scale);
    static BuiltShape Terrain(const ShapeDesc& desc, glm::vec3 scale);
};

}  // namespace platform
