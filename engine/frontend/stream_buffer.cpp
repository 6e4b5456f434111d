#include "engine/frontend/stream_buffer.h"

#include "engine/frontend/gl.h"

namespace engine::frontend {

std::size_t StreamCapacity(std::size_t capacity, std::size_t needed) {
    return needed <= capacity ? capacity : needed * 2;
}

void FillStreamBuffer(unsigned buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (const std::size_t wanted = StreamCapacity(capacity, bytes); wanted != capacity) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(wanted), nullptr, GL_DYNAMIC_DRAW);
        capacity = wanted;
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace engine::frontend
