/*
 * Builds a GL program from two shader bodies that share a header, and sets its uniforms by name. A
 * failed compile or link is logged and leaves id_ at 0, which valid() reports. The Set overloads
 * write to whichever program is current, so Use has to come first; the values then stay with the
 * program until set again.
 */
#include "platform/render/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/core/Log.h"

namespace platform {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so the result is a proper empty string when the driver has no log.
    std::vector<char> text(size_t(std::max(length, 1)), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum stage, const std::string& header, std::string_view body,
               const std::string& name) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[] = {header.c_str(), body.data()};
    // A string_view need not end in a zero byte, so the lengths are passed along. The header goes
    // first because GLSL wants the version line before other code.
    const GLint lengths[] = {GLint(header.size()), GLint(body.size())};
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   ") does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string name, const std::string& header, std::string_view vertex,
                     std::string_view fragment)
    : name_(std::move(name)) {
    // Both stages are compiled before either result is tested, so errors in both reach the log.
    const GLuint vs = Compile(GL_VERTEX_SHADER, header, vertex, name_);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, header, fragment, name_);
    if (vs != 0 && fs != 0) {
        id_ = glCreateProgram();
        glAttachShader(id_, vs);
        glAttachShader(id_, fs);
        glLinkProgram(id_);
        GLint ok = GL_FALSE;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            Log::Error("shader '" + name_ + "' does not link: " + InfoLog(id_, true));
            glDeleteProgram(id_);
            id_ = 0;
        }
    }
    // A linked program keeps its attached shaders until it is deleted itself, and deleting 0 is
    // ignored, so this suits success and failure alike.
    glDeleteShader(vs);
    glDeleteShader(fs);
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

GLint GlProgram::Location(std::string_view uniform) {
    if (auto found = locations_.find(uniform); found != locations_.end()) {
        return found->second;
    }
    // GL needs a zero-terminated name, so a string is built, but just on the first lookup. A
    // uniform the shader lacks gives -1, which is remembered as well; GL ignores writes to -1.
    std::string name(uniform);
    const GLint location = glGetUniformLocation(id_, name.c_str());
    locations_.emplace(std::move(name), location);
    return location;
}

// Also sets samplers, which take a texture unit number and reject glUniform1f.
void GlProgram::Set(std::string_view uniform, int value) {
    glUniform1i(Location(uniform), value);
}
void GlProgram::Set(std::string_view uniform, float value) {
    glUniform1f(Location(uniform), value);
}
void GlProgram::Set(std::string_view uniform, glm::vec2 value) {
    glUniform2fv(Location(uniform), 1, glm::value_ptr(value));
}
void GlProgram::Set(std::string_view uniform, glm::vec3 value) {
    glUniform3fv(Location(uniform), 1, glm::value_ptr(value));
}
void GlProgram::Set(std::string_view uniform, glm::vec4 value) {
    glUniform4fv(Location(uniform), 1, glm::value_ptr(value));
}
void GlProgram::Set(std::string_view uniform, const glm::mat3& value) {
    // GLM stores matrices by column, as GL expects, hence no transposing.
    glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::Set(std::string_view uniform, const glm::mat4& value) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace platform
