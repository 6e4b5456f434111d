#include "engine/core/durable_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace engine {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code SyncPath(const std::filesystem::path& path, int flags) {
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC);
    if (descriptor < 0) return LastError();
    std::error_code error;
    if (::fsync(descriptor) != 0) error = LastError();
    ::close(descriptor);
    return error;
}

std::error_code WriteAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

}  // namespace

std::error_code WriteFileDurably(const std::filesystem::path& file, std::string_view text) {
    std::error_code error;
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::filesystem::create_directories(folder, error);
    if (error) return error;
    const std::filesystem::path temporary = file.string() + ".partial";
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) return LastError();
    error = WriteAll(descriptor, text);
    if (!error && ::fsync(descriptor) != 0) error = LastError();
    if (::close(descriptor) != 0 && !error) error = LastError();
    if (!error) std::filesystem::rename(temporary, file, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return error;
    }
    // The rename itself lives in the folder: without this a power cut may bring back the old file.
    return SyncPath(folder, O_RDONLY | O_DIRECTORY);
}

std::filesystem::path NameWithTime(const std::filesystem::path& file,
                                   std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::filesystem::path named = file;
    named.replace_filename(file.stem().string() + "." + stamp + file.extension().string());
    return named;
}

std::filesystem::path FreeNameWithTime(const std::filesystem::path& file) {
    const std::filesystem::path named = NameWithTime(file, std::chrono::system_clock::now());
    std::filesystem::path free = named;
    for (int counter = 2; std::filesystem::exists(std::filesystem::symlink_status(free)); ++counter) {
        free = named;
        free.replace_filename(named.stem().string() + "-" + std::to_string(counter) +
                              named.extension().string());
    }
    return free;
}

std::filesystem::path MoveAside(const std::filesystem::path& path, std::error_code& error) {
    std::filesystem::path target = FreeNameWithTime(path);
    std::filesystem::rename(path, target, error);
    if (error) return {};
    return target;
}

}  // namespace engine
