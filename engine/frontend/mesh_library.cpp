#include "engine/frontend/mesh_library.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "engine/frontend/gl.h"

#include "engine/core/log.h"
#include "engine/frontend/gl_program.h"
#include "engine/frontend/mesh_shapes.h"

namespace engine::frontend {

MeshLibrary::~MeshLibrary() {
    for (auto& [name, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
}

namespace {

// Positions only matter to a shadow; normals and texture places are left at zero.
MeshData CoarseBox() {
    MeshData box;
    for (int i = 0; i < 8; ++i)
        box.vertices.push_back(
            {{(i & 1) != 0 ? 0.5f : -0.5f, (i & 2) != 0 ? 0.5f : -0.5f, (i & 4) != 0 ? 0.5f : -0.5f},
             glm::vec3(0.0f),
             glm::vec2(0.0f)});
    box.indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                   2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    return box;
}

MeshData CoarseSphere() {
    constexpr int kRings = 6;
    constexpr int kSegments = 12;
    MeshData sphere;
    for (int ring = 0; ring <= kRings; ++ring) {
        const float theta = 3.14159265f * static_cast<float>(ring) / kRings;
        for (int segment = 0; segment <= kSegments; ++segment) {
            const float phi = 6.2831853f * static_cast<float>(segment) / kSegments;
            const glm::vec3 p{std::sin(theta) * std::cos(phi), std::cos(theta),
                              std::sin(theta) * std::sin(phi)};
            sphere.vertices.push_back({p * 0.5f, glm::vec3(0.0f), glm::vec2(0.0f)});
        }
    }
    for (int ring = 0; ring < kRings; ++ring)
        for (int segment = 0; segment < kSegments; ++segment) {
            const auto a = static_cast<std::uint32_t>(ring * (kSegments + 1) + segment);
            const auto b = a + kSegments + 1;
            sphere.indices.insert(sphere.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return sphere;
}

}  // namespace

const GlMesh* MeshLibrary::FindShadowCaster(const std::string& name) {
    if (name != "Cube" && name != "Sphere") return Find(name);
    const std::string key = "\n" + name;  // No mesh's own name starts with a line break.
    if (const auto found = meshes_.find(key); found != meshes_.end()) return &found->second;
    return Upload(key, name == "Cube" ? CoarseBox() : CoarseSphere());
}

const GlMesh* MeshLibrary::Find(const std::string& name, int detail) {
    // Levels after the first are kept under the name and the level's digit after a tab, which no mesh's
    // own name holds.
    std::string key = name;
    if (detail != kFinestDetail) key += "\t" + std::to_string(detail);
    if (const auto found = meshes_.find(key); found != meshes_.end())
        return found->second.indexCount > 0 ? &found->second : nullptr;
    const MeshData data = BuiltInMesh(name, detail);
    if (data.indices.empty()) {
        engine::Log::Error("No mesh \"" + name + "\"; what wears it is not drawn.");
        meshes_.emplace(std::move(key), GlMesh{});
        return nullptr;
    }
    return Upload(std::move(key), data);
}

const GlMesh* MeshLibrary::Upload(std::string key, const MeshData& data) {
    GlMesh mesh;
    glGenVertexArrays(1, &mesh.vertexArray);
    glBindVertexArray(mesh.vertexArray);
    glGenBuffers(1, &mesh.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &mesh.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);
    mesh.indexCount = static_cast<int>(data.indices.size());
    return &meshes_.emplace(std::move(key), mesh).first->second;
}

}  // namespace engine::frontend
