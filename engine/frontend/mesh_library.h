#pragma once

#include <string>
#include <unordered_map>

namespace engine::frontend {

struct GlMesh {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
};

// The meshes that renderers name, made on first use from the built-in shapes and kept. A name that is no
// shape is logged once and draws nothing.
class MeshLibrary {
public:
    MeshLibrary() = default;
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    const GlMesh* Find(const std::string& name);

private:
    std::unordered_map<std::string, GlMesh> meshes_;
};

}  // namespace engine::frontend
