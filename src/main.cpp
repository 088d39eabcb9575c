// The process entry: the program's media, locale.db and log live beside the executable, so the
// working directory becomes the program's own directory before anything else runs.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "frame/program.h"

int main() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) std::filesystem::current_path(exe.parent_path(), error);
    if (error)
        std::fprintf(stderr, "quorvast: cannot enter the program's directory: %s\n",
                     error.message().c_str());
    return StartProgram();
}
