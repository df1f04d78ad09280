// DGN_DIRECTORY_SERVICE: asks the user for a host file name on behalf of an editor (a new
// resource file, one to open, a save-as name, a file to import or export). It runs the host's
// file dialog, adds the default extension, asks before replacing a file in the write modes,
// checks that the file can be used as the editor needs (CanUseFile), reports names that cannot
// be used (in the write modes, a folder that does not exist by that reason), and hands the accepted
// name to the editor as the event -mode. It is an invisible window object; the working directory it
// found at start is current again when it goes.
//
// Not here: the dialog itself (host/controls/file_dialog.hpp) or what the editor does with
// the name.
#pragma once

#include "framework/window_object.hpp"
#include "intl/language.hpp"

#include <string>

class VSK_STORAGE_READ_ONLY;

class DGN_DIRECTORY_SERVICE : public UI_WINDOW_OBJECT {
public:
    static const char _className[]; // "DGN_DIRECTORY_SERVICE"

    static constexpr int MSG_TITLE_NONE = 10;
    static constexpr int MSG_UNUSABLE_NONE = 110;
    static constexpr int MSG_REPLACE_QUESTION = 206;
    // A mode's dialog title is message (mode - MODE_TITLE_OFFSET), its report of a name that
    // cannot be used message (mode - MODE_UNUSABLE_OFFSET).
    static constexpr int MODE_TITLE_OFFSET = 6100;
    static constexpr int MODE_UNUSABLE_OFFSET = 6000;
    // The event that reports the chosen name as unusable.
    static constexpr EVENT_TYPE D_UNUSABLE = -1;
    static constexpr int MSG_NO_FOLDER = 207; // "%s": a folder that does not exist

    DGN_DIRECTORY_SERVICE();
    ~DGN_DIRECTORY_SERVICE() override;

    const char* TypeName() const override { return _className; }
    // 6100 initial name (text), 6002 requester (window), 6003 mode (pointer to int), 6004 run
    // the dialog loop; the rest goes to the window-object base.
    void* Query(int request, void* data, int classNumberWanted) override;
    // -1 reports the chosen name as unusable; the rest goes to the window-object base.
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;

    // Whether `mode` writes a file (6100 new, 6103 save as, 6108) rather than reads one.
    static bool IsWriteMode(int mode);
    // `name` with the extension added when its file name (after the last '/') has no '.'.
    static std::string WithExtension(const std::string& name, const std::string& extension);

    int mode = 0;
    UI_WINDOW_OBJECT* requester = nullptr;
    // The last accepted host file name; any length the host allows.
    std::string chosenName;
    std::string title;
    std::string initialName;
    VSK_LANGUAGE messageTable;
    // The working directory when the service was made.
    std::string startDirectory;

    const char* Message(int number) const;

private:
    void RunDialog();
    // Help asked for in the file dialog: this service's context, while the dialog waits.
    void ShowHelp();
    std::string DefaultExtension() const;
    bool AskReplace(const std::string& bareName);
    // In the write modes, a name in a folder that does not exist is reported as such (message
    // 207 with the folder); true when it was.
    bool ReportedMissingFolder();
    // Message `messageNumber` with its one argument, through the error system (only the alarm
    // without one).
    void Report(int messageNumber, const std::string& argument);

    VSK_STORAGE_READ_ONLY* serviceFile = nullptr;
};
