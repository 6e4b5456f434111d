#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

// A line of text, from one baseline to the next, is this many times the font's size in pixels to the em
// (DejaVu's): a text of `fontSize` canvas units sets its letters fontSize / kLineSpacing to the em.
inline constexpr float kLineSpacing = 1.17f;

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
