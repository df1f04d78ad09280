// The text buffer of the text fields (UIW_STRING and the fields built on it, UIW_TEXT): how a
// text and a new largest length are set, and how a stored text is read back bounded by the
// field's `maxLength`. One piece of code, so that the one-line and the multi-line field cannot
// disagree on a length. It also reads a field's host control back, for the same reason.
//
// Invariants: when the buffer is owned it holds capacity + 1 bytes, capacity >= maxLength, and
// the text is terminated within maxLength characters. A caller's buffer (OF_STATIC_TEXT) is
// used as it is.
#pragma once

#include "controls/requests.hpp"
#include "controls/text_request.hpp"
#include "framework/window_object.hpp"

#include "host/window_class.hpp"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

class UI_WINDOW_OBJECT;
class VSK_STORAGE_OBJECT_READ_ONLY;
namespace host {
class WindowSystem;
}

// The largest `maxLength` a field may have: what one stored string can hold.
constexpr std::int32_t FIELD_MAX_LENGTH = 0x7FFF;

class UI_FIELD_TEXT {
public:
    // A fresh owned, empty buffer for `maxLength` characters (0 to FIELD_MAX_LENGTH).
    char* Allocate(std::int32_t maxLength);
    // The first three steps of setting a field's text. With `callerOwns` a new length (0 or
    // more) becomes `*maxLength` and a given text is the caller's buffer itself. Otherwise a
    // new length (0 to FIELD_MAX_LENGTH) grows the buffer as needed and cuts the text there,
    // and a given text is copied (at most `*maxLength` characters). A negative new length is
    // none. Answers the field's text pointer.
    char* Set(char* current, std::int32_t* maxLength, const char* newText, std::int32_t newLength,
              bool callerOwns);
    // Reads a stored text into a fresh owned buffer of `maxLength` + 1 bytes. A text longer
    // than `maxLength` or one the stream cannot give whole sets ST_READ_ERROR on `object` and
    // its ancestors and leaves the text empty; false then.
    bool Read(UI_WINDOW_OBJECT* object, VSK_STORAGE_OBJECT_READ_ONLY* stream,
              std::int32_t maxLength, char** text);
    bool Owns(const char* text) const { return owned && text == owned.get(); }

private:
    std::unique_ptr<char[]> owned;
    std::int32_t capacity = 0;
};

// The text requests both text fields answer: get and set the text, get and set the largest
// length (a negative new length is ignored), copy the text out. Any other request answers null.
template <typename FIELD> void* TextFieldRequest(FIELD& field, int request, void* data) {
    switch (request) {
    case Q_GET_MAX_LENGTH:
        if (data)
            *static_cast<std::int32_t*>(data) = field.maxLength;
        return &field.maxLength;
    case Q_SET_MAX_LENGTH:
        if (data && *static_cast<const std::int32_t*>(data) >= 0)
            field.SetText(nullptr, *static_cast<const std::int32_t*>(data));
        return &field.maxLength;
    default:
        return TextRequest(field, request, data);
    }
}

// Replaces every blank by '_' in place.
void BlanksToUnderscores(char* text);

// ---- the host control behind a field

// A host control's text (code page 850) in ISO 8859-1 through the system character map.
std::string FromHostText(const std::string& text850);
// Copies the text of a field's host control (at most `maxLength` characters) into `text`,
// which holds `maxLength` + 1 bytes. Nothing is written when the texts agree, so that a
// caller's literal is never touched. False without a host control.
bool ReadControlText(host::Handle control, char* text, std::int32_t maxLength);
// Puts a field's text (at most `maxLength` characters) into its host control, after setting
// the control's length limit with `limitMessage` (the entry field's or the editor's).
void ShowControlText(host::Handle control, std::uint32_t limitMessage, const char* text,
                     std::int32_t maxLength);
// A field with OF_NON_SELECTABLE shows its control disabled, except while it is designed.
void ShowSelectable(const UI_WINDOW_OBJECT& field);
