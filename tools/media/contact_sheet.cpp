/*
 * Set turns a picture into one or two tiles, each a shrunken copy with its rendered name, and
 * keeps them in the list of its entry. The number of lists is fixed at construction, so calls for
 * different entries touch different lists. Write walks the lists in entry order, first placing all
 * tiles to learn the sheet's height and then copying pixels. It takes no lock, so every Set must
 * have finished before it runs.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cmath>

#include "image_files.h"
#include "parallel.h"

namespace {

constexpr int kTileHeight = 256;
constexpr int kSheetWidth = 1328;
constexpr int kGap = 16;
constexpr int kLabelHeight = 24;

// A copy kTileHeight pixels high: each pixel averages the source pixels it covers (or takes
// the nearest one when the copy is larger than the source).
Image Shrink(const Image& source, int channels, float (*pixel)(const Image&, int, int, int)) {
    // Source pixels per copy pixel: a source 1024 high gives 4, so each value averages 4 x 4
    // pixels. One 128 high gives 0.5, and the span is held at 1.
    const float scale = static_cast<float>(source.height) / kTileHeight;
    const int width = std::max(1, static_cast<int>(std::lround(source.width / scale)));
    Image copy(width, kTileHeight, channels);
    const int span = std::max(1, static_cast<int>(scale));
    ParallelRows(kTileHeight, [&](int y) {
        for (int x = 0; x < width; ++x) {
            const int sx = static_cast<int>(x * scale), sy = static_cast<int>(y * scale);
            for (int c = 0; c < channels; ++c) {
                float sum = 0.0f;
                for (int j = 0; j < span; ++j) {
                    for (int i = 0; i < span; ++i) sum += pixel(source, sx + i, sy + j, c);
                }
                copy.At(x, y, c) = sum / static_cast<float>(span * span);
            }
        }
    });
    return copy;
}

// Clamps before multiplying, so values beyond 0..1 look as they will in the written file. Channel
// 3 is read only when the picture has four.
float ColourOnBlack(const Image& image, int x, int y, int c) {
    const float colour = std::clamp(image.At(x, y, c), 0.0f, 1.0f);
    return image.channels == 4 ? colour * std::clamp(image.At(x, y, 3), 0.0f, 1.0f) : colour;
}

float AlphaAsGrey(const Image& image, int x, int y, int) {
    return std::clamp(image.At(x, y, 3), 0.0f, 1.0f);
}

// Compares alpha with red alone and stops at the first pixel more than 0.02 apart, about 5 steps
// of 255. Needs four channels, which the caller tests first.
bool AlphaDiffersFromColour(const Image& image) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (std::fabs(image.At(x, y, 0) - image.At(x, y, 3)) > 0.02f) return true;
        }
    }
    return false;
}

}  // namespace

void ContactSheet::Set(int entry, const std::string& name, const Image& image) {
    // Throws std::out_of_range for an entry the sheet was not built with. Clearing makes a second
    // Set replace the first.
    std::vector<Tile>& tiles = entries_.at(entry);
    tiles.clear();
    tiles.push_back(MakeTile(name, Shrink(image, 3, ColourOnBlack)));
    if (image.channels == 4 && AlphaDiffersFromColour(image)) {
        tiles.push_back(MakeTile(name + " (alpha)", Shrink(image, 3, AlphaAsGrey)));
    }
}

ContactSheet::Tile ContactSheet::MakeTile(const std::string& name, Image picture) const {
    return {std::move(picture), RenderText(labelFont_, 15, name, 0)};
}

void ContactSheet::Write(const std::filesystem::path& path) const {
    // Lay the tiles out in rows, left to right, starting a new row when one is full.
    struct Place {
        int x, y;
    };
    std::vector<const Tile*> tiles;
    for (const std::vector<Tile>& entry : entries_) {
        for (const Tile& tile : entry) tiles.push_back(&tile);
    }
    std::vector<Place> places;
    int x = kGap, y = kGap;
    for (const Tile* tile : tiles) {
        // Tiles 256 wide start at 16, 288, 560 and 832; a fifth at 1104 would need 1376 pixels, so
        // it wraps. The first test keeps a tile too wide for any row from leaving an empty row
        // before it.
        if (x > kGap && x + tile->picture.width + kGap > kSheetWidth) {
            x = kGap;
            y += kTileHeight + kLabelHeight + kGap;
        }
        places.push_back({x, y});
        x += tile->picture.width + kGap;
    }
    // y is the top of the last row, so the sheet ends one gap below that row's labels; without
    // tiles it is a single empty row.
    Image sheet(kSheetWidth, y + kTileHeight + kLabelHeight + kGap, 3);
    std::fill(sheet.data.begin(), sheet.data.end(), 0.16f);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const Tile& tile = *tiles[i];
        const Place place = places[i];
        for (int ty = 0; ty < tile.picture.height; ++ty) {
            for (int tx = 0; tx < tile.picture.width && place.x + tx < kSheetWidth; ++tx) {
                for (int c = 0; c < 3; ++c) {
                    sheet.At(place.x + tx, place.y + ty, c) = tile.picture.At(tx, ty, c);
                }
            }
        }
        const int labelTop = place.y + kTileHeight + 4;
        for (int ly = 0; ly < tile.label.height && labelTop + ly < sheet.height; ++ly) {
            for (int lx = 0; lx < tile.label.width && place.x + lx < kSheetWidth; ++lx) {
                for (int c = 0; c < 3; ++c) {
                    float& value = sheet.At(place.x + lx, labelTop + ly, c);
                    // Taking the larger value leaves the grey background where the text has no
                    // coverage, instead of a black box around each name.
                    value = std::max(value, tile.label.At(lx, ly));
                }
            }
        }
    }
    WritePng(path, sheet, Rounding::kPlain);
}
