// Images of the image-tool tests written as small text grids, one line per row: a hexadecimal
// digit is that colour, '.' white (15, the colour of a new image), '_' transparent. Grids read
// back the same way, so that a failing test shows the picture it got beside the one it wanted.
#pragma once

#include "designer/image/image_buffer.hpp"

#include <ostream>
#include <string>
#include <vector>

inline std::vector<std::string> GridRows(const std::string& text) {
    std::vector<std::string> rows(1);
    for (const char c : text)
        if (c == '\n')
            rows.emplace_back();
        else
            rows.back() += c;
    if (rows.back().empty())
        rows.pop_back();
    return rows;
}

inline int GridColor(char c) {
    if (c == '.')
        return DGN_WHITE;
    if (c == '_')
        return IMAGE_TRANSPARENT;
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The image of a grid; every row must be as long as the first.
inline DGN_IMAGE_BUFFER Grid(const std::string& text) {
    const std::vector<std::string> rows = GridRows(text);
    const int width = rows.empty() ? 1 : static_cast<int>(rows[0].size());
    DGN_IMAGE_BUFFER image(width, static_cast<int>(rows.size()));
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < width && x < static_cast<int>(rows[y].size()); ++x)
            image.SetCell(x, y, GridColor(rows[y][x]));
    return image;
}

inline char GridChar(std::uint8_t cell) {
    if (cell == DGN_WHITE)
        return '.';
    if (cell == IMAGE_TRANSPARENT)
        return '_';
    return "0123456789ABCDEF"[cell & 0x0F];
}

// The grid of an image, each row ending in '\n'.
inline std::string GridOf(const DGN_IMAGE_BUFFER& image) {
    std::string text;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x)
            text += GridChar(image.Pixel(x, y));
        text += '\n';
    }
    return text;
}

// The grid text as GridOf writes it (each row ending in '\n'), for comparing with GridOf.
inline std::string Picture(const std::string& text) {
    std::string picture;
    for (const std::string& row : GridRows(text))
        picture += row + "\n";
    return picture;
}

// The smallest rectangle holding every cell where two images of one size differ.
inline DGN_RECT DifferingArea(const DGN_IMAGE_BUFFER& a, const DGN_IMAGE_BUFFER& b) {
    DGN_RECT area;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                area.Include(DGN_CELL{x, y});
    return area;
}

inline std::ostream& operator<<(std::ostream& out, const DGN_RECT& r) {
    return out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}
