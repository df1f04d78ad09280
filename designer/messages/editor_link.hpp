// DGN_EDITOR_LINK: how a text editor (the message and help editors) reaches the services it
// works with, by request numbers through the service manager: the open file, the storage
// service's chooser and questions, the directory service's file dialog, and their reports of
// a failure. It holds no state of its own beyond the editor it speaks for.
//
// Not here: what the editor does with the names that come back (its own HandleEvent).
#pragma once

#include "framework/event.hpp"

#include <cstdint>

class UI_WINDOW_OBJECT;
class VSK_STORAGE;
class VSK_STORAGE_READ_ONLY;

class DGN_EDITOR_LINK {
public:
    explicit DGN_EDITOR_LINK(UI_WINDOW_OBJECT* editor) : editor_(editor) {}

    // The service `id`, or null.
    UI_WINDOW_OBJECT* Service(std::uint16_t id) const;
    // The open resource file (request 6300), or null.
    VSK_STORAGE* OpenFile() const;

    // Shows the storage service's chooser over `directory` of `source` (null: the open file,
    // where the directory is made when missing) for `mode`; the chosen names come back to the
    // editor as -mode. False (nothing shown) without a file or a storage service, or when the
    // directory cannot be entered.
    bool ShowChooser(const char* directory, int mode, VSK_STORAGE_READ_ONLY* source = nullptr);
    // Asks the directory service for a file name in `mode` (`initialName` the mask or name
    // shown first); it comes back to the editor as -mode. False without a directory service.
    bool AskFileName(int mode, const char* initialName);
    // Hands `event` (a question 6307 or 6308 with a name, a confirmation -6305 or -6310) to
    // the storage service and answers what it answered (0 without one).
    EVENT_TYPE AskStorage(EVENT_TYPE type, const char* name) const;
    // Gives a file command (6100 to 6104) to the storage service.
    EVENT_TYPE FileCommand(const UI_EVENT& event) const;
    // Tells the service `id` (storage or directory) that the last request failed (event -1):
    // it shows its own message.
    void ReportFailure(std::uint16_t id) const;

private:
    UI_WINDOW_OBJECT* editor_;
};
