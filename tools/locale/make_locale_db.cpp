// Builds locale.db from its SQL source:
//
//   quorvast_make_locale <locale.sql> <locale.db>
//
// The database is written afresh (never appended to) under a temporary name and then moved
// into place, so a failed run leaves no half-written file. Exits with 1 and SQLite's message
// when the statements fail.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "quorvast_make_locale: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <locale.sql> <locale.db>\n", argv[0]);
        return 2;
    }
    std::ifstream source(argv[1], std::ios::binary);
    if (!source) return Fail(std::string("cannot read ") + argv[1]);
    std::stringstream statements;
    statements << source.rdbuf();

    const std::filesystem::path target = argv[2];
    const std::filesystem::path partial = target.string() + ".part";
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::remove(partial);
    sqlite3* db = nullptr;
    if (sqlite3_open(partial.c_str(), &db) != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return Fail(partial.string() + ": " + message);
    }
    char* error = nullptr;
    const std::string script = "BEGIN;\n" + statements.str() + "\nCOMMIT;\n";
    const int result = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (result != SQLITE_OK) {
        std::filesystem::remove(partial);
        return Fail(std::string(argv[1]) + ": " + message);
    }
    std::filesystem::rename(partial, target);
    return 0;
}
