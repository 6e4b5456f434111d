#include "screens/utf8_characters.h"

namespace {

// The length of the sequence that starts with `lead`, or 1 when it is no lead byte.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::vector<std::string> Utf8Characters(std::string_view text) {
    std::vector<std::string> characters;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
        if (at + length > text.size()) length = 1;
        for (std::size_t i = 1; i < length; ++i)
            if (!IsContinuation(static_cast<unsigned char>(text[at + i]))) length = 1;
        characters.emplace_back(text.substr(at, length));
        at += length;
    }
    return characters;
}
