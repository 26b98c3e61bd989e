/*
 * Builds a GL program from vertex and fragment source that carry no version line of their own, and
 * owns its name until destruction. The constructor puts the prefix for the chosen language before
 * both sources, compiles, links and logs failures under the label. Nothing is thrown: the outcome
 * is kept in linked_. Construction, use and destruction all need the GL context current.
 */
#include "platform/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <string>
#include <utility>

#include "platform/log/Log.h"

namespace platform {

namespace {

// The driver's message when a shader or program reports that a build step failed; empty when it passed.
template <typename GetStatus, typename GetInfoLog>
std::string FailureOf(GLuint object, GLenum step, GetStatus getStatus, GetInfoLog getInfoLog) {
    GLint ok = 0;
    getStatus(object, step, &ok);
    if (ok)
        return {};
    char log[2048] = {};
    getInfoLog(object, sizeof log, nullptr, log);
    // The fallback text matters beyond the log: callers take an empty string as success, so a
    // silent driver must still yield something.
    return log[0] ? log : "no message from the driver";
}

GLuint Compile(GLenum type, std::string_view prefix, std::string_view source, std::string_view label) {
    const GLuint shader = glCreateShader(type);
    // Two pieces are joined by GL, with the prefix first because #version must precede all other
    // code. Explicit lengths are needed as a string_view need not end in a null.
    const GLchar* parts[] = {prefix.data(), source.data()};
    const GLint lengths[] = {static_cast<GLint>(prefix.size()), static_cast<GLint>(source.size())};
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    const std::string failure = FailureOf(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog);
    if (!failure.empty()) {
        Log("Shader compile failed (" + std::string(label) +
            (type == GL_VERTEX_SHADER ? ", vertex): " : ", fragment): ") + failure);
    }
    // Returned even when compilation failed; linking then fails too, which is how the constructor
    // learns of it.
    return shader;
}

}  // namespace

ShadingLanguage CurrentShadingLanguage() {
    // An OpenGL ES context's version string starts so by definition; WebGL 2 reports itself the same way.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // A null version string falls through to desktop GLSL.
    return version && std::string_view(version).starts_with("OpenGL ES") ? ShadingLanguage::GlslEs300
                                                                         : ShadingLanguage::Glsl330;
}

std::string_view SourcePrefix(ShadingLanguage language) {
    switch (language) {
        case ShadingLanguage::Glsl330:
            return "#version 330 core\n";
        case ShadingLanguage::GlslEs300:
            // Full precision throughout: positions and shadow depths need it, and every GLES 3 GPU has it.
            // Shadow samplers have no default precision in GLSL ES.
            return "#version 300 es\n"
                   "precision highp float;\n"
                   "precision highp int;\n"
                   "precision highp sampler2DShadow;\n";
    }
    return {};
}

ShaderProgram::ShaderProgram(std::string_view label, std::string_view vertex, std::string_view fragment,
                             ShadingLanguage language) {
    const std::string_view prefix = SourcePrefix(language);
    name_ = glCreateProgram();
    const GLuint vertexShader = Compile(GL_VERTEX_SHADER, prefix, vertex, label);
    const GLuint fragmentShader = Compile(GL_FRAGMENT_SHADER, prefix, fragment, label);
    glAttachShader(name_, vertexShader);
    glAttachShader(name_, fragmentShader);
    glLinkProgram(name_);
    // Deleting an attached shader only marks it; GL frees it once the program lets go of it, so
    // nothing has to be kept for the destructor.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    const std::string failure = FailureOf(name_, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog);
    linked_ = failure.empty();
    if (!linked_)
        Log("Shader link failed (" + std::string(label) + "): " + failure);
}

ShaderProgram::~ShaderProgram() {
    if (name_)
        glDeleteProgram(name_);
}

// The source is left with name 0 and unlinked, so its destructor deletes nothing and the program
// has one owner.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : name_(std::exchange(other.name_, 0)), linked_(std::exchange(other.linked_, false)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    // Without this check, moving an object onto itself would delete the program it is meant to
    // keep.
    if (this != &other) {
        if (name_)
            glDeleteProgram(name_);
        name_ = std::exchange(other.name_, 0);
        linked_ = std::exchange(other.linked_, false);
    }
    return *this;
}

int ShaderProgram::Uniform(const char* name) const {
    // Gives -1 for a name the linked program doesn't use, including one the driver optimised away;
    // the glUniform calls silently ignore that location.
    return glGetUniformLocation(name_, name);
}

void ShaderProgram::Use() const {
    glUseProgram(name_);
}

}  // namespace platform
