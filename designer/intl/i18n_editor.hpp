// DGN_I18N_EDITOR: the designer service (3210) that edits the languages and locales of the open
// resource file, each in a window of its own (language_window.hpp, locale_window.hpp). Its
// main window "DGN_DEFAULTS_EDITOR" of "p_i18n" holds the menus; its commands arrive as events
// (i18n_commands.hpp). It opens, stores, deletes and closes languages and locales through the
// storage service's chooser and questions, imports them from another resource file, and takes
// part in the shared save and file-switch paths (6008 stores every open window, 6009 closes
// them). The file commands (6100 to 6104) go to the storage service.
//
// Which kind the chooser commands act on ("LANGUAGE" or "LOCALE") comes from the name of the
// menu item that sent them, or from the editing window that asked.
//
// Not here: the windows' pages (language_window.hpp, locale_window.hpp), the values
// (i18n_tables.hpp).
#pragma once

#include "designer/messages/editor_link.hpp"
#include "framework/window.hpp"
#include "intl/format.hpp"
#include "intl/language.hpp"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class DGN_I18N_WINDOW;
class VSK_STORAGE;
class VSK_STORAGE_READ_ONLY;

class DGN_I18N_EDITOR : public UIW_WINDOW {
public:
    static const char _className[]; // "DGN_I18N_EDITOR"

    // ---- the menu items that act on a front window of one kind, by object number
    static constexpr std::uint16_t LANGUAGE_ITEMS[] = {77, 78, 104, 105};
    static constexpr std::uint16_t LOCALE_ITEMS[] = {84, 85, 106, 107};

    // ---- messages of the editor's table ("MSG_TABLE" of "p_i18n")
    static constexpr int MSG_NAME = 0;            // the editor's name in titles and menus
    static constexpr int MSG_NO_FILE = 1;         // no resource file is open
    static constexpr int MSG_NO_WINDOW = 2;       // no language or locale window is open
    static constexpr int MSG_OPEN_FAILED = 3;     // "%s" cannot be opened as a resource file
    static constexpr int MSG_NOT_STORED = 4;      // "%s" could not be stored (error %d)
    static constexpr int MSG_TEXT_REFUSED = 5;    // "%s" not taken: "%s" (the reason)
    static constexpr int MSG_TEXT_UNREADABLE = 6; // "%s" cannot be read
    static constexpr int MSG_NONE_TO_IMPORT = 7;  // "%s" holds none of the kind

    DGN_I18N_EDITOR();
    ~DGN_I18N_EDITOR() override;

    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;

    // ---- what the commands act on (also for the tests)
    // The first editing window of the window manager, or null.
    static DGN_I18N_WINDOW* FrontWindow();
    // The open resource file (through the storage service), or null.
    VSK_STORAGE* OpenFile() const;
    const std::string& CurrentKind() const { return currentKind; }
    const char* Message(int number) const;

private:
    // ---- commands
    EVENT_TYPE ShowChooser(const UI_EVENT& event, EVENT_TYPE mode, VSK_STORAGE_READ_ONLY* listed);
    void TakeKind(const UI_EVENT& event);
    void OpenNamed(const char* name);
    void ShowPending();
    void StoreWindow(DGN_I18N_WINDOW* window, const char* name);
    void DeleteNamed(const char* name);
    void CloseWindows(const UI_EVENT& event);
    // Whether `windows` may close after the storage service's question for `command` (close
    // one or all, naming `front`): No lets them go, Yes stores them first, and Cancel or a
    // store that fails (reported) keeps them.
    bool MayClose(const std::vector<DGN_I18N_WINDOW*>& windows, EVENT_TYPE command,
                  const DGN_I18N_WINDOW& front);
    void NewWindow(const char* kind);
    void OpenImportSource(const char* fileName);
    void ImportNamed(const char* name);
    void EndImport();
    void ExportText(const char* fileName);
    void ImportText(const char* fileName);
    // The window an event names (an editing window as its object), else the front one.
    static DGN_I18N_WINDOW* WindowOf(const UI_EVENT& event);

    // ---- the window
    void UpdateMenus(DGN_I18N_WINDOW* window, bool none = false);
    void RefreshTitle(VSK_STORAGE_READ_ONLY* file);
    void Report(int messageNumber, std::initializer_list<VSK_FORMAT_ARGUMENT> arguments = {});

    VSK_LANGUAGE messageTable;
    // The services the editor works with, by their requests.
    DGN_EDITOR_LINK link{this};
    std::string currentKind = "LANGUAGE";
    // Opened by -6301, shown once the chooser is gone.
    DGN_I18N_WINDOW* pendingWindow = nullptr;
    // During an import: the file receiving it, the other file, the item that chose the kind.
    VSK_STORAGE* importTarget = nullptr;
    std::unique_ptr<VSK_STORAGE_READ_ONLY> importSource;
    UI_WINDOW_OBJECT* importRequester = nullptr;
};
