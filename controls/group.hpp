// UIW_GROUP: a window whose children are framed together under a caption, one stop of the Tab
// order. This module keeps the group's members, class chain and constructors, its stored
// record and the data requests of Query (its text); on screen it frames its children with a
// host group box made behind them, places them a quarter cell higher than a plain window
// would, and sends Tab and Shift-Tab on to its parent.
//
// Not here: the arrow keys and hot keys among the children (the window's).
#pragma once

#include "controls/requests.hpp"
#include "framework/window.hpp"

#include <memory>

// Record: the window record, then text (string).
class UIW_GROUP : public UIW_WINDOW {
public:
    static const char _className[];
    // The accelerator of a group whose text has no hot key, so that keys reach its children.
    static constexpr std::uint32_t NO_HOT_KEY = 255;

    // ---- construction
    UIW_GROUP(int left, int top, int width, int height, const char* textGiven,
              std::uint16_t windowFlagsGiven = WF_NO_FLAGS,
              std::uint16_t objectFlags = OF_NO_FLAGS);
    UIW_GROUP(const char* name, VSK_STORAGE_READ_ONLY* storage,
              VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_GROUP(name, storage, stream, objects, users);
    }

    // ---- slots
    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    UI_CREATOR CreatorFunction() const override { return New; }
    void LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                    VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                    UI_ITEM* users) override;
    int StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                    UI_ITEM* objects, UI_ITEM* users) override;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    void PlaceChild(UI_WINDOW_OBJECT* child) override;

    // ---- data
    // Copies `newText` unless OF_STATIC_TEXT and derives the hot key (NO_HOT_KEY without one).
    void SetText(const char* newText);

    // ---- members, in declared order
    // The caption ('&' marks the hot key); owned unless OF_STATIC_TEXT, never null.
    char* text = nullptr;
    // The host group box behind the children; 0 before the group is shown.
    std::uint32_t groupBox = 0;

private:
    void DeriveHotKey();
    std::unique_ptr<char[]> ownedText;
};
