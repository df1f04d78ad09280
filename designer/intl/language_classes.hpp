// The classes a language translates, in the order of the language window's pages, and which
// message numbers each page field stands for. One table serves the editor's windows (filling
// and storing the pages) and the build (making the pages of "p_i18n"), so the two cannot
// disagree on a field.
//
// Pure data: no storage, no windows.
#pragma once

#include "intl/language.hpp"

#include <cstdint>
#include <vector>

// One field of a class page: the page's object `objectNumber` stands for the `count` messages
// numbered from `firstMessage` on. A count of 1 is a single text field; more is a list, one
// item per message, in number order.
struct DGN_PAGE_FIELD {
    std::uint16_t objectNumber = 0;
    VSK_NUMBERID firstMessage = 0;
    int count = 1;

    bool IsList() const { return count > 1; }
    bool Holds(VSK_NUMBERID number) const {
        return number >= firstMessage && number < firstMessage + count;
    }
};

// One page of the language window: the class whose table it shows, and its fields.
struct DGN_LANGUAGE_CLASS {
    const char* className = nullptr;
    std::vector<DGN_PAGE_FIELD> fields;
};

// The thirteen classes in page order.
const std::vector<DGN_LANGUAGE_CLASS>& DGN_LanguageClasses();
// The row of `className`, or null.
const DGN_LANGUAGE_CLASS* DGN_FindLanguageClass(const char* className);
