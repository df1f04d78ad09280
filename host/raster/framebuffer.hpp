// The framebuffer: a rectangle of 32-bit pixels (0x00RRGGBB), row-major, top row first, rows
// contiguous with no padding. It owns its memory and nothing else.
//
// Not here: drawing (painter.hpp) and output to a file or a screen (png.hpp, the back ends).
#pragma once

#include <vector>

#include "host/raster/color.hpp"
#include "host/raster/geometry.hpp"

namespace host {

class Framebuffer {
public:
    // Sizes beyond MAX_SIZE are clamped to it and negative ones to 0, so a hostile size from a
    // file or a script cannot ask for an unbounded allocation.
    static constexpr int MAX_SIZE = 16384;

    Framebuffer() = default;
    Framebuffer(int width, int height, Color fill = 0x000000);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rect Bounds() const { return Rect{0, 0, width_, height_}; }
    // Pixels per row; rows follow each other without padding.
    int Stride() const { return width_; }

    Color* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const Color* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    Color* Data() { return pixels_.data(); }
    const Color* Data() const { return pixels_.data(); }

    // Outside the framebuffer Pixel answers 0 and SetPixel does nothing.
    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    void Fill(Color color);
    // New size; the content is cleared to `fill`.
    void Resize(int width, int height, Color fill = 0x000000);

    friend bool operator==(const Framebuffer&, const Framebuffer&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
};

} // namespace host
