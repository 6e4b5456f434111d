#pragma once

#include <string_view>

// How far the pen moves after each character of the game's fonts, in ems, as tools/make-fonts.py measured
// them when it cut the fonts (assets/Fonts/Advances.json).
namespace font_advances {

// The width a character takes in ems when it comes first in a font without a measure for it.
inline constexpr float kFallbackEm = 0.6f;

// The advance of `character` (one UTF-8 character) in the font of that asset name, empty for the game's
// own font. A character, face or file without a measure takes kFallbackEm; a file that cannot be read is
// logged once.
float EmWidth(std::string_view font, std::string_view character);

}  // namespace font_advances
