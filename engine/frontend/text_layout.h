#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine::frontend {

// The characters of a UTF-8 text; a byte that starts no character reads as U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

// How one character is set: by which font of a chain (-1 when none has it), the character drawn in its
// place, and how far it moves the pen.
struct SetCharacter {
    int font = 0;
    char32_t drawn = 0;
    int advance = 0;
};

struct PlacedCharacter {
    char32_t drawn = 0;
    int font = 0;
    int x = 0;  // The pen's position from the line's left edge.
};

struct TextLine {
    std::vector<PlacedCharacter> characters;
    int width = 0;
};

// Breaks a text into lines: at each "\n", and where a line would grow wider than `wrapWidth` pixels (none
// when 0) before the word that would not fit, or inside a word that alone is wider than the line. The
// spaces at a line's end take no room. `set` tells how each character is set.
std::vector<TextLine> LayOutLines(const std::u32string& text, int wrapWidth,
                                  const std::function<SetCharacter(char32_t)>& set);

// Where a line starts within a block as wide as the widest line, for left, centred and right text.
enum class TextAlign { Left, Center, Right };
int LineLeft(const TextLine& line, int blockWidth, TextAlign align);

}  // namespace engine::frontend
