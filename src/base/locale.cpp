#include "base/locale.h"

#include "base/log.h"

int TLocale::Load() {
    LocaleDB = LoadDatabase("SQLITE", database + ".db", "", 0, "", "", "", "");
    if (!LocaleDB) {
        LogLine("Error: Localization Database not found.");
        return 0;
    }
    LogLine("Localization Database '" + language + "' loaded.");
    LocaleQuery = LocaleDB->executeQuery("SELECT * from locale");
    while (LocaleQuery->nextRow() != 0) {
        const auto record = LocaleQuery->rowRecord();
        const std::string key =
            record->getStringByName("category") + "_" + record->getStringByName("key");
        LocaleMap.insert_or_assign(key, record->getStringByName(language));
    }
    return 0;
}

std::string TLocale::Get(const std::string& key) {
    const auto found = LocaleMap.find(key);
    return found == LocaleMap.end() ? std::string() : found->second;
}
