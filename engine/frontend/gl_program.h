#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::frontend {

// OpenGL takes an offset into the bound buffer in the place of a pointer.
inline const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

// A linked shader program. The sources are GLSL 3.30 core kept to what GLSL ES 3.00 also has, so a browser
// build needs only another version line. `defines` (lines of "#define NAME VALUE") go ahead of both
// stages, for variants of one source and for the numbers a shader shares with the C++ that feeds it.
class GlProgram {
public:
    GlProgram(std::string_view vertexSource, std::string_view fragmentSource, std::string_view defines = {});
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
