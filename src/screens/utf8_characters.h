#pragma once

#include <string>
#include <string_view>
#include <vector>

// The characters of a UTF-8 text, each as its own short string ("1º" is "1" and "º"). A broken sequence
// counts one byte per character, so no byte is lost.
std::vector<std::string> Utf8Characters(std::string_view text);
