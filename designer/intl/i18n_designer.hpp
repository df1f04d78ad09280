// What the languages, locales and defaults editor and its windows share for the life of the
// program: the designer file "p_i18n" (the windows, pages and default data), and the language
// and locale whose defaults new languages and locales start from.
//
// Not here: the editor (i18n_editor.hpp) or its windows (i18n_window.hpp).
#pragma once

#include <string>

class VSK_STORAGE_READ_ONLY;

inline constexpr const char* DGN_I18N_FILE = "p_i18n";

// "p_i18n", opened on first use (the critical error when it is missing) and kept open.
VSK_STORAGE_READ_ONLY* DGN_I18nFile();

// The designer's language and locale: the managers' current names when the editor was made,
// when "p_i18n" holds defaults under those names, else its built-in ones ("en", "US"), so that
// the defaults can always be read whatever the environment chose.
const std::string& DGN_DesignerLanguage();
const std::string& DGN_DesignerLocale();
// Takes both names (once; later calls keep the first).
void DGN_TakeDesignerNames();

class UI_WINDOW_OBJECT;

// Help for `object` (its context, else `fallback`'s) from the contexts of "p_i18n".
void DGN_ShowI18nHelp(const UI_WINDOW_OBJECT* object, const UI_WINDOW_OBJECT& fallback);

// Shows the wait pointer while it lives.
class DGN_WAIT_POINTER {
public:
    DGN_WAIT_POINTER();
    ~DGN_WAIT_POINTER();
    DGN_WAIT_POINTER(const DGN_WAIT_POINTER&) = delete;
    DGN_WAIT_POINTER& operator=(const DGN_WAIT_POINTER&) = delete;
};
// The service whose class is `className`, or null. Services are found by class, not by number:
// a service window's number is its window tree's counter of automatic numbers, which grows
// whenever unnumbered objects join it (the chooser's items, a made field).
UI_WINDOW_OBJECT* DGN_FindService(const char* className);
