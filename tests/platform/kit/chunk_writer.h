// Chunked model files written the way the model exporter lays them out, for the tests and the
// fuzzer's seeds.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Begin writes a four-byte tag and a zero length, which End fills in once the body is known.
// Chunks nest, so every Begin needs its End, innermost first.
class ChunkWriter {
  public:
    // Lowest byte first: 1 becomes 01 00 00 00.
    void Int(std::int32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void Float(float f) {
        std::int32_t v;
        std::memcpy(&v, &f, 4);
        Int(v);
    }
    void String(const std::string& s) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        bytes.push_back(0);
    }
    void Begin(const char* tag) {
        bytes.insert(bytes.end(), tag, tag + 4);
        Int(0);
        open.push_back(bytes.size());
    }
    void End() {
        std::size_t start = open.back();
        open.pop_back();
        // The length covers the body only, without the eight bytes of tag and length.
        auto length = static_cast<std::int32_t>(bytes.size() - start);
        for (int i = 0; i < 4; ++i)
            bytes[start - 4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
    }

    std::vector<std::uint8_t> bytes;
    // Where the body of each unfinished chunk starts, innermost last.
    std::vector<std::size_t> open;
};
