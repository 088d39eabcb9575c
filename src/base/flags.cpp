#include "base/flags.h"

#include "base/log.h"
#include "platform/core/text.h"

TFlag& TFlag::New() {
    // make_unique cannot reach the private constructor, hence the plain new.
    FlagList.push_back(std::unique_ptr<TFlag>(new TFlag()));
    return *FlagList.back();
}

int TFlag::Add(const std::string& key, int value) {
    TFlag& flag = New();
    flag.Key = Upper(key);
    flag.Value = value;
    return 0;
}

int TFlag::Set(const std::string& key, int value) {
    const std::string wanted = Upper(key);
    for (auto& flag : FlagList) {
        if (flag->Key == wanted) {
            flag->Value = value;
            return 1;
        }
    }
    return 0;
}

int TFlag::Switch(const std::string& key) {
    const std::string wanted = Upper(key);
    for (auto& flag : FlagList) {
        if (flag->Key != wanted) continue;
        // Swaps 0 and 1; a flag set to 3 would become -2.
        flag->Value = 1 - flag->Value;
        LogLine("Flag " + key + " switched to " + std::to_string(flag->Value));
    }
    return 0;
}

int TFlag::Get(const std::string& key) {
    const std::string wanted = Upper(key);
    for (const auto& flag : FlagList)
        if (flag->Key == wanted) return flag->Value;
    return 0;
}

int TFlag::Check(const std::string& key, TEntity* entity) {
    if (ShowOrHide) ShowOrHide(entity, Get(key) != 0);
    return 0;
}
