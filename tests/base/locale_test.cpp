/*
 * Checks that Load fills the static text map from the SQLite file locale.db and that Get reads
 * from it. The tests build small databases, load them in one or more languages and compare both
 * the texts and the log. The rest cover failures: a missing file, an unknown language, unreadable
 * content and a path that cannot be opened. Those also check what becomes of texts loaded earlier
 * and that the file on disk is not altered.
 */
#include "base/locale.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/log_capture.h"

namespace {

class Locale : public WithLog {
  protected:
    void SetUp() override {
        WithLog::SetUp();
        // The map is static and would otherwise carry one test's texts into the next.
        TLocale::LocaleMap.clear();
    }
    // The ASSERT macros return from the enclosing function, so it has to be void; a failure ends
    // this helper but not the test that called it.
    static void MakeDatabase(const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open("locale.db", &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // The object is gone after the call, but the texts stay, because they are kept in static
    // members.
    static void Load(const std::string& language) {
        TLocale locale;
        locale.language = language;
        locale.Load();
    }
};

// SOLAR GIANT stands here twice on purpose, to show which row wins, so the four rows make only
// three map entries.
constexpr const char* kTable =
    "CREATE TABLE locale (category TEXT, key TEXT, EN TEXT, DE TEXT);"
    "INSERT INTO locale VALUES ('SOLAR', 'YEARS', 'years', 'Jahre');"
    "INSERT INTO locale VALUES ('GAME', 'TITLE', 'Quorvast', 'Quorvast');"
    "INSERT INTO locale VALUES ('SOLAR', 'GIANT', 'Giant', 'Riese');"
    "INSERT INTO locale VALUES ('SOLAR', 'GIANT', 'Giant star', 'Riesenstern');";

TEST_F(Locale, TextsAreKeyedByCategoryAndKeyAndFollowTheLanguage) {
    MakeDatabase(kTable);
    EXPECT_EQ(TLocale::Get("SOLAR_YEARS"), "") << "nothing before a load";
    Load("EN");
    EXPECT_EQ(TLocale::Get("SOLAR_YEARS"), "years");
    EXPECT_EQ(TLocale::Get("solar_years"), "") << "case-sensitive";
    EXPECT_EQ(TLocale::Get("SOLAR_GIANT"), "Giant star") << "the later row wins";
    Load("DE");
    EXPECT_EQ(TLocale::Get("SOLAR_YEARS"), "Jahre");
    Load("EN");
    EXPECT_EQ(TLocale::Get("SOLAR_YEARS"), "years");
    EXPECT_EQ(LoggedLines(), (std::vector<std::string>{"Localization Database 'EN' loaded.",
                                                       "Localization Database 'DE' loaded.",
                                                       "Localization Database 'EN' loaded."}));
}

// SQLite creates a missing file when it opens it. This counts as a successful load, in contrast to
// an existing database without the locale table, which logs an error.
TEST_F(Locale, AMissingDatabaseIsCreatedEmptyAndEveryTextIsEmpty) {
    Load("EN");
    EXPECT_EQ(TLocale::Get("GAME_TITLE"), "");
    EXPECT_EQ(LoggedLines(), std::vector<std::string>{"Localization Database 'EN' loaded."});
    EXPECT_TRUE(std::filesystem::exists("locale.db"));
}

TEST_F(Locale, ALanguageWithoutAColumnMapsEveryKeyToTheEmptyText) {
    MakeDatabase(kTable);
    Load("EN");
    Load("FR");
    EXPECT_EQ(TLocale::Get("SOLAR_YEARS"), "");
    // Get gives an empty text for a missing key too, so only the count shows that the key was
    // mapped and its English text overwritten.
    EXPECT_EQ(TLocale::LocaleMap.count("SOLAR_YEARS"), 1u);
}

TEST_F(Locale, NoConnectionLogsTheErrorAndKeepsTheTexts) {
    MakeDatabase(kTable);
    Load("EN");
    TLocale unreachable;
    // SQLite can create a missing file but not missing folders, so opening fails and the map is
    // never touched.
    unreachable.database = "no/such/folder/locale";
    unreachable.Load();
    EXPECT_EQ(TLocale::Get("SOLAR_YEARS"), "years");
    EXPECT_EQ(LoggedLines().back(), "Error: Localization Database not found.");
}

// Binary mode and a full read let the tests compare a file byte for byte before and after a load.
std::string FileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(Locale, ADatabaseThatCannotBeReadLogsAnErrorAndStaysAsItIs) {
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* line;
    };
    const Case cases[] = {
        {"random bytes",
         [] {
             std::string bytes(4096, '\0');
             // A fixed formula gives the same bytes on every run. The first is 0, so the content
             // cannot start with the header text of an SQLite file.
             for (std::size_t i = 0; i < bytes.size(); ++i)
                 bytes[i] = static_cast<char>(i * 2654435761u >> 13);
             std::ofstream("locale.db", std::ios::binary) << bytes;
         },
         "ERROR loading file: locale.db (file is not a database)"},
        {"no locale table", [] { MakeDatabase("CREATE TABLE texts (EN TEXT);"); },
         "ERROR loading file: locale.db (no such table: locale)"},
    };
    for (const Case& c : cases) {
        // The previous case's file has to go first: MakeDatabase opens whatever is there and would
        // fail on the random bytes.
        std::filesystem::remove("locale.db");
        c.make();
        const std::string before = FileBytes("locale.db");
        // SQLite reads the content only when a query needs it, so these files open without
        // complaint and the error comes from the query.
        Load("EN");
        EXPECT_EQ(LoggedLines().back(), c.line) << c.name;
        EXPECT_TRUE(TLocale::LocaleMap.empty()) << c.name;
        EXPECT_EQ(TLocale::Get("GAME_TITLE"), "") << c.name;
        EXPECT_EQ(FileBytes("locale.db"), before) << c.name << ": the file is not touched";
    }
    // Two cases, one error line each: a failed query must not be followed by the line that reports
    // a load.
    EXPECT_EQ(LoggedLines().size(), 2u) << "neither is logged as loaded";
}

// Ten megabytes of text would keep the typewriter and the title busy for seconds every frame.
TEST_F(Locale, LongTextsAreCutAtACharacterBoundaryWithALogLine) {
    // hex(zeroblob(n)) makes a text of 2n zeros, so the first row is 10,000,000 bytes long.
    // Replacing each "00" turns 600 pairs into 600 two-byte characters, 1201 bytes with the
    // leading "a", and 512 pairs into exactly 1024 bytes of "xy".
    MakeDatabase(
        "CREATE TABLE locale (category TEXT, key TEXT, EN TEXT);"
        "INSERT INTO locale VALUES ('SOLAR', 'YEARS', hex(zeroblob(5000000)));"
        "INSERT INTO locale VALUES ('GAME', 'TITLE', 'a' || replace(hex(zeroblob(600)), '00', "
        "'é'));"
        "INSERT INTO locale VALUES ('SOLAR', 'GIANT', replace(hex(zeroblob(512)), '00', 'xy'));");
    Load("EN");
    EXPECT_EQ(TLocale::Get("SOLAR_YEARS"), std::string(1024, '0'));
    std::string title = "a";
    // 1 + 511 * 2 = 1023 bytes; a further "é" would end at byte 1025, so the cut falls before it.
    for (int i = 0; i < 511; ++i) title += "é";
    EXPECT_EQ(TLocale::Get("GAME_TITLE"), title) << "1023 bytes: no half character";
    EXPECT_EQ(TLocale::Get("SOLAR_GIANT").size(), 1024u) << "exactly the maximum stays whole";
    // The cuts are logged after the load line, each with the length actually kept; the text of
    // exactly 1024 bytes gets no line.
    EXPECT_EQ(LoggedLines(), (std::vector<std::string>{"Localization Database 'EN' loaded.",
                                                       "Localization text SOLAR_YEARS cut to "
                                                       "1024 bytes",
                                                       "Localization text GAME_TITLE cut to "
                                                       "1023 bytes"}));
}

TEST_F(Locale, AFileThatIsNoDatabaseGivesNoRowsAndIsLeftAsItIs) {
    MakeDatabase(kTable);
    Load("EN");
    ASSERT_TRUE(std::filesystem::remove("locale.db"));
    // Plain text that looks like a table but is no SQLite file; it replaces the good database
    // after a successful load.
    const std::string text = "category,key,EN\nSOLAR,YEARS,aeons\n";
    std::ofstream("locale.db", std::ios::binary) << text;
    TLocale locale;
    locale.language = "DE";
    EXPECT_EQ(locale.Load(), 0);
    // The file opens, its query fails: no row, so the texts loaded before stay.
    EXPECT_EQ(TLocale::Get("SOLAR_YEARS"), "years");
    // All three entries of the first load are still there: a failed query does not empty the map.
    EXPECT_EQ(TLocale::LocaleMap.size(), 3u);
    EXPECT_EQ(LoggedLines().back(), "ERROR loading file: locale.db (file is not a database)");
    std::ifstream in("locale.db", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text) << "nothing written";
}

TEST_F(Locale, ADirectoryInTheDatabasesPlaceIsNoConnection) {
    MakeDatabase(kTable);
    Load("EN");
    ASSERT_TRUE(std::filesystem::remove("locale.db"));
    // A directory cannot be opened as a database, so this fails at the connection and not, like a
    // bad file, at the query.
    ASSERT_TRUE(std::filesystem::create_directory("locale.db"));
    TLocale locale;
    EXPECT_EQ(locale.Load(), 0);
    // The connection of the earlier load is gone as well, while the texts it delivered remain
    // available.
    EXPECT_EQ(TLocale::LocaleDB, nullptr);
    EXPECT_EQ(TLocale::Get("SOLAR_YEARS"), "years");
    EXPECT_EQ(LoggedLines().back(), "Error: Localization Database not found.");
    // The failed attempt must leave nothing behind inside the directory either.
    EXPECT_TRUE(std::filesystem::is_empty("locale.db"));
}

}  // namespace
