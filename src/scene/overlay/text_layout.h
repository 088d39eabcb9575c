// Where the overlay's texts go: the splitting and word wrapping behind DrawTextLines and
// DrawTextWrapped, free of any drawing.
//
//   std::string rest = "a b\tc";
//   NextToken(rest, {" ", "\t"});         // "a", rest "b\tc"
//   SplitAtSeparator("one\ntwo", "\n");   // {"one", "two"}
//
// Texts are UTF-8; a separator found in the bytes is found in the characters.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Takes the next token off s. The separators are tried in their order, not by their position
// in s: the first one that occurs cuts. A separator at the start gives "" and is removed; no
// separator gives the whole of s and leaves it empty. An empty s, no separators or only empty
// ones give "" and leave s as it is.
std::string NextToken(std::string& s, const std::vector<std::string>& separators);

// The parts between the separators: n separators give n + 1 parts, empty ones included. An
// empty separator splits nothing: the text is one part.
std::vector<std::string> SplitAtSeparator(std::string_view text, std::string_view separator);

// The words of a text to wrap: tokens between blanks and tabs, a token with line breaks cut at
// them, an empty word wherever a line breaks (after every piece of such a token, and for two
// blanks in a row).
std::vector<std::string> WrapWords(const std::string& text);

struct TPlacedWord {
    std::string word;
    int x = 0, y = 0;  // relative to the column's top-left corner
    bool operator==(const TPlacedWord&) const = default;
};

// The words set into a column: a word that would cross its right edge starts a new line (also
// the first one of a line), an empty word breaks the line; words are a space apart.
std::vector<TPlacedWord> LayoutWrappedWords(const std::vector<std::string>& words, int width,
                                            int lineHeight,
                                            const std::function<int(std::string_view)>& measure);
