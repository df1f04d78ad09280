// `vesk image`: images of a resource file to and from image files, listed, and shown as PNG.
//
//   image import FILE IMAGEFILE [--kind bitmap|icon|mouse] [--name NAME] [--backups N]
//     (.vsk .xpm .cur .ptr .bmp .ico .png; more colours than the 16 take the nearest)
//   image export FILE KIND NAME OUTFILE [--format vsk|xpm|cur|ptr|obmp|wbmp|oico|wico]
//   image ls FILE
//   image show FILE KIND NAME -o OUT.png
//
// Import reads and decodes the whole image file before the resource file is opened, and saves
// only after the record is written, so a failed import leaves the resource file (and any image
// of that name) exactly as it was. Export and show write beside their target and rename.
#include "tools/vesk/image_command_files.hpp"
#include "tools/vesk/input_file.hpp"
#include "tools/vesk/tool.hpp"

#include "image/image.hpp"
#include "storage/directory.hpp"

#include <cstdio>
#include <memory>

namespace vesk::tool {

namespace {

// The directory a KIND word names, or "" for none.
std::string DirectoryOfWord(const std::string& word) {
    // The match is exact and case-sensitive. Callers test for the empty result and turn it into
    // the FailKind message, so a new kind needs a branch here as well as one in WordOfDirectory.
    if (word == "bitmap")
        return IMAGE_BITMAP_DIRECTORY;
    if (word == "icon")
        return IMAGE_ICON_DIRECTORY;
    if (word == "mouse")
        return IMAGE_MOUSE_DIRECTORY;
    return "";
}

// Goes back from a directory to the word that DirectoryOfWord accepts, for the output of import
// and ls. A directory of no known kind falls to the default and prints as "bitmap".
const char* WordOfDirectory(const std::string& directory) {
    switch (KindOfDirectory(directory)) {
    case IMAGE_ICON:
        return "icon";
    case IMAGE_POINTER:
        return "mouse";
    default:
        return "bitmap";
    }
}

// "KIND NAME W x H", and for a pointer " hot spot X, Y".
std::string ImageLine(const std::string& directory, const std::string& name,
                      const VSK_IMAGE& image) {
    std::string line = std::string(WordOfDirectory(directory)) + " " + name + " " +
                       std::to_string(image.width) + " x " + std::to_string(image.height);
    if (image.imageFlags == IMAGE_POINTER)
        line +=
            " hot spot " + std::to_string(image.hotSpotX) + ", " + std::to_string(image.hotSpotY);
    return line + "\n";
}

// What an export wrote, as "a Windows bitmap". ".bmp" and ".ico" give the OS/2 bitmap and icon,
// as they always have here, but most programs read only the Windows forms: the sentence names
// the choice that gives those.
std::string WrittenAs(const VSK_IMAGE_EXPORT& choice) {
    const bool pointer = choice.kind == IMAGE_POINTER;
    const bool icon = choice.kind == IMAGE_ICON;
    switch (choice.format) {
    case IMAGE_FORMAT_NATIVE:
        return "a native image file";
    case IMAGE_FORMAT_XPM:
        return "an XPM image";
    case IMAGE_FORMAT_WINDOWS_BITMAP:
        return "a Windows bitmap";
    case IMAGE_FORMAT_WINDOWS_ICON:
        return icon ? "a Windows icon" : "a Windows cursor";
    case IMAGE_FORMAT_OS2:
        if (pointer)
            return "an OS/2 pointer";
        return icon ? "an OS/2 icon (most programs read Windows icons: name the file .wico or "
                      "give --format wico)"
                    : "an OS/2 bitmap (most programs read Windows bitmaps: name the file .wbmp "
                      "or give --format wbmp)";
    default:
        return "format " + std::to_string(choice.format);
    }
}

int FailKind(const std::string& word) {
    return Fail("image: the kind is bitmap, icon or mouse, not \"" + word + "\".");
}

// Refuses options that the subcommand does not take.
bool OnlyOptions(const Arguments& arguments, const std::set<std::string>& allowed) {
    // The parser knows one option set for the whole image command, so something like "image ls
    // FILE --format xpm" gets past it. This check narrows the set for each subcommand and stops at
    // the first option that does not belong.
    for (const auto& [option, value] : arguments.options)
        if (!allowed.count(option)) {
            Fail("image " + arguments.operands[0] + ": the option " + option +
                 " does not apply (vesk --help shows how to use it).");
            return false;
        }
    return true;
}

// The count includes the subcommand word itself: "import FILE IMAGEFILE" is 3. The parser only
// bounds the total at 2 to 5, so the subcommands rely on this check before they index the
// operands.
bool OperandCount(const Arguments& arguments, std::size_t count) {
    if (arguments.operands.size() == count)
        return true;
    Fail("image " + arguments.operands[0] + ": " +
         (arguments.operands.size() < count ? "too few" : "too many") +
         " arguments (vesk --help shows how to use it).");
    return false;
}

// For codes that ImageErrorText explains, from decoding and encoding. Storage and system failures
// go through FailAt or ErrorText instead.
std::string ImageFailure(const std::string& file, const std::string& what, int code) {
    return file + ": " + what + ": " + ImageErrorText(code);
}

// Reads the record named on the command line: 0, or 1 after a message.
int LoadRecord(VSK_STORAGE_READ_ONLY& storage, const std::string& file,
               const std::string& directory, const std::string& name, VSK_IMAGE* image) {
    const int failed = ReadImageRecord(storage, directory, name, image);
    return failed == 0 ? 0 : FailAt(file, directory + "~" + name, failed);
}

// The image that operands FILE KIND NAME (the second to fourth) name: 0, or 1 after a message.
int LoadNamedImage(const Arguments& arguments, VSK_IMAGE* image) {
    // Indexes up to operands[3], so the caller must have checked the operand count first; Export
    // requires 5 and Show requires 4.
    const std::string& file = arguments.operands[1];
    const std::string directory = DirectoryOfWord(arguments.operands[2]);
    if (directory.empty())
        return FailKind(arguments.operands[2]);
    // The storage lives only until this function returns, while the callers go on using the image.
    // Nothing in the loaded image may therefore depend on the open storage.
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    if (storage.error)
        return FailAt(file, "", storage.error);
    return LoadRecord(storage, file, directory, arguments.operands[3], image);
}

int Import(const Arguments& arguments) {
    if (!OperandCount(arguments, 3) || !OnlyOptions(arguments, {"--kind", "--name", "--backups"}))
        return 1;
    const std::string& file = arguments.operands[1];
    const std::string& imageFile = arguments.operands[2];
    long backups = 0;
    if (!OptionNumber(arguments, "--backups", 0, VSK_STORAGE::MAX_BACKUPS, 0, &backups))
        return 1;
    const VSK_IMAGE_IMPORT choice = ChooseImportFormat(imageFile);
    if (!choice.format)
        return Fail(imageFile + ": not an image file (the name has none of .vsk, .xpm, .cur, "
                                ".ptr, .bmp, .ico, .png)");
    std::string directory = choice.directory;
    if (const auto kind = arguments.options.find("--kind"); kind != arguments.options.end()) {
        directory = DirectoryOfWord(kind->second);
        if (directory.empty())
            return FailKind(kind->second);
    }
    const auto named = arguments.options.find("--name");
    const std::string name =
        named != arguments.options.end() ? named->second : ImageNameOf(imageFile);
    if (name.empty() || name.size() > static_cast<std::size_t>(vesk::format::MAX_NAME_LENGTH) ||
        name.find('~') != std::string::npos || name == "." || name == "..")
        return Fail(imageFile + ": \"" + name +
                    "\" cannot name an image (1 to 64 characters, no \"~\"; see --name)");

    std::vector<std::uint8_t> bytes;
    if (const std::string problem = ReadInputFile(imageFile, MAX_IMAGE_FILE, &bytes);
        !problem.empty())
        return Fail(imageFile + ": cannot read: " + problem);
    VSK_IMAGE image;
    std::string reason;
    if (const int failed = ImportImage(choice, bytes, &image, &reason))
        return Fail(ImageFailure(imageFile, "cannot import", failed) +
                    (reason.empty() ? "" : ": " + reason));

    VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_OPEN_OR_CREATE);
    if (storage.error)
        return FailAt(file, "", storage.error);
    const VSK_IMAGE placed = ImageForDirectory(image, directory);
    const std::string path = directory + "~" + name;
    if (const int failed = WriteImageRecord(storage, directory, name, placed))
        return FailAt(file, path, failed);
    if (storage.Save(static_cast<int>(backups)) != 0)
        return Fail(file + ": cannot save: " + ErrorText(storage.error));
    HeldOutput out;
    out.Add(ImageLine(directory, name, placed));
    return out.Write();
}

int Export(const Arguments& arguments) {
    if (!OperandCount(arguments, 5) || !OnlyOptions(arguments, {"--format"}))
        return 1;
    const std::string& outFile = arguments.operands[4];
    VSK_IMAGE_EXPORT choice = ChooseExportFormat(outFile);
    if (const auto format = arguments.options.find("--format"); format != arguments.options.end()) {
        const VSK_IMAGE_EXPORT byFormat = ChooseExportFormat("." + format->second);
        if (!byFormat.format || format->second.find('.') != std::string::npos)
            return Fail("image export: the format is one of vsk, xpm, cur, ptr, obmp, wbmp, "
                        "oico, wico, not \"" +
                        format->second + "\".");
        choice = {outFile, byFormat.kind, byFormat.format};
    }
    if (!choice.format)
        return Fail(outFile + ": the name has none of .vsk, .xpm, .cur, .ptr, .bmp, .obmp, "
                              ".wbmp, .ico, .oico, .wico (or give --format)");

    if (RefuseSameFile(arguments.operands[1], choice.fileName))
        return 1;
    VSK_IMAGE image;
    if (LoadNamedImage(arguments, &image))
        return 1;
    image.imageFlags = choice.kind;
    std::vector<std::uint8_t> bytes;
    if (const int failed = WriteImage(choice.format, image, &bytes))
        return Fail(ImageFailure(choice.fileName, "cannot export", failed));
    if (WriteOutput(choice.fileName, std::string(bytes.begin(), bytes.end())))
        return 1;
    HeldOutput out;
    out.Add("wrote " + choice.fileName + " as " + WrittenAs(choice) + "\n");
    return out.Write();
}

int List(const Arguments& arguments) {
    if (!OperandCount(arguments, 2) || !OnlyOptions(arguments, {}))
        return 1;
    const std::string& file = arguments.operands[1];
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    if (storage.error)
        return FailAt(file, "", storage.error);
    HeldOutput out;
    int status = 0;
    for (const char* directory :
         {IMAGE_BITMAP_DIRECTORY, IMAGE_ICON_DIRECTORY, IMAGE_MOUSE_DIRECTORY}) {
        std::vector<std::string> names;
        {
            std::unique_ptr<VSK_STORAGE_DIRECTORY> listing(storage.OpenDirectoryListing(directory));
            if (!listing) {
                // A file without images of this kind has no such directory.
                storage.error = 0;
                continue;
            }
            while (listing->ReadEntry())
                if (std::string(listing->name) != "." && std::string(listing->name) != "..")
                    names.push_back(listing->name);
            if (listing->error)
                return FailAt(file, directory, listing->error);
        }
        for (const std::string& name : names) {
            VSK_IMAGE image;
            if (LoadRecord(storage, file, directory, name, &image)) {
                status = 1;
                continue;
            }
            out.Add(ImageLine(directory, name, image));
        }
    }
    // A record that cannot be read fails the whole listing, after naming every such record.
    return status == 0 ? out.Write() : status;
}

int Show(const Arguments& arguments) {
    if (!OperandCount(arguments, 4) || !OnlyOptions(arguments, {"-o"}))
        return 1;
    const auto out = arguments.options.find("-o");
    if (out == arguments.options.end())
        return Fail("image show: -o OUT.png names the file to write.");
    if (RefuseSameFile(arguments.operands[1], out->second))
        return 1;
    VSK_IMAGE image;
    if (LoadNamedImage(arguments, &image))
        return 1;
    std::vector<std::uint8_t> png;
    std::string error;
    if (!EncodePng(image, &png, &error))
        return Fail(out->second + ": cannot make the PNG: " + error);
    if (WriteOutput(out->second, std::string(png.begin(), png.end())))
        return 1;
    return 0;
}

} // namespace

// For this command operands[0] is the subcommand and FILE comes second. The parser's minimum of
// two operands makes the index valid, and the value returned becomes the exit status.
int ImageCommand(const Arguments& arguments) {
    const std::string& what = arguments.operands[0];
    if (what == "import")
        return Import(arguments);
    if (what == "export")
        return Export(arguments);
    if (what == "ls")
        return List(arguments);
    if (what == "show")
        return Show(arguments);
    return Fail("image: \"" + what + "\" is not import, export, ls or show.");
}

} // namespace vesk::tool
