/*
 * Turns UTF-8 text into lines of placed characters. The bytes are first decoded to code points,
 * which the layout then walks once: a callback tells how far each moves the pen, while the loop
 * breaks lines and remembers where the current word began. Line widths leave out spaces at the
 * end, so aligning a line within its block goes by what shows.
 */
#include "engine/frontend/text_layout.h"

#include <utility>

namespace engine::frontend {
namespace {

bool IsBreak(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        // A character cut off by the end of the text is replaced too, so the loop below never
        // reads past it.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The shifted mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three.
        // C3 A9 starts as 3, then 3 << 6 | 0x29 gives U+00E9.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            // Only the lead byte is skipped, so a good character right after a broken one is still
            // read.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::vector<TextLine> LayOutLines(const std::u32string& text, int wrapWidth,
                                  const std::function<SetCharacter(char32_t)>& set) {
    std::vector<TextLine> lines(1);
    std::vector<bool> spaces;  // Of the last line, character by character.
    // Where the word being set starts, so that a word too long for the line moves down whole.
    std::size_t wordStart = 0;
    int wordX = 0;
    const auto trim = [](TextLine& line, std::vector<bool>& isSpace) {
        while (!line.characters.empty() && isSpace.back()) {
            // The x of the removed space is where the pen stood before it, hence the line's new
            // width.
            line.width = line.characters.back().x;
            line.characters.pop_back();
            isSpace.pop_back();
        }
    };
    for (const char32_t c : text) {
        if (c == U'\n') {
            trim(lines.back(), spaces);
            lines.emplace_back();
            spaces.clear();
            // wordX can keep its old value: it is read only while wordStart is above 0, and a
            // space sets both.
            wordStart = 0;
            continue;
        }
        const SetCharacter setAs = set(c);
        TextLine* line = &lines.back();
        if (IsBreak(c)) {
            line->characters.push_back({setAs.drawn, setAs.font, line->width});
            spaces.push_back(true);
            line->width += setAs.advance;
            wordStart = line->characters.size();
            wordX = line->width;
            continue;
        }
        // An empty line takes a character however wide it is. With wrapWidth 50 and every advance
        // 10, "ab cdef" overflows at e: c and d move from 30 and 40 to 0 and 10, e lands at 20,
        // and the first line trims back to 20.
        if (wrapWidth > 0 && line->width + setAs.advance > wrapWidth && !line->characters.empty()) {
            TextLine next;
            std::vector<bool> nextSpaces;
            if (wordStart > 0) {
                // The word so far moves to the next line; the spaces before it stay behind.
                for (std::size_t i = wordStart; i < line->characters.size(); ++i) {
                    PlacedCharacter moved = line->characters[i];
                    moved.x -= wordX;
                    next.characters.push_back(moved);
                    nextSpaces.push_back(false);
                }
                next.width = line->width - wordX;
                line->characters.resize(wordStart);
                spaces.resize(wordStart);
                line->width = wordX;
            }
            trim(*line, spaces);
            lines.push_back(std::move(next));
            spaces = std::move(nextSpaces);
            line = &lines.back();
            wordStart = 0;
            wordX = 0;
        }
        line->characters.push_back({setAs.drawn, setAs.font, line->width});
        spaces.push_back(false);
        line->width += setAs.advance;
    }
    trim(lines.back(), spaces);
    return lines;
}

int LineLeft(const TextLine& line, int blockWidth, TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return 0;
        case TextAlign::Right:
            return blockWidth - line.width;
        case TextAlign::Center:
            break;
    }
    return (blockWidth - line.width) / 2;
}

}  // namespace engine::frontend
