#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/frontend/gl_pipeline.h"
#include "engine/frontend/gl_program.h"
#include "engine/frontend/text_cache.h"
#include "engine/frontend/texture_library.h"
#include "engine/ui/rect.h"

namespace engine {
class Scene;
struct InterfaceDrawItem;
}  // namespace engine

namespace engine::frontend {

// Where a text block of `blockSize` pixels sits in an element of `rectSize` pixels: the bottom-left
// corner of the block, from the element's bottom-left, by the text's alignment.
glm::vec2 PlaceTextBlock(const glm::vec2& rectSize, const glm::vec2& blockSize, int alignment);

// The codes a vertex gives the interface shader for its element's outline and fill. The shader is
// compiled with them as defines (SHAPE_ROUNDED, FILL_ROUND, ...), so the two read one list.
enum class InterfaceShape : int { Plain, Rounded, Ellipse };
enum class InterfaceFill : int { Whole, Across, Upward, Round };

// The interface pass: the interface draw list, back to front, in screen pixels over the 3D picture, with
// alpha blending and each element clipped to its masks. Shapes (rounded rectangles, ellipses, fills in
// a direction or round the centre) are worked out per pixel with smooth edges; texts are set by the
// font set and kept as textures. Draws go out in batches, one per change of picture or clip.
class InterfaceRenderer {
public:
    InterfaceRenderer(TextureLibrary& textures, TextCache& texts);
    ~InterfaceRenderer();
    InterfaceRenderer(const InterfaceRenderer&) = delete;
    InterfaceRenderer& operator=(const InterfaceRenderer&) = delete;

    void Draw(const Scene& scene, const glm::ivec2& size);

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec4 shape;  // An InterfaceShape, corner radius, width, height in pixels.
        glm::vec4 fill;   // An InterfaceFill, amount, textured.
    };
    struct Batch {
        unsigned texture;
        std::optional<Rect> clip;
        std::size_t first;
        std::size_t count;
    };
    void AddQuad(const std::array<glm::vec2, 4>& corners, const glm::vec4& color, const glm::vec4& shape,
                 const glm::vec4& fill, unsigned texture, const std::optional<Rect>& clip,
                 const glm::vec2& uvMin = glm::vec2(0.0f), const glm::vec2& uvMax = glm::vec2(1.0f));
    void AddImage(const InterfaceDrawItem& item);
    void AddText(const InterfaceDrawItem& item);

    TextureLibrary& textures_;
    TextCache& texts_;
    std::unique_ptr<GlProgram> program_;
    int screenAt_ = -1;
    GlPipelineState pipeline_;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    std::size_t vertexCapacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace engine::frontend
