/*
 * Caches generated meshes by exact shape, size and segment count, holding them weakly so a mesh
 * dies with its last user.
 */
#include "platform/render/MeshLibrary.h"

#include <map>
#include <memory>
#include <tuple>

#include "platform/render/MeshGenerator.h"

namespace platform {

MeshPtr MeshLibrary::Shared(std::string_view shape, glm::vec3 size, int segments) {
    using Key = std::tuple<std::string, float, float, float, int>;
    static std::map<Key, std::weak_ptr<Mesh>> made;
    const Key key{std::string(shape), size.x, size.y, size.z, segments};
    if (auto found = made.find(key); found != made.end()) {
        if (MeshPtr mesh = found->second.lock()) {
            return mesh;
        }
    }
    // Reached for a new key or an expired entry, whose dead pointer the assignment replaces.
    MeshPtr mesh = MeshGenerator::FromShape(shape, size, segments);
    if (mesh != nullptr) {
        made[key] = mesh;
    }
    return mesh;
}

}  // namespace platform
