/*
 * Draws a scene with OpenGL: the sky, a shadow map seen from the light, solid meshes, see-through
 * meshes and texts, then particles. Draw runs one frame: CollectScene fills the draw list, Resolve
 * turns its names into GPU objects in items_, DrawShadows renders the depth map and marks which
 * items it may darken, and DrawItems uses both. The light's matrix and the shadow marks pass
 * between these steps as members, so the order matters. Programs and buffers are made once, in the
 * constructor, and reused each frame.
 */
#include "engine/frontend/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include "engine/frontend/gl.h"

#include "engine/camera/camera.h"
#include "engine/frontend/shader_sources.h"
#include "engine/frontend/shadow_reach.h"
#include "engine/frontend/stream_buffer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine::frontend {

// One thing ready to draw, a mesh or a text's quad. Resolve fills in all but `shadowed`, which
// MarkShadowed works out once the casters are known. The pointers are borrowed from the mesh,
// texture and text stores, and the list is built anew each frame.
struct SceneRenderer::Item {
    glm::mat4 model{1.0f};
    const GlMesh* mesh = nullptr;
    // The shape's name, for its shadow's coarse stand-in; none for a text's quad.
    const std::string* meshName = nullptr;
    Color color{1.0f};
    const GlTexture* texture = nullptr;
    bool translucent = false;
    bool unlit = false;
    bool castsShadow = false;
    bool closed = false;
    float depth = 0.0f;
    // Whether a shadow may fall on it; elsewhere the shader skips the shadow map.
    bool shadowed = true;
    // Whether shadows show on it at all (its renderer's say).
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

// The sky covers every pixel behind everything, so it tests no depth. Depth writes stay on for the clear
// that comes before it (a clear honours the mask); with the test off, the sky writes none.
constexpr GlPipeline kSkyPipeline{.depthWrite = true};
constexpr GlPipeline kShadowPipeline{.depthTest = true, .depthWrite = true};
// Particles blend over everything they are in front of and hide nothing.
constexpr GlPipeline kParticlePipeline{.depthTest = true, .alphaBlend = true};

// Solid things write depth; see-through ones blend and write none, so that what lies behind them and is
// drawn after still shows. Only closed shapes skip their back faces.
GlPipeline LitPipeline(bool translucent, bool closed) {
    return {.depthTest = true,
            .depthWrite = !translucent,
            .alphaBlend = translucent,
            .cullBackFaces = closed,
            .clockwiseFront = true};
}

}  // namespace

// Compiles the lit shader four times, once for each mix of see-through and shadowed, so that a
// draw pays only for what it needs. The first index of lit_ is see-through, the second shadowed;
// DrawItems picks by the same order.
SceneRenderer::SceneRenderer(TextureLibrary& textures, TextCache& texts)
    : textures_(textures), texts_(texts) {
    // The tap offset as a share of the map's width: 0.5 / 512, a little under 0.001. Texture
    // coordinates run from 0 to 1, so it must follow kShadowSize.
    const float shadowTexel = kShadowTapStep / static_cast<float>(kShadowSize);
    for (const bool seeThrough : {false, true}) {
        for (const bool shadowed : {false, true}) {
            std::string defines;
            if (seeThrough) defines += "#define SEE_THROUGH\n";
            if (shadowed) defines += "#define SHADOWED\n";
            LitProgram& lit = lit_[seeThrough ? 1 : 0][shadowed ? 1 : 0];
            lit.program = std::make_unique<GlProgram>(shaders::kLitVert, shaders::kLitFrag, defines);
            const GlProgram& program = *lit.program;
            lit.viewProjection = program.Uniform("uViewProjection");
            lit.lightViewProjection = program.Uniform("uLightViewProjection");
            lit.toCamera = program.Uniform("uToCamera");
            lit.halfway = program.Uniform("uHalfway");
            lit.model = program.Uniform("uModel");
            lit.normal = program.Uniform("uNormalMatrix");
            lit.color = program.Uniform("uColor");
            lit.unlit = program.Uniform("uUnlit");
            // Uniforms are set on the program in use and stay with it, so these constants are
            // given once here and not in every frame.
            program.Use();
            glUniform3fv(program.Uniform("uToLight"), 1, glm::value_ptr(kToLight));
            glUniform1f(program.Uniform("uShadowTexel"), shadowTexel);
            // Pictures are read from texture unit 0 and the shadow map from unit 1; DrawItems
            // binds them to match.
            glUniform1i(program.Uniform("uTexture"), 0);
            glUniform1i(program.Uniform("uShadow"), 1);
        }
    }
    depth_.program = std::make_unique<GlProgram>(shaders::kShadowDepthVert, shaders::kShadowDepthFrag);
    depth_.lightViewProjection = depth_.program->Uniform("uLightViewProjection");
    depth_.model = depth_.program->Uniform("uModel");
    particle_.program = std::make_unique<GlProgram>(shaders::kParticleVert, shaders::kParticleFrag);
    particle_.viewProjection = particle_.program->Uniform("uViewProjection");
    particle_.right = particle_.program->Uniform("uRight");
    particle_.up = particle_.program->Uniform("uUp");
    particle_.softDot = particle_.program->Uniform("uSoftDot");
    particle_.program->Use();
    glUniform1i(particle_.program->Uniform("uTexture"), 0);
    sky_.program = std::make_unique<GlProgram>(shaders::kSkyVert, shaders::kSkyFrag);
    sky_.color = sky_.program->Uniform("uColor");

    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Reading the map gives the outcome of a depth comparison instead of the depth itself. With
    // linear filtering the outcomes of neighbouring texels are blended, which softens a shadow's
    // edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // The framebuffer has depth alone, so drawing and reading of colour are switched off for it.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    glGenVertexArrays(1, &particleArray_);
    glBindVertexArray(particleArray_);
    glGenBuffers(1, &particleBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    // A vertex is ten floats: position (3), corner and size (3), colour (4). DrawParticles writes
    // them in this order, so a change to one needs a change to the other.
    const auto stride = static_cast<GLsizei>(10 * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, BufferOffset(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, BufferOffset(6 * sizeof(float)));
    // The sky is drawn without vertex data, but a core profile still wants a vertex array bound.
    glGenVertexArrays(1, &emptyArray_);
    glBindVertexArray(0);
}

// Deleting these needs the same OpenGL context current as when they were made.
SceneRenderer::~SceneRenderer() {
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowTexture_);
    glDeleteBuffers(1, &particleBuffer_);
    glDeleteVertexArrays(1, &particleArray_);
    glDeleteVertexArrays(1, &emptyArray_);
}

// Meshes come first and texts after, so among see-through items of equal depth the stable sort in
// DrawItems draws the texts last. Names that lead to no mesh are passed over; a missing picture
// becomes plain white, which leaves the item's own colour.
void SceneRenderer::Resolve() {
    items_.clear();
    for (const MeshDraw& draw : drawList_.meshes) {
        const GlMesh* mesh = meshes_.Find(*draw.mesh, draw.detail);
        if (mesh == nullptr) continue;
        const GlTexture* texture = nullptr;
        // "ZeroFace" in the state "Blink" looks for "ZeroFaceBlink" first and falls back to
        // "ZeroFace" when there is no such picture.
        if (draw.pictureState != nullptr) {
            const std::string name = *draw.picture + *draw.pictureState;
            if (textures_.Has(name)) texture = textures_.Find(name);
        }
        if (texture == nullptr) texture = textures_.Find(*draw.picture);
        // Opacity within a thousandth of 1 counts as solid, so that rounding does not push a solid
        // thing into the blended pass, where it would write no depth and cast no shadow.
        const bool translucent = draw.color.a < 0.999f || (texture != nullptr && texture->translucent);
        items_.push_back({
            .model = draw.model,
            .mesh = mesh,
            .meshName = draw.mesh,
            .color = draw.color,
            .texture = texture != nullptr ? texture : &textures_.White(),
            .translucent = translucent,
            .castsShadow = draw.castsShadows && !translucent && draw.closed && draw.standsUp,
            .closed = draw.closed,
            .depth = draw.depth,
            .receivesShadow = draw.receivesShadows,
        });
    }
    const GlMesh* quad = meshes_.Find("Quad");
    if (quad == nullptr) return;
    for (const WorldTextDraw& draw : drawList_.texts) {
        // The item keeps a pointer to this texture until it is drawn, which happens before
        // Renderer ends the text cache's frame.
        const GlTexture& texture = texts_.Get(*draw.font, draw.pixelSize, *draw.text, 0, TextAlign::Center);
        if (texture.id == 0) continue;
        // The quad is 1 × 1, so the first two columns carry the text's full size: 200 pixels at
        // 0.01 units each make it 2 units wide. The third is a unit normal, not zero, because
        // DrawItems inverts this matrix.
        glm::mat4 model(1.0f);
        model[0] = glm::vec4(draw.right * (static_cast<float>(texture.width) * draw.unitsPerPixel), 0.0f);
        model[1] = glm::vec4(draw.up * (static_cast<float>(texture.height) * draw.unitsPerPixel), 0.0f);
        model[2] = glm::vec4(glm::normalize(glm::cross(draw.right, draw.up)), 0.0f);
        model[3] = glm::vec4(draw.centre, 1.0f);
        items_.push_back({
            .model = model,
            .mesh = quad,
            .color = draw.color,
            .texture = &texture,
            .translucent = true,
            .unlit = true,
            .depth = draw.depth,
        });
    }
}

// Decides for each item whether any caster's shadow could reach it, comparing bounding balls
// instead of shapes. `margin`, in world units, allows for the blur at a shadow's edge. Items on
// which no shadow can fall take the cheaper shader; with no casters that is all of them. Needs
// items_ resolved.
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

// Fits the light's view round the casters alone, so the map's texels are spent where shadows come
// from. It also leaves lightViewProjection_ and the items' shadow marks for DrawItems, and must
// therefore run before it.
void SceneRenderer::DrawShadows() {
    glm::vec3 low(1e9f);
    glm::vec3 high(-1e9f);
    bool any = false;
    for (const Item& item : items_) {
        if (!item.castsShadow) continue;
        const glm::vec3 at(item.model[3]);
        // The whole length of the longest axis, not half, is taken each way: a unit cube's corner
        // lies 0.87 from its middle, so any turn of it stays inside the box.
        const float reach =
            std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                      glm::length(glm::vec3(item.model[2]))});
        low = glm::min(low, at - reach);
        high = glm::max(high, at + reach);
        any = true;
    }
    // With nothing to cast, a small box about the origin keeps the matrix sensible; the pass still
    // runs, so the map is cleared of the last frame's shadows.
    if (!any) {
        low = glm::vec3(-1.0f);
        high = glm::vec3(1.0f);
    }
    const glm::vec3 centre = (low + high) * 0.5f;
    // Half the diagonal is the radius of a ball round the box, so the box fits whichever way the
    // light looks. A box 6 × 2 × 3 has a diagonal of 7 and a radius of 3.5. The lower limit keeps
    // the view from shrinking to nothing around tiny casters.
    const float radius = std::clamp(glm::length(high - low) * 0.5f, 1.0f, 40.0f);
    // The eye stands two radii from the centre, so the ball lies between one and three radii away,
    // well within the near and far planes. The z axis serves as up because the light comes mostly
    // along y, and up must not be parallel to the view.
    const glm::mat4 lightView =
        glm::lookAt(centre + kToLight * radius * 2.0f, centre, glm::vec3(0.0f, 0.0f, 1.0f));
    const glm::mat4 lightProjection = glm::ortho(-radius, radius, -radius, radius, 0.1f, radius * 4.0f);
    // The map is two radii wide, so at a radius of 10 a texel covers 20 / 512, about 0.04 units,
    // and the margin below is about 0.12.
    lightViewProjection_ = lightProjection * lightView;
    // The taps and the filter reach about three texels past a shadow's edge.
    MarkShadowed(3.0f * 2.0f * radius / static_cast<float>(kShadowSize));

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    // Set before the clear, since glClear changes depth only while depth writes are on.
    pipeline_.Use(kShadowPipeline);
    glClear(GL_DEPTH_BUFFER_BIT);
    depth_.program->Use();
    glUniformMatrix4fv(depth_.lightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection_));
    for (const Item& item : items_) {
        if (!item.castsShadow) continue;
        // A shadow is blurred and small on screen, so a coarse shape does for it whatever detail
        // the mesh itself is drawn at.
        const GlMesh* caster =
            item.meshName != nullptr ? meshes_.FindShadowCaster(*item.meshName) : item.mesh;
        glUniformMatrix4fv(depth_.model, 1, GL_FALSE, glm::value_ptr(item.model));
        glBindVertexArray(caster->vertexArray);
        glDrawElements(GL_TRIANGLES, caster->indexCount, GL_UNSIGNED_INT, nullptr);
    }
}

// Draws either the solid or the see-through items. Call it for the solid ones first: their depth
// then hides the see-through ones behind them. Needs DrawShadows to have run in this frame.
void SceneRenderer::DrawItems(const Camera& camera, bool translucent) {
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    // The camera is orthographic, so the direction to it is the same from every point, and one
    // halfway vector between it and the light serves the whole scene.
    const glm::vec3 toCamera = -camera.GetGameObject().GetTransform().Forward();
    const glm::vec3 halfway = glm::normalize(kToLight + toCamera);
    // Both variants are prepared up front, because the loop below may switch between them and
    // uniforms are not shared by programs.
    for (const LitProgram& lit : lit_[translucent ? 1 : 0]) {
        lit.program->Use();
        glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniformMatrix4fv(lit.lightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection_));
        glUniform3fv(lit.toCamera, 1, glm::value_ptr(toCamera));
        glUniform3fv(lit.halfway, 1, glm::value_ptr(halfway));
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    // Back to unit 0, where the pictures bound below and in DrawParticles belong.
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
            // Whether an item is shadowed outranks its depth, so a far shadowed item is drawn
            // before a near unshadowed one. The depth test keeps the picture right in any order of
            // solid things.
            if (a->shadowed != b->shadowed) return a->shadowed;
            return a->depth > b->depth;
        });
    // Only what changes from one draw to the next is set again.
    const LitProgram* lit = nullptr;
    // -1 matches neither 0 nor 1, so the flag is sent at the first draw and again after each
    // change of program, whose own copy may differ. Zero names no texture or vertex array in
    // OpenGL, so those are bound at the first draw too.
    int unlit = -1;
    unsigned texture = 0;
    unsigned vertexArray = 0;
    for (const Item* item : order_) {
        if (const LitProgram* want = &lit_[translucent ? 1 : 0][item->shadowed ? 1 : 0]; want != lit) {
            lit = want;
            lit->program->Use();
            unlit = -1;
        }
        // The inverse transpose keeps normals at right angles to a surface that is stretched
        // unevenly: where x is doubled, the normal's x is halved. Its length changes as well.
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item->model)));
        glUniformMatrix4fv(lit->model, 1, GL_FALSE, glm::value_ptr(item->model));
        glUniformMatrix3fv(lit->normal, 1, GL_FALSE, glm::value_ptr(normal));
        glUniform4fv(lit->color, 1, glm::value_ptr(item->color));
        if (const int want = item->unlit ? 1 : 0; want != unlit) {
            unlit = want;
            glUniform1i(lit->unlit, unlit);
        }
        pipeline_.Use(LitPipeline(translucent, item->closed));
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

// Sends all particles to the GPU at once, then draws them batch by batch, as only the picture
// changes between emitters. Batches go in hierarchy order and are not sorted by depth. It comes
// after the items, so that solid things already drawn can hide particles.
void SceneRenderer::DrawParticles(const Camera& camera) {
    const std::vector<Particle>& particles = drawList_.particles;
    if (particles.empty()) return;
    particleVertices_.clear();
    // Six corners of ten floats each make 60 floats a particle, so the vector grows once at most.
    particleVertices_.reserve(particles.size() * 60);
    // Two triangles make a square; the corners are offsets from its middle in units of its size,
    // sent with the size in every vertex.
    static constexpr float kCorners[6][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f},
                                             {-0.5f, -0.5f}, {0.5f, 0.5f},  {-0.5f, 0.5f}};
    for (const Particle& particle : particles)
        for (const auto& corner : kCorners)
            particleVertices_.insert(
                particleVertices_.end(),
                {particle.position.x, particle.position.y, particle.position.z, corner[0], corner[1],
                 particle.size, particle.color.r, particle.color.g, particle.color.b, particle.color.a});
    glBindVertexArray(particleArray_);
    FillStreamBuffer(particleBuffer_, particleCapacity_, particleVertices_.data(),
                     particleVertices_.size() * sizeof(float));
    pipeline_.Use(kParticlePipeline);
    particle_.program->Use();
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    glUniformMatrix4fv(particle_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    const Transform& eye = camera.GetGameObject().GetTransform();
    glUniform3fv(particle_.right, 1, glm::value_ptr(eye.Right()));
    glUniform3fv(particle_.up, 1, glm::value_ptr(eye.Up()));
    for (const ParticleBatchDraw& batch : drawList_.particleBatches) {
        const GlTexture* texture = textures_.Find(*batch.picture);
        // Without a picture the shader draws soft dots, and white is bound so that the sampler
        // still has a valid texture.
        glUniform1i(particle_.softDot, texture == nullptr ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, texture != nullptr ? texture->id : textures_.White().id);
        // Batches count particles, the buffer holds six vertices for each: first 10 and count 5
        // become vertices 60 to 89.
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first * 6),
                     static_cast<GLsizei>(batch.count * 6));
    }
}

// Draws one triangle over the whole screen, with no vertex buffer behind it. It relies on Draw
// having set the sky's pipeline.
void SceneRenderer::DrawBackdrop(const Camera& camera) {
    sky_.program->Use();
    glUniform3f(sky_.color, camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b);
    glBindVertexArray(emptyArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void SceneRenderer::Draw(const Scene& scene, const glm::ivec2& size) {
    const Camera* camera = FindMainCamera(scene);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    // The interface's pass of the frame before has changed the context since.
    pipeline_.Forget();
    // This comes before either clear below, because its depth writes let the clear reach the depth
    // buffer.
    pipeline_.Use(kSkyPipeline);
    // Without a camera the frame is plain black; no sky hides the old picture here, so colour has
    // to be cleared as well.
    if (camera == nullptr) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // The sky covers every pixel, so only depth needs clearing.
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawBackdrop(*camera);
    CollectScene(scene, *camera, size.y, drawList_);
    Resolve();
    DrawShadows();
    // DrawShadows leaves its own framebuffer and its 512 × 512 viewport set, so the window's are
    // put back before anything visible is drawn.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    DrawItems(*camera, false);
    DrawItems(*camera, true);
    DrawParticles(*camera);
    // Leaves no vertex array bound, so that later buffer bindings cannot change the last one used
    // here.
    glBindVertexArray(0);
}

}  // namespace engine::frontend
