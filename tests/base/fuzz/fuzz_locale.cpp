// TLocale::Load with locale.db holding any bytes: no crash, no undefined behaviour, no text
// longer than the maximum, and the file as it was.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/locale.h"
#include "base/log.h"

namespace {

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = [] {
        char name[] = "/tmp/quorvast-fuzz-locale-XXXXXX";
        if (!mkdtemp(name)) __builtin_trap();
        LogToConsole = 0;
        LogToFile = 0;
        return std::filesystem::path(name);
    }();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove(entry.path());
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
