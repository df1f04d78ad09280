// The editor's international values: see i18n_tables.hpp.
#include "designer/intl/i18n_tables.hpp"

#include "designer/text/kept_directory.hpp"
#include "storage/storage.hpp"

#include <array>

namespace {

// The owned texts of a locale, paired with the values' copies of them.
using OWNED_TEXT = const char* VSK_LOCALE_DATA::*;
using VALUE_TEXT = std::string DGN_LOCALE_VALUES::*;
constexpr std::array<std::pair<OWNED_TEXT, VALUE_TEXT>, 8> OWNED_TEXTS = {{
    {&VSK_LOCALE_DATA::openParenthesis, &DGN_LOCALE_VALUES::openParenthesis},
    {&VSK_LOCALE_DATA::closeParenthesis, &DGN_LOCALE_VALUES::closeParenthesis},
    {&VSK_LOCALE_DATA::timePattern, &DGN_LOCALE_VALUES::timePattern},
    {&VSK_LOCALE_DATA::datePattern, &DGN_LOCALE_VALUES::datePattern},
    {&VSK_LOCALE_DATA::dateTimePattern, &DGN_LOCALE_VALUES::dateTimePattern},
    {&VSK_LOCALE_DATA::time12Pattern, &DGN_LOCALE_VALUES::time12Pattern},
    {&VSK_LOCALE_DATA::digits, &DGN_LOCALE_VALUES::digits},
    {&VSK_LOCALE_DATA::alternateDigits, &DGN_LOCALE_VALUES::alternateDigits},
}};

DGN_TEXT_TABLE TableOf(const VSK_LANGUAGE& language) {
    DGN_TEXT_TABLE table;
    for (std::int32_t i = 0; i < language.messageCount; ++i) {
        const VSK_MESSAGE_ENTRY& entry = language.messages[i];
        table.push_back({entry.number, entry.constantName, entry.text ? entry.text : ""});
    }
    return table;
}

} // namespace

DGN_TEXT_ENTRY* DGN_FindEntry(DGN_TEXT_TABLE& table, VSK_NUMBERID number) {
    for (DGN_TEXT_ENTRY& entry : table)
        if (entry.number == number)
            return &entry;
    return nullptr;
}

const DGN_TEXT_ENTRY* DGN_FindEntry(const DGN_TEXT_TABLE& table, VSK_NUMBERID number) {
    return DGN_FindEntry(const_cast<DGN_TEXT_TABLE&>(table), number);
}

DGN_LOCALE_VALUES DGN_LOCALE_VALUES::From(const VSK_LOCALE_DATA& locale) {
    DGN_LOCALE_VALUES values;
    values.fixed = locale;
    for (const auto& [owned, copy] : OWNED_TEXTS) {
        values.*copy = locale.*owned ? locale.*owned : "";
        values.fixed.*owned = nullptr;
    }
    if (locale.eras)
        values.eras.assign(locale.eras, locale.eras + locale.eraCount);
    values.fixed.eras = nullptr;
    values.fixed.eraCount = 0;
    return values;
}

// ---- presence

bool DGN_HoldsI18N(VSK_STORAGE_READ_ONLY& file, const char* kind, const char* name) {
    if (!kind || !VSK_I18N::IsValidName(name))
        return false;
    vesk::textfile::KeptDirectory kept(file);
    return file.ChangeDirectory("~") == 0 && file.ChangeDirectory(VSK_I18N_DIRECTORY) == 0 &&
           file.ChangeDirectory(kind) == 0 && file.ChangeDirectory(name) == 0;
}

// ---- class tables

bool DGN_ReadTableOf(VSK_STORAGE_READ_ONLY& storage, const char* name, const char* className,
                     DGN_TEXT_TABLE& table) {
    table.clear();
    // Entered from the root, each step checked (LoadI18N's own walk): a language the file lacks
    // can never read the tables of the directory that happened to be current.
    if (!DGN_HoldsI18N(storage, DGN_LANGUAGE_KIND, name))
        return false;
    vesk::textfile::KeptDirectory kept(storage);
    storage.ChangeDirectory("~");
    VSK_LANGUAGE language;
    language.SetClassName(className);
    if (!language.SetName(name) || language.LoadI18N(&storage) != 0)
        return false;
    table = TableOf(language);
    return true;
}

DGN_ORIGIN DGN_ReadTable(const DGN_I18N_SOURCES& sources, const char* className,
                         DGN_TEXT_TABLE& table) {
    if (sources.file && DGN_ReadTableOf(*sources.file, sources.name.c_str(), className, table))
        return DGN_ORIGIN::USER_FILE;
    if (sources.defaults &&
        DGN_ReadTableOf(*sources.defaults, sources.defaultName.c_str(), className, table))
        return DGN_ORIGIN::DEFAULTS;
    table.clear();
    return DGN_ORIGIN::NONE;
}

int DGN_WriteTable(VSK_STORAGE_READ_ONLY& file, const char* name, const char* className,
                   const DGN_TEXT_TABLE& table) {
    std::vector<VSK_MESSAGE_ENTRY> entries(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        entries[i].number = table[i].number;
        entries[i].text = table[i].text.c_str();
        table[i].constantName.copy(entries[i].constantName,
                                   VSK_MESSAGE_ENTRY::CONSTANT_NAME_LENGTH);
    }
    vesk::textfile::KeptDirectory kept(file);
    file.ChangeDirectory("~");
    VSK_LANGUAGE language;
    language.SetClassName(className);
    if (!language.SetName(name))
        return VSK_ERROR_INVALID;
    // The entries are the table's, lent for the store: not owned, so nothing frees them.
    language.messages = entries.empty() ? nullptr : entries.data();
    language.messageCount = static_cast<std::int32_t>(entries.size());
    const int error = language.StoreI18N(&file);
    language.messages = nullptr;
    language.messageCount = 0;
    return error;
}

// ---- locales

bool DGN_ReadLocaleOf(VSK_STORAGE_READ_ONLY& storage, const char* name, DGN_LOCALE_VALUES& values) {
    if (!DGN_HoldsI18N(storage, DGN_LOCALE_KIND, name))
        return false;
    vesk::textfile::KeptDirectory kept(storage);
    storage.ChangeDirectory("~");
    VSK_LOCALE locale;
    if (!locale.SetName(name) || locale.LoadI18N(&storage) != 0)
        return false;
    values = DGN_LOCALE_VALUES::From(locale);
    return true;
}

DGN_ORIGIN DGN_ReadLocale(const DGN_I18N_SOURCES& sources, DGN_LOCALE_VALUES& values) {
    if (sources.file && DGN_ReadLocaleOf(*sources.file, sources.name.c_str(), values))
        return DGN_ORIGIN::USER_FILE;
    if (sources.defaults &&
        DGN_ReadLocaleOf(*sources.defaults, sources.defaultName.c_str(), values))
        return DGN_ORIGIN::DEFAULTS;
    return DGN_ORIGIN::NONE;
}

int DGN_WriteLocale(VSK_STORAGE_READ_ONLY& file, const char* name,
                    const DGN_LOCALE_VALUES& values) {
    vesk::textfile::KeptDirectory kept(file);
    file.ChangeDirectory("~");
    VSK_LOCALE locale;
    if (!locale.SetName(name))
        return VSK_ERROR_INVALID;
    // The values' texts and eras are lent for the store: not owned, so nothing frees them.
    static_cast<VSK_LOCALE_DATA&>(locale) = values.fixed;
    for (const auto& [owned, copy] : OWNED_TEXTS)
        locale.*owned = (values.*copy).c_str();
    locale.eras = values.eras.empty() ? nullptr : values.eras.data();
    locale.eraCount = static_cast<std::uint16_t>(values.eras.size());
    locale.ownsData = false;
    const int error = locale.StoreI18N(&file);
    for (const auto& [owned, copy] : OWNED_TEXTS)
        locale.*owned = nullptr;
    locale.eras = nullptr;
    locale.eraCount = 0;
    return error;
}
