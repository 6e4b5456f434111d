#include "screens/font_advances.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/core/log.h"

namespace font_advances {
namespace {

constexpr std::string_view kFile = "Fonts/Advances.json";
constexpr std::string_view kOwnFont = "DejaVuSans";

// By face, by code point.
using Measures = std::map<std::string, std::map<char32_t, float>, std::less<>>;

Measures Read() {
    Measures measures;
    const auto text = engine::Assets::ReadText(std::string(kFile));
    const nlohmann::json record = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!record.is_object()) {
        engine::Log::Error(std::string(kFile) + (text ? " is not a JSON object" : " cannot be read") +
                           ": letters set one to a slot take " + std::to_string(kFallbackEm) + " em each.");
        return measures;
    }
    for (const auto& [face, fields] : record.items()) {
        const auto unitsPerEm = fields.value("unitsPerEm", 0);
        if (unitsPerEm <= 0 || !fields.contains("advances") || !fields["advances"].is_object()) continue;
        auto& advances = measures[face];
        for (const auto& [code, advance] : fields["advances"].items()) {
            std::uint32_t point = 0;
            const auto [end, fault] = std::from_chars(code.data(), code.data() + code.size(), point);
            if (fault != std::errc() || end != code.data() + code.size() || !advance.is_number()) continue;
            advances[static_cast<char32_t>(point)] = advance.get<float>() / static_cast<float>(unitsPerEm);
        }
    }
    return measures;
}

// The measures of the assets in use, read again when the game's assets move (tests set up their own).
const Measures& Current() {
    static std::optional<std::string> root;
    static Measures measures;
    if (const std::string now = engine::Assets::Root().string(); now != root) {
        root = now;
        measures = Read();
    }
    return measures;
}

char32_t FirstCodePoint(std::string_view text) {
    if (text.empty()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(0);
    const std::size_t length = lead < 0x80         ? 1
                               : lead >> 5 == 0x6  ? 2
                               : lead >> 4 == 0xE  ? 3
                               : lead >> 3 == 0x1E ? 4
                                                   : 0;
    if (length == 0 || length > text.size()) return 0xFFFD;
    if (length == 1) return lead;
    char32_t code = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) code = code << 6 | (byte(i) & 0x3Fu);
    return code;
}

}  // namespace

float EmWidth(std::string_view font, std::string_view character) {
    const Measures& measures = Current();
    const auto face = measures.find(font.empty() ? kOwnFont : font);
    if (face == measures.end()) return kFallbackEm;
    const auto advance = face->second.find(FirstCodePoint(character));
    return advance == face->second.end() ? kFallbackEm : advance->second;
}

}  // namespace font_advances
