#pragma once

#include <cstddef>
#include <string>

namespace engine::frontend {

// OpenGL takes an offset into the bound buffer in the place of a pointer.
inline const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

// A linked shader program. The sources are GLSL 3.30 core kept to what GLSL ES 3.00 also has, so a browser
// build needs only another version line.
class GlProgram {
public:
    GlProgram(const std::string& vertexSource, const std::string& fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned Id() const { return program_; }
    int Uniform(const char* name) const;
    void Use() const;

private:
    unsigned program_ = 0;
};

}  // namespace engine::frontend
