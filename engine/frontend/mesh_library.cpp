#include "engine/frontend/mesh_library.h"

#include <cstddef>

#include <epoxy/gl.h>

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

const GlMesh* MeshLibrary::Find(const std::string& name) {
    if (const auto found = meshes_.find(name); found != meshes_.end())
        return found->second.indexCount > 0 ? &found->second : nullptr;
    const MeshData data = BuiltInMesh(name);
    GlMesh mesh;
    if (data.indices.empty()) {
        engine::Log::Error("No mesh \"" + name + "\"; what wears it is not drawn.");
        meshes_.emplace(name, mesh);
        return nullptr;
    }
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
    return &meshes_.emplace(name, mesh).first->second;
}

}  // namespace engine::frontend
