// The fuzzer's own folder for the files it writes, emptied before each input: a fixed path in
// the fuzz build folder, not a temporary one, as libFuzzer ends an interrupted, timed-out or
// crashed run through _Exit, past every exit handler. What such a run leaves there is the last
// input's files, which the next run clears (and scripts/fuzz.sh removes when its fuzzers end).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <system_error>

inline const std::filesystem::path& FuzzScratch() {
    static const std::filesystem::path folder = [] {
        std::filesystem::create_directories(QUORVAST_FUZZ_SCRATCH);
        // A literal: the exit handler may run after the destructors of statics made later.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(QUORVAST_FUZZ_SCRATCH, ignored);
        });
        return std::filesystem::path(QUORVAST_FUZZ_SCRATCH);
    }();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
    return folder;
}
