#pragma once
// A linked GL program with cached uniform locations.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/detail/Gl.h"

namespace engine::detail {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False plus the compiler's or linker's message.
    bool Build(const std::string& vertex, const std::string& fragment, std::string& error);
    GLuint id() const { return id_; }
    GLint Uniform(std::string_view name);

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine::detail
