// Fixtures whose tests start and end with an empty world and no textures.
#pragma once

#include <gtest/gtest.h>

#include "platform/kit/entity.h"
#include "platform/kit/texture.h"
#include "support/temp_dir.h"

inline void ClearKitWorld() {
    while (!WorldRoot().Children().empty()) FreeEntity(WorldRoot().Children().back());
    TextureList.clear();
}

class FreshWorld : public ::testing::Test {
  protected:
    void SetUp() override { ClearKitWorld(); }
    void TearDown() override { ClearKitWorld(); }
};

// The same, in a fresh temporary directory for the files a test writes.
class FreshWorldInTempDir : public InTempDir {
  protected:
    void SetUp() override {
        InTempDir::SetUp();
        ClearKitWorld();
    }
    void TearDown() override {
        ClearKitWorld();
        InTempDir::TearDown();
    }
};
