// The chunk writer of chunked binary model files: tagged chunks that hold values and other
// chunks, each with its payload's length, filled in when the chunk closes.
//
//   CreateChunkStack();                  // at start-up: 101 entries
//   SetChunkStream(stream.get());        // a new file: no chunk open
//   BeginChunk("BB3D");                  // 4 tag bytes, then a length placeholder
//   WriteChunkInt(1);
//   WriteChunkString("asteroid");        // the low byte of each character, then a 0 byte
//   bool closed = EndChunk();            // the length of the payload goes into the placeholder
//
// Values are little-endian. One file at a time: the stream and the stack of open chunks are the
// module's state, and ChunkStack[d] holds where the payload of the open chunk at depth d starts
// (entry 0 is never used, so at most 100 chunks are open at once). BeginChunk refuses a chunk
// beyond the stack's last entry and EndChunk a close with no chunk open or with the stream moved
// back before the chunk's payload: both write nothing and return false, and so do they without
// a stream or when a seek fails. Writes without a stream are dropped; a failed write shows in
// the stream (TStream::Failed, Close).
#pragma once

#include <string_view>
#include <vector>

class TStream;

inline TStream* ChunkStream = nullptr;  // not owned
inline int ChunkDepth = 0;
inline std::vector<int> ChunkStack;

// ChunkStack: 101 entries, all 0.
void CreateChunkStack();

void SetChunkStream(TStream* stream);
void WriteChunkByte(int value);
void WriteChunkInt(int value);
void WriteChunkFloat(float value);
// A character whose low byte is 0 ends the text there: its 0 byte is the last one written.
void WriteChunkString(std::string_view text);
// The low byte of each of the tag's first four characters; 255 for each one it lacks.
bool BeginChunk(std::string_view tag);
bool EndChunk();
