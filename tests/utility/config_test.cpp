/*
 * Feeds small files to the key=value reader and looks the entries up again. Readers share one
 * static map, so what one loads is visible through the static lookup, and later entries replace
 * earlier ones. The fixture empties that map around each test, while the list of readers keeps
 * growing.
 */
#include "utility/config.h"

#include <gtest/gtest.h>

#include "file_helpers.h"
#include "platform/io/stream.h"
#include "support/temp_dir.h"

namespace {

class Config : public InTempDir {
  protected:
    // The map is static and outlives a test, so entries left by an earlier one would otherwise
    // answer lookups here.
    void SetUp() override {
        InTempDir::SetUp();
        TConfig::ConfigMap.clear();
    }
    void TearDown() override {
        TConfig::ConfigMap.clear();
        InTempDir::TearDown();
    }
    // Goes through a real file in the temporary directory. The reader gets a raw pointer and
    // leaves the stream open, so the end can still be checked afterwards.
    static void Load(const std::string& bytes) {
        WriteBytes("config.txt", bytes);
        auto in = ReadFile("config.txt");
        TConfig::New().Load(in.get());
        EXPECT_TRUE(in->Eof()) << "read to the end, stream left open";
    }
};

struct Line {
    const char* text;
    const char* key;
    const char* value;
};

TEST_F(Config, SplitsEachLineAtItsFirstEqualsSign) {
    // Lookups use another letter case than the file, so both sides must fold keys alike. The byte
    // C4 in the file becomes C3 84 in UTF-8, and folding has to cover such letters too.
    const Line lines[] = {
        {"Width=800", "WIDTH", "800"},
        {"Mode=a=b", "mode", "a=b"},  // the value keeps its second "="
        {"Name=MiXeD Case", "NAME", "MiXeD Case"},
        {"Title = Star", "title ", " Star"},  // nothing is trimmed
        {"=bare", "", "bare"},
        {"Empty=", "empty", ""},
        {"\xC4rger=\xDC", "\xC3\x84RGER", "\xC3\x9C"},  // 8-bit characters, lower-cased key
    };
    for (const Line& line : lines) {
        TConfig::ConfigMap.clear();
        Load(std::string(line.text) + "\n");
        EXPECT_EQ(TConfig::Get(line.key), line.value) << line.text;
    }
    TConfig::ConfigMap.clear();
    Load("Title = Star\n");
    EXPECT_EQ(TConfig::Get("title"), "") << "the key holds the space";
    EXPECT_EQ(TConfig::Get("missing"), "");
}

TEST_F(Config, LinesWithoutEqualsSignGoUnderTheEmptyKeyAndTheLastLineWins) {
    Load("x=1\nX=2\njust text\n");
    EXPECT_EQ(TConfig::Get("x"), "2");
    EXPECT_EQ(TConfig::Get(""), "just text");
    Load("just text\n\nlast=line");
    EXPECT_EQ(TConfig::Get(""), "") << "an empty line stores the empty value";
    EXPECT_EQ(TConfig::Get("LAST"), "line") << "a last line without a line feed";
}

TEST_F(Config, CrLfEndsAndZeroBytesEndLinesToo) {
    Load("a=1\r\nb=2\r\n");
    EXPECT_EQ(TConfig::Get("a"), "1");
    EXPECT_EQ(TConfig::Get("b"), "2");
    // The length 8 is given because the string would otherwise end at its zero byte.
    Load(std::string("c=3\0d=4\n", 8));
    EXPECT_EQ(TConfig::Get("c"), "3");
    EXPECT_EQ(TConfig::Get("d"), "4");
}

TEST_F(Config, StreamsMergeIntoOneStore) {
    Load("shared=first\nonly1=one\n");
    Load("shared=second\nonly2=two\n");
    EXPECT_EQ(TConfig::Get("shared"), "second");
    EXPECT_EQ(TConfig::Get("only1"), "one");
    EXPECT_EQ(TConfig::Get("only2"), "two");
    EXPECT_EQ(TConfig::ConfigMap.size(), 3u);
}

TEST_F(Config, EveryReaderJoinsTheListAndNoStreamReadsNothing) {
    // Compared with a count taken here, since each earlier Load added a reader to the list.
    const std::size_t before = TConfig::ConfigList.size();
    TConfig& config = TConfig::New();
    EXPECT_EQ(TConfig::ConfigList.size(), before + 1);
    EXPECT_EQ(TConfig::ConfigList.back().get(), &config);
    config.Load(nullptr);
    Load("");
    EXPECT_TRUE(TConfig::ConfigMap.empty());
}

}  // namespace
