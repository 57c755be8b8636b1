/*
 * Compiles a vertex and a fragment shader, links them into one program and looks up its uniforms
 * by name. Build must succeed before Uniform is of use, and all of it, the destructor included,
 * needs the GL context current.
 */
#include "engine/render/detail/GlProgram.h"

#include <vector>

namespace engine::detail {

namespace {
GLuint Compile(GLenum type, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // One byte more than reported, so the buffer holds a terminated string even when the
        // driver gives a log length of 0.
        std::vector<char> log(static_cast<size_t>(len) + 1);
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const std::string& vertex, const std::string& fragment, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    // Bindings take effect at the next link, so they must precede glLinkProgram. Vertex arrays can
    // then rely on slots 0, 1 and 2.
    glBindAttribLocation(id_, 0, "aPos");
    glBindAttribLocation(id_, 1, "aUv");
    glBindAttribLocation(id_, 2, "aColor");
    glLinkProgram(id_);
    // Attached shaders are only marked for deletion; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len) + 1);
        glGetProgramInfoLog(id_, len, nullptr, log.data());
        error = log.data();
        glDeleteProgram(id_);
        // Back to 0, so that the destructor does not delete the program a second time.
        id_ = 0;
        return false;
    }
    return true;
}

GLint GlProgram::Uniform(std::string_view name) {
    auto key = std::string(name);
    auto it = locations_.find(key);
    if (it != locations_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, key.c_str());
    // A name the program lacks is cached as -1 as well, and GL ignores uniform writes to -1.
    locations_.emplace(std::move(key), loc);
    return loc;
}

}  // namespace engine::detail
