// PNG files (format 7), read only: libpng decodes them from memory to 8-bit RGBA, and each
// pixel becomes a cell by CellOfPixel (the nearest palette colour; transparent when its alpha
// is below 128). Every colour type, bit depth and interlacing libpng reads is read.
//
// The size is checked against IMAGE_MAX_CELLS from the header alone, before any pixel memory is
// allocated, so a hostile header cannot make the reader allocate more than an image holds.
// Windows icons that hold PNG data read it through DecodePngCells too.
#include "image/formats.hpp"

#include <cstring>
#include <png.h>

namespace vesk::image {

namespace {

constexpr std::size_t SIGNATURE_SIZE = 8;

// Frees libpng's state on every way out.
struct PngImage {
    png_image image;
    PngImage() {
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
    }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

} // namespace

bool IsPngSignature(const std::uint8_t* data, std::size_t size) {
    return size >= SIGNATURE_SIZE && png_sig_cmp(data, 0, SIGNATURE_SIZE) == 0;
}

int DecodePngCells(const std::uint8_t* data, std::size_t size, VSK_IMAGE* image, std::string* why) {
    if (!IsPngSignature(data, size))
        return IMAGE_ERROR_HEADER;
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, data, size))
        return Refuse(why, IMAGE_ERROR_INFORMATION,
                      std::string("the PNG header cannot be read: ") + png.image.message);
    const long long width = png.image.width, height = png.image.height;
    if (const int bad = CheckFileImageSize(width, height, why))
        return bad;
    png.image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(png.image));
    if (!png_image_finish_read(&png.image, nullptr, rgba.data(), 0, nullptr))
        return Refuse(why, IMAGE_ERROR_FILE,
                      std::string("the PNG pixels cannot be read: ") + png.image.message);
    VSK_IMAGE read = MakeImage(static_cast<int>(width), static_cast<int>(height));
    for (std::size_t i = 0; i < read.cells.size(); ++i)
        read.cells[i] = CellOfPixel(rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2], rgba[4 * i + 3]);
    *image = std::move(read);
    return 0;
}

int ReadPng(const std::vector<std::uint8_t>& bytes, VSK_IMAGE* image, std::string* why) {
    return DecodePngCells(bytes.data(), bytes.size(), image, why);
}

} // namespace vesk::image
