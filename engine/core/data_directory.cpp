#include "engine/core/data_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
namespace {

std::mutex overrideMutex;
std::filesystem::path dataDirectoryOverride;

// A relative XDG_DATA_HOME is invalid by the XDG rules and ignored, as an unset one is.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return {};
    std::filesystem::path path = value;
    return path.is_absolute() ? path : std::filesystem::path{};
}

// HOME is normally set; a service started without it still has a home in the user database.
std::filesystem::path HomeDirectory() {
    std::filesystem::path home = AbsoluteFromEnvironment("HOME");
    if (!home.empty()) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr)
        return found->pw_dir;
    // No home at all: keep the files next to where the game was started rather than nowhere.
    std::error_code error;
    std::filesystem::path here = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : here;
}

}  // namespace

std::filesystem::path DataDirectory() {
    {
        std::lock_guard lock(overrideMutex);
        if (!dataDirectoryOverride.empty()) return dataDirectoryOverride;
    }
    std::filesystem::path dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME");
    if (dataHome.empty()) dataHome = HomeDirectory() / ".local" / "share";
    return dataHome / "thaw";
}

void SetDataDirectoryOverride(std::filesystem::path path) {
    std::lock_guard lock(overrideMutex);
    dataDirectoryOverride = std::move(path);
}

}  // namespace engine
