/*
 * Sizes, clears and writes the pixel buffer, clamping its dimensions and cutting each colour it
 * stores to 24 bits, so the top byte stays zero unless someone writes through Row or Data.
 */
#include "host/raster/framebuffer.hpp"

#include <algorithm>

namespace host {

Framebuffer::Framebuffer(int width, int height, Color fill) {
    Resize(width, height, fill);
}

Color Framebuffer::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    return Row(y)[x];
}

void Framebuffer::SetPixel(int x, int y, Color color) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        Row(y)[x] = color & 0xFFFFFF;
    }
}

void Framebuffer::Fill(Color color) {
    std::fill(pixels_.begin(), pixels_.end(), color & 0xFFFFFF);
}

void Framebuffer::Resize(int width, int height, Color fill) {
    // -5 by 10 becomes 0 by 10, which holds no pixels.
    width_ = std::clamp(width, 0, MAX_SIZE);
    height_ = std::clamp(height, 0, MAX_SIZE);
    pixels_.assign(static_cast<std::size_t>(width_) * height_, fill & 0xFFFFFF);
}

} // namespace host
