#pragma once

#include <string>
#include <string_view>

namespace engine {

// `text` as a message or a log line may show it: every control byte (below 0x20, and 0x7F) and every byte
// that is not part of a UTF-8 character is written as \xNN, so that a damaged file cannot break the line,
// hide what follows or garble a terminal. Other characters stay as they are.
std::string ShownText(std::string_view text);

}  // namespace engine
