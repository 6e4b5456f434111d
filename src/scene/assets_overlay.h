#pragma once

#include <filesystem>
#include <string>

// The game's assets with a few files replaced, for one run: a temporary folder that links to every file
// of the real assets folder except the replaced ones, which it holds itself. The assets root points at it
// while it lives; the real assets are never written.
class AssetsOverlay {
public:
    explicit AssetsOverlay(const std::filesystem::path& base);
    ~AssetsOverlay();
    AssetsOverlay(const AssetsOverlay&) = delete;
    AssetsOverlay& operator=(const AssetsOverlay&) = delete;

    // Writes `text` as the file at `relativePath` (a new file or in place of the real one).
    void Replace(const std::filesystem::path& relativePath, const std::string& text);
    const std::filesystem::path& Root() const { return root_; }

private:
    // Makes `relativeFolder` a real folder of the overlay, linking to each of its entries.
    void Unfold(const std::filesystem::path& relativeFolder);

    std::filesystem::path base_;
    std::filesystem::path previousRoot_;
    std::filesystem::path root_;
};
