/*
 * Turns a scene's components into flat lists of things to draw, without touching OpenGL.
 * CollectScene empties the lists, then fills them with meshes, world texts and particles, leaving
 * out what is disabled, invisible or on a layer the camera does not draw. The entries borrow
 * pointers to names held by the components, so they serve the frame at hand and are not for
 * keeping.
 */
#include "engine/frontend/scene_draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/camera/camera.h"
#include "engine/core/screen.h"
#include "engine/effects/animation_player.h"
#include "engine/effects/mesh_renderer.h"
#include "engine/effects/particle_emitter.h"
#include "engine/frontend/font_set.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"

namespace engine::frontend {
namespace {

bool Drawn(const Camera& camera, const Component& component) {
    return layers::InMask(component.GetGameObject().Layer(), camera.cullingMask);
}

// Mixing in the play count gives each new round another pattern, while the seed stays put for the
// length of a round. The multiplier is odd, so different counts still differ in the low bits that
// the cast keeps. Objects that share a name and a play count share a seed.
unsigned SeedOf(const GameObject& object, std::uint64_t playCount) {
    return static_cast<unsigned>(std::hash<std::string>{}(object.Name()) ^ (playCount * 0x9E3779B9u));
}

float Longest(const glm::mat4& model) {
    return std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                     glm::length(glm::vec3(model[2]))});
}

// The projection maps the visible height to 2 units, hence the half: with a [1][1] of 0.2 and a
// frame 800 pixels high, a world unit spans 0.2 × 800 × 0.5 = 80 pixels. A shape whose longest
// axis is half a unit then asks DetailFor about 40 pixels.
void CollectMeshes(const Scene& scene, const Camera& camera, int frameHeight, std::vector<MeshDraw>& out) {
    const glm::mat4 view = camera.ViewMatrix();
    // The camera is orthographic: a world unit spans the same pixels everywhere on screen.
    const float pixelsPerUnit = camera.ProjectionMatrix()[1][1] * static_cast<float>(frameHeight) * 0.5f;
    for (const MeshRenderer* renderer : scene.EnabledComponents<MeshRenderer>()) {
        if (!renderer->visible || renderer->material.color.a <= 0.0f || !Drawn(camera, *renderer)) continue;
        const GameObject& object = renderer->GetGameObject();
        const glm::mat4 model = object.GetTransform().LocalToWorld();
        const std::string* pictureState = nullptr;
        if (const auto* animation = object.GetComponent<AnimationPlayer>())
            if (const AnimationState* state = animation->CurrentState()) pictureState = &state->name;
        // The columns of the model matrix are the shape's axes at their world lengths. A 2 × 0.2 ×
        // 0.5 box has a width of 0.5, so its height of 0.2 passes the limit of 0.15; a 1 × 0.2 × 1
        // slab fails against 0.3.
        const float height = glm::length(glm::vec3(model[1]));
        const float width = std::min(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[2])));
        out.push_back({
            .model = model,
            .mesh = &renderer->mesh,
            .detail = DetailFor(renderer->mesh, Longest(model) * pixelsPerUnit),
            .color = renderer->material.color,
            .picture = &renderer->MainTexture(),
            .pictureState = pictureState,
            .closed = renderer->mesh != "Quad" && renderer->mesh != "Plane",
            .standsUp = height >= width * 0.3f,
            .castsShadows = renderer->castsShadows,
            .receivesShadows = renderer->receivesShadows,
            .depth = (view * model[3]).z,
        });
    }
}

// The set size only decides sharpness. unitsPerPixel divides the line height by the pixels really
// used, so rounding or clamping to 12–160 leaves the text's size in the world unchanged.
void CollectTexts(const Scene& scene, const Camera& camera, std::vector<WorldTextDraw>& out) {
    const glm::mat4 view = camera.ViewMatrix();
    const Transform& eye = camera.GetGameObject().GetTransform();
    const float pixelsPerUnit =
        static_cast<float>(engine::Screen::Height()) / (2.0f * std::max(camera.orthographicSize, 0.01f));
    for (const Text* text : scene.EnabledComponents<Text>()) {
        // Texts with an interface rectangle belong to the interface's pass and would otherwise
        // appear twice.
        if (text->text.empty() || text->Rectangle() != nullptr || !Drawn(camera, *text)) continue;
        const Transform& transform = text->GetTransform();
        // A line is fontSize hundredths of a world unit high.
        const float lineHeight = text->fontSize / 100.0f;
        // Set a half again finer than the screen shows it, so it stays sharp when drawn turned.
        const int pixelSize = std::clamp(
            static_cast<int>(std::lround(lineHeight * pixelsPerUnit * 1.5f / kLineSpacing)), 12, 160);
        glm::vec3 right = transform.Right();
        glm::vec3 up = transform.Up();
        // Each axis is turned by itself, so a text seen from behind or upside down still reads
        // left to right and upright.
        if (glm::dot(right, eye.Right()) < 0.0f) right = -right;
        if (glm::dot(up, eye.Up()) < 0.0f) up = -up;
        // A hair in front of whatever it is written on.
        const glm::vec3 centre = transform.Position() - eye.Forward() * 0.02f;
        out.push_back({
            .font = &text->font,
            .text = &text->text,
            .pixelSize = pixelSize,
            .unitsPerPixel = lineHeight / (static_cast<float>(pixelSize) * kLineSpacing),
            .centre = centre,
            .right = right,
            .up = up,
            .color = text->DrawnColor(),
            .depth = (view * glm::vec4(centre, 1.0f)).z - 0.01f,
        });
    }
}

void CollectParticles(const Scene& scene, const Camera& camera, SceneDrawList& list) {
    for (const ParticleEmitter* emitter : scene.EnabledComponents<ParticleEmitter>()) {
        if (!emitter->IsPlaying() || !Drawn(camera, *emitter)) continue;
        const GameObject& object = emitter->GetGameObject();
        const Transform& transform = object.GetTransform();
        // All emitters append to one shared array, so the batch is found by the size before and
        // after. With 40 particles there already and 10 added, it is first 40, count 10; an
        // emitter that adds none gets no batch.
        const std::size_t first = list.particles.size();
        EmitParticles(emitter->settings, emitter->PlayingTime(), SeedOf(object, emitter->PlayCount()),
                      transform.Position(), transform.Rotation(), emitter->shapeScale, list.particles);
        if (list.particles.size() > first)
            list.particleBatches.push_back({.picture = &emitter->settings.texture,
                                            .first = first,
                                            .count = list.particles.size() - first});
    }
}

}  // namespace

void CollectScene(const Scene& scene, const Camera& camera, int frameHeight, SceneDrawList& list) {
    list.meshes.clear();
    list.texts.clear();
    list.particles.clear();
    list.particleBatches.clear();
    CollectMeshes(scene, camera, frameHeight, list.meshes);
    CollectTexts(scene, camera, list.texts);
    CollectParticles(scene, camera, list);
}

}  // namespace engine::frontend
