/*
 * Turns image files, pixmaps in memory or blank pixels into listed textures that wait for a later
 * upload. The flags are settled first, because they decide how the pixels are prepared; then the
 * texture joins TextureList and its frames are cut as windows of the prepared pixmap. Cube maps
 * keep their faces in one strip instead. Texture filters are shared state that affects only later
 * loads, or a texture whose FilterFlags is called. GL names are never deleted here, only queued in
 * the shared garbage list.
 */
#include "platform/kit/texture.h"

#include <algorithm>
#include <utility>

#include "platform/kit/texture_upload.h"
#include "platform/pixmap/pixmap_io.h"
#include "platform/pixmap/texture_pixels.h"

namespace {

struct Filter {
    std::string text;
    int flags;
};

std::vector<Filter>& Filters() {
    static std::vector<Filter> filters;
    return filters;
}

// An RGBA8888 copy, with the alpha the flags ask for: the mean of red, green and blue for an
// alpha texture made from an image without alpha, 0 on black pixels for a masked one.
std::shared_ptr<TPixmap> PreparedPixels(const TPixmap& source, int flags) {
    auto pixmap = source.Convert(PF_RGBA8888);
    // The source's format is tested, not the copy's, since the RGBA8888 copy has an alpha channel
    // in any case.
    if ((flags & 2) && !FormatHasAlpha(source.Format())) pixmap = ApplyAlpha(pixmap);
    if (flags & 4) pixmap = MaskPixmap(pixmap, 0, 0, 0);
    return pixmap;
}

// A filter can only add flags: with flags 1, a matching filter of 8 gives 9. The match is a
// case-sensitive substring search, and all matching filters apply.
int FilteredFlags(const std::string& name, int flags) {
    for (const Filter& filter : Filters())
        if (name.find(filter.text) != std::string::npos) flags |= filter.flags;
    return flags;
}

// A listed texture of the prepared pixels; nullptr without pixels.
std::shared_ptr<TTexture> NewTexture(const std::string& name, int flags,
                                     std::shared_ptr<TPixmap> pixels) {
    if (!pixels) return nullptr;
    auto tex = std::make_shared<TTexture>();
    tex->file = tex->file_abs = name;
    tex->flags = flags;
    tex->pixmap = std::move(pixels);
    TextureList.push_back(tex);
    return tex;
}

// Cuts the frames out of the prepared pixmap, row by row from firstFrame.
void CutFrames(TTexture& tex, int frameWidth, int frameHeight, int firstFrame, int frameCount) {
    // At least 1, or a frame wider than the image would make the divisions by perRow below divide
    // by zero. frameWidth itself must be at least 1.
    int perRow = std::max(1, tex.pixmap->Width() / frameWidth);
    tex.no_frames = frameCount;
    tex.gltex.assign(frameCount, 0);
    tex.frame_pixmaps.assign(frameCount, nullptr);
    tex.width = frameWidth;
    tex.height = frameHeight;
    for (int j = 0; j < frameCount; ++j) {
        int frame = firstFrame + j;
        // In an image 256 wide with frames of 64 x 64, perRow is 4, so frame 5 lies in column 1,
        // row 1, and its window starts at (64, 64).
        int column = frame % perRow, row = frame / perRow;
        if ((row + 1) * frameHeight > tex.pixmap->Height()) continue;  // past the image
        tex.frame_pixmaps[j] =
            tex.pixmap->Window(column * frameWidth, row * frameHeight, frameWidth, frameHeight);
    }
}

// The floats are compared exactly, and neither the pixels nor the frames are looked at.
bool SameTransform(const TTexture& a, const TTexture& b) {
    return a.file == b.file && a.flags == b.flags && a.blend == b.blend && a.coords == b.coords &&
           a.u_scale == b.u_scale && a.v_scale == b.v_scale && a.u_pos == b.u_pos &&
           a.v_pos == b.v_pos && a.angle == b.angle;
}

}  // namespace

// Names that other code has put into gltex are queued too, so the texture owns whatever it holds
// there.
TTexture::~TTexture() {
    for (unsigned int name : gltex)
        if (name) garbage_->textures.push_back(name);
}

void DeleteTextureNames(std::vector<unsigned int>& names) {
    GlGarbage& garbage = *SharedGlGarbage();
    for (unsigned int& name : names) {
        if (name) garbage.textures.push_back(name);
        // Zeroed so that the texture's destructor does not queue the same name a second time.
        name = 0;
    }
}

std::shared_ptr<TTexture> TTexture::TexInList() const {
    for (const auto& tex : TextureList)
        if (SameTransform(*tex, *this)) return tex;
    return nullptr;
}

// Changes the flags alone; pixels already prepared are not converted again for an added alpha or
// mask flag.
void TTexture::FilterFlags() {
    flags = FilteredFlags(file, flags);
}

void TextureFilter(const std::string& text, int flags) {
    Filters().push_back({text, flags});
}

std::shared_ptr<TTexture> TextureFromPixmap(const TPixmap& source, int flags,
                                            const std::string& name) {
    // Filters come before the preparation, because they may add the alpha or mask flag that
    // PreparedPixels acts on.
    flags = FilteredFlags(name, flags);
    auto tex = NewTexture(name, flags, PreparedPixels(source, flags));
    if (tex) CutFrames(*tex, source.Width(), source.Height(), 0, 1);
    return tex;
}

std::shared_ptr<TTexture> LoadTexture(const std::string& path, int flags) {
    auto pixmap = LoadPixmap(path);
    return pixmap ? TextureFromPixmap(*pixmap, flags, path) : nullptr;
}

std::shared_ptr<TTexture> LoadAnimTexture(const std::string& path, int flags, int frameWidth,
                                          int frameHeight, int firstFrame, int frameCount) {
    auto pixmap = LoadPixmap(path);
    if (!pixmap) return nullptr;
    // If either side is below 1, the whole image becomes the frame size.
    if (frameWidth < 1 || frameHeight < 1)
        frameWidth = pixmap->Width(), frameHeight = pixmap->Height();
    flags = FilteredFlags(path, flags);
    auto tex = NewTexture(path, flags, PreparedPixels(*pixmap, flags));
    if (tex)
        CutFrames(*tex, frameWidth, frameHeight, std::max(firstFrame, 0), std::max(frameCount, 1));
    return tex;
}

std::shared_ptr<TTexture> CreateTexture(int width, int height, int flags, int frames) {
    if (width < 1 || height < 1) return nullptr;
    frames = std::max(frames, 1);
    // The frames lie side by side in one strip: four of 64 x 32 make a pixmap of 256 x 32, which
    // CutFrames reads as a single row.
    auto pixmap = TPixmap::Create(width * frames, height, PF_RGBA8888);
    if (!pixmap) return nullptr;
    pixmap->ClearPixels(0);
    auto tex = NewTexture("", flags, pixmap);
    CutFrames(*tex, width, height, 0, frames);
    return tex;
}

std::shared_ptr<TTexture> LoadCubeMapTexture(const std::string& path, int flags,
                                             std::shared_ptr<TTexture> tex) {
    auto pixmap = LoadPixmap(path);
    // The width test also rejects an empty image, for which 0 == 6 * 0 would hold. A strip of 384
    // x 64 passes and gives faces of 64.
    if (!pixmap || pixmap->Width() < 6 || pixmap->Width() != 6 * pixmap->Height()) return nullptr;
    flags = FilteredFlags(path, flags) | 128;
    auto faces = PreparedPixels(*pixmap, flags);
    if (!faces) return nullptr;
    if (!tex) tex = NewTexture(path, flags, faces);
    // A texture passed in gains only the cube flag; the other flags given here shape the pixels
    // but are not stored in it.
    tex->flags |= 128;
    tex->cube_pixmap = faces;
    tex->width = tex->height = pixmap->Height();
    tex->no_frames = 1;
    tex->gltex.assign(1, 0);
    return tex;
}

// Drops only the list's share, found by identity rather than by equal settings. The texture lives
// on while anything else holds it.
void FreeTexture(Ref<TTexture> tex) {
    if (!tex) return;
    std::erase_if(TextureList, [&](const auto& listed) { return listed.get() == tex.get(); });
}

void ScaleTexture(Ref<TTexture> tex, float u, float v) {
    if (!tex) return;
    // A scale of 0 has no inverse (a model file may hold one): that axis keeps its scale.
    if (u != 0) tex->u_scale = 1.0f / u;
    if (v != 0) tex->v_scale = 1.0f / v;
}

void PositionTexture(Ref<TTexture> tex, float u, float v) {
    if (!tex) return;
    tex->u_pos = -u;
    tex->v_pos = -v;
}

void RotateTexture(Ref<TTexture> tex, float angle) {
    if (tex) tex->angle = angle;
}

void TextureBlend(Ref<TTexture> tex, int blend) {
    if (tex) tex->blend = blend;
}
