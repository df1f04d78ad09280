// `vesk export` and `vesk import`: the texts of a resource file to and from a text file, so
// that they can be translated or edited in any editor and merged back.
//
// export writes the message tables (the default), the help contexts or the window texts of
// FILE, every one in directory order, in the layouts of designer/text/; --utf8 writes UTF-8
// with a byte-order mark instead of ISO 8859-1: byte for byte what the designer's editors
// export. FILE is only read. import reads either encoding and merges the file into FILE as the
// designer's import does, which is then saved: window texts with --windows (their layout
// cannot be told from a table's), else the layout of the file itself (a first line starting
// "---" is a help context; anything else message tables with their header constants).
//
// Windows are loaded and stored with the library's object table by the same code as the
// window editor's (window_text_port.hpp), which stands on the framework alone; a window of a
// class derived in the designer cannot be loaded here. A window the text names that FILE
// lacks is skipped with a line on standard error, as the designer reports it, and the rest is
// merged.
#include "tools/vesk/tool.hpp"

#include "designer/text/message_text.hpp"
#include "designer/text/text_encoding.hpp"
#include "designer/text/text_lines.hpp"
#include "designer/text/text_storage.hpp"
#include "designer/window_editor/window_text_port.hpp"

#include "controls/object_table.hpp"
#include "framework/window.hpp"
#include "intl/international.hpp"
#include "intl/language.hpp"
#include "storage/storage.hpp"
#include "tools/vesk/input_file.hpp"

#include <vector>

namespace vesk::tool {

namespace {

using namespace vesk::textfile;

// Whether a text file holds help contexts: its first line with anything on it is a header.
bool HoldsHelpContexts(std::string_view text) {
    LineReader reader(text);
    std::string line;
    while (reader.ReadLine(&line))
        if (!SplitTokens(line, 1).empty())
            return line.compare(0, 3, "---") == 0;
    return false;
}

// The export of one kind of object, the directory that holds them.
struct TEXT_KIND {
    const char* directory;
    bool (*append)(VSK_STORAGE_READ_ONLY& storage, const std::string& name, std::string& out);
};

// Windows load their objects with a fresh table each, since storing marks its rows.
bool AppendWindowTexts(VSK_STORAGE_READ_ONLY& storage, const std::string& name, std::string& out) {
    std::vector<UI_ITEM> objects = VSK_CopyObjectTable();
    return DGN_ExportWindowText(storage, name.c_str(), objects.data(), nullptr, out);
}

// Merges the window texts of `text` into `storage`; "" when it is to be saved, else the
// reason nothing was changed. The windows the text names that are not there are told on
// standard error, as the designer reports them, and the rest is merged.
std::string ImportWindows(VSK_STORAGE& storage, std::string_view text, const std::string& input,
                          const std::string& file) {
    std::vector<UI_ITEM> objects = VSK_CopyObjectTable();
    const DGN_WINDOW_TEXT_IMPORT result =
        DGN_ImportWindowTexts(storage, text, objects.data(), nullptr);
    if (!result.error.empty())
        return result.error;
    for (const std::string& missing : result.missing)
        Fail(input + ": the window " + missing + " cannot be loaded from " + file +
             "; its texts are left out");
    return "";
}

} // namespace

int ExportCommand(const Arguments& arguments) {
    const std::string& file = arguments.operands[0];
    const std::string& output = arguments.operands[1];
    const bool help = arguments.flags.count("--help-contexts") != 0;
    const bool windows = arguments.flags.count("--windows") != 0;
    if (help + windows + (arguments.flags.count("--messages") != 0) > 1)
        return Fail("export: --messages, --help-contexts and --windows exclude each other");

    if (RefuseSameFile(file, output))
        return 1;
    // Windows show their dates, times and numbers as in the designer, in the start-up locale.
    if (windows)
        VSK_INTERNATIONAL::StartUp();
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    if (storage.error)
        return FailAt(file, "", storage.error);
    const TEXT_KIND kind = windows ? TEXT_KIND{UI_WINDOW_DIRECTORY, AppendWindowTexts}
                           : help  ? TEXT_KIND{HELP_DIRECTORY, ExportHelpContext}
                                   : TEXT_KIND{VSK_MESSAGE_DIRECTORY, ExportMessageTable};
    std::string text;
    for (const std::string& name : ObjectNames(storage, kind.directory))
        if (!kind.append(storage, name, text))
            return Fail(file + ": " + kind.directory + "~" + name + ": cannot be read");
    const Encoding encoding = arguments.flags.count("--utf8") ? Encoding::UTF8 : Encoding::LATIN1;
    return WriteOutput(output, EncodeTextFile(text, encoding));
}

int ImportCommand(const Arguments& arguments) {
    const std::string& file = arguments.operands[0];
    const std::string& input = arguments.operands[1];
    long backups = 0;
    if (!OptionNumber(arguments, "--backups", 0, VSK_STORAGE::MAX_BACKUPS, 0, &backups))
        return 1;
    const bool windows = arguments.flags.count("--windows") != 0;
    std::vector<std::uint8_t> bytes;
    // Window texts are bounded as the designer bounds them.
    if (const std::string problem =
            ReadInputFile(input, windows ? DGN_MAX_TEXT_FILE : MAX_TEXT_FORM_FILE, &bytes);
        !problem.empty())
        return Fail(input + ": cannot read: " + problem);
    const DecodedText decoded =
        DecodeTextFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!decoded.ok)
        return Fail(input + ": " + decoded.error);

    if (windows)
        VSK_INTERNATIONAL::StartUp();
    VSK_STORAGE storage(file.c_str(), STORAGE_WRITE);
    if (storage.error)
        return FailStorage(file, storage);
    std::string error;
    if (windows) {
        error = ImportWindows(storage, decoded.text, input, file);
    } else {
        error = (HoldsHelpContexts(decoded.text) ? ImportHelpContexts(storage, decoded.text)
                                                 : ImportMessageTables(storage, decoded.text))
                    .error;
    }
    if (!error.empty())
        return Fail(input + ": " + error + "; " + file + " is unchanged");
    if (storage.Save(static_cast<int>(backups)) != 0)
        return Fail(file + ": cannot save: " + ErrorText(storage.error));
    return 0;
}

} // namespace vesk::tool
