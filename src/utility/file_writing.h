// Writing a whole file or nothing.
//
//   bool saved = WriteWholeFile("map.raw", [&](TStream& out) { out.WriteBytes(data, size); });
//
// The content goes to a temporary file beside the target, which replaces the target only once
// every byte has reached it. When the file cannot be created or a write fails, the temporary
// file is removed, an earlier file of that name stays as it was, and the result is false.
#pragma once

#include <functional>
#include <string>

class TStream;

bool WriteWholeFile(const std::string& path, const std::function<void(TStream&)>& write);
