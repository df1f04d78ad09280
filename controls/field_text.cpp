/*
 * Keeps the characters a text field edits and carries them to and from its host control.
 * UI_FIELD_TEXT holds one owned buffer, and Set moves a field between that buffer and one the
 * caller supplies. Allocate, Set and Read may free the previous buffer, so a field must go on with
 * the pointer it gets back. ShowControlText and ReadControlText are the two directions of the
 * screen traffic, and like ShowSelectable they do nothing when the host control does not exist.
 */
#include "controls/field_text.hpp"

#include "framework/display.hpp"
#include "framework/host_display.hpp"
#include "framework/window_object.hpp"
#include "host/window_system.hpp"
#include "intl/map_chars.hpp"
#include "storage/object.hpp"

#include <algorithm>
#include <cstring>
#include <string>

char* UI_FIELD_TEXT::Allocate(std::int32_t maxLength) {
    capacity = std::clamp<std::int32_t>(maxLength, 0, FIELD_MAX_LENGTH);
    owned = std::make_unique<char[]>(static_cast<std::size_t>(capacity) + 1);
    owned[0] = '\0';
    return owned.get();
}

char* UI_FIELD_TEXT::Set(char* current, std::int32_t* maxLength, const char* newText,
                         std::int32_t newLength, bool callerOwns) {
    // Only a given text releases the owned buffer: with a null newText the field goes on using
    // current, which may still be that buffer.
    if (callerOwns) {
        if (newLength >= 0)
            *maxLength = std::min(newLength, FIELD_MAX_LENGTH);
        if (newText) {
            owned.reset();
            capacity = 0;
            return const_cast<char*>(newText);
        }
        return current;
    }
    char* text = Owns(current) ? current : nullptr;
    if (!text) {
        // The text was the caller's until now (or there was none): take a copy of it.
        const std::string old =
            current ? std::string(current, strnlen(current, FIELD_MAX_LENGTH)) : std::string();
        text = Allocate(std::max<std::int32_t>(*maxLength, 0));
        std::strncpy(text, old.c_str(), static_cast<std::size_t>(capacity));
        // strncpy writes no terminator when the old text fills the capacity, so the spare last
        // byte ends it.
        text[capacity] = '\0';
    }
    // A length above FIELD_MAX_LENGTH is ignored here, not capped as it is for a caller's buffer.
    // Growing from 10 to 20 characters allocates 21 bytes and copies 11, the old terminator
    // included; going from 20 to 10 keeps the buffer and its capacity and ends the text at index
    // 10.
    if (newLength >= 0 && newLength <= FIELD_MAX_LENGTH) {
        if (newLength > capacity) {
            std::unique_ptr<char[]> grown =
                std::make_unique<char[]>(static_cast<std::size_t>(newLength) + 1);
            std::memcpy(grown.get(), text, static_cast<std::size_t>(capacity) + 1);
            owned = std::move(grown);
            capacity = newLength;
            text = owned.get();
        }
        *maxLength = newLength;
        text[newLength] = '\0';
    }
    *maxLength = std::clamp<std::int32_t>(*maxLength, 0, capacity);
    if (newText && newText != text) {
        const std::size_t length = strnlen(newText, static_cast<std::size_t>(*maxLength));
        std::memmove(text, newText, length);
        text[length] = '\0';
    }
    return text;
}

bool UI_FIELD_TEXT::Read(UI_WINDOW_OBJECT* object, VSK_STORAGE_OBJECT_READ_ONLY* stream,
                         std::int32_t maxLength, char** text) {
    *text = Allocate(maxLength);
    if (stream->ReadString(*text, capacity) >= 2)
        return true;
    (*text)[0] = '\0';
    object->MarkReadError();
    return false;
}

void BlanksToUnderscores(char* text) {
    for (char* c = text; c && *c; ++c)
        if (*c == ' ')
            *c = '_';
}

std::string FromHostText(const std::string& text850) {
    if (!VSK_INTERNATIONAL::charMap || text850.empty())
        return text850;
    // TextToISO hands back an array that has to be deleted here; a null answer becomes an empty
    // text.
    char* converted = VSK_INTERNATIONAL::charMap->TextToISO(text850.c_str(), nullptr, true);
    std::string result = converted ? converted : "";
    delete[] converted;
    return result;
}

bool ReadControlText(host::Handle control, char* text, std::int32_t maxLength) {
    host::WindowSystem* system = ScreenHost();
    if (!system || !control || !system->IsWindow(control) || !text)
        return false;
    std::string typed = FromHostText(system->QueryText(control));
    // The cut comes before the comparison, so a longer control text that agrees with the field up
    // to maxLength counts as equal and nothing is written.
    if (typed.size() > static_cast<std::size_t>(std::max(maxLength, 0)))
        typed.resize(static_cast<std::size_t>(std::max(maxLength, 0)));
    if (typed != text) {
        std::memcpy(text, typed.data(), typed.size());
        text[typed.size()] = '\0';
    }
    return true;
}

void ShowControlText(host::Handle control, std::uint32_t limitMessage, const char* text,
                     std::int32_t maxLength) {
    host::WindowSystem* system = ScreenHost();
    if (!system || !control || !system->IsWindow(control))
        return;
    system->SendMessage(control, limitMessage, static_cast<host::Param>(std::max(maxLength, 0)));
    system->SetText(control, ToHostText(text, maxLength));
}

void ShowSelectable(const UI_WINDOW_OBJECT& field) {
    host::WindowSystem* system = ScreenHost();
    if (!system || !field.systemHandle || !system->IsWindow(field.systemHandle))
        return;
    if ((field.flags & OF_NON_SELECTABLE) && !(field.state & ST_EDIT_MODE))
        system->Disable(field.systemHandle);
    else
        system->Enable(field.systemHandle);
}
