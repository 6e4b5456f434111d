#include "engine/frontend/text_cache.h"

namespace engine::frontend {
namespace {
constexpr std::uint64_t kFramesKept = 240;
}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) DeleteTexture(entry.texture);
}

const GlTexture& TextCache::Get(const std::string& font, int pixelSize, const std::string& text,
                                int wrapWidth, TextAlign align) {
    Key key{font, pixelSize, text, wrapWidth, static_cast<int>(align)};
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        const TextBlock block = fonts_.Render(font, pixelSize, text, wrapWidth, align);
        Entry entry;
        if (block.image.width > 0) entry.texture = UploadTexture(block.image, false);
        found = entries_.emplace(std::move(key), entry).first;
    }
    found->second.lastUsed = frame_;
    return found->second.texture;
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kFramesKept) {
            DeleteTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::frontend
