/*
 * Packs a framebuffer into rows of three bytes per pixel and hands them to libpng's simplified
 * png_image interface, and does the reverse when reading. Writing goes through a temporary file in
 * the target's directory: it is filled, flushed, synced and closed before it is renamed over the
 * target. Reading takes the header first, checks the size, and only then allocates and decodes.
 * Both functions store through `error` on failure without testing it, so it must point to a
 * string.
 */
#include "host/raster/png.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

// Beyond the size bound, a reader also bounds the pixel count: 16 million pixels (4096 x 4096)
// is far above any screen we write, and keeps a hostile file's allocation near 100 MB.
constexpr std::size_t MAX_READ_PIXELS = std::size_t{1} << 24;

// Reads errno, so it must be called before any cleanup such as close or unlink, which may change
// it.
std::string SystemError(const std::string& what, const std::string& path) {
    return what + " \"" + path + "\": " + std::strerror(errno);
}

} // namespace

bool WritePng(const Framebuffer& framebuffer, const std::string& path, std::string* error) {
    const int w = framebuffer.Width(), h = framebuffer.Height();
    if (w == 0 || h == 0) {
        *error = "an empty screen cannot be written as PNG";
        return false;
    }
    // The cast comes first so that the whole product is computed in std::size_t rather than int.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    std::uint8_t* out = rgb.data();
    for (int y = 0; y < h; ++y) {
        const Color* row = framebuffer.Row(y);
        for (int x = 0; x < w; ++x) {
            *out++ = Red(row[x]);
            *out++ = Green(row[x]);
            *out++ = Blue(row[x]);
        }
    }

    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        *error = SystemError("cannot create a file beside", path);
        return false;
    }
    // mkstemp makes the file private; a screenshot gets the permissions of any new file.
    const mode_t mask = umask(0);
    umask(mask);
    // With a umask of 022 this gives 0644.
    fchmod(fd, 0666 & ~mask);
    FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        *error = SystemError("cannot write", temporary);
        // No FILE took over the descriptor, so it is closed by hand; after a successful fdopen,
        // fclose does that.
        close(fd);
        unlink(temporary.c_str());
        return false;
    }

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng that the rows follow each other without padding, as the loop
    // above laid them out.
    const bool written = png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr) != 0;
    const std::string message = image.message;
    png_image_free(&image);
    // Syncing before the rename keeps a crash from leaving the target's name on a file whose data
    // never reached the disk.
    const bool flushed = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed) {
        *error = !written ? "cannot write PNG \"" + path + "\": " + message
                          : SystemError("cannot write", path);
        unlink(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        *error = SystemError("cannot replace", path);
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, Framebuffer* out, std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        *error = "cannot read PNG \"" + path + "\": " + image.message;
        png_image_free(&image);
        return false;
    }
    const std::size_t w = image.width, h = image.height;
    // The product is evaluated only when both sides have passed the MAX_SIZE test.
    if (w == 0 || h == 0 || w > Framebuffer::MAX_SIZE || h > Framebuffer::MAX_SIZE ||
        w * h > MAX_READ_PIXELS) {
        *error = "PNG \"" + path + "\" is " + std::to_string(w) + " x " + std::to_string(h) +
                 " pixels, more than a screen may hold";
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    // PNG_IMAGE_SIZE depends on the format, so the format must be set first.
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    png_color black{0, 0, 0};
    if (png_image_finish_read(&image, &black, rgb.data(), 0, nullptr) == 0) {
        *error = "cannot read PNG \"" + path + "\": " + image.message;
        png_image_free(&image);
        return false;
    }
    png_image_free(&image);
    // Filled apart from `out` and moved there last, which leaves the caller's framebuffer alone on
    // every failure.
    Framebuffer result(static_cast<int>(w), static_cast<int>(h));
    const std::uint8_t* in = rgb.data();
    for (std::size_t y = 0; y < h; ++y) {
        Color* row = result.Row(static_cast<int>(y));
        for (std::size_t x = 0; x < w; ++x, in += 3) {
            row[x] = Rgb(in[0], in[1], in[2]);
        }
    }
    *out = std::move(result);
    return true;
}

} // namespace host
