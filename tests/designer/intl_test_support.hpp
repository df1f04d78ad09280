// What the tests of the languages, locales and defaults editor share: the library's built-in
// tables as the editor's values, a comparison of tables that names the first difference, and
// the command-line tool run under a chosen VESK_LANG in a folder whose "i18n.dat" it reads.
#pragma once

#include "designer_test_support.hpp"

#include "designer/intl/i18n_tables.hpp"
#include "designer/intl/language_classes.hpp"
#include "intl/message_tables.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// The library's built-in table of `className`.
inline DGN_TEXT_TABLE BuiltInTable(const char* className) {
    DGN_TEXT_TABLE table;
    for (const VSK_MESSAGE_ENTRY* entry = VSK_BuiltInMessages(className); entry && entry->text;
         ++entry)
        table.push_back({entry->number, entry->constantName, entry->text});
    return table;
}

// Whether `a` and `b` hold the same entries in the same order; else the first difference.
inline bool SameEntries(const DGN_TEXT_TABLE& a, const DGN_TEXT_TABLE& b, std::string* difference) {
    if (a.size() != b.size()) {
        *difference = std::to_string(a.size()) + " entries against " + std::to_string(b.size());
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].number != b[i].number || a[i].constantName != b[i].constantName ||
            a[i].text != b[i].text) {
            *difference = "entry " + std::to_string(i) + " (" + std::to_string(a[i].number) +
                          " \"" + a[i].text + "\" against " + std::to_string(b[i].number) + " \"" +
                          b[i].text + "\")";
            return false;
        }
    return true;
}

// `vesk WORDS` run in `folder` (where "i18n.dat" is looked for first) with VESK_LANG set to
// `language`; its output kept in `folder`/out.
inline RunResult VeskUnder(const std::string& folder, const std::string& language,
                           std::vector<std::string> words) {
    std::filesystem::create_directories(folder + "/out");
    words.insert(words.begin(), {"env", "VESK_LANG=" + language, VESK_TOOL});
    return RunProgramIn(folder, words, folder + "/out");
}

// Checks that language `name` of `storage` is one object per class the language window
// translates, named by the class, each the library's built-in table but for Monday (entry 2
// of "VSK_DAY"), whose text is `monday`.
inline void ExpectDefaultsButMonday(VSK_STORAGE_READ_ONLY& storage, const std::string& name,
                                    const std::string& monday) {
    std::vector<std::string> classes;
    for (const DGN_LANGUAGE_CLASS& row : DGN_LanguageClasses())
        classes.push_back(row.className);
    std::vector<std::string> objects;
    ASSERT_EQ(storage.ChangeDirectory(("~VSK_INTERNATIONAL~LANGUAGE~" + name).c_str()), 0);
    for (const char* object = storage.FirstObjectMatching("*"); object;
         object = storage.NextObjectMatching())
        if (std::strcmp(object, ".") != 0 && std::strcmp(object, "..") != 0)
            objects.push_back(object);
    storage.ChangeDirectory("~");
    EXPECT_EQ(objects, classes);
    for (const DGN_LANGUAGE_CLASS& row : DGN_LanguageClasses()) {
        DGN_TEXT_TABLE table;
        ASSERT_TRUE(DGN_ReadTableOf(storage, name.c_str(), row.className, table)) << row.className;
        DGN_TEXT_TABLE expected = BuiltInTable(row.className);
        if (std::strcmp(row.className, "VSK_DAY") == 0)
            DGN_FindEntry(expected, 2)->text = monday;
        std::string difference;
        EXPECT_TRUE(SameEntries(table, expected, &difference))
            << row.className << ": " << difference;
    }
}
