#pragma once

#include <filesystem>
#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/assets.h"
#include "engine/frontend/font_set.h"
#include "engine/frontend/interface_renderer.h"
#include "engine/frontend/rgba_image.h"
#include "engine/frontend/scene_renderer.h"
#include "engine/frontend/text_cache.h"
#include "engine/frontend/texture_library.h"

namespace engine {
class Scene;
}

namespace engine::frontend {

struct RendererSettings {
    std::filesystem::path texturesFolder;
    // The fonts tools/make-fonts.py cuts down to the characters the game shows.
    std::filesystem::path fontsFolder = Assets::Root() / "Fonts";
};

// A whole frame: the 3D pass, then the interface over it. Needs the OpenGL context of a window current.
class Renderer {
public:
    explicit Renderer(const RendererSettings& settings);

    void DrawFrame(const Scene& scene, const glm::ivec2& size);
    // Waits until the GPU has drawn everything asked of it (for timing a frame).
    void Finish() const;
    // What the last frame drew, the top row first.
    RgbaImage ReadFrame(const glm::ivec2& size) const;

private:
    TextureLibrary textures_;
    FontSet fonts_;
    TextCache texts_;
    SceneRenderer scene_;
    InterfaceRenderer interface_;
};

}  // namespace engine::frontend
