// `vesk export` and `vesk import`: the texts of a resource file to and from a text file, so
// that they can be translated or edited in any editor and merged back.
//
// export writes the message tables (the default) or the help contexts of FILE, every one in
// directory order, in the layouts of designer/text/; --utf8 writes UTF-8 with a byte-order
// mark instead of ISO 8859-1: byte for byte what the designer's editors export. FILE is only
// read. import reads either encoding, takes the layout from the file itself (a first line
// starting "---" is a help context) and merges it into FILE as the designer's import does (a
// table with its header constants), which is then saved. Window texts need the window editor's
// loading and storing of windows and are refused for now.
#include "tools/vesk/tool.hpp"

#include "designer/text/message_text.hpp"
#include "designer/text/text_encoding.hpp"
#include "designer/text/text_lines.hpp"
#include "designer/text/text_storage.hpp"
#include "intl/language.hpp"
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

} // namespace

int ExportCommand(const Arguments& arguments) {
    const std::string& file = arguments.operands[0];
    const std::string& output = arguments.operands[1];
    const bool help = arguments.flags.count("--help-contexts") != 0;
    if (arguments.flags.count("--windows"))
        return Fail("export: window texts are exported by the designer's window editor, not "
                    "yet by this tool");
    if (help && arguments.flags.count("--messages"))
        return Fail("export: --messages and --help-contexts exclude each other");

    if (RefuseSameFile(file, output))
        return 1;
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    if (storage.error)
        return FailAt(file, "", storage.error);
    const char* directory = help ? HELP_DIRECTORY : VSK_MESSAGE_DIRECTORY;
    std::string text;
    for (const std::string& name : ObjectNames(storage, directory)) {
        const bool written =
            help ? ExportHelpContext(storage, name, text) : ExportMessageTable(storage, name, text);
        if (!written)
            return Fail(file + ": " + directory + "~" + name + ": cannot be read");
    }
    const Encoding encoding = arguments.flags.count("--utf8") ? Encoding::UTF8 : Encoding::LATIN1;
    return WriteOutput(output, EncodeTextFile(text, encoding));
}

int ImportCommand(const Arguments& arguments) {
    const std::string& file = arguments.operands[0];
    const std::string& input = arguments.operands[1];
    long backups = 0;
    if (!OptionNumber(arguments, "--backups", 0, VSK_STORAGE::MAX_BACKUPS, 0, &backups))
        return 1;
    std::vector<std::uint8_t> bytes;
    if (const std::string problem = ReadInputFile(input, MAX_TEXT_FORM_FILE, &bytes);
        !problem.empty())
        return Fail(input + ": cannot read: " + problem);
    const DecodedText decoded =
        DecodeTextFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!decoded.ok)
        return Fail(input + ": " + decoded.error);

    VSK_STORAGE storage(file.c_str(), STORAGE_WRITE);
    if (storage.error)
        return FailStorage(file, storage);
    const ImportResult result = HoldsHelpContexts(decoded.text)
                                    ? ImportHelpContexts(storage, decoded.text)
                                    : ImportMessageTables(storage, decoded.text);
    if (!result.error.empty())
        return Fail(input + ": " + result.error + "; " + file + " is unchanged");
    if (storage.Save(static_cast<int>(backups)) != 0)
        return Fail(file + ": cannot save: " + ErrorText(storage.error));
    return 0;
}

} // namespace vesk::tool
