#include "base/locale.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/log_capture.h"

namespace {

class Locale : public WithLog {
  protected:
    void SetUp() override {
        WithLog::SetUp();
        TLocale::LocaleMap.clear();
    }
    static void MakeDatabase(const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open("locale.db", &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    static void Load(const std::string& language) {
        TLocale locale;
        locale.language = language;
        locale.Load();
    }
};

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
    EXPECT_EQ(TLocale::LocaleMap.count("SOLAR_YEARS"), 1u);
}

TEST_F(Locale, NoConnectionLogsTheErrorAndKeepsTheTexts) {
    MakeDatabase(kTable);
    Load("EN");
    TLocale unreachable;
    unreachable.database = "no/such/folder/locale";
    unreachable.Load();
    EXPECT_EQ(TLocale::Get("SOLAR_YEARS"), "years");
    EXPECT_EQ(LoggedLines().back(), "Error: Localization Database not found.");
}

TEST_F(Locale, AFileThatIsNoDatabaseGivesNoRowsAndIsLeftAsItIs) {
    MakeDatabase(kTable);
    Load("EN");
    ASSERT_TRUE(std::filesystem::remove("locale.db"));
    const std::string text = "category,key,EN\nSOLAR,YEARS,aeons\n";
    std::ofstream("locale.db", std::ios::binary) << text;
    TLocale locale;
    locale.language = "DE";
    EXPECT_EQ(locale.Load(), 0);
    // The file opens, its query fails: no row, so the texts loaded before stay.
    EXPECT_EQ(TLocale::Get("SOLAR_YEARS"), "years");
    EXPECT_EQ(TLocale::LocaleMap.size(), 3u);
    EXPECT_EQ(LoggedLines().back(), "Localization Database 'DE' loaded.");
    std::ifstream in("locale.db", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text) << "nothing written";
}

TEST_F(Locale, ADirectoryInTheDatabasesPlaceIsNoConnection) {
    MakeDatabase(kTable);
    Load("EN");
    ASSERT_TRUE(std::filesystem::remove("locale.db"));
    ASSERT_TRUE(std::filesystem::create_directory("locale.db"));
    TLocale locale;
    EXPECT_EQ(locale.Load(), 0);
    EXPECT_EQ(TLocale::LocaleDB, nullptr);
    EXPECT_EQ(TLocale::Get("SOLAR_YEARS"), "years");
    EXPECT_EQ(LoggedLines().back(), "Error: Localization Database not found.");
    EXPECT_TRUE(std::filesystem::is_empty("locale.db"));
}

}  // namespace
