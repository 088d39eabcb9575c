// MD5 digests (RFC 1321) of texts.
//
//   std::string d = Md5("abc");   // "900150983cd24fb0d6963f7d28e17f72"
//
// The message is the text's 16-bit code units, one byte each: for text below U+0100 this is the
// RFC digest of its ISO 8859-1 bytes. A code unit above 255 is not cut to a byte; its high bits
// are ORed into the following byte positions of the same 32-bit word. All arithmetic wraps at
// 32 bits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// 32 lower-case hex digits.
std::string Md5(std::string_view text);

std::uint32_t RotateLeft32(std::uint32_t value, int bits);
std::uint32_t Md5F(std::uint32_t x, std::uint32_t y, std::uint32_t z);
std::uint32_t Md5G(std::uint32_t x, std::uint32_t y, std::uint32_t z);
std::uint32_t Md5H(std::uint32_t x, std::uint32_t y, std::uint32_t z);
std::uint32_t Md5I(std::uint32_t x, std::uint32_t y, std::uint32_t z);
// a = b + ((a + fn(b, c, d) + word + constant) <<< s), the step of each round.
std::uint32_t Md5FF(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                    std::uint32_t word, int s, std::uint32_t constant);
std::uint32_t Md5GG(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                    std::uint32_t word, int s, std::uint32_t constant);
std::uint32_t Md5HH(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                    std::uint32_t word, int s, std::uint32_t constant);
std::uint32_t Md5II(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                    std::uint32_t word, int s, std::uint32_t constant);
// The four bytes of the word, least significant first, as two lower-case hex digits each.
std::string Md5WordHex(std::uint32_t word);
