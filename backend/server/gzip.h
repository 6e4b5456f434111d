#pragma once

#include <string>
#include <string_view>

namespace backend::server {

// `data` in the gzip format (RFC 1952), at zlib's default level.
std::string Gzip(std::string_view data);

// Whether a request's Accept-Encoding takes gzip: named (or "*") without "q=0".
bool AcceptsGzip(std::string_view acceptEncoding);

}  // namespace backend::server
