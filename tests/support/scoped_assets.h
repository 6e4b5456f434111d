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
