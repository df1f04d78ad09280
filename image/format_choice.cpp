// Which reader or writer a file name asks for, and the image name an imported file gives.
// Names are compared in small letters and an extension counts wherever it occurs in the name
// ("a.bmp.txt" is a bitmap file), the first text of each table winning.
#include "image/image.hpp"

#include "storage/path.hpp"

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
                VSK_IMAGE* image) {
    if (!choice.format)
        return IMAGE_ERROR_HEADER;
    const int failed = ReadImage(choice.format, bytes, image);
    if (failed == 0 || !choice.fallbackFormat)
        return failed;
    return ReadImage(choice.fallbackFormat, bytes, image);
}

std::string ImageNameOf(const std::string& fileName) {
    const std::string base = BareFileName(fileName);
    return base.substr(0, base.find('.'));
}
