/*
 * Answers GET and HEAD requests with the files of one folder. A request's path is first decoded
 * and checked as text, then opened relative to a descriptor of the folder held since construction;
 * both steps are needed, as the text alone does not show a symbolic link. From there on the one
 * open file supplies it all: its kind decides between a page, a redirect and a 404, its size and
 * time make the ETag, and its bytes the body. Serving changes no state but the map of gzipped
 * copies and its byte count, which are touched under the mutex only.
 */
#include "backend/server/static_site.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "backend/server/gzip.h"

namespace backend::server {

namespace {

// Bounds the sum of the gzipped bodies kept in packed_, 64 MiB; the plain files are not kept at
// all.
constexpr std::size_t kMostPackedBytes = std::size_t{64} << 20;
// Gzip adds a header and trailer of its own, at least 18 bytes, which a very short body may not
// earn back.
constexpr std::size_t kSmallestWorthGzip = 256;
// A file is read whole into memory for each request, so this also bounds what one request
// allocates for it.
constexpr std::uint64_t kLargestFile = std::uint64_t{256} << 20;

struct TypeOfEnding {
    std::string_view ending;
    std::string_view type;
    bool compressible;
};

// The formats marked false are compressed already, so gzip would spend time for next to nothing.
// No ending here is the tail of another, so the order of the entries does not matter.
constexpr std::array kTypes{
    TypeOfEnding{".html", "text/html; charset=utf-8", true},
    TypeOfEnding{".js", "text/javascript; charset=utf-8", true},
    TypeOfEnding{".mjs", "text/javascript; charset=utf-8", true},
    TypeOfEnding{".wasm", "application/wasm", true},
    TypeOfEnding{".data", "application/octet-stream", true},
    TypeOfEnding{".json", "application/json", true},
    TypeOfEnding{".webmanifest", "application/manifest+json", true},
    TypeOfEnding{".css", "text/css; charset=utf-8", true},
    TypeOfEnding{".svg", "image/svg+xml", true},
    TypeOfEnding{".txt", "text/plain; charset=utf-8", true},
    TypeOfEnding{".map", "application/json", true},
    TypeOfEnding{".ttf", "font/ttf", true},
    TypeOfEnding{".wav", "audio/wav", true},
    TypeOfEnding{".png", "image/png", false},
    TypeOfEnding{".jpg", "image/jpeg", false},
    TypeOfEnding{".ico", "image/x-icon", true},
    TypeOfEnding{".ogg", "audio/ogg", false},
    TypeOfEnding{".woff2", "font/woff2", false},
};

// The comparison is case-sensitive and a name must be longer than its ending: "A.PNG" and a bare
// ".png" both find nothing. The pointer leads into the constant table and so stays valid.
const TypeOfEnding* TypeOf(std::string_view fileName) {
    for (const TypeOfEnding& type : kTypes) {
        if (fileName.size() > type.ending.size() && fileName.ends_with(type.ending)) return &type;
    }
    return nullptr;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// strftime takes the day and month names from the process's locale, while HTTP wants the English
// ones, which the "C" locale gives.
std::string HttpDate(std::int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

// Whether an If-None-Match header names `tag` (or is "*").
bool Matches(std::string_view ifNoneMatch, std::string_view tag) {
    if (ifNoneMatch == "*") return true;
    std::size_t from = 0;
    while (from < ifNoneMatch.size()) {
        // With no further comma, find gives npos and min turns it into the end of the text; `from`
        // then lands past the end and the loop stops after this item.
        const std::size_t comma = std::min(ifNoneMatch.find(',', from), ifNoneMatch.size());
        std::string_view item = ifNoneMatch.substr(from, comma - from);
        from = comma + 1;
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        // If-None-Match compares weakly: W/"1000-5" sent back by a cache still matches our
        // "1000-5". The quotes are part of both texts.
        if (item.starts_with("W/")) item.remove_prefix(2);
        if (item == tag) return true;
    }
    return false;
}

// A refused path and a missing file get the same answer, so a client cannot tell one from the
// other.
HttpResponse NotFound() { return JsonError(404, "NotFound", "There is no such file."); }

}  // namespace

StaticSite::StaticSite(const std::filesystem::path& folder) : folder_(folder) {
    folderFd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0) {
        throw std::invalid_argument("--web " + folder.string() + ": not a folder that can be read (" +
                                    std::strerror(errno) + ")");
    }
}

StaticSite::~StaticSite() {
    if (folderFd_ >= 0) close(folderFd_);
}

std::string_view StaticSite::ContentTypeOf(std::string_view fileName) {
    const TypeOfEnding* type = TypeOf(fileName);
    return type ? type->type : "application/octet-stream";
}

// Looks for a run of at least 8 lower-case hexadecimal digits, one of them a decimal digit, closed
// by a separator. In "thaw.3f9a0c12.wasm" the 'w' and the first dot reset the run, the next eight
// characters bring it to 8, and the second dot accepts it. Asking for a decimal digit keeps out a
// word such as "feedface".
bool StaticSite::IsContentHashed(std::string_view fileName) {
    constexpr std::size_t kShortestHash = 8;
    std::size_t run = 0;
    bool digit = false;
    for (const char c : fileName) {
        if (HexValue(c) >= 0 && !(c >= 'A' && c <= 'F')) {
            ++run;
            digit = digit || (c >= '0' && c <= '9');
            continue;
        }
        const bool separator = c == '.' || c == '-' || c == '_';
        if (separator && run >= kShortestHash && digit) return true;
        run = 0;
        digit = false;
    }
    return false;
}

// Decodes the whole path once, then checks the segments of the result, so "%2e%2e" is seen as
// "..". "/a//b%20c/" becomes "a/b c/".
std::optional<std::string> StaticSite::RelativePath(std::string_view requestPath) {
    std::string decoded;
    for (std::size_t i = 0; i < requestPath.size(); ++i) {
        char c = requestPath[i];
        if (c == '%') {
            if (i + 2 >= requestPath.size()) return std::nullopt;
            const int high = HexValue(requestPath[i + 1]);
            const int low = HexValue(requestPath[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            c = static_cast<char>(high * 16 + low);
            // An encoded slash would cut a segment that was checked as one.
            if (c == '/') return std::nullopt;
            i += 2;
        }
        // A NUL would end the C string given to the kernel early, so the name opened would differ
        // from the name checked. The test follows the decoding and so catches "%00" too.
        if (c == '\0' || c == '\\') return std::nullopt;
        decoded += c;
    }
    if (!decoded.starts_with('/')) return std::nullopt;
    std::string relative;
    std::size_t from = 1;
    while (from <= decoded.size()) {
        const std::size_t slash = std::min(decoded.find('/', from), decoded.size());
        const std::string_view segment = std::string_view(decoded).substr(from, slash - from);
        from = slash + 1;
        // Dropping empty segments also keeps the result from starting with a slash: joined to
        // folder_, an absolute path would replace it.
        if (segment.empty()) continue;
        if (segment.front() == '.') return std::nullopt;  // "..", "." and hidden files alike
        if (!relative.empty()) relative += '/';
        relative += segment;
    }
    // The slash at the end tells Serve that a folder's index.html is meant; for "/" the result
    // stays empty.
    if (decoded.ends_with('/') && !relative.empty()) relative += '/';
    return relative;
}

int StaticSite::OpenBeneath(const std::string& relative) const {
    // O_NONBLOCK: a FIFO in the folder would otherwise hold a serving thread until someone writes to it.
    open_how how{};
    how.flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    // The kernel refuses a path as soon as a step of it, a symbolic link included, leaves the
    // folder. Links that stay inside by a relative path still work.
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const char* name = relative.empty() ? "." : relative.c_str();
    const long fd = syscall(SYS_openat2, folderFd_, name, &how, sizeof how);
    // Only a missing or forbidden system call goes on to the fallback; any other error, such as no
    // such file or a path that leaves the folder, is final.
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM)) return static_cast<int>(fd);
    // A kernel without openat2 (before 5.6, or a sandbox that hides it): the path with its links
    // resolved must still lie in the folder.
    std::error_code error;
    const auto root = std::filesystem::canonical(folder_, error);
    const auto target = std::filesystem::canonical(folder_ / relative, error);
    if (error) return -1;
    // Compares whole path components: for the root /srv/web the target /srv/web2/a differs at
    // "web2" and is refused, where a comparison of the texts would find a matching prefix.
    const auto [rootEnd, targetAt] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    if (rootEnd != root.end()) return -1;
    // The target's links are resolved already, so a link at its last name was put there since, and
    // O_NOFOLLOW refuses it.
    return open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
}

// A kept copy counts only while the file's size and time are unchanged. The result is returned by
// value because another thread may clear the map once the lock is gone.
std::string StaticSite::GzippedCopy(const std::string& relative, std::uint64_t size, std::int64_t modified,
                                    const std::string& content) const {
    {
        const std::lock_guard lock(mutex_);
        const auto packed = packed_.find(relative);
        if (packed != packed_.end() && packed->second.size == size && packed->second.modified == modified) {
            return packed->second.gzipped;
        }
    }
    // Compressed without the lock, so other requests go on meanwhile. Two threads may compress the
    // same file at once; the later one replaces the entry.
    std::string gzipped = Gzip(content);
    const std::lock_guard lock(mutex_);
    // Looked up again, since the map may have changed while unlocked. Taking off the old size
    // keeps packedBytes_ equal to the sum of the entries.
    if (const auto old = packed_.find(relative); old != packed_.end()) {
        packedBytes_ -= old->second.gzipped.size();
        packed_.erase(old);
    }
    // Over the bound, everything goes at once: with 62 MiB held, a new copy of 5 MiB empties the
    // map and leaves 5 MiB.
    if (packedBytes_ + gzipped.size() > kMostPackedBytes) {
        packed_.clear();
        packedBytes_ = 0;
    }
    if (gzipped.size() <= kMostPackedBytes) {
        packedBytes_ += gzipped.size();
        packed_.emplace(relative, Packed{size, modified, gzipped});
    }
    return gzipped;
}

HttpResponse StaticSite::Serve(const HttpRequest& request) const {
    if (request.method != "GET" && request.method != "HEAD") {
        HttpResponse refused = JsonError(405, "MethodNotAllowed", "The site's files answer GET and HEAD.");
        refused.SetHeader("Allow", "GET, HEAD");
        return refused;
    }
    auto relative = RelativePath(request.Path());
    if (!relative) return NotFound();
    if (relative->empty() || relative->ends_with('/')) *relative += "index.html";

    const int fd = OpenBeneath(*relative);
    if (fd < 0) return NotFound();
    struct stat status {};
    std::string content;
    bool readable = fstat(fd, &status) == 0;
    // The kind is asked of the open descriptor, not of the path, so it is that of the very file
    // read below.
    if (readable && S_ISDIR(status.st_mode)) {
        close(fd);
        // A folder's own address ends with a slash, so that its page's relative links resolve in it.
        HttpResponse moved;
        moved.status = 301;
        const std::string_view target = request.target;
        const std::size_t query = target.find('?');
        // Built from the target as it was sent, its encoding untouched: "/docs?x=1" leads to
        // "/docs/?x=1".
        moved.SetHeader("Location",
                        std::string(target.substr(0, query)) + "/" +
                            std::string(query == std::string_view::npos ? "" : target.substr(query)));
        return moved;
    }
    readable =
        readable && S_ISREG(status.st_mode) && static_cast<std::uint64_t>(status.st_size) <= kLargestFile;
    if (readable) {
        content.resize(static_cast<std::size_t>(status.st_size));
        std::size_t done = 0;
        // One read may return less than asked. A file that shrank meanwhile ends the loop early
        // and becomes a 404, not a body shorter than its ETag says.
        while (done < content.size()) {
            const ssize_t got = read(fd, content.data() + done, content.size() - done);
            if (got <= 0) break;
            done += static_cast<std::size_t>(got);
        }
        content.resize(done);
        readable = done == static_cast<std::size_t>(status.st_size);
    }
    close(fd);
    if (!readable) return NotFound();

    const std::string fileName = relative->substr(relative->rfind('/') + 1);
    const TypeOfEnding* type = TypeOf(fileName);
    const auto size = static_cast<std::uint64_t>(status.st_size);
    // In nanoseconds, so that two saves of equal length within one second can still differ in
    // their tags.
    const std::int64_t modified = status.st_mtim.tv_sec * 1'000'000'000LL + status.st_mtim.tv_nsec;
    const bool gzip = type && type->compressible && content.size() >= kSmallestWorthGzip &&
                      AcceptsGzip(request.Header("Accept-Encoding"));
    // The gzipped and the plain body are different bytes and need different tags, hence "-gz". A
    // plain file of 4096 bytes gets a tag starting with "1000-.
    char tag[64];
    std::snprintf(tag, sizeof tag, "\"%llx-%llx%s\"", static_cast<unsigned long long>(size),
                  static_cast<unsigned long long>(modified), gzip ? "-gz" : "");

    HttpResponse response;
    response.SetHeader("Content-Type", std::string(ContentTypeOf(fileName)));
    // "no-cache" lets a browser keep its copy but makes it ask each time, which the 304 below
    // answers cheaply.
    response.SetHeader("Cache-Control",
                       IsContentHashed(fileName) ? "public, max-age=31536000, immutable" : "no-cache");
    response.SetHeader("ETag", tag);
    response.SetHeader("Last-Modified", HttpDate(status.st_mtim.tv_sec));
    response.SetHeader("X-Content-Type-Options", "nosniff");
    // Set on the plain answer too, or a shared cache could hand one client the form chosen for
    // another.
    if (type && type->compressible) response.SetHeader("Vary", "Accept-Encoding");
    // Comes after the headers, so a 304 carries them, and before the compression, which it spares.
    if (Matches(request.Header("If-None-Match"), tag)) {
        response.status = 304;
        return response;
    }
    if (gzip) {
        response.SetHeader("Content-Encoding", "gzip");
        response.body = GzippedCopy(*relative, size, modified, content);
    } else {
        response.body = std::move(content);
    }
    response.headersOnly = request.method == "HEAD";
    return response;
}

}  // namespace backend::server
