/*
 * Uploads a draw list's vertices and indices in one go, then draws its batches in list order, so
 * later widgets blend over earlier ones. Draw expects the target framebuffer and viewport to be
 * bound already, and it leaves depth testing off for whoever draws next.
 */
#include "platform/render/GlCanvasRenderer.h"

#include <cstddef>

namespace platform {

GlCanvasRenderer::GlCanvasRenderer(GlShaderLibrary& shaders, GlTextureCache& textures)
    : shaders_(shaders),
      textures_(textures),
      buffer_(sizeof(CanvasVertex), {{0, 2, offsetof(CanvasVertex, position)},
                                     {1, 2, offsetof(CanvasVertex, uv)},
                                     {2, 4, offsetof(CanvasVertex, colour)}}) {}

void GlCanvasRenderer::Draw(const CanvasDrawList& list, glm::vec2 screenSize) {
    if (list.batches.empty() || list.indices.empty()) {
        return;
    }
    GlProgram& program = shaders_.Get(GlShader::Canvas);
    if (!program.valid()) {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so an opaque picture stays opaque: a half-clear widget over alpha
    // 1 gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program.Use();
    program.Set("uScreen", screenSize);
    program.Set("uMainTex", 0);
    buffer_.Upload(list.vertices.data(), list.vertices.size(), list.indices.data(),
                   list.indices.size());
    glActiveTexture(GL_TEXTURE0);
    for (const CanvasBatch& batch : list.batches) {
        // A batch that runs past the index list is skipped, and the sum is made in size_t so large
        // 32-bit values cannot wrap below the limit.
        if (batch.indexCount == 0 ||
            size_t(batch.firstIndex) + batch.indexCount > list.indices.size()) {
            continue;
        }
        glBindTexture(GL_TEXTURE_2D, textures_.Get(batch.texture));
        glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(batch.firstIndex) * sizeof(uint32_t)));
    }
    glDisable(GL_BLEND);
}

}  // namespace platform
