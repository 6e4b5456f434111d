#pragma once

#include <string>

namespace engine::frontend {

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
