/*
 * Turns seven pictures drawn as text into arrays of colour indexes and hands them out by system
 * icon or by the kind of file at a path. The conversion from characters to indexes runs at compile
 * time, so at run time a lookup only picks a table and wraps a pointer to it. SystemIconPicture
 * and FileIconPicture are the two ways in, and both go through PictureOf. The pictures point into
 * constant tables that live as long as the program, so callers neither free nor write them.
 */
#include "host/controls/icon_pictures.hpp"

#include "host/raster/bitmap.hpp"
#include "host/raster/color.hpp"

#include <array>
#include <sys/stat.h>

namespace host {
namespace {

// ---- the pictures
//
// One character a pixel: '.' is transparent, '0' to '9' and 'a' to 'f' are the standard
// colour indexes in hexadecimal (0 black, 1 blue, 2 green, 4 red, 6 brown, 7 light grey,
// 8 dark grey, e yellow, f white). Kept as text so that a picture can be read and touched up.
using PictureRows = std::array<const char[IconPicture::SIDE + 1], IconPicture::SIDE>;

// A blue disc with a white "i". Each source line holds two picture rows, the left one above the
// right one, so sixteen lines make the 32 rows. A row of more than 32 characters does not compile,
// while a shorter one is filled with zero characters, which CellOf turns into transparent pixels.
// The '8' pixels along the right and lower edge are the disc's shadow.
constexpr PictureRows INFORMATION_ROWS = {
    "................................", "...........00000000.............",
    ".........001111111100...........", ".......0011111111111100.........",
    "......011111111111111110........", ".....01111111111111111110.......",
    "....0111111111111111111110......", "...011111111111111111111110.....",
    "...01111111111ff111111111108....", "..011111111111ff1111111111108...",
    "..011111111111111111111111108...", ".01111111111111111111111111108..",
    ".011111111111fff11111111111108..", ".0111111111111ff111111111111088.",
    ".0111111111111ff111111111111088.", ".0111111111111ff111111111111088.",
    ".0111111111111ff111111111111088.", ".0111111111111ff111111111111088.",
    ".0111111111111ff111111111111088.", "..01111111111ffff11111111110888.",
    "..01111111111ffff11111111110888.", "...011111111111111111111110888..",
    "...011111111111111111111110888..", "....0111111111111111111110888...",
    ".....011111111111111111108888...", "......0111111111111111108888....",
    ".......00111111111111008888.....", "........800111111110088888......",
    ".........8800000000888888.......", "...........888888888888.........",
    ".............88888888...........", "................................",
};

// The same disc in green. The hook of the question mark ends at row 16, rows 17 and 18 stay plain,
// and rows 19 and 20 hold the dot.
constexpr PictureRows QUESTION_ROWS = {
    "................................", "...........00000000.............",
    ".........002222222200...........", ".......0022222222222200.........",
    "......022222222222222220........", ".....02222222222222222220.......",
    "....0222222222222222222220......", "...022222222222222222222220.....",
    "...02222222222ffff2222222208....", "..02222222222ffffff2222222208...",
    "..0222222222ff2222ff222222208...", ".02222222222ff2222ff2222222208..",
    ".02222222222222222ff2222222208..", ".0222222222222222ff222222222088.",
    ".022222222222222ff2222222222088.", ".02222222222222ff22222222222088.",
    ".02222222222222ff22222222222088.", ".022222222222222222222222222088.",
    ".022222222222222222222222222088.", "..0222222222222ff22222222220888.",
    "..0222222222222ff22222222220888.", "...022222222222222222222220888..",
    "...022222222222222222222220888..", "....0222222222222222222220888...",
    ".....022222222222222222208888...", "......0222222222222222208888....",
    ".......00222222222222008888.....", "........800222222220088888......",
    ".........8800000000888888.......", "...........888888888888.........",
    ".............88888888...........", "................................",
};

// A yellow triangle with a black outline and no shadow. The bar of the exclamation mark is four
// pixels wide at the top and two from row 14 on, and its dot is in rows 20 and 21. Here '0' is a
// drawn black pixel, not an empty one: only '.' lets the background through.
constexpr PictureRows WARNING_ROWS = {
    "................................", "................................",
    "................................", "...............00...............",
    "...............00...............", "..............0ee0..............",
    ".............00ee00.............", ".............0eeee0.............",
    "............00eeee00............", "............0eeeeee0............",
    "...........00e0000e00...........", "...........0ee0000ee0...........",
    "..........00ee0000ee00..........", "..........0eee0000eee0..........",
    ".........0eeeee00eeeee0.........", "........00eeeee00eeeee00........",
    "........0eeeeee00eeeeee0........", ".......00eeeeee00eeeeee00.......",
    ".......0eeeeeeeeeeeeeeee0.......", "......00eeeeeeeeeeeeeeee00......",
    "......0eeeeeeee00eeeeeeee0......", ".....00eeeeeeee00eeeeeeee00.....",
    ".....0eeeeeeeeeeeeeeeeeeee0.....", "....0eeeeeeeeeeeeeeeeeeeeee0....",
    "...00eeeeeeeeeeeeeeeeeeeeee00...", "...0eeeeeeeeeeeeeeeeeeeeeeee0...",
    "..00eeeeeeeeeeeeeeeeeeeeeeee00..", "..0eeeeeeeeeeeeeeeeeeeeeeeeee0..",
    ".000000000000000000000000000000.", "................................",
    "................................", "................................",
};

// The same disc in red, with a white cross from row 11 to row 20. The two halves of the cross
// mirror each other, so a change to one stroke needs the same change in the other.
constexpr PictureRows ERROR_ROWS = {
    "................................", "...........00000000.............",
    ".........004444444400...........", ".......0044444444444400.........",
    "......044444444444444440........", ".....04444444444444444440.......",
    "....0444444444444444444440......", "...044444444444444444444440.....",
    "...0444444444444444444444408....", "..044444444444444444444444408...",
    "..044444444444444444444444408...", ".0444444444ff444444ff444444408..",
    ".0444444444fff4444fff444444408..", ".04444444444fff44fff44444444088.",
    ".044444444444ffffff444444444088.", ".0444444444444ffff4444444444088.",
    ".0444444444444ffff4444444444088.", ".044444444444ffffff444444444088.",
    ".04444444444fff44fff44444444088.", "..044444444fff4444fff4444440888.",
    "..044444444ff444444ff4444440888.", "...044444444444444444444440888..",
    "...044444444444444444444440888..", "....0444444444444444444440888...",
    ".....044444444444444444408888...", "......0444444444444444408888....",
    ".......00444444444444008888.....", "........800444444440088888......",
    ".........8800000000888888.......", "...........888888888888.........",
    ".............88888888...........", "................................",
};

// A small window: a blue title bar with light grey boxes in it, a white area in rows 11 to 26, and
// a shadow in the last column and in row 29. It serves both as the application system icon and as
// the picture of an executable file, so an edit shows in both places.
constexpr PictureRows APPLICATION_ROWS = {
    "................................", "................................",
    "................................", ".fffffffffffffffffffffffffffff0.",
    ".f11111111111111111111111111110.", ".f177711111111111111177717771108",
    ".f177711111111111111177717771108", ".f177711111111111111177717771108",
    ".f111111111111111111111111111108", ".f777777777777777777777777777708",
    ".f788888888888888888888888887708", ".f78ffffffffffffffffffffffff7708",
    ".f78ffffffffffffffffffffffff7708", ".f78ffffffffffffffffffffffff7708",
    ".f78ffffffffffffffffffffffff7708", ".f78ffffffffffffffffffffffff7708",
    ".f78ffffffffffffffffffffffff7708", ".f78ffffffffffffffffffffffff7708",
    ".f78ffffffffffffffffffffffff7708", ".f78ffffffffffffffffffffffff7708",
    ".f78ffffffffffffffffffffffff7708", ".f78ffffffffffffffffffffffff7708",
    ".f78ffffffffffffffffffffffff7708", ".f78ffffffffffffffffffffffff7708",
    ".f78ffffffffffffffffffffffff7708", ".f78ffffffffffffffffffffffff7708",
    ".f78ffffffffffffffffffffffff7708", ".f777777777777777777777777777708",
    ".f000000000000000000000000000008", "...88888888888888888888888888888",
    "................................", "................................",
};

// A page with its upper right corner folded over. The fold grows by a pixel a row from row 3 to
// row 7 and is closed by the black line of row 8. The grey lines of writing stand on every third
// row from 12 to 27, the last one short.
constexpr PictureRows DOCUMENT_ROWS = {
    "................................", "......0000000000000.............",
    "......0fffffffffff00............", "......0fffffffffff070...........",
    "......0fffffffffff0770..........", "......0fffffffffff07770.........",
    "......0fffffffffff077770........", "......0fffffffffff0777770.......",
    "......0fffffffffff00000000......", "......0ffffffffffffffffff08.....",
    "......0ffffffffffffffffff08.....", "......0ffffffffffffffffff08.....",
    "......0ff88888888888888ff08.....", "......0ffffffffffffffffff08.....",
    "......0ffffffffffffffffff08.....", "......0ff88888888888888ff08.....",
    "......0ffffffffffffffffff08.....", "......0ffffffffffffffffff08.....",
    "......0ff88888888888888ff08.....", "......0ffffffffffffffffff08.....",
    "......0ffffffffffffffffff08.....", "......0ff88888888888888ff08.....",
    "......0ffffffffffffffffff08.....", "......0ffffffffffffffffff08.....",
    "......0ff88888888888888ff08.....", "......0ffffffffffffffffff08.....",
    "......0ffffffffffffffffff08.....", "......0ff888888888fffffff08.....",
    "......0ffffffffffffffffff08.....", "......0ffffffffffffffffff08.....",
    "......000000000000000000008.....", "................................",
};

// A folder with a brown back and tab in rows 5 to 11 and a yellow front in rows 12 to 26. The four
// empty rows at the top belong to the picture, since all of them share the 32 x 32 size.
constexpr PictureRows FOLDER_ROWS = {
    "................................", "................................",
    "................................", "................................",
    "...000000000....................", "..06666666660...................",
    "..066666666660..................", "..06666666666.0000000000000000..",
    "..06666666666666666666666666608.", "..06666666666666666666666666608.",
    "..06666666666666666666666666608.", "..06666666666666666666666666608.",
    "..0eeeeeeeeeeeeeeeeeeeeeeeeee08.", "..0eeeeeeeeeeeeeeeeeeeeeeeeee08.",
    "..0eeeeeeeeeeeeeeeeeeeeeeeeee08.", "..0eeeeeeeeeeeeeeeeeeeeeeeeee08.",
    "..0eeeeeeeeeeeeeeeeeeeeeeeeee08.", "..0eeeeeeeeeeeeeeeeeeeeeeeeee08.",
    "..0eeeeeeeeeeeeeeeeeeeeeeeeee08.", "..0eeeeeeeeeeeeeeeeeeeeeeeeee08.",
    "..0eeeeeeeeeeeeeeeeeeeeeeeeee08.", "..0eeeeeeeeeeeeeeeeeeeeeeeeee08.",
    "..0eeeeeeeeeeeeeeeeeeeeeeeeee08.", "..0eeeeeeeeeeeeeeeeeeeeeeeeee08.",
    "..0eeeeeeeeeeeeeeeeeeeeeeeeee08.", "..0eeeeeeeeeeeeeeeeeeeeeeeeee08.",
    "..0eeeeeeeeeeeeeeeeeeeeeeeeee08.", "..00000000000000000000000000008.",
    "...8888888888888888888888888888.", "................................",
    "................................", "................................",
};

using PictureCells = std::array<std::uint8_t, IconPicture::SIDE * IconPicture::SIDE>;

// Maps one character to its colour index: '7' gives 7 and 'e' gives 'e' - 'a' + 10 = 14.
// Everything else is transparent, so a capital 'E' or a mistyped character becomes a hole in the
// picture, not a compile error.
constexpr std::uint8_t CellOf(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<std::uint8_t>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<std::uint8_t>(c - 'a' + 10);
    }
    return TRANSPARENT_INDEX;
}

// Flattens the rows into one array, top row first, with pixel (x, y) at y * 32 + x. The top of the
// warning triangle at x = 15, y = 3 thus lands in cell 111. This order is the one IconPicture
// promises for its cells.
constexpr PictureCells CellsOf(const PictureRows& rows) {
    PictureCells cells{};
    for (int y = 0; y < IconPicture::SIDE; ++y) {
        for (int x = 0; x < IconPicture::SIDE; ++x) {
            cells[static_cast<std::size_t>(y * IconPicture::SIDE + x)] = CellOf(rows[y][x]);
        }
    }
    return cells;
}

// The tables have to stay at namespace scope: PictureOf hands out their addresses, and a table
// local to a function would be gone when its picture is used.
constexpr PictureCells INFORMATION_CELLS = CellsOf(INFORMATION_ROWS);
constexpr PictureCells QUESTION_CELLS = CellsOf(QUESTION_ROWS);
constexpr PictureCells WARNING_CELLS = CellsOf(WARNING_ROWS);
constexpr PictureCells ERROR_CELLS = CellsOf(ERROR_ROWS);
constexpr PictureCells APPLICATION_CELLS = CellsOf(APPLICATION_ROWS);
constexpr PictureCells DOCUMENT_CELLS = CellsOf(DOCUMENT_ROWS);
constexpr PictureCells FOLDER_CELLS = CellsOf(FOLDER_ROWS);

// Sets only the pointer. Width and height keep their defaults of 32, which fit because
// PictureCells is sized from the same SIDE.
IconPicture PictureOf(const PictureCells& cells) {
    IconPicture picture;
    picture.cells = cells.data();
    return picture;
}

} // namespace

IconPicture SystemIconPicture(SystemIcon icon) {
    switch (icon) {
    case SystemIcon::Information:
        return PictureOf(INFORMATION_CELLS);
    case SystemIcon::Question:
        return PictureOf(QUESTION_CELLS);
    case SystemIcon::Warning:
        return PictureOf(WARNING_CELLS);
    case SystemIcon::Error:
        return PictureOf(ERROR_CELLS);
    case SystemIcon::Application:
        return PictureOf(APPLICATION_CELLS);
    default:
        // None and any value without a picture come here. The result still has a width and height
        // of 32, so a caller has to test `cells` for null and not the size.
        return IconPicture{};
    }
}

// `picture` must not be null, since it is written without a test on every path that answers true.
bool FileIconPicture(const std::string& path, IconPicture* picture) {
    struct stat status {};
    // stat follows symbolic links, so a link shows the icon of its target, and a link to nothing
    // fails like a missing file. Any other failure of stat, such as a directory on the way that
    // may not be searched, also answers false.
    if (path.empty() || ::stat(path.c_str(), &status) != 0) {
        return false;
    }
    // Directories are tested first and by type, because their execute bits mean search permission
    // and say nothing about programs. A regular file needs just one of the three execute bits:
    // mode 0755 gives the application icon, 0644 the page. Devices, sockets and pipes get the page
    // whatever their bits are.
    if (S_ISDIR(status.st_mode)) {
        *picture = PictureOf(FOLDER_CELLS);
    } else if (S_ISREG(status.st_mode) && (status.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) {
        *picture = PictureOf(APPLICATION_CELLS);
    } else {
        *picture = PictureOf(DOCUMENT_CELLS);
    }
    return true;
}

} // namespace host
