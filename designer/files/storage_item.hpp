// DGN_STORAGE_ITEM: one entry of the storage service's chooser lists: a parent, current or
// child directory, or an object of the directory listed. Its kind picks its picture (loaded
// once per run from "p_store", "~UI_BITMAP") and what choosing it does. A directory item tells
// the service through an event put into the event queue, never by a direct call, because the
// service refills the lists (destroying this item) when it moves to another directory; an
// object item hands its name over at once and queues the accept of a double click.
//
// Not here: listing a directory or acting on the events (storage_chooser.cpp).
#pragma once

#include "controls/button.hpp"

#include <cstdint>
#include <string>

class DGN_STORAGE_ITEM : public UIW_BUTTON {
public:
    static const char _className[]; // "DGN_STORAGE_ITEM"

    enum class KIND { PARENT_DIRECTORY, CURRENT_DIRECTORY, CHILD_DIRECTORY, OBJECT };

    // `kindName` is the picture's name: "parentDirectory", "childDirectory",
    // "currentDirectory", or for objects the directory's kind ("UI_ICON", ..., "object").
    // `listing` is the service's listing count, carried by the item's events.
    // `row` and `width` (cells) place it in its list.
    DGN_STORAGE_ITEM(const char* text, KIND kind, const char* kindName, UI_WINDOW_OBJECT* service,
                     std::int32_t listing, int row, int width);

    const char* TypeName() const override { return _className; }
    // The item's user function: a selection (EV_SELECT) or a double click (EV_DOUBLE_CLICK)
    // tells the service what the item's kind does.
    static EVENT_TYPE Choose(UI_WINDOW_OBJECT* object, UI_EVENT& event, EVENT_TYPE ccode);

    // The kind of an object in directory `directoryName` (the last component of the path,
    // without "~"): one of the object kinds compared without regard to case, else "object".
    static const char* ObjectKind(const char* directoryName);
    // Reads the pictures from `file` once per run; later calls do nothing.
    static void LoadPictures(VSK_STORAGE_READ_ONLY* file);

    KIND kind;
    std::string kindName;

private:
    UI_WINDOW_OBJECT* service;
    std::int32_t listing;
};
