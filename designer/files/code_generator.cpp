// The source file and the storage objects written with it. The header file is in
// code_header.cpp.
//
// Two changes from the plain form of each line keep the source compiling whatever names the
// designer accepts:
//   1. The name arrays are "_vsk_NAME", not "_NAME": "_Exit" (from a function Exit) would
//      clash with the C library's _Exit, and a name with a leading '_' is never accepted, so
//      no user name can clash with them.
//   2. A user-table row converts its function to its exact type before VSK_VOIDF, so that the
//      row names that one function even where another of the same name is in sight (the
//      names of the headers are refused, but an application may compile the source with
//      headers of its own in front).
#include "designer/files/code_generator.hpp"

#include "designer/files/code_names.hpp"
#include "intl/map_chars.hpp"
#include "storage/object.hpp"
#include "storage/output_file.hpp"
#include "storage/path.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_set>

using namespace vesk::codegen;

namespace {

const char CODE_DIRECTORY[] = "~UI_CPP";
const char HEADER_DIRECTORY[] = "~UI_HPP";

// The key under which names that differ only in case (ISO 8859-1) are the same name.
std::string FoldedName(const std::string& name) {
    std::string key = name;
    for (char& c : key)
        c = static_cast<char>(VSK_MAP_CHARS::ToLower(static_cast<unsigned char>(c)));
    return key;
}

// `text` left-aligned in a field of `width` characters (printf's "%-*s").
std::string Padded(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// Rows before the ID_END row, which is not counted itself; a null table counts as 0.
std::size_t RowCount(const UI_ITEM* table) {
    std::size_t count = 0;
    for (const UI_ITEM* row = table; row && row->value != ID_END; ++row)
        ++count;
    return count;
}

} // namespace

DGN_CODE_GENERATOR::DGN_CODE_GENERATOR(VSK_STORAGE* storageUsed, const UI_ITEM* objectTable,
                                       std::string base, DGN_CODE_PROGRESS* progressShown)
    : storage(storageUsed), table(objectTable), outputBase(std::move(base)),
      progress(progressShown) {}

std::string DGN_CODE_GENERATOR::OutputBaseOf(const VSK_STORAGE_READ_ONLY& storage) {
    std::string base = storage.HostPath();
    ChangeExtension(base, nullptr);
    return base;
}

// Clears only the messages. The marks and function lists stay, so they can still be read after a
// later BuildHeader; CollectFunctions and MarkClasses refill them.
void DGN_CODE_GENERATOR::Reset() {
    errorText.clear();
    refusals.clear();
    refusalsDropped = 0;
}

// The names are copied into a list before a caller acts on any of them, so no object is opened in
// the middle of the First/Next walk.
std::vector<std::string> DGN_CODE_GENERATOR::EntriesOf(const char* directory) {
    std::vector<std::string> names;
    if (storage->ChangeDirectory(directory) != 0) {
        // A missing directory counts as an empty one. The error is cleared because
        // WriteDeriveTable and WriteDerivedObjects test storage->error and should not meet one
        // left over from here.
        storage->error = 0;
        return names;
    }
    for (const char* name = storage->FirstObjectMatching("*"); name;
         name = storage->NextObjectMatching())
        if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
            names.emplace_back(name);
    storage->error = 0;
    return names;
}

bool DGN_CODE_GENERATOR::ReadStrings(const std::string& path, int longest, const LineSink& take) {
    VSK_STORAGE_OBJECT_READ_ONLY stream(storage, path.c_str());
    storage->error = 0;
    if (stream.error || stream.IsDirectory())
        return true;
    std::string buffer(static_cast<std::size_t>(longest) + 1, '\0');
    for (;;) {
        if (stream.ReadString(buffer.data(), longest) < 0)
            return stream.position >= stream.Size();
        if (buffer[0] == '\0')
            return true;
        take(std::string(buffer.c_str()));
    }
}

// With 103 refusals the first 100 are kept as sentences and 3 are only counted; EndRefusals then
// adds one sentence for those 3, so the list ends with 101 entries.
void DGN_CODE_GENERATOR::Refuse(const std::string& sentence) {
    if (refusals.size() < MAX_REFUSALS)
        refusals.push_back(sentence);
    else
        ++refusalsDropped;
}

void DGN_CODE_GENERATOR::EndRefusals() {
    if (refusalsDropped)
        refusals.push_back(std::to_string(refusalsDropped) +
                           " more names or lines were left out as well");
    refusalsDropped = 0;
}

bool DGN_CODE_GENERATOR::IsStorageFile(const std::string& path) {
    if (storage->IsMemoryOnly() || !VSK_SameFile(path, storage->HostPath()))
        return false;
    errorText = "\"" + path + "\" is the resource file itself; it is not replaced";
    return true;
}

bool DGN_CODE_GENERATOR::WriteFile(const std::string& path, const std::string& text) {
    VSK_OUTPUT_FILE file(path);
    return file.Write(text, &errorText);
}

// ---- requests

int DGN_CODE_GENERATOR::GenerateSource(int generateSource) {
    if (!storage)
        return 0;
    if (progress)
        progress->Open(DGN_CODE_PROGRESS::MSG_SOURCE_TITLE);
    std::string text;
    // The order of the && matters: BuildSource runs even when `generateSource` is 0, because it
    // also writes the two storage objects, and the file is touched only after the build succeeded.
    const bool written = BuildSource(&text) && generateSource && WriteFile(SourcePath(), text);
    if (progress)
        progress->Close();
    return written ? 1 : 0;
}

int DGN_CODE_GENERATOR::GenerateHeader(int generateHeader) {
    if (!storage || !generateHeader)
        return 0;
    if (progress)
        progress->Open(DGN_CODE_PROGRESS::MSG_HEADER_TITLE);
    // The stamp names the file as it is on disk: unsaved changes make it older than the
    // header, which a build then takes for stale, the safe side.
    std::string text;
    const bool written =
        BuildHeader(&text) &&
        WriteFile(HeaderPath(),
                  (storage->IsMemoryOnly() ? "" : StateStamp(storage->HostPath())) + text);
    if (progress)
        progress->Close();
    return written ? 1 : 0;
}

// ---- the source

void DGN_CODE_GENERATOR::CollectFunctions() {
    userFunctions.clear();
    compareFunctions.clear();
    // Folded names already listed (or refused), so that each name is judged once.
    std::unordered_set<std::string> userKeys, compareKeys;
    for (const std::string& window : EntriesOf(CODE_DIRECTORY)) {
        if (progress)
            progress->Show(DGN_CODE_PROGRESS::MSG_SOURCE_WINDOW, window.c_str());
        const std::string directory = std::string(CODE_DIRECTORY) + "~" + window;
        // '~' separates the parts of a storage path, so a window name holding one would lead to a
        // different object than the one listed.
        if (window.find('~') != std::string::npos)
            continue;
        // Makes the callback for one ReadStrings call, so that both kinds of function share the
        // same rules but keep their own list and keys. The callback refers to `window` and must
        // not outlive this pass of the loop.
        auto take = [&](std::vector<std::string>* list, std::unordered_set<std::string>* keys,
                        const char* kind) {
            return [this, list, keys, kind, &window](const std::string& name) {
                // The key goes in before the name is checked, so a bad name used by five windows
                // is refused once. Of "Save" and "SAVE" only the one met first is listed.
                if (!keys->insert(FoldedName(name)).second)
                    return;
                const Refusal refusal = CheckFunctionName(name);
                if (!refusal.empty()) {
                    Refuse(std::string(kind) + " of window " + window + ": " + refusal +
                           "; left out");
                    return;
                }
                list->push_back(name);
            };
        };
        // Names taken before the bad one stay in the list; only the rest of this object is lost.
        if (!ReadStrings(directory + "~USER_FUNCTION", MAX_FUNCTION_NAME,
                         take(&userFunctions, &userKeys, "user function")))
            Refuse("user functions of window " + window +
                   ": a name longer than 128 characters (or damaged) ends the list");
        if (!ReadStrings(directory + "~COMPARE_FUNCTION", MAX_FUNCTION_NAME,
                         take(&compareFunctions, &compareKeys, "compare function")))
            Refuse("compare functions of window " + window +
                   ": a name longer than 128 characters (or damaged) ends the list");
    }
    // One name cannot be both: the two declarations would be ambiguous, and the user table
    // (searched without regard to case) would give the first row for either.
    std::unordered_set<std::string> users;
    for (const std::string& name : userFunctions)
        users.insert(FoldedName(name));
    // Done after all windows are read, since a user function in a later window can clash with a
    // compare function from an earlier one.
    std::erase_if(compareFunctions, [&](const std::string& name) {
        if (!users.count(FoldedName(name)))
            return false;
        Refuse("compare function \"" + name + "\": the name is a user function too; left out");
        return true;
    });
}

// Entry i of `marks` belongs to row i of `table`. UsableRows and WriteDeriveTable index both by
// the same number, so this has to run before them.
void DGN_CODE_GENERATOR::MarkClasses() {
    marks.assign(RowCount(table), false);
    // Shared by all windows, so a number missing from the table is reported only for the first
    // window that uses it.
    std::unordered_set<std::int16_t> unknown;
    for (const std::string& window : EntriesOf(CODE_DIRECTORY)) {
        if (progress)
            progress->Show(DGN_CODE_PROGRESS::MSG_SOURCE_WINDOW, window.c_str());
        if (window.find('~') != std::string::npos)
            continue;
        const std::string path = std::string(CODE_DIRECTORY) + "~" + window + "~OBJECTID";
        VSK_STORAGE_OBJECT_READ_ONLY stream(storage, path.c_str());
        storage->error = 0;
        if (stream.error || stream.IsDirectory())
            continue;
        std::int16_t number = 0;
        // A number 0 ends the list, and so does a read that does not give two whole bytes.
        while (stream.ReadInt16(&number) == 2 && number != 0) {
            std::size_t row = 0;
            while (row < marks.size() && table[row].value != number)
                ++row;
            // The search stops at the first row with this number, so a later row repeating the
            // number is not marked.
            if (row < marks.size())
                marks[row] = true;
            else if (unknown.insert(number).second)
                Refuse("window " + window + " uses class number " + std::to_string(number) +
                       ", which the object table does not hold");
        }
    }
}

std::vector<const UI_ITEM*> DGN_CODE_GENERATOR::UsableRows() {
    std::vector<const UI_ITEM*> rows;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (!marks[i])
            continue;
        const UI_ITEM& row = table[i];
        const std::string name = row.text ? row.text : "";
        const Refusal refusal = row.value >= FIRST_DERIVED_CLASS ? CheckDerivedClassName(name)
                                                                 : CheckLibraryClassName(name);
        if (!refusal.empty()) {
            Refuse("class number " + std::to_string(row.value) + ": " + refusal + "; left out");
            continue;
        }
        rows.push_back(&row);
    }
    return rows;
}

bool DGN_CODE_GENERATOR::BuildSource(std::string* text, DGN_DERIVED_OBJECTS derived) {
    Reset();
    derivedInMemory = false;
    derivedLines.clear();
    if (!storage) {
        errorText = "no resource file is open";
        return false;
    }
    const std::string headerPath = HeaderPath();
    const std::string headerName = BareFileName(headerPath);
    if (Refusal refusal = CheckIncludeName(headerName); !refusal.empty()) {
        errorText = refusal;
        return false;
    }
    if (IsStorageFile(SourcePath()))
        return false;

    std::string& out = *text;
    out = "#include <ui_win.hpp>\n";
    out += "#define USE_DERIVED_OBJECTS\n";
    out += "#include \"" + headerName + "\"\n";
    out += "void v_jump_dummy(void) { }   // Bug fix for broken linkers.\n\n";

    CollectFunctions();
    for (const std::string& name : userFunctions)
        out += "extern EVENT_TYPE " + name + "(UI_WINDOW_OBJECT *, UI_EVENT &, EVENT_TYPE);\n";
    for (const std::string& name : compareFunctions)
        out += "extern int " + name + "(void *, void *);\n";
    const bool anyFunction = !userFunctions.empty() || !compareFunctions.empty();
    if (anyFunction)
        out += "\n";
    for (const auto* list : {&userFunctions, &compareFunctions})
        for (const std::string& name : *list) {
            out += "static VSK_ICHAR _vsk_" + name + "[] = { ";
            for (char c : name)
                out += std::string("'") + c + "',";
            out += "0 };\n";
        }
    if (anyFunction)
        out += "\n";

    out += "static UI_ITEM _userTable[] =\n{\n";
    for (const std::string& name : userFunctions)
        out += "\t{ 0, (EVENT_TYPE*)VSK_VOIDF((UI_USER_FUNCTION)" + name + "), _vsk_" + name +
               ", 0 },\n";
    for (const std::string& name : compareFunctions)
        out += "\t{ 0, (EVENT_TYPE*)VSK_VOIDF((UI_COMPARE)" + name + "), _vsk_" + name + ", 0 },\n";
    out += "\t{ ID_END, VSK_NULLP(void), VSK_NULLP(VSK_ICHAR), 0 }\n};\n";
    out += "UI_ITEM *UI_WINDOW_OBJECT::userTable = _userTable;\n\n";

    out += "static UI_ITEM _objectTable[] =\n{\n";
    MarkClasses();
    const std::vector<const UI_ITEM*> rows = UsableRows();
    for (const UI_ITEM* row : rows) {
        const std::string name = row->text;
        out += "\t{ ID_" + ShortClassName(name) + ", (UI_WINDOW_OBJECT*)VSK_VOIDF(" + name +
               "::New), " + name + "::_className, 0 },\n";
    }
    out += "\t{ ID_END, VSK_NULLP(void), VSK_NULLP(VSK_ICHAR), 0 }\n};\n";
    out += "UI_ITEM *UI_WINDOW_OBJECT::objectTable = _objectTable;\n\n";

    std::vector<std::string> lines = DerivedObjectLines(rows);
    bool written = true;
    if (derived == DGN_DERIVED_OBJECTS::KEEP_IN_MEMORY) {
        derivedInMemory = true;
        derivedLines = std::move(lines);
    } else {
        written = WriteDeriveTable() && WriteDerivedObjects(lines);
    }
    EndRefusals();
    return written;
}

// "DERIVE_TABLE" in the root: per derived class used, its number, its base class's number
// (the first row sharing its creation function) and its name; then 0xFFFF.
bool DGN_CODE_GENERATOR::WriteDeriveTable() {
    storage->ChangeDirectory("~");
    VSK_STORAGE_OBJECT stream(storage, "~DERIVE_TABLE", 0, STORAGE_WRITE | STORAGE_CREATE);
    for (std::size_t i = 0; i < marks.size() && !stream.error; ++i) {
        const UI_ITEM& row = table[i];
        // Goes by the marks, not by UsableRows, so a derived class whose name was refused for C++
        // is still recorded here.
        if (!marks[i] || row.value < FIRST_DERIVED_CLASS)
            continue;
        // Needs no bound: the row itself matches at the latest, and then the class is its own
        // base. With rows 10 and 3500 sharing one creation function, class 3500 is written with
        // base 10.
        std::size_t base = 0;
        while (table[base].data != row.data)
            ++base;
        stream.WriteInt16(static_cast<std::int16_t>(row.value));
        stream.WriteInt16(static_cast<std::int16_t>(table[base].value));
        stream.WriteString(row.text ? row.text : "");
    }
    stream.WriteInt16(-1);
    if (stream.error || storage->error) {
        errorText = "cannot write DERIVE_TABLE into the resource file (error " +
                    std::to_string(stream.error ? stream.error : storage->error) + ")";
        // Cleared after its number went into the message, so that later work on the storage does
        // not meet an old error.
        storage->error = 0;
        return false;
    }
    return true;
}

// The constant of each derived class used, so that the header defines the ID_ names the object
// table refers to. (Derived numbers have four digits or more, so printf's "%04d" is their plain
// decimal form.)
std::vector<std::string>
DGN_CODE_GENERATOR::DerivedObjectLines(const std::vector<const UI_ITEM*>& rows) const {
    std::vector<std::string> lines;
    for (const UI_ITEM* row : rows)
        if (row->value >= FIRST_DERIVED_CLASS)
            lines.push_back("const VSK_USER_OBJECTID ID_" + Padded(ShortClassName(row->text), 24) +
                            " = " + std::to_string(row->value) + ";");
    return lines;
}

// "~UI_HPP~DERIVED_OBJECTS": the lines and an empty string. "~UI_HPP" is made when missing, so
// that the header always has this section.
bool DGN_CODE_GENERATOR::WriteDerivedObjects(const std::vector<std::string>& lines) {
    if (storage->ChangeDirectory(HEADER_DIRECTORY) != 0) {
        storage->error = 0;
        if (storage->MakeDirectory(HEADER_DIRECTORY) != 0 ||
            storage->ChangeDirectory(HEADER_DIRECTORY) != 0) {
            errorText = "cannot make ~UI_HPP in the resource file (error " +
                        std::to_string(storage->error) + ")";
            storage->error = 0;
            return false;
        }
    }
    VSK_STORAGE_OBJECT stream(storage, "~UI_HPP~DERIVED_OBJECTS", 0,
                              STORAGE_WRITE | STORAGE_CREATE);
    for (const std::string& line : lines)
        stream.WriteString(line.c_str());
    stream.WriteString("");
    if (stream.error || storage->error) {
        errorText = "cannot write ~UI_HPP~DERIVED_OBJECTS into the resource file (error " +
                    std::to_string(stream.error ? stream.error : storage->error) + ")";
        storage->error = 0;
        return false;
    }
    return true;
}
