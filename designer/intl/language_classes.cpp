// The language window's class table: see language_classes.hpp.
#include "designer/intl/language_classes.hpp"

#include <cstring>

namespace {

// The three number fields share one layout of their texts.
std::vector<DGN_PAGE_FIELD> NumberFields() {
    // Each pair is an object number and its first message, with the count left at 1: {8, 2} ties
    // object 8 to message 2.
    return {{2, 1}, {8, 2}, {11, 3}, {13, 4}};
}

} // namespace

const std::vector<DGN_LANGUAGE_CLASS>& DGN_LanguageClasses() {
    // Built once, at the first call, so references and row pointers stay valid. A row's position
    // is also its page index, so moving a row moves its page. A third number makes a list: for
    // VSK_DAY, {28, 1, 7} covers messages 1 to 7, {13, 8, 7} covers 8 to 14 and {178, 15, 7}
    // covers 15 to 21.
    static const std::vector<DGN_LANGUAGE_CLASS> classes = {
        {"VSK_DAY", {{28, 1, 7}, {13, 8, 7}, {178, 15, 7}}},
        {"VSK_MONTH", {{29, 1, 12}, {19, 13, 12}, {186, 25, 12}}},
        {"VSK_TIME", {{2, 1}, {8, 2}, {11, 3}}},
        {"UIW_DATE", {{2, 1}, {13, 2}, {12, 3}, {10, 4}, {8, 5}, {20, 6}, {22, 7}}},
        {"UIW_INTEGER", NumberFields()},
        {"UIW_BIGNUM", NumberFields()},
        {"UIW_REAL", NumberFields()},
        {"UIW_SYSTEM_BUTTON", {{2, 64}, {8, 8}, {10, 16}, {12, 4}, {13, 2}, {18, 128}}},
        {"UIW_TIME", {{2, 1}, {10, 2}, {8, 3}, {16, 4}, {18, 5}}},
        {"UIW_WINDOW", {{14, -1}, {2, 1}, {8, 2}, {10, 3}}},
        {"UI_ERROR_SYSTEM", {{2, 0}, {8, 1}, {10, 2}, {12, 3}, {13, 4}, {20, 5}}},
        {"UI_HELP_SYSTEM",
         {{3, 9}, {5, 10}, {7, 11}, {9, 12}, {20, 6}, {21, 8}, {22, 5}, {23, 7}, {24, 3}}},
        {"DGN_MESSAGE_WINDOW",
         {{4, 1}, {10, 2}, {6, 4}, {8, 8}, {11, 16}, {13, 32}, {15, 64}, {17, 128}}},
    };
    return classes;
}

const DGN_LANGUAGE_CLASS* DGN_FindLanguageClass(const char* className) {
    // strcmp must not be given null, so a null name is answered like an unknown one.
    if (!className)
        return nullptr;
    for (const DGN_LANGUAGE_CLASS& row : DGN_LanguageClasses())
        if (std::strcmp(row.className, className) == 0)
            return &row;
    return nullptr;
}
