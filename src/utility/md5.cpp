/*
 * Computes MD5 digests as hex text. Md5 converts the text to 16-bit units, PaddedMessage packs
 * them into 16-word blocks, and each block passes through four rounds of 16 steps that update four
 * registers. The rounds differ in their mixing function, word order and shifts, which come from
 * small tables, while RoundStep holds the arithmetic they share. The state carries over from block
 * to block, so blocks must be processed in order.
 */
#include "utility/md5.h"

#include <array>
#include <vector>

#include "platform/core/text.h"

namespace {

using Step = std::uint32_t (*)(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                               std::uint32_t, int, std::uint32_t);

// The sine table of RFC 1321: floor(abs(sin(i + 1)) * 2^32).
constexpr std::array<std::uint32_t, 64> SineTable = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Rotation amounts, one row per round; the four of a row repeat every four steps.
constexpr std::array<std::array<int, 4>, 4> Shifts = {
    {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}}};

// Indexed by round, so the order must match the rows of Shifts and the cases of WordIndex.
constexpr std::array<Step, 4> Rounds = {Md5FF, Md5GG, Md5HH, Md5II};

// The message word each step of a round takes.
int WordIndex(int round, int step) {
    // The multipliers 5, 3 and 7 are odd, so each round still takes each of the 16 words once.
    // Round 1 starts 1, 6, 11, 0, 5.
    switch (round) {
        case 0:
            return step;
        case 1:
            return (5 * step + 1) % 16;
        case 2:
            return (3 * step + 5) % 16;
        default:
            return (7 * step) % 16;
    }
}

std::uint32_t RoundStep(std::uint32_t (*function)(std::uint32_t, std::uint32_t, std::uint32_t),
                        std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                        std::uint32_t word, int s, std::uint32_t constant) {
    return b + RotateLeft32(a + function(b, c, d) + word + constant, s);
}

std::vector<std::uint32_t> PaddedMessage(const std::u16string& units) {
    const std::size_t length = units.size();
    // Leaves room for the 0x80 marker byte and the 8 length bytes: 55 units still fit one block
    // (63 >> 6 is 0, plus 1), 56 need two.
    const std::size_t blocks = ((length + 8) >> 6) + 1;
    std::vector<std::uint32_t> words(16 * blocks, 0);
    // Little-endian packing: "abc" becomes 0x00636261, and the marker below turns it into
    // 0x80636261.
    for (std::size_t i = 0; i < length; ++i)
        words[i / 4] |= static_cast<std::uint32_t>(units[i]) << (8 * (i % 4));
    words[length / 4] |= 0x80u << (8 * (length % 4));
    // The length in bits, 24 for "abc", sits in the last word but one. The last word, the upper
    // half of the length, stays zero, which fits texts below 2^29 units.
    words[16 * blocks - 2] = static_cast<std::uint32_t>(length * 8);
    return words;
}

}  // namespace

std::uint32_t RotateLeft32(std::uint32_t value, int bits) {
    // Zero is handled apart because a shift of a 32-bit value by 32 is undefined in C++.
    bits &= 31;
    return bits == 0 ? value : (value << bits) | (value >> (32 - bits));
}

// A bitwise choice: where a bit of x is set the result takes y, elsewhere z.
std::uint32_t Md5F(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return (x & y) | (~x & z);
}
// The same kind of choice with z as the selector: x where its bit is set, else y.
std::uint32_t Md5G(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return (x & z) | (y & ~z);
}
std::uint32_t Md5H(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return x ^ y ^ z;
}
std::uint32_t Md5I(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return y ^ (x | ~z);
}

// This and the three functions below bind a mixing function to RoundStep and share the signature
// of Step, so that Rounds can hold them in one table.
std::uint32_t Md5FF(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                    std::uint32_t word, int s, std::uint32_t constant) {
    return RoundStep(Md5F, a, b, c, d, word, s, constant);
}
std::uint32_t Md5GG(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                    std::uint32_t word, int s, std::uint32_t constant) {
    return RoundStep(Md5G, a, b, c, d, word, s, constant);
}
std::uint32_t Md5HH(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                    std::uint32_t word, int s, std::uint32_t constant) {
    return RoundStep(Md5H, a, b, c, d, word, s, constant);
}
std::uint32_t Md5II(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                    std::uint32_t word, int s, std::uint32_t constant) {
    return RoundStep(Md5I, a, b, c, d, word, s, constant);
}

// Low byte first, but the high digit first within a byte: 0x67452301 gives "01234567".
std::string Md5WordHex(std::uint32_t word) {
    constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t byte = (word >> (8 * i)) & 0xFF;
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

std::string Md5(std::string_view text) {
    const std::vector<std::uint32_t> words = PaddedMessage(ToUtf16(text));
    // The starting values that RFC 1321 prescribes; an empty text still runs one block of padding
    // through them.
    std::array<std::uint32_t, 4> state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    for (std::size_t block = 0; block < words.size(); block += 16) {
        // v holds a, b, c, d; the registers take turns as the one a step writes: a, d, c, b.
        std::array<std::uint32_t, 4> v = state;
        for (int round = 0; round < 4; ++round) {
            for (int step = 0; step < 16; ++step) {
                // Counting down from 64 keeps the remainder non-negative: steps 0 to 3 give 0, 3,
                // 2, 1.
                const int target = (64 - step) % 4;  // a, d, c, b, a, ...
                // A reference into v, so the assignment below updates the register in place, while
                // b, c and d are copies. The next step reads the new value as its b.
                std::uint32_t& a = v[target];
                const std::uint32_t b = v[(target + 1) % 4], c = v[(target + 2) % 4],
                                    d = v[(target + 3) % 4];
                a = Rounds[round](a, b, c, d, words[block + WordIndex(round, step)],
                                  Shifts[round][step % 4], SineTable[16 * round + step]);
            }
        }
        // Adds the block's result to the state it started from, with wrapping; the sum is the
        // start of the next block.
        for (int i = 0; i < 4; ++i) state[i] += v[i];
    }
    return Md5WordHex(state[0]) + Md5WordHex(state[1]) + Md5WordHex(state[2]) +
           Md5WordHex(state[3]);
}
