// LoadByteMapFile on any bytes: no crash, no undefined behaviour, always the bank of its fixed
// size. A small bank makes more runs a second and reaches the cap at the bank's end more often.
#include <cstdint>

#include "memory_file.h"
#include "utility/byte_map.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemoryFile file;
    ByteMapSize = 64;
    const TBank bank = LoadByteMapFile(file.Hold(data, size));
    if (bank.Size() != static_cast<std::size_t>(ByteMapSize) * ByteMapSize / 2) __builtin_trap();
    if (ByteMapPeek(bank, 63, 31, 64, 0) > 255) __builtin_trap();
    return 0;
}
