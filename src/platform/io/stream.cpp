/*
 * Reads and writes binary values and text lines over a C FILE. The numeric reads and writes go
 * through ReadLittleEndian and WriteLittleEndian to ReadBytes and WriteBytes, which cope with a
 * closed stream. The open functions hand out a shared TStream that owns the FILE until Close gives
 * it up. failed_ is never cleared, so the result of Close covers all earlier writes.
 */
#include "platform/io/stream.h"

#include <bit>
#include <cstring>
#include <filesystem>

#include "platform/core/text.h"

int TStream::ReadByte() {
    return static_cast<int>(ReadLittleEndian(1));
}
int TStream::ReadShort() {
    return static_cast<int>(ReadLittleEndian(2));
}
int TStream::ReadInt() {
    return static_cast<int>(static_cast<std::uint32_t>(ReadLittleEndian(4)));
}
std::int64_t TStream::ReadLong() {
    return static_cast<std::int64_t>(ReadLittleEndian(8));
}
float TStream::ReadFloat() {
    return std::bit_cast<float>(static_cast<std::uint32_t>(ReadLittleEndian(4)));
}
double TStream::ReadDouble() {
    return std::bit_cast<double>(ReadLittleEndian(8));
}

std::string TStream::ReadLine() {
    std::u16string line;
    if (!file_) return {};
    // A zero byte is consumed like the LF. Byte 0xE9 is taken as U+00E9. An empty line and the end
    // of the file both give "", so a loop has to test Eof.
    for (int c = std::fgetc(file_); c != EOF && c != '\n' && c != 0; c = std::fgetc(file_))
        if (c != '\r') line += static_cast<char16_t>(c);
    return ToUtf8(line);
}

std::string TStream::ReadString(std::size_t length) {
    std::string bytes(length, '\0');
    bytes.resize(ReadBytes(bytes.data(), length));
    return bytes;
}

std::size_t TStream::ReadBytes(void* buffer, std::size_t count) {
    return file_ ? std::fread(buffer, 1, count, file_) : 0;
}

void TStream::WriteByte(int value) {
    WriteLittleEndian(static_cast<std::uint32_t>(value), 1);
}
void TStream::WriteShort(int value) {
    WriteLittleEndian(static_cast<std::uint32_t>(value), 2);
}
void TStream::WriteInt(int value) {
    WriteLittleEndian(static_cast<std::uint32_t>(value), 4);
}
void TStream::WriteLong(std::int64_t value) {
    WriteLittleEndian(static_cast<std::uint64_t>(value), 8);
}
void TStream::WriteFloat(float value) {
    WriteLittleEndian(std::bit_cast<std::uint32_t>(value), 4);
}
void TStream::WriteDouble(double value) {
    WriteLittleEndian(std::bit_cast<std::uint64_t>(value), 8);
}

void TStream::WriteLine(std::string_view text) {
    std::string bytes;
    // U+00E9 is written as the byte 0xE9, which ReadLine turns back into the same character;
    // U+20AC keeps only 0xAC.
    for (char16_t unit : ToUtf16(text)) bytes += static_cast<char>(unit & 0xFF);
    bytes += "\r\n";
    WriteString(bytes);
}

void TStream::WriteString(std::string_view bytes) {
    WriteBytes(bytes.data(), bytes.size());
}

std::size_t TStream::WriteBytes(const void* buffer, std::size_t count) {
    const std::size_t written = file_ ? std::fwrite(buffer, 1, count, file_) : 0;
    if (written != count) failed_ = true;
    return written;
}

bool TStream::Eof() {
    if (!file_) return true;
    // C's end-of-file flag is set only once a read has run into the end, so this tries one byte
    // and puts it back.
    const int c = std::fgetc(file_);
    if (c == EOF) return true;
    std::ungetc(c, file_);
    return false;
}

std::int64_t TStream::Pos() {
    return file_ ? static_cast<std::int64_t>(std::ftell(file_)) : 0;
}

std::int64_t TStream::Size() {
    if (!file_) return 0;
    const long here = std::ftell(file_);
    std::fseek(file_, 0, SEEK_END);
    const long size = std::ftell(file_);
    std::fseek(file_, here, SEEK_SET);
    return size;
}

std::int64_t TStream::Seek(std::int64_t position) {
    if (!file_) return 0;
    std::fseek(file_, static_cast<long>(position < 0 ? 0 : position), SEEK_SET);
    return Pos();
}

bool TStream::Close() {
    if (!file_) return !failed_;
    // Buffered bytes may fail to reach the file only at this point, so a disk that filled up can
    // first show here.
    if (std::fclose(file_) != 0) failed_ = true;
    // fclose ends the FILE even when it fails; clearing the pointer keeps the destructor from
    // closing it again.
    file_ = nullptr;
    return !failed_;
}

std::uint64_t TStream::ReadLittleEndian(int bytes) {
    // Zeroed so that bytes missing at the end of the file count as 0: a lone 05 read by ReadInt
    // gives 5.
    unsigned char buffer[8] = {};
    ReadBytes(buffer, static_cast<std::size_t>(bytes));
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | buffer[i];
    return value;
}

void TStream::WriteLittleEndian(std::uint64_t value, int bytes) {
    unsigned char buffer[8];
    for (int i = 0; i < bytes; ++i) buffer[i] = static_cast<unsigned char>(value >> (8 * i));
    WriteBytes(buffer, static_cast<std::size_t>(bytes));
}

namespace {

std::shared_ptr<TStream> Open(const std::string& path, const char* mode) {
    std::FILE* file = std::fopen(path.c_str(), mode);
    return file ? std::make_shared<TStream>(file) : nullptr;
}

}  // namespace

std::shared_ptr<TStream> OpenFile(const std::string& path, bool readable, bool writeable) {
    // In update mode C wants a positioning call such as Seek when going from writing to reading or
    // back.
    if (readable && writeable) return Open(path, "r+b");
    if (writeable) return Open(path, "wb");
    return Open(path, "rb");
}

std::shared_ptr<TStream> ReadFile(const std::string& path) {
    return Open(path, "rb");
}
std::shared_ptr<TStream> WriteFile(const std::string& path) {
    return Open(path, "wb");
}

std::int64_t FileSize(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return -1;
    const auto size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<std::int64_t>(size);
}

bool DeleteFile(const std::string& path) {
    std::error_code error;
    // False also when there was nothing to delete; an empty directory is removed as well.
    return std::filesystem::remove(path, error);
}

bool FileExists(const std::string& path) {
    std::error_code error;
    // True for a directory too, where FileSize gives -1.
    return std::filesystem::exists(path, error);
}
