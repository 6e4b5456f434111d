/*
 * Walks a raw header block line by line, returning at the first malformed line and collecting the
 * Content-Length and Transfer-Encoding values on the way. Those values are compared after the last
 * line, because they can conflict across lines. The collected views point into the caller's block,
 * and nothing is kept between calls.
 */
#include "backend/server/header_checks.h"

#include <vector>

#include "backend/server/http_message.h"

namespace backend::server {

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string LineName(std::size_t number) { return "header line " + std::to_string(number); }

}  // namespace

std::optional<std::string> AmbiguityIn(std::string_view headerBlock) {
    std::vector<std::string_view> lengths;
    std::vector<std::string_view> codings;
    std::size_t number = 0;  // the request line is line 0
    std::size_t at = 0;
    while (at < headerBlock.size()) {
        const std::size_t end = headerBlock.find("\r\n", at);
        if (end == std::string_view::npos) return "the header does not end with CR LF";
        const std::string_view line = headerBlock.substr(at, end - at);
        at = end + 2;
        for (const char c : line) {
            if (c == '\0') return LineName(number) + " holds a NUL byte";
            // Lines are cut at CR LF pairs, so a CR or LF still inside one stands alone.
            if (c == '\r' || c == '\n') return LineName(number) + " holds a CR or LF of its own";
        }
        // The increment follows the test, so from here on the current line is number - 1.
        if (number++ == 0 || line.empty()) continue;
        if (line.front() == ' ' || line.front() == '\t') {
            return LineName(number - 1) + " is folded onto the line before it";
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return LineName(number - 1) + " has no colon";
        const std::string_view name = line.substr(0, colon);
        // Refuses "Content-Length : 5", whose name would otherwise match neither comparison below
        // and go unchecked.
        if (name.empty() || name.back() == ' ' || name.back() == '\t') {
            return LineName(number - 1) + " has no name right before its colon";
        }
        const std::string_view value = Trimmed(line.substr(colon + 1));
        if (SameTextIgnoringCase(name, "Content-Length")) {
            // A list ("5, 5") counts as one length each.
            std::size_t from = 0;
            // With <= an empty value still yields one empty length, and "5," yields "5" and "",
            // which differ and are refused below.
            while (from <= value.size()) {
                const std::size_t comma = std::min(value.find(',', from), value.size());
                lengths.push_back(Trimmed(value.substr(from, comma - from)));
                from = comma + 1;
            }
        } else if (SameTextIgnoringCase(name, "Transfer-Encoding")) {
            codings.push_back(value);
        }
    }
    for (const std::string_view length : lengths) {
        // Compared as text, so "5" and "05" differ.
        if (length != lengths.front()) return "the request has Content-Length headers that differ";
    }
    if (!codings.empty() && !lengths.empty())
        return "the request has both Content-Length and Transfer-Encoding";
    // Two headers that each say chunked are refused, and so is a single "gzip, chunked".
    if (codings.size() > 1 || (codings.size() == 1 && !SameTextIgnoringCase(codings.front(), "chunked"))) {
        return "the request's Transfer-Encoding is not just \"chunked\"";
    }
    return std::nullopt;
}

}  // namespace backend::server
