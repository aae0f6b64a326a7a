/*
 * Owns a vertex array with one vertex and one index buffer, whose layout is set once in the
 * constructor and whose contents Upload replaces whole.
 */
#include "platform/render/GlStreamBuffer.h"

namespace platform {

GlStreamBuffer::GlStreamBuffer(size_t vertexSize, std::initializer_list<GlAttribute> attributes)
    : vertexSize_(vertexSize) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // Each attribute pointer captures the array buffer bound at the time of the call, so
    // vertexBuffer_ has to be bound before this loop.
    for (const GlAttribute& attribute : attributes) {
        glVertexAttribPointer(attribute.location, attribute.components, GL_FLOAT, GL_FALSE,
                              GLsizei(vertexSize_),
                              reinterpret_cast<const void*>(attribute.offset));
        glEnableVertexAttribArray(attribute.location);
    }
}

GlStreamBuffer::~GlStreamBuffer() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

void GlStreamBuffer::Upload(const void* vertices, size_t vertexCount, const uint32_t* indices,
                            size_t indexCount) {
    glBindVertexArray(vao_);
    // Fresh storage each time, so the driver need not wait for last frame's draws.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCount * vertexSize_), vertices, GL_STREAM_DRAW);
    // The index buffer needs no bind of its own: the vertex array remembers it from the
    // constructor, which it does not do for the array buffer.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCount * sizeof(uint32_t)), indices,
                 GL_STREAM_DRAW);
}

}  // namespace platform
