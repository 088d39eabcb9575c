#include "utility/byte_map.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "file_helpers.h"
#include "platform/io/stream.h"
#include "platform/pixmap/pixmap.h"
#include "platform/pixmap/pixmap_io.h"
#include "support/temp_dir.h"
#include "utility/colour.h"
#include "utility/tga.h"

namespace {

// A byte holds its own index modulo 256, so a value read back tells where it came from; index 299
// holds 43.
TBank Numbered(std::size_t size) {
    TBank bank(size);
    for (std::size_t i = 0; i < size; ++i)
        bank.PokeByte(static_cast<std::int64_t>(i), static_cast<int>(i));
    return bank;
}

// A 2 x 2 map: 10 20 / 30 40.
TBank Square() {
    TBank bank(4);
    for (int i = 0; i < 4; ++i) bank.PokeByte(i, 10 * (i + 1));
    return bank;
}

TEST(ByteMap, PeeksAndPokesWrapAroundTheBank) {
    const TBank bank = Numbered(16);
    // The position is x + y * width + offset, taken modulo the bank's size: 3 + 3 * 5 + 0 = 18,
    // which lands on 2.
    EXPECT_EQ(ByteMapPeek(bank, 3, 3, 5, 0), 2) << "18 mod 16";
    EXPECT_EQ(ByteMapPeek(bank, 1, 1, 5, 4), 10);
    EXPECT_EQ(ByteMapPeek(bank, -1, 0, 5, 0), 15) << "a negative position wraps from the end";
    // -5 becomes 11; a plain % in C++ would leave it negative.
    EXPECT_EQ(ByteMapPeek(bank, 0, -1, 5, 0), 11);

    TBank target(16);
    ByteMapPoke(target, 300, 3, 3, 5);
    EXPECT_EQ(target.PeekByte(2), 44) << "the low 8 bits";
    // (2^31 - 1) + (2^31 - 1)^2 is a multiple of 16, reckoned without overflow.
    ByteMapPoke(target, 9, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF);
    // 2^31 - 1 leaves 15 modulo 16, and 15 + 15 * 15 = 240 is 15 * 16, so the position is 0.
    EXPECT_EQ(target.PeekByte(0), 9);
}

// Wrapping by a size of 0 would divide by zero, so an empty bank needs its own way out.
TEST(ByteMap, AnEmptyBankReadsZeroAndIgnoresPokes) {
    TBank empty;
    EXPECT_EQ(ByteMapPeek(empty, 3, 3, 5, 0), 0);
    ByteMapPoke(empty, 1, 0, 0, 1);
    EXPECT_EQ(empty.Size(), 0u);
}

TEST(ByteMap, ToPixmapGivesTheGreyMapOrAnAlphaMapOfOnes) {
    const TBank bank = Square();
    for (int alpha : {0, 255}) {
        auto grey = ByteMapToPixmap(bank, 2, 2, alpha);
        ASSERT_TRUE(grey);
        EXPECT_EQ(grey->Format(), PF_I8);
        EXPECT_EQ(grey->Pitch(), 4) << "rows of 2 bytes aligned to 4";
        EXPECT_EQ(GetRed(grey->ReadPixel(1, 0)), 20);
        EXPECT_EQ(GetRed(grey->ReadPixel(0, 1)), 30);
    }
    auto ones = ByteMapToPixmap(bank, 2, 2, 1);
    EXPECT_EQ(ones->Format(), PF_A8);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(GetAlpha(ones->ReadPixel(x, y)), 1);
    EXPECT_EQ(ByteMapToPixmap(bank, 0, 2, 0), nullptr);
}

TEST(ByteMap, SamplingIsBilinearWithZeroOutside) {
    const TBank bank = Square();
    EXPECT_EQ(SampleByteMap(bank, 2, 2, 0.0f, 0.0f), 10);
    EXPECT_EQ(SampleByteMap(bank, 2, 2, 1.0f, 1.0f), 40);
    EXPECT_EQ(SampleByteMap(bank, 2, 2, 0.5f, 0.0f), 15);
    EXPECT_EQ(SampleByteMap(bank, 2, 2, 0.5f, 0.5f), 25);
    EXPECT_EQ(SampleByteMap(bank, 2, 2, 1.5f, 0.0f), 10) << "the right neighbour is outside";
    EXPECT_EQ(SampleByteMap(bank, 2, 2, -0.5f, 0.0f), 5) << "the left neighbour is outside";
    EXPECT_EQ(SampleByteMap(bank, 2, 2, 0.5f, -0.5f), 7) << "the row above is outside: 15 / 2";
    EXPECT_EQ(SampleByteMap(bank, 2, 2, 0.5f, 1.5f), 17) << "the row below is outside: 35 / 2";

    TBank wide(6);  // 3 x 2: 10 20 30 / 40 50 60
    for (int i = 0; i < 6; ++i) wide.PokeByte(i, 10 * (i + 1));
    EXPECT_EQ(SampleByteMap(wide, 3, 2, 1.5f, 0.5f), 40) << "column 2 is inside";
    EXPECT_EQ(SampleByteMap(wide, 3, 2, 0.5f, 1.5f), 22) << "row 2 is outside: 45 / 2";

    TBank high(6);  // 2 x 3: 10 20 / 30 40 / 50 60
    for (int i = 0; i < 6; ++i) high.PokeByte(i, 10 * (i + 1));
    EXPECT_EQ(SampleByteMap(high, 2, 3, 0.5f, 0.5f), 25);
    EXPECT_EQ(SampleByteMap(high, 2, 3, 0.5f, 1.5f), 45);
    EXPECT_EQ(SampleByteMap(bank, 2, 2, 1e30f, -1e30f), 0);
}

TEST(ByteMap, ResamplingIsCornerAligned) {
    // Both sides double to 4 cells. The first and last cells of old and new map coincide, so new
    // column x reads the old map at x * (2 - 1) / (4 - 1), or x / 3.
    const TBank big = ResampleByteMap(Square(), 2, 2, 2.0f);
    ASSERT_EQ(big.Size(), 16u);
    EXPECT_EQ(ByteMapPeek(big, 0, 0, 4, 0), 10);
    EXPECT_EQ(ByteMapPeek(big, 3, 0, 4, 0), 20);
    EXPECT_EQ(ByteMapPeek(big, 0, 3, 4, 0), 30);
    EXPECT_EQ(ByteMapPeek(big, 3, 3, 4, 0), 40);
    EXPECT_EQ(ByteMapPeek(big, 1, 0, 4, 0), 13) << "a third of the way: 10 + 10 / 3";
}

TEST(ByteMap, ResamplingOneCellWideOrToOneCellTakesTheFirstColumn) {
    TBank column(3);
    column.PokeByte(0, 10);
    column.PokeByte(1, 20);
    column.PokeByte(2, 30);
    const TBank wider = ResampleByteMap(column, 1, 3, 2.0f);
    ASSERT_EQ(wider.Size(), 12u);
    for (int y = 0; y < 6; ++y)
        EXPECT_EQ(ByteMapPeek(wider, 1, y, 2, 0), ByteMapPeek(wider, 0, y, 2, 0));
    EXPECT_EQ(ByteMapPeek(wider, 0, 5, 2, 0), 30);

    const TBank same = ResampleByteMap(column, 1, 3, 1.0f);
    ASSERT_EQ(same.Size(), 3u);
    for (int y = 0; y < 3; ++y) EXPECT_EQ(same.PeekByte(y), column.PeekByte(y)) << y;

    const TBank single = ResampleByteMap(Square(), 2, 2, 0.5f);
    ASSERT_EQ(single.Size(), 1u);
    EXPECT_EQ(single.PeekByte(0), 10);
    EXPECT_EQ(ResampleByteMap(Square(), 2, 2, 0.0f).Size(), 0u);
}

class ByteMapFiles : public InTempDir {
  protected:
    // 524288 bytes, half of what a 1024 x 1024 grey image holds.
    static constexpr std::size_t BankSize = 1024 * 1024 / 2;

    // Counts the entries of Linux's table of open descriptors. The iterator's own descriptor is in
    // each count, so it cancels out when two counts are compared.
    static int OpenFiles() {
        return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                              std::filesystem::directory_iterator()));
    }
    static bool AllZero(const TBank& bank, std::size_t from = 0) {
        for (std::size_t i = from; i < bank.Size(); ++i)
            if (bank.PeekByte(static_cast<std::int64_t>(i)) != 0) return false;
        return true;
    }
};

TEST_F(ByteMapFiles, ReadsThePixelBlockUpToTheBankSizeAndClosesTheFile) {
    std::string pixels(1024 * 1024, '\0');
    // 251 does not divide 1024, so a read that is a whole row off shows up: 1024 % 251 is 20, not
    // 0.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<char>(i % 251);
    WriteBytes("height.tga", GreyTgaHeader(1024, 1024) + pixels);
    chmod("height.tga", 0444);  // read-only: the loader only reads

    const int before = OpenFiles();
    const TBank bank = LoadByteMapFile("height.tga");
    EXPECT_EQ(OpenFiles(), before);
    ASSERT_EQ(bank.Size(), BankSize);
    EXPECT_EQ(bank.PeekByte(0), 0);
    EXPECT_EQ(bank.PeekByte(300), 300 % 251);
    EXPECT_EQ(bank.PeekByte(BankSize - 1), static_cast<int>((BankSize - 1) % 251));
}

TEST_F(ByteMapFiles, TheBankIsHalfTheSquareOfTheSetting) {
    WriteBytes("small.tga", GreyTgaHeader(2, 2) + "\x01\x02\x03\x04");
    const int setting = ByteMapSize;
    for (const auto& [side, size] : {std::pair{3, 4u}, std::pair{1, 0u}, std::pair{0, 0u}}) {
        ByteMapSize = side;
        EXPECT_EQ(LoadByteMapFile("small.tga").Size(), size) << side;
    }
    ByteMapSize = setting;
    EXPECT_EQ(LoadByteMapFile("small.tga").Size(), BankSize);
}

TEST_F(ByteMapFiles, KeepsTheRowsAsStoredAfterTheImageId) {
    // The header announces an image id of 3 bytes, and "abc" is that id. A loader that did not
    // skip it would return 97, the a, as the first pixel.
    WriteBytes("small.tga", GreyTgaHeader(2, 2, 3) + "abc" + "\x01\x02\x03\x04");
    const TBank bank = LoadByteMapFile("small.tga");
    EXPECT_EQ(bank.PeekByte(0), 1);
    EXPECT_EQ(bank.PeekByte(3), 4);
    EXPECT_TRUE(AllZero(bank, 4));
}

TEST_F(ByteMapFiles, MissingEmptyOrShortFilesGiveAClearedBank) {
    // The dot is the directory itself, a path that exists but holds no bytes to read.
    for (const TBank& bank : {LoadByteMapFile("missing.tga"), LoadByteMapFile(".")}) {
        EXPECT_EQ(bank.Size(), BankSize);
        EXPECT_TRUE(AllZero(bank));
    }
    WriteBytes("empty.tga", "");
    EXPECT_TRUE(AllZero(LoadByteMapFile("empty.tga")));
    // Cut inside the 18 bytes of a TGA header, so the size fields are not complete.
    WriteBytes("header.tga", GreyTgaHeader(4, 4).substr(0, 14));
    EXPECT_TRUE(AllZero(LoadByteMapFile("header.tga")));
    // Three of the sixteen pixels that the header promises.
    WriteBytes("short.tga", GreyTgaHeader(4, 4) + "\x09\x09\x09");
    const TBank shortBank = LoadByteMapFile("short.tga");
    EXPECT_EQ(shortBank.PeekByte(2), 9);
    EXPECT_TRUE(AllZero(shortBank, 3)) << "the pixels the file lacks stay cleared";
}

TEST_F(ByteMapFiles, SavesTheRawBytesOrReportsThatItCannot) {
    const TBank bank = Numbered(300);
    ASSERT_TRUE(SaveByteMap(bank, "map.raw"));
    const std::string bytes = FileBytes("map.raw");
    ASSERT_EQ(bytes.size(), 300u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[299]), 299 % 256);

    EXPECT_FALSE(SaveByteMap(bank, "no/such/folder/map.raw"));
    {
        // The limit ends with this block, before the earlier file is read again.
        FileSizeLimit limit(100);
        EXPECT_FALSE(SaveByteMap(Numbered(100000), "map.raw"));
    }
    EXPECT_EQ(FileBytes("map.raw"), bytes) << "the earlier file stays";
    // A single entry shows that the failed save left no partial or temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(ByteMapFiles, FromAnImageTakesTheRedChannelRowByRow) {
    auto image = TPixmap::Create(3, 2, PF_RGB888);
    // Red runs from 10 to 60 in row order while green and blue stay constant, so a wrong channel,
    // a grey mean or swapped rows would each give other numbers.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) image->WritePixel(x, y, MakeRGB(10 * (1 + x + 3 * y), 200, 7));
    ASSERT_TRUE(SavePixmapPNG(*image, "image.png"));
    ASSERT_TRUE(SaveTGA(*image, "image.tga"));
    for (const char* path : {"image.png", "image.tga"}) {
        const TBank bank = LoadByteMapPixmap(path);
        ASSERT_EQ(bank.Size(), 6u) << path;
        for (int i = 0; i < 6; ++i) EXPECT_EQ(bank.PeekByte(i), 10 * (i + 1)) << path;
    }
    EXPECT_EQ(LoadByteMapPixmap("missing.png").Size(), 0u);
    // Six of the eight bytes of the PNG signature.
    WriteBytes("broken.png", "\x89PNG\r\n");
    EXPECT_EQ(LoadByteMapPixmap("broken.png").Size(), 0u);
}

}  // namespace
