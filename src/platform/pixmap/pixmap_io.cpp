#include "platform/pixmap/pixmap_io.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <new>
#include <vector>

#include "platform/pixmap/pixmap_loaders.h"

namespace {

// Each loader goes to the front of the list as it starts, and they start TGA, PNG, JPEG. TGA has
// no signature to test, so it has to come last.
constexpr std::array<TPixmapLoader, 3> kLoaders = {LoadJpegPixmap, LoadPngPixmap, LoadTgaPixmap};

// No image file of ours comes near this; a larger file is not read into memory.
constexpr std::uintmax_t kMaxFileBytes = 1u << 30;

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return {};
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size == 0 || size > kMaxFileBytes) return {};
    std::vector<std::uint8_t> bytes(size);
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return {};
    return bytes;
}

}  // namespace

std::shared_ptr<TPixmap> LoadPixmap(const std::string& path) {
    try {
        const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
        if (bytes.empty()) return nullptr;
        for (const TPixmapLoader loader : kLoaders)
            if (auto pixmap = loader(bytes)) return pixmap;
    } catch (const std::bad_alloc&) {
        // A header within the size limits can still ask for more memory than there is.
    }
    return nullptr;
}
