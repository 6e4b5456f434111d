#include "engine/frontend/texture_library.h"

#include <algorithm>
#include <utility>

#include "engine/frontend/gl.h"

#include "engine/core/log.h"

namespace engine::frontend {

GlTexture UploadTexture(const RgbaImage& image, bool mipmaps) {
    GlTexture texture;
    texture.width = image.width;
    texture.height = image.height;
    const auto rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> flipped(image.pixels.size());
    for (int y = 0; y < image.height; ++y)
        std::copy_n(
            image.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y)),
            rowBytes,
            flipped.begin() +
                static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(image.height - 1 - y)));
    for (std::size_t i = 3; i < image.pixels.size(); i += 4)
        if (image.pixels[i] < 255) {
            texture.translucent = true;
            break;
        }
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        // One level a pixel, not a blend of two: the camera never moves closer or further, so no seam
        // between levels sweeps across the board, and a software renderer reads half the texels.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    return texture;
}

void DeleteTexture(GlTexture& texture) {
    if (texture.id != 0) glDeleteTextures(1, &texture.id);
    texture.id = 0;
}

TextureLibrary::TextureLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {
    RgbaImage white;
    white.width = 1;
    white.height = 1;
    white.pixels = {255, 255, 255, 255};
    white_ = UploadTexture(white, false);
}

TextureLibrary::~TextureLibrary() {
    for (auto& [name, texture] : loaded_) DeleteTexture(texture);
    DeleteTexture(white_);
}

const GlTexture* TextureLibrary::Find(const std::string& name) { return Load(name, true); }

bool TextureLibrary::Has(const std::string& name) { return Load(name, false) != nullptr; }

const GlTexture* TextureLibrary::Load(const std::string& name, bool logMissing) {
    if (name.empty()) return nullptr;
    if (const auto found = loaded_.find(name); found != loaded_.end()) return &found->second;
    const auto missing = missing_.find(name);
    if (missing != missing_.end()) {
        if (logMissing && !missing->second) {
            engine::Log::Info("No picture \"" + name + "\" in " + folder_.string() +
                              "; drawn in plain colour.");
            missing->second = true;
        }
        return nullptr;
    }
    const std::filesystem::path path = folder_ / (name + ".png");
    std::string error;
    std::error_code ignored;
    if (std::filesystem::exists(path, ignored)) {
        if (const std::optional<RgbaImage> image = ReadPng(path, error))
            return &loaded_.emplace(name, UploadTexture(*image)).first->second;
        engine::Log::Error(path.string() + ": not a picture that can be read (" + error + ").");
    }
    missing_.emplace(name, false);
    return Load(name, logMissing);
}

}  // namespace engine::frontend
