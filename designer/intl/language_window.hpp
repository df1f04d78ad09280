// DGN_LANGUAGE_WINDOW: edits one language, one notebook page per class of the class table
// (language_classes.hpp). A single field holds one message's text; a list holds one item per
// message of its run, each item opening the string editor on a double click or Enter. Beside
// every field stands the designer's default text of the same message, marked
// (DGN_UNTRANSLATED_MARK) while the field still holds exactly that text.
//
// Loading lays the file's tables of the language over the designer's defaults; storing writes
// one object per class that either holds, the entries of the table read afresh with the texts
// the page shows, so numbers and constant names stay as they were.
//
// Not here: the text files of a language (language_text.hpp).
#pragma once

#include "designer/intl/i18n_tables.hpp"
#include "designer/intl/i18n_window.hpp"
#include "designer/intl/language_text.hpp"

#include <map>
#include <string>

struct DGN_LANGUAGE_CLASS;

class DGN_LANGUAGE_WINDOW : public DGN_I18N_WINDOW {
public:
    static const char _className[]; // "DGN_LANGUAGE_WINDOW"

    // Opens language `name` of `source` (null: the open file; empty name: a new language with
    // a default name).
    explicit DGN_LANGUAGE_WINDOW(const std::string& name = "",
                                 VSK_STORAGE_READ_ONLY* source = nullptr);

    const char* TypeName() const override { return _className; }
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;

    void LoadPages(const char* name, VSK_STORAGE_READ_ONLY* file) override;
    int StorePages(const char* name, VSK_STORAGE_READ_ONLY* file) override;

    // Every class's table as it would be stored into `file`: read afresh from the file (or
    // the defaults) with the texts the pages show laid over it. Classes neither holds are
    // left out.
    std::vector<DGN_CLASS_TEXTS> Tables(VSK_STORAGE_READ_ONLY* file) const;
    // Shows the texts of `tables` on the pages.
    void ShowTables(const std::vector<DGN_CLASS_TEXTS>& tables);

    // ---- what the pages show, for the editor and the tests
    // The texts of class `className` as the pages show them, numbered as the class table
    // says (messages the table lacks are not there).
    std::map<VSK_NUMBERID, std::string> PageTexts(const char* className) const;
    // Puts `text` into the field or item of message `number` of `className`; false when the
    // page shows no such message.
    bool SetPageText(const char* className, VSK_NUMBERID number, const std::string& text);
    // The field or list item that shows message `number` of `className`, or null.
    UI_WINDOW_OBJECT* MessageObject(const char* className, VSK_NUMBERID number) const;
    // The default text shown beside it, mark included.
    std::string DefaultShown(const char* className, VSK_NUMBERID number) const;

    // The list items' user function: a double click or Enter opens the string editor on the
    // item.
    static EVENT_TYPE EditItem(UI_WINDOW_OBJECT* object, UI_EVENT& event, EVENT_TYPE ccode);

private:
    void FillPage(int index, const DGN_LANGUAGE_CLASS& row, const DGN_TEXT_TABLE& table);
    // Marks again which fields still hold their default text.
    void RefreshMarks();
    int PageOf(const char* className) const;

    // The designer's default tables by class, as the pages were last filled.
    std::map<std::string, DGN_TEXT_TABLE> defaults_;
};
