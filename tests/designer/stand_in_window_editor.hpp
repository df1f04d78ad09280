// A stand-in for the window editor service (3200), for the edit window's tests: it answers the
// requests an edit window sends it (the tool chosen by 5003, the tool's object 784, the tool swap
// 785, an object of a class 786, the clipboard 788 and 789, the status fields 6005 and 6006) and
// keeps what it was told, without a palette or a control window.
#pragma once

#include "designer/window/designer_tables.hpp"
#include "designer/window/object_copy.hpp"
#include "designer/window/window_editor_requests.hpp"

#include "designer/service/service_protocol.hpp"

#include "framework/window.hpp"

#include <memory>
#include <string>

class STAND_IN_WINDOW_EDITOR : public UIW_WINDOW {
public:
    STAND_IN_WINDOW_EDITOR() : UIW_WINDOW(0, 0, 30, 5) { objectNumber = ID_WINDOW_EDITOR; }
    ~STAND_IN_WINDOW_EDITOR() override { delete clipboard; }

    // The palette button in the data becomes the tool.
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override {
        if (event.type == DGN_CHOOSE_TOOL && event.data) {
            tool = static_cast<UI_WINDOW_OBJECT*>(event.data)->objectName;
            return event.type;
        }
        return UIW_WINDOW::HandleEvent(event);
    }

    void* Query(int request, void* data, int classNumberWanted) override {
        switch (request) {
        case DGN_NEW_TOOL_OBJECT: { // the tool's object; placing releases the tool
            UI_WINDOW_OBJECT* object = tool.empty() ? nullptr : NewOf(tool.c_str());
            // As a service that numbers the object from the window in front would.
            if (object && numberFrom) {
                object->objectNumber = numberFrom->objectNumber++;
                object->StringID(("FIELD_" + std::to_string(object->objectNumber)).c_str());
            }
            previous = tool;
            tool.clear();
            return object;
        }
        case DGN_SWAP_TOOL:
            if (tool.empty())
                tool = previous;
            else {
                previous = tool;
                tool.clear();
            }
            return this;
        case DGN_NEW_CLASS_OBJECT:
            return NewOf(static_cast<const char*>(data));
        case DGN_SET_CLIPBOARD:
            delete clipboard;
            clipboard = static_cast<UI_WINDOW_OBJECT*>(data);
            return this;
        case DGN_COPY_CLIPBOARD:
            return clipboard ? DGN_CopyObject(*clipboard) : nullptr;
        case I_UPDATE_OBJECT_COMMANDS:
            shown = static_cast<UI_WINDOW_OBJECT*>(data);
            return this;
        case I_UPDATE_OBJECT_STATE:
            shown = nullptr;
            return this;
        default:
            return UIW_WINDOW::Query(request, data, classNumberWanted);
        }
    }

    std::string tool; // the class name of the chosen tool; empty: none
    std::string previous;
    UI_WINDOW_OBJECT* clipboard = nullptr;
    UI_WINDOW_OBJECT* shown = nullptr;
    UI_WINDOW_OBJECT* numberFrom = nullptr; // the window 784 numbers new objects from, if any

private:
    static UI_WINDOW_OBJECT* NewOf(const char* className) {
        const DGN_CLASS_ENTRY* row = DGN_FindClass(className);
        return row && row->New ? row->New(nullptr, nullptr, nullptr, nullptr, nullptr) : nullptr;
    }
};
