// LoadAnimMesh on a file of any bytes: no crash, no undefined behaviour, and a file that does
// not load leaves no entity, surface or texture behind.
#include <cstdint>

#include "platform/kit/entity.h"
#include "platform/kit/mesh.h"
#include "platform/kit/model_loader.h"
#include "platform/kit/texture.h"
#include "utility/fuzz/memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemoryFile file;
    const auto mesh = LoadAnimMesh(file.Hold(data, size));
    if (!mesh && (!WorldRoot().Children().empty() || !TextureList.empty())) __builtin_trap();
    FreeEntity(mesh);
    TextureList.clear();
    if (!WorldRoot().Children().empty()) __builtin_trap();
    return 0;
}
