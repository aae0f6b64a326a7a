#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/graphics/Mesh.h"

namespace platform {

// Where the shadows in the sun's map can fall: the boxes of the casters drawn into it, each
// drawn out along the sun's rays. A surface no such box reaches shows no shadow, so it is
// drawn without the map lookup. Filled while the map is drawn, asked while the frames that use
// that map are drawn, so the answer always matches the map's contents. World space, metres.
class ShadowReach {
public:
    // Triangles per piece a mesh is split into; a terrain patch's row of cells is 64.
    static constexpr uint32_t kPieceTriangles = 16;

    // A mesh's triangles in pieces of kPieceTriangles, those no shadow can reach first.
    struct Split {
        std::vector<uint32_t> indices;
        uint32_t unshadowed = 0;  // indices in the first share
        uint64_t stamp = 0;       // changes whenever the split does
    };

    // Forgets the casters. `ray` is the way light travels, as far as a shadow can reach.
    void Begin(glm::vec3 ray);
    void AddCaster(const Bounds& box);

    // Whether a caster's shadow can fall somewhere in `box`.
    bool CanFall(const Bounds& box) const;

    // `mesh`'s split, `model` placing it in the world; kept until the mesh, `model` or the
    // casters change.
    const Split& SplitOf(const MeshPtr& mesh, const glm::mat4& model);
    // Forgets the splits of meshes no longer alive; once a frame.
    void DropUnused();

    // Whether `box` moved along `ray` by t·ray, t in 0..1, meets `other`.
    static bool SweptMeets(const Bounds& box, glm::vec3 ray, const Bounds& other);

private:
    struct Pieces {
        std::weak_ptr<Mesh> mesh;
        uint64_t revision = 0;
        glm::mat4 model{1.0f};
        std::vector<Bounds> boxes;  // world space, one per piece
        Bounds whole;
        uint64_t generation = 0;  // of the casters the split was made for
        Split split;
    };
    void Place(Pieces& pieces, const MeshPtr& mesh, const glm::mat4& model);
    void Divide(Pieces& pieces, const Mesh& mesh);

    uint64_t generation_ = 0;  // counts Begin calls
    uint64_t stamps_ = 0;
    glm::vec3 ray_{0.0f};
    std::vector<Bounds> casters_;
    std::vector<Bounds> swept_;  // each caster's box grown to hold its whole sweep
    std::vector<size_t> near_;   // the casters that reach a mesh at all
    std::unordered_map<const Mesh*, Pieces> pieces_;
};

}  // namespace platform
