// DGN_TEXT_EDITOR: what the message and help editors share as services. Each is the designer
// window of its class name in its designer file, with its message table "MSG_TABLE" there,
// and edits objects of the open file in windows of one class number (its object windows). The
// shell here gives the file commands to the storage service, shows the editor with its title
// ("Vesk - NAME - FILE"), the preferences dialog and the designer's help on the editor's own
// contexts, reports failures in a message window, and gives Ctrl+F to the front object window.
//
// Not here: the objects themselves (each editor's Query and HandleEvent answer first and pass
// the rest on).
#pragma once

#include "designer/messages/editor_link.hpp"
#include "framework/window.hpp"
#include "intl/format.hpp"
#include "intl/language.hpp"

#include <cstdint>
#include <initializer_list>
#include <vector>

class DGN_FIND_KEY;
class VSK_STORAGE_READ_ONLY;

class DGN_TEXT_EDITOR : public UIW_WINDOW {
public:
    // ---- commands every text editor answers
    static constexpr EVENT_TYPE OPT_HELP = 6002;
    static constexpr EVENT_TYPE OPT_PREFERENCES = 6106;
    static constexpr EVENT_TYPE OPT_IMPORT = 6107;
    static constexpr EVENT_TYPE OPT_EXPORT = 6108;
    static constexpr EVENT_TYPE OPT_EXPORT_UTF8 = 6109; // export to a UTF-8 text file
    static constexpr EVENT_TYPE OPT_OBJECT_OPEN = 6301;
    static constexpr EVENT_TYPE OPT_OBJECT_STORE = 6302;

    // ---- messages every text editor's table holds
    static constexpr int MSG_NAME = 1;        // the editor's name
    static constexpr int MSG_NO_FILE = 6;     // no resource file is open
    static constexpr int MSG_ERROR_TITLE = 9; // the title of its reports

    ~DGN_TEXT_EDITOR() override;

    // Answers 6004 (show the editor) and 6007 (its name); the rest goes to the window.
    void* Query(int request, void* data, int classNumberWanted) override;
    // Handles the file commands 6100 to 6104 (the storage service's), 6106 (preferences),
    // 6002 (help), 6021 (the manager's) and becoming current; the rest goes to the window.
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;

    // The message of its table ("" when it has none).
    const char* Message(int number) const;
    // The object windows open, front first.
    std::vector<UI_WINDOW_OBJECT*> ObjectWindows() const;

protected:
    // Loads window `className` of `designerFile` (named `baseName`) as the service `serviceID`,
    // whose object
    // windows have class number `windowClass` and take `findEvent` on Ctrl+F (a driver of
    // device type `findDevice`).
    DGN_TEXT_EDITOR(const char* className, VSK_STORAGE_READ_ONLY* designerFile,
                    const char* baseName, std::uint16_t serviceID, std::int16_t windowClass,
                    int findDevice, EVENT_TYPE findEvent);

    // Whether a window of the window manager is one of this editor's object windows.
    virtual bool Owns(const UI_WINDOW_OBJECT& window) const = 0;

    void Show();
    void ShowHelp(const UI_WINDOW_OBJECT* object);
    void ShowPreferences();
    // Message `number` formatted with `arguments`, in a message window after the alarm.
    void Report(int number, std::initializer_list<VSK_FORMAT_ARGUMENT> arguments);

    DGN_EDITOR_LINK link_;
    VSK_STORAGE_READ_ONLY* designerFile_;
    VSK_LANGUAGE messageTable_;
    std::int16_t windowClass_;

private:
    // Ctrl+F in an object window; owned by the event manager while it is added.
    DGN_FIND_KEY* findKey_ = nullptr;
};
