#include "platform/io/database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace {

using Database = InTempDir;

void Exec(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(Database, RowsReadAsTextByColumnName) {
    Exec("t.db",
         "CREATE TABLE locale (category TEXT, key TEXT, EN TEXT, n INTEGER);"
         "INSERT INTO locale VALUES ('SOLAR', 'YEARS', 'years', 7);"
         "INSERT INTO locale VALUES ('GAME', 'TITLE', NULL, NULL);");
    auto db = LoadDatabase("SQLITE", "t.db", "", 0, "", "", "", "");
    ASSERT_TRUE(db);
    auto query = db->executeQuery("SELECT * from locale");
    EXPECT_EQ(query->rowRecord(), nullptr) << "no row before the first nextRow";
    ASSERT_EQ(query->nextRow(), 1);
    EXPECT_EQ(query->rowRecord()->getStringByName("EN"), "years");
    EXPECT_EQ(query->rowRecord()->getStringByName("n"), "7");
    EXPECT_EQ(query->rowRecord()->getStringByName("DE"), "") << "a column the row lacks";
    ASSERT_EQ(query->nextRow(), 1);
    EXPECT_EQ(query->rowRecord()->getStringByName("EN"), "") << "a null value";
    EXPECT_EQ(query->nextRow(), 0);
    EXPECT_EQ(query->nextRow(), 0);
}

TEST_F(Database, AMissingFileIsCreatedEmptyAndQueriesGiveNoRows) {
    auto db = LoadDatabase("SQLITE", "new.db", "", 0, "", "", "", "");
    ASSERT_TRUE(db);
    auto query = db->executeQuery("SELECT * from locale");
    EXPECT_EQ(query->nextRow(), 0);
    EXPECT_FALSE(query->error.empty());
    db.reset();
    EXPECT_TRUE(std::filesystem::exists("new.db"));
}

TEST_F(Database, NoConnectionForAnUnknownTypeOrAnUnopenableFile) {
    EXPECT_EQ(LoadDatabase("POSTGRES", "x.db", "", 0, "", "", "", ""), nullptr);
    EXPECT_EQ(LoadDatabase("SQLITE", "no/such/dir/x.db", "", 0, "", "", "", ""), nullptr);
}

TEST_F(Database, AFileThatIsNoDatabaseGivesNoRows) {
    {
        FILE* f = fopen("junk.db", "wb");
        fputs("this is not a database, not at all......", f);
        fclose(f);
    }
    auto db = LoadDatabase("SQLITE", "junk.db", "", 0, "", "", "", "");
    if (!db) return;  // refusing the connection is as good
    EXPECT_EQ(db->executeQuery("SELECT * from locale")->nextRow(), 0);
}

}  // namespace
