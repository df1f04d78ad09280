// DGN_LOCALE_WINDOW: edits one locale on four pages (date, number, time, currency) whose
// fields and flag boxes the locale field table names (locale_fields.hpp). Loading reads the
// locale of the file over the designer's default locale; storing reads it afresh the same way,
// lets every page write its fields into it, and writes the one object "LOCALE".
#pragma once

#include "designer/intl/i18n_tables.hpp"
#include "designer/intl/i18n_window.hpp"

class DGN_LOCALE_WINDOW : public DGN_I18N_WINDOW {
public:
    static const char _className[]; // "DGN_LOCALE_WINDOW"

    // Opens locale `name` of `source` (null: the open file; empty name: a new locale with a
    // default name).
    explicit DGN_LOCALE_WINDOW(const std::string& name = "",
                               VSK_STORAGE_READ_ONLY* source = nullptr);

    const char* TypeName() const override { return _className; }

    void LoadPages(const char* name, VSK_STORAGE_READ_ONLY* file) override;
    int StorePages(const char* name, VSK_STORAGE_READ_ONLY* file) override;

    // The values as the pages show them, laid over `values`.
    void ReadPages(DGN_LOCALE_VALUES& values) const;
    // Shows `values` on the pages.
    void ShowValues(const DGN_LOCALE_VALUES& values);
};
