#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "backend/server/http_message.h"

namespace backend::server {

// The files of one folder over GET and HEAD: `/` is its index.html, each file with its content type,
// gzipped for a client that takes it where that pays, and with cache headers that keep a player's
// copy current. No request reaches a file outside the folder, by "..", an encoded slash or a symbolic
// link; dot-files and anything but regular files are not served.
class StaticSite {
public:
    // Throws std::invalid_argument naming the folder when it is not a folder that can be read.
    explicit StaticSite(const std::filesystem::path& folder);
    ~StaticSite();
    StaticSite(const StaticSite&) = delete;
    StaticSite& operator=(const StaticSite&) = delete;

    HttpResponse Serve(const HttpRequest& request) const;

    // The media type a file is sent with, by its name's ending.
    static std::string_view ContentTypeOf(std::string_view fileName);
    // Whether a name carries a hash of its content ("thaw.3f9a0c12.wasm"), so that a new content comes
    // under a new name and a copy may be kept for good. Every other file is revalidated on each use:
    // index.html and the service worker above all, or a player would keep an old game.
    static bool IsContentHashed(std::string_view fileName);
    // The path of a request as a path under the folder ("" for the folder itself), or none when it
    // cannot name a file there (bad %-encoding, a NUL, "..", a segment that starts with a dot).
    static std::optional<std::string> RelativePath(std::string_view requestPath);

private:
    struct Packed {
        std::uint64_t size;
        std::int64_t modified;
        std::string gzipped;
    };
    // A descriptor of the file at `relative`, opened without leaving the folder, or -1.
    int OpenBeneath(const std::string& relative) const;
    std::string GzippedCopy(const std::string& relative, std::uint64_t size, std::int64_t modified,
                            const std::string& content) const;

    std::filesystem::path folder_;
    int folderFd_ = -1;
    // Compressing the game's code on every request would cost each player a second of a core.
    mutable std::mutex mutex_;
    mutable std::map<std::string, Packed> packed_;
    mutable std::size_t packedBytes_ = 0;
};

}  // namespace backend::server
