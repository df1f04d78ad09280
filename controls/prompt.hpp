// UIW_PROMPT: the static label in front of a field. This module keeps the prompt's members,
// class chain and constructors, its stored record and the data requests of Query (its text);
// on screen it shows the prompt as host static text (or, framed, draws a border and the text
// itself), sizes it to its text on EV_MINIMUM_SIZE and passes its hot key on to the object
// that follows it.
//
// Not here: the hot-key search (the window's).
#pragma once

#include "controls/requests.hpp"
#include "framework/window_object.hpp"

#include <memory>

// Record after the common record: text (string).
class UIW_PROMPT : public UI_WINDOW_OBJECT {
public:
    static const char _className[];

    // ---- construction
    // Width 0: the prompt sizes itself to its text, so centring and right alignment go.
    UIW_PROMPT(int left, int top, const char* textGiven, std::uint16_t objectFlags = OF_NO_FLAGS);
    UIW_PROMPT(int left, int top, int width, const char* textGiven,
               std::uint16_t objectFlags = OF_NO_FLAGS);
    UIW_PROMPT(const char* name, VSK_STORAGE_READ_ONLY* storage,
               VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_PROMPT(name, storage, stream, objects, users);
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
    // A framed prompt draws a border and its text on its parent's window.
    EVENT_TYPE Paint(const UI_EVENT& event, EVENT_TYPE ccode) override;

    // ---- data
    // Copies `newText` unless OF_STATIC_TEXT and derives the hot key from it.
    void SetText(const char* newText);

    // ---- members, in declared order
    // The label ('&' marks the hot key); owned unless OF_STATIC_TEXT, never null.
    char* text = nullptr;

private:
    // Sizes the prompt to its text (EV_MINIMUM_SIZE) unless it is centred or right-aligned;
    // a prompt not yet placed keeps its stored size until placing fits it.
    void FitText();
    std::unique_ptr<char[]> ownedText;
};
