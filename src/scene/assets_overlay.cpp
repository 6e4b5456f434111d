#include "scene/assets_overlay.h"

#include <unistd.h>

#include <fstream>

#include "engine/assets/assets.h"

namespace fs = std::filesystem;

namespace {
fs::path NewTemporaryFolder() {
    static int count = 0;
    fs::path folder;
    do {
        folder = fs::temp_directory_path() /
                 ("thaw-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    } while (fs::exists(folder));
    fs::create_directories(folder);
    return folder;
}
}  // namespace

AssetsOverlay::AssetsOverlay(const fs::path& base)
    : base_(fs::absolute(base)), previousRoot_(engine::Assets::Root()), root_(NewTemporaryFolder()) {
    Unfold({});
    engine::Assets::SetRoot(root_);
}

AssetsOverlay::~AssetsOverlay() {
    engine::Assets::SetRoot(previousRoot_);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void AssetsOverlay::Unfold(const fs::path& relativeFolder) {
    const fs::path target = root_ / relativeFolder;
    if (fs::is_symlink(target)) fs::remove(target);
    fs::create_directories(target);
    const fs::path source = base_ / relativeFolder;
    if (!fs::is_directory(source)) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
        const fs::path link = target / entry.path().filename();
        if (!fs::exists(fs::symlink_status(link))) fs::create_symlink(entry.path(), link);
    }
}

void AssetsOverlay::Replace(const fs::path& relativePath, const std::string& text) {
    fs::path folder;
    for (const fs::path& part : relativePath.parent_path()) {
        folder /= part;
        if (!fs::is_directory(fs::symlink_status(root_ / folder))) Unfold(folder);
    }
    const fs::path file = root_ / relativePath;
    if (fs::is_symlink(file)) fs::remove(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}
