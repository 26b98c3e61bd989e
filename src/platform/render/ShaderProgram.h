#pragma once

#include <string_view>

namespace platform {

// The shading language a context compiles: GLSL 3.30 on desktop GL 3.3 core, GLSL ES 3.00 on OpenGL ES 3.0
// and WebGL 2. One source serves both; only the lines put in front of it differ.
enum class ShadingLanguage { Glsl330, GlslEs300 };

// The language of the current context, read from its version string.
ShadingLanguage CurrentShadingLanguage();
// The version line and default precisions put in front of every source.
std::string_view SourcePrefix(ShadingLanguage language);

// A GL program linked from one vertex and one fragment source. When a stage does not compile or the program
// does not link, the driver's message is logged under the program's label and the program draws nothing.
// Needs a current GL context for its whole life.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(std::string_view label, std::string_view vertex, std::string_view fragment,
                  ShadingLanguage language = CurrentShadingLanguage());
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    unsigned Name() const { return name_; }
    bool Linked() const { return linked_; }
    // The uniform's location; -1 when the program has none of that name, which GL ignores when set.
    int Uniform(const char* name) const;
    void Use() const;

private:
    unsigned name_ = 0;
    bool linked_ = false;
};

}  // namespace platform
