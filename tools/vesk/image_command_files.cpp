// See image_command_files.hpp.
#include "tools/vesk/image_command_files.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vesk::tool {

int WriteHostFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return errno;
    // mkstemp makes the file private; an exported image gets the permissions of any new file.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    int failed = 0;
    std::size_t done = 0;
    while (done < bytes.size() && failed == 0) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno != EINTR)
            failed = errno;
        else if (wrote > 0)
            done += static_cast<std::size_t>(wrote);
    }
    if (failed == 0 && fsync(fd) != 0)
        failed = errno;
    if (::close(fd) != 0 && failed == 0)
        failed = errno;
    if (failed == 0 && std::rename(temporary.c_str(), path.c_str()) != 0)
        failed = errno;
    if (failed != 0)
        unlink(temporary.c_str());
    return failed;
}

bool EncodePng(const VSK_IMAGE& image, std::vector<std::uint8_t>* png, std::string* error) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(image.cells.size() * 4);
    for (const std::uint8_t cell : image.cells) {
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
