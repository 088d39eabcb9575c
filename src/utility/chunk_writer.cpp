/*
 * Writes nested chunks to one shared stream by filling lengths in afterwards: opening a chunk
 * writes a zero length and remembers the position after it, and closing seeks back, writes the
 * real length and returns to the end. Chunks therefore close innermost first. CreateChunkStack has
 * to run before the first BeginChunk, since an empty stack refuses every chunk.
 */
#include "utility/chunk_writer.h"

#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/text.h"
#include "platform/io/stream.h"

namespace {

constexpr int kChunkStackSize = 101;

// A stream position that a chunk entry (an Int) can hold.
bool FitsInt(std::int64_t position) {
    return position >= 0 && position <= std::numeric_limits<int>::max();
}

}  // namespace

void CreateChunkStack() {
    ChunkStack.assign(kChunkStackSize, 0);
}

void SetChunkStream(TStream* stream) {
    ChunkStream = stream;
    ChunkDepth = 0;
}

void WriteChunkByte(int value) {
    if (ChunkStream) ChunkStream->WriteByte(value & 255);
}

void WriteChunkInt(int value) {
    if (ChunkStream) ChunkStream->WriteInt(value);
}

void WriteChunkFloat(float value) {
    if (ChunkStream) ChunkStream->WriteFloat(value);
}

void WriteChunkString(std::string_view text) {
    for (char16_t unit : ToUtf16(text)) {
        const int c = unit & 255;
        WriteChunkByte(c);
        if (c == 0) return;
    }
    WriteChunkByte(0);
}

bool BeginChunk(std::string_view tag) {
    // The 8 covers the 4 tag bytes and the 4-byte length, so the payload start stored below is
    // known to fit an int before anything is written.
    if (!ChunkStream || ChunkDepth + 1 >= static_cast<int>(ChunkStack.size()) ||
        !FitsInt(ChunkStream->Pos() + 8))
        return false;
    ++ChunkDepth;
    const std::u16string units = ToUtf16(tag);
    for (std::size_t i = 0; i < 4; ++i) WriteChunkByte(i < units.size() ? units[i] : 255);
    WriteChunkInt(0);
    ChunkStack[ChunkDepth] = static_cast<int>(ChunkStream->Pos());
    return true;
}

bool EndChunk() {
    if (!ChunkStream || ChunkDepth < 1 || ChunkDepth >= static_cast<int>(ChunkStack.size()))
        return false;
    const std::int64_t end = ChunkStream->Pos();
    const int start = ChunkStack[ChunkDepth];
    if (!FitsInt(end) || end < start) return false;
    // The length sits in the 4 bytes before the payload: for a payload from 8 to 20 this seeks to
    // 4 and writes 12.
    if (ChunkStream->Seek(start - 4) != start - 4) return false;
    WriteChunkInt(static_cast<int>(end - start));
    if (ChunkStream->Seek(end) != end) return false;
    --ChunkDepth;
    return true;
}
