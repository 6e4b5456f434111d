#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The base of data assets: records loaded from files of the assets folder.
class DataAsset {
public:
    virtual ~DataAsset() = default;
};

// A text file of the assets folder, named by its file name without the extension.
struct TextAsset {
    std::string name;
    std::string text;
};

// The assets folder: text files by path, and every file of a kind in a folder, in file-name order.
// A missing asset is none; the caller decides what that means and logs it.
namespace Assets {

void SetRoot(std::filesystem::path root);
const std::filesystem::path& Root();

std::optional<std::string> ReadText(const std::filesystem::path& relativePath);
std::optional<std::vector<unsigned char>> ReadBytes(const std::filesystem::path& relativePath);
// The files of `folder` whose names end in `extension` (".stage"), sorted by file name.
std::vector<std::filesystem::path> ListFolder(const std::filesystem::path& folder,
                                              const std::string& extension);
// Every file of that kind in `folder`, in file-name order, by its name without the extension. A file
// that cannot be read is left out.
std::vector<TextAsset> ReadAllText(const std::filesystem::path& folder, const std::string& extension);

}  // namespace Assets

}  // namespace engine
