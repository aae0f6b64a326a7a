/*
 * Turns a collider's description into a Bullet shape with the object's scale applied. Build picks
 * a builder by kind, which fills a BuiltShape with the shape, its offset and, for solid kinds, a
 * volume. Triangle meshes and terrain read their points through raw pointers into the BuiltShape's
 * own vectors, so it must live as long as the shape in use. A null shape means there is nothing to
 * collide with.
 */
#include "platform/physics/ShapeFactory.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/graphics/Mesh.h"
#include "platform/graphics/TerrainData.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderBounds.h"
#include "platform/physics/TerrainShape.h"

namespace platform {
namespace {

// Bullet rounds convex shapes by a margin; thin boxes need a thinner one to keep their size.
constexpr float kDefaultMargin = 0.04f;
// Floor for half extents, radii and the terrain's height range, so a flat or zero-sized collider
// still has some thickness.
constexpr float kMinimumExtent = 1e-3f;

btTransform Offset(glm::vec3 center, glm::vec3 scale) {
    return btTransform(btQuaternion::getIdentity(), ToBt(center * scale));
}

float SphereVolume(float radius) {
    return 4.0f / 3.0f * glm::pi<float>() * radius * radius * radius;
}

}  // namespace

// The mesh kinds need desc.mesh set and Terrain needs desc.terrain, since their builders
// dereference them.
BuiltShape ShapeFactory::Build(const ShapeDesc& desc, glm::vec3 scale, bool moving) {
    scale = glm::abs(scale);
    switch (desc.kind) {
        case ShapeDesc::Kind::Box:
            return Box(desc, scale);
        case ShapeDesc::Kind::Sphere:
            return Sphere(desc, scale);
        case ShapeDesc::Kind::Capsule:
            return Capsule(desc, scale);
        case ShapeDesc::Kind::TriangleMesh:
            return moving ? Hull(desc, scale) : Triangles(desc, scale);
        case ShapeDesc::Kind::ConvexMesh:
            return Hull(desc, scale);
        case ShapeDesc::Kind::Terrain:
            return Terrain(desc, scale);
        case ShapeDesc::Kind::None:
            break;
    }
    return {};
}

BuiltShape ShapeFactory::Box(const ShapeDesc& desc, glm::vec3 scale) {
    const glm::vec3 half = glm::max(glm::abs(desc.size) * scale * 0.5f, glm::vec3(kMinimumExtent));
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // A fifth of the thinnest half extent, up to the default: 0.05 gets a margin of 0.01, and from
    // 0.2 upwards it stays 0.04.
    box->setMargin(std::min(kDefaultMargin, 0.2f * std::min({half.x, half.y, half.z})));
    BuiltShape built;
    built.shape = std::move(box);
    built.offset = Offset(desc.center, scale);
    built.volume = 8.0f * half.x * half.y * half.z;
    return built;
}

BuiltShape ShapeFactory::Sphere(const ShapeDesc& desc, glm::vec3 scale) {
    const float radius = std::max(std::abs(desc.size.x) * MaxAbsComponent(scale), kMinimumExtent);
    BuiltShape built;
    built.shape = std::make_unique<btSphereShape>(radius);
    built.offset = Offset(desc.center, scale);
    built.volume = SphereVolume(radius);
    return built;
}

BuiltShape ShapeFactory::Capsule(const ShapeDesc& desc, glm::vec3 scale) {
    const int axis = std::clamp(desc.direction, 0, 2);
    // The section stays round, so the larger scale of the two axes across the capsule sets the
    // radius.
    const float radius =
        std::max(std::abs(desc.size.x) * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]),
                 kMinimumExtent);
    // Bullet's height leaves out the round caps: radius 0.5 and total height 2 give a straight
    // part of 1. A total below the diameter gives 0, which leaves a sphere.
    const float straight = std::max(0.0f, std::abs(desc.size.y) * scale[axis] - 2.0f * radius);
    BuiltShape built;
    if (axis == 0) {
        built.shape = std::make_unique<btCapsuleShapeX>(radius, straight);
    } else if (axis == 1) {
        built.shape = std::make_unique<btCapsuleShape>(radius, straight);
    } else {
        built.shape = std::make_unique<btCapsuleShapeZ>(radius, straight);
    }
    built.offset = Offset(desc.center, scale);
    built.volume = glm::pi<float>() * radius * radius * straight + SphereVolume(radius);
    return built;
}

BuiltShape ShapeFactory::Triangles(const ShapeDesc& desc, glm::vec3 scale) {
    BuiltShape built;
    const Mesh& mesh = *desc.mesh;
    if (mesh.triangles().empty()) {
        return built;
    }
    for (glm::vec3 v : mesh.vertices()) {
        built.vertices.insert(built.vertices.end(), {v.x * scale.x, v.y * scale.y, v.z * scale.z});
    }
    built.indices.assign(mesh.triangles().begin(), mesh.triangles().end());
    // Both vectors must be complete here, since growing them later could move the data this array
    // points at. Moving the BuiltShape keeps their storage in place.
    built.triangles = std::make_unique<btTriangleIndexVertexArray>(
        int(built.indices.size() / 3), built.indices.data(), int(3 * sizeof(int)),
        int(mesh.vertices().size()), built.vertices.data(), int(3 * sizeof(btScalar)));
    built.shape = std::make_unique<btBvhTriangleMeshShape>(built.triangles.get(), true);
    return built;
}

BuiltShape ShapeFactory::Hull(const ShapeDesc& desc, glm::vec3 scale) {
    BuiltShape built;
    const Mesh& mesh = *desc.mesh;
    if (mesh.vertices().empty()) {
        return built;
    }
    auto hull = std::make_unique<btConvexHullShape>();
    for (glm::vec3 v : mesh.vertices()) {
        hull->addPoint(ToBt(v * scale), false);
    }
    // The points were added without updating the bounds, so that one pass here covers them all.
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    // The volume is that of the mesh's scaled bounding box, not of the hull inside it.
    const glm::vec3 size = mesh.bounds().size() * scale;
    built.volume = size.x * size.y * size.z;
    built.shape = std::move(hull);
    return built;
}

BuiltShape ShapeFactory::Terrain(const ShapeDesc& desc, glm::vec3 scale) {
    BuiltShape built;
    const TerrainData& data = *desc.terrain;
    const int resolution = data.resolution();
    const glm::vec3 size = data.size() * scale;
    built.heights.reserve(size_t(resolution) * size_t(resolution));
    for (int j = 0; j < resolution; ++j) {
        for (int i = 0; i < resolution; ++i) {
            // Row by row with i fastest, the order TerrainShape::Sample reads. The vertical scale
            // is already in these heights, so the field's y scaling below stays 1.
            built.heights.push_back(data.GetHeightSample(i, j) * size.y);
        }
    }
    const float top = std::max(size.y, kMinimumExtent);
    auto field =
        std::make_unique<TerrainShape>(resolution, resolution, built.heights.data(), 0.0f, top);
    // A side has one cell fewer than samples: 5 samples over 100 metres lie 25 apart.
    const float cells = float(resolution - 1);
    field->setLocalScaling(btVector3(size.x / cells, 1.0f, size.z / cells));
    field->buildAccelerator();
    // Bullet centres a height field on its bounding box; the terrain's origin is its corner.
    built.offset.setOrigin(btVector3(size.x * 0.5f, top * 0.5f, size.z * 0.5f));
    built.shape = std::move(field);
    return built;
}

}  // namespace platform
