// Help contexts in a resource file (help_store.hpp).
#include "designer/help/help_store.hpp"

#include "designer/text/kept_directory.hpp"
#include "designer/text/text_storage.hpp"
#include "intl/format.hpp"
#include "storage/object.hpp"
#include "storage/storage.hpp"

using namespace vesk::textfile;

// Reads, stores and deletes help contexts as objects of the help directory, and formats the
// constants lines by loading each listed context in turn. Storing and deleting hold a
// KeptDirectory while they work and must enter the directory before they touch an object. Both
// return 0 or an error number.
std::optional<DGN_HELP_CONTEXT> DGN_LoadHelpContext(VSK_STORAGE_READ_ONLY& file,
                                                    const std::string& name) {
    std::uint16_t number = 0;
    const std::optional<HelpContextText> read = ReadHelpContext(file, name, &number);
    if (!read)
        return std::nullopt;
    return DGN_HELP_CONTEXT{read->name, number, read->title, read->text};
}

int DGN_StoreHelpContext(VSK_STORAGE& file, const DGN_HELP_CONTEXT& context) {
    KeptDirectory kept(file);
    file.error = 0;
    file.MakeDirectory(HELP_DIRECTORY); // an existing directory stays
    // The result of MakeDirectory is not looked at; whether the directory can be entered decides.
    if (!EnterDirectory(file, HELP_DIRECTORY))
        return VSK_ERROR_NOT_FOUND;
    // The number is kept as the object's identifier, not in its content, which is the title
    // followed by the text.
    VSK_STORAGE_OBJECT object(&file, context.name.c_str(), context.number,
                              STORAGE_WRITE | STORAGE_CREATE);
    if (!object.error)
        object.WriteString(context.title.c_str());
    if (!object.error)
        object.WriteString(context.text.c_str());
    return object.error;
}

int DGN_DeleteHelpContext(VSK_STORAGE& file, const std::string& name) {
    KeptDirectory kept(file);
    if (!EnterDirectory(file, HELP_DIRECTORY))
        return VSK_ERROR_NOT_FOUND;
    file.RemoveObject(name.c_str());
    // Taken before the reset, so the caller gets the error while the storage does not keep it.
    const int error = file.error;
    file.error = 0;
    return error;
}

std::vector<std::string> DGN_HelpConstantLines(VSK_STORAGE_READ_ONLY& file, const char* format,
                                               const char* noTitle) {
    std::vector<std::string> lines;
    for (const std::string& name : ObjectNames(file, HELP_DIRECTORY)) {
        const std::optional<DGN_HELP_CONTEXT> context = DGN_LoadHelpContext(file, name);
        if (!context)
            continue;
        std::string title = context->title.empty() ? noTitle : context->title;
        for (char& c : title)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '\\')
                c = ' ';
        for (std::size_t at = title.find("??"); at != std::string::npos; at = title.find("??"))
            title[at + 1] = ' ';
        const VSK_FORMAT_ARGUMENT arguments[] = {name.c_str(), static_cast<int>(context->number),
                                                 title.c_str()};
        lines.push_back(VSK_FormatString(format, arguments));
    }
    return lines;
}
