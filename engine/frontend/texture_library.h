#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/frontend/rgba_image.h"

namespace engine::frontend {

struct GlTexture {
    unsigned id = 0;
    int width = 0;
    int height = 0;
    // Some pixel is not fully opaque, so whatever wears it is drawn with blending.
    bool translucent = false;
};

// Makes an OpenGL texture of a picture: the bottom row at v = 0, mipmapped, repeating.
GlTexture UploadTexture(const RgbaImage& image, bool mipmaps = true);
void DeleteTexture(GlTexture& texture);

// The pictures that materials, sprites and particles name, read from `<folder>/<name>.png` on first use
// and kept. A name without a file is logged once and drawn as plain colour.
class TextureLibrary {
public:
    explicit TextureLibrary(std::filesystem::path folder);
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    // None for an empty name and for a name without a picture.
    const GlTexture* Find(const std::string& name);
    // Whether a picture of that name exists, without logging its absence.
    bool Has(const std::string& name);
    // One white pixel, for what wears no picture.
    const GlTexture& White() const { return white_; }

private:
    const GlTexture* Load(const std::string& name, bool logMissing);

    std::filesystem::path folder_;
    std::unordered_map<std::string, GlTexture> loaded_;
    std::unordered_map<std::string, bool> missing_;
    GlTexture white_;
};

}  // namespace engine::frontend
