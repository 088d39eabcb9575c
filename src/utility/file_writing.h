// Writing a whole file or nothing.
//
//   bool saved = WriteWholeFile("map.raw", [&](TStream& out) { out.WriteBytes(data, size); });
//   bool done = WriteWholeFileIf("model.b3d", [&](TStream& out) { return WriteModel(out); });
//
// The content goes to a temporary file beside the target, which replaces the target only once
// every byte has reached it. When the file cannot be created or a write fails, the temporary
// file is removed, an earlier file of that name stays as it was, and the result is false.
// WriteWholeFileIf gives the file up the same way when its writer returns false.
#pragma once

#include <functional>
#include <string>

class TStream;

bool WriteWholeFile(const std::string& path, const std::function<void(TStream&)>& write);
bool WriteWholeFileIf(const std::string& path, const std::function<bool(TStream&)>& write);
