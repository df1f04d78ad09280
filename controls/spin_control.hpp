// UIW_SPIN_CONTROL: a field stepped up and down by arrows. This module keeps the spin
// control's members, class chain and constructors, its stored record (with the spun field's),
// the field rules and the data requests of Query, which mostly go to the field; and on screen
// the host spin button that shows the field's text, whose arrows (and Up and Down keys) step
// the field by `spinDelta` and whose typed text goes to the field.
//
// Not here: how the field steps, wraps or validates its value (the field's class).
#pragma once

#include "controls/requests.hpp"
#include "framework/window.hpp"
#include "host/window_class.hpp"

#include <memory>
#include <string>

// The requests that step a field's value up and down by the 32-bit count data points at; the
// spin control's arrows send them to its field.
constexpr int Q_INCREMENT = 26;
constexpr int Q_DECREMENT = 27;

// Record: the common record (no window record), the spun field as its class number (16-bit
// signed) and record, windowFlags (16-bit unsigned), spinDelta (32-bit signed). A field of a
// class the object table does not hold is a read error: its record's length is not stored,
// so nothing after it could be read in step.
class UIW_SPIN_CONTROL : public UIW_WINDOW {
public:
    static const char _className[];

    // ---- construction
    // Takes `field` (which may be null); one cell high.
    UIW_SPIN_CONTROL(int left, int top, int width, UI_WINDOW_OBJECT* field,
                     std::int32_t spinDeltaGiven = 1, std::uint16_t windowFlagsGiven = WF_NO_FLAGS,
                     std::uint16_t objectFlags = OF_NO_FLAGS,
                     UI_USER_FUNCTION userFunction = nullptr);
    UIW_SPIN_CONTROL(const char* name, VSK_STORAGE_READ_ONLY* storage,
                     VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_SPIN_CONTROL(name, storage, stream, objects, users);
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

    // ---- on screen
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    // Steps the field up or down by `spinDelta` and shows its text.
    void Spin(bool up);

    // Replaces the field (the old one is deleted); null leaves the control without one.
    void SetField(UI_WINDOW_OBJECT* field);
    // The field rules: the control is not framed; the field is neither centred, right-aligned,
    // read-only nor unselectable, unless read-only follows the control's.
    void ApplyFieldRules();

    // ---- members, in declared order
    UI_WINDOW_OBJECT* spinField = nullptr;
    std::int32_t spinDelta = 1;
    // The text the host spin button shows.
    std::string text;

private:
    // The spin button's text becomes the field's text (as typed, not yet validated).
    void GiveTypedText();
    // The field's text into `text` and the spin button.
    void ShowFieldText();

    std::unique_ptr<UI_WINDOW_OBJECT> ownedField;
    host::WindowProcedure platformProcedure = nullptr;
};
