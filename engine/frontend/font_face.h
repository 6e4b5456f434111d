#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::frontend {

// A face's vertical measures at one pixel size, in whole pixels: the baseline stands `ascent` below the
// top of a line, `descent` is negative below it, and one baseline follows the last by `lineSkip`.
struct FaceMetrics {
    int ascent = 0;
    int descent = 0;
    int lineSkip = 0;
};

// One character drawn as coverage (0 none, 255 full), `left` and `top` from the pen's position on the
// baseline (top is negative above it).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

// A TrueType font file read by stb_truetype. Sizes are pixels to the em. Measures are rounded as FreeType
// rounds them for hinted text, so a block of text keeps the size it had when SDL_ttf set it.
class FontFace {
public:
    // None when the file cannot be read or holds no font, with the reason in `error`.
    static std::unique_ptr<FontFace> Open(const std::filesystem::path& path, std::string& error);
    // From the bytes of a font file, for fonts that do not come from a file.
    static std::unique_ptr<FontFace> FromBytes(std::vector<unsigned char> bytes, std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool Has(char32_t character) const;
    FaceMetrics Metrics(int pixelSize) const;
    // How far the pen moves after the character, in whole pixels.
    int Advance(char32_t character, int pixelSize) const;
    GlyphBitmap Draw(char32_t character, int pixelSize) const;

private:
    struct Info;
    explicit FontFace(std::unique_ptr<Info> info);
    std::unique_ptr<Info> info_;
};

}  // namespace engine::frontend
