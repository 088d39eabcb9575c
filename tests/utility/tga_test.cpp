#include "utility/tga.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "file_helpers.h"
#include "platform/io/stream.h"
#include "platform/pixmap/pixmap.h"
#include "support/temp_dir.h"
#include "utility/colour.h"

namespace {

class Tga : public InTempDir {};

TEST_F(Tga, SavesAHeaderAndBgraPixelsFromTheBottomRowUp) {
    auto pixmap = TPixmap::Create(2, 2, PF_RGBA8888);
    pixmap->WritePixel(0, 0, MakeARGB(1, 2, 3, 4));
    pixmap->WritePixel(1, 0, MakeARGB(5, 6, 7, 8));
    pixmap->WritePixel(0, 1, MakeARGB(9, 10, 11, 12));
    pixmap->WritePixel(1, 1, MakeARGB(13, 14, 15, 16));
    ASSERT_TRUE(SaveTGA(*pixmap, "square.tga"));

    // The explicit lengths are needed because the data contains zero bytes, at which a string
    // built from the bare literal would end.
    const std::string header("\0\0\x02\0\0\0\0\0\0\0\0\0\x02\0\x02\0\x20\x08", 18);
    // Pixel (0, 1), made from 9, 10, 11, 12, is stored as 0B 0A 09 0C: blue, green, red, alpha.
    const std::string bottom("\x0B\x0A\x09\x0C\x0F\x0E\x0D\x10", 8);
    const std::string top("\x03\x02\x01\x04\x07\x06\x05\x08", 8);
    EXPECT_EQ(FileBytes("square.tga"), header + bottom + top);
}

TEST_F(Tga, TwoByOneIsTwentySixBytesAndGreyFormatsSaveOpaque) {
    auto grey = TPixmap::Create(2, 1, PF_I8);
    grey->WritePixel(0, 0, MakeRGB(40, 40, 40));
    ASSERT_TRUE(SaveTGA(*grey, "grey"));
    const std::string bytes = FileBytes("grey.tga");
    // 18 header bytes and two pixels of four bytes make 26.
    ASSERT_EQ(bytes.size(), 26u);
    EXPECT_EQ(bytes.substr(18, 4), std::string("\x28\x28\x28\xFF", 4));
}

TEST_F(Tga, AppendsTheExtensionUnlessThePathEndsInItInAnyCase) {
    auto pixmap = TPixmap::Create(1, 1, PF_RGBA8888);
    ASSERT_TRUE(SaveTGA(*pixmap, "sky"));
    ASSERT_TRUE(SaveTGA(*pixmap, "upper.TGA"));
    ASSERT_TRUE(SaveTGA(*pixmap, "mixed.tGa"));
    ASSERT_TRUE(SaveTGA(*pixmap, "png.png"));
    EXPECT_TRUE(FileExists("sky.tga"));
    EXPECT_TRUE(FileExists("upper.TGA"));
    EXPECT_TRUE(FileExists("mixed.tGa"));
    // Another extension is not replaced; the new one goes after it.
    EXPECT_TRUE(FileExists("png.png.tga"));
}

TEST_F(Tga, RoundTripReadsBackThroughAnIndependentReader) {
    auto pixmap = TPixmap::Create(3, 2, PF_RGBA8888);
    const unsigned colours[2][3] = {{0xFF102030u, 0x80FFFFFFu, 0x00000000u},
                                    {0x01020304u, 0xFEDCBA98u, 0x7F7F7F7Fu}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) pixmap->WritePixel(x, y, static_cast<int>(colours[y][x]));
    ASSERT_TRUE(SaveTGA(*pixmap, "trip.tga"));

    // The tool lists width, height and depth, then the rows from the top, although the file stores
    // the bottom row first.
    EXPECT_EQ(TgaTool("read trip.tga"),
              "3 2 32\n"
              "ff102030 80ffffff 00000000\n"
              "01020304 fedcba98 7f7f7f7f\n");
}

TEST_F(Tga, SaveReportsAFileThatCannotBeCreatedOrAnImageTooLarge) {
    auto pixmap = TPixmap::Create(1, 1, PF_RGBA8888);
    EXPECT_FALSE(SaveTGA(*pixmap, "no/such/folder/x.tga"));
    // The header holds each dimension in 16 bits, so 65535 is the largest width it can express. A
    // refused image must not leave a file either.
    auto wide = TPixmap::Create(65536, 1, PF_I8);
    EXPECT_FALSE(SaveTGA(*wide, "wide.tga"));
    EXPECT_FALSE(FileExists("wide.tga"));
    auto widest = TPixmap::Create(65535, 1, PF_I8);
    EXPECT_TRUE(SaveTGA(*widest, "widest.tga"));
}

TEST_F(Tga, AFailedWriteLeavesNoHalfWrittenFileAndKeepsTheEarlierOne) {
    auto small = TPixmap::Create(1, 1, PF_RGBA8888);
    ASSERT_TRUE(SaveTGA(*small, "image.tga"));
    const std::string before = FileBytes("image.tga");

    auto large = TPixmap::Create(64, 64, PF_RGBA8888);
    {
        // The large image needs 18 + 64 * 64 * 4 = 16402 bytes, so both saves fail part of the
        // way. The block ends the limit before the files are examined.
        FileSizeLimit limit(1000);
        EXPECT_FALSE(SaveTGA(*large, "image.tga"));
        EXPECT_FALSE(SaveTGA(*large, "fresh.tga"));
    }
    EXPECT_EQ(FileBytes("image.tga"), before);
    EXPECT_FALSE(FileExists("fresh.tga"));
    // The one entry is the earlier image.tga: the failed saves must remove whatever they began.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left behind";
}

class GreyImage : public InTempDir {
  protected:
    // Goes through a real file so that the reader gets an ordinary stream. The stream stays owned
    // here; the reader borrows the raw pointer.
    std::shared_ptr<TPixmap> Read(const std::string& bytes) {
        WriteBytes("grey.tga", bytes);
        auto in = ReadFile("grey.tga");
        return ReadGreyImage(in.get());
    }
};

TEST_F(GreyImage, ReadsRowsFromTheBottomUpAsOpaqueGrey) {
    auto pixmap = Read(GreyTgaHeader(3, 2) + "\x01\x02\x03\x04\x05\x06");
    ASSERT_TRUE(pixmap);
    EXPECT_EQ(pixmap->Format(), PF_RGBA8888);
    EXPECT_EQ(pixmap->Pitch(), 12) << "rows aligned to 4 bytes";
    EXPECT_EQ(static_cast<unsigned>(pixmap->ReadPixel(0, 1)), 0xFF010101u);
    EXPECT_EQ(static_cast<unsigned>(pixmap->ReadPixel(2, 1)), 0xFF030303u);
    EXPECT_EQ(static_cast<unsigned>(pixmap->ReadPixel(0, 0)), 0xFF040404u);
    EXPECT_EQ(static_cast<unsigned>(pixmap->ReadPixel(2, 0)), 0xFF060606u);
}

TEST_F(GreyImage, SkipsTheImageIdOfAFileWrittenByAnotherProgram) {
    // The ID text "made-elsewhere" takes 14 bytes between header and pixels; a reader that did not
    // skip it would take its letters for grey values.
    TgaTool("write-grey other.tga 2 2 made-elsewhere 10 20 30 40");
    auto in = ReadFile("other.tga");
    auto pixmap = ReadGreyImage(in.get());
    ASSERT_TRUE(pixmap);
    EXPECT_EQ(GetRed(pixmap->ReadPixel(0, 0)), 10);
    EXPECT_EQ(GetRed(pixmap->ReadPixel(1, 0)), 20);
    EXPECT_EQ(GetRed(pixmap->ReadPixel(0, 1)), 30);
    EXPECT_EQ(GetRed(pixmap->ReadPixel(1, 1)), 40);
    EXPECT_EQ(in->Seek(0), 0) << "the stream stays open";
    EXPECT_EQ(in->ReadByte(), 14) << "the length of the image ID";
}

TEST_F(GreyImage, SkipsAColourMap) {
    std::string header = GreyTgaHeader(1, 1, 1);
    header[1] = 1;   // a colour map of
    header[5] = 2;   // two entries
    header[7] = 24;  // of three bytes
    auto pixmap = Read(header + "I" + "rgbrgb" + "\x42");
    ASSERT_TRUE(pixmap);
    EXPECT_EQ(GetRed(pixmap->ReadPixel(0, 0)), 0x42);

    header[7] = 10;  // entries of 10 bits take two whole bytes each
    pixmap = Read(header + "I" + "xxxx" + "\x43");
    ASSERT_TRUE(pixmap);
    EXPECT_EQ(GetRed(pixmap->ReadPixel(0, 0)), 0x43);
}

TEST_F(GreyImage, GivesNothingForBadInput) {
    EXPECT_EQ(ReadGreyImage(nullptr), nullptr);
    EXPECT_EQ(Read(""), nullptr) << "empty";
    EXPECT_EQ(Read(GreyTgaHeader(2, 2).substr(0, 15)), nullptr) << "header cut short";
    EXPECT_EQ(Read(GreyTgaHeader(0, 5)), nullptr) << "no width";
    EXPECT_EQ(Read(GreyTgaHeader(3, 2) + "\x01\x02\x03\x04\x05"), nullptr) << "pixels cut short";
    // 65535 * 65535 is about 4.29 billion pixels, more than a signed 32-bit int holds, while the
    // file has three bytes of them.
    EXPECT_EQ(Read(GreyTgaHeader(65535, 65535) + "xyz"), nullptr) << "a size the file cannot hold";
    EXPECT_EQ(Read(GreyTgaHeader(1, 1, 200) + "x"), nullptr) << "an ID beyond the end";
}

}  // namespace
