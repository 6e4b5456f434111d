#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

// Where the text sits in its rectangle.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A string drawn in its rectangle, wrapped at the rectangle's width.
class Text : public Graphic {
public:
    std::string text;
    // Canvas units from one line to the next.
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    // The font's asset name; empty is the game's own font.
    std::string font;
};

}  // namespace engine
