#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/frontend/mesh_shapes.h"
#include "engine/frontend/particle_field.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace engine::frontend {

// A mesh to draw. Names point into the scene's components and hold until its tree next changes; the
// renderer finds the mesh and the picture they name.
struct MeshDraw {
    glm::mat4 model{1.0f};
    // A built-in mesh's name (see BuiltInMesh), cut at `detail`, the coarsest its size on screen allows.
    const std::string* mesh = nullptr;
    int detail = kFinestDetail;
    Color color{1.0f};
    // The material's picture (empty: plain colour). When the object plays an animation, `pictureState` is
    // its state's name, and the picture named by both together ("ZeroFace" + "Blink") is worn if it exists.
    const std::string* picture = nullptr;
    const std::string* pictureState = nullptr;
    // A closed shape: its inside is never seen, so its back faces need no drawing. Planes and quads are
    // open.
    bool closed = true;
    // At least three tenths as tall as it is wide. Thin slabs lie on the board with nothing under them to
    // darken, so only what stands up (and is solid) casts a shadow.
    bool standsUp = false;
    // The renderer's own say: whether it may cast a shadow at all, and whether shadows show on it.
    bool castsShadows = true;
    bool receivesShadows = true;
    // Its middle along the camera's view, in the view's space: greater is nearer.
    float depth = 0.0f;
};

// A text standing in the world (a Text on an object without an interface rectangle), set at `pixelSize`
// and drawn `unitsPerPixel` world units to a pixel of the set text, centred on `centre`, across `right`
// and up `up` (unit vectors of the object's plane, turned so it reads the right way round).
struct WorldTextDraw {
    const std::string* font = nullptr;
    const std::string* text = nullptr;
    int pixelSize = 12;
    float unitsPerPixel = 0.01f;
    glm::vec3 centre{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    Color color{1.0f};
    float depth = 0.0f;
};

// The particles of one emitter: `count` from `first` in the list's particles, wearing `picture` (soft dots
// when it is empty).
struct ParticleBatchDraw {
    const std::string* picture = nullptr;
    std::size_t first = 0;
    std::size_t count = 0;
};

// What the 3D pass draws in one frame, each list in hierarchy order.
struct SceneDrawList {
    std::vector<MeshDraw> meshes;
    std::vector<WorldTextDraw> texts;
    std::vector<Particle> particles;
    std::vector<ParticleBatchDraw> particleBatches;
};

// What `camera` sees of `scene` in a frame `frameHeight` pixels high: every shown mesh renderer with some
// colour, every world text with something to say and every playing emitter's particles, on the layers the
// camera draws. The lists are filled anew and keep their storage from frame to frame. Needs no window.
void CollectScene(const Scene& scene, const Camera& camera, int frameHeight, SceneDrawList& list);

}  // namespace engine::frontend
