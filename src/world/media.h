// TMedia: the registry of everything loaded from disk, each entry filed under a key.
//
//   Media = TMedia::NewRegistry();
//   Media->Load("T", "STARGLOW1", "star/starglow1.png", 57, 1, 0, 0, 1, 1);  // textures/...
//   auto glow = Media->GetTexture("STARGLOW1");
//   auto font = Media->GetFont("SMALL");   // nullptr when the key is absent or no font
//
// Categories, case-sensitive: "T" texture and "A" animation strip (textures/), "P" pixmap
// (textures/), "S" sound (sound/), "F" image font (font/, the option is the pixel size), "M"
// mesh (models/), "X" sprite (textures/), "L" light (AssignLight only). Keys are exact; a later
// entry under a key replaces the earlier one. A file that does not load is logged as
// "ERROR loading file: " + path and registered without an object; a texture then falls back
// to the "NOTEX" texture when that is registered. The registry object (Media) also draws the
// loader screen: two sprites under the camera, rendered and presented once per file.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/kit/ref.h"

class TCamera;
class TEntity;
class TImageFont;
class TLight;
class TMesh;
class TPixmap;
class TSound;
class TSprite;
class TTexture;

class TMedia {
  public:
    using Object = std::variant<std::monostate, std::shared_ptr<TTexture>, std::shared_ptr<TPixmap>,
                                std::shared_ptr<TSound>, std::shared_ptr<TImageFont>,
                                std::shared_ptr<TEntity>>;

    // The registry object: an entry with the loader screen's two blank 32 x 32 textures.
    static std::shared_ptr<TMedia> NewRegistry();

    // The loader screen's sprites under the camera, hidden.
    int Init(Ref<TCamera> camera);
    // One loader frame: the spiral turns a degree further; the world is rendered and presented.
    // A sprite whose texture is missing stays hidden.
    int Update();
    // "P", "T", "X" and "M" make an object (registered, logged "Media created: " + key); any
    // other letter, or a size that makes none, gives an unregistered entry without one.
    std::shared_ptr<TMedia> Create(const std::string& cat, const std::string& key, int width,
                                   int height, int flags);
    std::shared_ptr<TMedia> AssignMesh(std::shared_ptr<TMesh> mesh, const std::string& key);
    std::shared_ptr<TMedia> AssignLight(std::shared_ptr<TLight> light, const std::string& key);
    // Never nullptr. showLoader != 0 draws a loader frame afterwards; the frame values serve "A".
    std::shared_ptr<TMedia> Load(const std::string& cat, const std::string& key,
                                 const std::string& file, int option, int showLoader,
                                 int frameWidth, int frameHeight, int firstFrame, int frameCount);
    // Frees the texture or mesh of a "T", "A" or "M" entry; the entry stays registered.
    int Unload(const std::string& key);

    std::shared_ptr<TTexture> GetTexture(const std::string& key) const;
    std::shared_ptr<TPixmap> GetPixmap(const std::string& key) const;
    std::shared_ptr<TSound> GetSound(const std::string& key) const;
    std::shared_ptr<TImageFont> GetFont(const std::string& key) const;
    std::shared_ptr<TMesh> GetMesh(const std::string& key) const;
    std::shared_ptr<TSprite> GetSprite(const std::string& key) const;
    std::shared_ptr<TLight> GetLight(const std::string& key) const;
    // 0 when the key is absent.
    int GetOption(const std::string& key) const;

    std::string desc;
    std::string cat;
    Object obj;
    int option = 0;  // texture flags, font size in pixels or sound flags
    std::string path;
    std::int64_t kb = 0;  // bytes, not kilobytes
    int err = 0;          // no operation reads it
    std::shared_ptr<TSprite> Loader_Text;
    std::shared_ptr<TSprite> Loader_Spiral;
    std::shared_ptr<TTexture> Loader_Text_Texture;
    std::shared_ptr<TTexture> Loader_Spiral_Texture;
    int Loader_Progress = 0;    // loader frames so far; the spiral's angle in degrees
    float Loader_Scale = 0.1f;  // no operation reads it

    static inline std::map<std::string, std::shared_ptr<TMedia>> MediaMap;
    // Bytes of every entry with an object: sums formed in 64 bits, the low 32 bits kept.
    static inline int TotalBytes = 0;

  private:
    static void AddBytes(std::int64_t bytes);
    static std::shared_ptr<TMedia> Find(const std::string& key);
};

// The registry object.
inline std::shared_ptr<TMedia> Media;

// Turns and scales the texture about its centre (the texture point (0.5, 0.5) stays put).
int RotateTextureCentered(Ref<TTexture> texture, float angle, float scale);

// The media list of the system, behind the loader screen; timed and logged as "Media loaded".
int LoadMedia();
// A font's pixel size in the media list: its nominal size times UIScale, truncated. The fonts
// are loaded once, at the start-up's scale.
int ScaledFontSize(int nominalSize);
