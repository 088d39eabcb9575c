#include "utility/text_block.h"

#include "platform/graphics2d/draw_colour.h"
#include "platform/graphics2d/image_font.h"

namespace {

// The width lines wrap at when the box has none.
constexpr float kNoWrapWidth = 100000;

// Up to and including the next character of code 32 or less, or to the end.
std::string_view NextWord(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && static_cast<unsigned char>(text[end]) > 32) ++end;
    // Taking the separator in makes a word at least one character long whenever from lies inside
    // the text. WrapTextBlock relies on this: its loop advances on every pass and word.back()
    // exists.
    if (end < text.size()) ++end;
    return text.substr(from, end - from);
}

}  // namespace

std::vector<std::string> WrapTextBlock(std::string_view text, float width,
                                       const TTextMeasure& measure) {
    const float wrap = width > 0 ? width : kNoWrapWidth;
    std::vector<std::string> lines(1);
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view word = NextWord(text, at);
        at += word.size();
        std::string& line = lines.back();
        const bool fits = static_cast<float>(measure(line + std::string(word))) < wrap;
        if (word.back() == '\n') {
            if (fits) {
                line += word;
                lines.emplace_back();
            } else {
                lines.push_back(' ' + std::string(word));
            }
        } else if (fits || line.empty()) {
            line += word;
        } else {
            lines.emplace_back(word);
        }
    }
    return lines;
}

std::vector<TTextBlockLine> LayoutTextBlock(std::string_view text, float x, float y, float width,
                                            float height, int flags, int lineHeight,
                                            const TTextMeasure& measure) {
    const std::vector<std::string> lines = WrapTextBlock(text, width, measure);
    const int n = static_cast<int>(lines.size());
    if (width <= 0) width = 0;
    if (flags & 4) {
        // With y 20, height 200 and three lines of 16 the block starts at 20 + 100 - 24 = 96. A
        // block taller than the box starts above y.
        y = y + height * 0.5f - static_cast<float>(lineHeight * n) * 0.5f;
    } else if (flags & 8) {
        y = y + height - static_cast<float>(lineHeight * n);
    }
    std::vector<TTextBlockLine> placed;
    placed.reserve(lines.size());
    for (const std::string& line : lines) {
        float lx = x;
        if (flags & 1) {
            lx = x + width * 0.5f - static_cast<float>(measure(line)) * 0.5f;
        } else if (flags & 2) {
            lx = x + width - static_cast<float>(measure(line));
        }
        placed.push_back({line, lx, y});
        y += static_cast<float>(lineHeight);
    }
    return placed;
}

void DrawShadowedText(const std::string& text, int x, int y, int r, int g, int b, int sr, int sg,
                      int sb) {
    // The shadow goes first so that the text covers it where they overlap.
    SetDrawColor(sr, sg, sb, 1);
    DrawText(text, static_cast<float>(x + 1), static_cast<float>(y + 1));
    SetDrawColor(r, g, b, 1);
    DrawText(text, static_cast<float>(x), static_cast<float>(y));
}

void DrawTextBlock(const std::string& text, float x, float y, float width, float height,
                   int flags) {
    const TTextMeasure measure = [](std::string_view line) { return TextWidth(line); };
    for (const TTextBlockLine& line :
         LayoutTextBlock(text, x, y, width, height, flags, TextHeight(text), measure))
        DrawText(line.text, line.x, line.y);
}
