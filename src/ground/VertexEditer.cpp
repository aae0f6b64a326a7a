#include "ground/VertexEditer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "ground/VertexIndex.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"

namespace mudtruck {

void VertexEditer::Start() {
    auto* filter = gameObject().GetComponent<platform::MeshFilter>();
    myMesh = filter != nullptr ? filter->mesh() : nullptr;
    if (!myMesh) {
        myMesh = std::make_shared<platform::Mesh>();
    }
    vertices = myMesh->vertices();
    currentVertex = -1;
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    verticesStart.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        verticesStart[i] = ToWorld(toWorld, vertices[i]).y;
    }
    if (!search_) {
        search_ = std::make_unique<VertexIndex>(vertices);
    }
}

void VertexEditer::ApplyMud(platform::Transform& other, float speed, float, float radiuss) {
    radius = radiuss;
    tpos = other.position();
    mywhel = &other;
    localToWorld_ = transform().localToWorldMatrix();
    worldToLocal_ = glm::inverse(localToWorld_);
    const int nearest = search_->Nearest(vertices, localToWorld_, tpos);
    if (nearest < 0) {
        return;
    }
    const glm::vec3 n = vertices[size_t(nearest)];
    changed_.clear();
    search_->Candidates(vertices, n, std::sqrt(kSameVertex), twins_);
    // Twins are pressed in index order: pressing one may raise a later one out of the set.
    if (!std::is_sorted(twins_.begin(), twins_.end())) {
        std::sort(twins_.begin(), twins_.end());
    }
    for (int k : twins_) {
        if (SquaredDistance(vertices[size_t(k)], n) < kSameVertex) {
            currentVertex = k;
            Doit(speed);
        }
    }
    Store();
}

void VertexEditer::Doit(float) {
    const int c = currentVertex;
    if (c < 0) {
        return;
    }
    if (!(search_->World(vertices, localToWorld_, c).y > verticesStart[size_t(c)] - kPressLimit)) {
        return;
    }
    vertices[size_t(c)].y = ToWorld(worldToLocal_, glm::vec3(0.0f, tpos.y - radius, 0.0f)).y;
    search_->Moved(vertices, c);
    changed_.push_back(c);

    const glm::vec3 pressed = vertices[size_t(c)];
    const glm::vec3 p = mywhel->position();
    const glm::vec3 f = mywhel->forward();
    // "Ahead of the wheel" in local terms, to skip plainly-behind vertices cheaply; the exact
    // world test below still decides for everything near the line.
    const glm::vec3 ahead = glm::transpose(glm::mat3(localToWorld_)) * f;
    const float offset = glm::dot(p - glm::vec3(localToWorld_[3]), f);
    const float slack = 1e-4f * (std::abs(glm::dot(p, f)) +
                                 std::abs(glm::dot(glm::vec3(localToWorld_[3]), f)) + 1.0f);
    const float aheadScale = 1e-4f * 3.0f * glm::length(ahead);
    search_->Candidates(vertices, pressed, kRaiseReach, candidates_);
    // Each raise reads and writes only its own vertex, so the order of candidates is free.
    for (int j : candidates_) {
        const glm::vec3 v = vertices[size_t(j)];
        const float magnitude = std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
        if (glm::dot(v, ahead) - offset < -(slack + aheadScale * magnitude)) {
            continue;
        }
        // The square test only skips the root where it cannot pass: sqrt is monotonic.
        if (j == c || !(SquaredDistance(v, pressed) < kRaiseReach * kRaiseReach)) {
            continue;
        }
        const float d = glm::distance(vertices[size_t(j)], pressed);
        if (!(d < kRaiseReach)) {
            continue;
        }
        const glm::vec3 w = search_->World(vertices, localToWorld_, j);
        if (glm::dot(w - p, f) > 0.0f && w.y - verticesStart[size_t(j)] < kRaiseLimit) {
            const float h = ToWorld(worldToLocal_, glm::vec3(w.x, tpos.y + radius, w.z)).y;
            vertices[size_t(j)].y = (1.0f - d) * h;
            search_->Moved(vertices, j);
            changed_.push_back(j);
        }
    }
}

// Writes back only what moved: a request must not cost a pass over a large mesh.
void VertexEditer::Store() {
    for (int i : changed_) {
        myMesh->SetVertex(size_t(i), vertices[size_t(i)]);
    }
    myMesh->SetBounds(search_->LocalBounds(vertices));
}

}  // namespace mudtruck
