// Files and streams.
//
//   auto in = ReadFile("heightmap.tga");          // nullptr when the file cannot be opened
//   int width = in->ReadShort();
//   auto log = OpenFile("Quorvast.log");          // "r+b": must exist, not truncated
//   log->Seek(log->Size()); log->WriteLine("text");
//
// Multi-byte values are little-endian. Text lines are 8-bit: WriteLine writes the low byte of
// each 16-bit code unit of the text and CR LF; ReadLine reads up to LF or a zero byte (dropping
// every CR) and gives each byte as the character of that code. Reads past the end give 0 (or fewer
// bytes) and set Eof; a failed write sets Failed. The file closes with Close or when the last
// reference goes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

class TStream {
  public:
    explicit TStream(std::FILE* file) : file_(file) {}
    ~TStream() { Close(); }
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;

    int ReadByte();   // 0..255
    int ReadShort();  // unsigned 16 bits
    int ReadInt();
    std::int64_t ReadLong();
    float ReadFloat();
    double ReadDouble();
    std::string ReadLine();
    std::string ReadString(std::size_t length);  // raw bytes
    std::size_t ReadBytes(void* buffer, std::size_t count);

    void WriteByte(int value);
    void WriteShort(int value);
    void WriteInt(int value);
    void WriteLong(std::int64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteLine(std::string_view text);
    void WriteString(std::string_view bytes);  // raw bytes
    std::size_t WriteBytes(const void* buffer, std::size_t count);

    bool Eof();
    std::int64_t Pos();
    std::int64_t Size();
    std::int64_t Seek(std::int64_t position);
    // True once a write has failed (or the final flush of Close did).
    bool Failed() const { return failed_; }
    // Flushes and closes; false when anything written did not reach the file.
    bool Close();

  private:
    std::uint64_t ReadLittleEndian(int bytes);
    void WriteLittleEndian(std::uint64_t value, int bytes);

    std::FILE* file_;
    bool failed_ = false;
};

std::shared_ptr<TStream> OpenFile(const std::string& path, bool readable = true,
                                  bool writeable = true);
std::shared_ptr<TStream> ReadFile(const std::string& path);   // read only
std::shared_ptr<TStream> WriteFile(const std::string& path);  // created or truncated

// The file's size in bytes; -1 when it does not exist or is not a regular file.
std::int64_t FileSize(const std::string& path);
bool DeleteFile(const std::string& path);
bool FileExists(const std::string& path);
