// The database module: an SQLite driver behind the type name "SQLITE".
//
//   auto db = LoadDatabase("SQLITE", "locale.db", "", 0, "", "", "", "");
//   auto query = db->executeQuery("SELECT * from locale");
//   while (query->nextRow()) {
//       std::string text = query->rowRecord()->getStringByName("EN");
//   }
//
// LoadDatabase opens the file for reading and writing and creates it empty when it does not
// exist; it gives nullptr for an unknown type or when no connection can be obtained. A
// statement that fails (no such table, not a database) gives a query without rows. Values read
// as text; a column the row lacks, or a null value, reads as "".
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

class TQueryRecord {
  public:
    explicit TQueryRecord(std::vector<std::pair<std::string, std::string>> columns)
        : columns_(std::move(columns)) {}
    std::string getStringByName(const std::string& column) const;
    std::size_t count() const { return columns_.size(); }

  private:
    std::vector<std::pair<std::string, std::string>> columns_;
};

class TDatabaseQuery {
  public:
    explicit TDatabaseQuery(std::vector<std::shared_ptr<TQueryRecord>> rows)
        : rows_(std::move(rows)) {}
    // 1 while a row is current, 0 at the end.
    int nextRow();
    std::shared_ptr<TQueryRecord> rowRecord() const;
    // The driver's message when the statement failed, "" otherwise.
    std::string error;

  private:
    std::vector<std::shared_ptr<TQueryRecord>> rows_;
    std::size_t next_ = 0;
};

class TDBConnection {
  public:
    explicit TDBConnection(sqlite3* handle) : handle_(handle) {}
    ~TDBConnection();
    TDBConnection(const TDBConnection&) = delete;
    TDBConnection& operator=(const TDBConnection&) = delete;

    std::shared_ptr<TDatabaseQuery> executeQuery(const std::string& statement);

  private:
    sqlite3* handle_;
};

std::shared_ptr<TDBConnection> LoadDatabase(const std::string& type, const std::string& name,
                                            const std::string& host, int port,
                                            const std::string& user, const std::string& password,
                                            const std::string& server, const std::string& options);
