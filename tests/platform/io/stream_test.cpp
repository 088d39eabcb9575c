#include "platform/io/stream.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/temp_dir.h"

namespace {

using Streams = InTempDir;

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(Streams, ValuesAreLittleEndianAndReadBack) {
    {
        auto out = WriteFile("values.bin");
        ASSERT_TRUE(out);
        out->WriteByte(0x1FF);  // low byte only
        out->WriteShort(0x1234);
        out->WriteInt(-2);
        out->WriteFloat(1.5f);
        out->WriteDouble(-0.25);
        out->WriteLong(0x0102030405060708LL);
        EXPECT_TRUE(out->Close());
    }
    const std::string bytes = Bytes("values.bin");
    ASSERT_EQ(bytes.size(), 1u + 2 + 4 + 4 + 8 + 8);
    EXPECT_EQ(bytes.substr(0, 3), std::string("\xFF\x34\x12", 3));
    EXPECT_EQ(FileSize("values.bin"), 27);

    auto in = ReadFile("values.bin");
    ASSERT_TRUE(in);
    EXPECT_EQ(in->ReadByte(), 255);
    EXPECT_EQ(in->ReadShort(), 0x1234);
    EXPECT_EQ(in->ReadInt(), -2);
    EXPECT_EQ(in->ReadFloat(), 1.5f);
    EXPECT_EQ(in->ReadDouble(), -0.25);
    EXPECT_EQ(in->ReadLong(), 0x0102030405060708LL);
    EXPECT_TRUE(in->Eof());
    EXPECT_EQ(in->ReadInt(), 0) << "a read past the end gives 0";
}

TEST_F(Streams, LinesAreEightBitWithCrLf) {
    {
        auto out = WriteFile("lines.txt");
        out->WriteLine("Grüße €");
        out->WriteLine("");
    }
    // ü and ß as their Latin-1 bytes; € (U+20AC) as its low byte 0xAC.
    EXPECT_EQ(Bytes("lines.txt"), std::string("Gr\xFC\xDF"
                                              "e \xAC\r\n\r\n"));
    auto in = ReadFile("lines.txt");
    EXPECT_EQ(in->ReadLine(), "Grüße ¬");
    EXPECT_EQ(in->ReadLine(), "");
    EXPECT_TRUE(in->Eof());
}

TEST_F(Streams, ALineEndsAtAZeroByteAndDropsEveryCarriageReturn) {
    { WriteFile("zero.txt")->WriteString(std::string("a\rb\0c\r\n", 7)); }
    auto in = ReadFile("zero.txt");
    EXPECT_EQ(in->ReadLine(), "ab");
    EXPECT_EQ(in->ReadLine(), "c");
    EXPECT_TRUE(in->Eof());
}

TEST_F(Streams, OpenForReadAndWriteNeedsAnExistingFileAndKeepsIt) {
    EXPECT_EQ(OpenFile("missing.txt"), nullptr);
    { WriteFile("log.txt")->WriteString("abc"); }
    {
        auto both = OpenFile("log.txt");
        ASSERT_TRUE(both);
        EXPECT_EQ(both->Size(), 3);
        both->Seek(both->Size());
        both->WriteString("def");
    }
    EXPECT_EQ(Bytes("log.txt"), "abcdef");
}

TEST_F(Streams, FilesizeAndDelete) {
    EXPECT_EQ(FileSize("nothing"), -1);
    EXPECT_EQ(FileSize("."), -1) << "a directory has no file size";
    { WriteFile("empty"); }
    EXPECT_EQ(FileSize("empty"), 0);
    EXPECT_TRUE(DeleteFile("empty"));
    EXPECT_FALSE(FileExists("empty"));
    EXPECT_FALSE(DeleteFile("empty"));
}

TEST_F(Streams, AFailedWriteIsReported) {
    auto full = WriteFile("/dev/full");
    if (!full) GTEST_SKIP() << "no /dev/full";
    full->WriteString(std::string(1 << 16, 'x'));
    EXPECT_FALSE(full->Close());
}

}  // namespace
