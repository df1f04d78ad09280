// What the date, time and number tests share: the international start-up with fixed national
// settings, the conventions of the built-in locales for the pure conversions, and python3 as
// an outside oracle for day numbers and decimal arithmetic.
#pragma once

#include "intl/international.hpp"
#include "intl/language.hpp"
#include "intl/locale.hpp"
#include "intl/message_tables.hpp"
#include "intl/value_locale.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace vesk::test {

// A copy of the built-in "US" data under its own name: start-up adjusts "US" itself to the
// platform's settings (and other tests of this process may force that again).
inline constexpr const char* US = "USBUILTIN";
inline constexpr const char* DGN = "dgn";

inline bool NoNationalSettings(VSK_NATIONAL_SETTINGS&) {
    return false;
}

// Runs the international start-up once and registers the pristine "US" copy.
inline void StartInternational() {
    if (VSK_INTERNATIONAL::localeManager.Find("LOCALE", US) != nullptr)
        return;
    VSK_INTERNATIONAL::nationalSettings = NoNationalSettings;
    VSK_INTERNATIONAL::StartUp();
    // One use of each held for the run: the manager deletes an element that is not current
    // with its last use, built-in ones included.
    VSK_INTERNATIONAL::localeManager.AddReference(
        VSK_INTERNATIONAL::localeManager.RegisterBuiltIn(US, VSK_US_LOCALE));
    VSK_INTERNATIONAL::localeManager.AddReference(VSK_INTERNATIONAL::dgnLocale);
}

class ValueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StartInternational(); }
};

// The built-in English name tables as the value classes see them.
inline const VSK_LANGUAGE& Names(const VSK_MESSAGE_ENTRY* entries) {
    auto* table = new VSK_LANGUAGE; // lives for the test run, like the built-in tables
    table->UseStaticEntries(entries);
    return *table;
}

inline datetime::DateConventions Conventions(const VSK_LOCALE_DATA& locale) {
    static const VSK_LANGUAGE& days = Names(VSK_DAY_MESSAGES);
    static const VSK_LANGUAGE& months = Names(VSK_MONTH_MESSAGES);
    static const VSK_LANGUAGE& times = Names(VSK_TIME_MESSAGES);
    return intl::DateConventionsOf(locale, &days, &months, &times);
}

// Runs `script` with python3, `input` on its standard input; its standard output, or nothing
// when python3 cannot be run or fails.
inline std::optional<std::string> RunPython(const std::string& script, const std::string& input) {
    char directory[] = "/tmp/vesk-python-XXXXXX";
    if (mkdtemp(directory) == nullptr)
        return std::nullopt;
    std::string base(directory);
    std::ofstream(base + "/script.py") << script;
    std::ofstream(base + "/input.txt") << input;
    std::string command = "python3 " + base + "/script.py < " + base + "/input.txt > " + base +
                          "/output.txt 2>/dev/null";
    int status = std::system(command.c_str());
    std::optional<std::string> output;
    if (status == 0) {
        std::ifstream in(base + "/output.txt");
        std::stringstream text;
        text << in.rdbuf();
        output = text.str();
    }
    for (const char* name : {"/script.py", "/input.txt", "/output.txt"})
        std::remove((base + name).c_str());
    rmdir(directory);
    return output;
}

} // namespace vesk::test
