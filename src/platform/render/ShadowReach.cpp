/*
 * Works out where casters' shadows can fall and sorts a mesh's indices so that the part out of
 * their reach comes first. Begin sets the ray, which AddCaster needs to sweep each box; CanFall
 * and SplitOf then test against those lists. SplitOf caches two steps: Place boxes the pieces in
 * world space when the mesh or its matrix changes, and Divide sorts them again for a new
 * generation. Casters must all be added before the first SplitOf, as a later one doesn't renew a
 * cached split.
 */
#include "platform/render/ShadowReach.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

void ShadowReach::Begin(glm::vec3 ray) {
    ++generation_;
    ray_ = ray;
    casters_.clear();
    swept_.clear();
}

void ShadowReach::AddCaster(const Bounds& box) {
    casters_.push_back(box);
    swept_.push_back(Bounds::FromMinMax(glm::min(box.min(), box.min() + ray_),
                                        glm::max(box.max(), box.max() + ray_)));
}

bool ShadowReach::SweptMeets(const Bounds& box, glm::vec3 ray, const Bounds& other) {
    // The boxes meet where the offset t·ray lies, on every axis, between these limits.
    const glm::vec3 low = other.min() - box.max();
    const glm::vec3 high = other.max() - box.min();
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        // With no movement on this axis t can't help, and dividing would blow up: the boxes must
        // already overlap here.
        if (std::abs(ray[axis]) < 1e-6f) {
            if (low[axis] > 0.0f || high[axis] < 0.0f) {
                return false;
            }
            continue;
        }
        // Box 0..1 moving 10 towards 5..6 has limits 4 and 6, so they touch for t 0.4..0.6. A
        // negative ray component reverses the two.
        float t0 = low[axis] / ray[axis], t1 = high[axis] / ray[axis];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

bool ShadowReach::CanFall(const Bounds& box) const {
    for (size_t i = 0; i < casters_.size(); ++i) {
        // The grown box is a cheap first test; along a slanted ray it also holds corners the sweep
        // never passes, so the exact test follows.
        if (swept_[i].Intersects(box) && SweptMeets(casters_[i], ray_, box)) {
            return true;
        }
    }
    return false;
}

void ShadowReach::Place(Pieces& pieces, const MeshPtr& mesh, const glm::mat4& model) {
    pieces = Pieces{mesh, mesh->revision(), model, {}, {}, 0, {}};
    const std::vector<glm::vec3>& vertices = mesh->vertices();
    const std::vector<uint32_t>& indices = mesh->triangles();
    const size_t pieceIndices = size_t(kPieceTriangles) * 3;
    glm::vec3 wholeLow(INFINITY), wholeHigh(-INFINITY);
    for (size_t first = 0; first < indices.size(); first += pieceIndices) {
        glm::vec3 low(INFINITY), high(-INFINITY);
        for (size_t i = first; i < std::min(indices.size(), first + pieceIndices); ++i) {
            const glm::vec3 world = glm::vec3(model * glm::vec4(vertices[indices[i]], 1.0f));
            low = glm::min(low, world);
            high = glm::max(high, world);
        }
        pieces.boxes.push_back(Bounds::FromMinMax(low, high));
        wholeLow = glm::min(wholeLow, low);
        wholeHigh = glm::max(wholeHigh, high);
    }
    pieces.whole = Bounds::FromMinMax(wholeLow, wholeHigh);
}

void ShadowReach::Divide(Pieces& pieces, const Mesh& mesh) {
    pieces.generation = generation_;
    Split& split = pieces.split;
    split.stamp = ++stamps_;
    split.indices.clear();
    near_.clear();
    // Casters that miss the whole mesh are dropped once here instead of being tested again for
    // each piece.
    for (size_t i = 0; i < casters_.size(); ++i) {
        if (swept_[i].Intersects(pieces.whole) && SweptMeets(casters_[i], ray_, pieces.whole)) {
            near_.push_back(i);
        }
    }
    const std::vector<uint32_t>& indices = mesh.triangles();
    const size_t pieceIndices = size_t(kPieceTriangles) * 3;
    std::vector<uint32_t> shadowed;
    for (size_t piece = 0; piece < pieces.boxes.size(); ++piece) {
        const Bounds& box = pieces.boxes[piece];
        const bool reached = std::any_of(near_.begin(), near_.end(), [&](size_t i) {
            return swept_[i].Intersects(box) && SweptMeets(casters_[i], ray_, box);
        });
        // A piece is 48 indices, the last perhaps fewer: with 100 indices, piece 2 covers 96 to
        // 99.
        const auto first = indices.begin() + ptrdiff_t(piece * pieceIndices);
        const auto end =
            indices.begin() + ptrdiff_t(std::min(indices.size(), (piece + 1) * pieceIndices));
        (reached ? shadowed : split.indices)
            .insert((reached ? shadowed : split.indices).end(), first, end);
    }
    split.unshadowed = uint32_t(split.indices.size());
    split.indices.insert(split.indices.end(), shadowed.begin(), shadowed.end());
}

const ShadowReach::Split& ShadowReach::SplitOf(const MeshPtr& mesh, const glm::mat4& model) {
    Pieces& pieces = pieces_[mesh.get()];
    // The map is keyed by address, which a new mesh can inherit from a dead one; comparing the
    // weak pointer tells them apart.
    if (pieces.mesh.lock() != mesh || pieces.revision != mesh->revision() ||
        pieces.model != model) {
        Place(pieces, mesh, model);
    }
    // Place resets the stamp to 0 and Divide's start at 1, so a newly placed mesh is split even if
    // the generations agree.
    if (pieces.generation != generation_ || pieces.split.stamp == 0) {
        Divide(pieces, *mesh);
    }
    return pieces.split;
}

void ShadowReach::DropUnused() {
    std::erase_if(pieces_, [](const auto& entry) { return entry.second.mesh.expired(); });
}

}  // namespace platform
