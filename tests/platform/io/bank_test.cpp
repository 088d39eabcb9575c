#include "platform/io/bank.h"

#include <gtest/gtest.h>

namespace {

TEST(Bank, PeeksAndPokesAreLittleEndian) {
    TBank bank(16);
    bank.PokeInt(0, 0x11223344);
    EXPECT_EQ(bank.PeekByte(0), 0x44);
    EXPECT_EQ(bank.PeekShort(2), 0x1122);
    bank.PokeShort(4, -1);
    EXPECT_EQ(bank.PeekShort(4), 0xFFFF) << "shorts read back unsigned";
    bank.PokeFloat(8, 2.5f);
    EXPECT_EQ(bank.PeekFloat(8), 2.5f);
    bank.PokeDouble(8, -1.0e300);
    EXPECT_EQ(bank.PeekDouble(8), -1.0e300);
}

TEST(Bank, AccessOutsideTheBankReadsZeroAndWritesNothing) {
    TBank bank(4);
    bank.PokeInt(0, -1);
    bank.PokeInt(1, 0);  // would overrun by one byte
    bank.PokeByte(-1, 7);
    EXPECT_EQ(bank.PeekInt(0), -1);
    EXPECT_EQ(bank.PeekInt(1), 0);
    EXPECT_EQ(bank.PeekByte(-5), 0);
    EXPECT_EQ(bank.PeekByte(4), 0);
    TBank empty;
    EXPECT_EQ(empty.PeekByte(0), 0);
}

TEST(Bank, ResizeKeepsTheBytes) {
    TBank bank(2);
    bank.PokeShort(0, 0xBEEF);
    bank.Resize(8);
    EXPECT_EQ(bank.Size(), 8u);
    EXPECT_EQ(bank.PeekShort(0), 0xBEEF);
}

}  // namespace
