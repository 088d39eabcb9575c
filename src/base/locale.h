// TLocale: the user-visible texts of one language, read from the SQLite database locale.db.
//
//   Localization->language = "DE";
//   Localization->Load();                     // every row's DE column into LocaleMap
//   std::string years = TLocale::Get("SOLAR_YEARS");
//
// A text's key is its row's category and key joined by "_". Load replaces texts key by key and
// never removes one. A missing locale.db is created empty, so every text reads as "". A
// database that cannot be read (not a database, no table "locale") logs an error line, is left
// as it is and changes no text. A text longer than kMaxTextBytes is cut to that length at a
// character boundary, with a log line: the viewer types, measures and draws its texts over and
// over, and texts of megabytes would stall it.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/io/database.h"

class TLocale {
  public:
    int Load();
    // The text under the key; "" when there is none. Exact and case-sensitive.
    static std::string Get(const std::string& key);

    static constexpr std::size_t kMaxTextBytes = 1024;

    std::string language = "EN";
    std::string database = "locale";

    static inline std::map<std::string, std::string> LocaleMap;
    static inline std::shared_ptr<TDBConnection> LocaleDB;
    static inline std::shared_ptr<TDatabaseQuery> LocaleQuery;
};

inline std::shared_ptr<TLocale> Localization;
