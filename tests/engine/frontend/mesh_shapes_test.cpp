#include "engine/frontend/mesh_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <tuple>

namespace engine::frontend {
namespace {

struct Bounds {
    glm::vec3 min{1e9f};
    glm::vec3 max{-1e9f};
};

Bounds BoundsOf(const MeshData& mesh) {
    Bounds bounds;
    for (const MeshVertex& vertex : mesh.vertices) {
        bounds.min = glm::min(bounds.min, vertex.position);
        bounds.max = glm::max(bounds.max, vertex.position);
    }
    return bounds;
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

struct ShapeCase {
    const char* name;
    glm::vec3 min;
    glm::vec3 max;
    bool closed;  // A solid: every edge is shared by exactly two triangles.
};

void PrintTo(const ShapeCase& shape, std::ostream* out) { *out << shape.name; }

class BuiltInMeshTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(BuiltInMeshTest, HasTheEnginesSizeUnitNormalsAndOutwardWinding) {
    const ShapeCase& shape = GetParam();
    const MeshData mesh = BuiltInMesh(shape.name);
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);

    const Bounds bounds = BoundsOf(mesh);
    ExpectNear(bounds.min, shape.min, "lowest corner");
    ExpectNear(bounds.max, shape.max, "highest corner");

    for (const MeshVertex& vertex : mesh.vertices) {
        EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-5f);
        EXPECT_GE(vertex.uv.x, 0.0f);
        EXPECT_LE(vertex.uv.x, 1.0f);
        EXPECT_GE(vertex.uv.y, 0.0f);
        EXPECT_LE(vertex.uv.y, 1.0f);
    }

    std::vector<bool> used(mesh.vertices.size(), false);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i], mesh.vertices.size());
        ASSERT_LT(mesh.indices[i + 1], mesh.vertices.size());
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 turn = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::length(turn), 1e-7f) << "triangle " << i / 3 << " has no area";
        // Counter-clockwise about the surface's own normal, and that normal points outward.
        EXPECT_GT(glm::dot(glm::normalize(turn), a.normal + b.normal + c.normal), 0.0f)
            << "triangle " << i / 3;
        used[mesh.indices[i]] = used[mesh.indices[i + 1]] = used[mesh.indices[i + 2]] = true;
    }
    EXPECT_EQ(std::count(used.begin(), used.end(), false), 0) << "vertices no triangle uses";

    if (shape.closed) {
        // Corners meet by position across seams (where uvs differ): every directed edge must be met once
        // by its reverse, or the solid has a crack or a flipped triangle.
        const auto key = [](glm::vec3 p) {
            return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
        };
        std::map<std::tuple<decltype(key(glm::vec3())), decltype(key(glm::vec3()))>, int> edges;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            for (int corner = 0; corner < 3; ++corner) {
                const auto from = key(mesh.vertices[mesh.indices[i + corner]].position);
                const auto to = key(mesh.vertices[mesh.indices[i + (corner + 1) % 3]].position);
                ++edges[{from, to}];
            }
        }
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1) << "an edge used twice the same way";
            const auto reverse = edges.find({std::get<1>(edge), std::get<0>(edge)});
            EXPECT_TRUE(reverse != edges.end() && reverse->second == 1) << "an open edge";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BuiltInMeshTest,
                         testing::Values(ShapeCase{"Cube", glm::vec3(-0.5f), glm::vec3(0.5f), true},
                                         ShapeCase{"Sphere", glm::vec3(-0.5f), glm::vec3(0.5f), true},
                                         ShapeCase{"Plane", {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, false},
                                         ShapeCase{"Quad", {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, false}),
                         [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(BuiltInMeshTest, FlatShapesFaceTheirOwnWay) {
    for (const auto& [name, facing] : {std::pair{"Plane", glm::vec3(0, 1, 0)}, {"Quad", glm::vec3(0, 0, -1)}})
        for (const MeshVertex& vertex : BuiltInMesh(name).vertices) ExpectNear(vertex.normal, facing, name);
}

// The pictures on the flat shapes and the cube's top are laid the same way: the arrow of an arrow tile
// points along +z, a face's top is +y.
TEST(BuiltInMeshTest, PicturesReadUprightFromTheFront) {
    struct Corner {
        const char* mesh;
        glm::vec3 position;
        glm::vec2 uv;
    };
    for (const Corner& corner :
         {Corner{"Plane", {0.5f, 0.0f, 0.5f}, {1, 1}}, Corner{"Plane", {-0.5f, 0.0f, 0.5f}, {0, 1}},
          Corner{"Quad", {0.5f, 0.5f, 0.0f}, {1, 1}}, Corner{"Quad", {-0.5f, -0.5f, 0.0f}, {0, 0}}}) {
        bool found = false;
        for (const MeshVertex& vertex : BuiltInMesh(corner.mesh).vertices) {
            if (glm::length(vertex.position - corner.position) > 1e-5f) continue;
            found = true;
            EXPECT_NEAR(vertex.uv.x, corner.uv.x, 1e-5f) << corner.mesh;
            EXPECT_NEAR(vertex.uv.y, corner.uv.y, 1e-5f) << corner.mesh;
        }
        EXPECT_TRUE(found) << corner.mesh;
    }
    // On the cube's top, u runs with +x and v with +z, as on the plane.
    for (const MeshVertex& vertex : BuiltInMesh("Cube").vertices) {
        if (vertex.normal.y < 0.999f) continue;
        EXPECT_NEAR(vertex.uv.x, vertex.position.x + 0.5f, 0.1f);
        EXPECT_NEAR(vertex.uv.y, vertex.position.z + 0.5f, 0.1f);
    }
}

TEST(BuiltInMeshTest, TheCubeIsFlatInTheMiddleAndRoundAtItsEdges) {
    const MeshData cube = BuiltInMesh("Cube");
    float farthest = 0.0f;
    for (const MeshVertex& vertex : cube.vertices) {
        farthest = std::max(farthest, glm::length(vertex.position));
        // Wherever a point lies on a face's flat part, it faces straight out.
        const glm::vec3 p = vertex.position;
        const glm::vec3 a = glm::abs(p);
        if (std::abs(a.y - 0.5f) < 1e-5f && a.x < 0.4f && a.z < 0.4f)
            ExpectNear(vertex.normal, {0, p.y > 0 ? 1.0f : -1.0f, 0}, "flat top or bottom");
        // The rounding keeps every normal where the surface points: along the way from the inner box.
        const glm::vec3 core = glm::clamp(p, glm::vec3(-0.42f), glm::vec3(0.42f));
        if (glm::length(p - core) > 1e-4f)
            ExpectNear(vertex.normal, glm::normalize(p - core), "rounded part");
    }
    // A sharp corner would reach √3 / 2 ≈ 0.866 from the middle.
    EXPECT_LT(farthest, 0.85f);
}

TEST(BuiltInMeshTest, TheSphereIsRoundAndSmooth) {
    const MeshData sphere = BuiltInMesh("Sphere");
    for (const MeshVertex& vertex : sphere.vertices) {
        EXPECT_NEAR(glm::length(vertex.position), 0.5f, 1e-5f);
        ExpectNear(vertex.normal, vertex.position * 2.0f, "normal along the radius");
    }
    // Its outline around the middle has enough corners to look round.
    int aroundTheMiddle = 0;
    for (const MeshVertex& vertex : sphere.vertices)
        if (std::abs(vertex.position.y) < 1e-5f) ++aroundTheMiddle;
    EXPECT_GE(aroundTheMiddle, 48);
}

TEST(BuiltInMeshTest, OtherNamesHaveNoBuiltInShape) {
    for (const char* name : {"", "cube", "Cylinder", "Sphere "}) {
        const MeshData mesh = BuiltInMesh(name);
        EXPECT_TRUE(mesh.vertices.empty()) << name;
        EXPECT_TRUE(mesh.indices.empty()) << name;
    }
}

}  // namespace
}  // namespace engine::frontend
