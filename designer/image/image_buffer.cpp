// The image value of the image editor; see image_buffer.hpp.
#include "designer/image/image_buffer.hpp"

#include <algorithm>

// ---- cells and areas

void DGN_RECT::Include(DGN_CELL cell) {
    // Edges belong to the rectangle, so one cell is a rectangle with left equal to right and top
    // equal to bottom.
    Include(DGN_RECT{cell.x, cell.y, cell.x, cell.y});
}

void DGN_RECT::Include(const DGN_RECT& other) {
    // An empty rectangle still carries coordinates. Merging the default one, whose left and top
    // are 0, would drag this rectangle's corner to 0, 0.
    if (other.IsEmpty())
        return;
    // The same holds the other way round: adding cell 5, 5 to the default rectangle through the
    // minima below would give 0..5 instead of 5..5.
    if (IsEmpty()) {
        *this = other;
        return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

DGN_RECT DGN_SpannedRect(DGN_CELL a, DGN_CELL b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

DGN_RECT DGN_Intersect(const DGN_RECT& a, const DGN_RECT& b) {
    if (a.IsEmpty() || b.IsEmpty())
        return {};
    const DGN_RECT common{std::max(a.left, b.left), std::max(a.top, b.top),
                          std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    // Areas that do not meet leave crossed edges, such as left 6 and right 3 for 0..3 against
    // 6..9. They are replaced by the default rectangle, so that every empty answer compares equal.
    return common.IsEmpty() ? DGN_RECT{} : common;
}

// ---- sizes and colours

int DGN_ClampImageSize(long long size) {
    // The clamp runs in 64 bits before the cast, so a number too large for int becomes the maximum
    // instead of wrapping.
    return static_cast<int>(std::clamp<long long>(size, DGN_IMAGE_MIN_SIZE, DGN_IMAGE_MAX_SIZE));
}

std::uint8_t DGN_CellColor(int color) {
    return color >= 0 && color < IMAGE_COLORS ? static_cast<std::uint8_t>(color)
                                              : IMAGE_TRANSPARENT;
}

// ---- the image

DGN_IMAGE_BUFFER::DGN_IMAGE_BUFFER(int width, int height, std::uint8_t fill, std::uint16_t kind)
    : imageWidth(DGN_ClampImageSize(width)), imageHeight(DGN_ClampImageSize(height)),
      imageFlags(kind) {
    // Uses the clamped members, not the parameters, so that the cell count agrees with the width
    // Index multiplies by.
    pixels.assign(static_cast<std::size_t>(imageWidth) * static_cast<std::size_t>(imageHeight),
                  DGN_CellColor(fill));
}

DGN_IMAGE_BUFFER DGN_IMAGE_BUFFER::NewImage(std::uint16_t kind) {
    const int size = (kind & IMAGE_ICON) ? 32 : 16;
    return DGN_IMAGE_BUFFER(size, size, DGN_WHITE, kind);
}

int DGN_IMAGE_BUFFER::FromImage(const VSK_IMAGE& image, DGN_IMAGE_BUFFER* buffer) {
    if (!IsValidImage(image))
        return CheckImageSize(image.width, image.height) == IMAGE_ERROR_LIMIT
                   ? IMAGE_ERROR_LIMIT
                   : IMAGE_ERROR_INFORMATION;
    // Starts from the private default image because the public constructor would clamp the size: a
    // record 200 cells wide stays 200 wide. `*buffer` is assigned only once the whole image is
    // built.
    DGN_IMAGE_BUFFER made;
    made.imageWidth = image.width;
    made.imageHeight = image.height;
    made.imageFlags = image.imageFlags;
    made.hotSpotX = image.hotSpotX;
    made.hotSpotY = image.hotSpotY;
    made.pixels = image.cells;
    *buffer = std::move(made);
    return 0;
}

VSK_IMAGE DGN_IMAGE_BUFFER::ToImage() const {
    VSK_IMAGE image;
    image.width = imageWidth;
    image.height = imageHeight;
    image.hotSpotX = hotSpotX;
    image.hotSpotY = hotSpotY;
    image.imageFlags = imageFlags;
    image.cells = pixels;
    return image;
}

// The result tells whether a cell really changed. The tools build their changed area from it, and
// DGN_Fill relies on it to queue a cell once.
bool DGN_IMAGE_BUFFER::SetCell(int x, int y, int color) {
    if (!Inside(x, y))
        return false;
    std::uint8_t& cell = pixels[Index(x, y)];
    // Converted before comparing, so that two different invalid colours both count as transparent
    // and the second changes nothing.
    const std::uint8_t value = DGN_CellColor(color);
    if (cell == value)
        return false;
    cell = value;
    return true;
}

std::vector<std::uint8_t> DGN_IMAGE_BUFFER::ShownPixels(int screenColor) const {
    std::vector<std::uint8_t> shown = pixels;
    // A screen colour that is no palette index would show nothing: it stays transparent.
    const std::uint8_t screen = DGN_CellColor(screenColor);
    std::replace(shown.begin(), shown.end(), IMAGE_TRANSPARENT, screen);
    return shown;
}

DGN_IMAGE_BUFFER DGN_IMAGE_BUFFER::Resized(int width, int height) const {
    // Only -1 bypasses the clamp, so an image 200 cells wide keeps its width when just the height
    // changes; -2 gives width 1.
    const int newWidth = width == -1 ? imageWidth : DGN_ClampImageSize(width);
    const int newHeight = height == -1 ? imageHeight : DGN_ClampImageSize(height);
    DGN_IMAGE_BUFFER resized;
    resized.imageWidth = newWidth;
    resized.imageHeight = newHeight;
    resized.imageFlags = imageFlags;
    resized.hotSpotX = hotSpotX;
    resized.hotSpotY = hotSpotY;
    resized.pixels.assign(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight),
                          DGN_WHITE);
    const int commonWidth = std::min(imageWidth, newWidth);
    const int commonHeight = std::min(imageHeight, newHeight);
    // In each direction one of the two offsets is 0. Growing from 16 to 32 reads from 0 and writes
    // at 8; shrinking from 32 to 16 reads from 8 and writes at 0. An odd difference leaves the
    // extra cell on the right or bottom: 5 to 8 writes at 1, with two white columns after it.
    const int fromX = (imageWidth - commonWidth) / 2, toX = (newWidth - commonWidth) / 2;
    const int fromY = (imageHeight - commonHeight) / 2, toY = (newHeight - commonHeight) / 2;
    for (int y = 0; y < commonHeight; ++y)
        for (int x = 0; x < commonWidth; ++x)
            resized.pixels[resized.Index(toX + x, toY + y)] = Pixel(fromX + x, fromY + y);
    return resized;
}

void DGN_IMAGE_BUFFER::SetHotSpot(int x, int y) {
    // Each coordinate is handled alone, so one can be set while the other is kept. The upper bound
    // is never below 0 because an image has at least one cell each way.
    if (x != -1)
        hotSpotX = std::clamp(x, 0, imageWidth - 1);
    if (y != -1)
        hotSpotY = std::clamp(y, 0, imageHeight - 1);
}

// The call to itself ends after one step, since the common area is no larger than this image; an
// area that misses the image arrives there empty and gives the 1 x 1 answer.
DGN_IMAGE_BUFFER DGN_IMAGE_BUFFER::Part(const DGN_RECT& area) const {
    if (area.IsEmpty())
        return DGN_IMAGE_BUFFER(1, 1);
    // An area too large for any image can only take what lies on this one.
    if (CheckImageSize(area.Width(), area.Height()) != 0)
        return Part(DGN_Intersect(area, Bounds()));
    DGN_IMAGE_BUFFER part;
    part.imageWidth = area.Width();
    part.imageHeight = area.Height();
    part.pixels.assign(static_cast<std::size_t>(part.imageWidth) *
                           static_cast<std::size_t>(part.imageHeight),
                       DGN_WHITE);
    // Cells keep their place relative to `area`, not to the common part. For columns 14..17 of a
    // 16-wide image, 14 and 15 land in columns 0 and 1, and columns 2 and 3 stay white.
    const DGN_RECT inside = DGN_Intersect(area, Bounds());
    for (int y = inside.top; y <= inside.bottom && !inside.IsEmpty(); ++y)
        for (int x = inside.left; x <= inside.right; ++x)
            part.pixels[part.Index(x - area.left, y - area.top)] = Pixel(x, y);
    return part;
}
