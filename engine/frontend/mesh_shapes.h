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

// How finely a rounded shape is cut, from kFinestDetail (0) to kCoarsestDetail. Each level halves the
// sphere's segments and rings (64 × 32, 32 × 16, 16 × 8) and the steps in which each face of the cube rounds
// its half of an edge (4, 2, 1). Flat shapes have one form at every level.
constexpr int kFinestDetail = 0;
constexpr int kCoarsestDetail = 2;

// The coarsest level of the shape `name` whose outline strays less than half a pixel from the true curve
// when the shape spans `pixelsAcross` pixels along its longest axis: without multisampling an edge is
// already rough by that much, so a finer cut would not be seen. Unknown and flat shapes take the finest.
int DetailFor(std::string_view name, float pixelsAcross);

// How far, in pixels, the outline of `name` cut at `detail` strays at most from its curve when the shape
// spans `pixelsAcross` pixels: the sagitta of one segment of the sphere's middle, or of one step across
// the cube's rounded edge. Zero for flat and unknown shapes.
float OutlineError(std::string_view name, int detail, float pixelsAcross);

// The geometry of a built-in mesh, in the sizes and facings MeshRenderer names them with, made smooth
// enough to look finished at `detail`:
// - "Cube": 1 × 1 × 1 about the origin, its edges and corners rounded; each face shows the whole
//   picture, the top one like "Plane".
// - "Sphere": diameter 1 about the origin; u runs once around the y axis, v from the bottom pole (0) to
//   the top (1).
// - "Plane": 1 × 1 in x–z at y = 0, facing up (+y); u along +x, v along +z.
// - "Quad": 1 × 1 in x–y at z = 0, facing −z; u along +x, v along +y.
// Any other name gives an empty mesh.
MeshData BuiltInMesh(std::string_view name, int detail = kFinestDetail);

}  // namespace engine::frontend
