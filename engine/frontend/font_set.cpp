#include "engine/frontend/font_set.h"

#include <algorithm>
#include <utility>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/log.h"

namespace engine::frontend {

struct FontSet::Glyph {
    RgbaImage image;  // Height of the font's line box, baseline at the font's ascent.
    int advance = 0;
    int ascent = 0;
};

namespace {

constexpr const char* kDefaultFont = "DejaVuSans";
constexpr const char* kFallbacks[] = {"DejaVuSans", "DejaVuSansMono", "DejaVuSerif"};

bool IsBreak(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

FontSet::FontSet(std::filesystem::path folder) : folder_(std::move(folder)) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
        engine::Log::Error(std::string("Fonts unavailable: ") + TTF_GetError());
}

FontSet::~FontSet() {
    glyphs_.clear();
    for (auto& [key, font] : open_)
        if (font != nullptr) TTF_CloseFont(font);
}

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

TTF_Font* FontSet::Open(const std::string& file, int pixelSize) {
    const auto key = std::make_pair(file, pixelSize);
    if (const auto found = open_.find(key); found != open_.end()) return found->second;
    const std::string path = (folder_ / (file + ".ttf")).string();
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) engine::Log::Error(path + ": the font cannot be opened (" + TTF_GetError() + ").");
    open_.emplace(key, font);
    return font;
}

int FontSet::FontFor(const std::vector<TTF_Font*>& chain, char32_t character) const {
    for (std::size_t i = 0; i < chain.size(); ++i)
        if (chain[i] != nullptr && TTF_GlyphIsProvided32(chain[i], static_cast<Uint32>(character)) != 0)
            return static_cast<int>(i);
    return -1;
}

const FontSet::Glyph& FontSet::GlyphOf(TTF_Font* font, int pixelSize, char32_t character) {
    const auto key = std::make_tuple(font, character);
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return *found->second;
    auto glyph = std::make_unique<Glyph>();
    glyph->ascent = TTF_FontAscent(font);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(character), &minX, &maxX, &minY, &maxY, &advance) == 0)
        glyph->advance = advance;
    else
        glyph->advance = pixelSize / 3;
    if (!IsBreak(character)) {
        SDL_Surface* drawn =
            TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(character), {255, 255, 255, 255});
        SDL_Surface* rgba =
            drawn != nullptr ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rgba != nullptr) {
            glyph->image.width = rgba->w;
            glyph->image.height = rgba->h;
            glyph->image.pixels.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) *
                                       4);
            SDL_LockSurface(rgba);
            for (int y = 0; y < rgba->h; ++y)
                std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) +
                                static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                            static_cast<std::size_t>(rgba->w) * 4,
                            glyph->image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
            SDL_UnlockSurface(rgba);
        }
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(drawn);
    }
    return *glyphs_.emplace(key, std::move(glyph)).first->second;
}

std::vector<char32_t> FontSet::MissingGlyphs(const std::string& font, const std::string& text) {
    std::vector<TTF_Font*> chain;
    for (const std::string& file : Chain(font)) chain.push_back(Open(file, 16));
    std::vector<char32_t> missing;
    for (const char32_t c : DecodeUtf8(text))
        if (c != U'\n' && FontFor(chain, c) < 0 &&
            std::find(missing.begin(), missing.end(), c) == missing.end())
            missing.push_back(c);
    return missing;
}

TextBlock FontSet::Render(const std::string& font, int pixelSize, const std::string& text, int wrapWidth,
                          TextAlign align) {
    TextBlock block;
    pixelSize = std::clamp(pixelSize, 1, 512);
    std::vector<TTF_Font*> chain;
    for (const std::string& file : Chain(font)) chain.push_back(Open(file, pixelSize));
    if (chain.empty() || chain.front() == nullptr || text.empty()) return block;

    struct Placed {
        const Glyph* glyph;
        int x;
        bool space;
    };
    struct Line {
        std::vector<Placed> glyphs;
        int width = 0;
    };
    std::vector<Line> lines(1);
    // Characters of the word being set, so that a word too long for the line moves down whole.
    std::size_t wordStart = 0;
    int wordX = 0;
    for (const char32_t c : DecodeUtf8(text)) {
        if (c == U'\n') {
            lines.emplace_back();
            wordStart = 0;
            continue;
        }
        int index = FontFor(chain, c);
        const char32_t drawn = index < 0 ? U'?' : c;
        if (index < 0) index = 0;
        const Glyph& glyph = GlyphOf(chain[static_cast<std::size_t>(index)], pixelSize, drawn);
        Line* line = &lines.back();
        if (IsBreak(c)) {
            line->glyphs.push_back({&glyph, line->width, true});
            line->width += glyph.advance;
            wordStart = line->glyphs.size();
            wordX = line->width;
            continue;
        }
        if (wrapWidth > 0 && line->width + glyph.advance > wrapWidth && !line->glyphs.empty()) {
            Line next;
            if (wordStart > 0) {
                // The word so far moves to the next line; the spaces before it stay behind.
                for (std::size_t i = wordStart; i < line->glyphs.size(); ++i)
                    next.glyphs.push_back({line->glyphs[i].glyph, line->glyphs[i].x - wordX, false});
                next.width = line->width - wordX;
                line->glyphs.resize(wordStart);
                line->width = wordX;
            }
            lines.push_back(std::move(next));
            line = &lines.back();
            wordStart = 0;
            wordX = 0;
        }
        line->glyphs.push_back({&glyph, line->width, false});
        line->width += glyph.advance;
    }
    // Trailing spaces take no room when lines are aligned.
    for (Line& line : lines)
        while (!line.glyphs.empty() && line.glyphs.back().space) {
            line.width = line.glyphs.back().x;
            line.glyphs.pop_back();
        }

    const int lineSkip = TTF_FontLineSkip(chain.front());
    const int ascent = TTF_FontAscent(chain.front());
    int width = 1;
    for (const Line& line : lines) width = std::max(width, line.width);
    const int height = std::max(1, lineSkip * static_cast<int>(lines.size()));
    block.lineCount = static_cast<int>(lines.size());
    block.image.width = width;
    block.image.height = height;
    block.image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    for (std::size_t i = 0; i < block.image.pixels.size(); i += 4)
        block.image.pixels[i] = block.image.pixels[i + 1] = block.image.pixels[i + 2] = 255;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const Line& line = lines[row];
        const int left = align == TextAlign::Left    ? 0
                         : align == TextAlign::Right ? width - line.width
                                                     : (width - line.width) / 2;
        const int baseline = static_cast<int>(row) * lineSkip + ascent;
        for (const Placed& placed : line.glyphs) {
            const RgbaImage& image = placed.glyph->image;
            const int top = baseline - placed.glyph->ascent;
            for (int y = 0; y < image.height; ++y) {
                const int ty = top + y;
                if (ty < 0 || ty >= height) continue;
                for (int x = 0; x < image.width; ++x) {
                    const int tx = left + placed.x + x;
                    if (tx < 0 || tx >= width) continue;
                    std::uint8_t& ink =
                        block.image.pixels[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(width) +
                                            static_cast<std::size_t>(tx)) *
                                               4 +
                                           3];
                    ink = std::max(ink, image.At(x, y)[3]);
                }
            }
        }
    }
    return block;
}

}  // namespace engine::frontend
