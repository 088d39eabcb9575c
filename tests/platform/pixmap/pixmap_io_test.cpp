/*
 * Checks LoadPixmap and SavePixmapPNG against files made or read by libpng and libjpeg, and
 * against TGA files built byte by byte, so that loader and writer are not judged only by each
 * other. Tests write bytes under a relative name in a temporary directory and load them back by
 * that name. Damaged files start as sound ones and have a few bytes patched; where a PNG header is
 * changed its checksum is renewed, so that the new size is what the loader meets. Other tests
 * watch the process's memory peak and its file size limit.
 */
#include "platform/pixmap/pixmap_io.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <zlib.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include <jpeglib.h>

#include "platform/pixmap/jpeg_encoder.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector, because the iterators then meet at once.
Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Unsigned, so that a pixel with its top bit set compares with literals such as 0xFF555555u and
// shifts right without dragging sign bits along.
std::uint32_t Pixel(const TPixmap& pixmap, int x, int y) {
    return static_cast<std::uint32_t>(pixmap.ReadPixel(x, y));
}

// The file loads as a 2 x 2 pixmap of the format with these pixels, top row first.
void ExpectTwoByTwo(const std::string& path, int format, const std::uint32_t (&expected)[4]) {
    auto pixmap = LoadPixmap(path);
    // A failed ASSERT leaves only this helper, not the test that called it; it keeps the lines
    // below from using a null pixmap.
    ASSERT_TRUE(pixmap) << path;
    EXPECT_EQ(pixmap->Width(), 2);
    EXPECT_EQ(pixmap->Height(), 2);
    EXPECT_EQ(pixmap->Format(), format);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Pixel(*pixmap, i % 2, i / 2), expected[i]) << i;
}

// --- PNG written by libpng itself -------------------------------------------------------------

Bytes EncodePng(int width, int height, png_uint_32 format, const void* pixels,
                const void* colormap = nullptr, int colormapEntries = 0) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    image.colormap_entries = static_cast<png_uint_32>(colormapEntries);
    png_alloc_size_t size = 0;
    // This macro runs the writer without a buffer to learn the size. The second call fills the
    // buffer and sets size to what it wrote. The 0 after the size asks libpng not to reduce linear
    // samples to 8 bits, which the 16-bit case relies on; the 0 after the pixels means rows packed
    // without gaps.
    EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, pixels, 0, colormap));
    Bytes bytes(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, 0, colormap));
    bytes.resize(size);
    return bytes;
}

// One colour type: pixels in libpng's layout, and what ReadPixel must give for them, with alpha in
// the high byte, then red, green and blue. The grey and alpha pair {20, 128} becomes 0x80141414.
struct PngCase {
    const char* name;
    png_uint_32 format;
    Bytes pixels;  // 2 x 2, top row first
    int expectedFormat;
    std::uint32_t expected[4];
};

class PngRoundTrip : public InTempDir, public ::testing::WithParamInterface<PngCase> {};

TEST_P(PngRoundTrip, LoadsSizeFormatAndPixelsTopRowFirst) {
    const PngCase& c = GetParam();
    WriteBytes("image.png", EncodePng(2, 2, c.format, c.pixels.data()));
    ExpectTwoByTwo("image.png", c.expectedFormat, c.expected);
}

// GoogleTest builds test names from the lambda's result, so each name must be unique and made of
// letters and digits. In Grey16 both bytes of a sample are equal, so the table holds on either
// byte order: {0x55, 0x55} is 0x5555, whose high byte gives 0xFF555555.
INSTANTIATE_TEST_SUITE_P(
    ColourTypes, PngRoundTrip,
    ::testing::Values(PngCase{"Grey",
                              PNG_FORMAT_GRAY,
                              {0, 85, 170, 255},
                              PF_I8,
                              {0xFF000000u, 0xFF555555u, 0xFFAAAAAAu, 0xFFFFFFFFu}},
                      PngCase{"GreyAlpha",
                              PNG_FORMAT_GA,
                              {10, 0, 20, 128, 30, 200, 40, 255},
                              PF_RGBA8888,
                              {0x000A0A0Au, 0x80141414u, 0xC81E1E1Eu, 0xFF282828u}},
                      PngCase{"Rgb",
                              PNG_FORMAT_RGB,
                              {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3},
                              PF_RGB888,
                              {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF010203u}},
                      PngCase{"Rgba",
                              PNG_FORMAT_RGBA,
                              {255, 0, 0, 0, 0, 255, 0, 64, 0, 0, 255, 128, 1, 2, 3, 255},
                              PF_RGBA8888,
                              {0x00FF0000u, 0x4000FF00u, 0x800000FFu, 0xFF010203u}},
                      // 16-bit grey keeps the high byte of each sample (written as v * 257).
                      PngCase{"Grey16",
                              PNG_FORMAT_LINEAR_Y,
                              {0, 0, 0x55, 0x55, 0xAA, 0xAA, 0xFF, 0xFF},
                              PF_I8,
                              {0xFF000000u, 0xFF555555u, 0xFFAAAAAAu, 0xFFFFFFFFu}}),
    [](const auto& info) { return std::string(info.param.name); });

using PixmapFiles = InTempDir;

TEST_F(PixmapFiles, PaletteWithTransparencyLoadsAsRgba) {
    const std::uint8_t colormap[] = {255, 0, 0, 255, 0, 0, 255, 0};  // opaque red, clear blue
    const std::uint8_t indices[] = {0, 1, 1, 0};
    WriteBytes("palette.png",
               EncodePng(2, 2, PNG_FORMAT_RGBA | PNG_FORMAT_FLAG_COLORMAP, indices, colormap, 2));
    auto pixmap = LoadPixmap("palette.png");
    ASSERT_TRUE(pixmap);
    EXPECT_EQ(pixmap->Format(), PF_RGBA8888);
    EXPECT_EQ(Pixel(*pixmap, 0, 0), 0xFFFF0000u);
    // Index 1 is blue with alpha 0. The colour under a fully clear pixel must survive loading and
    // not turn black.
    EXPECT_EQ(Pixel(*pixmap, 1, 0), 0x000000FFu);
}

// --- JPEG written by libjpeg itself ------------------------------------------------------------

// 16 x 16 in two flat halves: the top one colour, the bottom another.
Bytes TwoHalves(int components, const Bytes& top, const Bytes& bottom) {
    Bytes pixels;
    // The seam at row 8 falls between two rows of JPEG's 8 x 8 blocks, so each brightness block is
    // flat and loses almost nothing in coding.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels.insert(pixels.end(), (y < 8 ? top : bottom).begin(),
                          (y < 8 ? top : bottom).begin() + components);
    return pixels;
}

void ExpectNear(std::uint32_t argb, std::uint32_t expected, int tolerance) {
    // Each channel is compared on its own, alpha included. As whole words, a difference of one in
    // red would count as 65536.
    for (int shift = 0; shift < 32; shift += 8)
        EXPECT_NEAR(static_cast<int>(argb >> shift & 0xFF),
                    static_cast<int>(expected >> shift & 0xFF), tolerance)
            << std::hex << argb << " vs " << expected;
}

TEST_F(PixmapFiles, JpegLoadsColourAsRgbAndGreyAsI8TopRowFirst) {
    WriteBytes("colour.jpg", EncodeJpeg(16, 16, 3, TwoHalves(3, {200, 30, 30}, {20, 40, 220})));
    WriteBytes("grey.jpg", EncodeJpeg(16, 16, 1, TwoHalves(1, {40}, {220})));
    auto colour = LoadPixmap("colour.jpg");
    auto grey = LoadPixmap("grey.jpg");
    ASSERT_TRUE(colour && grey);
    EXPECT_EQ(colour->Width(), 16);
    EXPECT_EQ(colour->Height(), 16);
    EXPECT_EQ(colour->Format(), PF_RGB888);
    EXPECT_EQ(grey->Format(), PF_I8);
    // The sampled rows 2 and 13 keep clear of the seam, where libjpeg's default halving of the
    // colour resolution mixes the two halves. The tolerance covers rounding in the colour
    // conversion, which grey files do not go through, hence their smaller one.
    ExpectNear(Pixel(*colour, 3, 2), 0xFFC81E1Eu, 4);
    ExpectNear(Pixel(*colour, 12, 13), 0xFF1428DCu, 4);
    ExpectNear(Pixel(*grey, 5, 1), 0xFF282828u, 2);
    ExpectNear(Pixel(*grey, 5, 15), 0xFFDCDCDCu, 2);
}

// Where the frame header starts: its marker, length, precision, height and width follow.
std::size_t FrameHeader(const Bytes& jpeg) {
    // Starts past the two-byte start-of-image marker and looks for the baseline frame marker 0xFF
    // 0xC0, so it suits only files of the default coding; progressive and arithmetic files use
    // other markers. From the result, precision is at +4, height at +5 and +6, width at +7 and +8.
    std::size_t at = 2;
    while (at + 9 < jpeg.size() && !(jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0)) ++at;
    EXPECT_LT(at + 9, jpeg.size());
    return at;
}

// --- Files that give no pixmap -----------------------------------------------------------------

TEST_F(PixmapFiles, TruncatedCorruptEmptyAndMissingFilesGiveNoPixmap) {
    const std::uint8_t rgb[16 * 16 * 3] = {};
    const Bytes png = EncodePng(16, 16, PNG_FORMAT_RGB, rgb);
    // Busy enough that half the file is scan data, which libjpeg would patch up with grey.
    Bytes noise(64 * 64 * 3);
    // Hashing the index gives noise that is the same on every run.
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<std::uint8_t>(i * 2654435761u >> 13);
    const Bytes jpeg = EncodeJpeg(64, 64, 3, noise);
    Bytes corruptPng = png;
    // The last 12 bytes are the IEND chunk and the 4 before them the checksum of IDAT, so 20 from
    // the end still falls in IDAT's data.
    corruptPng[png.size() - 20] ^= 0x5A;  // inside the image data: its checksum fails
    Bytes corruptJpeg = jpeg;
    corruptJpeg[FrameHeader(jpeg) + 4] = 3;  // a sample precision of 3 bits
    // no-end.png loses exactly the 12 bytes of IEND: its pixels are complete, yet it must be
    // refused. TGA has no signature at the start, so text.tga has to be turned down on its header
    // fields, each of which is made of the letter x.
    const std::vector<std::pair<std::string, Bytes>> files = {
        {"half.png", Bytes(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
        {"no-end.png", Bytes(png.begin(), png.end() - 12)},
        {"corrupt.png", corruptPng},
        {"signature.png", Bytes(png.begin(), png.begin() + 8)},
        {"half.jpg", Bytes(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2))},
        {"header.jpg", Bytes(jpeg.begin(), jpeg.begin() + 3)},
        {"corrupt.jpg", corruptJpeg},
        {"empty.png", {}},
        {"text.tga", Bytes(40, 'x')},
    };
    for (const auto& [name, bytes] : files) {
        WriteBytes(name, bytes);
        EXPECT_FALSE(LoadPixmap(name)) << name;
    }
    EXPECT_FALSE(LoadPixmap("missing.png"));
    // On Linux a directory can be opened for reading and fails only when read, so it takes another
    // path than a missing file.
    EXPECT_FALSE(LoadPixmap("."));
    EXPECT_FALSE(LoadPixmap(""));
}

// Overwrites four bytes in place, so at + 4 must not pass the end. 40000 is 0x9C40 and is stored
// as 00 00 9C 40.
void PutBigEndian32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

TEST_F(PixmapFiles, HeadersAskingForHugeImagesGiveNoPixmap) {
    const std::uint8_t grey[4] = {};
    const Bytes png = EncodePng(2, 2, PNG_FORMAT_GRAY, grey);
    // IHDR's width and height follow the signature and the chunk's length and name.
    for (const auto& [width, height] : {std::pair{40000u, 2u}, {30000u, 30000u}}) {
        Bytes big = png;
        PutBigEndian32(big, 16, width);
        PutBigEndian32(big, 20, height);
        // The checksum covers the chunk's name and its 13 data bytes, 17 bytes from offset 12, and
        // is stored right after them at 29. Left stale, it would get the file refused before its
        // size mattered.
        PutBigEndian32(big, 29, static_cast<std::uint32_t>(crc32(0, big.data() + 12, 17)));
        WriteBytes("big.png", big);
        EXPECT_FALSE(LoadPixmap("big.png")) << width << " x " << height;
    }

    Bytes jpeg = EncodeJpeg(16, 16, 1, TwoHalves(1, {40}, {220}));
    const std::size_t frame = FrameHeader(jpeg);
    // Height, then width. JPEG headers carry no checksum, so patching them is enough, and 65000 is
    // still under libjpeg's own limit of 65500, so libjpeg does not object to the size by itself.
    for (const std::size_t at : {frame + 5, frame + 7})
        jpeg[at] = 0xFD, jpeg[at + 1] = 0xE8;  // 65000
    WriteBytes("big.jpg", jpeg);
    EXPECT_FALSE(LoadPixmap("big.jpg"));
}

// The high-water mark of this process's resident memory, in kB, since the last reset.
long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    // Reached only when the status file has no VmHWM line.
    return 0;
}

void ResetPeakResident() {
    // On Linux, writing 5 here sets the peak back to the present resident size. Without it, the
    // peak of one file would hide the growth caused by the next.
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Builds a PNG chunk whose length field may lie: declaredLength is written as given, whatever the
// size of data. The checksum covers name and data but not the length, so it is right even when the
// length is false. It is computed before the chunk grows by the four bytes that hold it.
Bytes PngChunk(const char* name, const Bytes& data, std::uint32_t declaredLength) {
    Bytes chunk(4);
    PutBigEndian32(chunk, 0, declaredLength);
    for (int i = 0; i < 4; ++i) chunk.push_back(static_cast<std::uint8_t>(name[i]));
    chunk.insert(chunk.end(), data.begin(), data.end());
    const auto crc = static_cast<std::uint32_t>(crc32(0, chunk.data() + 4, chunk.size() - 4));
    chunk.resize(chunk.size() + 4);
    PutBigEndian32(chunk, chunk.size() - 4, crc);
    return chunk;
}

// Small files whose headers declare far more than they hold: each is refused before it costs
// memory in proportion to what it declares.
TEST_F(PixmapFiles, HeadersDeclaringMoreThanTheFileHoldsCostLittleMemory) {
    const std::uint8_t grey[4] = {};
    const Bytes png = EncodePng(2, 2, PNG_FORMAT_GRAY, grey);
    // After the signature and the 25 bytes of IHDR: a text chunk that declares 2 GB.
    Bytes bigText(png.begin(), png.begin() + 33);
    // The chunk holds 9 bytes and declares nearly 2 GB. The rest of the PNG follows, but by its
    // declared length the chunk swallows all of that and runs past the end of the file.
    const Bytes text = PngChunk("tEXt", {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'x'}, 0x7FFFFFF0u);
    bigText.insert(bigText.end(), text.begin(), text.end());
    bigText.insert(bigText.end(), png.begin() + 33, png.end());

    // Forty compressed texts of 4 MB each: a decompression bomb in the metadata.
    const Bytes letters(4 << 20, 'a');
    // compressBound gives the worst case, to size the buffer; compress2 then sets packed to the
    // true length, and the vector is cut to it. The 9 bytes in front are the keyword of 7 letters,
    // its closing zero and the compression method.
    uLongf packed = compressBound(letters.size());
    Bytes zText = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    zText.resize(zText.size() + packed);
    ASSERT_EQ(compress2(zText.data() + 9, &packed, letters.data(), letters.size(), 9), Z_OK);
    zText.resize(9 + packed);
    Bytes bomb(png.begin(), png.begin() + 33);
    for (int i = 0; i < 40; ++i) {
        // Here the declared length is true and the image around the texts is sound, so the file
        // must load, without its 160 MB of text being held in memory.
        const Bytes chunk = PngChunk("zTXt", zText, static_cast<std::uint32_t>(zText.size()));
        bomb.insert(bomb.end(), chunk.begin(), chunk.end());
    }
    bomb.insert(bomb.end(), png.begin() + 33, png.end());

    const std::uint8_t rgba[16] = {};
    // At 4 bytes a pixel, 32768 x 4096 comes to 512 MB, the figure in the table below; the JPEG
    // with the same sides and 3 bytes a pixel comes to 384 MB.
    Bytes bigPng = EncodePng(2, 2, PNG_FORMAT_RGBA, rgba);
    PutBigEndian32(bigPng, 16, 32768);
    PutBigEndian32(bigPng, 20, 4096);
    PutBigEndian32(bigPng, 29, static_cast<std::uint32_t>(crc32(0, bigPng.data() + 12, 17)));

    Bytes bigJpeg = EncodeJpeg(16, 16, 3, TwoHalves(3, {200, 30, 30}, {20, 40, 220}));
    const std::size_t frame = FrameHeader(bigJpeg);
    bigJpeg[frame + 5] = 0x10, bigJpeg[frame + 6] = 0x00;  // 4096 rows
    bigJpeg[frame + 7] = 0x80, bigJpeg[frame + 8] = 0x00;  // of 32768 pixels

    // Name, bytes, the kB they declare, and whether the image itself is sound.
    const std::vector<std::tuple<std::string, Bytes, long, bool>> files = {
        {"text.png", bigText, 2 << 20, false},
        {"texts.png", bomb, 160 << 10, true},
        {"big.png", bigPng, 512 << 10, false},
        {"big.jpg", bigJpeg, 384 << 10, false},
    };
    for (const auto& [name, bytes, declaredKb, sound] : files) {
        WriteBytes(name, bytes);
        // Reset only after the file is written, so that the test's own buffers count in the
        // starting figure and not in the growth.
        ResetPeakResident();
        const long before = PeakResidentKb();
        EXPECT_EQ(LoadPixmap(name) != nullptr, sound) << name;
        // Growth may reach a 32nd of what is declared: 64 MB for text.png, 5 MB for texts.png, 12
        // MB for big.jpg.
        EXPECT_LT(PeakResidentKb() - before, declaredKb / 32)
            << name << " of " << bytes.size() << " bytes, declaring " << declaredKb << " kB";
    }
}

// The ratio bounds leave room for every image a file can really hold.
TEST_F(PixmapFiles, ImagesThatCompressWellStillLoad) {
    const Bytes flat(2048 * 2048, 0);
    const Bytes png = EncodePng(2048, 2048, PNG_FORMAT_GRAY, flat.data());
    // The quotient is a whole number, so it must reach 1001: 4,194,304 pixels in at most 4190
    // bytes. A loader that allowed fewer pixels per byte would refuse this sound file.
    EXPECT_GT(flat.size() / png.size(), 1000u) << "close to deflate's best of 1032:1";
    WriteBytes("flat.png", png);
    // Grey 128 becomes zero in JPEG's level shift, so every block holds only zero coefficients and
    // codes as small as it can.
    const Bytes jpeg = EncodeJpeg(1024, 1024, 1, Bytes(1024 * 1024, 128));
    WriteBytes("flat.jpg", jpeg);
    for (const char* name : {"flat.png", "flat.jpg"}) {
        auto pixmap = LoadPixmap(name);
        ASSERT_TRUE(pixmap) << name;
        EXPECT_GE(pixmap->Width(), 1024) << name;
    }
}

// --- TGA -----------------------------------------------------------------------------------

struct TgaFile {
    // Type 2 is uncompressed colour, 3 uncompressed grey, 10 run-length coded colour.
    int imageType = 2;
    int bits = 32;
    // The low four bits count the alpha bits; 0x10 means pixels run right to left, 0x20 means the
    // top row comes first. The default 8 is eight alpha bits, bottom row first.
    int descriptor = 8;
    std::string id;
    int colourMapEntries = 0;  // of 24 bits, present but unused
    Bytes pixels;              // as stored, in file row order
};

// Writes the 18-byte header, then the ID, the colour map and the pixels. Width and height are not
// checked against the pixels, so a test can declare any size up to 65535, low byte first. The ID
// length and the colour map count get one byte each, so neither may pass 255.
Bytes Build(const TgaFile& tga, int width, int height) {
    Bytes bytes(18, 0);
    bytes[0] = static_cast<std::uint8_t>(tga.id.size());
    bytes[1] = tga.colourMapEntries > 0 ? 1 : 0;
    bytes[2] = static_cast<std::uint8_t>(tga.imageType);
    bytes[5] = static_cast<std::uint8_t>(tga.colourMapEntries);
    bytes[7] = tga.colourMapEntries > 0 ? 24 : 0;
    bytes[12] = static_cast<std::uint8_t>(width), bytes[13] = static_cast<std::uint8_t>(width >> 8);
    bytes[14] = static_cast<std::uint8_t>(height),
    bytes[15] = static_cast<std::uint8_t>(height >> 8);
    bytes[16] = static_cast<std::uint8_t>(tga.bits);
    bytes[17] = static_cast<std::uint8_t>(tga.descriptor);
    for (const char c : tga.id) bytes.push_back(static_cast<std::uint8_t>(c));
    // Filler unlike any test pixel: a loader that did not skip the colour map would show 0xEE in
    // its first pixels.
    bytes.insert(bytes.end(), static_cast<std::size_t>(tga.colourMapEntries) * 3, 0xEE);
    bytes.insert(bytes.end(), tga.pixels.begin(), tga.pixels.end());
    return bytes;
}

struct TgaCase {
    const char* name;
    TgaFile file;
    int expectedFormat;
    std::uint32_t expected[4];  // 2 x 2, top row first
};

class TgaFiles : public InTempDir, public ::testing::WithParamInterface<TgaCase> {};

TEST_P(TgaFiles, LoadWithTheirOrientationAndFormat) {
    const TgaCase& c = GetParam();
    WriteBytes("image.tga", Build(c.file, 2, 2));
    ExpectTwoByTwo("image.tga", c.expectedFormat, c.expected);
}

// In the first case the bytes 1, 2, 3, 4 are blue, green, red and alpha of the bottom left pixel,
// so 0x04030201 is expected third. Running right to left from the top, the first byte 10 is the
// top right pixel and is expected second. The last case declares no alpha bits and stores zeros
// there, and must come out opaque.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TgaFiles,
    ::testing::Values(
        // The utility library's writer: 32 bits, B G R A, bottom row first, here with an ID field.
        TgaCase{"Bgra32BottomUpWithId",
                {2, 32, 8, "quorvast", 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
                PF_RGBA8888,
                {0x0C0B0A09u, 0x100F0E0Du, 0x04030201u, 0x08070605u}},
        TgaCase{"Bgr24TopDownWithColourMap",
                {2, 24, 0x20, "", 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                PF_RGB888,
                {0xFF030201u, 0xFF060504u, 0xFF090807u, 0xFF0C0B0Au}},
        TgaCase{"Grey8BottomUp",
                {3, 8, 0, "id", 0, {10, 20, 30, 40}},
                PF_I8,
                {0xFF1E1E1Eu, 0xFF282828u, 0xFF0A0A0Au, 0xFF141414u}},
        TgaCase{"Grey8RightToLeftTopDown",
                {3, 8, 0x30, "", 0, {10, 20, 30, 40}},
                PF_I8,
                {0xFF141414u, 0xFF0A0A0Au, 0xFF282828u, 0xFF1E1E1Eu}},
        TgaCase{"Bgra32WithoutAlphaBitsIsOpaque",
                {2, 32, 0x20, "", 0, {1, 2, 3, 0, 5, 6, 7, 0, 9, 10, 11, 0, 13, 14, 15, 0}},
                PF_RGBA8888,
                {0xFF030201u, 0xFF070605u, 0xFF0B0A09u, 0xFF0F0E0Du}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PixmapFiles, TgaThatIsShortUnsupportedOrHugeGivesNoPixmap) {
    const Bytes pixels(16, 7);
    // short-pixels.tga lacks one byte of 16, id-past-end.tga ends where its only pixel should
    // start, and header-only.tga is one byte short of a header. The run-length, 16-bit and 24-bit
    // grey files carry at least the bytes a plain 2 x 2 image of their depth needs, so a lack of
    // data is not why they are refused.
    const std::vector<std::pair<std::string, Bytes>> files = {
        {"short-pixels.tga", Build({2, 32, 8, "", 0, Bytes(15, 7)}, 2, 2)},
        {"id-past-end.tga", Build({2, 32, 8, std::string(200, 'i'), 0, {}}, 1, 1)},
        {"huge.tga", Build({2, 32, 8, "", 0, pixels}, 65535, 65535)},
        {"zero-width.tga", Build({2, 32, 8, "", 0, pixels}, 0, 2)},
        {"run-length.tga", Build({10, 32, 8, "", 0, pixels}, 2, 2)},
        {"sixteen-bit.tga", Build({2, 16, 8, "", 0, pixels}, 2, 2)},
        {"grey-24.tga", Build({3, 24, 0, "", 0, pixels}, 2, 2)},
        {"header-only.tga", Bytes(17, 0)},
    };
    for (const auto& [name, bytes] : files) {
        WriteBytes(name, bytes);
        EXPECT_FALSE(LoadPixmap(name)) << name;
    }
}

// --- SavePixmapPNG -----------------------------------------------------------------------------

// Reads a PNG with libpng's own simplified reader, in the file's own layout.
struct DecodedPng {
    png_uint_32 format = 0;
    int width = 0;
    int height = 0;
    Bytes pixels;
};

// Leaves image.format as libpng found it in the file, so the pixels keep the file's own channels.
// A file that cannot be opened gives a size of 0 x 0 and no pixels.
DecodedPng ReadPngDirectly(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    DecodedPng decoded;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return decoded;
    decoded.format = image.format;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    decoded.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr))
        decoded.format = 0;
    return decoded;
}

struct SaveCase {
    int format;
    png_uint_32 fileFormat;
    Bytes firstPixel;  // of 0x80C06030 in the file's layout
};

class SavedPng : public InTempDir, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SavedPng, IsReadByLibpngAndByLoadPixmap) {
    const SaveCase& c = GetParam();
    auto pixmap = TPixmap::Create(3, 2, c.format);
    pixmap->ClearPixels(static_cast<int>(0x80C06030u));
    // One pixel differs from the rest, in the last corner; with a uniform image, flipped rows or
    // columns would go unnoticed.
    pixmap->WritePixel(2, 1, 0);
    ASSERT_TRUE(SavePixmapPNG(pixmap, "saved.png", 5));

    const DecodedPng decoded = ReadPngDirectly("saved.png");
    EXPECT_EQ(decoded.format, c.fileFormat);
    EXPECT_EQ(decoded.width, 3);
    EXPECT_EQ(decoded.height, 2);
    ASSERT_GE(decoded.pixels.size(), c.firstPixel.size());
    EXPECT_EQ(Bytes(decoded.pixels.begin(),
                    decoded.pixels.begin() + static_cast<long>(c.firstPixel.size())),
              c.firstPixel);

    auto loaded = LoadPixmap("saved.png");
    ASSERT_TRUE(loaded);
    // Compared with what the source pixmap itself reads back, so a format that keeps only grey or
    // alpha is judged by what it kept.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(loaded->ReadPixel(x, y), pixmap->ReadPixel(x, y)) << x << "," << y;
}

// Grey is the mean of the three colours: (192 + 96 + 48) / 3 = 112, or 0x70. An alpha-only pixmap
// is saved as white with its alpha, and the blue-first formats are reordered to red first.
INSTANTIATE_TEST_SUITE_P(
    AllSixFormats, SavedPng,
    ::testing::Values(SaveCase{PF_I8, PNG_FORMAT_GRAY, {0x70}},
                      SaveCase{PF_A8, PNG_FORMAT_RGBA, {0xFF, 0xFF, 0xFF, 0x80}},
                      SaveCase{PF_BGR888, PNG_FORMAT_RGB, {0xC0, 0x60, 0x30}},
                      SaveCase{PF_RGB888, PNG_FORMAT_RGB, {0xC0, 0x60, 0x30}},
                      SaveCase{PF_BGRA8888, PNG_FORMAT_RGBA, {0xC0, 0x60, 0x30, 0x80}},
                      SaveCase{PF_RGBA8888, PNG_FORMAT_RGBA, {0xC0, 0x60, 0x30, 0x80}}));

// Compares the whole listing, so it fails on a leftover temporary file as well as on a missing
// one.
bool OnlyFileIs(const std::filesystem::path& dir, const std::string& name) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename());
    return names == std::vector<std::string>{name};
}

TEST_F(PixmapFiles, SaveHonoursTheLevelAndReplacesAnExistingFile) {
    auto pixmap = TPixmap::Create(64, 64, PF_RGB888);
    // A green ramp across and blue bands of eight rows: regular enough for level 9 to shrink well
    // below level 0, which stores the data uncompressed.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) pixmap->WritePixel(x, y, x * 4 << 8 | (y / 8) * 32);
    WriteBytes("shot.png", Bytes(10, 1));
    ASSERT_TRUE(SavePixmapPNG(pixmap, "shot.png", 0));
    const auto stored = std::filesystem::file_size("shot.png");
    ASSERT_TRUE(SavePixmapPNG(pixmap, "shot.png", 9));
    EXPECT_LT(std::filesystem::file_size("shot.png"), stored);
    EXPECT_TRUE(SavePixmapPNG(pixmap, "shot.png", 42)) << "clamped to 9";
    EXPECT_TRUE(OnlyFileIs(Dir(), "shot.png"));
    EXPECT_EQ(LoadPixmap("shot.png")->ReadPixel(63, 63), pixmap->ReadPixel(63, 63));
}

TEST_F(PixmapFiles, FailedSaveLeavesNoFileAndKeepsTheOldOne) {
    auto pixmap = TPixmap::Create(256, 256, PF_RGBA8888);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            pixmap->WritePixel(x, y, static_cast<int>((x * 2654435761u) ^ (y * 40503u)));
    EXPECT_FALSE(SavePixmapPNG(std::shared_ptr<TPixmap>(), "none.png", 5));
    EXPECT_FALSE(SavePixmapPNG(pixmap, "no-such-dir/shot.png", 5));
    EXPECT_FALSE(SavePixmapPNG(pixmap, "", 5));

    // The file system fills up half way: the write fails, the old file stays.
    WriteBytes("shot.png", Bytes(10, 1));
    // By default SIGXFSZ kills the process when a write passes the size limit. Ignored, it lets
    // the write fail with an error instead, so it must be set before the limit is lowered.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again without privileges.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Level 0 stores all 262,144 bytes of pixels, so the write is bound to pass 4096.
    const bool written = SavePixmapPNG(pixmap, "shot.png", 0);
    // Limit and signal are put back before the checks, so that nothing written after the save is
    // cut short.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_TRUE(OnlyFileIs(Dir(), "shot.png"));
    EXPECT_EQ(ReadBytes("shot.png"), Bytes(10, 1));
}

}  // namespace
