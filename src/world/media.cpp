#include "world/media.h"

#include "base/format.h"
#include "base/log.h"
#include "base/stopwatch.h"
#include "platform/audio/audio.h"
#include "platform/core/degrees.h"
#include "platform/graphics2d/frame_buffer.h"
#include "platform/graphics2d/image_font.h"
#include "platform/io/stream.h"
#include "platform/kit/camera.h"
#include "platform/kit/light.h"
#include "platform/kit/mesh.h"
#include "platform/kit/model_loader.h"
#include "platform/kit/render.h"
#include "platform/kit/sprite.h"
#include "platform/kit/texture.h"
#include "platform/pixmap/pixmap.h"
#include "platform/pixmap/pixmap_io.h"

namespace {

// The object of the entry when it has type T.
template <class T>
std::shared_ptr<T> Held(const TMedia::Object& obj) {
    // get_if returns null when another alternative is stored, so a wrong type gives nullptr
    // instead of the exception std::get would throw.
    if (const auto* held = std::get_if<std::shared_ptr<T>>(&obj)) return *held;
    return nullptr;
}

// Meshes, sprites and lights all sit in the variant as TEntity; the dynamic cast recovers the real
// type and gives nullptr for another kind of entity.
template <class T>
std::shared_ptr<T> HeldEntity(const TMedia::Object& obj) {
    return std::dynamic_pointer_cast<T>(Held<TEntity>(obj));
}

bool HasObject(const TMedia::Object& obj) {
    return std::visit(
        [](const auto& held) {
            // std::monostate cannot be compared with nullptr, so this must be decided at compile
            // time. A typed but null pointer also counts as no object.
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>)
                return false;
            else
                return held != nullptr;
        },
        obj);
}

bool IsTextureCategory(const std::string& cat) {
    return cat == "T" || cat == "A";
}

// Folder and object of a file of the category; an unknown letter gives neither.
struct Loaded {
    std::string path;
    TMedia::Object obj;
};

// The path is returned even when the loader gives nothing, because Load needs it for the error
// line. Only "A" uses the frame arguments.
Loaded LoadFile(const std::string& cat, const std::string& file, int option, int frameWidth,
                int frameHeight, int firstFrame, int frameCount) {
    if (cat == "T") {
        const std::string path = "textures/" + file;
        return {path, LoadTexture(path, option)};
    }
    if (cat == "A") {
        const std::string path = "textures/" + file;
        return {path,
                LoadAnimTexture(path, option, frameWidth, frameHeight, firstFrame, frameCount)};
    }
    if (cat == "P") {
        const std::string path = "textures/" + file;
        return {path, LoadPixmap(path)};
    }
    if (cat == "S") {
        const std::string path = "sound/" + file;
        return {path, AudioDriver().LoadSound(path, option)};
    }
    if (cat == "F") {
        const std::string path = "font/" + file;
        return {path, TImageFont::Load(path, option, SMOOTHFONT)};
    }
    if (cat == "M") {
        const std::string path = "models/" + file;
        // The conversion to TEntity is required: the variant has no mesh alternative, and
        // HeldEntity looks for the base pointer.
        return {path, std::shared_ptr<TEntity>(LoadAnimMesh(path, nullptr))};
    }
    if (cat == "X") {
        const std::string path = "textures/" + file;
        return {path, std::shared_ptr<TEntity>(LoadSprite(path, option, nullptr))};
    }
    return {};
}

// Empty objects stay empty, so that HasObject sees what the loader gave.
TMedia::Object Normalised(TMedia::Object obj) {
    // Turns a typed null pointer into monostate, so an entry without an object has just one form
    // after Load or Create.
    return HasObject(obj) ? obj : TMedia::Object{};
}

}  // namespace

std::shared_ptr<TMedia> TMedia::NewRegistry() {
    auto registry = std::make_shared<TMedia>();
    registry->Loader_Text_Texture = CreateTexture(32, 32, 1, 1);
    registry->Loader_Spiral_Texture = CreateTexture(32, 32, 1, 1);
    return registry;
}

// A negative count subtracts, which is how Unload gives bytes back. The sum wraps instead of
// overflowing: 2147483647 plus 1 becomes -2147483648.
void TMedia::AddBytes(std::int64_t bytes) {
    // The low 32 bits of the 64-bit sum.
    TotalBytes = static_cast<int>(static_cast<std::uint32_t>(
        static_cast<std::uint64_t>(static_cast<std::int64_t>(TotalBytes) + bytes)));
}

// Uses find because operator[] would insert an empty entry for every unknown key asked for.
std::shared_ptr<TMedia> TMedia::Find(const std::string& key) {
    const auto it = MediaMap.find(key);
    return it == MediaMap.end() ? nullptr : it->second;
}

// Must run before Update, which textures, shows and hides these two sprites. They stay hidden
// outside a loader frame.
int TMedia::Init(Ref<TCamera> camera) {
    Loader_Text = CreateSprite(camera.get());
    ScaleSprite(Loader_Text, 2.0f, 1.0f);
    PositionEntity(Loader_Text, 0, 0.5f, 5.0f);
    EntityBlend(Loader_Text, 3);
    EntityOrder(Loader_Text, -2);

    Loader_Spiral = CreateSprite(camera.get());
    ScaleSprite(Loader_Spiral, 2.0f, 2.0f);
    RotateEntity(Loader_Spiral, 80, 0, 0);
    SpriteViewMode(Loader_Spiral, 2);
    PositionEntity(Loader_Spiral, 0, -0.5f, 4.0f);
    EntityBlend(Loader_Spiral, 3);
    EntityColor(Loader_Spiral, 0, 128, 255);
    EntityOrder(Loader_Spiral, -1);

    HideEntity(Loader_Text);
    HideEntity(Loader_Spiral);
    return 0;
}

int TMedia::Update() {
    Loader_Progress += 1;
    // The counter is raised first, so the first frame shows the spiral at 1 degree, not 0.
    RotateTextureCentered(Loader_Spiral_Texture, static_cast<float>(Loader_Progress), 1.0f);
    // Assigned anew on every frame because the loader textures can be exchanged after Init, as
    // LoadMedia does once the real images are loaded.
    EntityTexture(Loader_Text, Loader_Text_Texture, 0, 0);
    EntityTexture(Loader_Spiral, Loader_Spiral_Texture, 0, 0);
    // Without its texture a sprite would show as a blank white square: it sits this out.
    if (Loader_Text_Texture) ShowEntity(Loader_Text);
    if (Loader_Spiral_Texture) ShowEntity(Loader_Spiral);
    RenderWorld();
    Flip(0);
    // Hidden again at once, so that later renders of the same world do not include the loader
    // screen.
    HideEntity(Loader_Text);
    HideEntity(Loader_Spiral);
    return 0;
}

std::shared_ptr<TMedia> TMedia::Create(const std::string& cat, const std::string& key, int width,
                                       int height, int flags) {
    auto entry = std::make_shared<TMedia>();
    entry->desc = key;
    entry->cat = cat;
    if (cat == "P")
        entry->obj = Normalised(TPixmap::Create(width, height, flags, 4));
    else if (cat == "T")
        entry->obj = Normalised(CreateTexture(width, height, flags, 1));
    else if (cat == "X")
        entry->obj = std::shared_ptr<TEntity>(CreateSprite(nullptr));
    else if (cat == "M")
        entry->obj = std::shared_ptr<TEntity>(CreateMesh(nullptr));
    // Leaves before the map and the byte total are touched, so a failed creation keeps the earlier
    // entry under the key.
    if (!HasObject(entry->obj)) return entry;

    // A 32-bit product, as the sizes are Ints.
    entry->kb = static_cast<int>(static_cast<std::uint32_t>(width) *
                                 static_cast<std::uint32_t>(height) * 4u);
    // The size is width * height * 4 for each category, so a 32 x 32 texture counts 4096 bytes.
    // For "X" and "M" the dimensions affect only this figure, not the object.
    AddBytes(entry->kb);
    LogLine("Media created: " + key);
    MediaMap[key] = entry;
    return entry;
}

std::shared_ptr<TMedia> TMedia::AssignMesh(std::shared_ptr<TMesh> mesh, const std::string& key) {
    auto entry = std::make_shared<TMedia>();
    entry->desc = key;
    entry->cat = 'M';
    entry->obj = std::shared_ptr<TEntity>(std::move(mesh));
    LogLine("Mesh assigned: " + key);
    MediaMap[key] = entry;
    return entry;
}

std::shared_ptr<TMedia> TMedia::AssignLight(std::shared_ptr<TLight> light, const std::string& key) {
    auto entry = std::make_shared<TMedia>();
    entry->desc = key;
    entry->cat = 'L';
    entry->obj = std::shared_ptr<TEntity>(std::move(light));
    LogLine("Light assigned: " + key);
    MediaMap[key] = entry;
    return entry;
}

std::shared_ptr<TMedia> TMedia::Load(const std::string& cat, const std::string& key,
                                     const std::string& file, int option, int showLoader,
                                     int frameWidth, int frameHeight, int firstFrame,
                                     int frameCount) {
    auto entry = std::make_shared<TMedia>();
    entry->desc = key;
    entry->cat = cat;
    entry->option = option;

    Loaded loaded = LoadFile(cat, file, option, frameWidth, frameHeight, firstFrame, frameCount);
    entry->path = loaded.path;
    entry->obj = Normalised(std::move(loaded.obj));

    if (HasObject(entry->obj)) {
        // This is the size of the file on disk, whereas Create counts four bytes per pixel, so
        // TotalBytes mixes the two measures.
        entry->kb = FileSize(entry->path);
        AddBytes(entry->kb);
        const int lap = Stopwatch ? Stopwatch->ElapsedTime("") : 0;
        LogLine("Loaded in " + FormatMs(std::to_string(lap), 3) + ": " + entry->path);
    } else {
        // The entry shares the NOTEX texture object and keeps kb at 0, so the fallback is not
        // counted twice. When NOTEX itself fails on its first load, its key is not registered yet
        // and the entry stays empty.
        if (IsTextureCategory(cat)) entry->obj = Normalised(GetTexture("NOTEX"));
        LogLine("ERROR loading file: " + entry->path);
    }

    // Draws with this object's own sprites, so a non-zero showLoader needs Init to have run on it.
    if (showLoader != 0) Update();
    MediaMap[key] = entry;
    return entry;
}

int TMedia::Unload(const std::string& key) {
    const auto entry = Find(key);
    if (!entry) return 0;
    if (IsTextureCategory(entry->cat)) {
        if (auto texture = Held<TTexture>(entry->obj)) {
            FreeTexture(texture);
            AddBytes(-entry->kb);
            // Clearing the object makes a second Unload of the key do nothing; otherwise it would
            // free the texture and subtract the bytes again.
            entry->obj = {};
        }
    } else if (entry->cat == "M") {
        if (auto mesh = HeldEntity<TMesh>(entry->obj)) {
            FreeEntity(mesh);
            AddBytes(-entry->kb);
            entry->obj = {};
        }
    }
    return 0;
}

// Accepts both "T" and "A", since either holds a TTexture. An unloaded entry gives nullptr, like
// an absent key.
std::shared_ptr<TTexture> TMedia::GetTexture(const std::string& key) const {
    const auto entry = Find(key);
    return entry && IsTextureCategory(entry->cat) ? Held<TTexture>(entry->obj) : nullptr;
}

std::shared_ptr<TPixmap> TMedia::GetPixmap(const std::string& key) const {
    const auto entry = Find(key);
    return entry && entry->cat == "P" ? Held<TPixmap>(entry->obj) : nullptr;
}

std::shared_ptr<TSound> TMedia::GetSound(const std::string& key) const {
    const auto entry = Find(key);
    return entry && entry->cat == "S" ? Held<TSound>(entry->obj) : nullptr;
}

std::shared_ptr<TImageFont> TMedia::GetFont(const std::string& key) const {
    const auto entry = Find(key);
    return entry && entry->cat == "F" ? Held<TImageFont>(entry->obj) : nullptr;
}

std::shared_ptr<TMesh> TMedia::GetMesh(const std::string& key) const {
    const auto entry = Find(key);
    return entry && entry->cat == "M" ? HeldEntity<TMesh>(entry->obj) : nullptr;
}

std::shared_ptr<TSprite> TMedia::GetSprite(const std::string& key) const {
    const auto entry = Find(key);
    return entry && entry->cat == "X" ? HeldEntity<TSprite>(entry->obj) : nullptr;
}

std::shared_ptr<TLight> TMedia::GetLight(const std::string& key) const {
    const auto entry = Find(key);
    return entry && entry->cat == "L" ? HeldEntity<TLight>(entry->obj) : nullptr;
}

// Returns the option as passed to Load; for the fonts of the media list that is the size already
// scaled by UIScale.
int TMedia::GetOption(const std::string& key) const {
    const auto entry = Find(key);
    return entry ? entry->option : 0;
}

int RotateTextureCentered(Ref<TTexture> texture, float angle, float scale) {
    ScaleTexture(texture, scale, scale);
    RotateTexture(texture, angle);
    // The offset undoes the shift of the centre caused by turning and scaling about the corner. At
    // scale 1, angle 0 gives (0, 0) and angle 90 gives (-1, 0); at scale 2, angle 0 gives (-0.25,
    // -0.25). The scale must not be zero, as it divides.
    const float c = static_cast<float>(CosDeg(angle) / scale / 2);
    const float n = static_cast<float>(SinDeg(angle) / scale / 2);
    PositionTexture(texture, c - n - 0.5f, c + n - 0.5f);
    return 0;
}
