/*
 * Parses key=value lines into a static map, so Get sees what any instance has loaded. Keys are
 * lower-cased both when stored and when looked up.
 */
#include "utility/config.h"

#include "platform/core/text.h"
#include "platform/io/stream.h"

TConfig& TConfig::New() {
    // The constructor is private, which rules out std::make_unique. The list holds pointers, so
    // returned references survive its growth.
    ConfigList.push_back(std::unique_ptr<TConfig>(new TConfig));
    return *ConfigList.back();
}

void TConfig::Load(TStream* stream) {
    if (!stream) return;
    while (!stream->Eof()) {
        const std::string line = stream->ReadLine();
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            ConfigMap.insert_or_assign(std::string(), line);
        else
            ConfigMap.insert_or_assign(Lower(line.substr(0, equals)), line.substr(equals + 1));
    }
}

std::string TConfig::Get(std::string_view key) {
    const auto found = ConfigMap.find(Lower(key));
    return found == ConfigMap.end() ? std::string() : found->second;
}
