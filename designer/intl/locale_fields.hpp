// The locale window's pages: which locale field each page field edits and how its value
// passes (a text cut to a fixed buffer, a text of any length, an integer, a grouping), and
// which flag bit each check box of the date and time pages stands for. One table serves the
// editor's windows (filling and storing the pages) and the build (making the pages of
// "p_i18n").
//
// Pure logic on DGN_LOCALE_VALUES: no storage, no windows.
#pragma once

#include "designer/intl/i18n_tables.hpp"

#include <cstdint>
#include <string>
#include <vector>

// The four pages, in notebook order.
enum DGN_LOCALE_PAGE {
    LOCALE_DATE_PAGE,
    LOCALE_NUMBER_PAGE,
    LOCALE_TIME_PAGE,
    LOCALE_CURRENCY_PAGE
};
inline constexpr int DGN_LOCALE_PAGE_COUNT = 4;
// "LOC_DATE", "LOC_NUMBER", "LOC_TIME", "LOC_CURRENCY".
const char* DGN_LocalePageName(int page);

// One field of a locale page. A text field has `getText` and `setText`; an integer field
// `getNumber` and `setNumber`. `length` is the longest text a field may hold (0: any).
struct DGN_LOCALE_FIELD {
    int page = 0;
    std::uint16_t objectNumber = 0;
    const char* member = nullptr; // the locale field's name, also its label on the page
    int length = 0;
    std::string (*getText)(const DGN_LOCALE_VALUES&) = nullptr;
    void (*setText)(DGN_LOCALE_VALUES&, const std::string&) = nullptr;
    std::int32_t (*getNumber)(const DGN_LOCALE_VALUES&) = nullptr;
    void (*setNumber)(DGN_LOCALE_VALUES&, std::int32_t) = nullptr;

    bool IsText() const { return getText != nullptr; }
};
const std::vector<DGN_LOCALE_FIELD>& DGN_LocaleFields();

// One check box of the date or time page. `flag` is its bit of the page's flag word; a box
// with flag 0 stands for "none of the others of its choice" (the locale's own separator) and
// adds no bit. Boxes of one `choice` (non-zero) exclude each other; choice 0 stands alone.
struct DGN_FLAG_BOX {
    int page = 0;
    std::uint16_t objectNumber = 0;
    const char* flagName = nullptr;
    int flag = 0;
    int choice = 0;
};
// The boxes of both pages, in page order and, within a choice, adjacent.
const std::vector<DGN_FLAG_BOX>& DGN_FlagBoxes();

// The flag word of `page` (LOCALE_DATE_PAGE: defaultDateFlags, LOCALE_TIME_PAGE:
// defaultTimeFlags).
std::int32_t& DGN_FlagWord(DGN_LOCALE_VALUES& values, int page);
// Whether `box` shows checked for `word`: its bit is set; a box of flag 0 when no other box
// of its choice has its bit set.
bool DGN_BoxChecked(const DGN_FLAG_BOX& box, std::int32_t word);
// The word the checked boxes of `page` give: starting from 0, the bit of every checked box.
std::int32_t DGN_WordOfBoxes(int page, const std::vector<std::uint16_t>& checkedBoxes);
