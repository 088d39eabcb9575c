// Writes the seed corpora of the fuzzers below the tests folder given: small, valid files of
// every kind each reader takes, made by our own writers (the PNG writer, the TGA and chunked
// model layouts, the WAV and Ogg writers of the sound tests) or by the libraries' encoders
// (libpng, libjpeg, SQLite). The seeds live in the repository; run this again after changing it:
//
//   build-test/tests/quorvast_make_fuzz_seeds tests
#include <png.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/sound_files.h"
#include "platform/graphics2d/square_font.h"
#include "platform/kit/chunk_writer.h"
#include "platform/pixmap/jpeg_encoder.h"
#include "platform/pixmap/pixmap.h"
#include "platform/pixmap/pixmap_io.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "quorvast_make_fuzz_seeds: %s\n", what.c_str());
    std::exit(1);
}

// Makes the parent folders first, and replaces a seed left by an earlier run, as opening the
// stream truncates the file. The one check at the end covers a failed open too: a stream that did
// not open stays in its failed state through the write.
void Write(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) Fail("cannot write " + path.string());
}

// A file that cannot be opened gives empty bytes and no error. It is used for the temporary files
// written just before; Text is the reader that stops the program instead.
Bytes Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A small picture with some structure in every channel.
std::vector<std::uint8_t> Pattern(int width, int height, int channels) {
    std::vector<std::uint8_t> bytes;
    // The channels of a pixel lie together, pixels run along the row and rows follow without
    // padding, so the result has width * height * channels bytes. The sum wraps at 256: x 1, y 2,
    // channel 1 gives 37 + 182 + 53 = 272, stored as 16. Nothing here is random, so a new run
    // gives the same pictures.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                bytes.push_back(static_cast<std::uint8_t>((x * 37 + y * 91 + c * 53) & 0xFF));
    return bytes;
}

// --- Images ------------------------------------------------------------------------------------

Bytes PngOfPixmap(int width, int height, int format) {
    auto pixmap = TPixmap::Create(width, height, format);
    const auto pattern = Pattern(width, height, BytesPerPixel(format));
    // The pattern is packed tightly, while the pixmap is asked where each of its rows starts, so
    // the copy does not depend on the pixmap's row pitch.
    for (int y = 0; y < height; ++y)
        std::copy_n(pattern.data() + y * width * BytesPerPixel(format),
                    width * BytesPerPixel(format), pixmap->PixelPtr(0, y));
    // The PNG writer takes a path, so the picture goes through a temporary file that is read back
    // and removed.
    const fs::path temporary = fs::temp_directory_path() / "quorvast-seed.png";
    if (!SavePixmapPNG(*pixmap, temporary.string(), 9)) Fail("cannot save a PNG");
    Bytes bytes = Read(temporary);
    fs::remove(temporary);
    return bytes;
}

// libpng's own writer, for the layouts ours does not write: palettes and 16-bit channels.
Bytes PngOfLibpng(int width, int height, png_uint_32 format) {
    // libpng's simplified interface wants the structure zeroed and the version set before any
    // call, or it refuses the image.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    const int channels = static_cast<int>(PNG_IMAGE_PIXEL_CHANNELS(format));
    // One byte for the 8-bit formats, two for the linear ones. Grey with alpha in 16 bits has 2
    // channels of 2 bytes, so the 3x3 seed needs 36 bytes of pixels.
    const int componentBytes = static_cast<int>(PNG_IMAGE_PIXEL_COMPONENT_SIZE(format));
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> colormap;
    // With a colour map the format describes the map's entries, and a pixel is a one-byte index
    // into it. Pattern(4, 1, 4) makes the four RGBA entries, 16 bytes in all.
    if (format & PNG_FORMAT_FLAG_COLORMAP) {
        image.colormap_entries = 4;
        colormap = Pattern(4, 1, 4);
        pixels.resize(static_cast<std::size_t>(width) * height);
        // The remainder keeps each index inside the four entries of the map.
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<std::uint8_t>(i % 4);
    } else {
        pixels = Pattern(width, height, channels * componentBytes);
    }
    png_alloc_size_t size = 0;
    const void* map = colormap.empty() ? nullptr : colormap.data();
    // The first call only finds the size, the second fills a buffer of that size. Both must get
    // the same pixels and map. The stride 0 means tightly packed rows, and the 0 after the size
    // keeps 16-bit channels from being reduced to 8.
    if (!png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, map))
        Fail("libpng cannot size a PNG");
    Bytes bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, map))
        Fail("libpng cannot write a PNG");
    // The write sets size to the bytes it really used, so the buffer is cut to that.
    bytes.resize(size);
    return bytes;
}

Bytes Jpeg(int width, int height, int components, JpegCoding coding) {
    return EncodeJpeg(width, height, components, Pattern(width, height, components), coding, 60);
}

// Uncompressed TGA: type 3 grey or type 2 true colour, with an ID and an unused colour map.
Bytes Tga(int width, int height, int type, int bits, int descriptor, const std::string& id,
          int mapEntries) {
    // The header is 18 bytes and starts as zeros, which leaves the origin and the first map index
    // at 0. The ID length and the number of map entries are written as one byte each, so both must
    // stay below 256.
    Bytes bytes(18, 0);
    bytes[0] = static_cast<std::uint8_t>(id.size());
    bytes[1] = mapEntries > 0 ? 1 : 0;
    bytes[2] = static_cast<std::uint8_t>(type);
    bytes[5] = static_cast<std::uint8_t>(mapEntries);
    bytes[7] = mapEntries > 0 ? 24 : 0;
    // Width and height are 16-bit values with the low byte first: a width of 3 becomes 3, 0.
    bytes[12] = static_cast<std::uint8_t>(width), bytes[13] = static_cast<std::uint8_t>(width >> 8);
    bytes[14] = static_cast<std::uint8_t>(height);
    bytes[15] = static_cast<std::uint8_t>(height >> 8);
    bytes[16] = static_cast<std::uint8_t>(bits);
    bytes[17] = static_cast<std::uint8_t>(descriptor);
    bytes.insert(bytes.end(), id.begin(), id.end());
    // Three bytes for each entry, matching the 24 bits declared in byte 7. ID, map and pixels must
    // follow the header in this order; with no ID and two entries the pixels start at 18 + 6 = 24.
    bytes.insert(bytes.end(), static_cast<std::size_t>(mapEntries) * 3, 0x7F);
    const auto pixels = Pattern(width, height, bits / 8);
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    return bytes;
}

// --- Models ------------------------------------------------------------------------------------

// A textured triangle under a root node, with a child pivot; the texture names a file beside.
Bytes Model(bool withChild, bool withTexture) {
    // Chunks nest, and each Begin needs its End at the right depth. The textures and brushes come
    // before the nodes, since the mesh refers to a brush by its index.
    ChunkWriter w;
    w.Begin("BB3D");
    w.Int(1);
    if (withTexture) {
        w.Begin("TEXS");
        w.String("grey.tga");
        // Flags and blend, then position, scale and rotation of the texture.
        w.Int(1), w.Int(2), w.Float(0), w.Float(0), w.Float(0.5f), w.Float(2), w.Float(30);
        w.End();
        w.Begin("BRUS");
        w.Int(1);
        w.String("brush");
        for (float f : {1.f, 0.5f, 0.25f, 1.f, 0.f}) w.Float(f);
        // Blend and effects, then the index of the brush's single texture, the one in TEXS above.
        w.Int(1), w.Int(0), w.Int(0);
        w.End();
    }
    w.Begin("NODE");
    w.String("root");
    // Position, scale and a rotation as a quaternion with w first; 1, 0, 0, 0 is no rotation.
    for (float f : {0.f, 1.f, 2.f, 1.f, 1.f, 1.f, 1.f, 0.f, 0.f, 0.f}) w.Float(f);
    w.Begin("MESH");
    w.Int(-1);
    w.Begin("VRTS");
    // Flags 3 announce a normal and a colour for each vertex, then come one set of texture
    // coordinates and two numbers in it. Each vertex must therefore have 3 + 3 + 4 + 2 = 12
    // floats.
    w.Int(3), w.Int(1), w.Int(2);
    // The bits of v give the corners: 0 is (0, 0), 1 is (1, 0) and 2 is (0, 1), used for the
    // texture coordinates as well.
    for (int v = 0; v < 3; ++v)
        for (float f : {float(v & 1), float(v >> 1), 0.f, 0.f, 0.f, 1.f, 1.f, 1.f, 1.f, 1.f,
                        float(v & 1), float(v >> 1)})
            w.Float(f);
    w.End();
    w.Begin("TRIS");
    // Brush 0 exists only when BRUS was written; -1 stands for no brush.
    w.Int(withTexture ? 0 : -1);
    w.Int(0), w.Int(1), w.Int(2);
    w.End();
    // Closes MESH but not the root node, so the child below becomes part of the root.
    w.End();
    if (withChild) {
        w.Begin("NODE");
        w.String("child");
        for (float f : {1.f, 2.f, 3.f, 2.f, 2.f, 2.f, 0.7071f, 0.f, 0.7071f, 0.f}) w.Float(f);
        w.End();
    }
    w.End();
    w.End();
    return w.bytes;
}

// --- locale.db ---------------------------------------------------------------------------------

Bytes Database(const std::string& statements) {
    const fs::path temporary = fs::temp_directory_path() / "quorvast-seed.db";
    // A file left from an earlier run would make CREATE TABLE fail on a table that exists.
    fs::remove(temporary);
    sqlite3* db = nullptr;
    if (sqlite3_open(temporary.c_str(), &db) != SQLITE_OK) Fail("cannot open a database");
    // Small pages keep the seeds small.
    const std::string all = "PRAGMA page_size = 512;" + statements;
    // Runs the statements in order. The page size has to come first, as it is settled once the
    // database has content.
    if (sqlite3_exec(db, all.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail(std::string("SQLite: ") + sqlite3_errmsg(db));
    sqlite3_close(db);
    Bytes bytes = Read(temporary);
    fs::remove(temporary);
    return bytes;
}

std::string Text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Only a failed open shows here. An empty file sets the failure on text, not on in, and gives
    // an empty string.
    if (!in) Fail("cannot read " + path.string());
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <tests folder>\n", argv[0]);
        return 2;
    }
    const fs::path tests = argv[1];
    const fs::path pixmap = tests / "platform/pixmap/fuzz/seeds";
    // Kept in variables because the grey picture goes into three corpora.
    const Bytes grey = PngOfPixmap(3, 2, PF_I8), rgb = PngOfPixmap(4, 3, PF_RGB888),
                rgba = PngOfPixmap(5, 2, PF_RGBA8888);
    Write(pixmap / "png/grey_3x2.png", grey);
    Write(pixmap / "png/rgb_4x3.png", rgb);
    Write(pixmap / "png/rgba_5x2.png", rgba);
    Write(pixmap / "png/palette_4x4.png",
          PngOfLibpng(4, 4, PNG_FORMAT_RGBA | PNG_FORMAT_FLAG_COLORMAP));
    Write(pixmap / "png/grey_alpha_16bit_3x3.png", PngOfLibpng(3, 3, PNG_FORMAT_LINEAR_Y_ALPHA));
    Write(pixmap / "jpeg/grey_16x16.jpg", Jpeg(16, 16, 1, JpegCoding::kBaseline));
    Write(pixmap / "jpeg/rgb_24x16.jpg", Jpeg(24, 16, 3, JpegCoding::kBaseline));
    Write(pixmap / "jpeg/progressive_16x8.jpg", Jpeg(16, 8, 3, JpegCoding::kProgressive));
    Write(pixmap / "jpeg/arithmetic_8x8.jpg", Jpeg(8, 8, 1, JpegCoding::kArithmetic));
    const Bytes tga = Tga(3, 2, 2, 24, 0, "", 0);
    Write(pixmap / "tga/rgb_bottom_up_3x2.tga", tga);
    // In the descriptor 0x20 means rows from the top and the low four bits count the alpha bits,
    // so 0x28 is top-down with 8 bits of alpha. The 0x10 of the next seed runs each row from right
    // to left.
    Write(pixmap / "tga/rgba_top_down_2x2.tga", Tga(2, 2, 2, 32, 0x28, "id", 0));
    Write(pixmap / "tga/grey_mirrored_4x1.tga", Tga(4, 1, 3, 8, 0x10, "", 2));
    Write(pixmap / "pixmap_file/grey_3x2.png", grey);
    Write(pixmap / "pixmap_file/rgb_24x16.jpg", Jpeg(24, 16, 3, JpegCoding::kBaseline));
    Write(pixmap / "pixmap_file/rgb_bottom_up_3x2.tga", tga);
    Write(tests / "utility/fuzz/seeds/byte_map_pixmap/grey_3x2.png", grey);
    Write(tests / "utility/fuzz/seeds/byte_map_pixmap/grey_8x2.tga", Tga(8, 2, 3, 8, 0, "", 0));

    const fs::path audio = tests / "platform/audio/fuzz/seeds";
    WavLayout mono8;
    // Fields not set keep the defaults of WavLayout. Channels and rate are also passed to Tone
    // below and have to agree with the layout.
    mono8.rate = 8000, mono8.bits = 8;
    WavLayout stereo16;
    stereo16.rate = 22050, stereo16.channels = 2;
    WavLayout extensible;
    extensible.extensible = true, extensible.listChunkFirst = true;
    Write(audio / "wav/mono_8bit.wav", MakeWav(mono8, Tone(64, 1, 8000, 440, 0.5f)));
    Write(audio / "wav/stereo_16bit.wav", MakeWav(stereo16, Tone(32, 2, 22050, 440, 0.5f)));
    Write(audio / "wav/extensible_list.wav", MakeWav(extensible, Tone(16, 1, 44100, 440, 0.5f)));
    Write(audio / "ogg/mono_8000.ogg", EncodeOggVorbis(8000, 1, Tone(400, 1, 8000, 440, 0.5f)));
    Write(audio / "ogg/stereo_11025.ogg",
          EncodeOggVorbis(11025, 2, Tone(300, 2, 11025, 660, 0.5f)));

    Write(tests / "platform/graphics2d/fuzz/seeds/font/square_capitals.ttf", SquareFont());

    const fs::path models = tests / "platform/kit/fuzz/seeds/model";
    Write(models / "triangle.b3d", Model(false, false));
    Write(models / "textured_with_child.b3d", Model(true, true));

    const fs::path locale = tests / "base/fuzz/seeds/locale";
    // Found relative to the folder given, so that must be the tests folder of the repository;
    // elsewhere Text ends the program here, with the earlier seeds already written.
    Write(locale / "locale.db", Database(Text(tests / "../tools/locale/locale.sql")));
    // The NULL gives a row whose German text is absent.
    Write(locale / "two_rows.db",
          Database("CREATE TABLE locale (category TEXT, key TEXT, EN TEXT, DE TEXT);"
                   "INSERT INTO locale VALUES ('SOLAR', 'YEARS', 'years', 'Jahre');"
                   "INSERT INTO locale VALUES ('GAME', 'TITLE', 'Quorvast', NULL);"));
    // A valid database that has no locale table.
    Write(locale / "other_table.db", Database("CREATE TABLE texts (EN TEXT);"));
    return 0;
}
