// UIW_TEXT: the multi-line text field. It is a window so that it can own scroll bars and other
// support objects, which it stores itself; it has no client objects. This module keeps its
// members, its stored record and its data requests; the text buffer rules are the one-line
// field's (field_text.hpp).
//
// On screen it is the host's multi-line editor (text_event.cpp), which wraps words unless
// WF_NO_WRAP, scrolls to follow the caret and draws itself; the text is read back from it
// before it is answered, stored or validated.
#pragma once

#include "controls/field_text.hpp"
#include "controls/requests.hpp"
#include "framework/loaded_fields.hpp"
#include "framework/window.hpp"

// Record after the common record (not the window record): maxLength (16-bit signed; negative
// is a read error), text (string of at most maxLength characters), the count of support
// objects (16-bit signed), each with its class number and record, windowFlags (16-bit
// unsigned). Window flag WF_NO_WRAP turns word wrapping off.
class UIW_TEXT : public UIW_WINDOW {
public:
    static const char _className[];
    // A `maxLengthGiven` of -1 means the length of the text, or width x height without one.
    UIW_TEXT(int left, int top, int width, int height, const char* textGiven,
             std::int32_t maxLengthGiven = -1, std::uint16_t windowFlagsGiven = WF_NO_FLAGS,
             std::uint16_t objectFlags = OF_FRAMED, UI_USER_FUNCTION userFunction = nullptr);
    UIW_TEXT(const char* name, VSK_STORAGE_READ_ONLY* storage, VSK_STORAGE_OBJECT_READ_ONLY* stream,
             UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_TEXT(name, storage, stream, objects, users);
    }

    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    UI_CREATOR CreatorFunction() const override { return New; }
    void LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                    VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                    UI_ITEM* users) override;
    int StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                    UI_ITEM* objects, UI_ITEM* users) override;

    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    int Validate(bool processed) override;

    // Sets the text (null: keeps it) and, with `newLength` 0 or more, the largest length; a
    // field on screen shows the new text at once.
    void SetText(const char* newText, std::int32_t newLength = -1);
    const char* Text() const { return text; }
    // Takes the text the user typed from the host editor into `text`.
    void ReadBack();

    // ---- members after UIW_WINDOW, in declared order
    std::uint32_t workingWord = 0;
    std::int32_t maxLength = 0;
    // The text; owned unless OF_STATIC_TEXT, never null.
    char* text = nullptr;
    // What initialization derived on load from fields read otherwise; stored as read.
    UI_LOADED_FIELDS loadedFields;

    // Bound on multi-line fields nested in one another's support lists in one load.
    static constexpr int MAX_LOAD_DEPTH = UIW_WINDOW::MAX_LOAD_DEPTH;

private:
    void ShowInControl();
    UI_FIELD_TEXT buffer;
    host::WindowProcedure platformProcedure = nullptr;
};
