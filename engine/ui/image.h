#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

// The outline an image draws: its colour, or its sprite cut to it.
enum class ImageShape { Rectangle, RoundedRectangle, Ellipse };

// Simple images show all of themselves; filled images show the part given by the fill amount.
enum class ImageType { Simple, Filled };

// How a filled image grows from nothing to whole: from its left edge, from its bottom edge, or round its
// centre clockwise starting at the top.
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    // The picture's asset name; empty draws `shape` in the image's colour.
    std::string sprite;
    ImageShape shape = ImageShape::Rectangle;
    // Canvas units, for rounded rectangles.
    float cornerRadius = 0.0f;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;

    float FillAmount() const { return fillAmount_; }
    // Clamped to 0…1; a value that is not a number counts as 0.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
