#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "utility/hashing.h"
#include "utility/md5.h"

namespace {

// A std::string allows texts built by length, such as 55 times 'x'. The digest is expected in
// lower-case hexadecimal.
struct DigestCase {
    std::string text;
    const char* digest;
};

class Md5Suite : public ::testing::TestWithParam<DigestCase> {};

TEST_P(Md5Suite, GivesTheDigest) {
    EXPECT_EQ(Md5(GetParam().text), GetParam().digest);
}

// The last two texts, 62 and 80 characters long, already need a second block.
INSTANTIATE_TEST_SUITE_P(
    Rfc1321, Md5Suite,
    ::testing::Values(DigestCase{"", "d41d8cd98f00b204e9800998ecf8427e"},
                      DigestCase{"a", "0cc175b9c0f1b6a831c399e269772661"},
                      DigestCase{"abc", "900150983cd24fb0d6963f7d28e17f72"},
                      DigestCase{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
                      DigestCase{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
                      DigestCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                                 "d174ab98d277d9f5a5611c2c9f419d9f"},
                      DigestCase{
                          "1234567890123456789012345678901234567890123456789012345678901234567890"
                          "1234567890",
                          "57edf4a22be3c955ac49da2e2107b67a"}));

// Around the block boundary: 55 units fit one block, 56 need two.
INSTANTIATE_TEST_SUITE_P(
    BlockBoundaries, Md5Suite,
    ::testing::Values(DigestCase{std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
                      DigestCase{std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
                      DigestCase{std::string(63, 'x'), "7dc2ca208106a2f703567bdff99d8981"},
                      DigestCase{std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
                      DigestCase{std::string(65, 'x'), "1bc932052302d074bdec39795fe00cf6"},
                      // Below U+0100 a character is its ISO 8859-1 byte.
                      DigestCase{"\xC3\xA9t\xC3\xA9", "70b06e3087350c8c4fc3f13e741879f3"}));

// The digest must differ from that of the character's low byte and from the digests of three
// common encodings, so it cannot be compared with what other MD5 tools give for such text.
TEST(Md5, ACharacterAboveLatin1IsNotCutToAByte) {
    const std::string euro = "\xE2\x82\xAC";  // U+20AC
    const std::string digest = Md5(euro);
    EXPECT_EQ(digest, Md5(euro));
    EXPECT_NE(digest, Md5("\xC2\xAC"));                                // U+00AC, its low byte
    for (const char* standard : {"bca53fde466a76b7bee3e18997e94a7a",   // UTF-8
                                 "94a4e171de16580742c4d141e6607bf7",   // UTF-16LE
                                 "3b94a4f2013a83beedbaf05c9bb8b3b5"})  // UTF-16BE
        EXPECT_NE(digest, standard);
}

TEST(Md5, BuildingBlocks) {
    // The top bit wraps round to bit 0 while bit 0 moves to bit 1, which gives 3.
    EXPECT_EQ(RotateLeft32(0x80000001u, 1), 0x00000003u);
    EXPECT_EQ(RotateLeft32(0x12345678u, 0), 0x12345678u);
    // Each set bit of the first word picks from the second, each clear bit from the third: bytes
    // 12 and 56 from one, BC and F0 from the other.
    EXPECT_EQ(Md5F(0xFF00FF00u, 0x12345678u, 0x9ABCDEF0u), 0x12BC56F0u);
    // The lowest byte is written first: 01, 23, 45, 67.
    EXPECT_EQ(Md5WordHex(0x67452301u), "01234567");
}

// The values are worked out from the hash's steps on 16-bit halves; the low byte of h1 shows
// in the last bits, so they compare exactly.
TEST(HashRange, IsRepeatableAndSymmetricInItsBounds) {
    const float value = HashRange(1, 2, 0.0f, 10.0f);
    EXPECT_EQ(value, 6.924698829650879f);
    EXPECT_EQ(HashRange(1, 2, 10.0f, 0.0f), value);
    EXPECT_EQ(HashRange(1, 2, 0.0f, 10.0f), value);
    EXPECT_EQ(HashRange(0, 0, 0.0f, 1.0f), 0.0f) << "every product is 0";
    EXPECT_EQ(HashRange(0x10000, 0, 0.0f, 1.0f), 0.8228051066398621f) << "the high halves count";
    EXPECT_EQ(HashRange(-1, 0x12345678, 5.0f, -5.0f), 4.718941688537598f);
}

TEST(Hex, ReadsDigitsFromTheStartUpToTheFirstOther) {
    EXPECT_EQ(HexToLong("ff"), 255);
    EXPECT_EQ(HexToLong("09"), 9) << "the ends of the digit range";
    EXPECT_EQ(HexToLong("af"), 175);
    EXPECT_EQ(HexToLong("AF"), 175);
    EXPECT_EQ(HexToLong("10"), 16);
    EXPECT_EQ(HexToLong("1A2bz9"), 0x1A2B);
    EXPECT_EQ(HexToLong("7fffffffffffffff"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(HexToLong("FFFFFFFFFFFFFFFF"), -1);
    EXPECT_EQ(HexToLong("10000000000000001"), 1) << "wraps at 64 bits";
    EXPECT_EQ(HexToLong("g1"), 0);
    EXPECT_EQ(HexToLong(" 1"), 0) << "blanks are not skipped";
    EXPECT_EQ(HexToLong("-1"), 0) << "nor signs";
    EXPECT_EQ(HexToLong(""), 0);
}

// Characters count from 1. Index 0 therefore finds just character 1, index 1 finds "A2", and index
// 3 finds the lone "C" at the end.
TEST(Hex, ByteAtTakesCharactersTwoIAndTwoIPlusOne) {
    EXPECT_EQ(HexByteAt("1A2B3C", 0), 0x1);
    EXPECT_EQ(HexByteAt("1A2B3C", 1), 0xA2);
    EXPECT_EQ(HexByteAt("1A2B3C", 2), 0xB3);
    EXPECT_EQ(HexByteAt("1A2B3C", 3), 0xC);
    EXPECT_EQ(HexByteAt("1A2B3C", 4), 0);
    EXPECT_EQ(HexByteAt("1A2B3C", -1), 0);
    EXPECT_EQ(HexByteAt("1AxB", 1), 0xA);
    // Twice this index exceeds a 32-bit int, and the result must still be that of a place past the
    // end.
    EXPECT_EQ(HexByteAt("1A2B3C", 0x7FFFFFFF), 0);
}

}  // namespace
