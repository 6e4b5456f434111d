#include "engine/frontend/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include "engine/frontend/gl.h"

#include "engine/camera/camera.h"
#include "engine/core/screen.h"
#include "engine/effects/animation_player.h"
#include "engine/effects/mesh_renderer.h"
#include "engine/effects/particle_emitter.h"
#include "engine/frontend/mesh_shapes.h"
#include "engine/frontend/shadow_reach.h"
#include "engine/frontend/stream_buffer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::frontend {

struct SceneRenderer::Item {
    glm::mat4 model;
    const GlMesh* mesh;
    const std::string* meshName;
    Color color;
    const GlTexture* texture;
    bool translucent;
    bool unlit;
    bool castsShadow;
    // A closed shape: its inside is never seen, so its back faces need no drawing.
    bool closed;
    float depth;
    // Whether a shadow may fall on it; elsewhere the shader skips the shadow map.
    bool shadowed = true;
    bool receivesShadow = true;
};

namespace {

// A texel of the shadow map covers about a pixel of the board on a phone; the filtered taps soften what
// is left of its steps.
constexpr int kShadowSize = 512;
// The unit of the soft shadow's tap offsets, in texels of the shadow map.
constexpr float kShadowTapStep = 0.5f;
// Sunlight from high up and from behind the board, so shadows fall towards the player, below and a little
// right of what casts them, where they are seen.
const glm::vec3 kToLight = glm::normalize(glm::vec3(-0.55f, 1.0f, 0.3f));

const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightSpace;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vLightSpace = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

const char* kLitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightSpace;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadow;
uniform vec3 uToLight;
uniform vec3 uToCamera;
uniform vec3 uHalfway;
uniform float uShadowTexel;
uniform int uUnlit;
out vec4 fragColor;
float Lit() {
#ifndef SHADOWED
    return 1.0;
#endif
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    // Two filtered comparisons a step and a half apart on a slant: a soft edge for the price of two taps.
    float lit = texture(uShadow, vec3(p.xy + vec2(-1.5, -0.5) * uShadowTexel, p.z - 0.002));
    lit += texture(uShadow, vec3(p.xy + vec2(1.5, 0.5) * uShadowTexel, p.z - 0.002));
    return lit * 0.5;
}
void main() {
    vec4 base = uColor * texture(uTexture, vUv);
#ifdef SEE_THROUGH
    if (base.a < 0.004) discard;
#endif
    if (uUnlit == 1) {
        fragColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    if (dot(n, uToCamera) < 0.0) n = -n;
    float diffuse = max(dot(n, uToLight), 0.0);
    float shadow = mix(0.45, 1.0, Lit());
    // Cool sky from above, warm snow bounce from below: soft, never black.
    vec3 ambient = mix(vec3(0.40, 0.42, 0.48), vec3(0.62, 0.65, 0.72), n.y * 0.5 + 0.5);
    vec3 light = ambient + vec3(0.42, 0.40, 0.36) * diffuse * shadow;
    // Whole powers by multiplication: a software renderer's pow is a logarithm and an exponential.
    float spot = max(dot(n, uHalfway), 0.0);
    for (int i = 0; i < 6; ++i) spot *= spot;  // To the 64th.
    float shine = spot * 0.12 * shadow;
    float edge = 1.0 - max(dot(n, uToCamera), 0.0);
    float rim = edge * edge * edge * 0.12;
    fragColor = vec4(base.rgb * light * mix(1.0, shadow, 0.35) + vec3(shine + rim), base.a);
}
)";

const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

const char* kParticleVertex = R"(
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec3 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner.xy;
    vColor = aColor;
    vec3 world = aCentre + (uRight * aCorner.x + uUp * aCorner.y) * aCorner.z;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uSoftDot;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uSoftDot == 1) c.a *= smoothstep(1.0, 0.35, length(vCorner * 2.0));
    else c *= texture(uTexture, vCorner + 0.5);
    if (c.a < 0.004) discard;
    fragColor = c;
}
)";

// A full-screen sky behind the board: the camera's background, lighter at the top. The blend is straight
// in the screen's height, so the corners carry it and each pixel only takes its share.
const char* kBackdropVertex = R"(
uniform vec3 uColor;
out vec3 vColor;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vColor = mix(uColor * 0.86, min(uColor * 1.12 + 0.05, vec3(1.0)), p.y * 0.5 + 0.5);
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

const char* kBackdropFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

unsigned SeedOf(const GameObject& object, std::uint64_t playCount) {
    return static_cast<unsigned>(std::hash<std::string>{}(object.Name()) ^ (playCount * 0x9E3779B9u));
}

void Walk(const GameObject& object, const std::function<void(const GameObject&)>& visit) {
    if (!object.ActiveSelf()) return;
    visit(object);
    for (const auto& child : object.Children()) Walk(*child, visit);
}

}  // namespace

SceneRenderer::SceneRenderer(TextureLibrary& textures, TextCache& texts)
    : textures_(textures), texts_(texts) {
    for (const bool seeThrough : {false, true}) {
        for (const bool shadowed : {false, true}) {
            std::string defines;
            if (seeThrough) defines += "#define SEE_THROUGH\n";
            if (shadowed) defines += "#define SHADOWED\n";
            LitProgram& lit = lit_[seeThrough ? 1 : 0][shadowed ? 1 : 0];
            lit.program = std::make_unique<GlProgram>(kLitVertex, defines + kLitFragment);
            lit.model = lit.program->Uniform("uModel");
            lit.normal = lit.program->Uniform("uNormalMatrix");
            lit.color = lit.program->Uniform("uColor");
            lit.unlit = lit.program->Uniform("uUnlit");
        }
    }
    depth_ = std::make_unique<GlProgram>(kDepthVertex, kDepthFragment);
    particle_ = std::make_unique<GlProgram>(kParticleVertex, kParticleFragment);
    backdrop_ = std::make_unique<GlProgram>(kBackdropVertex, kBackdropFragment);

    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    glGenVertexArrays(1, &particleArray_);
    glBindVertexArray(particleArray_);
    glGenBuffers(1, &particleBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    const auto stride = static_cast<GLsizei>(10 * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, BufferOffset(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, BufferOffset(6 * sizeof(float)));
    glGenVertexArrays(1, &emptyArray_);
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowTexture_);
    glDeleteBuffers(1, &particleBuffer_);
    glDeleteVertexArrays(1, &particleArray_);
    glDeleteVertexArrays(1, &emptyArray_);
}

void SceneRenderer::Collect(const Scene& scene, const Camera& camera, const glm::ivec2& size) {
    items_.clear();
    particles_.clear();
    particleBatches_.clear();
    const glm::mat4 view = camera.ViewMatrix();
    // The camera is orthographic: a world unit spans the same pixels everywhere on screen.
    const float framePixelsPerUnit = camera.ProjectionMatrix()[1][1] * static_cast<float>(size.y) * 0.5f;
    const glm::vec3 cameraRight = camera.GetGameObject().GetTransform().Right();
    const glm::vec3 cameraUp = camera.GetGameObject().GetTransform().Up();
    const float pixelsPerUnit =
        static_cast<float>(engine::Screen::Height()) / (2.0f * std::max(camera.orthographicSize, 0.01f));
    const GlMesh* quad = meshes_.Find("Quad");

    const auto visit = [&](const GameObject& object) {
        if (((camera.cullingMask >> static_cast<unsigned>(object.Layer())) & 1u) == 0) return;
        const Transform& transform = object.GetTransform();
        for (const auto& component : object.Components()) {
            if (!component->IsEnabled()) continue;
            if (const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get())) {
                if (!renderer->visible) continue;
                const glm::mat4 model = transform.LocalToWorld();
                const float longest =
                    std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                              glm::length(glm::vec3(model[2]))});
                const GlMesh* mesh =
                    meshes_.Find(renderer->mesh, DetailFor(renderer->mesh, longest * framePixelsPerUnit));
                if (mesh == nullptr) continue;
                const GlTexture* texture = nullptr;
                if (const auto* animation = object.GetComponent<AnimationPlayer>()) {
                    if (const AnimationState* state = animation->CurrentState()) {
                        const std::string name = renderer->MainTexture() + state->name;
                        if (textures_.Has(name)) texture = textures_.Find(name);
                    }
                }
                if (texture == nullptr) texture = textures_.Find(renderer->MainTexture());
                const Color color = renderer->material.color;
                if (color.a <= 0.0f) continue;
                const bool translucent = color.a < 0.999f || (texture != nullptr && texture->translucent);
                const bool flat = renderer->mesh == "Quad" || renderer->mesh == "Plane";
                // Thin slabs lie on the board with nothing under them to darken, so only what stands up
                // (zeros, collectables, tall pieces) casts a shadow.
                const float height = glm::length(glm::vec3(model[1]));
                const float width =
                    std::min(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[2])));
                const bool standsUp = height >= width * 0.3f;
                items_.push_back({model, mesh, &renderer->mesh, color,
                                  texture != nullptr ? texture : &textures_.White(), translucent, false,
                                  renderer->castsShadows && !translucent && !flat && standsUp, !flat,
                                  (view * model[3]).z, true, renderer->receivesShadows});
            } else if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(component.get())) {
                if (!emitter->IsPlaying()) continue;
                const std::size_t first = particles_.size();
                EmitParticles(emitter->settings, emitter->PlayingTime(), SeedOf(object, emitter->PlayCount()),
                              transform.Position(), transform.Rotation(), emitter->shapeScale, particles_);
                const GlTexture* texture = textures_.Find(emitter->settings.texture);
                if (particles_.size() > first)
                    particleBatches_.push_back({texture, first, particles_.size() - first});
            } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
                if (object.GetComponent<RectTransform>() != nullptr || text->text.empty() || quad == nullptr)
                    continue;
                // Texts in the world: a line is fontSize hundredths of a world unit high, centred on the
                // object, always read the right way round from the camera.
                const float lineHeight = text->fontSize / 100.0f;
                // Set a half again finer than the screen shows it, so it stays sharp when drawn turned.
                const int pixelSize = std::clamp(
                    static_cast<int>(std::lround(lineHeight * pixelsPerUnit * 1.5f / kLineSpacing)), 12, 160);
                const GlTexture& texture =
                    texts_.Get(text->font, pixelSize, text->text, 0, TextAlign::Center);
                if (texture.id == 0) continue;
                const float unitsPerPixel = lineHeight / (static_cast<float>(pixelSize) * kLineSpacing);
                glm::vec3 right = transform.Right();
                glm::vec3 up = transform.Up();
                if (glm::dot(right, cameraRight) < 0.0f) right = -right;
                if (glm::dot(up, cameraUp) < 0.0f) up = -up;
                glm::mat4 model(1.0f);
                model[0] = glm::vec4(right * (static_cast<float>(texture.width) * unitsPerPixel), 0.0f);
                model[1] = glm::vec4(up * (static_cast<float>(texture.height) * unitsPerPixel), 0.0f);
                model[2] = glm::vec4(glm::normalize(glm::cross(right, up)), 0.0f);
                // A hair in front of whatever it is written on.
                model[3] = glm::vec4(
                    transform.Position() - camera.GetGameObject().GetTransform().Forward() * 0.02f, 1.0f);
                items_.push_back({model, quad, nullptr, text->DrawnColor(), &texture, true, true, false,
                                  false, (view * model[3]).z - 0.01f});
            }
        }
    };
    for (const auto& root : scene.Roots()) Walk(*root, visit);
}

void SceneRenderer::MarkShadowed(float margin) {
    casters_.clear();
    for (const Item& item : items_)
        if (item.castsShadow) casters_.push_back(BoundingBallOf(item.model));
    for (Item& item : items_) {
        const BoundingBall ball = BoundingBallOf(item.model);
        item.shadowed = !item.unlit && item.receivesShadow &&
                        std::any_of(casters_.begin(), casters_.end(), [&](const BoundingBall& caster) {
                            return ShadowMayFallOn(caster, ball, kToLight, margin);
                        });
    }
}

void SceneRenderer::DrawShadows() {
    glm::vec3 low(1e9f);
    glm::vec3 high(-1e9f);
    bool any = false;
    for (const Item& item : items_) {
        if (!item.castsShadow) continue;
        const glm::vec3 at(item.model[3]);
        const float reach =
            std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                      glm::length(glm::vec3(item.model[2]))});
        low = glm::min(low, at - reach);
        high = glm::max(high, at + reach);
        any = true;
    }
    if (!any) {
        low = glm::vec3(-1.0f);
        high = glm::vec3(1.0f);
    }
    const glm::vec3 centre = (low + high) * 0.5f;
    const float radius = std::clamp(glm::length(high - low) * 0.5f, 1.0f, 40.0f);
    const glm::mat4 lightView =
        glm::lookAt(centre + kToLight * radius * 2.0f, centre, glm::vec3(0.0f, 0.0f, 1.0f));
    const glm::mat4 lightProjection = glm::ortho(-radius, radius, -radius, radius, 0.1f, radius * 4.0f);
    lightViewProjection_ = lightProjection * lightView;
    // The taps and the filter reach about three texels past a shadow's edge.
    MarkShadowed(3.0f * 2.0f * radius / static_cast<float>(kShadowSize));

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    depth_->Use();
    glUniformMatrix4fv(depth_->Uniform("uLightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(lightViewProjection_));
    const int model = depth_->Uniform("uModel");
    for (const Item& item : items_) {
        if (!item.castsShadow) continue;
        const GlMesh* caster =
            item.meshName != nullptr ? meshes_.FindShadowCaster(*item.meshName) : item.mesh;
        glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(item.model));
        glBindVertexArray(caster->vertexArray);
        glDrawElements(GL_TRIANGLES, caster->indexCount, GL_UNSIGNED_INT, nullptr);
    }
}

void SceneRenderer::DrawItems(const Camera& camera, bool translucent) {
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    const glm::vec3 toCamera = -camera.GetGameObject().GetTransform().Forward();
    const glm::vec3 halfway = glm::normalize(kToLight + toCamera);
    for (LitProgram& lit : lit_[translucent ? 1 : 0]) {
        const GlProgram& program = *lit.program;
        program.Use();
        glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniformMatrix4fv(program.Uniform("uLightViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(lightViewProjection_));
        glUniform3fv(program.Uniform("uToLight"), 1, glm::value_ptr(kToLight));
        glUniform3fv(program.Uniform("uToCamera"), 1, glm::value_ptr(toCamera));
        glUniform3fv(program.Uniform("uHalfway"), 1, glm::value_ptr(halfway));
        glUniform1f(program.Uniform("uShadowTexel"), kShadowTapStep / static_cast<float>(kShadowSize));
        glUniform1i(program.Uniform("uTexture"), 0);
        glUniform1i(program.Uniform("uShadow"), 1);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0);

    order_.clear();
    for (const Item& item : items_)
        if (item.translucent == translucent) order_.push_back(&item);
    // See-through things from the back, so that each blends over what lies behind it; solid things from
    // the front, so that the depth test turns away the hidden pixels before they are shaded.
    // Solid things in a shadow's reach go first, so that their shader changes once.
    if (translucent)
        std::stable_sort(order_.begin(), order_.end(),
                         [](const Item* a, const Item* b) { return a->depth < b->depth; });
    else
        std::stable_sort(order_.begin(), order_.end(), [](const Item* a, const Item* b) {
            if (a->shadowed != b->shadowed) return a->shadowed;
            return a->depth > b->depth;
        });
    // Only what changes from one draw to the next is set again.
    const LitProgram* lit = nullptr;
    int culling = -1;
    int unlit = -1;
    unsigned texture = 0;
    unsigned vertexArray = 0;
    for (const Item* item : order_) {
        if (const LitProgram* want = &lit_[translucent ? 1 : 0][item->shadowed ? 1 : 0]; want != lit) {
            lit = want;
            lit->program->Use();
            unlit = -1;
        }
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item->model)));
        glUniformMatrix4fv(lit->model, 1, GL_FALSE, glm::value_ptr(item->model));
        glUniformMatrix3fv(lit->normal, 1, GL_FALSE, glm::value_ptr(normal));
        glUniform4fv(lit->color, 1, glm::value_ptr(item->color));
        if (const int want = item->unlit ? 1 : 0; want != unlit) {
            unlit = want;
            glUniform1i(lit->unlit, unlit);
        }
        if (const int want = item->closed ? 1 : 0; want != culling) {
            culling = want;
            if (item->closed)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
        }
        if (item->texture->id != texture) {
            texture = item->texture->id;
            glBindTexture(GL_TEXTURE_2D, texture);
        }
        if (item->mesh->vertexArray != vertexArray) {
            vertexArray = item->mesh->vertexArray;
            glBindVertexArray(vertexArray);
        }
        glDrawElements(GL_TRIANGLES, item->mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
}

void SceneRenderer::DrawParticles(const Camera& camera) {
    if (particles_.empty()) return;
    particleVertices_.clear();
    particleVertices_.reserve(particles_.size() * 60);
    static constexpr float kCorners[6][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f},
                                             {-0.5f, -0.5f}, {0.5f, 0.5f},  {-0.5f, 0.5f}};
    for (const Particle& particle : particles_)
        for (const auto& corner : kCorners)
            particleVertices_.insert(
                particleVertices_.end(),
                {particle.position.x, particle.position.y, particle.position.z, corner[0], corner[1],
                 particle.size, particle.color.r, particle.color.g, particle.color.b, particle.color.a});
    glBindVertexArray(particleArray_);
    FillStreamBuffer(particleBuffer_, particleCapacity_, particleVertices_.data(),
                     particleVertices_.size() * sizeof(float));
    particle_->Use();
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    glUniformMatrix4fv(particle_->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    const Transform& eye = camera.GetGameObject().GetTransform();
    glUniform3fv(particle_->Uniform("uRight"), 1, glm::value_ptr(eye.Right()));
    glUniform3fv(particle_->Uniform("uUp"), 1, glm::value_ptr(eye.Up()));
    glUniform1i(particle_->Uniform("uTexture"), 0);
    const int softAt = particle_->Uniform("uSoftDot");
    for (const ParticleBatch& batch : particleBatches_) {
        glUniform1i(softAt, batch.texture == nullptr ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, batch.texture != nullptr ? batch.texture->id : textures_.White().id);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first * 6),
                     static_cast<GLsizei>(batch.count * 6));
    }
}

void SceneRenderer::DrawBackdrop(const Camera& camera) {
    backdrop_->Use();
    glUniform3f(backdrop_->Uniform("uColor"), camera.backgroundColor.r, camera.backgroundColor.g,
                camera.backgroundColor.b);
    glBindVertexArray(emptyArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void SceneRenderer::Draw(const Scene& scene, const glm::ivec2& size) {
    const Camera* camera = FindMainCamera(scene);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDepthMask(GL_TRUE);
    if (camera == nullptr) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // The sky covers every pixel, so only depth needs clearing.
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    DrawBackdrop(*camera);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    Collect(scene, *camera, size);
    DrawShadows();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    // The camera's view mirrors the world (its axes are left-handed), which turns every winding round.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    DrawItems(*camera, false);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(*camera, true);
    glDisable(GL_CULL_FACE);
    DrawParticles(*camera);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine::frontend
