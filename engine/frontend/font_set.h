#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/frontend/rgba_image.h"

// SDL_ttf's own name for its font.
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier)

namespace engine::frontend {

enum class TextAlign { Left, Center, Right };

// DejaVu's line, from one baseline to the next, is about this many times its pixel size.
inline constexpr float kLineSpacing = 1.17f;

// A block of text set in one font at one size: white, its opacity the ink.
struct TextBlock {
    RgbaImage image;
    int lineCount = 0;
};

// The game's fonts by name ("" is DejaVu Sans, any other name a `.ttf` of that name in the fonts
// folder), opened at the pixel sizes asked for and kept. A character the font lacks is taken from the
// next font that has it (DejaVu Sans, then its mono and serif faces), so a heading in bold still shows
// the symbols that only the regular face carries.
class FontSet {
public:
    explicit FontSet(std::filesystem::path folder);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Sets `text` (UTF-8) at `pixelSize`, wrapped at spaces to `wrapWidth` pixels (none when 0), each line
    // aligned within the widest. An empty text gives an empty image.
    TextBlock Render(const std::string& font, int pixelSize, const std::string& text, int wrapWidth,
                     TextAlign align);
    // The characters of `text` that neither the font nor any fallback can draw.
    std::vector<char32_t> MissingGlyphs(const std::string& font, const std::string& text);
    // The fonts tried for a font name, first to last, by file name.
    std::vector<std::string> Chain(const std::string& font) const;

private:
    struct Glyph;
    TTF_Font* Open(const std::string& file, int pixelSize);
    // The index in the chain of the first font that has the character; -1 when none has.
    int FontFor(const std::vector<TTF_Font*>& chain, char32_t character) const;
    const Glyph& GlyphOf(TTF_Font* font, int pixelSize, char32_t character);

    std::filesystem::path folder_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
    std::map<std::tuple<TTF_Font*, char32_t>, std::unique_ptr<Glyph>> glyphs_;
};

// The characters of a UTF-8 text; a byte that starts no character reads as U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace engine::frontend
