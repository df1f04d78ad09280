// Message tables in a resource file (message_store.hpp).
#include "designer/messages/message_store.hpp"

#include "designer/text/kept_directory.hpp"
#include "designer/text/text_storage.hpp"
#include "intl/language.hpp"
#include "storage/object.hpp"
#include "storage/storage.hpp"

using vesk::textfile::EnterDirectory;
using vesk::textfile::KeptDirectory;

// Loads, stores and deletes one message table together with the object that holds its header
// constants. Loading reads the table alone; storing checks the name, then writes the table and
// last the constants, and deleting takes the table before the constants, so a failure on the table
// leaves the constants untouched.
std::optional<DGN_MESSAGE_TABLE> DGN_LoadMessageTable(VSK_STORAGE_READ_ONLY& file,
                                                      const std::string& name) {
    KeptDirectory kept(file);
    if (!EnterDirectory(file, VSK_MESSAGE_DIRECTORY))
        return std::nullopt;
    VSK_LANGUAGE table;
    if (table.LoadTable(name.c_str(), &file, nullptr) != 0)
        return std::nullopt;
    return DGN_MESSAGE_TABLE(vesk::textfile::TableEntries(table));
}

int DGN_StoreMessageTable(VSK_STORAGE& file, const std::string& name,
                          const DGN_MESSAGE_TABLE& table, std::string* reason) {
    // The check comes before both writes, so a refused name changes neither object.
    if (auto conflict = vesk::textfile::TableNameConflict(file, name)) {
        if (reason)
            *reason = *conflict;
        return VSK_ERROR_NOT_PERMITTED;
    }
    {
        // This scope ends before WriteHeaderObject runs, so that call starts from the caller's
        // current directory.
        KeptDirectory kept(file);
        VSK_LANGUAGE language;
        vesk::textfile::SetTableEntries(language, table.Entries());
        // StoreTable makes "~UI_MESSAGE" when it is missing.
        if (const int error = language.StoreTable(name.c_str(), &file, nullptr); error != 0)
            return error;
    }
    return vesk::textfile::WriteHeaderObject(file, name, vesk::textfile::HEADER_OBJECT_ID,
                                             table.HeaderLines());
}

int DGN_DeleteMessageTable(VSK_STORAGE& file, const std::string& name) {
    KeptDirectory kept(file);
    if (!EnterDirectory(file, VSK_MESSAGE_DIRECTORY))
        return VSK_ERROR_NOT_FOUND;
    file.RemoveObject(name.c_str());
    // The error is handed back as the result and cleared in the storage. Returning here keeps the
    // constants of a table that is still there.
    if (const int error = file.error) {
        file.error = 0;
        return error;
    }
    // Constants that are missing or cannot be removed do not fail the call, as the table itself is
    // gone by now.
    if (EnterDirectory(file, vesk::textfile::HEADER_DIRECTORY)) {
        file.RemoveObject(name.c_str());
        file.error = 0;
    }
    return 0;
}
