// DecodeOggVorbis on any bytes: no crash, no undefined behaviour, samples within -1..1 and the
// fixed limit on frames.
#include <cstdint>

#include "platform/audio/fuzz/sample_bounds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckDecodedSample(DecodeOggVorbis({data, size}));
    return 0;
}
