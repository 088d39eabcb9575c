/*
 * Runs SQL through SQLite and hands back results that no longer depend on it. executeQuery steps a
 * statement to its end and copies each row into a TQueryRecord, so a TDatabaseQuery can outlive
 * its connection. Callers then walk the rows with nextRow, which has to come before the first
 * rowRecord.
 */
#include "platform/io/database.h"

#include <sqlite3.h>

#include "platform/core/text.h"

std::string TQueryRecord::getStringByName(const std::string& column) const {
    for (const auto& [name, value] : columns_)
        if (name == column) return value;
    return {};
}

int TDatabaseQuery::nextRow() {
    if (next_ >= rows_.size()) {
        // next_ is the current row counted from 1, and 0 before the first. With two rows it goes
        // 1, 2 and then stays at 3, where rowRecord gives nullptr.
        next_ = rows_.size() + 1;
        return 0;
    }
    ++next_;
    return 1;
}

std::shared_ptr<TQueryRecord> TDatabaseQuery::rowRecord() const {
    if (next_ == 0 || next_ > rows_.size()) return nullptr;
    return rows_[next_ - 1];
}

TDBConnection::~TDBConnection() {
    sqlite3_close_v2(handle_);
}

std::shared_ptr<TDatabaseQuery> TDBConnection::executeQuery(const std::string& statement) {
    std::vector<std::shared_ptr<TQueryRecord>> rows;
    sqlite3_stmt* prepared = nullptr;
    std::string error;
    if (sqlite3_prepare_v2(handle_, statement.c_str(), -1, &prepared, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(handle_);
    } else {
        const int columns = sqlite3_column_count(prepared);
        int step;
        while ((step = sqlite3_step(prepared)) == SQLITE_ROW) {
            std::vector<std::pair<std::string, std::string>> record;
            record.reserve(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                const char* name = sqlite3_column_name(prepared, c);
                // SQLite may free this text at the next step or at finalize, hence the copy into
                // record. Numbers arrive converted to text.
                const auto* value = sqlite3_column_text(prepared, c);
                record.emplace_back(name ? name : "",
                                    value ? reinterpret_cast<const char*>(value) : "");
            }
            rows.push_back(std::make_shared<TQueryRecord>(std::move(record)));
        }
        if (step != SQLITE_DONE) error = sqlite3_errmsg(handle_);
    }
    sqlite3_finalize(prepared);
    auto query = std::make_shared<TDatabaseQuery>(std::move(rows));
    query->error = error;
    return query;
}

std::shared_ptr<TDBConnection> LoadDatabase(const std::string& type, const std::string& name,
                                            const std::string&, int, const std::string&,
                                            const std::string&, const std::string&,
                                            const std::string&) {
    if (Upper(type) != "SQLITE") return nullptr;
    sqlite3* handle = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(name.c_str(), &handle, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed; a
        // null one is harmless.
        sqlite3_close_v2(handle);
        return nullptr;
    }
    return std::make_shared<TDBConnection>(handle);
}
