// DecodeWav on any bytes: no crash, no undefined behaviour, samples within -1..1, and never
// more frames than the file holds.
#include <cstdint>

#include "platform/audio/fuzz/sample_bounds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto sample = DecodeWav({data, size});
    CheckDecodedSample(sample);
    if (sample && static_cast<std::size_t>(sample->Frames()) > size) __builtin_trap();
    return 0;
}
