/*
 * Builds typed little-endian access on two byte loops, Peek and Poke; floating-point values are
 * moved as bit patterns, not converted to integers.
 */
#include "platform/io/bank.h"

#include <bit>

int TBank::PeekInt(std::int64_t offset) const {
    return static_cast<int>(static_cast<std::uint32_t>(Peek(offset, 4)));
}

float TBank::PeekFloat(std::int64_t offset) const {
    return std::bit_cast<float>(static_cast<std::uint32_t>(Peek(offset, 4)));
}

double TBank::PeekDouble(std::int64_t offset) const {
    return std::bit_cast<double>(Peek(offset, 8));
}

void TBank::PokeFloat(std::int64_t offset, float value) {
    Poke(offset, std::bit_cast<std::uint32_t>(value), 4);
}

void TBank::PokeDouble(std::int64_t offset, double value) {
    Poke(offset, std::bit_cast<std::uint64_t>(value), 8);
}

std::uint64_t TBank::Peek(std::int64_t offset, int bytes) const {
    if (!Contains(offset, static_cast<std::size_t>(bytes))) return 0;
    std::uint64_t value = 0;
    // Goes from the highest byte down: bytes 01 02 give 2 first, then 2 * 256 + 1 = 513.
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | bytes_[offset + i];
    return value;
}

void TBank::Poke(std::int64_t offset, std::uint64_t value, int bytes) {
    // The range is checked as a whole, so an access that straddles the end never writes half a
    // value.
    if (!Contains(offset, static_cast<std::size_t>(bytes))) return;
    for (int i = 0; i < bytes; ++i)
        bytes_[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}
