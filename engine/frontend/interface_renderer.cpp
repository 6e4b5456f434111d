#include "engine/frontend/interface_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/frontend/gl.h"

#include "engine/frontend/shader_sources.h"
#include "engine/frontend/stream_buffer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_draw_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::frontend {
namespace {

glm::vec2 Along(const std::array<glm::vec2, 4>& corners, const glm::vec2& fraction) {
    return corners[0] + (corners[3] - corners[0]) * fraction.x + (corners[1] - corners[0]) * fraction.y;
}

template <typename Enum>
float Code(Enum code) {
    return static_cast<float>(static_cast<int>(code));
}

InterfaceShape ShapeOf(ImageShape shape) {
    switch (shape) {
        case ImageShape::Rectangle:
            return InterfaceShape::Plain;
        case ImageShape::RoundedRectangle:
            return InterfaceShape::Rounded;
        case ImageShape::Ellipse:
            return InterfaceShape::Ellipse;
    }
    return InterfaceShape::Plain;
}

InterfaceFill FillOf(const Image& image) {
    if (image.type != ImageType::Filled) return InterfaceFill::Whole;
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            return InterfaceFill::Across;
        case FillMethod::Vertical:
            return InterfaceFill::Upward;
        case FillMethod::Radial360:
            return InterfaceFill::Round;
    }
    return InterfaceFill::Whole;
}

// The shader's names for the codes, so that it reads the same list the vertices are written with.
std::string CodeDefines() {
    std::string defines;
    const auto define = [&](const char* name, auto code) {
        defines.append("#define ").append(name).append(" ").append(std::to_string(static_cast<int>(code)));
        defines.push_back('\n');
    };
    define("SHAPE_PLAIN", InterfaceShape::Plain);
    define("SHAPE_ROUNDED", InterfaceShape::Rounded);
    define("SHAPE_ELLIPSE", InterfaceShape::Ellipse);
    define("FILL_WHOLE", InterfaceFill::Whole);
    define("FILL_ACROSS", InterfaceFill::Across);
    define("FILL_UPWARD", InterfaceFill::Upward);
    define("FILL_ROUND", InterfaceFill::Round);
    return defines;
}

// Alpha blending over the 3D picture, nothing tested or written in depth.
constexpr GlPipeline kInterfacePipeline{.alphaBlend = true};

float ScaleOf(const InterfaceDrawItem& item) {
    return item.canvas != nullptr ? item.canvas->ScaleFactor() : 1.0f;
}

}  // namespace

glm::vec2 PlaceTextBlock(const glm::vec2& rectSize, const glm::vec2& blockSize, int alignment) {
    const int column = alignment % 3;  // Left, centre, right.
    const int row = alignment / 3;     // Upper, middle, lower.
    const glm::vec2 room = rectSize - blockSize;
    const float x = column == 0 ? 0.0f : column == 1 ? room.x * 0.5f : room.x;
    const float y = row == 0 ? room.y : row == 1 ? room.y * 0.5f : 0.0f;
    return {x, y};
}

InterfaceRenderer::InterfaceRenderer(TextureLibrary& textures, TextCache& texts)
    : textures_(textures), texts_(texts) {
    program_ = std::make_unique<GlProgram>(shaders::kInterfaceVert, shaders::kInterfaceFrag, CodeDefines());
    screenAt_ = program_->Uniform("uScreen");
    program_->Use();
    glUniform1i(program_->Uniform("uTexture"), 0);
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, shape)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, fill)));
    glBindVertexArray(0);
}

InterfaceRenderer::~InterfaceRenderer() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void InterfaceRenderer::AddQuad(const std::array<glm::vec2, 4>& corners, const glm::vec4& color,
                                const glm::vec4& shape, const glm::vec4& fill, unsigned texture,
                                const std::optional<Rect>& clip, const glm::vec2& uvMin,
                                const glm::vec2& uvMax) {
    const bool sameClip =
        !batches_.empty() && batches_.back().clip.has_value() == clip.has_value() &&
        (!clip || (batches_.back().clip->min == clip->min && batches_.back().clip->max == clip->max));
    if (batches_.empty() || batches_.back().texture != texture || !sameClip)
        batches_.push_back({texture, clip, vertices_.size(), 0});
    const glm::vec2 uv[4] = {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}};
    for (const int i : {0, 1, 2, 0, 2, 3})
        vertices_.push_back({corners[static_cast<std::size_t>(i)], uv[i], color, shape, fill});
    batches_.back().count += 6;
}

void InterfaceRenderer::AddImage(const InterfaceDrawItem& item) {
    const auto& image = static_cast<const Image&>(*item.graphic);
    const float width = glm::distance(item.corners[0], item.corners[3]);
    const float height = glm::distance(item.corners[0], item.corners[1]);
    const RectTransform* rect = image.Rectangle();
    const float laidOutWidth = rect != nullptr ? rect->Size().x * ScaleOf(item) : width;
    const float shown = laidOutWidth > 0.0f ? width / laidOutWidth : 1.0f;
    if (image.type == ImageType::Filled && image.FillAmount() <= 0.0f) return;
    const GlTexture* texture = textures_.Find(image.sprite);
    AddQuad(item.corners, item.color,
            {Code(ShapeOf(image.shape)), image.cornerRadius * ScaleOf(item) * shown, width, height},
            {Code(FillOf(image)), image.FillAmount(), texture != nullptr ? 1.0f : 0.0f, 0.0f},
            texture != nullptr ? texture->id : textures_.White().id, item.clip);
}

void InterfaceRenderer::AddText(const InterfaceDrawItem& item) {
    const auto& text = static_cast<const Text&>(*item.graphic);
    if (text.text.empty()) return;
    const RectTransform* rect = text.Rectangle();
    const float scale = ScaleOf(item);
    const glm::vec2 laidOut = rect != nullptr ? rect->Size() * scale
                                              : glm::vec2(glm::distance(item.corners[0], item.corners[3]),
                                                          glm::distance(item.corners[0], item.corners[1]));
    if (laidOut.x <= 0.0f || laidOut.y <= 0.0f) return;
    // A text's font size is the height of its line.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * scale / kLineSpacing)));
    const int alignment = static_cast<int>(text.alignment);
    const TextAlign align = alignment % 3 == 0   ? TextAlign::Left
                            : alignment % 3 == 1 ? TextAlign::Center
                                                 : TextAlign::Right;
    const GlTexture& block =
        texts_.Get(text.font, pixelSize, text.text, static_cast<int>(std::ceil(laidOut.x)), align);
    if (block.id == 0) return;
    const glm::vec2 blockSize(static_cast<float>(block.width), static_cast<float>(block.height));
    const glm::vec2 at = PlaceTextBlock(laidOut, blockSize, alignment);
    const glm::vec2 low = at / laidOut;
    const glm::vec2 high = (at + blockSize) / laidOut;
    const std::array<glm::vec2, 4> corners = {Along(item.corners, low), Along(item.corners, {low.x, high.y}),
                                              Along(item.corners, high),
                                              Along(item.corners, {high.x, low.y})};
    AddQuad(corners, item.color, {Code(InterfaceShape::Plain), 0.0f, blockSize.x, blockSize.y},
            {Code(InterfaceFill::Whole), 1.0f, 1.0f, 0.0f}, block.id, item.clip);
}

void InterfaceRenderer::Draw(const Scene& scene, const glm::ivec2& size) {
    vertices_.clear();
    batches_.clear();
    for (const InterfaceDrawItem& item : CollectInterface(scene)) {
        if (item.graphic == nullptr || item.color.a <= 0.0f) continue;
        if (item.clip && item.clip->IsEmpty()) continue;
        if (dynamic_cast<const Image*>(item.graphic) != nullptr)
            AddImage(item);
        else if (dynamic_cast<const Text*>(item.graphic) != nullptr)
            AddText(item);
    }
    if (vertices_.empty()) return;
    glViewport(0, 0, size.x, size.y);
    // The scene's pass has changed the context since this pass last drew.
    pipeline_.Forget();
    pipeline_.Use(kInterfacePipeline);
    program_->Use();
    glUniform2f(screenAt_, static_cast<float>(size.x), static_cast<float>(size.y));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
    FillStreamBuffer(vertexBuffer_, vertexCapacity_, vertices_.data(), vertices_.size() * sizeof(Vertex));
    for (const Batch& batch : batches_) {
        if (batch.clip) {
            glEnable(GL_SCISSOR_TEST);
            const auto x = static_cast<GLint>(std::floor(batch.clip->min.x));
            const auto y = static_cast<GLint>(std::floor(batch.clip->min.y));
            glScissor(x, y, static_cast<GLsizei>(std::ceil(batch.clip->max.x)) - x,
                      static_cast<GLsizei>(std::ceil(batch.clip->max.y)) - y);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace engine::frontend
