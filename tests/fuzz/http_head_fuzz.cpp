// Any bytes as what a client sends before its body: the header block the server checks for ambiguity,
// a request path the site maps into its folder, an Accept-Encoding and an Origin. Each is judged
// without a crash, and no path taken can leave the site's folder.
#include <string>

#include "backend/server/cross_origin.h"
#include "backend/server/gzip.h"
#include "backend/server/header_checks.h"
#include "backend/server/static_site.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    if (const auto refusal = backend::server::AmbiguityIn(text)) {
        Require(!refusal->empty(), "a refusal says why");
    }
    if (const auto relative = backend::server::StaticSite::RelativePath(text)) {
        Require(!relative->starts_with('/'), "a site path is relative");
        Require(relative->find('\0') == std::string::npos, "a site path holds no NUL");
        std::size_t from = 0;
        while (from <= relative->size()) {
            const std::size_t slash = std::min(relative->find('/', from), relative->size());
            const std::string_view segment = std::string_view(*relative).substr(from, slash - from);
            Require(segment.empty() ? slash == relative->size() : segment.front() != '.',
                    "no site path segment is empty, \"..\" or hidden");
            from = slash + 1;
        }
    }
    (void)backend::server::AcceptsGzip(text);
    (void)backend::server::CrossOrigin::IsOrigin(text);
    return 0;
}
