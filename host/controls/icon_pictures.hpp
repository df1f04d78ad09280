// The host's own icon pictures: the system icons (information, question, warning, error,
// application) and the icons of files and folders that stand for a file name. Each is a
// 32 x 32 array of standard colour indexes (TRANSPARENT_INDEX where the background shows),
// drawn pixel by pixel so that it stays sharp at any integer scale of the screen.
//
// Not here: how a control places or scales a picture (static.cpp, the library's icon), and
// pointers made from pictures (pointer.hpp).
#pragma once

#include "host/controls/static.hpp"

#include <cstdint>
#include <string>

namespace host {

struct IconPicture {
    static constexpr int SIDE = 32;
    // SIDE x SIDE colour indexes, row after row from the top.
    const std::uint8_t* cells = nullptr;
    int width = SIDE;
    int height = SIDE;
};

// The picture of a system icon; null cells for SystemIcon::None.
IconPicture SystemIconPicture(SystemIcon icon);

// The picture the host shows for the file at `path` (the host's bytes, never converted): a
// folder for a directory, the application icon for an executable file, a page for any other
// file. False, and `picture` untouched, when nothing is at the path.
bool FileIconPicture(const std::string& path, IconPicture* picture);

} // namespace host
