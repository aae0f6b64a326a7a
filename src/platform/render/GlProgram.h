#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <string_view>

#include "platform/render/Gl.h"

namespace platform {

// A linked vertex + fragment shader pair with its uniform locations looked up once.
class GlProgram {
public:
    // `header` starts both sources (version line, precision, defines). Compile and link
    // errors are logged with `name`; the program is then invalid and draws nothing.
    GlProgram(std::string name, const std::string& header, std::string_view vertex,
              std::string_view fragment);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool valid() const { return id_ != 0; }
    void Use() const { glUseProgram(id_); }

    void Set(std::string_view uniform, int value);
    void Set(std::string_view uniform, float value);
    void Set(std::string_view uniform, glm::vec2 value);
    void Set(std::string_view uniform, glm::vec3 value);
    void Set(std::string_view uniform, glm::vec4 value);
    void Set(std::string_view uniform, const glm::mat3& value);
    void Set(std::string_view uniform, const glm::mat4& value);

    // Which drawing pass last set the per-pass uniforms of this program.
    uint64_t passStamp = 0;

private:
    GLint Location(std::string_view uniform);

    std::string name_;
    GLuint id_ = 0;
    std::map<std::string, GLint, std::less<>> locations_;
};

}  // namespace platform
