/*
 * Finds the mesh for a described shape on first use and copies it when the object needs its own.
 * Once resolved_ is set the shape fields are no longer read; ownsMesh_ tells whether mesh_ may be
 * changed without touching other objects.
 */
#include "platform/render/MeshFilter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshLibrary.h"

namespace platform {

const MeshPtr& MeshFilter::sharedMesh() {
    if (!resolved_) {
        // Set before the lookup, so an unknown shape is logged once and not on every call.
        resolved_ = true;
        if (!shape.empty()) {
            mesh_ = MeshLibrary::Shared(shape, size, segments);
            if (mesh_ == nullptr) {
                Log::Error("mesh filter of '" + gameObject().name() + "': unknown shape '" + shape +
                           "'");
            }
        }
    }
    return mesh_;
}

void MeshFilter::SetSharedMesh(MeshPtr mesh) {
    resolved_ = true;
    ownsMesh_ = false;
    mesh_ = std::move(mesh);
}

const MeshPtr& MeshFilter::mesh() {
    if (!ownsMesh_) {
        const MeshPtr& shared = sharedMesh();
        // `shared` refers to mesh_ itself, so the copy is complete before the assignment replaces
        // it. With no shared mesh the object gets an empty one.
        mesh_ = shared != nullptr ? std::make_shared<Mesh>(*shared) : std::make_shared<Mesh>();
        ownsMesh_ = true;
    }
    return mesh_;
}

void MeshFilter::SetMesh(MeshPtr mesh) {
    resolved_ = true;
    ownsMesh_ = true;
    mesh_ = std::move(mesh);
}

}  // namespace platform
