// DGN_I18N_WINDOW: what the language and the locale windows share. Each is a designer window
// of "p_i18n" holding a notebook of pages (each page a window of "p_i18n" too), named and
// titled by the language or locale it edits, with classNumber ID_I18N_WINDOW, by which the
// editor finds its windows among the window manager's. The pages are filled only when the
// window is made and on 7000 (the designer's defaults again); storing reads the data afresh
// from the file (or the defaults) and lays what the pages show over it.
//
// The window asks the editor (service 3210) to store it (6003, 6004) and to close it (6005,
// which asks first whether to store it), hands it the file's save commands, and leaves to it
// the window manager's question before a close (EV_ASK_CLOSE: its close box, Alt+F4).
//
// Not here: what the pages hold (language_window.hpp, locale_window.hpp).
#pragma once

#include "framework/window.hpp"

#include <cstdint>
#include <string>
#include <vector>

class UIW_NOTEBOOK;
class VSK_STORAGE_READ_ONLY;

class DGN_I18N_WINDOW : public UIW_WINDOW {
public:
    // The class number of every editing window of the editor.
    static constexpr std::int16_t ID_I18N_WINDOW = 3211;
    // Q_GET_FLAGS with classNumberWanted ID_I18N_WINDOW answers the window's kind.
    static constexpr std::uint16_t LANGUAGE_FLAGS = 0x1000;
    static constexpr std::uint16_t LOCALE_FLAGS = 0x2000;

    // ---- events the window answers
    static constexpr EVENT_TYPE E_STORE = 6003;    // the editor stores it under its name
    static constexpr EVENT_TYPE E_STORE_AS = 6004; // the editor asks for a name
    static constexpr EVENT_TYPE E_CLOSE = 6005;    // the editor closes it, asking first
    static constexpr EVENT_TYPE E_HELP = 6002;
    static constexpr EVENT_TYPE E_DEFAULTS = 7000; // every page from the designer's defaults

    ~DGN_I18N_WINDOW() override;

    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    void* Query(int request, void* data, int classNumberWanted) override;

    // Fills every page with `name` of `file` over the designer's defaults (`name` null: the
    // window's title; `file` null: the defaults alone).
    virtual void LoadPages(const char* name, VSK_STORAGE_READ_ONLY* file) = 0;
    // Stores the pages as `name` into `file` (`name` null: the window's title; given, the
    // window takes it as its name and title). Answers 0 or the first error.
    virtual int StorePages(const char* name, VSK_STORAGE_READ_ONLY* file) = 0;

    // "LANGUAGE" or "LOCALE".
    const char* Kind() const { return kind_; }
    std::uint16_t KindFlags() const { return kindFlags_; }
    const std::string& Name() const { return name_; }
    // Takes `name` as its name and title.
    void SetName(const std::string& name);
    UIW_NOTEBOOK* Notebook() const { return notebook_; }
    // Page `index`, or null.
    UIW_WINDOW* Page(int index) const;
    // The object numbered `number` on page `index`, or null.
    UI_WINDOW_OBJECT* PageObject(int index, std::uint16_t number) const;
    // Whether `object` is one of the editor's windows.
    static bool IsEditingWindow(const UI_WINDOW_OBJECT& object);

protected:
    // Loads `resource` of "p_i18n", names it `name` (empty: the first default name of its kind
    // that neither the open file nor another open window holds) and builds the notebook of
    // `pages`, each loaded from "p_i18n". The derived window then fills the pages (Open).
    DGN_I18N_WINDOW(const char* resource, const char* kind, std::uint16_t kindFlags,
                    const std::vector<std::string>& pages, const std::string& name);
    // Fills the pages from `source` (null: the open file); called by the derived class once
    // its LoadPages is ready.
    void Open(VSK_STORAGE_READ_ONLY* source);
    // The open file (through the storage service), or null.
    static VSK_STORAGE_READ_ONLY* OpenFile();
    // Redraws every object of the pages when the window is on the screen.
    void Redisplay();

private:
    // Sends `request` (6302, 6303) to the editor with this window as the event's object.
    void AskEditor(EVENT_TYPE request);

    const char* kind_;
    std::uint16_t kindFlags_;
    std::string name_;
    UIW_NOTEBOOK* notebook_ = nullptr;
};
