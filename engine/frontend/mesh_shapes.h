#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine::frontend {

// One corner of a triangle. `uv` (0, 0) is the bottom-left of a picture and (1, 1) its top-right.
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;  // Unit length, pointing out of the surface.
    glm::vec2 uv;
};

// Triangles as three indices each. Front faces wind counter-clockwise about their normal: for the corners
// a, b, c of a triangle, cross(b - a, c - a) points the way the surface faces.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// The geometry of a built-in mesh, in the sizes and facings MeshRenderer names them with, made smooth
// enough to look finished:
// - "Cube": 1 × 1 × 1 about the origin, its edges and corners rounded; each face shows the whole
//   picture, the top one like "Plane".
// - "Sphere": diameter 1 about the origin; u runs once around the y axis, v from the bottom pole (0) to
//   the top (1).
// - "Plane": 1 × 1 in x–z at y = 0, facing up (+y); u along +x, v along +z.
// - "Quad": 1 × 1 in x–y at z = 0, facing −z; u along +x, v along +y.
// Any other name gives an empty mesh.
MeshData BuiltInMesh(std::string_view name);

}  // namespace engine::frontend
