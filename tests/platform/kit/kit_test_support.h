// A fixture whose test starts and ends with an empty world and no textures.
#pragma once

#include <gtest/gtest.h>

#include "platform/kit/entity.h"
#include "platform/kit/texture.h"

inline void ClearKitWorld() {
    while (!WorldRoot().Children().empty()) FreeEntity(WorldRoot().Children().back());
    TextureList.clear();
}

class FreshWorld : public ::testing::Test {
  protected:
    void SetUp() override { ClearKitWorld(); }
    void TearDown() override { ClearKitWorld(); }
};
