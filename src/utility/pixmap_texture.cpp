/*
 * Turns a pixmap in memory into a registered kit texture, or a brush holding one. The calls all
 * lead to LoadAnimTexturePixMap, which names the texture, looks it up in the shared TextureList,
 * converts a copy of the pixels, lays out the frames and cuts them. A single image takes the same
 * path as a sheet of one frame. Each frame with a cell ends up either as a GL texture or as a
 * stored pixmap awaiting upload.
 */
#include "utility/pixmap_texture.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/kit/texture_upload.h"
#include "platform/pixmap/pixmap.h"
#include "platform/pixmap/texture_pixels.h"

namespace {

// The clock alone would repeat for two loads within one millisecond. The draw also advances the
// process-wide generator, so a load shifts the random numbers that later code receives.
std::string NewTextureFileName() {
    const int clock = Millisecs();
    const double draw = RandomDouble(1.0, 0.0);
    return "pixmap" + IntText(clock) + DoubleText(draw);
}

// RGBA8888, with the alpha the texture's flags ask for.
std::shared_ptr<TPixmap> TexturePixels(const TPixmap& source, int flags) {
    auto pixels = source.Copy();
    // Read before the conversion, because an RGBA8888 result has an alpha channel whatever the
    // source had.
    const bool hadAlpha = FormatHasAlpha(pixels->Format());
    if (pixels->Format() != PF_RGBA8888) pixels = pixels->Convert(PF_RGBA8888);
    if ((flags & 2) && !hadAlpha) pixels = ApplyAlpha(pixels);
    if (flags & 4) pixels = MaskPixmap(pixels, 0, 0, 0);
    return pixels;
}

// Uploads the cell into the bound texture as level 0 and, when mipmapped, each level halved
// from the one before down to 1 x 1; returns the last level.
int UploadLevels(std::shared_ptr<TPixmap> pixels, bool mipmapped) {
    // A 64 x 16 cell gives 32 x 8, 16 x 4, 8 x 2, 4 x 1, 2 x 1 and 1 x 1, so the last level is 6.
    // A side that has reached 1 stays there while the other shrinks.
    int level = 0, width = pixels->Width(), height = pixels->Height();
    UploadTextureLevel(*pixels, level);
    while (mipmapped && (width > 1 || height > 1)) {
        if (width > 1) width /= 2;
        if (height > 1) height /= 2;
        pixels = ResizePixmap(*pixels, width, height);
        UploadTextureLevel(*pixels, ++level);
    }
    return level;
}

void CutFrames(TTexture& tex, const std::vector<std::optional<TSheetCell>>& cells) {
    // The old names must be released before the list is overwritten with zeros, or nothing would
    // be left to delete them by.
    DeleteTextureNames(tex.gltex);
    tex.no_frames = static_cast<int>(cells.size());
    tex.gltex.assign(cells.size(), 0);
    tex.frame_pixmaps.assign(cells.size(), nullptr);
    tex.width = tex.height = tex.no_mipmaps = 0;
    for (std::size_t j = 0; j < cells.size(); ++j) {
        if (!cells[j]) continue;
        const TSheetCell& c = *cells[j];
        auto cell = AdjustPixmap(tex.pixmap->Window(c.x, c.y, c.width, c.height));
        tex.width = cell->Width();
        tex.height = cell->Height();
        // UploadLevels takes no name and writes to the bound texture, so nothing that binds
        // another texture may come between this call and the upload.
        const unsigned int name = NewTextureName();
        if (!name) {  // no GL yet: the kit uploads the cell when it first draws the frame
            tex.frame_pixmaps[j] = std::move(cell);
            continue;
        }
        tex.no_mipmaps = UploadLevels(std::move(cell), (tex.flags & 8) != 0);
        tex.gltex[j] = name;
    }
}

}  // namespace

std::vector<std::optional<TSheetCell>> SheetCells(int sheetWidth, int sheetHeight, int frameWidth,
                                                  int frameHeight, int firstFrame, int frameCount) {
    // A negative count would become a huge size when converted, so it is raised to 0.
    std::vector<std::optional<TSheetCell>> cells(std::max(frameCount, 0));
    // Only 0 x 0 selects the whole sheet; a single zero side leaves every frame empty.
    if (frameWidth == 0 && frameHeight == 0) {
        frameWidth = sheetWidth;
        frameHeight = sheetHeight;
    }
    if (frameWidth <= 0 || frameHeight <= 0) return cells;
    // Whole cells only: a sheet 100 wide with frames 32 wide has 3 per row, and the last 4 pixels
    // are unused.
    const int perRow = sheetWidth / frameWidth, rows = sheetHeight / frameHeight;
    if (perRow <= 0 || rows <= 0) return cells;
    // On a 128 x 64 sheet of 32 x 32 frames, perRow is 4 and rows is 2, so first frame 5 starts at
    // column 1, row 0. The wide type keeps the row offset from overflowing when many frames are
    // asked for.
    long long column = firstFrame % perRow, row = (firstFrame / rows) % rows;
    for (auto& cell : cells) {
        const long long x = column * frameWidth, y = row * frameHeight;
        // A negative first frame gives a negative column or row, which this rejects along with
        // rows below the sheet.
        if (x >= 0 && y >= 0 && x + frameWidth <= sheetWidth && y + frameHeight <= sheetHeight)
            cell = TSheetCell{static_cast<int>(x), static_cast<int>(y), frameWidth, frameHeight};
        if (++column == perRow) {
            column = 0;
            ++row;
        }
    }
    return cells;
}

std::shared_ptr<TTexture> PixTTexture::LoadTexturePixMap(Ref<const TPixmap> pixmap, int flags,
                                                         std::shared_ptr<TTexture> tex) {
    return LoadAnimTexturePixMap(pixmap, flags, 0, 0, 0, 1, std::move(tex));
}

std::shared_ptr<TTexture> PixTTexture::LoadAnimTexturePixMap(Ref<const TPixmap> pixmap, int flags,
                                                             int frameWidth, int frameHeight,
                                                             int firstFrame, int frameCount,
                                                             std::shared_ptr<TTexture> tex) {
    if (!pixmap) return nullptr;
    const std::string name = NewTextureFileName();
    if (flags & 128) return LoadCubeMapTexture(name, flags, std::move(tex));

    if (!tex) tex = std::make_shared<TTexture>();
    // Name, flags and FilterFlags come before TexInList because the lookup compares them.
    tex->file = tex->file_abs = name;
    tex->flags = flags;
    tex->FilterFlags();
    const auto existing = tex->TexInList();
    // A different listed texture wins, and the one passed in is then neither cut nor listed. A
    // reused texture that finds itself goes on, without being listed twice.
    if (existing && existing != tex) return existing;
    if (!existing) TextureList.push_back(tex);

    // Uses the texture's own flags, as FilterFlags may have altered the ones passed in.
    tex->pixmap = TexturePixels(*pixmap, tex->flags);
    CutFrames(*tex, SheetCells(tex->pixmap->Width(), tex->pixmap->Height(), frameWidth, frameHeight,
                               firstFrame, frameCount));
    return tex;
}

std::shared_ptr<TBrush> PixTBrush::LoadBrushPixmap(Ref<const TPixmap> pixmap, int flags,
                                                   float /*uScale*/, float /*vScale*/) {
    auto brush = std::make_shared<TBrush>();
    brush->tex[0] = PixTTexture::LoadTexturePixMap(pixmap, flags, nullptr);
    brush->no_texs = 1;
    return brush;
}

std::shared_ptr<TTexture> LoadPixmapTexture(Ref<const TPixmap> pixmap, int flags) {
    return PixTTexture::LoadTexturePixMap(pixmap, flags, nullptr);
}

std::shared_ptr<TBrush> LoadPixmapBrush(Ref<const TPixmap> pixmap, int flags, float uScale,
                                        float vScale) {
    return PixTBrush::LoadBrushPixmap(pixmap, flags, uScale, vScale);
}
