#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/assets.h"

// A fresh assets folder for one test: files are written into it, and the assets root points at it until
// the test ends.
class ScopedAssets {
public:
    ScopedAssets()
        : previousRoot(engine::Assets::Root()),
          root(std::filesystem::temp_directory_path() /
               ("thaw-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++count))) {
        // A folder of this name may be left from an earlier process of the same id that never ran its
        // destructors, and a simulator's overlay folder links to the real assets: writing into it would
        // write into them.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        engine::Assets::SetRoot(root);
    }
    ~ScopedAssets() {
        engine::Assets::SetRoot(previousRoot);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    ScopedAssets(const ScopedAssets&) = delete;
    ScopedAssets& operator=(const ScopedAssets&) = delete;

    void Write(const std::filesystem::path& relativePath, const std::string& text) const {
        std::filesystem::create_directories((root / relativePath).parent_path());
        std::ofstream(root / relativePath, std::ios::binary) << text;
    }

private:
    static inline int count = 0;
    std::filesystem::path previousRoot;
    std::filesystem::path root;
};
