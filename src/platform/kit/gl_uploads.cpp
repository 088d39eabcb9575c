// Uploads: the buffers of a surface sent where its vertices changed, texture levels and cube
// maps, the GL names of texture frames, and the textures their owners fill level by level.
#include "platform/kit/gl_backend.h"

#include <algorithm>
#include <cstdint>

#include "platform/kit/gl_garbage.h"
#include "platform/kit/texture.h"
#include "platform/kit/texture_upload.h"
#include "platform/pixmap/texture_pixels.h"

namespace gl_backend {
namespace {

// Runs of touched pages closer than this are sent as one: a call costs more than a few pages.
constexpr std::uint32_t kPageGap = 4;

// Levels 1 on of a mipmapped texture, halved here: the renderer's own generation waits for each
// level in turn, and compiles its shaders for it first. False where the halving does not apply.
bool UploadHalvedLevels(const TPixmap& pixels) {
    auto level = HalfPixmap(pixels);
    if (!shortcuts || !level) return false;
    for (int n = 1; level; level = HalfPixmap(*level)) TexImageLevel(*level, n++);
    return true;
}

void UploadTexture2D(const TPixmap& pixels, bool mipmaps, int& levels) {
    bool generate = mipmaps && glGenerateMipmap != nullptr;  // GL 3.0; before it, GL 1.4's way
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, mipmaps && !generate ? GL_TRUE : GL_FALSE);
    TexImageLevel(pixels, 0);
    levels = 0;
    if (!mipmaps) return;
    if (generate && !UploadHalvedLevels(pixels)) glGenerateMipmap(GL_TEXTURE_2D);
    for (int size = std::max(pixels.Width(), pixels.Height()); size > 1; size /= 2) ++levels;
}

// Faces side by side in the kit's order: left, front, right, back, up, down.
void UploadCubeMap(TPixmap& strip) {
    static const GLenum kFaces[6] = {
        GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z,
        GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Z,
        GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y};
    int size = strip.Height();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, strip.Pitch() / 4);
    for (int face = 0; face < 6; ++face)
        glTexImage2D(kFaces[face], 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     strip.PixelPtr(face * size, 0));
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

}  // namespace

void DeleteGarbage() {
    GlGarbage& garbage = *SharedGlGarbage();
    if (!garbage.textures.empty())
        glDeleteTextures(static_cast<GLsizei>(garbage.textures.size()), garbage.textures.data());
    if (!garbage.buffers.empty())
        glDeleteBuffers(static_cast<GLsizei>(garbage.buffers.size()), garbage.buffers.data());
    garbage.textures.clear();
    garbage.buffers.clear();
}

// Makes a buffer hold the data of count items of size bytes, sending what changed.
void SyncBuffer(GLenum target, GLuint& name, std::uint32_t& capacity, const void* data,
                std::uint32_t count, std::size_t size, VertexRange changed) {
    if (!name) glGenBuffers(1, &name);
    glBindBuffer(target, name);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (capacity < count) {
        capacity = count + count / 4;
        glBufferData(target, static_cast<GLsizeiptr>(capacity * size), nullptr, GL_DYNAMIC_DRAW);
        changed = {0, count};
    }
    std::uint32_t end = std::min(changed.end, count);
    if (changed.first >= end) return;
    // All of it: a GPU driver would have to wait for the frame before, or copy, unless the
    // store is orphaned; a software renderer has finished that frame, and a new store costs it
    // fresh pages every frame.
    if (changed.first == 0 && end == count && !shortcuts)
        glBufferData(target, static_cast<GLsizeiptr>(capacity * size), nullptr, GL_DYNAMIC_DRAW);
    glBufferSubData(target, static_cast<GLintptr>(changed.first * size),
                    static_cast<GLsizeiptr>((end - changed.first) * size),
                    bytes + changed.first * size);
}

void SyncAttribute(TSurface& surface, VertexAttribute attribute, const void* data,
                   std::size_t size) {
    SurfaceBuffers& b = surface.Buffers();
    VertexChanges& changed = surface.Changed(attribute);
    const auto count = static_cast<std::uint32_t>(surface.CountVertices());
    GLuint& name = b.vertex[attribute];
    std::uint32_t& capacity = b.capacity[attribute];
    const std::uint32_t end = std::min(changed.end, count);
    if (!shortcuts || !name || capacity < count || changed.first >= end ||
        (changed.first == 0 && end == count)) {
        SyncBuffer(GL_ARRAY_BUFFER, name, capacity, data, count, size, changed);
        changed.Clear();
        return;
    }
    // Only the touched pages, merging runs that lie close together.
    constexpr std::uint32_t page = VertexChanges::kPage;
    std::uint32_t runFirst = UINT32_MAX, runEnd = 0;
    const auto send = [&] {
        if (runFirst < runEnd)
            SyncBuffer(GL_ARRAY_BUFFER, name, capacity, data, count, size,
                       VertexRange{std::max(runFirst, changed.first), std::min(runEnd, end)});
    };
    for (std::uint32_t p = changed.first / page; p * page < end; ++p) {
        if (!changed.Touched(p)) continue;
        if (runFirst != UINT32_MAX && p * page > runEnd + kPageGap * page) {
            send();
            runFirst = UINT32_MAX;
        }
        if (runFirst == UINT32_MAX) runFirst = p * page;
        runEnd = (p + 1) * page;
    }
    send();
    changed.Clear();
}

void SyncIndices(TSurface& surface) {
    SurfaceBuffers& b = surface.Buffers();
    auto count = static_cast<std::uint32_t>(surface.Indices().size());
    VertexRange all;
    if (surface.TrianglesChanged() && count > 0) all = {0, count};
    SyncBuffer(GL_ELEMENT_ARRAY_BUFFER, b.index, b.index_capacity, surface.Indices().data(), count,
               sizeof(std::uint32_t), all);
    surface.TrianglesChanged() = false;
}

// RGBA8888 pixels, rows a pitch apart, into a level of the bound 2D texture.
void TexImageLevel(const TPixmap& pixels, int level) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pixels.Pitch() / BytesPerPixel(pixels.Format()));
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, pixels.Width(), pixels.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.PixelPtr());
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// The GL name of a texture frame, uploading its pixels the first time; 0 when it has none.
GLuint TextureName(TTexture& tex, int frame, bool cube) {
    if (frame < 0 || frame >= static_cast<int>(tex.gltex.size())) frame = 0;
    if (tex.gltex.empty()) return 0;
    GLuint& name = tex.gltex[frame];
    if (name) return name;
    if (cube) {
        if (!tex.cube_pixmap) return 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_CUBE_MAP, name);
        UploadCubeMap(*tex.cube_pixmap);
        return name;
    }
    if (frame >= static_cast<int>(tex.frame_pixmaps.size()) || !tex.frame_pixmaps[frame]) return 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    UploadTexture2D(*tex.frame_pixmaps[frame], (tex.flags & 8) != 0, tex.no_mipmaps);
    return name;
}

}  // namespace gl_backend

using namespace gl_backend;

unsigned int NewTextureName() {
    if (!TGlobal::GraphicsReady) return 0;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    return name;
}

bool UploadTextureLevel(const TPixmap& pixels, int level) {
    if (!TGlobal::GraphicsReady || pixels.Format() != PF_RGBA8888) return false;
    TexImageLevel(pixels, level);
    return true;
}
