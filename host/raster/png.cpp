/*
 * Converts framebuffers to PNG bytes or files and back, with packed 8-bit RGB as the form handed
 * to libpng. WritePng encodes fully in memory through EncodePng before it touches the output.
 * ReadPng goes from header to size check to pixels, so a refused image costs no pixel memory. Both
 * directions fill a local result first and hand it over as the last step, so the caller's object
 * changes only on success.
 */
#include "host/raster/png.hpp"

#include <cstring>
#include <vector>

#include "storage/output_file.hpp"

#include <png.h>

namespace host {

namespace {

// Beyond the size bound, a reader also bounds the pixel count: 16 million pixels (4096 x 4096)
// is far above any screen we write, and keeps a hostile file's allocation near 100 MB.
constexpr std::size_t MAX_READ_PIXELS = std::size_t{1} << 24;

} // namespace

bool EncodePng(const Framebuffer& framebuffer, std::string* png, std::string* error) {
    const int w = framebuffer.Width(), h = framebuffer.Height();
    if (w == 0 || h == 0) {
        *error = "an empty screen cannot be written as PNG";
        return false;
    }
    // Casting the width first makes the whole product std::size_t, so it cannot overflow int. A 2
    // x 2 screen needs 12 bytes.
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
    png_image image;
    // libpng's simplified interface wants the structure zeroed with its version set before the
    // first call, as its internal pointer must start out null.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGB;
    // The first call measures, the second writes.
    png_alloc_size_t size = 0;
    // With a null buffer libpng only stores the needed byte count in size. The row stride of 0
    // means rows lie back to back, which is how the loop above packed them.
    bool encoded =
        png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr) != 0;
    std::string bytes(encoded ? size : 0, '\0');
    encoded = encoded && png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0,
                                                   nullptr) != 0;
    const std::string message = image.message;
    png_image_free(&image);
    if (!encoded) {
        *error = "cannot make a PNG of the screen: " + message;
        return false;
    }
    // The second call sets size to the bytes really written, so the string is cut to that.
    bytes.resize(size);
    *png = std::move(bytes);
    return true;
}

bool WritePng(const Framebuffer& framebuffer, const std::string& path, std::string* error) {
    std::string png;
    // The && keeps the output untouched when encoding fails; error then holds the encoder's
    // reason.
    return EncodePng(framebuffer, &png, error) && VSK_OUTPUT_FILE(path).Write(png, error);
}

bool ReadPng(const std::string& path, Framebuffer* out, std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // This reads the header only, which gives the dimensions before any pixel buffer exists.
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        *error = "cannot read PNG \"" + path + "\": " + image.message;
        png_image_free(&image);
        return false;
    }
    const std::size_t w = image.width, h = image.height;
    // Each side is bounded before the product is formed, and the later tests run only when the
    // earlier ones pass.
    if (w == 0 || h == 0 || w > Framebuffer::MAX_SIZE || h > Framebuffer::MAX_SIZE ||
        w * h > MAX_READ_PIXELS) {
        *error = "PNG \"" + path + "\" is " + std::to_string(w) + " x " + std::to_string(h) +
                 " pixels, more than a screen may hold";
        png_image_free(&image);
        return false;
    }
    // The format must be set before PNG_IMAGE_SIZE, which derives the buffer size from it. It also
    // makes libpng convert whatever the file holds to three bytes per pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    // The output has no alpha channel, so libpng needs a background colour to compose transparent
    // pixels onto.
    png_color black{0, 0, 0};
    if (png_image_finish_read(&image, &black, rgb.data(), 0, nullptr) == 0) {
        *error = "cannot read PNG \"" + path + "\": " + image.message;
        png_image_free(&image);
        return false;
    }
    png_image_free(&image);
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
