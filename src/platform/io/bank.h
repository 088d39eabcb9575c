// Banks: resizable blocks of bytes with little-endian peeks and pokes.
//
//   TBank bank(1024);
//   bank.PokeShort(10, 513);
//   int v = bank.PeekShort(10);
//
// A new bank's bytes are zero here (the platform leaves them unspecified, and callers must not
// rely on either). An access that does not fit inside the bank reads 0 and writes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TBank {
  public:
    explicit TBank(std::size_t size = 0) : bytes_(size) {}

    std::size_t Size() const { return bytes_.size(); }
    void Resize(std::size_t size) { bytes_.resize(size); }
    std::uint8_t* Buf() { return bytes_.data(); }
    const std::uint8_t* Buf() const { return bytes_.data(); }

    int PeekByte(std::int64_t offset) const { return static_cast<int>(Peek(offset, 1)); }
    int PeekShort(std::int64_t offset) const { return static_cast<int>(Peek(offset, 2)); }
    int PeekInt(std::int64_t offset) const;
    float PeekFloat(std::int64_t offset) const;
    double PeekDouble(std::int64_t offset) const;

    void PokeByte(std::int64_t offset, int value) {
        Poke(offset, static_cast<std::uint32_t>(value), 1);
    }
    void PokeShort(std::int64_t offset, int value) {
        Poke(offset, static_cast<std::uint32_t>(value), 2);
    }
    void PokeInt(std::int64_t offset, int value) {
        Poke(offset, static_cast<std::uint32_t>(value), 4);
    }
    void PokeFloat(std::int64_t offset, float value);
    void PokeDouble(std::int64_t offset, double value);

    bool Contains(std::int64_t offset, std::size_t bytes) const {
        return offset >= 0 && static_cast<std::uint64_t>(offset) + bytes <= bytes_.size();
    }

  private:
    std::uint64_t Peek(std::int64_t offset, int bytes) const;
    void Poke(std::int64_t offset, std::uint64_t value, int bytes);

    std::vector<std::uint8_t> bytes_;
};
