// Textures of the 3D kit: images on the GPU with flags, a blend mode and a coordinate transform.
//
//   auto tex = LoadTexture("textures/star/starglow1.png", 1 + 8 + 16 + 32);  // nullptr on failure
//   ScaleTexture(tex, 0.125f, 0.125f);   // repeats the image eight times per unit
//   TextureBlend(tex, 5);                // modulate x 2 with the layer below
//   EntityTexture(mesh, tex);
//
// Flags: 1 colour, 2 alpha (an image without alpha gets the mean of red, green and blue as
// alpha), 4 masked (black pixels transparent, drawn with an alpha test), 8 mipmapped, 16 clamp
// u, 32 clamp v, 128 cube map. Layer blends: 0 and 1 replace, 2 modulate (the default), 3 add,
// 4 dot3, 5 modulate x 2. The transform is applied as offset, then rotation, then scale (as GL
// matrix calls): ScaleTexture stores 1/u and 1/v (a scale of 0 leaves that axis as it was),
// PositionTexture the negated offset. v = 0 is the image's top row.
//
// Loading needs no GL context: the pixels wait in `pixmap` (and `frame_pixmaps`, one per frame)
// until the first RenderWorld that draws the texture uploads them into `gltex`. Code that makes
// its own GL textures may fill `gltex` itself; the kit then sets filtering and wrapping whenever
// it binds them. Every texture made here joins TextureList until FreeTexture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/gl_garbage.h"
#include "platform/kit/ref.h"
#include "platform/pixmap/pixmap.h"

class TTexture {
  public:
    TTexture() = default;
    TTexture(const TTexture&) = delete;
    TTexture& operator=(const TTexture&) = delete;
    virtual ~TTexture();

    // The first texture of TextureList that equals this one in file, flags, blend, coordinate
    // set and transform (this one itself when it is listed); nullptr when there is none.
    std::shared_ptr<TTexture> TexInList() const;
    // Adds the flags of every texture filter whose text occurs in the file name.
    void FilterFlags();

    std::string file;
    int flags = 1;
    int blend = 2;
    int coords = 0;  // texture coordinate set, 0 or 1
    float u_scale = 1, v_scale = 1;
    float u_pos = 0, v_pos = 0;
    float angle = 0;
    std::string file_abs;
    int width = 0, height = 0;
    std::shared_ptr<TPixmap> pixmap;  // RGBA8888 once prepared
    std::vector<unsigned int> gltex;  // one GL texture name per frame; 0 until uploaded
    std::vector<std::shared_ptr<TPixmap>> frame_pixmaps;  // what each frame uploads
    std::shared_ptr<TPixmap> cube_pixmap;                 // six square faces side by side
    int no_frames = 1;
    int no_mipmaps = 0;
    int cube_face = 0;
    int cube_mode = 1;

  private:
    std::shared_ptr<GlGarbage> garbage_ = SharedGlGarbage();
};

// The engine's list of textures, in creation order.
inline std::vector<std::shared_ptr<TTexture>> TextureList;

// nullptr when the file does not load.
std::shared_ptr<TTexture> LoadTexture(const std::string& path, int flags = 1);
// Frames of frameWidth x frameHeight read row by row from firstFrame on; a frame that lies
// outside the image stays blank.
std::shared_ptr<TTexture> LoadAnimTexture(const std::string& path, int flags, int frameWidth,
                                          int frameHeight, int firstFrame, int frameCount);
// A blank (black, transparent) texture; nullptr for a size below 1.
std::shared_ptr<TTexture> CreateTexture(int width, int height, int flags = 1, int frames = 1);
// The image holds six square faces side by side; into tex when given, else a new texture.
std::shared_ptr<TTexture> LoadCubeMapTexture(const std::string& path, int flags = 1,
                                             std::shared_ptr<TTexture> tex = nullptr);
// A texture made from a pixmap already in memory, in the same way as LoadTexture.
std::shared_ptr<TTexture> TextureFromPixmap(const TPixmap& pixmap, int flags,
                                            const std::string& name);
void FreeTexture(Ref<TTexture> tex);

void ScaleTexture(Ref<TTexture> tex, float u, float v);
void PositionTexture(Ref<TTexture> tex, float u, float v);
void RotateTexture(Ref<TTexture> tex, float angle);
void TextureBlend(Ref<TTexture> tex, int blend);
// Textures whose file name contains text get the flags added when they load.
void TextureFilter(const std::string& text, int flags);
