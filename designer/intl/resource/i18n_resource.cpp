// Makes the part of the designer file "p_i18n" that follows from the library itself, as a text
// form (docs/text-form.md) that `vesk build` merges with the editor's own windows:
//   - the default tables of language "en": the library's built-in English table of every class
//     the language window translates, entry for entry;
//   - the default locale "US": the library's built-in "US" locale, field for field;
//   - the pages of the language and locale windows, laid out from the same tables the editor
//     fills and stores them by (language_classes.hpp, locale_fields.hpp).
// So the editor's defaults and pages cannot drift from the library or from each other.
//
// Usage: vesk_i18n_resource OUT.json. Nothing is written on failure.
#include "designer/intl/i18n_pages.hpp"
#include "designer/intl/i18n_tables.hpp"
#include "designer/intl/language_classes.hpp"
#include "designer/intl/locale_fields.hpp"
#include "intl/message_tables.hpp"
#include "storage/scratch_file.hpp"
#include "storage/storage.hpp"
#include "tools/textform/text_form.hpp"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace {

using nlohmann::json;

// ---- the layout, in cells

constexpr int PAGE_WIDTH = 118;
constexpr int PAGE_HEIGHT = 15;
constexpr int LABEL_WIDTH = 50;   // a single field's default text
constexpr int DEFAULT_WIDTH = 13; // a list of default texts
constexpr int TEXT_WIDTH = 14;    // a list of translations

// A check box's label: its flag's name without the kind, in small letters ("DATE_DASHES" gives
// "dashes").
std::string FlagLabel(const DGN_FLAG_BOX& box) {
    std::string name = box.flagName;
    name.erase(0, name.find('_') + 1);
    for (char& c : name)
        c = c == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The prompt before the boxes of a choice (0: the boxes that stand alone).
const char* ChoiceLabel(int choice) {
    switch (choice) {
    case 1:
        return "Order of the parts (one of):";
    case 2:
    case 4:
        return "Separator (one of):";
    case 3:
        return "Clock (one of):";
    default:
        return "Flags:";
    }
}

// ---- objects of a page

json Region(int left, int top, int right, int bottom) {
    return json::array({left, top, right, bottom});
}

json Prompt(std::uint16_t number, int left, int top, int width, const std::string& text) {
    return {{"class", "UIW_PROMPT"},
            {"objectNumber", number},
            {"flags", json::array({"OF_NON_SELECTABLE"})},
            {"region", Region(left, top, left + width - 1, top)},
            {"text", text}};
}

json String(std::uint16_t number, int left, int top, int width, int maxLength) {
    return {{"class", "UIW_STRING"},
            {"objectNumber", number},
            {"region", Region(left, top, left + width - 1, top)},
            {"maxLength", maxLength},
            {"text", ""}};
}

json Integer(std::uint16_t number, int left, int top, int width) {
    return {{"class", "UIW_INTEGER"},
            {"objectNumber", number},
            {"region", Region(left, top, left + width - 1, top)},
            {"maxLength", 11},
            {"text", "0"}};
}

json List(std::uint16_t number, int left, int top, int width, int height, bool selectable) {
    json list = {{"class", "UIW_VT_LIST"},
                 {"objectNumber", number},
                 {"flags", selectable ? json::array({"OF_FRAMED"})
                                      : json::array({"OF_FRAMED", "OF_NON_SELECTABLE"})},
                 {"region", Region(left, top, left + width - 1, top + height - 1)},
                 {"objects", json::array()}};
    return list;
}

json CheckBox(const DGN_FLAG_BOX& box, int left, int top, int width) {
    json object = {{"class", "UIW_BUTTON"},
                   {"objectNumber", box.objectNumber},
                   {"objectName", box.flagName},
                   {"region", Region(left, top, left + width - 1, top)},
                   {"buttonFlags", json::array({"BF_CHECK_BOX"})},
                   {"value", box.flag},
                   {"text", FlagLabel(box)}};
    if (box.choice != 0)
        object["callbackName"] = DGN_CHECK_FLAG_SELECTION;
    return object;
}

// The tab of a page: a short name for what its class shows.
const char* TabText(const std::string& page) {
    static const std::pair<const char*, const char*> tabs[] = {
        {"VSK_DAY", "Days"},
        {"VSK_MONTH", "Months"},
        {"VSK_TIME", "a.m."},
        {"UIW_DATE", "Date"},
        {"UIW_INTEGER", "Integer"},
        {"UIW_BIGNUM", "Bignum"},
        {"UIW_REAL", "Real"},
        {"UIW_SYSTEM_BUTTON", "Menu"},
        {"UIW_TIME", "Time"},
        {"UIW_WINDOW", "Window"},
        {"UI_ERROR_SYSTEM", "Errors"},
        {"UI_HELP_SYSTEM", "Help"},
        {"DGN_MESSAGE_WINDOW", "Buttons"},
        {"LOC_DATE", "Dates"},
        {"LOC_NUMBER", "Numbers"},
        {"LOC_TIME", "Times"},
        {"LOC_CURRENCY", "Money"},
    };
    for (const auto& [name, tab] : tabs)
        if (page == name)
            return tab;
    return "";
}

// A page; `boxes` says that it holds check boxes, which then tick and clear each on its own
// (a plain window keeps one selected child).
json Page(const char* name, int width, int height, json objects, bool boxes = false) {
    objects.insert(objects.begin(), json{{"class", "UIW_TITLE"}, {"text", TabText(name)}});
    json window = {{"class", "UIW_WINDOW"},
                   {"objectName", name},
                   {"region", Region(0, 0, width - 1, height - 1)},
                   {"objects", std::move(objects)}};
    if (boxes)
        window["windowFlags"] = json::array({"WF_MULTIPLE_SELECT"});
    return {{"path", std::string("~UIW_WINDOW~") + name},
            {"objectID", 1007},
            {"window", {{"window", std::move(window)}}}};
}

// ---- the language pages

// Single fields down the left, each beside its default text; lists side by side, each with
// the list of default texts to its left.
json LanguagePage(const DGN_LANGUAGE_CLASS& row) {
    const VSK_MESSAGE_ENTRY* builtIn = VSK_BuiltInMessages(row.className);
    VSK_LANGUAGE table;
    table.UseStaticEntries(builtIn);
    json objects = json::array();
    int top = 1;
    int left = 1;
    for (const DGN_PAGE_FIELD& field : row.fields) {
        if (field.IsList()) {
            objects.push_back(List(DGN_DefaultsNumber(field.objectNumber), left, 1, DEFAULT_WIDTH,
                                   field.count + 1, false));
            objects.push_back(List(field.objectNumber, left + DEFAULT_WIDTH, 1, TEXT_WIDTH,
                                   field.count + 1, true));
            left += DEFAULT_WIDTH + TEXT_WIDTH + 1;
            continue;
        }
        const char* text = table.MessageText(field.firstMessage);
        objects.push_back(
            Prompt(DGN_DefaultsNumber(field.objectNumber), 1, top, LABEL_WIDTH, text ? text : ""));
        objects.push_back(String(field.objectNumber, LABEL_WIDTH + 2, top,
                                 PAGE_WIDTH - LABEL_WIDTH - 3, DGN_TEXT_LENGTH));
        ++top;
    }
    return Page(row.className, PAGE_WIDTH, PAGE_HEIGHT, std::move(objects));
}

// ---- the locale pages

// The fields in two columns, each beside its label; then the check boxes, each choice behind
// a prompt of its own, so that the boxes of one choice are neighbours and no other box is.
json LocalePage(int page) {
    json objects = json::array();
    const int columnWidth = (PAGE_WIDTH - 2) / 2;
    const int labelWidth = 25;
    int index = 0;
    std::uint16_t promptNumber = DGN_LOCALE_PROMPT_FIRST;
    for (const DGN_LOCALE_FIELD& field : DGN_LocaleFields()) {
        if (field.page != page)
            continue;
        const int left = 1 + (index % 2) * columnWidth;
        const int top = 1 + index / 2;
        objects.push_back(Prompt(promptNumber++, left, top, labelWidth, field.member));
        const int fieldWidth = columnWidth - labelWidth - 2;
        if (field.IsText())
            objects.push_back(String(field.objectNumber, left + labelWidth + 1, top, fieldWidth,
                                     field.length ? field.length : DGN_TEXT_LENGTH));
        else
            objects.push_back(Integer(field.objectNumber, left + labelWidth + 1, top, fieldWidth));
        ++index;
    }
    int top = 2 + (index + 1) / 2;
    int column = 0;
    int choice = -1;
    const int boxWidth = (PAGE_WIDTH - 2) / 3;
    for (const DGN_FLAG_BOX& box : DGN_FlagBoxes()) {
        if (box.page != page)
            continue;
        if (box.choice != choice) {
            if (column != 0)
                ++top;
            objects.push_back(
                Prompt(promptNumber++, 1, top++, PAGE_WIDTH - 2, ChoiceLabel(box.choice)));
            choice = box.choice;
            column = 0;
        }
        objects.push_back(CheckBox(box, 1 + column * boxWidth, top, boxWidth - 1));
        if (++column == 3) {
            column = 0;
            ++top;
        }
    }
    return Page(DGN_LocalePageName(page), PAGE_WIDTH, PAGE_HEIGHT, std::move(objects), true);
}

// ---- the defaults

// The built-in tables and locale, stored by the editor's own writers into a scratch file and
// given back as its text form.
bool DefaultsForm(json* form, std::string* error) {
    VSK_STORAGE scratch(VSK_ScratchStorageName("vesk-i18n").c_str(),
                        STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY);
    if (scratch.error) {
        *error = "cannot make a scratch file (error " + std::to_string(scratch.error) + ")";
        return false;
    }
    for (const DGN_LANGUAGE_CLASS& row : DGN_LanguageClasses()) {
        VSK_LANGUAGE builtIn;
        builtIn.UseStaticEntries(VSK_BuiltInMessages(row.className));
        DGN_TEXT_TABLE table;
        for (std::int32_t i = 0; i < builtIn.messageCount; ++i)
            table.push_back({builtIn.messages[i].number, builtIn.messages[i].constantName,
                             builtIn.messages[i].text ? builtIn.messages[i].text : ""});
        if (const int failed =
                DGN_WriteTable(scratch, DGN_DEFAULT_LANGUAGE, row.className, table)) {
            *error =
                std::string(row.className) + ": not stored (error " + std::to_string(failed) + ")";
            return false;
        }
    }
    if (const int failed =
            DGN_WriteLocale(scratch, DGN_DEFAULT_LOCALE, DGN_LOCALE_VALUES::From(VSK_US_LOCALE))) {
        *error = "LOCALE: not stored (error " + std::to_string(failed) + ")";
        return false;
    }
    return vesk::textform::Dump(scratch, form, error);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vesk_i18n_resource OUT.json\n";
        return 2;
    }
    json form;
    std::string error;
    if (!DefaultsForm(&form, &error)) {
        std::cerr << "vesk_i18n_resource: " << error << "\n";
        return 1;
    }
    json& entries = form["entries"];
    entries.push_back({{"path", "~UIW_WINDOW"}, {"directory", true}});
    for (const DGN_LANGUAGE_CLASS& row : DGN_LanguageClasses())
        entries.push_back(LanguagePage(row));
    for (int page = 0; page < DGN_LOCALE_PAGE_COUNT; ++page)
        entries.push_back(LocalePage(page));
    const std::string temporary = std::string(argv[1]) + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << form.dump(1) << "\n";
        if (!out) {
            std::cerr << "vesk_i18n_resource: cannot write " << temporary << "\n";
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), argv[1]) != 0) {
        std::cerr << "vesk_i18n_resource: cannot write " << argv[1] << "\n";
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
