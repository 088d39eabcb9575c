/*
 * Draws text piece by piece: one function steps down line by line, the other takes finished
 * positions from LayoutWrappedWords and adds the column's corner.
 */
#include "scene/overlay/text_drawing.h"

#include "platform/graphics2d/image_font.h"
#include "scene/overlay/text_layout.h"
#include "world/screen.h"

int DrawTextLines(const std::string& text, int x, int y, const std::string& sep) {
    const int height = TextHeight(text);
    for (const std::string& part : SplitAtSeparator(text, sep)) {
        DrawText(part, static_cast<float>(x), static_cast<float>(y));
        // y is truncated after each line: from 180, a height of 15 at a UIScale of 0.5 gives 187,
        // then 194.
        y = static_cast<int>(static_cast<float>(y) + static_cast<float>(height) * UIScale);
    }
    return 0;
}

int DrawTextWrapped(int x, int y, int width, int /*height*/, const std::string& text) {
    const auto measure = [](std::string_view word) { return TextWidth(word); };
    for (const TPlacedWord& word :
         LayoutWrappedWords(WrapWords(text), width, TextHeight(text), measure))
        DrawText(word.word, static_cast<float>(x + word.x), static_cast<float>(y + word.y));
    return 0;
}
