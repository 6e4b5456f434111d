#pragma once

#include <cstddef>

namespace engine::frontend {

// The bytes a vertex buffer refilled every frame should hold when it holds `capacity` and `needed` must
// fit: unchanged while they fit, else twice what is needed, so that a scene whose particles or interface
// grow a little at a time settles after a few frames instead of making new storage in every one.
std::size_t StreamCapacity(std::size_t capacity, std::size_t needed);

// Binds `buffer` as the array buffer and copies `bytes` bytes of `data` into its start; its storage, of
// `capacity` bytes, is made anew (and `capacity` updated) only when they do not fit.
void FillStreamBuffer(unsigned buffer, std::size_t& capacity, const void* data, std::size_t bytes);

}  // namespace engine::frontend
