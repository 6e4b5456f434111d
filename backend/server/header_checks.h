#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace backend::server {

// Checks the header block of a request (from its first byte to the blank line that ends it) for what
// two readers of HTTP could take two ways, the ground of request smuggling behind a proxy: a NUL or a
// lone CR or LF, a line without a colon or folded onto the one before it, space before a colon,
// Content-Length headers that differ, Content-Length beside Transfer-Encoding, and a transfer coding
// other than chunked. The reason, naming the line, when the block is refused.
std::optional<std::string> AmbiguityIn(std::string_view headerBlock);

}  // namespace backend::server
