// What the tests of the languages, locales and defaults editor share: the library's built-in
// tables as the editor's values, a comparison of tables that names the first difference, and
// the command-line tool run under a chosen VESK_LANG in a folder whose "i18n.dat" it reads.
#pragma once

#include "designer_test_support.hpp"

#include "designer/intl/i18n_tables.hpp"
#include "intl/message_tables.hpp"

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
