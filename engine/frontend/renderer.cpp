/*
 * Puts a frame together from two passes that share one texture library and one text cache, and
 * reads the result back. The interface is drawn second because it lies over the scene, and the
 * text cache's frame ends only when both passes are done.
 */
#include "engine/frontend/renderer.h"

#include <algorithm>

#include "engine/frontend/gl.h"

namespace engine::frontend {

Renderer::Renderer(const RendererSettings& settings)
    : textures_(settings.texturesFolder),
      fonts_(settings.fontsFolder),
      texts_(fonts_),
      scene_(textures_, texts_),
      interface_(textures_, texts_) {}

void Renderer::DrawFrame(const Scene& scene, const glm::ivec2& size) {
    scene_.Draw(scene, size);
    interface_.Draw(scene, size);
    texts_.EndFrame();
}

void Renderer::Finish() const { glFinish(); }

RgbaImage Renderer::ReadFrame(const glm::ivec2& size) const {
    RgbaImage image;
    image.width = size.x;
    image.height = size.y;
    image.pixels.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    std::vector<std::uint8_t> rows(image.pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const auto rowBytes = static_cast<std::size_t>(size.x) * 4;
    // OpenGL hands over the bottom row first, so the rows are turned over: in a 4-row image, row 0
    // comes from row 3.
    for (int y = 0; y < size.y; ++y)
        std::copy_n(
            rows.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(size.y - 1 - y)),
            rowBytes,
            image.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y)));
    // Blending can leave opacity below 255 in the framebuffer, which would make the saved picture
    // see-through.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

}  // namespace engine::frontend
