/*
 * Splits texts and computes word positions without drawing. WrapWords cuts a text with NextToken
 * and marks line breaks by empty words, which LayoutWrappedWords turns into new lines using the
 * caller's measure function.
 */
#include "scene/overlay/text_layout.h"

std::string NextToken(std::string& s, const std::vector<std::string>& separators) {
    if (s.empty()) return "";
    // The order of the list decides: with blank before tab, "a\tb c" yields "a\tb".
    for (const std::string& separator : separators) {
        if (separator.empty()) continue;
        const std::size_t at = s.find(separator);
        if (at == std::string::npos) continue;
        std::string token = s.substr(0, at);
        s.erase(0, at + separator.size());
        return token;
    }
    bool anySeparator = false;
    for (const std::string& separator : separators) anySeparator |= !separator.empty();
    // s stays unchanged here, so a loop that runs until s is empty needs at least one separator
    // with text.
    if (!anySeparator) return "";
    std::string token;
    token.swap(s);
    return token;
}

std::vector<std::string> SplitAtSeparator(std::string_view text, std::string_view separator) {
    if (separator.empty()) return {std::string(text)};
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos;
         start = at + separator.size())
        parts.emplace_back(text.substr(start, at - start));
    // The rest is added even when empty, so a text ending in a separator has an empty last part.
    parts.emplace_back(text.substr(start));
    return parts;
}

std::vector<std::string> WrapWords(const std::string& text) {
    std::vector<std::string> words;
    std::string rest = text;
    while (!rest.empty()) {
        std::string token = NextToken(rest, {" ", "\t"});
        if (token.find('\n') == std::string::npos) {
            words.push_back(std::move(token));
            continue;
        }
        while (!token.empty()) {
            // "\r\n" is tried first, or the "\r" would stay on the piece. "one\ntwo" becomes
            // "one", "", "two", "", while an empty piece adds nothing.
            std::string piece = NextToken(token, {"\r\n", "\n"});
            if (piece.empty()) continue;
            words.push_back(std::move(piece));
            words.emplace_back();
        }
    }
    return words;
}

std::vector<TPlacedWord> LayoutWrappedWords(const std::vector<std::string>& words, int width,
                                            int lineHeight,
                                            const std::function<int(std::string_view)>& measure) {
    std::vector<TPlacedWord> placed;
    const int space = measure(" ");
    int cx = 0, cy = 0;
    for (const std::string& word : words) {
        if (word.empty()) {
            cx = 0;
            cy += lineHeight;
            continue;
        }
        const int wordWidth = measure(word);
        // With width 100 and a space of 5, words of 60 and 50 do not share a line: 65 + 50 exceeds
        // 100. The space after a word does not count towards its own fit.
        if (cx + wordWidth > width) {
            cx = 0;
            cy += lineHeight;
        }
        placed.push_back({word, cx, cy});
        cx += wordWidth + space;
    }
    return placed;
}
