// TrueType fonts written byte by byte, for the font tests and the fuzzer's seeds.
#pragma once

#include <cstdint>
#include <vector>

namespace square_font {

inline void Put16(std::vector<std::uint8_t>& bytes, int value) {
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    bytes.push_back(static_cast<std::uint8_t>(value));
}

inline void Put32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    Put16(bytes, static_cast<int>(value >> 16));
    Put16(bytes, static_cast<int>(value & 0xFFFF));
}

}  // namespace square_font

// A TrueType font of two glyphs: .notdef (empty, 500 units wide) and a rectangle of the given
// size (in font units, from x = 100 and the baseline up) 600 units wide, which "A" maps to
// (the other capitals map to glyph numbers past the font's end).
inline std::vector<std::uint8_t> SquareFont(int unitsPerEm = 1000, int width = 400,
                                            int height = 700) {
    using square_font::Put16;
    using square_font::Put32;
    struct Table {
        const char* tag;
        std::vector<std::uint8_t> data;
    };
    std::vector<std::uint8_t> cmap, glyf, head, hhea, hmtx, loca, maxp;
    // cmap: one format 4 subtable (Windows, Unicode BMP) with the segments A-Z and the end.
    Put16(cmap, 0), Put16(cmap, 1), Put16(cmap, 3), Put16(cmap, 1), Put32(cmap, 12);
    Put16(cmap, 4), Put16(cmap, 32), Put16(cmap, 0), Put16(cmap, 4), Put16(cmap, 4);
    Put16(cmap, 1), Put16(cmap, 0);
    Put16(cmap, 'Z'), Put16(cmap, 0xFFFF), Put16(cmap, 0);
    Put16(cmap, 'A'), Put16(cmap, 0xFFFF);
    Put16(cmap, (1 - 'A') & 0xFFFF), Put16(cmap, 1);
    Put16(cmap, 0), Put16(cmap, 0);
    // glyf: the rectangle as one contour of four points on the curve.
    Put16(glyf, 1), Put16(glyf, 100), Put16(glyf, 0), Put16(glyf, 100 + width), Put16(glyf, height);
    Put16(glyf, 3), Put16(glyf, 0);
    for (int i = 0; i < 4; ++i) glyf.push_back(0x01);
    for (int dx : {100, 0, width, 0}) Put16(glyf, dx);
    for (int dy : {0, height, 0, -height}) Put16(glyf, dy & 0xFFFF);
    if (glyf.size() % 2) glyf.push_back(0);
    Put16(loca, 0), Put16(loca, 0), Put16(loca, static_cast<int>(glyf.size() / 2));
    Put32(head, 0x00010000), Put32(head, 0x00010000), Put32(head, 0), Put32(head, 0x5F0F3CF5);
    Put16(head, 0x000B), Put16(head, unitsPerEm);
    for (int i = 0; i < 4; ++i) Put32(head, 0);  // created, modified
    Put16(head, 100), Put16(head, 0), Put16(head, 100 + width), Put16(head, height);
    Put16(head, 0), Put16(head, 8), Put16(head, 2), Put16(head, 0), Put16(head, 0);
    Put32(hhea, 0x00010000), Put16(hhea, 800), Put16(hhea, 0xFFFF & -200), Put16(hhea, 0);
    Put16(hhea, 600), Put16(hhea, 0), Put16(hhea, 100), Put16(hhea, 100 + width);
    Put16(hhea, 1), Put16(hhea, 0), Put16(hhea, 0);
    for (int i = 0; i < 4; ++i) Put16(hhea, 0);
    Put16(hhea, 0), Put16(hhea, 2);
    Put16(hmtx, 500), Put16(hmtx, 0), Put16(hmtx, 600), Put16(hmtx, 100);
    Put32(maxp, 0x00010000), Put16(maxp, 2), Put16(maxp, 4), Put16(maxp, 1);
    Put16(maxp, 0), Put16(maxp, 0), Put16(maxp, 2);  // composites, zones
    for (int i = 0; i < 8; ++i) Put16(maxp, 0);

    const std::vector<Table> tables = {{"cmap", cmap}, {"glyf", glyf}, {"head", head},
                                       {"hhea", hhea}, {"hmtx", hmtx}, {"loca", loca},
                                       {"maxp", maxp}};
    std::vector<std::uint8_t> font;
    Put32(font, 0x00010000);
    Put16(font, static_cast<int>(tables.size())), Put16(font, 64), Put16(font, 2);
    Put16(font, static_cast<int>(tables.size()) * 16 - 64);
    std::uint32_t offset = 12 + 16 * static_cast<std::uint32_t>(tables.size());
    for (const Table& table : tables) {
        std::uint32_t sum = 0;
        std::vector<std::uint8_t> padded = table.data;
        padded.resize((padded.size() + 3) / 4 * 4, 0);
        for (std::size_t i = 0; i < padded.size(); i += 4)
            sum += static_cast<std::uint32_t>(padded[i]) << 24 | padded[i + 1] << 16 |
                   padded[i + 2] << 8 | padded[i + 3];
        font.insert(font.end(), table.tag, table.tag + 4);
        Put32(font, sum), Put32(font, offset),
            Put32(font, static_cast<std::uint32_t>(table.data.size()));
        offset += static_cast<std::uint32_t>(padded.size());
    }
    for (const Table& table : tables) {
        font.insert(font.end(), table.data.begin(), table.data.end());
        font.resize((font.size() + 3) / 4 * 4, 0);
    }
    return font;
}
