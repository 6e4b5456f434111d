/*
 * Applies a GlPipeline to the current OpenGL context, calling OpenGL just for the flags that
 * differ from the remembered pipeline. With nothing remembered, it sets all of them and the shared
 * state as well.
 */
#include "engine/frontend/gl_pipeline.h"

#include "engine/frontend/gl.h"

namespace engine::frontend {
namespace {

void Switch(GLenum capability, bool on) {
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

}  // namespace

void GlPipelineState::Use(const GlPipeline& pipeline) {
    if (!current_) {
        // What no pipeline changes: set once, as every pass wants it.
        glDepthFunc(GL_LEQUAL);
        glCullFace(GL_BACK);
        // Alpha has its own weights: 0.5 drawn over 0 leaves 0.5, where the colour weights would
        // leave 0.25.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_SCISSOR_TEST);
    }
    const bool all = !current_;
    if (all || current_->depthTest != pipeline.depthTest) Switch(GL_DEPTH_TEST, pipeline.depthTest);
    if (all || current_->depthWrite != pipeline.depthWrite)
        glDepthMask(pipeline.depthWrite ? GL_TRUE : GL_FALSE);
    if (all || current_->alphaBlend != pipeline.alphaBlend) Switch(GL_BLEND, pipeline.alphaBlend);
    if (all || current_->cullBackFaces != pipeline.cullBackFaces)
        Switch(GL_CULL_FACE, pipeline.cullBackFaces);
    if (all || current_->clockwiseFront != pipeline.clockwiseFront)
        glFrontFace(pipeline.clockwiseFront ? GL_CW : GL_CCW);
    // Stored last, since the comparisons need the former pipeline.
    current_ = pipeline;
}

}  // namespace engine::frontend
