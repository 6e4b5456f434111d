#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/frontend/gl_pipeline.h"
#include "engine/frontend/gl_program.h"
#include "engine/frontend/mesh_library.h"
#include "engine/frontend/scene_draw_list.h"
#include "engine/frontend/shadow_reach.h"
#include "engine/frontend/text_cache.h"
#include "engine/frontend/texture_library.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace engine::frontend {

// The 3D pass: every shown mesh renderer through the main camera, lit by one directional light with a
// soft ambient from sky and snow, with soft shadows; the particles of every playing emitter; texts that
// stand in the world (a Text on an object without an interface rectangle).
//
// A renderer whose object also plays an animation wears the picture named after its texture and the
// animation's state ("ZeroFace" in state "Blink" wears "ZeroFaceBlink"), when there is one.
class SceneRenderer {
public:
    SceneRenderer(TextureLibrary& textures, TextCache& texts);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears to the camera's background and draws the scene into the current framebuffer of that size.
    void Draw(const Scene& scene, const glm::ivec2& size);

private:
    struct Item;
    // Finds the meshes and pictures the draw list names.
    void Resolve();
    void MarkShadowed(float margin);
    void DrawShadows();
    void DrawItems(const Camera& camera, bool translucent);
    void DrawParticles(const Camera& camera);
    void DrawBackdrop(const Camera& camera);

    TextureLibrary& textures_;
    TextCache& texts_;
    MeshLibrary meshes_;
    // The lit shader by [see-through][shadowed]. Solid things never let a pixel through, so theirs has no
    // discard, which would hold back the depth test until after shading; things no shadow can reach skip
    // the shadow map. The uniforms that stay the same for every frame are set once, when it is made.
    struct LitProgram {
        std::unique_ptr<GlProgram> program;
        int viewProjection = -1;
        int lightViewProjection = -1;
        int toCamera = -1;
        int halfway = -1;
        int model = -1;
        int normal = -1;
        int color = -1;
        int unlit = -1;
    };
    LitProgram lit_[2][2];
    struct DepthProgram {
        std::unique_ptr<GlProgram> program;
        int lightViewProjection = -1;
        int model = -1;
    } depth_;
    struct ParticleProgram {
        std::unique_ptr<GlProgram> program;
        int viewProjection = -1;
        int right = -1;
        int up = -1;
        int softDot = -1;
    } particle_;
    struct SkyProgram {
        std::unique_ptr<GlProgram> program;
        int color = -1;
    } sky_;
    GlPipelineState pipeline_;
    unsigned shadowFramebuffer_ = 0;
    unsigned shadowTexture_ = 0;
    unsigned particleArray_ = 0;
    unsigned particleBuffer_ = 0;
    std::size_t particleCapacity_ = 0;
    unsigned emptyArray_ = 0;
    SceneDrawList drawList_;
    std::vector<Item> items_;
    std::vector<const Item*> order_;
    std::vector<BoundingBall> casters_;
    std::vector<float> particleVertices_;
    glm::mat4 lightViewProjection_{1.0f};
};

}  // namespace engine::frontend
