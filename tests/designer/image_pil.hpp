// What Python's PIL (the Debian package python3-pil) reads from an image file, as the text grid
// of image_grid.hpp: the outside reader against which the image tests check the files our code
// writes.
#pragma once

#include "designer_test_support.hpp"
#include "image_grid.hpp"

#include "image/image.hpp"

#include <fstream>
#include <sstream>
#include <string>

// Prints "W H" and then "R G B A" for every pixel, top row first, as PIL reads the file.
inline constexpr char PIL_DUMP[] = "import sys\n"
                                   "from PIL import Image\n"
                                   "im = Image.open(sys.argv[1]).convert('RGBA')\n"
                                   "print(im.size[0], im.size[1])\n"
                                   "for p in im.getdata():\n"
                                   "    print(*p)\n";

// The grid of `file` as PIL reads it: each pixel the palette colour it is ('_' for a pixel of
// alpha 0, '?' for a colour of none of the 16), each row ending in '\n'. Empty, with the reason
// in `error`, when PIL cannot read the file (or is missing).
inline std::string PilGrid(const std::string& file, std::string* error) {
    DesignerTempDir scratch;
    {
        std::ofstream script(scratch / "dump.py");
        script << PIL_DUMP;
    }
    const RunResult read =
        RunProgram({"/usr/bin/python3", scratch / "dump.py", file}, scratch.path);
    if (read.status != 0) {
        *error = "/usr/bin/python3 with PIL (the Debian package python3-pil) cannot read " + file +
                 ": " + read.err;
        return "";
    }
    std::istringstream out(read.out);
    int width = 0, height = 0;
    out >> width >> height;
    std::string grid;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int red = -1, green = -1, blue = -1, alpha = -1;
            out >> red >> green >> blue >> alpha;
            const std::uint8_t index =
                PaletteIndex(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                             static_cast<std::uint8_t>(blue));
            grid += alpha == 0                                   ? '_'
                    : alpha != 255 || index == IMAGE_TRANSPARENT ? '?'
                                                                 : GridChar(index);
        }
        grid += '\n';
    }
    return grid;
}
