#pragma once

#include <string>
#include <unordered_map>

namespace engine::frontend {

struct MeshData;

struct GlMesh {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
};

// The meshes that renderers name, made on first use from the built-in shapes and kept, one per level of
// detail asked for (see DetailFor). A name that is no shape is logged once and draws nothing.
class MeshLibrary {
public:
    MeshLibrary() = default;
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    const GlMesh* Find(const std::string& name, int detail = 0);
    // A coarse stand-in of the shape for the shadow map, where a few hundred triangles cast the same soft
    // shadow as thousands: a plain box for "Cube", a low sphere for "Sphere", the shape itself otherwise.
    const GlMesh* FindShadowCaster(const std::string& name);

private:
    const GlMesh* Upload(std::string key, const MeshData& data);

    std::unordered_map<std::string, GlMesh> meshes_;
};

}  // namespace engine::frontend
