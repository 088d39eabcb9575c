#include "world/media.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "base/stopwatch.h"
#include "platform/audio/audio.h"
#include "platform/graphics2d/image_font.h"
#include "platform/io/stream.h"
#include "platform/kit/camera.h"
#include "platform/kit/entity.h"
#include "platform/kit/light.h"
#include "platform/kit/mesh.h"
#include "platform/kit/sprite.h"
#include "platform/kit/texture.h"
#include "platform/pixmap/pixmap.h"
#include "platform/pixmap/pixmap_io.h"
#include "support/fixed_clock.h"
#include "support/log_capture.h"

namespace fs = std::filesystem;

namespace {

void WritePng(const std::string& path, int width, int height) {
    fs::create_directories(fs::path(path).parent_path());
    auto pixmap = TPixmap::Create(width, height, PF_RGBA8888);
    pixmap->ClearPixels(static_cast<int>(0xFF336699u));
    // A failed ASSERT_TRUE leaves only this helper; the calling test is marked as failed but runs
    // on.
    ASSERT_TRUE(SavePixmapPNG(pixmap, path, 5));
}

// A mono 16-bit PCM WAV of a few silent frames.
void WriteWav(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    // Both writers put out the machine's own byte order, which gives the little-endian fields of a
    // WAV file on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t frames = 64;
    out.write("RIFF", 4);
    // The RIFF size counts what follows it: 36 bytes of header and 64 * 2 = 128 of samples make
    // 164.
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    // At 8000 frames a second, one 2-byte sample each, the byte rate is 16000 and the frame size
    // 2.
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) u16(0);
}

// A font of the system, the one the media build copies for the info panel.
const char* kSystemFont = "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf";

class MediaRegistry : public WithLog {
  protected:
    void SetUp() override {
        WithLog::SetUp();
        // Clearing first as well keeps entries left in the static map by other tests from counting
        // here.
        Reset();
        Stopwatch = std::make_shared<TTime>();
        Media = TMedia::NewRegistry();
        WritePng("textures/notex.png", 4, 4);
        WritePng("textures/a.png", 8, 8);
        WritePng("textures/b.png", 16, 16);
    }
    void TearDown() override {
        Reset();
        WithLog::TearDown();
    }
    static void Reset() {
        // The map and the total belong to the class, so dropping Media alone would leave both
        // filled for the next test.
        TMedia::MediaMap.clear();
        TMedia::TotalBytes = 0;
        Media.reset();
        Stopwatch.reset();
        while (!WorldRoot().Children().empty()) FreeEntity(WorldRoot().Children().back());
        TextureList.clear();
    }
    // The 0 after the option leaves out the loader frame that the spiral test asks for with a 1;
    // only that test calls Init, which makes the loader's sprites.
    static std::shared_ptr<TMedia> Load(const std::string& cat, const std::string& key,
                                        const std::string& file, int option = 1) {
        return Media->Load(cat, key, file, option, 0, 0, 0, 1, 1);
    }
};

TEST_F(MediaRegistry, LoadLogsTheLapPaddedToThreeCharacters) {
    // The clock is fixed before the stopwatch starts, so the laps are exact. The second lap reads
    // 1234 and not 1241 because each load starts a new one.
    FixedClock clock;
    Stopwatch->Start("");
    clock.Advance(7);
    Load("T", "A", "a.png");
    clock.Advance(1234);
    Load("T", "B", "b.png");
    EXPECT_EQ(LoggedLines(), (std::vector<std::string>{"Loaded in   7ms: textures/a.png",
                                                       "Loaded in 1234ms: textures/b.png"}));
}

TEST_F(MediaRegistry, LaterEntryReplacesTheEarlierAndBothCountInTotalBytes) {
    auto first = Load("T", "KEY", "a.png");
    auto second = Load("T", "KEY", "b.png");
    EXPECT_EQ(Media->GetTexture("KEY"), std::get<std::shared_ptr<TTexture>>(second->obj));
    EXPECT_EQ(Media->GetTexture("KEY")->width, 16);
    // Despite its name, kb holds plain bytes: the file's size for a loaded entry, width * height *
    // 4 for a created one.
    EXPECT_EQ(first->kb, FileSize("textures/a.png"));
    EXPECT_EQ(TMedia::TotalBytes, FileSize("textures/a.png") + FileSize("textures/b.png"));
    EXPECT_EQ(Media->GetTexture("key"), nullptr) << "keys are case-sensitive";
}

TEST_F(MediaRegistry, MissingOrBrokenTextureFallsBackToNotexOnceItIsThere) {
    std::ofstream("textures/broken.png") << "not a png";
    // The fallback is looked up at the time of the load. This entry comes before NOTEX and stays
    // empty; the later ones share the NOTEX texture.
    auto early = Load("T", "EARLY", "star/starglow1.png");
    EXPECT_EQ(Media->GetTexture("EARLY"), nullptr) << "no fallback registered yet";

    Load("T", "NOTEX", "notex.png");
    auto missing = Load("T", "STARGLOW1", "star/starglow1.png");
    auto broken = Load("A", "BROKEN", "broken.png");
    ASSERT_NE(Media->GetTexture("NOTEX"), nullptr);
    EXPECT_EQ(Media->GetTexture("STARGLOW1"), Media->GetTexture("NOTEX"));
    EXPECT_EQ(Media->GetTexture("BROKEN"), Media->GetTexture("NOTEX"));
    EXPECT_EQ(missing->kb, 0);
    // Failed loads add nothing, not even for the broken file, which does have bytes on disk.
    EXPECT_EQ(TMedia::TotalBytes, FileSize("textures/notex.png"));

    const auto lines = LoggedLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "ERROR loading file: textures/star/starglow1.png");
    EXPECT_EQ(lines[2], "ERROR loading file: textures/star/starglow1.png");
    EXPECT_EQ(lines[3], "ERROR loading file: textures/broken.png");
}

TEST_F(MediaRegistry, LookupsAnswerOnlyForTheirOwnCategory) {
    WriteWav("sound/blip.wav");
    Load("T", "TEX", "a.png");
    Load("A", "STRIP", "b.png");
    Load("P", "PIX", "a.png");
    Load("S", "BLIP", "blip.wav", 0);
    auto mesh = CreateMesh();
    Media->AssignMesh(mesh, "MESH");
    auto light = CreateLight();
    Media->AssignLight(light, "LIGHT");

    EXPECT_NE(Media->GetTexture("TEX"), nullptr);
    EXPECT_NE(Media->GetTexture("STRIP"), nullptr) << "an animation strip is a texture too";
    EXPECT_NE(Media->GetPixmap("PIX"), nullptr);
    EXPECT_NE(Media->GetSound("BLIP"), nullptr);
    EXPECT_EQ(Media->GetMesh("MESH"), mesh);
    EXPECT_EQ(Media->GetLight("LIGHT"), light);

    EXPECT_EQ(Media->GetTexture("PIX"), nullptr);
    EXPECT_EQ(Media->GetPixmap("TEX"), nullptr);
    EXPECT_EQ(Media->GetFont("TEX"), nullptr);
    EXPECT_EQ(Media->GetSound("TEX"), nullptr);
    EXPECT_EQ(Media->GetTexture("BLIP"), nullptr);
    EXPECT_EQ(Media->GetSprite("MESH"), nullptr);
    EXPECT_EQ(Media->GetMesh("LIGHT"), nullptr);
    EXPECT_EQ(Media->GetTexture("ABSENT"), nullptr);
    EXPECT_EQ(Media->GetPixmap("ABSENT"), nullptr);
    EXPECT_EQ(Media->GetSound("ABSENT"), nullptr);
    EXPECT_EQ(Media->GetFont("ABSENT"), nullptr);
    EXPECT_EQ(Media->GetMesh("ABSENT"), nullptr);
    EXPECT_EQ(Media->GetSprite("ABSENT"), nullptr);
    EXPECT_EQ(Media->GetLight("ABSENT"), nullptr);
}

TEST_F(MediaRegistry, FontsLoadAtTheOptionAsPixelSize) {
    if (!fs::exists(kSystemFont)) GTEST_SKIP() << "fonts-cantarell is not installed";
    fs::create_directories("font/Acorn");
    fs::copy_file(kSystemFont, "font/Acorn/Acorn Nostalgia.otf");
    // The option serves as the pixel size only for a font. It is stored for the texture as well,
    // where GetOption simply returns it.
    Load("F", "SMALL", "Acorn/Acorn Nostalgia.otf", 30);
    Load("T", "TEX", "a.png", 9);
    ASSERT_NE(Media->GetFont("SMALL"), nullptr);
    EXPECT_EQ(Media->GetFont("SMALL")->Size(), 30);
    EXPECT_EQ(Media->GetTexture("SMALL"), nullptr);
    EXPECT_EQ(Media->GetFont("TEX"), nullptr);
    EXPECT_EQ(Media->GetOption("SMALL"), 30);
    EXPECT_EQ(Media->GetOption("TEX"), 9);
    // Zero also stands for an absent key, so it does not show whether an entry with option 0
    // exists.
    EXPECT_EQ(Media->GetOption("ABSENT"), 0);

    Load("F", "GONE", "nowhere.otf", 30);
    EXPECT_EQ(Media->GetFont("GONE"), nullptr);
    EXPECT_EQ(LoggedLines().back(), "ERROR loading file: font/nowhere.otf");
}

TEST_F(MediaRegistry, UnknownCategoryRegistersAnEmptyEntry) {
    auto entry = Load("Q", "ODD", "a.png", 5);
    // No folder goes with an unknown letter, so the path stays empty and the load fails, yet the
    // entry is registered. Create differs: without an object it registers nothing.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(entry->obj));
    EXPECT_EQ(entry->path, "");
    EXPECT_EQ(Media->GetOption("ODD"), 5) << "registered all the same";
    EXPECT_EQ(LoggedLines().back(), "ERROR loading file: ");
}

TEST_F(MediaRegistry, CreateAndUnloadKeepTheByteCount) {
    auto made = Media->Create("T", "MADE", 16, 8, 1);
    EXPECT_EQ(made->kb, 16 * 8 * 4);
    EXPECT_EQ(Media->GetOption("MADE"), 0) << "the flags are not the option";
    EXPECT_EQ(TMedia::TotalBytes, 512);
    EXPECT_NE(Media->GetTexture("MADE"), nullptr);
    Media->Create("X", "SPRITE", 2, 2, 0);
    EXPECT_NE(Media->GetSprite("SPRITE"), nullptr);
    auto none = Media->Create("Z", "NONE", 4, 4, 0);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(none->obj));
    EXPECT_EQ(TMedia::MediaMap.count("NONE"), 0u) << "without an object nothing is registered";
    EXPECT_EQ(LoggedLines(),
              (std::vector<std::string>{"Media created: MADE", "Media created: SPRITE"}));

    EXPECT_EQ(Media->Unload("MADE"), 0);
    EXPECT_EQ(Media->GetTexture("MADE"), nullptr);
    EXPECT_EQ(TMedia::MediaMap.count("MADE"), 1u);
    EXPECT_EQ(TMedia::TotalBytes, 16);
    Media->Unload("SPRITE");
    EXPECT_EQ(Media->Unload("ABSENT"), 0);
    EXPECT_NE(Media->GetSprite("SPRITE"), nullptr) << "sprites are not unloaded";
}

bool InTheWorld(const TEntity* entity) {
    for (const auto& child : WorldRoot().Children())
        if (child.get() == entity) return true;
    return false;
}

// A pixmap gets the flags as its pixel format and rows aligned to 4 bytes; a mesh is made
// empty. Either counts width x height x 4 bytes, an Int product that wraps.
TEST_F(MediaRegistry, CreateMakesPixmapsAndMeshesAndUnloadFreesTheMesh) {
    auto pixmap = Media->Create("P", "PIX", 5, 3, PF_RGB888);
    ASSERT_NE(Media->GetPixmap("PIX"), nullptr);
    EXPECT_EQ(Media->GetPixmap("PIX"), std::get<std::shared_ptr<TPixmap>>(pixmap->obj));
    EXPECT_EQ(Media->GetPixmap("PIX")->Width(), 5);
    EXPECT_EQ(Media->GetPixmap("PIX")->Height(), 3);
    EXPECT_EQ(Media->GetPixmap("PIX")->Format(), PF_RGB888);
    EXPECT_EQ(Media->GetPixmap("PIX")->Pitch(), 16) << "15 bytes of a row, aligned to 4";
    EXPECT_EQ(pixmap->kb, 60);

    // 30000 x 30000 x 4 = 3,600,000,000 wraps to 3,600,000,000 - 2^32 as an Int.
    auto mesh = Media->Create("M", "MESH", 30000, 30000, 0);
    const auto made = Media->GetMesh("MESH");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(CountSurfaces(made), 0);
    EXPECT_TRUE(InTheWorld(made.get()));
    EXPECT_EQ(mesh->kb, -694967296);
    EXPECT_EQ(TMedia::TotalBytes, 60 - 694967296);
    EXPECT_EQ(LoggedLines(),
              (std::vector<std::string>{"Media created: PIX", "Media created: MESH"}));

    EXPECT_EQ(Media->Unload("MESH"), 0);
    EXPECT_EQ(Media->GetMesh("MESH"), nullptr);
    EXPECT_EQ(TMedia::MediaMap.count("MESH"), 1u) << "the entry stays";
    EXPECT_FALSE(InTheWorld(made.get())) << "the mesh is freed";
    EXPECT_EQ(TMedia::TotalBytes, 60);
    Media->Unload("PIX");
    EXPECT_NE(Media->GetPixmap("PIX"), nullptr) << "pixmaps are not unloaded";
    EXPECT_EQ(TMedia::TotalBytes, 60);
}

// Meshes come from models/, sprites from textures/; neither falls back to NOTEX.
TEST_F(MediaRegistry, LoadReadsMeshesAndSprites) {
    fs::create_directories("models");
    fs::copy_file(QUORVAST_TRIANGLE_MODEL, "models/triangle.b3d");
    Load("T", "NOTEX", "notex.png");
    const auto before = TMedia::TotalBytes;

    auto mesh = Load("M", "TRIANGLE", "triangle.b3d");
    ASSERT_NE(Media->GetMesh("TRIANGLE"), nullptr);
    EXPECT_EQ(mesh->path, "models/triangle.b3d");
    EXPECT_EQ(mesh->kb, FileSize("models/triangle.b3d"));
    ASSERT_EQ(CountSurfaces(Media->GetMesh("TRIANGLE")), 1);
    EXPECT_EQ(CountTriangles(GetSurface(Media->GetMesh("TRIANGLE"), 1)), 1);
    EXPECT_TRUE(InTheWorld(Media->GetMesh("TRIANGLE").get())) << "no parent";

    auto sprite = Load("X", "SPRITE", "b.png", 2 + 8);  // the option is the texture flags
    ASSERT_NE(Media->GetSprite("SPRITE"), nullptr);
    EXPECT_EQ(sprite->path, "textures/b.png");
    EXPECT_EQ(sprite->kb, FileSize("textures/b.png"));
    ASSERT_NE(Media->GetSprite("SPRITE")->textures[0], nullptr);
    EXPECT_EQ(Media->GetSprite("SPRITE")->textures[0]->width, 16);
    EXPECT_EQ(Media->GetSprite("SPRITE")->textures[0]->flags, 2 + 8);
    EXPECT_TRUE(InTheWorld(Media->GetSprite("SPRITE").get()));
    EXPECT_EQ(Media->GetTexture("SPRITE"), nullptr);
    EXPECT_EQ(TMedia::TotalBytes, before + mesh->kb + sprite->kb);

    Load("M", "NOMESH", "missing.b3d");
    Load("X", "NOSPRITE", "missing.png");
    EXPECT_EQ(Media->GetMesh("NOMESH"), nullptr);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(TMedia::MediaMap["NOSPRITE"]->obj));
    const auto lines = LoggedLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(lines[1].ends_with("ms: models/triangle.b3d")) << lines[1];
    EXPECT_TRUE(lines[2].ends_with("ms: textures/b.png")) << lines[2];
    EXPECT_EQ(lines[3], "ERROR loading file: models/missing.b3d");
    EXPECT_EQ(lines[4], "ERROR loading file: textures/missing.png");

    Media->Unload("TRIANGLE");
    EXPECT_EQ(Media->GetMesh("TRIANGLE"), nullptr);
    EXPECT_EQ(TMedia::TotalBytes, before + sprite->kb);
}

TEST_F(MediaRegistry, TheRegistryStartsWithTwoBlankLoaderTextures) {
    for (const auto& texture : {Media->Loader_Text_Texture, Media->Loader_Spiral_Texture}) {
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width, 32);
        EXPECT_EQ(texture->height, 32);
        EXPECT_EQ(texture->flags, 1);
        EXPECT_EQ(texture->no_frames, 1);
        EXPECT_EQ(texture->pixmap->ReadPixel(0, 0), 0);
        EXPECT_EQ(texture->pixmap->ReadPixel(31, 31), 0);
    }
    EXPECT_NE(Media->Loader_Text_Texture, Media->Loader_Spiral_Texture);
    EXPECT_EQ(Media->Loader_Progress, 0);
    EXPECT_TRUE(TMedia::MediaMap.empty()) << "the registry object is no entry";
}

// In front of the camera: the text 2 x 1 at (0, 0.5, 5) drawn after the spiral; the spiral 2 x 2
// at (0, -0.5, 4), pitched 80 degrees and kept so, blue; both additive and hidden.
TEST_F(MediaRegistry, InitPlacesTheLoaderSpritesBeforeTheCamera) {
    struct Placed {
        std::shared_ptr<TSprite> TMedia::*sprite;
        float scaleX, scaleY, y, z, pitch;
        int order, viewMode;
        float red, green, blue;
    };
    const Placed placed[] = {
        {&TMedia::Loader_Text, 2, 1, 0.5f, 5, 0, -2, 1, 255, 255, 255},
        {&TMedia::Loader_Spiral, 2, 2, -0.5f, 4, 80, -1, 2, 0, 128, 255},
    };
    auto camera = CreateCamera();
    PositionEntity(camera, 10, 20, 30);
    EXPECT_EQ(Media->Init(camera), 0);
    for (const Placed& p : placed) {
        const auto& sprite = (*Media).*p.sprite;
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Parent(), camera.get());
        EXPECT_EQ(sprite->scale_x, p.scaleX);
        EXPECT_EQ(sprite->scale_y, p.scaleY);
        EXPECT_FLOAT_EQ(EntityX(sprite, 0), 0);
        EXPECT_FLOAT_EQ(EntityY(sprite, 0), p.y);
        EXPECT_FLOAT_EQ(EntityZ(sprite, 0), p.z);
        EXPECT_NEAR(EntityPitch(sprite, 0), p.pitch, 1e-4f);
        EXPECT_NEAR(EntityYaw(sprite, 0), 0, 1e-4f);
        EXPECT_NEAR(EntityRoll(sprite, 0), 0, 1e-4f);
        EXPECT_EQ(sprite->blend, 3);
        EXPECT_EQ(sprite->order, p.order);
        EXPECT_EQ(sprite->view_mode, p.viewMode);
        EXPECT_EQ(sprite->red, p.red);
        EXPECT_EQ(sprite->green, p.green);
        EXPECT_EQ(sprite->blue, p.blue);
        EXPECT_TRUE(sprite->Hidden());
    }
}

TEST_F(MediaRegistry, LoaderFramesTurnTheSpiralAndLeaveTheSpritesHidden) {
    auto camera = CreateCamera();
    Media->Init(camera);
    ASSERT_NE(Media->Loader_Text, nullptr);
    EXPECT_EQ(Media->Loader_Text->Parent(), camera.get());
    EXPECT_EQ(Media->Loader_Spiral->view_mode, 2);
    EXPECT_TRUE(Media->Loader_Text->Hidden());

    Media->Load("T", "A", "a.png", 1, 1, 0, 0, 1, 1);
    Media->Load("T", "B", "b.png", 1, 1, 0, 0, 1, 1);
    EXPECT_EQ(Media->Update(), 0) << "a loader frame of its own";
    Media->Loader_Text_Texture = nullptr;  // as when the loader's own file is missing
    Media->Load("T", "C", "missing.png", 1, 1, 0, 0, 1, 1);
    EXPECT_EQ(Media->Loader_Progress, 4);
    EXPECT_EQ(Media->Loader_Spiral_Texture->angle, 4.0f);
    EXPECT_EQ(Media->Loader_Spiral->textures[0], Media->Loader_Spiral_Texture);
    EXPECT_TRUE(Media->Loader_Text->Hidden());
    EXPECT_TRUE(Media->Loader_Spiral->Hidden());
}

// The kit applies a texture's transform as offset, then rotation, then scale (GL matrix calls).
void TextureTransform(const TTexture& tex, double& u, double& v) {
    // Each GL matrix call multiplies on the right, so a coordinate meets the last call first: it
    // is scaled, then rotated, then offset.
    const double su = u * tex.u_scale, sv = v * tex.v_scale;
    const double a = tex.angle * (3.14159265358979323846 / 180.0);
    u = su * std::cos(a) - sv * std::sin(a) + tex.u_pos;
    v = su * std::sin(a) + sv * std::cos(a) + tex.v_pos;
}

TEST(RotateTextureCentered, TheCentreStaysPut) {
    auto tex = CreateTexture(4, 4);
    EXPECT_EQ(RotateTextureCentered(tex, 0, 1), 0);
    EXPECT_EQ(tex->u_pos, 0.0f);
    EXPECT_EQ(tex->v_pos, 0.0f);
    RotateTextureCentered(tex, 90, 1);
    EXPECT_NEAR(-tex->u_pos, -1.0f, 1e-6f) << "the offset given, stored negated";
    EXPECT_NEAR(-tex->v_pos, 0.0f, 1e-6f);

    const float cases[][2] = {{0, 1}, {90, 1}, {19, 1}, {45, 2}, {200, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c[0] << " " << c[1]);
        RotateTextureCentered(tex, c[0], c[1]);
        double u = 0.5, v = 0.5;
        TextureTransform(*tex, u, v);
        EXPECT_NEAR(u, 0.5, 1e-6);
        EXPECT_NEAR(v, 0.5, 1e-6);
    }
    FreeTexture(tex);
}

}  // namespace
