#include "utility/file_writing.h"

#include <cstdio>

#include "platform/io/stream.h"

bool WriteWholeFile(const std::string& path, const std::function<void(TStream&)>& write) {
    const std::string partial = path + ".part";
    auto stream = WriteFile(partial);
    if (!stream) return false;
    write(*stream);
    const bool written = stream->Close();
    if (written && std::rename(partial.c_str(), path.c_str()) == 0) return true;
    DeleteFile(partial);
    return false;
}
