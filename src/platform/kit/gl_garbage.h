// GL names whose owners are gone. Owners die anywhere, also without a current context (at the
// end of the process, say), so they only hand their names in here; the next RenderWorld,
// which has its context, deletes them. Owners hold the list, so it outlives each of them.
#pragma once

#include <memory>
#include <vector>

struct GlGarbage {
    std::vector<unsigned int> textures;
    std::vector<unsigned int> buffers;
};

std::shared_ptr<GlGarbage> SharedGlGarbage();
