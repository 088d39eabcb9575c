// LoadByteMapFile on any bytes: no crash, no undefined behaviour, always the bank of its fixed
// size.
#include <cstdint>

#include "memory_file.h"
#include "utility/byte_map.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemoryFile file;
    const TBank bank = LoadByteMapFile(file.Hold(data, size));
    if (bank.Size() != static_cast<std::size_t>(ByteMapSize) * ByteMapSize / 2) __builtin_trap();
    return ByteMapPeek(bank, 1023, 511, 1024, 0) > 255 ? 1 : 0;
}
