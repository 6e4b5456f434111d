#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/frontend/font_face.h"
#include "engine/frontend/rgba_image.h"
#include "engine/frontend/text_layout.h"
#include "engine/ui/text.h"

namespace engine::frontend {

// DejaVu's line, from one baseline to the next, is about this many times its pixel size.
inline constexpr float kLineSpacing = engine::kLineSpacing;

// A block of text set in one font at one size: white, its opacity the ink.
struct TextBlock {
    RgbaImage image;
    int lineCount = 0;
};

// The game's fonts by name ("" is DejaVu Sans, any other name a `.ttf` of that name in the fonts
// folder), read once and drawn at the pixel sizes asked for. A character the font lacks is taken from the
// next font that has it (DejaVu Sans, then its mono and serif faces), so a heading in bold still shows
// the symbols that only the regular face carries. Standard C++ and stb_truetype only, so every platform
// sets its text the same way.
class FontSet {
public:
    explicit FontSet(std::filesystem::path folder);

    // Sets `text` (UTF-8) at `pixelSize`, wrapped at spaces to `wrapWidth` pixels (none when 0), each line
    // aligned within the widest. An empty text gives an empty image.
    TextBlock Render(const std::string& font, int pixelSize, const std::string& text, int wrapWidth,
                     TextAlign align);
    // The characters of `text` that neither the font nor any fallback can draw.
    std::vector<char32_t> MissingGlyphs(const std::string& font, const std::string& text);
    // The fonts tried for a font name, first to last, by file name.
    std::vector<std::string> Chain(const std::string& font) const;

private:
    // The faces of a font's chain; a face that cannot be read stands as null.
    std::vector<const FontFace*> Faces(const std::string& font);
    const FontFace* Face(const std::string& file);
    const GlyphBitmap& GlyphOf(const FontFace& face, int pixelSize, char32_t character);

    std::filesystem::path folder_;
    std::map<std::string, std::unique_ptr<FontFace>> faces_;
    std::map<std::tuple<const FontFace*, int, char32_t>, GlyphBitmap> glyphs_;
};

}  // namespace engine::frontend
