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

// A folder of its own for locale.db, removed when the fuzzer ends. Its name is a plain array:
// the exit handler runs after the destructors of statics made later.
char folderName[] = "/tmp/quorvast-fuzz-locale-XXXXXX";

std::filesystem::path Folder() {
    static const bool made = [] {
        if (!mkdtemp(folderName)) __builtin_trap();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folderName, ignored);
        });
        LogToConsole = 0;
        LogToFile = 0;
        return true;
    }();
    (void)made;
    return folderName;
}

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = Folder();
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
