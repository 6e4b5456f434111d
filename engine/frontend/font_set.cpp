#include "engine/frontend/font_set.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace engine::frontend {
namespace {

constexpr const char* kDefaultFont = "DejaVuSans";
constexpr const char* kFallbacks[] = {"DejaVuSans", "DejaVuSansMono", "DejaVuSerif"};

// The index in the chain of the first face that has the character; -1 when none has.
int FaceFor(const std::vector<const FontFace*>& chain, char32_t character) {
    for (std::size_t i = 0; i < chain.size(); ++i)
        if (chain[i] != nullptr && chain[i]->Has(character)) return static_cast<int>(i);
    return -1;
}

}  // namespace

FontSet::FontSet(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::vector<std::string> FontSet::Chain(const std::string& font) const {
    std::vector<std::string> chain;
    const auto add = [&](const std::string& name) {
        std::error_code ignored;
        if (std::find(chain.begin(), chain.end(), name) == chain.end() &&
            std::filesystem::exists(folder_ / (name + ".ttf"), ignored))
            chain.push_back(name);
    };
    add(font.empty() ? kDefaultFont : font);
    for (const char* fallback : kFallbacks) add(fallback);
    return chain;
}

const FontFace* FontSet::Face(const std::string& file) {
    if (const auto found = faces_.find(file); found != faces_.end()) return found->second.get();
    const std::filesystem::path path = folder_ / (file + ".ttf");
    std::string error;
    std::unique_ptr<FontFace> face = FontFace::Open(path, error);
    if (face == nullptr) engine::Log::Error(path.string() + ": the font cannot be opened (" + error + ").");
    return faces_.emplace(file, std::move(face)).first->second.get();
}

std::vector<const FontFace*> FontSet::Faces(const std::string& font) {
    std::vector<const FontFace*> chain;
    for (const std::string& file : Chain(font)) chain.push_back(Face(file));
    return chain;
}

const GlyphBitmap& FontSet::GlyphOf(const FontFace& face, int pixelSize, char32_t character) {
    const auto key = std::make_tuple(&face, pixelSize, character);
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    return glyphs_.emplace(key, face.Draw(character, pixelSize)).first->second;
}

std::vector<char32_t> FontSet::MissingGlyphs(const std::string& font, const std::string& text) {
    const std::vector<const FontFace*> chain = Faces(font);
    std::vector<char32_t> missing;
    for (const char32_t c : DecodeUtf8(text))
        if (c != U'\n' && FaceFor(chain, c) < 0 &&
            std::find(missing.begin(), missing.end(), c) == missing.end())
            missing.push_back(c);
    return missing;
}

TextBlock FontSet::Render(const std::string& font, int pixelSize, const std::string& text, int wrapWidth,
                          TextAlign align) {
    TextBlock block;
    pixelSize = std::clamp(pixelSize, 1, 512);
    const std::vector<const FontFace*> chain = Faces(font);
    if (chain.empty() || chain.front() == nullptr || text.empty()) return block;

    const std::vector<TextLine> lines = LayOutLines(DecodeUtf8(text), wrapWidth, [&](char32_t c) {
        const int index = FaceFor(chain, c);
        // A character no face has shows as a question mark of the first face.
        SetCharacter set{std::max(index, 0), index < 0 ? U'?' : c, 0};
        set.advance = chain[static_cast<std::size_t>(set.font)]->Advance(set.drawn, pixelSize);
        return set;
    });

    const FaceMetrics metrics = chain.front()->Metrics(pixelSize);
    int width = 1;
    for (const TextLine& line : lines) width = std::max(width, line.width);
    const int height = std::max(1, metrics.lineSkip * static_cast<int>(lines.size()));
    block.lineCount = static_cast<int>(lines.size());
    block.image.width = width;
    block.image.height = height;
    block.image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    for (std::size_t i = 0; i < block.image.pixels.size(); i += 4)
        block.image.pixels[i] = block.image.pixels[i + 1] = block.image.pixels[i + 2] = 255;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const TextLine& line = lines[row];
        const int left = LineLeft(line, width, align);
        const int baseline = static_cast<int>(row) * metrics.lineSkip + metrics.ascent;
        for (const PlacedCharacter& placed : line.characters) {
            const GlyphBitmap& glyph =
                GlyphOf(*chain[static_cast<std::size_t>(placed.font)], pixelSize, placed.drawn);
            for (int y = 0; y < glyph.height; ++y) {
                const int ty = baseline + glyph.top + y;
                if (ty < 0 || ty >= height) continue;
                for (int x = 0; x < glyph.width; ++x) {
                    const int tx = left + placed.x + glyph.left + x;
                    if (tx < 0 || tx >= width) continue;
                    std::uint8_t& ink =
                        block.image.pixels[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(width) +
                                            static_cast<std::size_t>(tx)) *
                                               4 +
                                           3];
                    ink = std::max(
                        ink,
                        glyph.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(glyph.width) +
                                       static_cast<std::size_t>(x)]);
                }
            }
        }
    }
    return block;
}

}  // namespace engine::frontend
