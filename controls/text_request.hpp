// The three text requests every control with a label or a text answers alike: get the text,
// set it (the control's SetText decides ownership and hot key), and copy it out into a buffer
// the caller made large enough (request 15 has no length, as callers have always used it).
#pragma once

#include "controls/requests.hpp"
#include "framework/window_object.hpp"

#include <cstring>

// Any other request answers null.
template <typename CONTROL> void* TextRequest(CONTROL& control, int request, void* data) {
    switch (request) {
    case Q_GET_TEXT:
        return control.text;
    case Q_SET_TEXT:
        control.SetText(static_cast<const char*>(data));
        return control.text;
    case Q_COPY_TEXT:
        if (data)
            std::strcpy(static_cast<char*>(data), control.text);
        return data;
    default:
        return nullptr;
    }
}
