#include "engine/frontend/mesh_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace engine::frontend {
namespace {

// How round the cube's edges are, in its own units: a tile slab scaled to 0.94 × 0.15 × 0.94 keeps a soft
// rim without losing its flat top.
constexpr float kCubeEdgeRadius = 0.08f;
// Steps across each rounded edge at the finest detail, per face.
constexpr int kFinestCubeEdgeSteps = 4;
// At the finest detail: enough for a smooth outline on the title's wide snowfield.
constexpr int kFinestSphereSegments = 64;
// Most a cut outline may stray from the curve, in pixels.
constexpr float kMostOutlineError = 0.5f;

int CubeEdgeSteps(int detail) { return kFinestCubeEdgeSteps >> detail; }
int SphereSegments(int detail) { return kFinestSphereSegments >> detail; }
int ClampDetail(int detail) { return std::clamp(detail, kFinestDetail, kCoarsestDetail); }

std::uint32_t Index(const MeshData& mesh) { return static_cast<std::uint32_t>(mesh.vertices.size()); }

// The triangle a, b, c, turned so that it winds counter-clockwise about `facing`.
void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 facing) {
    const glm::vec3 pa = mesh.vertices[a].position;
    const glm::vec3 turn = glm::cross(mesh.vertices[b].position - pa, mesh.vertices[c].position - pa);
    if (glm::dot(turn, facing) < 0.0f) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Grid vertices numbered row by row (`columns` to a row); each cell becomes two triangles.
void AddGridTriangles(MeshData& mesh, std::uint32_t first, int columns, int rows) {
    for (int row = 0; row + 1 < rows; ++row) {
        for (int column = 0; column + 1 < columns; ++column) {
            const std::uint32_t a = first + static_cast<std::uint32_t>(row * columns + column);
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + static_cast<std::uint32_t>(columns);
            const std::uint32_t d = c + 1;
            const glm::vec3 facing = mesh.vertices[a].normal + mesh.vertices[b].normal +
                                     mesh.vertices[c].normal + mesh.vertices[d].normal;
            AddTriangle(mesh, a, b, d, facing);
            AddTriangle(mesh, a, d, c, facing);
        }
    }
}

// Where the grid lines of a cube face fall along one of its sides: dense across the rounded edges, one
// flat span between. The spacing makes the rounding's steps equal in angle.
std::vector<float> CubeFaceLines(int edgeSteps) {
    std::vector<float> lines;
    const float inner = 0.5f - kCubeEdgeRadius;
    const float quarter = glm::quarter_pi<float>();
    const auto steps = static_cast<float>(edgeSteps);
    for (int step = 0; step <= edgeSteps; ++step) {
        const float angle = quarter * (1.0f - static_cast<float>(step) / steps);
        lines.push_back(-inner - kCubeEdgeRadius * std::tan(angle));
    }
    for (int step = edgeSteps; step >= 0; --step) {
        const float angle = quarter * (1.0f - static_cast<float>(step) / steps);
        lines.push_back(inner + kCubeEdgeRadius * std::tan(angle));
    }
    return lines;
}

struct CubeFace {
    glm::vec3 normal;
    glm::vec3 right;  // Where u grows: the picture reads upright from outside the face.
    glm::vec3 up;     // Where v grows.
};

// Each face is a flat grid on the unit cube, pulled onto a box whose edges are quarter circles: a point
// moves to the nearest point of the inner box, then out by the edge radius along the way it came.
MeshData RoundedCube(int edgeSteps) {
    constexpr std::array<CubeFace, 6> faces{{
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    }};
    const std::vector<float> lines = CubeFaceLines(edgeSteps);
    const int count = static_cast<int>(lines.size());
    const glm::vec3 inner(0.5f - kCubeEdgeRadius);
    MeshData mesh;
    for (const CubeFace& face : faces) {
        const std::uint32_t first = Index(mesh);
        for (const float along : lines) {
            for (const float across : lines) {
                const glm::vec3 onCube = face.normal * 0.5f + face.right * across + face.up * along;
                const glm::vec3 core = glm::clamp(onCube, -inner, inner);
                const glm::vec3 normal = glm::normalize(onCube - core);
                mesh.vertices.push_back(
                    {core + normal * kCubeEdgeRadius, normal, {across + 0.5f, along + 0.5f}});
            }
        }
        AddGridTriangles(mesh, first, count, count);
    }
    return mesh;
}

MeshData Sphere(int segments) {
    const int rings = segments / 2;
    const auto across = static_cast<float>(segments);
    MeshData mesh;
    const float pi = glm::pi<float>();
    const auto point = [&](float u, float v) {
        const float latitude = (v - 0.5f) * pi;
        const float longitude = (u - 0.5f) * 2.0f * pi;
        const glm::vec3 normal{std::cos(latitude) * std::sin(longitude), std::sin(latitude),
                               -std::cos(latitude) * std::cos(longitude)};
        mesh.vertices.push_back({normal * 0.5f, normal, {u, v}});
    };
    // The bottom pole first, one corner per triangle in the middle of its span of u; then the rings
    // upwards, each closed by a second vertex on the seam; then the top pole. The seam lies at the back
    // (+z), so that the middle of the picture faces −z with u growing towards +x.
    const int ringLength = segments + 1;
    for (int segment = 0; segment < segments; ++segment)
        point((static_cast<float>(segment) + 0.5f) / across, 0.0f);
    for (int ring = 1; ring < rings; ++ring)
        for (int segment = 0; segment <= segments; ++segment)
            point(static_cast<float>(segment) / across, static_cast<float>(ring) / static_cast<float>(rings));
    for (int segment = 0; segment < segments; ++segment)
        point((static_cast<float>(segment) + 0.5f) / across, 1.0f);

    const auto at = [&](int ring, int segment) {
        return static_cast<std::uint32_t>(segments + (ring - 1) * ringLength + segment);
    };
    const std::uint32_t topPole = at(rings, 0);
    for (int segment = 0; segment < segments; ++segment) {
        const std::uint32_t pole = static_cast<std::uint32_t>(segment);
        AddTriangle(mesh, pole, at(1, segment), at(1, segment + 1), mesh.vertices[pole].normal);
        const std::uint32_t top = topPole + static_cast<std::uint32_t>(segment);
        AddTriangle(mesh, top, at(rings - 1, segment), at(rings - 1, segment + 1), mesh.vertices[top].normal);
    }
    for (int ring = 1; ring + 1 < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            const std::uint32_t a = at(ring, segment);
            const std::uint32_t b = at(ring, segment + 1);
            const std::uint32_t c = at(ring + 1, segment);
            const std::uint32_t d = at(ring + 1, segment + 1);
            const glm::vec3 facing = mesh.vertices[b].normal + mesh.vertices[c].normal;
            AddTriangle(mesh, a, b, d, facing);
            AddTriangle(mesh, a, d, c, facing);
        }
    }
    return mesh;
}

// A unit square with corners at ±0.5 along `right` and `up`, facing `normal`.
MeshData Square(glm::vec3 right, glm::vec3 up, glm::vec3 normal) {
    MeshData mesh;
    for (const float along : {-0.5f, 0.5f})
        for (const float across : {-0.5f, 0.5f})
            mesh.vertices.push_back({right * across + up * along, normal, {across + 0.5f, along + 0.5f}});
    AddGridTriangles(mesh, 0, 2, 2);
    return mesh;
}

}  // namespace

float OutlineError(std::string_view name, int detail, float pixelsAcross) {
    detail = ClampDetail(detail);
    // A circle of radius r cut into arcs of angle a strays r (1 - cos(a / 2)) from it mid-arc.
    const auto sagitta = [](float radius, float arc) { return radius * (1.0f - std::cos(arc * 0.5f)); };
    if (name == "Sphere")
        return sagitta(pixelsAcross * 0.5f,
                       glm::two_pi<float>() / static_cast<float>(SphereSegments(detail)));
    // Each face rounds its half of an edge, an eighth of a turn, in its steps.
    if (name == "Cube")
        return sagitta(pixelsAcross * kCubeEdgeRadius,
                       glm::quarter_pi<float>() / static_cast<float>(CubeEdgeSteps(detail)));
    return 0.0f;
}

int DetailFor(std::string_view name, float pixelsAcross) {
    if (name != "Sphere" && name != "Cube") return kFinestDetail;
    int detail = kCoarsestDetail;
    while (detail > kFinestDetail && OutlineError(name, detail, pixelsAcross) > kMostOutlineError) --detail;
    return detail;
}

MeshData BuiltInMesh(std::string_view name, int detail) {
    detail = ClampDetail(detail);
    if (name == "Cube") return RoundedCube(CubeEdgeSteps(detail));
    if (name == "Sphere") return Sphere(SphereSegments(detail));
    if (name == "Plane") return Square({1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    if (name == "Quad") return Square({1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    return {};
}

}  // namespace engine::frontend
