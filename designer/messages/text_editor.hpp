// DGN_TEXT_EDITOR: what the message and help editors share as services. Each is the designer
// window of its class name in its designer file, with its message table "MSG_TABLE" there,
// and edits the objects of one directory of the open file ("~UI_MESSAGE", "~UI_HELP"), each in
// an object window of one class number. The shell here holds the commands both answer alike:
//
//   - file commands (6100 to 6104) go to the storage service; the title names the open file;
//   - 6300 new object, 6301 / 6303 / 6304 open, store as, delete through the storage service's
//     chooser (the names come back negated), 6302 and the windows' 6003 / 6004 / 6005 store,
//     store as and close, 6307 / 6308 close one or all (asking the storage service first);
//   - import (6107) and export (6108, 6109 in UTF-8) to and from text files (".txt") and other
//     resource files, the objects chosen one by one;
//   - request 6009 closes the object windows without storing; preferences, help, Ctrl+F.
//
// Each editor gives what differs: its objects' windows, loading and storing them, the text
// layout. Failures are reported in a message window with the editor's message.
#pragma once

#include "designer/messages/editor_link.hpp"
#include "designer/text/text_encoding.hpp"
#include "framework/window.hpp"
#include "intl/format.hpp"
#include "intl/language.hpp"
#include "storage/storage.hpp"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DGN_FIND_KEY;

class DGN_TEXT_EDITOR : public UIW_WINDOW {
public:
    // ---- commands every text editor answers
    static constexpr EVENT_TYPE OPT_HELP = 6002;
    static constexpr EVENT_TYPE OPT_WINDOW_STORE = 6003;    // from an object window
    static constexpr EVENT_TYPE OPT_WINDOW_STORE_AS = 6004; // from an object window
    static constexpr EVENT_TYPE OPT_WINDOW_CLOSE = 6005;    // from an object window
    static constexpr EVENT_TYPE OPT_PREFERENCES = 6106;
    static constexpr EVENT_TYPE OPT_IMPORT = 6107;
    static constexpr EVENT_TYPE OPT_EXPORT_UTF8 = 6109; // export to a UTF-8 text file
    static constexpr EVENT_TYPE OPT_OBJECT_OPEN = 6301;
    static constexpr EVENT_TYPE OPT_OBJECT_STORE = 6302;

    // ---- messages every text editor's table holds
    static constexpr int MSG_NAME = 1;          // the editor's name
    static constexpr int MSG_NOT_STORED = 3;    // "%s" could not be stored: %s
    static constexpr int MSG_IMPORT_FAILED = 4; // "%s" could not be imported: %s
    static constexpr int MSG_EXPORT_FAILED = 5; // "%s" could not be written: %s
    static constexpr int MSG_NO_FILE = 6;       // no resource file is open
    static constexpr int MSG_OPEN_FAILED = 8;   // "%s" cannot be read
    static constexpr int MSG_ERROR_TITLE = 9;   // the title of its reports

    ~DGN_TEXT_EDITOR() override;

    // Answers 6004 (show the editor), 6007 (its name) and 6009 (close the object windows);
    // the rest goes to the window.
    void* Query(int request, void* data, int classNumberWanted) override;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;

    // The message of its table ("" when it has none).
    const char* Message(int number) const;
    // The object windows open, front first.
    std::vector<UI_WINDOW_OBJECT*> ObjectWindows() const;
    // The same as the editor's own window class.
    template <class WINDOW> std::vector<WINDOW*> ObjectWindowsAs() const {
        std::vector<WINDOW*> windows;
        for (UI_WINDOW_OBJECT* window : ObjectWindows())
            windows.push_back(static_cast<WINDOW*>(window));
        return windows;
    }
    // The open object window of `name`, or null.
    UI_WINDOW_OBJECT* ObjectWindow(const std::string& name) const;
    // Closes `window` (asking first, MayClose, when `ask`); false when the person cancelled or
    // the store failed.
    bool CloseObject(UI_WINDOW_OBJECT* window, bool ask);
    // Whether `window` may close: yes at once when it holds no unstored change; else the
    // storage service asks whether to store it first, and Cancel, or a store that fails,
    // keeps it. The window manager's close of an object window (its close box, Alt+F4) asks
    // this too (EV_ASK_CLOSE).
    bool MayClose(UI_WINDOW_OBJECT* window);
    bool CloseAll();

    // ---- objects
    // A new object window under the default name (DGN_DefaultName); null without a file.
    UI_WINDOW_OBJECT* NewObject();
    // The object `name` in a window (brought to the front when open); null when unreadable,
    // which is reported.
    UI_WINDOW_OBJECT* OpenObject(const std::string& name);
    // Stores `window` under `name` (its own when empty) and marks the file changed: 0, or the
    // error (reported when `report`).
    int StoreObject(UI_WINDOW_OBJECT* window, const std::string& name, bool report);
    // Removes `name` from the file, closing its window first. 0 or the error.
    int DeleteObject(const std::string& name);

    // ---- what each editor gives
    // The directory of its objects in the resource file.
    virtual const char* ObjectDirectory() const = 0;
    // Merges a whole text file (either encoding): "" when done, else why nothing changed.
    virtual std::string ImportText(std::string_view bytes) = 0;
    // The text file of the objects `names` (open windows as they show them).
    virtual std::string ExportText(const std::vector<std::string>& names,
                                   vesk::textfile::Encoding encoding) = 0;

protected:
    // Loads window `className` of `designerFile` (named `baseName`) as the service `serviceID`,
    // whose object windows have class number `windowClass` and take `findEvent` on Ctrl+F (a
    // driver of device type `findDevice`).
    DGN_TEXT_EDITOR(const char* className, VSK_STORAGE_READ_ONLY* designerFile,
                    const char* baseName, std::uint16_t serviceID, std::int16_t windowClass,
                    int findDevice, EVENT_TYPE findEvent);

    // Whether a window of the window manager (of the right class number) is this editor's.
    virtual bool Owns(const UI_WINDOW_OBJECT& window) const = 0;
    // An object window for `name` of `file` (null when it cannot be read), or, without a
    // file, a new empty one.
    virtual UI_WINDOW_OBJECT* MakeWindow(const std::string& name, VSK_STORAGE_READ_ONLY* file) = 0;
    // Writes what `window` shows as `name` into `file` and shows the name: 0, or the error
    // and, when known, why in `reason`.
    virtual int WriteWindow(VSK_STORAGE& file, UI_WINDOW_OBJECT* window, const std::string& name,
                            std::string* reason) = 0;
    // Removes the object `name` (and what belongs to it) from `file`: 0 or the error.
    virtual int RemoveFromFile(VSK_STORAGE& file, const std::string& name) = 0;
    // Whether an object window holds changes not stored yet.
    virtual bool ObjectChanged(UI_WINDOW_OBJECT* window) = 0;
    // Copies `name` from another resource file into the open one (asking first when the open
    // one has it): answers -6305 when copied, 0 when not.
    virtual EVENT_TYPE ImportObject(VSK_STORAGE_READ_ONLY& from, const std::string& name) = 0;
    // Copies `name` of the open file (as its open window shows it) into `to`: -6310 when copied.
    virtual EVENT_TYPE ExportObject(VSK_STORAGE& to, const std::string& name) = 0;
    // The open file goes (request 6009): what the editor keeps of it is forgotten.
    virtual void ForgetFile() {}

    void Show();
    // "Vesk - NAME - FILE", naming the open file.
    void ShowTitle();
    void ShowHelp(const UI_WINDOW_OBJECT* object);
    void ShowPreferences();
    // Message `number` formatted with `arguments`, in a message window after the alarm.
    void Report(int number, std::initializer_list<VSK_FORMAT_ARGUMENT> arguments);
    // The names of the object windows open, which default names avoid.
    std::vector<std::string> OpenNames() const;
    // Puts a new object window on the screen and marks the file changed when `isNew`.
    void ShowObjectWindow(UI_WINDOW_OBJECT* window, bool isNew);

    DGN_EDITOR_LINK link_;
    VSK_STORAGE_READ_ONLY* designerFile_;
    VSK_LANGUAGE messageTable_;
    std::int16_t windowClass_;

private:
    // ---- import and export (text_editor_files.cpp)
    EVENT_TYPE ImportFileChosen(const char* name);
    EVENT_TYPE ImportObjectChosen(const char* name);
    EVENT_TYPE ExportFileChosen(const char* name);
    EVENT_TYPE ExportObjectChosen(const char* name);
    void EndExport();
    void EndTransfers();

    // Ctrl+F in an object window; owned by the event manager while it is added.
    DGN_FIND_KEY* findKey_ = nullptr;
    // The window a store-as waits to name.
    UI_WINDOW_OBJECT* storeAsWindow_ = nullptr;
    // During an import from another resource file: that file.
    std::unique_ptr<VSK_STORAGE_READ_ONLY> importFile_;
    // During an export to another resource file: that file.
    std::unique_ptr<VSK_STORAGE> exportFile_;
    // During an export to a text file: its name, the objects chosen so far and the encoding.
    std::optional<std::string> exportName_;
    std::vector<std::string> exportNames_;
    vesk::textfile::Encoding exportEncoding_ = vesk::textfile::Encoding::LATIN1;
};
