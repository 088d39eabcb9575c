#include "base/locale.h"

#include "base/log.h"

namespace {

// A freshly created locale.db holds no table at all: the texts are empty and nothing is wrong.
// Any other database that the query cannot read is.
bool IsEmptyDatabase(TDBConnection& db) {
    const auto tables = db.executeQuery("SELECT count(*) AS tables FROM sqlite_master");
    return tables->error.empty() && tables->nextRow() != 0 &&
           tables->rowRecord()->getStringByName("tables") == "0";
}

// The longest leading part of the text of at most the given bytes that ends on a whole UTF-8
// character.
std::string CutAtCharacter(const std::string& text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
    return text.substr(0, bytes);
}

}  // namespace

int TLocale::Load() {
    LocaleDB = LoadDatabase("SQLITE", database + ".db", "", 0, "", "", "", "");
    if (!LocaleDB) {
        LogLine("Error: Localization Database not found.");
        return 0;
    }
    LocaleQuery = LocaleDB->executeQuery("SELECT * from locale");
    if (!LocaleQuery->error.empty() && !IsEmptyDatabase(*LocaleDB)) {
        LogLine("ERROR loading file: " + database + ".db (" + LocaleQuery->error + ")");
        return 0;
    }
    LogLine("Localization Database '" + language + "' loaded.");
    while (LocaleQuery->nextRow() != 0) {
        const auto record = LocaleQuery->rowRecord();
        const std::string key =
            record->getStringByName("category") + "_" + record->getStringByName("key");
        std::string text = record->getStringByName(language);
        if (text.size() > kMaxTextBytes) {
            text = CutAtCharacter(text, kMaxTextBytes);
            LogLine("Localization text " + key + " cut to " + std::to_string(text.size()) +
                    " bytes");
        }
        LocaleMap.insert_or_assign(key, std::move(text));
    }
    return 0;
}

std::string TLocale::Get(const std::string& key) {
    const auto found = LocaleMap.find(key);
    return found == LocaleMap.end() ? std::string() : found->second;
}
