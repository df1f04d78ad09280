// See image_command_files.hpp.
#include "tools/vesk/image_command_files.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

namespace vesk::tool {

// Turns palette cells into RGBA pixels, four bytes each, and has libpng compress them in memory
// without touching a file. The cells must hold width times height entries, row after row, because
// libpng takes the extent from those two fields alone.
bool EncodePng(const VSK_IMAGE& image, std::vector<std::uint8_t>* png, std::string* error) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(image.cells.size() * 4);
    for (const std::uint8_t cell : image.cells) {
        // A transparent cell borrows the colour of entry 0, so its own number never indexes the
        // palette.
        const bool clear = cell >= IMAGE_COLORS;
        const VSK_PALETTE_ENTRY& color = imagePalette[clear ? 0 : cell];
        rgba.push_back(color.red);
        rgba.push_back(color.green);
        rgba.push_back(color.blue);
        rgba.push_back(clear ? 0 : 255);
    }
    png_image info;
    std::memset(&info, 0, sizeof info);
    info.version = PNG_IMAGE_VERSION;
    info.width = static_cast<png_uint_32>(image.width);
    info.height = static_cast<png_uint_32>(image.height);
    info.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // This call only measures, so that the buffer can be sized before the second call fills it.
    bool done = png_image_write_get_memory_size(info, size, 0, rgba.data(), 0, nullptr) != 0;
    if (done) {
        png->resize(size);
        done =
            png_image_write_to_memory(&info, png->data(), &size, 0, rgba.data(), 0, nullptr) != 0;
        png->resize(size);
    }
    if (!done)
        *error = info.message;
    png_image_free(&info);
    return done;
}

} // namespace vesk::tool
