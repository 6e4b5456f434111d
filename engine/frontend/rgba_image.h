#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::frontend {

// A picture as 8-bit red, green, blue and opacity, the top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // The pixel at column x, row y counted from the top.
    const std::uint8_t* At(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)) *
                       4];
    }
};

// Reads a PNG file; none when it cannot be read, with the reason in `error`.
std::optional<RgbaImage> ReadPng(const std::filesystem::path& path, std::string& error);
// Writes a PNG file; false when it cannot be written.
bool WritePng(const std::filesystem::path& path, const RgbaImage& image);

}  // namespace engine::frontend
