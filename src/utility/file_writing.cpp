/*
 * Writes to a .part file and renames it over the target at the end; WriteWholeFile shares this
 * path through a writer that returns true.
 */
#include "utility/file_writing.h"

#include <cstdio>

#include "platform/io/stream.h"

bool WriteWholeFile(const std::string& path, const std::function<void(TStream&)>& write) {
    return WriteWholeFileIf(path, [&](TStream& out) {
        write(out);
        return true;
    });
}

bool WriteWholeFileIf(const std::string& path, const std::function<bool(TStream&)>& write) {
    const std::string partial = path + ".part";
    auto stream = WriteFile(partial);
    if (!stream) return false;
    const bool complete = write(*stream);
    // Close stands first so that it runs even when the writer gave up.
    const bool written = stream->Close() && complete;
    if (written && std::rename(partial.c_str(), path.c_str()) == 0) return true;
    DeleteFile(partial);
    return false;
}
