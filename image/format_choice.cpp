// Which reader or writer a file name asks for, the image name an imported file gives, and what
// an import says of a file that no reader of its name takes. Names are compared in small
// letters and an extension counts wherever it occurs in the name ("a.bmp.txt" is a bitmap
// file), the first text of each table winning.
#include "image/image.hpp"

#include "storage/path.hpp"

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(const std::string& text) {
    std::string lower = text;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

struct ImportRow {
    const char* text;
    const char* directory;
    int format;
    int fallbackFormat;
};

const ImportRow IMPORTS[] = {
    {".vsk", IMAGE_BITMAP_DIRECTORY, IMAGE_FORMAT_NATIVE, 0},
    {".xpm", IMAGE_BITMAP_DIRECTORY, IMAGE_FORMAT_XPM, 0},
    {".cur", IMAGE_MOUSE_DIRECTORY, IMAGE_FORMAT_WINDOWS_ICON, 0},
    {".ptr", IMAGE_MOUSE_DIRECTORY, IMAGE_FORMAT_OS2, 0},
    {".bmp", IMAGE_BITMAP_DIRECTORY, IMAGE_FORMAT_WINDOWS_BITMAP, IMAGE_FORMAT_OS2},
    {".ico", IMAGE_ICON_DIRECTORY, IMAGE_FORMAT_WINDOWS_ICON, IMAGE_FORMAT_OS2},
    {".png", IMAGE_BITMAP_DIRECTORY, IMAGE_FORMAT_PNG, 0},
};

struct ExportRow {
    const char* text;
    const char* madeAs; // the extension written in place of `text`; null: the name as it is
    std::uint16_t kind;
    int format;
};

const ExportRow EXPORTS[] = {
    {".vsk", nullptr, IMAGE_BITMAP, IMAGE_FORMAT_NATIVE},
    {".xpm", nullptr, IMAGE_BITMAP, IMAGE_FORMAT_XPM},
    {".cur", nullptr, IMAGE_POINTER, IMAGE_FORMAT_WINDOWS_ICON},
    {".ptr", nullptr, IMAGE_POINTER, IMAGE_FORMAT_OS2},
    {".bmp", nullptr, IMAGE_BITMAP, IMAGE_FORMAT_OS2},
    {".obmp", ".bmp", IMAGE_BITMAP, IMAGE_FORMAT_OS2},
    {".wbmp", ".bmp", IMAGE_BITMAP, IMAGE_FORMAT_WINDOWS_BITMAP},
    {".ico", nullptr, IMAGE_ICON, IMAGE_FORMAT_OS2},
    {".oico", ".ico", IMAGE_ICON, IMAGE_FORMAT_OS2},
    {".wico", ".ico", IMAGE_ICON, IMAGE_FORMAT_WINDOWS_ICON},
};

// What a file that no reader of its name knows looks like, by its first bytes, when that is
// a format other than the ones tried; empty when nothing else is recognised.
std::string LooksLike(const std::vector<std::uint8_t>& bytes, const VSK_IMAGE_IMPORT& choice) {
    struct Magic {
        std::string start;
        int format; // the reader of such files; 0: none
        const char* sentence;
    };
    const Magic magics[] = {
        {"\x89PNG\r\n\x1a\n", IMAGE_FORMAT_PNG, "the file is a PNG image: name it .png"},
        {"GIF8", 0, "the file is a GIF image, which is not read: save it as PNG"},
        {"\xFF\xD8\xFF", 0, "the file is a JPEG image, which is not read: save it as PNG"},
        {"BM", IMAGE_FORMAT_WINDOWS_BITMAP, "the file is a bitmap: name it .bmp"},
        {"/* XPM */", IMAGE_FORMAT_XPM, "the file is an XPM image: name it .xpm"},
        {std::string("\0\0\1\0", 4), IMAGE_FORMAT_WINDOWS_ICON,
         "the file is a Windows icon: name it .ico"},
        {std::string("\0\0\2\0", 4), IMAGE_FORMAT_WINDOWS_ICON,
         "the file is a Windows cursor: name it .cur"},
    };
    for (const Magic& magic : magics) {
        const bool tried = magic.format != 0 &&
                           (magic.format == choice.format || magic.format == choice.fallbackFormat);
        if (!tried && bytes.size() >= magic.start.size() &&
            std::equal(magic.start.begin(), magic.start.end(), bytes.begin(),
                       [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }))
            return magic.sentence;
    }
    return "";
}

} // namespace

VSK_IMAGE_IMPORT ChooseImportFormat(const std::string& fileName) {
    const std::string lower = Lower(fileName);
    for (const ImportRow& row : IMPORTS)
        if (lower.find(row.text) != std::string::npos)
            return {row.directory, row.format, row.fallbackFormat};
    return {};
}

VSK_IMAGE_EXPORT ChooseExportFormat(const std::string& fileName) {
    const std::string lower = Lower(fileName);
    for (const ExportRow& row : EXPORTS) {
        const std::size_t at = lower.find(row.text);
        if (at == std::string::npos)
            continue;
        VSK_IMAGE_EXPORT choice{fileName, row.kind, row.format};
        if (row.madeAs)
            choice.fileName.replace(at, std::string(row.text).size(), row.madeAs);
        return choice;
    }
    return {};
}

int ImportImage(const VSK_IMAGE_IMPORT& choice, const std::vector<std::uint8_t>& bytes,
                VSK_IMAGE* image, std::string* reason) {
    if (reason)
        reason->clear();
    if (!choice.format)
        return IMAGE_ERROR_HEADER;
    std::string why;
    const int first = ReadImage(choice.format, bytes, image, &why);
    int failed = first;
    if (first != 0 && choice.fallbackFormat) {
        std::string fallbackWhy;
        const int second = ReadImage(choice.fallbackFormat, bytes, image, &fallbackWhy);
        // The first reader's refusal stands unless it did not know the header at all.
        if (second == 0 || first == IMAGE_ERROR_HEADER) {
            failed = second;
            why = std::move(fallbackWhy);
        }
    }
    // A file the first reader does not know, of a format that was not tried, is named by what
    // it is, whatever the fall-back made of it.
    if (first == IMAGE_ERROR_HEADER && failed != 0) {
        if (std::string other = LooksLike(bytes, choice); !other.empty()) {
            failed = IMAGE_ERROR_HEADER;
            why = std::move(other);
        }
    }
    if (reason && failed != 0)
        *reason = std::move(why);
    return failed;
}

std::string ImageNameOf(const std::string& fileName) {
    const std::string base = BareFileName(fileName);
    return base.substr(0, base.find('.'));
}
