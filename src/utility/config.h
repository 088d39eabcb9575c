// TConfig: key=value lines read into one store shared by every instance.
//
//   auto in = ReadFile("settings.txt");
//   TConfig::New().Load(in.get());              // reads to the end; the stream stays open
//   std::string width = TConfig::Get("WIDTH");  // keys are compared lower-cased; "" if absent
//
// Each line splits at its first "=": the key before it, lower-cased, the value after it, as it
// stands. Nothing is trimmed, every line is stored (a line without "=" under the empty key), a
// later line wins over an earlier one with the same key, and loading more streams merges them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TStream;

class TConfig {
  public:
    // A new reader, kept in ConfigList, which owns it.
    static TConfig& New();

    // No stream reads nothing.
    void Load(TStream* stream);
    static std::string Get(std::string_view key);

    static inline std::map<std::string, std::string> ConfigMap;
    static inline std::vector<std::unique_ptr<TConfig>> ConfigList;

  private:
    TConfig() = default;
};
