// DGN_HELP_EDITOR: the designer service (3225) that edits the help contexts of the open
// resource file, each in a UIW_HELP_WINDOW. It hands out every help context number the
// designer gives (request 832, help_numbers.hpp) and, on every save, writes the help constants
// object into "~UI_HPP" (named by its message 202, each line formatted with message 203) so
// that the generated header declares each context's name as its number.
//
// As every editor: file commands go to the storage service (text_editor.hpp); request 6008
// stores the open help windows and the constants; 6009 closes them and starts the numbers
// afresh for the next file; a context already open is brought to the front; new contexts take
// DGN_DefaultName. Imports and deletes update or close the open windows they touch.
//
// Not here: the contexts in the file (help_store.hpp), the text layout (designer/text/).
#pragma once

#include "designer/help/help_numbers.hpp"
#include "designer/help/help_store.hpp"
#include "designer/messages/text_editor.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class UIW_HELP_WINDOW;

class DGN_HELP_EDITOR : public DGN_TEXT_EDITOR {
public:
    static const char _className[]; // "DGN_HELP_EDITOR"

    // ---- messages of its table ("MSG_TABLE" of "p_help") beyond the shared ones
    static constexpr int MSG_NEW_TITLE = 2;        // the title of a new context
    static constexpr int MSG_NOT_FOUND = 10;       // no context holds "%s"
    static constexpr int MSG_IMPORT_TITLE = 200;   // the status window's title during an import
    static constexpr int MSG_IMPORT_CONTEXT = 201; // "%s": the context being imported
    static constexpr int MSG_CONSTANTS_NAME = 202; // the help constants object's name
    static constexpr int MSG_CONSTANTS_LINE = 203; // its line format: name, number, title
    static constexpr int MSG_NO_TITLE = 204;       // the title of a context without one

    static constexpr const char* DESIGNER_FILE = "p_help";
    static constexpr int FIND_KEY_DEVICE = 95;

    DGN_HELP_EDITOR();
    ~DGN_HELP_EDITOR() override;

    const char* TypeName() const override { return _className; }
    // Answers 832 (a new number), 6306 (write the help constants) and 6008 (store the open
    // contexts and the constants); the rest goes to the shell.
    void* Query(int request, void* data, int classNumberWanted) override;
    // Answers the help windows' find (Ctrl+F); the rest goes to the shell.
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;

    // ---- what tests and the other services may use
    std::vector<UIW_HELP_WINDOW*> HelpWindows() const;
    UIW_HELP_WINDOW* HelpWindow(const std::string& name) const;
    // A new help context number for the open file (request 832); 0 when none is left.
    std::uint16_t NewNumber();
    // Writes the help constants object into `file`. 0 or the error.
    int WriteConstants(VSK_STORAGE& file);
    // Opens the next context after the front help window's (wrapping) whose name, title or
    // text holds `wanted`, case ignored; false when none does.
    bool FindContext(const std::string& wanted);

    // ---- the shell's objects: help contexts
    const char* ObjectDirectory() const override;
    std::string ImportText(std::string_view bytes) override;
    std::string ExportText(const std::vector<std::string>& names,
                           vesk::textfile::Encoding encoding) override;

protected:
    bool Owns(const UI_WINDOW_OBJECT& window) const override;
    bool ObjectChanged(UI_WINDOW_OBJECT* window) override;
    UI_WINDOW_OBJECT* MakeWindow(const std::string& name, VSK_STORAGE_READ_ONLY* file) override;
    // A context without a number, or stored under a name that does not exist yet, takes a new
    // one (request 832).
    int WriteWindow(VSK_STORAGE& file, UI_WINDOW_OBJECT* window, const std::string& name,
                    std::string* reason) override;
    int RemoveFromFile(VSK_STORAGE& file, const std::string& name) override;
    EVENT_TYPE ImportObject(VSK_STORAGE_READ_ONLY& from, const std::string& name) override;
    EVENT_TYPE ExportObject(VSK_STORAGE& to, const std::string& name) override;
    void ForgetFile() override { numbers_.Reset(); }

private:
    DGN_HELP_NUMBERS numbers_;
    // What request 832 answered last (its answer points here).
    std::uint16_t answeredNumber_ = 0;
    std::string lastFind_;
};
