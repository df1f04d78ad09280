// DGN_CODE_GENERATOR: turns the code-generation objects of an open resource file into the C++
// source file (user table and object table) and header file (the stored constants) that an
// application compiles against the library, and writes back "DERIVE_TABLE" and
// "~UI_HPP~DERIVED_OBJECTS" (the derived classes used).
//
// It reads "~UI_CPP" and "~UI_HPP" and writes nothing else into the storage (and not even those
// two when asked to keep them in memory, as a build does); it does not save the storage and
// does not own it, and leaves "~UI_HPP" its current directory. The storage service asks for it
// on save, and `vesk gen` runs it headless. Which names and lines reach the C++ text is
// code_names.hpp's decision.
#pragma once

#include "framework/item.hpp"

#include <functional>
#include <string>
#include <vector>

class VSK_STORAGE;
class VSK_STORAGE_READ_ONLY;

// Where progress goes while the files are written: the storage service shows it in its status
// window (message numbers of its own table). Headless callers pass none.
class DGN_CODE_PROGRESS {
public:
    static constexpr int MSG_SOURCE_TITLE = 300;  // title while the source is written
    static constexpr int MSG_SOURCE_WINDOW = 301; // one "%s": the window being read
    static constexpr int MSG_HEADER_TITLE = 302;  // title while the header is written
    static constexpr int MSG_HEADER_OBJECT = 303; // one "%s": the header object being read

    virtual ~DGN_CODE_PROGRESS() = default;
    virtual void Open(int titleMessage) = 0;
    virtual void Show(int formatMessage, const char* name) = 0;
    virtual void Close() = 0;
};

// Where BuildSource puts "DERIVE_TABLE" and "~UI_HPP~DERIVED_OBJECTS". The designer stores
// them, since it saves the file next; a build must not change its input, so `vesk gen` keeps
// them in memory, and the header it builds next shows the section a store would have made.
enum class DGN_DERIVED_OBJECTS { STORE, KEEP_IN_MEMORY };

class DGN_CODE_GENERATOR {
public:
    // Class numbers from this one up are derived classes.
    static constexpr std::int32_t FIRST_DERIVED_CLASS = 3500;
    // Longest user or compare function name read; a longer one ends its object.
    static constexpr int MAX_FUNCTION_NAME = 128;
    // Longest header line read; a longer one ends its object.
    static constexpr int MAX_HEADER_LINE = 256;
    // Refusals listed one by one; any beyond are counted in one last sentence (a hostile file
    // may hold millions).
    static constexpr std::size_t MAX_REFUSALS = 100;

    // `objectTable` (null: none) is read, never changed: the rows used are kept in Marks().
    // `outputBase` is the path of the files without extension ("dir/demo" gives "dir/demo.cpp"
    // and "dir/demo.hpp"). `storage` may be null: no resource file is open.
    DGN_CODE_GENERATOR(VSK_STORAGE* storage, const UI_ITEM* objectTable, std::string outputBase,
                       DGN_CODE_PROGRESS* progress = nullptr);

    // The path without extension beside a storage's host file ("dir/demo.dat" gives
    // "dir/demo").
    static std::string OutputBaseOf(const VSK_STORAGE_READ_ONLY& storage);

    // ---- requests
    // Runs BuildSource; when `generateSource` is set writes the source file. 1 when the file
    // was written; 0 when it is off, no storage is open, or a step failed (ErrorText says why
    // and no file was touched). "DERIVE_TABLE" and "DERIVED_OBJECTS" are written either way.
    int GenerateSource(int generateSource);
    // When `generateHeader` is set runs BuildHeader and writes the header file; 1 when written.
    int GenerateHeader(int generateHeader);

    // ---- steps
    // Collects the functions, marks the classes used and gives the source text. With STORE it
    // writes "DERIVE_TABLE" and "~UI_HPP~DERIVED_OBJECTS" (making "~UI_HPP" when missing);
    // with KEEP_IN_MEMORY it writes nothing and the storage may be read-only. False when no
    // storage is open, the source file would replace the resource file, or the objects cannot
    // be written (ErrorText).
    bool BuildSource(std::string* text, DGN_DERIVED_OBJECTS derived = DGN_DERIVED_OBJECTS::STORE);
    // The header text from every object of "~UI_HPP". After a BuildSource that kept the
    // derived objects in memory, their lines stand in for the stored "DERIVED_OBJECTS", as the
    // last section (where storing it would have put it). False when no storage is open or the
    // header file would replace the resource file.
    bool BuildHeader(std::string* text);
    // The line that opens a header written for a saved resource file: the file's bare name,
    // size and a hash of its bytes, so that a build can tell a header older than the file
    // beside it (a save writes the resource file first and the code after). Empty when the
    // file cannot be read.
    static std::string StateStamp(const std::string& resourcePath);

    std::string SourcePath() const { return outputBase + ".cpp"; }
    std::string HeaderPath() const { return outputBase + ".hpp"; }

    // ---- results of the last step
    const std::string& ErrorText() const { return errorText; }
    // One sentence per name or line left out of the C++ text, in the order met.
    const std::vector<std::string>& Refusals() const { return refusals; }
    // One entry per object-table row before the end row: true when a window uses the class.
    const std::vector<bool>& Marks() const { return marks; }
    const std::vector<std::string>& UserFunctions() const { return userFunctions; }
    const std::vector<std::string>& CompareFunctions() const { return compareFunctions; }

private:
    using LineSink = std::function<void(const std::string&)>;
    // Hands each line of a header object to the sink; false when the lines ended early (a
    // line too long, or damaged).
    using LineSource = std::function<bool(const LineSink&)>;

    void Reset();
    // The entries of `directory` except "." and "..", in directory order; none when it is
    // missing. The directory is current afterwards when it exists.
    std::vector<std::string> EntriesOf(const char* directory);
    // Calls `take` with each string of object `path` up to an empty one, the object's end or
    // one longer than `longest`. False when reading stopped at a string that was too long or
    // damaged, rather than at the end or an empty string.
    bool ReadStrings(const std::string& path, int longest, const LineSink& take);
    void Refuse(const std::string& sentence);
    // Ends the refusals of a step with the count of those not listed.
    void EndRefusals();
    // True (with ErrorText) when `path` names the storage's own host file: a resource file
    // called "demo.hpp" must not be replaced by its header.
    bool IsStorageFile(const std::string& path);
    bool WriteFile(const std::string& path, const std::string& text);
    void CollectFunctions();
    void MarkClasses();
    // Rows marked and with a class name that may go into C++, in table order.
    std::vector<const UI_ITEM*> UsableRows();
    bool WriteDeriveTable();
    // The strings of "~UI_HPP~DERIVED_OBJECTS" for `rows`, the ending empty one left out.
    std::vector<std::string> DerivedObjectLines(const std::vector<const UI_ITEM*>& rows) const;
    bool WriteDerivedObjects(const std::vector<std::string>& lines);
    // Appends the guarded section `name` with the lines that `read` gives.
    void AppendSection(const std::string& name, const LineSource& read, std::string* text);

    VSK_STORAGE* storage;
    const UI_ITEM* table;
    std::string outputBase;
    DGN_CODE_PROGRESS* progress;

    std::string errorText;
    std::vector<std::string> refusals;
    std::size_t refusalsDropped = 0;
    std::vector<bool> marks;
    std::vector<std::string> userFunctions;
    std::vector<std::string> compareFunctions;
    // Set by a BuildSource with KEEP_IN_MEMORY: the lines BuildHeader shows for
    // "DERIVED_OBJECTS".
    bool derivedInMemory = false;
    std::vector<std::string> derivedLines;
};
