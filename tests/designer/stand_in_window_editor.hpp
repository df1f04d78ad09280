// A stand-in for the window editor service (3200), for the edit window's tests: it answers the
// requests an edit window sends it (the tool chosen by 5003, the tool's object 784, the tool swap
// 785, an object of a class 786, the clipboard 788 and 789, the status fields 6005 and 6006) and
// keeps what it was told, without a palette or a control window.
#pragma once

#include "designer/window/designer_tables.hpp"
#include "designer/window/object_copy.hpp"

#include "designer/service/service_protocol.hpp"

#include "framework/window.hpp"

#include <memory>
#include <string>

class STAND_IN_WINDOW_EDITOR : public UIW_WINDOW {
public:
    STAND_IN_WINDOW_EDITOR() : UIW_WINDOW(0, 0, 30, 5) { objectNumber = ID_WINDOW_EDITOR; }
    ~STAND_IN_WINDOW_EDITOR() override { delete clipboard; }

    // 5003: the palette button in the data becomes the tool.
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override {
        if (event.type == 5003 && event.data) {
            tool = static_cast<UI_WINDOW_OBJECT*>(event.data)->objectName;
            return event.type;
        }
        return UIW_WINDOW::HandleEvent(event);
    }

    void* Query(int request, void* data, int classNumberWanted) override {
        switch (request) {
        case 784: { // the tool's object; placing releases the tool
            UI_WINDOW_OBJECT* object = tool.empty() ? nullptr : NewOf(tool.c_str());
            previous = tool;
            tool.clear();
            return object;
        }
        case 785:
            if (tool.empty())
                tool = previous;
            else {
                previous = tool;
                tool.clear();
            }
            return this;
        case 786:
            return NewOf(static_cast<const char*>(data));
        case 788:
            delete clipboard;
            clipboard = static_cast<UI_WINDOW_OBJECT*>(data);
            return this;
        case 789:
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

private:
    static UI_WINDOW_OBJECT* NewOf(const char* className) {
        const DGN_CLASS_ENTRY* row = DGN_FindClass(className);
        return row && row->New ? row->New(nullptr, nullptr, nullptr, nullptr, nullptr) : nullptr;
    }
};
