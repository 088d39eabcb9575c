// TLocale::Load with locale.db holding any bytes: no crash, no undefined behaviour, no text
// longer than the maximum, and the file as it was.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/locale.h"
#include "base/log.h"
#include "support/fuzz_scratch.h"

namespace {

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        LogToConsole = 0;
        LogToFile = 0;
        return true;
    }();
    (void)quiet;
    const std::filesystem::path& folder = FuzzScratch();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(folder / "locale.db", std::ios::binary) << bytes;

    TLocale locale;
    locale.database = (folder / "locale").string();
    for (const char* language : {"EN", "DE"}) {
        locale.language = language;
        locale.Load();
    }
    for (const auto& [key, text] : TLocale::LocaleMap)
        if (text.size() > TLocale::kMaxTextBytes) __builtin_trap();
    TLocale::LocaleMap.clear();
    TLocale::LocaleQuery.reset();
    TLocale::LocaleDB.reset();
    if (Bytes(folder / "locale.db") != bytes) __builtin_trap();
    return 0;
}
