// The image value, the palette, error texts and the dispatch to each format's reader and
// writer (image/formats.hpp).
#include "image/image.hpp"

#include "image/formats.hpp"

using namespace vesk::image;

// The position in this table is the cell value: cell 4 is red and cell 12 light red. Reordering
// the entries would recolour stored images. No two entries share a colour, so an exact match has
// one answer.
const VSK_PALETTE_ENTRY imagePalette[IMAGE_COLORS] = {
    {"black", 0x00, 0x00, 0x00},        {"blue", 0x00, 0x00, 0x80},
    {"green", 0x00, 0x80, 0x00},        {"cyan", 0x00, 0x80, 0x80},
    {"red", 0x80, 0x00, 0x00},          {"magenta", 0x80, 0x00, 0x80},
    {"brown", 0x80, 0x80, 0x00},        {"light_gray", 0xC0, 0xC0, 0xC0},
    {"dark_gray", 0x80, 0x80, 0x80},    {"light_blue", 0x00, 0x00, 0xFF},
    {"light_green", 0x00, 0xFF, 0x00},  {"light_cyan", 0x00, 0xFF, 0xFF},
    {"light_red", 0xFF, 0x00, 0x00},    {"light_magenta", 0xFF, 0x00, 0xFF},
    {"light_yellow", 0xFF, 0xFF, 0x00}, {"white", 0xFF, 0xFF, 0xFF},
};

// For a size that CheckImageSize refuses, the width and height are kept but the cells stay empty,
// so IsValidImage rejects the result. The fill is not checked: 16 would fill the image with cells
// that IsValidImage refuses.
VSK_IMAGE MakeImage(int width, int height, std::uint8_t fill) {
    VSK_IMAGE image;
    image.width = width;
    image.height = height;
    if (CheckImageSize(width, height) == 0)
        image.cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                           fill);
    return image;
}

int CheckImageSize(long long width, long long height) {
    // Tested before the limit, so 0 x 40000 answers IMAGE_ERROR_INFORMATION and the product below
    // only meets positive factors. There, 256 x 127 = 32512 passes and 256 x 128 = 32768 is
    // refused.
    if (width < 1 || height < 1)
        return IMAGE_ERROR_INFORMATION;
    // Each factor is checked first, so the product cannot overflow.
    if (width >= IMAGE_MAX_CELLS || height >= IMAGE_MAX_CELLS || width * height >= IMAGE_MAX_CELLS)
        return IMAGE_ERROR_LIMIT;
    return 0;
}

bool IsValidImage(const VSK_IMAGE& image) {
    if (CheckImageSize(image.width, image.height) != 0)
        return false;
    // The size check above has to come first: it keeps negative numbers out of these casts and the
    // product small.
    if (image.cells.size() !=
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return false;
    // Values 16 to 254 are refused because FourBitValue would alias them to palette colours; 16
    // would become 0, black.
    for (const std::uint8_t cell : image.cells)
        if (cell >= IMAGE_COLORS && cell != IMAGE_TRANSPARENT)
            return false;
    return true;
}

std::uint8_t PaletteIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    for (int i = 0; i < IMAGE_COLORS; ++i)
        if (imagePalette[i].red == red && imagePalette[i].green == green &&
            imagePalette[i].blue == blue)
            return static_cast<std::uint8_t>(i);
    return IMAGE_TRANSPARENT;
}

std::uint8_t NearestPaletteIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    int best = 0;
    // Marks that no entry was measured yet; a real distance is never negative, so entry 0 is
    // always taken first.
    long bestDistance = -1;
    for (int i = 0; i < IMAGE_COLORS; ++i) {
        const long dr = long{red} - imagePalette[i].red;
        const long dg = long{green} - imagePalette[i].green;
        const long db = long{blue} - imagePalette[i].blue;
        // At most 3 * 255 * 255 = 195075, which fits a long. A tie: red 64 with no green or blue
        // is 4096 from both black (0) and red (4), and black is kept.
        const long distance = dr * dr + dg * dg + db * db;
        // Strictly less: of two colours as near, the lower index stays.
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return static_cast<std::uint8_t>(best);
}

std::uint8_t CellOfPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                         std::uint8_t alpha) {
    // Alpha only decides between transparent and opaque, nothing is blended: 127 gives a
    // transparent cell, 128 the nearest colour of the unmixed red, green and blue.
    return alpha < IMAGE_OPAQUE_ALPHA ? IMAGE_TRANSPARENT : NearestPaletteIndex(red, green, blue);
}

std::string ImageErrorText(int code) {
    switch (code) {
    case 0:
        return "no error";
    case IMAGE_ERROR_FILE:
        return "the file ends early or cannot be read or written (error 1)";
    case IMAGE_ERROR_HEADER:
        return "bad file header: not an image file of this format (error 12)";
    case IMAGE_ERROR_INFORMATION:
        return "bad information header: a size, bit count, compression or layout that is not "
               "supported (error 13)";
    case IMAGE_ERROR_LIMIT:
        // The limit is spelled out here, so this text has to change together with IMAGE_MAX_CELLS.
        return "image too large: 32,768 cells or more (error 14)";
    default:
        return "error " + std::to_string(code);
    }
}

int ReadImage(int format, const std::vector<std::uint8_t>& bytes, VSK_IMAGE* image,
              std::string* reason) {
    // Cleared first because the XPM and native readers take no reason; a text left from an earlier
    // call would otherwise seem to explain their refusal.
    if (reason)
        reason->clear();
    switch (format) {
    case IMAGE_FORMAT_OS2:
        return ReadOs2(bytes, image, reason);
    case IMAGE_FORMAT_WINDOWS_BITMAP:
        return ReadWindowsBitmap(bytes, image, reason);
    case IMAGE_FORMAT_WINDOWS_ICON:
        return ReadWindowsIcon(bytes, image, reason);
    case IMAGE_FORMAT_XPM:
        return ReadXpm(bytes, image);
    case IMAGE_FORMAT_NATIVE:
        return ReadNative(bytes, image);
    case IMAGE_FORMAT_PNG:
        return ReadPng(bytes, image, reason);
    default:
        return IMAGE_ERROR_INFORMATION;
    }
}

int WriteImage(int format, const VSK_IMAGE& image, std::vector<std::uint8_t>* bytes) {
    // The writers return nothing and cannot refuse, so the image is checked before a byte is
    // appended. The size is then checked again only to pick the code: a wrong cell count or cell
    // value passes it and gives IMAGE_ERROR_INFORMATION.
    if (!IsValidImage(image))
        return CheckImageSize(image.width, image.height) == IMAGE_ERROR_LIMIT
                   ? IMAGE_ERROR_LIMIT
                   : IMAGE_ERROR_INFORMATION;
    switch (format) {
    case IMAGE_FORMAT_OS2:
        WriteOs2(image, bytes);
        return 0;
    case IMAGE_FORMAT_WINDOWS_BITMAP:
        WriteWindowsBitmap(image, bytes);
        return 0;
    case IMAGE_FORMAT_WINDOWS_ICON:
        WriteWindowsIcon(image, bytes);
        return 0;
    case IMAGE_FORMAT_XPM:
        WriteXpm(image, bytes);
        return 0;
    case IMAGE_FORMAT_NATIVE:
        WriteNative(image, bytes);
        return 0;
    // IMAGE_FORMAT_PNG ends here too, since it has no writer.
    default:
        return IMAGE_ERROR_INFORMATION;
    }
}

std::uint8_t vesk::image::FourBitValue(std::uint8_t cell) {
    // Palette indexes pass unchanged, but 0xFF and 15 both give 15, so transparency must be taken
    // from the cell itself, not from this value.
    return static_cast<std::uint8_t>(cell & 0x0F);
}

int vesk::image::Refuse(std::string* why, int code, const std::string& sentence) {
    if (why)
        *why = sentence;
    return code;
}

int vesk::image::CheckFileImageSize(long long width, long long height, std::string* why) {
    const int bad = CheckImageSize(width, height);
    // A size below 1 returns its code with the reason left as it was; only the limit gets a
    // sentence.
    if (bad != IMAGE_ERROR_LIMIT)
        return bad;
    return Refuse(why, bad,
                  "the image in the file is " + std::to_string(width) + " x " +
                      std::to_string(height) + " pixels");
}
