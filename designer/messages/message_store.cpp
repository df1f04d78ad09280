// Message tables in a resource file (message_store.hpp).
#include "designer/messages/message_store.hpp"

#include "designer/files/code_names.hpp"
#include "designer/text/kept_directory.hpp"
#include "designer/text/text_storage.hpp"
#include "intl/language.hpp"
#include "storage/object.hpp"
#include "storage/storage.hpp"

using vesk::textfile::EnterDirectory;
using vesk::textfile::KeptDirectory;

namespace {

constexpr const char* WINDOW_DIRECTORY = "~UIW_WINDOW";
constexpr const char* DERIVED_OBJECTS = "DERIVED_OBJECTS";

// Whether `directory` of `file` holds an entry `name`.
bool Holds(VSK_STORAGE_READ_ONLY& file, const char* directory, const std::string& name) {
    KeptDirectory kept(file);
    if (!EnterDirectory(file, directory))
        return false;
    VSK_STORAGE_OBJECT_READ_ONLY object(&file, name.c_str());
    const bool found = !object.error && object.IsOpen();
    file.error = 0;
    return found;
}

} // namespace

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

std::optional<std::string> DGN_TableNameConflict(VSK_STORAGE_READ_ONLY& file,
                                                 const std::string& name) {
    if (auto refusal = vesk::codegen::CheckSectionName(name); !refusal.empty())
        return refusal;
    if (name == DERIVED_OBJECTS)
        return "the name " + name + " is the code generator's own header section";
    if (Holds(file, WINDOW_DIRECTORY, name))
        return "the name " + name + " is a window's, whose constants the header holds";
    if (Holds(file, DGN_HEADER_DIRECTORY, name) && !Holds(file, VSK_MESSAGE_DIRECTORY, name))
        return "the header constants " + name + " are another resource's";
    return std::nullopt;
}

int DGN_WriteHeaderObject(VSK_STORAGE& file, const std::string& name, std::uint16_t objectID,
                          const std::vector<std::string>& lines) {
    KeptDirectory kept(file);
    file.error = 0;
    file.MakeDirectory(DGN_HEADER_DIRECTORY); // an existing directory stays
    if (!EnterDirectory(file, DGN_HEADER_DIRECTORY))
        return VSK_ERROR_NOT_FOUND;
    VSK_STORAGE_OBJECT object(&file, name.c_str(), objectID, STORAGE_WRITE | STORAGE_CREATE);
    for (const std::string& line : lines)
        if (!object.error)
            object.WriteString(line.c_str());
    if (!object.error)
        object.WriteString("");
    return object.error;
}

int DGN_StoreMessageTable(VSK_STORAGE& file, const std::string& name,
                          const DGN_MESSAGE_TABLE& table, std::string* reason) {
    if (auto conflict = DGN_TableNameConflict(file, name)) {
        if (reason)
            *reason = *conflict;
        return VSK_ERROR_NOT_PERMITTED;
    }
    {
        KeptDirectory kept(file);
        VSK_LANGUAGE language;
        vesk::textfile::SetTableEntries(language, table.Entries());
        // StoreTable makes "~UI_MESSAGE" when it is missing.
        if (const int error = language.StoreTable(name.c_str(), &file, nullptr); error != 0)
            return error;
    }
    return DGN_WriteHeaderObject(file, name, DGN_HEADER_OBJECT_ID, table.HeaderLines());
}

int DGN_DeleteMessageTable(VSK_STORAGE& file, const std::string& name) {
    KeptDirectory kept(file);
    if (!EnterDirectory(file, VSK_MESSAGE_DIRECTORY))
        return VSK_ERROR_NOT_FOUND;
    file.RemoveObject(name.c_str());
    if (const int error = file.error) {
        file.error = 0;
        return error;
    }
    if (EnterDirectory(file, DGN_HEADER_DIRECTORY)) {
        file.RemoveObject(name.c_str());
        file.error = 0;
    }
    return 0;
}
