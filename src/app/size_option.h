#pragma once

#include <cstdio>

#include <glm/glm.hpp>

// A size in pixels given on the command line as WIDTHxHEIGHT, such as 540x960; each side from 64 to
// `largest`. False, and `size` untouched, for anything else.
inline bool ReadPixelSize(const char* text, int largest, glm::ivec2& size) {
    int width = 0;
    int height = 0;
    char end = '\0';
    if (std::sscanf(text, "%dx%d%c", &width, &height, &end) != 2) return false;
    if (width < 64 || height < 64 || width > largest || height > largest) return false;
    size = {width, height};
    return true;
}
