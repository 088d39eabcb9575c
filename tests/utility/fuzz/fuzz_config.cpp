// TConfig::Load on any bytes: no crash, no undefined behaviour; what it stores reads back.
#include <cstdint>

#include "memory_file.h"
#include "platform/io/stream.h"
#include "utility/config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemoryFile file;
    static TConfig& config = TConfig::New();
    TConfig::ConfigMap.clear();
    auto stream = ReadFile(file.Hold(data, size));
    if (!stream) __builtin_trap();
    config.Load(stream.get());
    if (!stream->Eof()) __builtin_trap();
    for (const auto& [key, value] : TConfig::ConfigMap)
        if (TConfig::Get(key) != value) __builtin_trap();
    return 0;
}
