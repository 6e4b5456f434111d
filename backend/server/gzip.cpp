/*
 * Compresses a whole body in one pass through zlib, and decides from a request's Accept-Encoding
 * whether that form may be sent. The two functions share no state; the caller asks the second
 * before using the first.
 */
#include "backend/server/gzip.h"

#include <zlib.h>

#include <stdexcept>

#include "backend/server/http_message.h"

namespace backend::server {

std::string Gzip(std::string_view data) {
    z_stream stream{};
    constexpr int kGzipWindow = 15 + 16;  // zlib's largest window, with a gzip header and trailer
    constexpr int kMemoryLevel = 8;
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("zlib cannot start a gzip stream");
    }
    // deflateBound needs the initialised stream and gives room enough for a single deflate call
    // with Z_FINISH, so there is no output loop; the string is cut to total_out afterwards.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // Comes before the result is checked, so zlib's memory is freed on the failing path too.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("zlib cannot finish a gzip stream");
    return out;
}

bool AcceptsGzip(std::string_view acceptEncoding) {
    std::size_t from = 0;
    while (from < acceptEncoding.size()) {
        const std::size_t comma = std::min(acceptEncoding.find(',', from), acceptEncoding.size());
        std::string_view item = acceptEncoding.substr(from, comma - from);
        from = comma + 1;
        const std::size_t semicolon = item.find(';');
        std::string_view coding = item.substr(0, semicolon);
        std::string_view parameters = semicolon == std::string_view::npos ? "" : item.substr(semicolon + 1);
        while (!coding.empty() && coding.front() == ' ') coding.remove_prefix(1);
        while (!coding.empty() && coding.back() == ' ') coding.remove_suffix(1);
        // The first item that is gzip or * decides: "br, gzip;q=0.5" skips br and takes gzip.
        if (!SameTextIgnoringCase(coding, "gzip") && coding != "*") continue;
        // Spaces are dropped so that " q = 0.0" compares as "q=0.0".
        std::string weight;
        for (const char c : parameters) {
            if (c != ' ') weight += c;
        }
        // q=0, q=0.0, q=0.00 ... refuse the coding; any other weight takes it.
        const bool refused =
            weight.starts_with("q=0") && weight.find_first_not_of("0.", 2) == std::string::npos;
        return !refused;
    }
    return false;
}

}  // namespace backend::server
