// Fuzz target: a text file of arbitrary bytes imported as message tables and as help contexts,
// as the message and help editors and `vesk import` import it.
//
// The bytes are decoded as a text file is (either encoding); a text that does not decode must
// say why. The text is then imported into a new resource file twice over, once as message
// tables and once as help contexts. A refused import must leave the file without a table,
// context or header constant; a taken one must export every table or context it wrote, and
// that export, imported into another new file and exported again, must give the same text
// (an export is a text the import takes back as it is). Of message tables the same is what
// the layout carries: an entry without a constant name (a quoted empty name makes one) is
// written as a line that no import reads. Never a crash, leak or sanitizer report.
#include "designer/text/text_encoding.hpp"
#include "designer/text/text_storage.hpp"
#include "intl/language.hpp"
#include "storage/storage.hpp"
#include "tests/fuzz/fuzz_scratch.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vesk::textfile;

FuzzScratchDirectory scratch("text-import");

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_text_import: %s\n%s\n", what, detail.c_str());
    std::abort();
}

// One kind of text the import takes.
struct TEXT_KIND {
    const char* directory;
    std::function<ImportResult(VSK_STORAGE&, std::string_view)> import;
    bool (*append)(VSK_STORAGE_READ_ONLY&, const std::string&, std::string&);
    // What an export carries into an import, as a text of its own.
    std::string (*carried)(const std::string& exported);
};

// The tables and entry lines an import reads from an exported text.
std::string CarriedMessages(const std::string& exported) {
    std::string carried;
    for (const MessageBlock& block : ReadMessageBlocks(exported)) {
        carried += block.tableName + "\n";
        for (const MessageLine& line : block.lines)
            carried += "    " + line.constantName + " = " + line.text + "\n";
    }
    return carried;
}

std::string CarriedAsItIs(const std::string& exported) {
    return exported;
}

const TEXT_KIND MESSAGES{
    VSK_MESSAGE_DIRECTORY,
    [](VSK_STORAGE& storage, std::string_view text) { return ImportMessageTables(storage, text); },
    ExportMessageTable, CarriedMessages};
const TEXT_KIND HELP{
    HELP_DIRECTORY,
    [](VSK_STORAGE& storage, std::string_view text) { return ImportHelpContexts(storage, text); },
    ExportHelpContext, CarriedAsItIs};

// A new resource file, as a file (a storage in memory holds too little for a large import),
// with the message directory an open file has.
std::unique_ptr<VSK_STORAGE> NewFile(const char* name) {
    const std::string path = scratch.path + "/" + name;
    std::remove(path.c_str());
    auto storage = std::make_unique<VSK_STORAGE>(path.c_str(), STORAGE_WRITE | STORAGE_CREATE |
                                                                   STORAGE_TEMPORARY);
    if (storage->error)
        Fail("no scratch storage", std::to_string(storage->error));
    storage->MakeDirectory(VSK_MESSAGE_DIRECTORY);
    storage->error = 0;
    return storage;
}

// The export of everything in the kind's directory.
std::string ExportAll(VSK_STORAGE& storage, const TEXT_KIND& kind, const std::string& text) {
    std::string out;
    for (const std::string& name : ObjectNames(storage, kind.directory))
        if (!kind.append(storage, name, out))
            Fail("an imported object does not export", name + "\nfrom\n" + text);
    return out;
}

void ImportAndExport(const TEXT_KIND& kind, const std::string& text) {
    std::unique_ptr<VSK_STORAGE> first = NewFile("first.dat");
    const ImportResult imported = kind.import(*first, text);
    if (!imported.error.empty()) {
        if (!ObjectNames(*first, kind.directory).empty() ||
            !ObjectNames(*first, HEADER_DIRECTORY).empty())
            Fail("a refused import changed the file", imported.error + "\nfrom\n" + text);
        return;
    }
    const std::string exported = ExportAll(*first, kind, text);
    std::unique_ptr<VSK_STORAGE> second = NewFile("second.dat");
    const ImportResult again = kind.import(*second, exported);
    if (!again.error.empty())
        Fail("an export is refused by the import", again.error + "\nexport\n" + exported);
    const std::string twice = ExportAll(*second, kind, exported);
    if (kind.carried(twice) != kind.carried(exported))
        Fail("an export imported again exports otherwise",
             "first\n" + exported + "\nthen\n" + twice + "\nfrom\n" + text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DecodedText decoded =
        DecodeTextFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!decoded.ok) {
        if (decoded.error.empty())
            Fail("a text refused without a sentence", "");
        return 0;
    }
    ImportAndExport(MESSAGES, decoded.text);
    ImportAndExport(HELP, decoded.text);
    return 0;
}
