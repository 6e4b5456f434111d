/*
 * Loads a TrueType font through stb_truetype and answers for its characters, measures and bitmaps
 * at a given pixel size. Open reads a file whole and passes the bytes to FromBytes, which builds a
 * face only once the font has been initialised and its em size is known to be above zero. Measures
 * go through integer fixed point, while Draw hands stb_truetype a float scale. The queries change
 * nothing in the face, so they can come in any order.
 */
#include "engine/frontend/font_face.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <utility>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine::frontend {

// `font` keeps a pointer into `bytes`, so the two live and die together and `bytes` must not grow
// or be replaced after stbtt_InitFont.
struct FontFace::Info {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo font{};
    int unitsPerEm = 2048;
};

namespace {

// FreeType's 16.16 fixed point, so that the measures round where FreeType's do.
std::int64_t DivFix(std::int64_t a, std::int64_t b) { return ((a << 16) + b / 2) / b; }
// Rounds the magnitude and puts the sign back, so halves go away from zero: -3 times 0x8000 (a
// half) is -1.5 and gives -2.
std::int64_t MulFix(std::int64_t a, std::int64_t b) {
    const std::int64_t product = (a < 0 ? -a : a) * b;
    const std::int64_t rounded = (product + 0x8000) >> 16;
    return a < 0 ? -rounded : rounded;
}
// 26.6 to whole pixels, up and to the nearest.
int Ceil(std::int64_t v) { return static_cast<int>((v + 63) >> 6); }
// Halves go up: 96 (1.5 pixels) gives 2.
int Round(std::int64_t v) { return static_cast<int>((v + 32) >> 6); }

// The scale from font units to 26.6 pixels at a size.
std::int64_t Scale(int unitsPerEm, int pixelSize) {
    // For 16 pixels and an em of 2048 this is 1024 / 2048 in 16.16, which is 32768.
    return DivFix(static_cast<std::int64_t>(pixelSize) * 64, unitsPerEm);
}

}  // namespace

FontFace::FontFace(std::unique_ptr<Info> info) : info_(std::move(info)) {}
// Defined here because Info is an incomplete type in the header, and unique_ptr needs it whole to
// delete it.
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "the file cannot be read";
        return nullptr;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    return FromBytes(std::move(bytes), error);
}

std::unique_ptr<FontFace> FontFace::FromBytes(std::vector<unsigned char> bytes, std::string& error) {
    auto info = std::make_unique<Info>();
    // Moved to their final place before stbtt_InitFont takes their address.
    info->bytes = std::move(bytes);
    // Shorter than the table directory's head, it cannot be a font, and stb_truetype would read past it.
    constexpr std::size_t kDirectoryHead = 12;
    // Index 0 picks the first font when the bytes are a collection.
    const int offset =
        info->bytes.size() < kDirectoryHead ? -1 : stbtt_GetFontOffsetForIndex(info->bytes.data(), 0);
    if (offset < 0 || stbtt_InitFont(&info->font, info->bytes.data(), offset) == 0) {
        error = "it holds no TrueType font";
        return nullptr;
    }
    // The em's size in font units: the head table's field, which stb_truetype reads but does not return.
    const stbtt_uint32 head = stbtt__find_table(info->font.data, static_cast<stbtt_uint32>(offset), "head");
    if (head != 0) info->unitsPerEm = ttUSHORT(info->font.data + head + 18);
    // Refused here because the em size is a divisor in both Scale and Draw.
    if (info->unitsPerEm <= 0) {
        error = "its em has no size";
        return nullptr;
    }
    return std::unique_ptr<FontFace>(new FontFace(std::move(info)));
}

bool FontFace::Has(char32_t character) const {
    return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(character)) != 0;
}

FaceMetrics FontFace::Metrics(int pixelSize) const {
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &lineGap);
    const std::int64_t scale = Scale(info_->unitsPerEm, pixelSize);
    // The line skip is rounded from the sum, not from the rounded parts: at scale 32768, 1901 and
    // -483 with no gap give 15 and -3, but a skip of 19.
    return {Ceil(MulFix(ascent, scale)), Ceil(MulFix(descent, scale)),
            Ceil(MulFix(ascent - descent + lineGap, scale))};
}

int FontFace::Advance(char32_t character, int pixelSize) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info_->font, static_cast<int>(character), &advance, &bearing);
    return Round(MulFix(advance, Scale(info_->unitsPerEm, pixelSize)));
}

GlyphBitmap FontFace::Draw(char32_t character, int pixelSize) const {
    GlyphBitmap glyph;
    const float scale = static_cast<float>(pixelSize) / static_cast<float>(info_->unitsPerEm);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&info_->font, static_cast<int>(character), scale, scale, &x0, &y0, &x1, &y1);
    // A character without ink, such as a space, comes back with zero sizes and no coverage.
    if (x1 <= x0 || y1 <= y0) return glyph;
    glyph.width = x1 - x0;
    glyph.height = y1 - y0;
    glyph.left = x0;
    glyph.top = y0;
    glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height), 0);
    // The row stride equals the width, so rows are packed without padding.
    stbtt_MakeCodepointBitmap(&info_->font, glyph.coverage.data(), glyph.width, glyph.height, glyph.width,
                              scale, scale, static_cast<int>(character));
    return glyph;
}

}  // namespace engine::frontend
