#pragma once

#include <string>
#include <utility>

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace engine {

// The look of a surface: a colour and a picture laid over it (multiplied).
struct Material {
    Color color = colors::White;
    // The picture's asset name; empty is plain colour.
    std::string mainTexture;
};

// Draws a mesh at its object's place, turned and scaled with it, while the object is active and on a layer
// the camera draws. Meshes are named: the built-in "Cube", "Sphere", "Plane" (1 × 1 in x–z, facing up),
// "Quad" (1 × 1 in x–y, facing −z), or a model asset's name.
class MeshRenderer : public Component {
public:
    std::string mesh = "Cube";
    Material material;
    // Hides the mesh without switching the object off.
    bool visible = true;
    // Whether it darkens what lies beyond it from the sun, where it stands up enough to throw a shadow.
    bool castsShadows = true;
    // Whether shadows show on it: ground below the board would catch them through tiles, which cast none.
    bool receivesShadows = true;

    const std::string& MainTexture() const { return material.mainTexture; }
    void SetMainTexture(std::string texture) { material.mainTexture = std::move(texture); }
};

}  // namespace engine
