// The generators give the same bytes on every run, and the files beside the program are the
// ones that the current generators write.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The quotes keep spaces in a path from splitting the shell command; the path itself must not
// contain a single quote.
std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every file below a directory by its relative path.
std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    // Keys are relative to the root, so the trees of two different folders can compare equal.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] = Contents(entry.path());
    }
    return files;
}

int MakeMedia(const fs::path& programDir, const fs::path& contactSheet) {
    const std::string command = Quoted(MAKE_MEDIA) + " " + Quoted(programDir) + " " +
                                Quoted(LOADER_FONT) + " " + Quoted(LABEL_FONT) + " " +
                                Quoted(contactSheet);
    // The status from the shell, 0 when the generator succeeded.
    return std::system(command.c_str());
}

int MakeLocale(const fs::path& source, const fs::path& database) {
    return std::system(
        (Quoted(MAKE_LOCALE) + " " + Quoted(source) + " " + Quoted(database)).c_str());
}

class Generators : public InTempDir {};

TEST_F(Generators, MediaComeOutTheSameOnEveryRun) {
    // Asserted, as without both outputs the comparisons below would mean nothing.
    ASSERT_EQ(MakeMedia(Dir() / "first", Dir() / "first.png"), 0);
    ASSERT_EQ(MakeMedia(Dir() / "second", Dir() / "second.png"), 0);
    const auto first = Tree(Dir() / "first");
    EXPECT_EQ(first.size(), 14u);  // 13 textures and the click
    // Compared inside EXPECT_TRUE so that a difference does not print the binary contents.
    EXPECT_TRUE(first == Tree(Dir() / "second"));
    EXPECT_TRUE(Contents(Dir() / "first.png") == Contents(Dir() / "second.png"));
    // Goes through the generated files only. One that is missing beside the program reads as empty
    // and so fails against its generated bytes, with its name in the message.
    for (const auto& [file, bytes] : first) {
        EXPECT_TRUE(bytes == Contents(fs::path(QUORVAST_BIN_DIR) / file))
            << file << " beside the program is not what the generator writes now";
    }
}

TEST_F(Generators, LocaleDatabaseComesOutTheSameOnEveryRun) {
    ASSERT_EQ(MakeLocale(LOCALE_SOURCE, Dir() / "first.db"), 0);
    // A separate file for the second run, so that it also serves below as the reference for the
    // database written over first.db.
    ASSERT_EQ(MakeLocale(LOCALE_SOURCE, Dir() / "second.db"), 0);
    EXPECT_TRUE(Contents(Dir() / "first.db") == Contents(Dir() / "second.db"));
    EXPECT_TRUE(Contents(Dir() / "first.db") == Contents(fs::path(QUORVAST_BIN_DIR) / "locale.db"));
    // Run over an existing file, the database is written afresh, not appended to.
    ASSERT_EQ(MakeLocale(LOCALE_SOURCE, Dir() / "first.db"), 0);
    EXPECT_TRUE(Contents(Dir() / "first.db") == Contents(Dir() / "second.db"));
}

TEST_F(Generators, BadSqlFailsAndLeavesNoDatabase) {
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the generator reads it. Its first statement is valid, which puts the error after some SQL
    // has already been accepted.
    std::ofstream(Dir() / "broken.sql") << "CREATE TABLE locale (category TEXT);\nNOT SQL;\n";
    EXPECT_NE(MakeLocale(Dir() / "broken.sql", Dir() / "locale.db"), 0);
    EXPECT_FALSE(fs::exists(Dir() / "locale.db"));
    // Neither the database nor a partly written one under the .part name may stay behind.
    EXPECT_FALSE(fs::exists(Dir() / "locale.db.part"));
}

}  // namespace
