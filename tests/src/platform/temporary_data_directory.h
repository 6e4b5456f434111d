#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/data_directory.h"

// Points the player's data directory at a fresh folder for one test and removes it afterwards.
class TemporaryDataDirectory {
public:
    TemporaryDataDirectory()
        : path_(std::filesystem::temp_directory_path() /
                ("thaw-test-" + std::to_string(getpid()) + "-" + std::to_string(counter_++))) {
        std::filesystem::remove_all(path_);
        engine::SetDataDirectoryOverride(path_);
    }
    ~TemporaryDataDirectory() {
        engine::SetDataDirectoryOverride({});
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryDataDirectory(const TemporaryDataDirectory&) = delete;
    TemporaryDataDirectory& operator=(const TemporaryDataDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};
