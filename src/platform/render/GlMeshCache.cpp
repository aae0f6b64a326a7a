/*
 * Keeps one set of GL buffers per mesh, keyed by the mesh's address, and sends again only the
 * streams that the upload plan names. Prepare finds or makes the entry, asks for a plan against
 * the entry's recorded state, and either binds the vertex array or runs Upload, which binds it
 * too. DropUnused and the destructor release GL objects, so both need the context to be current.
 */
#include "platform/render/GlMeshCache.h"

#include <vector>

namespace platform {
namespace {

struct StreamLayout {
    GLint components;
    const void* data;
    size_t bytes;
};

StreamLayout Layout(const Mesh& mesh, const std::vector<glm::vec3>& normals, MeshStream stream) {
    switch (stream) {
        case MeshStream::Positions:
            return {3, mesh.vertices().data(), mesh.vertices().size() * sizeof(glm::vec3)};
        case MeshStream::Normals:
            return {3, normals.data(), normals.size() * sizeof(glm::vec3)};
        case MeshStream::Uvs:
            return {2, mesh.uv().data(), mesh.uv().size() * sizeof(glm::vec2)};
        case MeshStream::Colors:
            return {4, mesh.colors().data(), mesh.colors().size() * sizeof(glm::vec4)};
        case MeshStream::Indices:
        case MeshStream::Count:
            break;
    }
    return {1, mesh.triangles().data(), mesh.triangles().size() * sizeof(uint32_t)};
}

// Deleting the name 0 does nothing in GL, so this also works on an entry that was never uploaded.
// The reset clears the upload state along with the names.
void Free(GlMesh& entry) {
    glDeleteBuffers(GLsizei(entry.buffers.size()), entry.buffers.data());
    glDeleteVertexArrays(1, &entry.vao);
    entry = GlMesh{};
}

void Upload(GlMesh& entry, const Mesh& mesh, const MeshUploadPlan& plan, bool deriveNormals) {
    const std::vector<glm::vec3> derived = deriveNormals && plan.Uploads(MeshStream::Normals)
                                               ? Mesh::NormalsOf(mesh.vertices(), mesh.triangles())
                                               : std::vector<glm::vec3>{};
    // When normals are derived but not due for upload, this vector is empty; its layout is then
    // computed but not read.
    const std::vector<glm::vec3>& normals = deriveNormals ? derived : mesh.normals();
    if (entry.vao == 0) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(GLsizei(entry.buffers.size()), entry.buffers.data());
    }
    glBindVertexArray(entry.vao);
    for (size_t s = 0; s < kMeshStreamCount; ++s) {
        const auto stream = MeshStream(s);
        const GLenum target =
            stream == MeshStream::Indices ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
        const StreamLayout layout = Layout(mesh, normals, stream);
        // Bound even when nothing is sent: the vertex array records the index buffer from this
        // call, and glVertexAttribPointer below records whichever array buffer is bound.
        glBindBuffer(target, entry.buffers[s]);
        if (plan.Uploads(stream)) {
            if (plan.reallocate) {
                glBufferData(target, GLsizeiptr(layout.bytes), layout.data, GL_STATIC_DRAW);
            } else {
                glBufferSubData(target, 0, GLsizeiptr(layout.bytes), layout.data);
            }
        }
        if (plan.reallocate && target == GL_ARRAY_BUFFER) {
            // The stream's number doubles as its attribute location; SetMissingAttributes in
            // GlSceneRenderer.cpp counts on 1 for normals, 2 for uvs and 3 for colours.
            const GLuint location = GLuint(s);
            if (entry.Has(stream)) {
                glVertexAttribPointer(location, layout.components, GL_FLOAT, GL_FALSE, 0, nullptr);
                glEnableVertexAttribArray(location);
            } else {
                glDisableVertexAttribArray(location);
            }
        }
    }
    entry.indexCount = GLsizei(mesh.triangles().size());
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : meshes_) {
        Free(entry);
    }
}

const GlMesh* GlMeshCache::Prepare(const MeshPtr& mesh, bool deriveNormals) {
    if (mesh == nullptr || mesh->triangles().empty()) {
        return nullptr;
    }
    GlMesh& entry = meshes_[mesh.get()];
    // A fresh entry has an empty source, so it takes this branch as well.
    if (entry.source.lock() != mesh) {
        // A new mesh where a freed one lived: start afresh.
        Free(entry);
        entry.source = mesh;
    }
    const MeshUploadPlan plan = MeshUploadPlan::For(*mesh, entry.state, deriveNormals);
    if (plan.empty()) {
        glBindVertexArray(entry.vao);
    } else {
        Upload(entry, *mesh, plan, deriveNormals);
    }
    // Growing an unordered_map does not move its elements, so the pointer holds until DropUnused
    // erases the entry.
    return &entry;
}

void GlMeshCache::DropUnused() {
    for (auto item = meshes_.begin(); item != meshes_.end();) {
        if (item->second.source.expired()) {
            Free(item->second);
            item = meshes_.erase(item);
        } else {
            ++item;
        }
    }
}

}  // namespace platform
