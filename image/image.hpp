// Images as plain values: bitmaps, icons and mouse pointers of 16-colour cells, the palette, the
// image record kept in resource files, and the readers and writers of the image files other
// programs use (native, OS/2 bitmap / icon / pointer, Windows bitmap, Windows icon and cursor,
// XPM; PNG read only), with the choice of format from a file name. Files of more colours than
// the 16 are read by mapping each pixel to its nearest palette colour.
//
// Everything works on byte vectors; opening host files and showing images belong to the
// callers (the command-line tool, the image editor). Every reader treats its bytes as hostile
// and either answers 0 with a whole image or an error code with the image untouched.
#pragma once

#include "storage/storage.hpp"

#include <cstdint>
#include <string>
#include <vector>

// ---- the image value

// A cell value that is no palette index: the cell shows what lies behind the image.
constexpr std::uint8_t IMAGE_TRANSPARENT = 0xFF;

// The kind bits of `imageFlags`: what the readers found and what the writers write.
constexpr std::uint16_t IMAGE_BITMAP = 0x1000;
constexpr std::uint16_t IMAGE_ICON = 0x2000;
constexpr std::uint16_t IMAGE_POINTER = 0x4000;
constexpr std::uint16_t IMAGE_KINDS = IMAGE_BITMAP | IMAGE_ICON | IMAGE_POINTER;

// Every image holds fewer cells than this; readers refuse larger ones with IMAGE_ERROR_LIMIT.
constexpr long IMAGE_MAX_CELLS = 32768;

// Invariants of a valid image (IsValidImage): 1 <= width, height; width * height <
// IMAGE_MAX_CELLS; cells.size() == width * height; every cell is 0..15 or IMAGE_TRANSPARENT.
struct VSK_IMAGE {
    int width = 0;
    int height = 0;
    // Only pointers use the hot spot: cells from the top left.
    int hotSpotX = 0;
    int hotSpotY = 0;
    std::uint16_t imageFlags = IMAGE_BITMAP;
    // One byte per cell, top row first, each row left to right.
    std::vector<std::uint8_t> cells;

    std::uint8_t Cell(int x, int y) const {
        return cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)];
    }
    bool operator==(const VSK_IMAGE&) const = default;
};

// A width x height image of cells `fill`, kind bitmap.
VSK_IMAGE MakeImage(int width, int height, std::uint8_t fill = 0);
bool IsValidImage(const VSK_IMAGE& image);
// 0 when width x height may be an image, IMAGE_ERROR_INFORMATION for a size below 1, or
// IMAGE_ERROR_LIMIT for IMAGE_MAX_CELLS cells or more. Computed without overflow for any input.
int CheckImageSize(long long width, long long height);

// ---- the palette

struct VSK_PALETTE_ENTRY {
    const char* name;
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};
constexpr int IMAGE_COLORS = 16;
extern const VSK_PALETTE_ENTRY imagePalette[IMAGE_COLORS];
// The palette index of exactly this colour, or IMAGE_TRANSPARENT when it is none of the 16.
std::uint8_t PaletteIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
// The palette index nearest to this colour: the least squared distance of red, green and blue,
// the lower index when two are as near.
std::uint8_t NearestPaletteIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
// A pixel of a file of many colours is transparent when its alpha is below this.
constexpr std::uint8_t IMAGE_OPAQUE_ALPHA = 128;
// The cell of such a pixel: transparent below IMAGE_OPAQUE_ALPHA, else its nearest colour.
std::uint8_t CellOfPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                         std::uint8_t alpha);

// ---- error codes

// What readers and writers answer (0 is success): the numbers of the image codec, the last of
// them the storage's own limit code.
constexpr int IMAGE_ERROR_FILE = 1;                // the file ends early, or a host I/O error
constexpr int IMAGE_ERROR_HEADER = 12;             // not a file of this format
constexpr int IMAGE_ERROR_INFORMATION = 13;        // a header this code does not decode
constexpr int IMAGE_ERROR_LIMIT = VSK_ERROR_LIMIT; // IMAGE_MAX_CELLS cells or more
static_assert(IMAGE_ERROR_LIMIT == 14);

// A sentence for an image error code.
std::string ImageErrorText(int code);

// ---- file formats

enum VSK_IMAGE_FORMAT : int {
    IMAGE_FORMAT_OS2 = 1,            // OS/2 bitmap, icon or pointer (by the kind)
    IMAGE_FORMAT_WINDOWS_BITMAP = 2, // Windows bitmap
    IMAGE_FORMAT_WINDOWS_ICON = 4,   // Windows icon (kind icon) or cursor (anything else)
    IMAGE_FORMAT_XPM = 5,            // XPM text
    IMAGE_FORMAT_NATIVE = 6,         // width, height, cells
    IMAGE_FORMAT_PNG = 7,            // PNG, read only (through libpng)
};

// Reads the first image of `bytes` in `format`. 0 with `*image` set, or an error code with
// `*image` unchanged; then `reason`, when given, says what was refused and why where the code
// alone does not (that a bitmap's rows are run-length compressed, say), else is empty.
int ReadImage(int format, const std::vector<std::uint8_t>& bytes, VSK_IMAGE* image,
              std::string* reason = nullptr);
// Appends `image` to `bytes` in `format`, as its kind asks. An invalid image or an unknown
// format gives IMAGE_ERROR_INFORMATION and appends nothing.
int WriteImage(int format, const VSK_IMAGE& image, std::vector<std::uint8_t>* bytes);

// ---- choosing the format from a file name

struct VSK_IMAGE_IMPORT {
    std::string directory;  // "~UI_BITMAP", "~UI_ICON" or "~UI_MOUSE"; empty: no image file
    int format = 0;         // the reader tried first
    int fallbackFormat = 0; // tried on the original bytes when the first fails; 0: none
};
// By the first of ".vsk", ".xpm", ".cur", ".ptr", ".bmp", ".ico", ".png" that occurs anywhere
// in the lower-cased name.
VSK_IMAGE_IMPORT ChooseImportFormat(const std::string& fileName);

struct VSK_IMAGE_EXPORT {
    std::string fileName; // the name to make (".obmp"/".wbmp" -> ".bmp", ...); empty: none
    std::uint16_t kind = IMAGE_BITMAP;
    int format = 0;
};
VSK_IMAGE_EXPORT ChooseExportFormat(const std::string& fileName);

// Reads an image file's bytes by the choice: the first reader, then the fall-back. The kind
// comes from the file; the directory's kind wins when it is placed there (ImageForDirectory).
// When both fail, the first reader's code and reason stand unless it did not know the file's
// header. A file it did not know that looks like another format is refused with
// IMAGE_ERROR_HEADER and a reason naming that format ("the file is a GIF image, ...").
int ImportImage(const VSK_IMAGE_IMPORT& choice, const std::vector<std::uint8_t>& bytes,
                VSK_IMAGE* image, std::string* reason = nullptr);

// The image name an imported file gives: the name without its directory, cut at its first ".".
std::string ImageNameOf(const std::string& fileName);

// ---- the image record

constexpr const char* IMAGE_BITMAP_DIRECTORY = "~UI_BITMAP";
constexpr const char* IMAGE_ICON_DIRECTORY = "~UI_ICON";
constexpr const char* IMAGE_MOUSE_DIRECTORY = "~UI_MOUSE";

// The kind an image of `directory` has ("~UI_BITMAP" bitmap, "~UI_ICON" icon, "~UI_MOUSE"
// pointer; only the last path component counts), or 0 for any other directory.
std::uint16_t KindOfDirectory(const std::string& directory);
const char* DirectoryOfKind(std::uint16_t kind);
// `image` as it is stored in `directory`: its kind, and the hot spot kept only for pointers.
VSK_IMAGE ImageForDirectory(const VSK_IMAGE& image, const std::string& directory);

// The record: width, height (16-bit), the hot spot (16-bit x, y) when `withHotSpot`, the
// cells. Decoding answers 0 or an image error code; `exact` also refuses bytes after the cells.
int DecodeImageRecord(const std::vector<std::uint8_t>& bytes, bool withHotSpot, bool exact,
                      VSK_IMAGE* image);
int EncodeImageRecord(const VSK_IMAGE& image, bool withHotSpot, std::vector<std::uint8_t>* bytes);

// The record `name` of `directory` in a storage; the directory decides the hot spot and the
// kind. 0 or a storage error code: VSK_ERROR_INVALID for a record that is no valid image (or
// an invalid image to write), VSK_ERROR_LIMIT for one of IMAGE_MAX_CELLS cells or more.
int ReadImageRecord(VSK_STORAGE_READ_ONLY& storage, const std::string& directory,
                    const std::string& name, VSK_IMAGE* image);
// Stores the record (replacing one of that name), making the directory when it is missing.
int WriteImageRecord(VSK_STORAGE& storage, const std::string& directory, const std::string& name,
                     const VSK_IMAGE& image, std::uint16_t objectID = 0);
