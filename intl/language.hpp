// Message tables: VSK_LANGUAGE, the numbered texts of one class in one language, and
// VSK_LANGUAGE_MANAGER, which registers the built-in English tables and hands out the table
// of the current language. Tables live in the international file (by class and language) or,
// as named tables, in "~UI_MESSAGE" of any resource file; both use one record format.
//
// The built-in English tables themselves are in message_tables.hpp. Choosing the language at
// start-up is VSK_INTERNATIONAL::StartUp's.
#pragma once

#include "intl/i18n.hpp"

#include <cstdint>

using VSK_NUMBERID = std::int16_t;

// Object identifier of named tables that StoreTable writes.
constexpr std::uint16_t VSK_MESSAGE_TABLE_ID = 4100;
// Directory of named tables in a resource file.
inline constexpr const char* VSK_MESSAGE_DIRECTORY = "~UI_MESSAGE";

// One message. A built-in table is a static array ended by an entry whose `text` is null.
struct VSK_MESSAGE_ENTRY {
    static constexpr int CONSTANT_NAME_LENGTH = 32;

    const char* text = nullptr;
    VSK_NUMBERID number = -1;
    // Symbolic name of the number for generated source; empty in the built-in tables.
    char constantName[CONSTANT_NAME_LENGTH + 1] = {};
};

// Invariant: `messages` holds `messageCount` entries (null when the count is 0); with
// `ownsData` set every text is new[]-allocated and owned, else the entries are static.
class VSK_LANGUAGE : public VSK_I18N {
public:
    VSK_LANGUAGE();
    // A named table, loaded as LoadTable does.
    VSK_LANGUAGE(const char* reference, VSK_STORAGE_READ_ONLY* storage,
                 VSK_STORAGE_OBJECT_READ_ONLY* stream);
    ~VSK_LANGUAGE() override;

    std::int32_t messageCount = 0;
    const VSK_MESSAGE_ENTRY* messages = nullptr;

    // The text of the first entry numbered `number`; when there is none, the first entry's
    // text if `fallBack` is set, else null. Null for an empty table.
    const char* MessageText(VSK_NUMBERID number, bool fallBack = false) const;

    int LoadData(VSK_STORAGE_OBJECT_READ_ONLY* stream) override;
    int StoreData(VSK_STORAGE_OBJECT* stream) override;
    void AssignData(const VSK_I18N& other) override;
    void FreeData() override;

    // ---- named tables
    // `reference` is "[path/]file[~object]" or "[path/]file~directory~object". Without a
    // storage the file (extension ".dat") is opened here; without a directory, or when it
    // cannot be entered, "~UI_MESSAGE" is used; without an object name the file name serves.
    // A given stream is read or written as it is. Answers 0 or the error (also in `error`);
    // a failed load leaves the table empty, a failed store leaves the file as it was.
    virtual int LoadTable(const char* reference, VSK_STORAGE_READ_ONLY* storage,
                          VSK_STORAGE_OBJECT_READ_ONLY* stream);
    // Replaces the object (identifier 4100), making "~UI_MESSAGE" when it is missing. A file
    // opened here is saved here, and a save that fails is reported.
    virtual int StoreTable(const char* reference, VSK_STORAGE_READ_ONLY* storage,
                           VSK_STORAGE_OBJECT* stream);

    // Points the table at static entries counted up to the ending entry (not owned).
    void UseStaticEntries(const VSK_MESSAGE_ENTRY* entries);

private:
    // Reads count and entries; an empty text becomes "" or, with `emptyAsNull`, stays null.
    int ReadEntries(VSK_STORAGE_OBJECT_READ_ONLY* stream, bool emptyAsNull);
    int WriteEntries(VSK_STORAGE_OBJECT* stream);
};

class VSK_LANGUAGE_MANAGER : public VSK_I18N_MANAGER {
public:
    VSK_I18N* CreateElement() override;

    // The table of `className` in `name`, or in the current language without a name. Give it
    // back with Release.
    VSK_LANGUAGE* Acquire(const char* className, const char* name = nullptr);

    // Registers the built-in English table of a class (once: a class that is registered
    // already is left alone) and, when the current language is not "en", makes the class's
    // table in that language current when the international file has one.
    void RegisterBuiltIn(const char* className, const VSK_MESSAGE_ENTRY* entries);
};
