// SetGadgetIcon: the icon's pixels come from SDL_image, which reads the images of an icon file
// but picks one by its own rule; so the first entry is handed to it as an icon file of one
// image, or, where the entry holds a PNG image, as that PNG.
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gui/gadget.h"
#include "platform/gui/native_window.h"

namespace {

constexpr std::int64_t kLargestFile = 16 << 20;
constexpr std::size_t kDirectorySize = 6, kEntrySize = 16;

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return {};
    std::vector<std::uint8_t> bytes;
    const Sint64 size = SDL_RWsize(file);
    if (size > 0 && size <= kLargestFile) {
        bytes.resize(static_cast<std::size_t>(size));
        if (SDL_RWread(file, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
    }
    SDL_RWclose(file);
    return bytes;
}

std::uint32_t Little(const std::uint8_t* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
    return value;
}

bool IsIconFile(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= kDirectorySize && Little(bytes.data(), 2) == 0 &&
           Little(bytes.data() + 2, 2) == 1 && Little(bytes.data() + 4, 2) >= 1;
}

SDL_Surface* LoadImage(const std::uint8_t* bytes, std::size_t size) {
    SDL_RWops* memory = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    return memory ? IMG_Load_RW(memory, 1) : nullptr;
}

// The icon file's first image; nullptr when the directory points outside the file.
SDL_Surface* LoadFirstIcon(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < kDirectorySize + kEntrySize) return nullptr;
    const std::uint8_t* entry = bytes.data() + kDirectorySize;
    const std::uint64_t size = Little(entry + 8, 4), offset = Little(entry + 12, 4);
    if (size == 0 || offset > bytes.size() || size > bytes.size() - offset) return nullptr;
    const std::uint8_t* image = bytes.data() + offset;
    static const std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 8 && std::memcmp(image, kPngSignature, 8) == 0) return LoadImage(image, size);

    std::vector<std::uint8_t> single(kDirectorySize + kEntrySize);
    single[2] = 1;  // an icon file
    single[4] = 1;  // of one image
    std::memcpy(single.data() + kDirectorySize, entry, 12);
    single[kDirectorySize + 12] = static_cast<std::uint8_t>(single.size());  // its offset
    single.insert(single.end(), image, image + size);
    SDL_RWops* memory = SDL_RWFromConstMem(single.data(), static_cast<int>(single.size()));
    if (!memory) return nullptr;
    SDL_Surface* icon = IMG_LoadICO_RW(memory);
    SDL_RWclose(memory);
    return icon;
}

}  // namespace

bool SetGadgetIcon(TGadget& window, const std::string& path) {
    if (!window.native_) return false;
    const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
    if (bytes.empty()) return false;
    SDL_Surface* icon =
        IsIconFile(bytes) ? LoadFirstIcon(bytes) : LoadImage(bytes.data(), bytes.size());
    if (!icon) return false;
    SDL_SetWindowIcon(window.native_->window, icon);
    SDL_FreeSurface(icon);
    return true;
}
