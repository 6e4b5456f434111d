#include "engine/assets/assets.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = THAW_ASSETS_DIR;
    return root;
}
}  // namespace

void Assets::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }
const std::filesystem::path& Assets::Root() { return RootPath(); }

std::optional<std::string> Assets::ReadText(const std::filesystem::path& relativePath) {
    std::ifstream file(Root() / relativePath, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::optional<std::vector<unsigned char>> Assets::ReadBytes(const std::filesystem::path& relativePath) {
    // In one read of the file's size: the sounds are megabytes, and a byte at a time made them half of the
    // game's start-up.
    std::ifstream file(Root() / relativePath, std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    const std::streamoff size = file.tellg();
    if (size < 0) return std::nullopt;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), size);
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

std::vector<TextAsset> Assets::ReadAllText(const std::filesystem::path& folder,
                                           const std::string& extension) {
    std::vector<TextAsset> assets;
    for (const auto& path : ListFolder(folder, extension))
        if (auto text = ReadText(path)) assets.push_back({path.stem().string(), std::move(*text)});
    return assets;
}

std::vector<std::filesystem::path> Assets::ListFolder(const std::filesystem::path& folder,
                                                      const std::string& extension) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Root() / folder, error))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            files.push_back(folder / entry.path().filename());
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

}  // namespace engine
