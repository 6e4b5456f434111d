#pragma once

// OpenGL as each platform offers it: the desktop's through libepoxy, the browser's WebGL 2 as OpenGL ES
// 3.0. The renderer calls only what both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::frontend {

// The first line of every shader: the same GLSL below it on both.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderVersionLine = "#version 300 es\n";
#else
inline constexpr const char* kShaderVersionLine = "#version 330 core\n";
#endif

}  // namespace engine::frontend
