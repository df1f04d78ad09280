// The image the image editor works on: a rectangle of colour-index cells with its kind and,
// for pointers, its hot spot, made from and turned back into the stored image record
// (image/image.hpp) without loss. The tools (image_tools.hpp), the selection
// (image_selection.hpp) and the stroke history (stroke_history.hpp) change it; the image
// windows only show it and call them.
//
// Invariants, held by every operation: 1 <= width, height; width x height below
// IMAGE_MAX_CELLS; one cell per position; every cell 0..15 or IMAGE_TRANSPARENT. The hot spot
// is the record's as it was read (a record may hold any); SetHotSpot puts it on a cell.
//
// Not here: drawing on the screen, pointer tracking, the record's storage (image/).
#pragma once

#include "image/image.hpp"

#include <cstdint>
#include <vector>

// ---- cells and areas

struct DGN_CELL {
    int x = 0;
    int y = 0;
    bool operator==(const DGN_CELL&) const = default;
};

// A rectangle of cells (or of pixels), edges included; empty when right < left or bottom < top.
// The empty rectangle, which the tools answer when they changed nothing, is the default.
struct DGN_RECT {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool IsEmpty() const { return right < left || bottom < top; }
    int Width() const { return IsEmpty() ? 0 : right - left + 1; }
    int Height() const { return IsEmpty() ? 0 : bottom - top + 1; }
    bool Contains(int x, int y) const {
        return !IsEmpty() && x >= left && x <= right && y >= top && y <= bottom;
    }
    // Grows to hold `cell` (an empty rectangle becomes that cell).
    void Include(DGN_CELL cell);
    // Grows to hold `other`.
    void Include(const DGN_RECT& other);
    bool operator==(const DGN_RECT&) const = default;
};

// The rectangle spanned by two corners in any order.
DGN_RECT DGN_SpannedRect(DGN_CELL a, DGN_CELL b);
// The part of `a` inside `b`; the empty rectangle when they do not meet.
DGN_RECT DGN_Intersect(const DGN_RECT& a, const DGN_RECT& b);

// ---- sizes and colours

// The sizes the editor gives an image, in each direction (the size fields accept these).
constexpr int DGN_IMAGE_MIN_SIZE = 1;
constexpr int DGN_IMAGE_MAX_SIZE = 128;
// A size typed into a size field as the image takes it: 200 becomes 128, 0 (or less) 1.
int DGN_ClampImageSize(long long size);

// The colour of a new image's cells and of cells cleared by cut and resize.
constexpr std::uint8_t DGN_WHITE = 15;
// A colour as a cell holds it: a palette index 0..15 stays, anything else is transparent.
std::uint8_t DGN_CellColor(int color);

// ---- the image

class DGN_IMAGE_BUFFER {
public:
    // A width x height image (each clamped by DGN_ClampImageSize) of cells `fill`.
    DGN_IMAGE_BUFFER(int width, int height, std::uint8_t fill = DGN_WHITE,
                     std::uint16_t kind = IMAGE_BITMAP);
    // The image of a new image window: 32 x 32 for an icon, 16 x 16 otherwise, every cell
    // white, hot spot 0, 0.
    static DGN_IMAGE_BUFFER NewImage(std::uint16_t kind);
    // The image of a record: 0 with `*buffer` set, or IMAGE_ERROR_INFORMATION (IMAGE_ERROR_LIMIT
    // for one too large) with `*buffer` untouched when `image` is no valid image. Sizes above
    // DGN_IMAGE_MAX_SIZE that the record allows are kept: opening an image never cuts it.
    static int FromImage(const VSK_IMAGE& image, DGN_IMAGE_BUFFER* buffer);
    // The record of this image: FromImage(ToImage()) gives this image back, and
    // FromImage(image).ToImage() == image for every valid image.
    VSK_IMAGE ToImage() const;

    int Width() const { return imageWidth; }
    int Height() const { return imageHeight; }
    std::uint16_t ImageFlags() const { return imageFlags; }
    std::uint16_t Kind() const { return imageFlags & IMAGE_KINDS; }
    int HotSpotX() const { return hotSpotX; }
    int HotSpotY() const { return hotSpotY; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    DGN_RECT Bounds() const { return {0, 0, imageWidth - 1, imageHeight - 1}; }

    bool Inside(int x, int y) const {
        return x >= 0 && x < imageWidth && y >= 0 && y < imageHeight;
    }
    // The cell at x, y, which must be Inside.
    std::uint8_t Pixel(int x, int y) const { return pixels[Index(x, y)]; }
    // Sets the cell at x, y to DGN_CellColor(color). False, and nothing changes, outside the
    // image or when the cell already has that colour.
    bool SetCell(int x, int y, int color);

    // The pixels as the screen shows them: every transparent cell in `screenColor`.
    std::vector<std::uint8_t> ShownPixels(int screenColor) const;

    // This image at a new size; -1 keeps the current width or height, any other size is
    // clamped by DGN_ClampImageSize. The old cells are kept centred: in each direction the
    // common size is the smaller of old and new, taken from (old - common) / 2 and put at
    // (new - common) / 2; the other cells are white. Kind and hot spot stay as they are.
    DGN_IMAGE_BUFFER Resized(int width, int height) const;
    // -1 keeps the current value; any other is moved onto the image (0 to width - 1, 0 to
    // height - 1).
    void SetHotSpot(int x, int y);

    // The cells of `area` (cells outside the image white) as an image of its size, kind bitmap;
    // an empty area gives a 1 x 1 white image, and one of IMAGE_MAX_CELLS cells or more only
    // the part on this image.
    DGN_IMAGE_BUFFER Part(const DGN_RECT& area) const;

    bool operator==(const DGN_IMAGE_BUFFER&) const = default;

private:
    DGN_IMAGE_BUFFER() = default;
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(imageWidth) +
               static_cast<std::size_t>(x);
    }

    int imageWidth = 1;
    int imageHeight = 1;
    std::uint16_t imageFlags = IMAGE_BITMAP;
    int hotSpotX = 0;
    int hotSpotY = 0;
    // One byte per cell, top row first.
    std::vector<std::uint8_t> pixels = {DGN_WHITE};
};
