// DGN_LANGUAGE_WINDOW: see language_window.hpp.
#include "designer/intl/language_window.hpp"

#include "controls/button.hpp"
#include "designer/intl/i18n_designer.hpp"
#include "designer/intl/i18n_pages.hpp"
#include "designer/intl/language_classes.hpp"
#include "designer/intl/string_editor.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/service_manager.hpp"
#include "designer/service/service_protocol.hpp"

#include "storage/storage.hpp"

#include <algorithm>
#include <cstring>

// Also the name of the window's own resource, as the constructor hands it to the base class.
const char DGN_LANGUAGE_WINDOW::_className[] = "DGN_LANGUAGE_WINDOW";

namespace {

// The class names double as the names of the page resources. Taking them in table order makes a
// page's index equal to its row's index, on which LoadPages, PageOf and RefreshMarks rely.
std::vector<std::string> PageNames() {
    std::vector<std::string> names;
    for (const DGN_LANGUAGE_CLASS& row : DGN_LanguageClasses())
        names.push_back(row.className);
    return names;
}

// The stored width, but at least 1: left 2 and right 40 give 38, while an empty or reversed region
// gives 1.
int RowWidth(const UI_WINDOW_OBJECT& list) {
    return std::max(1, static_cast<int>(list.storedRegion.right - list.storedRegion.left));
}

// A missing object and an object without text both read as "", so callers can compare or copy the
// result without testing for null.
const char* TextOf(UI_WINDOW_OBJECT* object) {
    const char* text =
        object ? static_cast<const char*>(object->Query(Q_GET_TEXT, nullptr, 0)) : nullptr;
    return text ? text : "";
}

void SetTextOf(UI_WINDOW_OBJECT* object, const std::string& text) {
    if (object)
        object->Query(Q_SET_TEXT, const_cast<char*>(text.c_str()), 0);
}

// An item's value is the message number FillPage gave it. The variable starts at 0, so an item
// that does not fill it in counts as number 0. `item` must not be null.
VSK_NUMBERID NumberOf(UI_WINDOW_OBJECT* item) {
    std::int32_t number = 0;
    item->Query(Q_GET_VALUE, &number, 0);
    return static_cast<VSK_NUMBERID>(number);
}

} // namespace

// ---- construction

DGN_LANGUAGE_WINDOW::DGN_LANGUAGE_WINDOW(const std::string& name, VSK_STORAGE_READ_ONLY* source)
    : DGN_I18N_WINDOW(_className, DGN_LANGUAGE_KIND, LANGUAGE_FLAGS, PageNames(), name) {
    // By now the base class and defaults_ are constructed, so the virtual call inside Open reaches
    // this class's LoadPages.
    Open(source);
}

// ---- loading and storing

void DGN_LANGUAGE_WINDOW::LoadPages(const char* name, VSK_STORAGE_READ_ONLY* file) {
    // The designer's own language stands behind the named one, class by class: a class the file
    // lacks comes whole from the defaults.
    const DGN_I18N_SOURCES sources{file, name ? name : Name(), DGN_I18nFile(),
                                   DGN_DesignerLanguage()};
    const std::vector<DGN_LANGUAGE_CLASS>& rows = DGN_LanguageClasses();
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // The defaults are read separately even when the page is filled from the user's file,
        // because RefreshMarks compares the page with them.
        DGN_ReadTableOf(*DGN_I18nFile(), DGN_DesignerLanguage().c_str(), rows[index].className,
                        defaults_[rows[index].className]);
        DGN_TEXT_TABLE table;
        if (DGN_ReadTable(sources, rows[index].className, table) != DGN_ORIGIN::NONE)
            FillPage(static_cast<int>(index), rows[index], table);
    }
    // Done once after all the pages are filled, since FillPage leaves the texts of the defaults
    // lists empty.
    RefreshMarks();
}

void DGN_LANGUAGE_WINDOW::FillPage(int index, const DGN_LANGUAGE_CLASS& row,
                                   const DGN_TEXT_TABLE& table) {
    for (const DGN_PAGE_FIELD& field : row.fields) {
        UI_WINDOW_OBJECT* object = PageObject(index, field.objectNumber);
        if (!object)
            continue;
        if (!field.IsList()) {
            // A message the table lacks leaves the field's text as it was.
            if (const DGN_TEXT_ENTRY* entry = DGN_FindEntry(table, field.firstMessage))
                SetTextOf(object, entry->text);
            continue;
        }
        auto* list = static_cast<UIW_WINDOW*>(object);
        auto* shown =
            static_cast<UIW_WINDOW*>(PageObject(index, DGN_DefaultsNumber(field.objectNumber)));
        // Both lists are emptied first; otherwise loading the defaults into a filled window would
        // add a second set of items below the first.
        list->DestroyClients();
        if (shown)
            shown->DestroyClients();
        int line = 0;
        for (int k = 0; k < field.count; ++k) {
            const auto number = static_cast<VSK_NUMBERID>(field.firstMessage + k);
            const DGN_TEXT_ENTRY* entry = DGN_FindEntry(table, number);
            if (!entry)
                continue;
            // The message number goes along as the item's value, so an item is found by its number
            // and not by its line, which may differ after a skipped message.
            list->AddObject(new UIW_BUTTON(0, line, RowWidth(*list), entry->text.c_str(),
                                           BF_DOUBLE_CLICK | BF_FLAT, OF_NO_FLAGS, EditItem,
                                           number));
            // The item beside it gets the same line and number, so the two lists stay level. Its
            // text is empty until RefreshMarks fills it, and it cannot be selected or edited.
            if (shown)
                shown->AddObject(new UIW_BUTTON(0, line, RowWidth(*shown), "", BF_FLAT,
                                                OF_NON_SELECTABLE, nullptr, number));
            ++line;
        }
        // `shown` may be null when the page has no list for the defaults, and a list not yet on
        // the screen needs no redraw.
        for (UIW_WINDOW* redrawn : {list, shown})
            if (redrawn && redrawn->systemHandle)
                redrawn->HandleEvent(UI_EVENT(EV_REDISPLAY));
    }
}

// The tables are read again rather than built from the pages, because a table may hold messages no
// field shows; those keep the text just read, along with their numbers and constant names.
std::vector<DGN_CLASS_TEXTS> DGN_LANGUAGE_WINDOW::Tables(VSK_STORAGE_READ_ONLY* file) const {
    const DGN_I18N_SOURCES sources{file, Name(), DGN_I18nFile(), DGN_DesignerLanguage()};
    std::vector<DGN_CLASS_TEXTS> tables;
    for (const DGN_LANGUAGE_CLASS& row : DGN_LanguageClasses()) {
        DGN_CLASS_TEXTS texts{row.className, {}};
        if (DGN_ReadTable(sources, row.className, texts.table) == DGN_ORIGIN::NONE)
            continue; // neither holds the class: nothing to lay the page over
        // Page texts only replace existing entries. A page number the table lacks is dropped, so
        // storing never adds a message.
        for (const auto& [number, text] : PageTexts(row.className))
            if (DGN_TEXT_ENTRY* entry = DGN_FindEntry(texts.table, number))
                entry->text = text;
        tables.push_back(std::move(texts));
    }
    return tables;
}

// Entries without an object on the pages are passed over. The texts are set directly instead of
// through SetPageText, which would refresh the marks of every page after each message.
void DGN_LANGUAGE_WINDOW::ShowTables(const std::vector<DGN_CLASS_TEXTS>& tables) {
    for (const DGN_CLASS_TEXTS& texts : tables)
        for (const DGN_TEXT_ENTRY& entry : texts.table)
            if (UI_WINDOW_OBJECT* object = MessageObject(texts.className.c_str(), entry.number))
                SetTextOf(object, entry.text);
    RefreshMarks();
}

int DGN_LANGUAGE_WINDOW::StorePages(const char* name, VSK_STORAGE_READ_ONLY* file) {
    // The name is taken first because Tables and the write below both use Name(): the data is laid
    // over what the file holds under the new name. It is taken even when there is no file to store
    // into.
    if (name)
        SetName(name);
    if (!file)
        return VSK_ERROR_NOT_FOUND;
    int firstError = 0;
    // A failed class does not stop the others from being written; the first error is the one
    // reported.
    for (const DGN_CLASS_TEXTS& texts : Tables(file)) {
        const int error =
            DGN_WriteTable(*file, Name().c_str(), texts.className.c_str(), texts.table);
        if (error && !firstError)
            firstError = error;
    }
    return firstError;
}

// ---- what the pages show

int DGN_LANGUAGE_WINDOW::PageOf(const char* className) const {
    // The row index is the page index. A null or unknown class gives -1, which the callers test
    // before they ask for a page.
    const std::vector<DGN_LANGUAGE_CLASS>& rows = DGN_LanguageClasses();
    for (std::size_t index = 0; index < rows.size(); ++index)
        if (className && std::strcmp(rows[index].className, className) == 0)
            return static_cast<int>(index);
    return -1;
}

std::map<VSK_NUMBERID, std::string> DGN_LANGUAGE_WINDOW::PageTexts(const char* className) const {
    std::map<VSK_NUMBERID, std::string> texts;
    const DGN_LANGUAGE_CLASS* row = DGN_FindLanguageClass(className);
    const int index = PageOf(className);
    if (!row || index < 0)
        return texts;
    for (const DGN_PAGE_FIELD& field : row->fields) {
        UI_WINDOW_OBJECT* object = PageObject(index, field.objectNumber);
        if (!object)
            continue;
        // A single field has no number of its own, so its text is filed under the field's first
        // message. List items carry their number, and one outside the field's range is ignored.
        if (!field.IsList()) {
            texts[field.firstMessage] = TextOf(object);
            continue;
        }
        for (auto* item = static_cast<UI_WINDOW_OBJECT*>(static_cast<UIW_WINDOW*>(object)->First());
             item; item = static_cast<UI_WINDOW_OBJECT*>(item->Next()))
            if (field.Holds(NumberOf(item)))
                texts[NumberOf(item)] = TextOf(item);
    }
    return texts;
}

UI_WINDOW_OBJECT* DGN_LANGUAGE_WINDOW::MessageObject(const char* className,
                                                     VSK_NUMBERID number) const {
    const DGN_LANGUAGE_CLASS* row = DGN_FindLanguageClass(className);
    const int index = PageOf(className);
    if (!row || index < 0)
        return nullptr;
    for (const DGN_PAGE_FIELD& field : row->fields) {
        // For VSK_MONTH and number 14, the field {19, 13, 12} holds 13 to 24, so the search goes
        // into list 19 for the item valued 14.
        if (!field.Holds(number))
            continue;
        UI_WINDOW_OBJECT* object = PageObject(index, field.objectNumber);
        // A single field is itself the message's object; a missing object is answered as null
        // without trying further fields.
        if (!object || !field.IsList())
            return object;
        for (auto* item = static_cast<UI_WINDOW_OBJECT*>(static_cast<UIW_WINDOW*>(object)->First());
             item; item = static_cast<UI_WINDOW_OBJECT*>(item->Next()))
            if (NumberOf(item) == number)
                return item;
    }
    return nullptr;
}

bool DGN_LANGUAGE_WINDOW::SetPageText(const char* className, VSK_NUMBERID number,
                                      const std::string& text) {
    // An unknown class, a number no field holds or an item missing from its list all end here as
    // false, with nothing changed.
    UI_WINDOW_OBJECT* object = MessageObject(className, number);
    if (!object)
        return false;
    SetTextOf(object, text);
    RefreshMarks();
    return true;
}

// Returns the text as displayed, so the untranslated mark is part of it when present. It reads the
// object beside the field, not defaults_.
std::string DGN_LANGUAGE_WINDOW::DefaultShown(const char* className, VSK_NUMBERID number) const {
    const DGN_LANGUAGE_CLASS* row = DGN_FindLanguageClass(className);
    const int index = PageOf(className);
    if (!row || index < 0)
        return "";
    for (const DGN_PAGE_FIELD& field : row->fields) {
        if (!field.Holds(number))
            continue;
        UI_WINDOW_OBJECT* shown = PageObject(index, DGN_DefaultsNumber(field.objectNumber));
        // A null `shown` passes through TextOf and becomes "".
        if (!shown || !field.IsList())
            return TextOf(shown);
        for (auto* item = static_cast<UI_WINDOW_OBJECT*>(static_cast<UIW_WINDOW*>(shown)->First());
             item; item = static_cast<UI_WINDOW_OBJECT*>(item->Next()))
            if (NumberOf(item) == number)
                return TextOf(item);
    }
    return "";
}

void DGN_LANGUAGE_WINDOW::RefreshMarks() {
    const std::vector<DGN_LANGUAGE_CLASS>& rows = DGN_LanguageClasses();
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // Indexing creates an empty table for a class that has none, in which case every default
        // below is "".
        const DGN_TEXT_TABLE& defaults = defaults_[rows[index].className];
        // Read once per page, before the loop, so that all its fields are compared with the same
        // texts.
        const std::map<VSK_NUMBERID, std::string> texts = PageTexts(rows[index].className);
        // The text beside message `number`: its default, marked while the page still holds it.
        const auto beside = [&](VSK_NUMBERID number) {
            // With the default "Monday", a page still showing "Monday" gives the mark followed by
            // "Monday", while "Montag" gives plain "Monday". A message without a default counts as
            // "", so an empty page text gets the mark alone. A message absent from the page is
            // never marked.
            const DGN_TEXT_ENTRY* entry = DGN_FindEntry(defaults, number);
            const std::string text = entry ? entry->text : "";
            const auto shown = texts.find(number);
            const bool untranslated = shown != texts.end() && shown->second == text;
            return (untranslated ? std::string(DGN_UNTRANSLATED_MARK) : std::string()) + text;
        };
        for (const DGN_PAGE_FIELD& field : rows[index].fields) {
            UI_WINDOW_OBJECT* shown =
                PageObject(static_cast<int>(index), DGN_DefaultsNumber(field.objectNumber));
            if (!shown)
                continue;
            if (!field.IsList()) {
                const std::string text = beside(field.firstMessage);
                // The text is set only when it differs, so a refresh that changes nothing leaves
                // the objects alone. This matters because the marks are refreshed each time the
                // window becomes current.
                if (text != TextOf(shown))
                    SetTextOf(shown, text);
                continue;
            }
            for (auto* item =
                     static_cast<UI_WINDOW_OBJECT*>(static_cast<UIW_WINDOW*>(shown)->First());
                 item; item = static_cast<UI_WINDOW_OBJECT*>(item->Next())) {
                // The item's number picks the default, so skipped messages do not shift the
                // pairing.
                const std::string text = beside(NumberOf(item));
                if (text != TextOf(item))
                    SetTextOf(item, text);
            }
        }
    }
}

// ---- events

EVENT_TYPE DGN_LANGUAGE_WINDOW::HandleEvent(const UI_EVENT& event) {
    // The base class goes first, and its answer is returned unchanged by the refresh.
    const EVENT_TYPE answer = DGN_I18N_WINDOW::HandleEvent(event);
    // Back from the string editor (or any other window): the marks follow what was edited.
    if (event.type == EV_CURRENT)
        RefreshMarks();
    return answer;
}

EVENT_TYPE DGN_LANGUAGE_WINDOW::EditItem(UI_WINDOW_OBJECT* object, UI_EVENT& event,
                                         EVENT_TYPE ccode) {
    // A click only makes the item current; a double click or Enter edits it.
    const bool edit = ccode == EV_DOUBLE_CLICK || (ccode == EV_SELECT && event.type == EV_SELECT);
    // The code is handed back as it came on every path, whether or not an editor was opened.
    if (!object || !edit)
        return ccode;
    if (UI_WINDOW_OBJECT* editor = DGN_FindService(DGN_STRING_EDITOR::_className)) {
        // The item is handed over before the service is activated, so the string editor already
        // knows what it edits when it comes up.
        editor->Query(I_SET_REQUESTER, object, 0);
        editor->Query(I_ACTIVATE_SERVICE, nullptr, 0);
    }
    return ccode;
}
