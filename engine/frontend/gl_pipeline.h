#pragma once

#include <optional>

namespace engine::frontend {

// The fixed-function state of one kind of draw, named together as sokol's pipeline objects name it: a
// pass says which pipeline it draws with instead of switching flags one by one.
struct GlPipeline {
    // Tested against the depth buffer: a pixel as near as the nearest drawn there, or nearer, is drawn.
    bool depthTest = false;
    bool depthWrite = false;
    // Blended over what is there by its alpha; otherwise it replaces it.
    bool alphaBlend = false;
    // Back faces are skipped (a closed shape's inside is never seen).
    bool cullBackFaces = false;
    // Which winding is a front face on screen: the scene's camera mirrors the world, which turns it round.
    bool clockwiseFront = false;

    bool operator==(const GlPipeline&) const = default;
};

// Sets pipelines on the OpenGL context, each state only where it differs from the last one set. Nothing
// else may change that state between Forget and the draws that follow.
class GlPipelineState {
public:
    void Use(const GlPipeline& pipeline);
    // Sets every state at the next Use: another pass may have changed any of them.
    void Forget() { current_.reset(); }

private:
    std::optional<GlPipeline> current_;
};

}  // namespace engine::frontend
