/*
 * Keeps one element buffer per mesh, filled with the triangle order of the split last bound for
 * it. Bind comes before the mesh's draws and Restore after them, with the same vertex array bound
 * throughout.
 */
#include "platform/render/GlSplitIndices.h"

namespace platform {

GlSplitIndices::~GlSplitIndices() {
    for (auto& [mesh, entry] : entries_) {
        glDeleteBuffers(1, &entry.buffer);
    }
}

void GlSplitIndices::Bind(const MeshPtr& mesh, const ShadowReach::Split& split) {
    Entry& entry = entries_[mesh.get()];
    if (entry.buffer == 0) {
        glGenBuffers(1, &entry.buffer);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.buffer);
    // Entries are keyed by address, which a new mesh can reuse after the old one dies; the weak
    // pointer tells them apart even if the stamps match.
    if (entry.mesh.lock() != mesh || entry.stamp != split.stamp) {
        entry.mesh = mesh;
        entry.stamp = split.stamp;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(split.indices.size() * sizeof(uint32_t)),
                     split.indices.data(), GL_STREAM_DRAW);
    }
}

void GlSplitIndices::Restore(const GlMesh& mesh) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.buffers[size_t(MeshStream::Indices)]);
}

void GlSplitIndices::DropUnused() {
    for (auto item = entries_.begin(); item != entries_.end();) {
        if (item->second.mesh.expired()) {
            glDeleteBuffers(1, &item->second.buffer);
            item = entries_.erase(item);
        } else {
            ++item;
        }
    }
}

}  // namespace platform
