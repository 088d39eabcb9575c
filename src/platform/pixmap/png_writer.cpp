// libpng reports errors by longjmp. The jump lands in EncodePng, and every frame it can cross
// (WritePng and libpng's own) holds only trivially destructible objects; whatever needs
// cleaning up lives in PngWriter and PendingFile, which belong to the caller's frame.
#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>
#include <vector>

#include "platform/pixmap/pixmap_io.h"

namespace {

// A temporary file beside the target that becomes the target on Commit and is removed otherwise.
class PendingFile {
  public:
    // Tries up to 100 names until one is free: for target "a.png" in process 77 the first is
    // "a.png.77-0.part", then "a.png.77-1.part". The name extends the target's own path, so the
    // later rename stays in one directory. When no file could be opened, Stream() is null.
    explicit PendingFile(const std::string& target) : target_(target) {
        for (int attempt = 0; attempt < 100 && !file_; ++attempt) {
            path_ =
                target + "." + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".part";
            // O_EXCL makes the open fail with EEXIST when the name is taken, so an existing file
            // is never written over. That error alone moves on to the next name; a missing
            // directory or a refused permission would fail the same way each time.
            const int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0) {
                if (errno == EEXIST) continue;
                break;
            }
            file_ = fdopen(fd, "wb");
            // Without a stream the descriptor has no other owner, so it is closed here.
            if (!file_) {
                close(fd);
                std::remove(path_.c_str());
                break;
            }
        }
    }
    ~PendingFile() {
        if (file_) std::fclose(file_);
        if (!committed_ && !path_.empty()) std::remove(path_.c_str());
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    std::FILE* Stream() const { return file_; }

    // Needs an open Stream() and may be called only once, since it closes the file.
    bool Commit() {
        // Buffered bytes may reach the disk only in fclose, so a full disk can show up here first;
        // its result therefore decides whether the rename happens. Clearing file_ keeps the
        // destructor from closing it again.
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        committed_ = closed && std::rename(path_.c_str(), target_.c_str()) == 0;
        return committed_;
    }

  private:
    std::string target_;
    std::string path_;
    std::FILE* file_ = nullptr;
    bool committed_ = false;
};

struct PngWriter {
    PngWriter(const TPixmap& image, std::FILE* file, int compression)
        : pixmap(image), stream(file), level(compression) {
        const int source = image.Format();
        // The format handed to libpng: BGR888 is reordered to RGB888, while A8 and BGRA8888 both
        // become RGBA8888.
        format = source == PF_I8                              ? PF_I8
                 : source == PF_RGB888 || source == PF_BGR888 ? PF_RGB888
                                                              : PF_RGBA8888;
        colorType = format == PF_I8       ? PNG_COLOR_TYPE_GRAY
                    : format == PF_RGB888 ? PNG_COLOR_TYPE_RGB
                                          : PNG_COLOR_TYPE_RGB_ALPHA;
        // Sized before libpng's structs exist: if this throws, the destructor does not run, and
        // there is nothing yet for it to free.
        row.resize(static_cast<std::size_t>(image.Width()) * BytesPerPixel(format));
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
        if (png) info = png_create_info_struct(png);
    }
    ~PngWriter() { png_destroy_write_struct(&png, &info); }
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // libpng does not allow an error handler to return, so this jumps to the point set in
    // EncodePng.
    [[noreturn]] static void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    static void OnWarning(png_structp, png_const_charp) {}

    const TPixmap& pixmap;
    std::FILE* stream;
    int level;
    int format;
    int colorType;
    std::vector<std::uint8_t> row;
    png_structp png = nullptr;
    png_infop info = nullptr;
};

// Called only under EncodePng's jump: no local here may need a destructor.
void WritePng(PngWriter& writer) {
    png_structp png = writer.png;
    const TPixmap& pixmap = writer.pixmap;
    png_init_io(png, writer.stream);
    png_set_compression_level(png, writer.level);
    png_set_IHDR(png, writer.info, static_cast<png_uint_32>(pixmap.Width()),
                 static_cast<png_uint_32>(pixmap.Height()), 8, writer.colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, writer.info);
    for (int y = 0; y < pixmap.Height(); ++y) {
        // Converts one row at a time into the shared buffer. Asking for each row's start steps
        // over row padding and, in a window, over the pixels outside it.
        ConvertPixels(pixmap.PixelPtr(0, y), pixmap.Format(), writer.row.data(), writer.format,
                      pixmap.Width());
        png_write_row(png, writer.row.data());
    }
    png_write_end(png, writer.info);
}

// The jump target must be in a frame that is still active when libpng fails, so setjmp sits here
// and the work is done one call deeper. Needs a non-null png.
bool EncodePng(PngWriter& writer) {
    if (setjmp(png_jmpbuf(writer.png))) return false;
    WritePng(writer);
    return true;
}

}  // namespace

bool SavePixmapPNG(const TPixmap& pixmap, const std::string& path, int level) {
    if (path.empty() || BytesPerPixel(pixmap.Format()) == 0) return false;
    try {
        PendingFile file(path);
        if (!file.Stream()) return false;
        bool written = false;
        {
            // The inner block destroys the writer before Commit closes the stream it points to.
            // Clamping turns level 12 into 9 and -1 into 0, so zlib's own default of -1 cannot be
            // asked for.
            PngWriter writer(pixmap, file.Stream(), std::clamp(level, 0, 9));
            // info is created only when png was, so this one test covers both.
            written = writer.info && EncodePng(writer);
        }
        return written && file.Commit();
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool SavePixmapPNG(const std::shared_ptr<TPixmap>& pixmap, const std::string& path, int level) {
    return pixmap && SavePixmapPNG(*pixmap, path, level);
}
