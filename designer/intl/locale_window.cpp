// DGN_LOCALE_WINDOW: see locale_window.hpp.
#include "designer/intl/locale_window.hpp"

#include "controls/requests.hpp"
#include "designer/intl/i18n_designer.hpp"
#include "designer/intl/locale_fields.hpp"
#include "storage/storage.hpp"

const char DGN_LOCALE_WINDOW::_className[] = "DGN_LOCALE_WINDOW";

namespace {

std::vector<std::string> PageNames() {
    std::vector<std::string> names;
    // Stays below the page count, since past it DGN_LocalePageName gives null, from which no
    // std::string can be made.
    for (int page = 0; page < DGN_LOCALE_PAGE_COUNT; ++page)
        names.push_back(DGN_LocalePageName(page));
    return names;
}

} // namespace

DGN_LOCALE_WINDOW::DGN_LOCALE_WINDOW(const std::string& name, VSK_STORAGE_READ_ONLY* source)
    : DGN_I18N_WINDOW(_className, DGN_LOCALE_KIND, LOCALE_FLAGS, PageNames(), name) {
    // Called here and not in the base constructor, because virtual calls reach this class's
    // LoadPages only once the base part is complete.
    Open(source);
}

void DGN_LOCALE_WINDOW::LoadPages(const char* name, VSK_STORAGE_READ_ONLY* file) {
    const DGN_I18N_SOURCES sources{file, name ? name : Name(), DGN_I18nFile(),
                                   DGN_DesignerLocale()};
    DGN_LOCALE_VALUES values;
    // When no source holds the locale, the pages stay as they are.
    if (DGN_ReadLocale(sources, values) != DGN_ORIGIN::NONE)
        ShowValues(values);
}

void DGN_LOCALE_WINDOW::ShowValues(const DGN_LOCALE_VALUES& values) {
    for (const DGN_LOCALE_FIELD& field : DGN_LocaleFields()) {
        UI_WINDOW_OBJECT* object = PageObject(field.page, field.objectNumber);
        if (!object)
            continue;
        if (field.IsText()) {
            const std::string text = field.getText(values);
            object->Query(Q_SET_TEXT, const_cast<char*>(text.c_str()), 0);
        } else {
            std::int32_t number = field.getNumber(values);
            object->Query(Q_SET_VALUE, &number, 0);
        }
    }
    // A copy, because DGN_FlagWord takes a non-const reference; the words are only read.
    DGN_LOCALE_VALUES words = values;
    for (const DGN_FLAG_BOX& box : DGN_FlagBoxes()) {
        UI_WINDOW_OBJECT* object = PageObject(box.page, box.objectNumber);
        if (!object)
            continue;
        // Sets or clears the bit for every box, so no tick of a locale shown before remains.
        if (DGN_BoxChecked(box, DGN_FlagWord(words, box.page)))
            object->state |= ST_SELECTED;
        else
            object->state &= static_cast<std::uint16_t>(~ST_SELECTED);
        if (object->systemHandle)
            object->HandleEvent(UI_EVENT(EV_REDISPLAY));
    }
}

// Overwrites only what the pages edit, so `values` must already hold a full locale. A missing
// field leaves its value alone, but a missing box counts as unchecked.
void DGN_LOCALE_WINDOW::ReadPages(DGN_LOCALE_VALUES& values) const {
    for (const DGN_LOCALE_FIELD& field : DGN_LocaleFields()) {
        UI_WINDOW_OBJECT* object = PageObject(field.page, field.objectNumber);
        if (!object)
            continue;
        if (field.IsText()) {
            // A null text is stored as an empty one.
            const char* text = static_cast<const char*>(object->Query(Q_GET_TEXT, nullptr, 0));
            field.setText(values, text ? text : "");
        } else {
            std::int32_t number = 0;
            object->Query(Q_GET_VALUE, &number, 0);
            field.setNumber(values, number);
        }
    }
    for (const int page :
         {static_cast<int>(LOCALE_DATE_PAGE), static_cast<int>(LOCALE_TIME_PAGE)}) {
        std::vector<std::uint16_t> checked;
        for (const DGN_FLAG_BOX& box : DGN_FlagBoxes())
            if (box.page == page)
                if (UI_WINDOW_OBJECT* object = PageObject(page, box.objectNumber);
                    object && (object->state & ST_SELECTED))
                    checked.push_back(box.objectNumber);
        DGN_FlagWord(values, page) = DGN_WordOfBoxes(page, checked);
    }
}

int DGN_LOCALE_WINDOW::StorePages(const char* name, VSK_STORAGE_READ_ONLY* file) {
    // Comes first, because Name() below is the name both read and written.
    if (name)
        SetName(name);
    if (!file)
        return VSK_ERROR_NOT_FOUND;
    const DGN_I18N_SOURCES sources{file, Name(), DGN_I18nFile(), DGN_DesignerLocale()};
    // Read afresh so that parts no page shows, such as the grouping sizes after the fourth, are
    // written back unchanged.
    DGN_LOCALE_VALUES values;
    if (DGN_ReadLocale(sources, values) == DGN_ORIGIN::NONE)
        return 0; // neither holds the locale: nothing to lay the pages over
    // Must follow the read, which would otherwise replace what the pages gave.
    ReadPages(values);
    return DGN_WriteLocale(*file, Name().c_str(), values);
}
