#include "engine/frontend/mesh_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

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
    int detail;
};

void PrintTo(const ShapeCase& shape, std::ostream* out) { *out << shape.name << " at " << shape.detail; }

class BuiltInMeshTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(BuiltInMeshTest, HasTheEnginesSizeUnitNormalsAndOutwardWinding) {
    const ShapeCase& shape = GetParam();
    const MeshData mesh = BuiltInMesh(shape.name, shape.detail);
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

std::vector<ShapeCase> EveryShapeAtEveryDetail() {
    std::vector<ShapeCase> cases;
    for (int detail = kFinestDetail; detail <= kCoarsestDetail; ++detail) {
        cases.push_back({"Cube", glm::vec3(-0.5f), glm::vec3(0.5f), true, detail});
        cases.push_back({"Sphere", glm::vec3(-0.5f), glm::vec3(0.5f), true, detail});
        cases.push_back({"Plane", {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, false, detail});
        cases.push_back({"Quad", {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, false, detail});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Shapes, BuiltInMeshTest, testing::ValuesIn(EveryShapeAtEveryDetail()),
                         [](const testing::TestParamInfo<ShapeCase>& info) {
                             return std::string(info.param.name) + "Detail" +
                                    std::to_string(info.param.detail);
                         });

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

TEST(BuiltInMeshTest, TheCubeIsFlatInTheMiddleAndRoundAtItsEdgesAtEveryDetail) {
    for (int detail = kFinestDetail; detail <= kCoarsestDetail; ++detail) {
        SCOPED_TRACE(detail);
        const MeshData cube = BuiltInMesh("Cube", detail);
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
}

// Corners around the sphere's middle, the seam's second vertex included, at each level of detail.
int AroundTheMiddle(const MeshData& sphere) {
    int corners = 0;
    for (const MeshVertex& vertex : sphere.vertices)
        if (std::abs(vertex.position.y) < 1e-5f) ++corners;
    return corners;
}

TEST(BuiltInMeshTest, TheSphereIsRoundAndSmooth) {
    const MeshData sphere = BuiltInMesh("Sphere");
    for (const MeshVertex& vertex : sphere.vertices) {
        EXPECT_NEAR(glm::length(vertex.position), 0.5f, 1e-5f);
        ExpectNear(vertex.normal, vertex.position * 2.0f, "normal along the radius");
    }
    // At the finest detail its outline around the middle has enough corners to look round when large.
    EXPECT_GE(AroundTheMiddle(sphere), 48);
}

// Each coarser level has about a quarter of the triangles of the one before, and the same shape.
TEST(BuiltInMeshTest, CoarserDetailsHaveFewerTriangles) {
    for (const char* name : {"Cube", "Sphere"}) {
        std::size_t before = BuiltInMesh(name, kFinestDetail).indices.size();
        for (int detail = kFinestDetail + 1; detail <= kCoarsestDetail; ++detail) {
            const std::size_t now = BuiltInMesh(name, detail).indices.size();
            EXPECT_LT(now * 2, before) << name << " at " << detail;
            before = now;
        }
    }
    EXPECT_EQ(AroundTheMiddle(BuiltInMesh("Sphere", kCoarsestDetail)), 17);
    // Levels beyond the coarsest are the coarsest; before the finest, the finest.
    EXPECT_EQ(BuiltInMesh("Sphere", kCoarsestDetail + 3).indices,
              BuiltInMesh("Sphere", kCoarsestDetail).indices);
    EXPECT_EQ(BuiltInMesh("Cube", -1).indices, BuiltInMesh("Cube", kFinestDetail).indices);
}

struct DetailCase {
    const char* name;
    float pixelsAcross;
    int detail;
};

// A zero is about 40 pixels across on a phone and a tile slab about 70; the title's snowfield fills the
// screen's width.
TEST(BuiltInMeshTest, DetailFollowsTheSizeOnScreen) {
    for (const DetailCase& c :
         {DetailCase{"Sphere", 10.0f, 2}, DetailCase{"Sphere", 40.0f, 2}, DetailCase{"Sphere", 60.0f, 1},
          DetailCase{"Sphere", 160.0f, 1}, DetailCase{"Sphere", 200.0f, 1}, DetailCase{"Sphere", 250.0f, 0},
          DetailCase{"Sphere", 2000.0f, 0}, DetailCase{"Cube", 20.0f, 2}, DetailCase{"Cube", 70.0f, 2},
          DetailCase{"Cube", 150.0f, 1}, DetailCase{"Cube", 400.0f, 0},
          DetailCase{"Plane", 1.0f, kFinestDetail}, DetailCase{"Quad", 5000.0f, kFinestDetail},
          DetailCase{"Cylinder", 5.0f, kFinestDetail}})
        EXPECT_EQ(DetailFor(c.name, c.pixelsAcross), c.detail) << c.name << " " << c.pixelsAcross << " px";
}

// The level chosen is the coarsest whose outline strays under half a pixel, unless none does.
TEST(BuiltInMeshTest, TheChosenDetailIsTheCoarsestThatLooksRound) {
    for (const char* name : {"Cube", "Sphere"}) {
        for (float pixels = 1.0f; pixels < 4000.0f; pixels *= 1.13f) {
            const int detail = DetailFor(name, pixels);
            SCOPED_TRACE(std::string(name) + " " + std::to_string(pixels) + " px");
            if (detail != kFinestDetail) {
                EXPECT_LE(OutlineError(name, detail, pixels), 0.5f);
            }
            if (detail != kCoarsestDetail) {
                EXPECT_GT(OutlineError(name, detail + 1, pixels), 0.5f);
            }
        }
    }
    // A sphere of 64 segments, 200 pixels across, strays 100 (1 - cos(π / 64)) pixels at most.
    EXPECT_NEAR(OutlineError("Sphere", kFinestDetail, 200.0f),
                100.0f * (1.0f - std::cos(3.14159265f / 64.0f)), 1e-4f);
    EXPECT_EQ(OutlineError("Plane", kCoarsestDetail, 500.0f), 0.0f);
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
