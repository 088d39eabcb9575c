// Window icons under Xvfb, read back from the X server's _NET_WM_ICON of the window.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "file_helpers.h"
#include "platform/pixmap/pixmap_io.h"
#include "utility/window_icon.h"
#include "utility_gl_fixture.h"
#include "window_icon_property.h"

namespace {

std::string Little(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// An icon image as icon files keep it: a 40-byte bitmap header with the height doubled for the
// mask, 32-bit BGRA rows from the bottom up, then the opaque AND mask.
std::string BitmapImage(int size, std::uint32_t argb) {
    std::string image = Little(40, 4) + Little(size, 4) + Little(2 * size, 4) + Little(1, 2) +
                        Little(32, 2) + std::string(24, '\0');
    for (int i = 0; i < size * size; ++i) image += Little(argb, 4);
    image += std::string(static_cast<std::size_t>((size + 31) / 32 * 4) * size, '\0');
    return image;
}

struct IconImage {
    int size;
    std::string bytes;
    int colours = 0;  // as the directory names them: 0 for 256 or more
};

// The directory, one 16-byte entry per image, then the images.
std::string IconFile(const std::vector<IconImage>& images) {
    std::string file = Little(0, 2) + Little(1, 2) + Little(images.size(), 2);
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (const IconImage& image : images) {
        file += Little(image.size % 256, 1) + Little(image.size % 256, 1) +
                Little(image.colours, 1) + Little(0, 1) + Little(1, 2) + Little(32, 2) +
                Little(image.bytes.size(), 4) + Little(offset, 4);
        offset += static_cast<std::uint32_t>(image.bytes.size());
    }
    for (const IconImage& image : images) file += image.bytes;
    return file;
}

// _NET_WM_ICON of one image of one colour.
std::vector<unsigned long> Solid(int size, std::uint32_t argb) {
    std::vector<unsigned long> icon{static_cast<unsigned long>(size),
                                    static_cast<unsigned long>(size)};
    icon.insert(icon.end(), static_cast<std::size_t>(size) * size, argb);
    return icon;
}

class WindowIcon : public UtilityGLTest {
  protected:
    void SetUp() override {
        UtilityGLTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvast-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        id_ = XWindowId(*window_);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        UtilityGLTest::TearDown();
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    std::string PngBytes(int size, std::uint32_t argb) const {
        auto pixmap = TPixmap::Create(size, size, PF_RGBA8888);
        pixmap->ClearPixels(static_cast<int>(argb));
        EXPECT_TRUE(SavePixmapPNG(pixmap, Path("image.png")));
        return FileBytes(Path("image.png"));
    }
    // Sets the icon from a file of these bytes; true once the X server has the one expected.
    bool SetFrom(const std::string& bytes, const std::vector<unsigned long>& want,
                 TGadget& gadget) {
        WriteBytes(Path("icon.file"), bytes);
        SetWindowIcon(Path("icon.file"), gadget);
        return PumpUntil([&] { return WindowIconProperty(id_) == want; });
    }
    bool SetFrom(const std::string& bytes, const std::vector<unsigned long>& want) {
        return SetFrom(bytes, want, *window_);
    }

    std::filesystem::path dir_;
    std::string id_;
};

TEST_F(WindowIcon, AnIconFileGivesItsFirstImage) {
    // SDL_image alone would take the image its directory gives the most colours: the second.
    const std::string twoImages =
        IconFile({{16, BitmapImage(16, 0xFF2040C0u), 16}, {32, BitmapImage(32, 0xFFFF0000u)}});
    EXPECT_TRUE(SetFrom(twoImages, Solid(16, 0xFF2040C0u))) << "the first, not the richer one";

    const std::string pngFirst =
        IconFile({{24, PngBytes(24, 0xFF10E010u)}, {16, BitmapImage(16, 0xFF2040C0u)}});
    EXPECT_TRUE(SetFrom(pngFirst, Solid(24, 0xFF10E010u))) << "a PNG image in the icon file";

    const std::string few =
        IconFile({{16, BitmapImage(16, 0xFF000080u)}, {16, BitmapImage(16, 0xFF808080u)}});
    EXPECT_TRUE(SetFrom(few, Solid(16, 0xFF000080u), *canvas_)) << "a canvas stands for its window";
}

TEST_F(WindowIcon, APngFileGivesItsImage) {
    EXPECT_TRUE(SetFrom(PngBytes(20, 0xFFC08040u), Solid(20, 0xFFC08040u)));
}

TEST_F(WindowIcon, AFileThatGivesNoImageLeavesTheIconAsItWas) {
    const auto good = Solid(16, 0xFF405060u);
    ASSERT_TRUE(SetFrom(IconFile({{16, BitmapImage(16, 0xFF405060u)}}), good));

    std::string outside = IconFile({{16, BitmapImage(16, 0xFFFFFFFFu)}});
    outside[6 + 12] = '\x7F';  // the image's offset far past the end
    std::string cut = IconFile({{16, BitmapImage(16, 0xFFFFFFFFu)}});
    cut.resize(cut.size() / 2);
    std::string broken = IconFile({{16, std::string(200, '\x55')}});
    const std::string cases[] = {"",           "not an image at all", outside, cut, broken,
                                 IconFile({}), FileBytes("/bin/true")};
    for (const std::string& bytes : cases) {
        WriteBytes(Path("bad.file"), bytes);
        SetWindowIcon(Path("bad.file"), *window_);
        PumpFor(50);
        EXPECT_EQ(WindowIconProperty(id_), good) << bytes.size() << " bytes";
    }
    SetWindowIcon(Path("no such file.ico"), *window_);
    PumpFor(50);
    EXPECT_EQ(WindowIconProperty(id_), good) << "a missing file";
}

}  // namespace
