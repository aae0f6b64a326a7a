#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "platform/render/Gl.h"

namespace platform {

// Float attribute `location` with `components` values at `offset` bytes into a vertex.
struct GlAttribute {
    GLuint location;
    GLint components;
    size_t offset;
};

// Vertices and indices rebuilt on the CPU every frame (particles, lines, widgets).
class GlStreamBuffer {
public:
    GlStreamBuffer(size_t vertexSize, std::initializer_list<GlAttribute> attributes);
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    // Replaces the contents and leaves the vertex array bound for drawing.
    void Upload(const void* vertices, size_t vertexCount, const uint32_t* indices,
                size_t indexCount);

private:
    size_t vertexSize_;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
};

}  // namespace platform
