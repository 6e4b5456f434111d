#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/frontend/font_set.h"
#include "engine/frontend/texture_library.h"

namespace engine::frontend {

// Set texts kept as textures, so a label costs one draw and no new setting while it stays the same; a
// text not drawn for a few seconds of frames (a timer's old values) is let go.
class TextCache {
public:
    explicit TextCache(FontSet& fonts) : fonts_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of the set text; its size in pixels is the texture's.
    const GlTexture& Get(const std::string& font, int pixelSize, const std::string& text, int wrapWidth,
                         TextAlign align);
    // Ends a frame: lets go of what was not drawn lately.
    void EndFrame();
    std::size_t Size() const { return entries_.size(); }

private:
    using Key = std::tuple<std::string, int, std::string, int, int>;
    struct Entry {
        GlTexture texture;
        std::uint64_t lastUsed = 0;
    };
    FontSet& fonts_;
    std::map<Key, Entry> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine::frontend
