// UIW_TOOL_BAR: a bar of tools, usually buttons, that wraps into rows. This module keeps the
// bar's class chain, constructors and stored record (the window record alone), and lays the
// tools out in rows as wide as the bar (EV_MINIMUM_SIZE), growing the bar to hold them.
//
// The tools handle their own input; telling the host frame about a rebuilt bar and drawing it
// belong to the display binding.
#pragma once

#include "framework/window.hpp"

#include <vector>

// The width and height in pixels of one tool, in the bar's order.
struct TOOL_SIZE {
    std::int32_t width;
    std::int32_t height;
};

// Places tools left to right in rows of `barWidth` pixels: a tool that would pass the right
// edge, and is not first in its row, starts the next row. Every row is as high as the tallest
// tool (at least 1). Fills `placed` (one region per tool, relative to the bar) and answers the
// height of all the rows.
std::int32_t LayToolsOut(std::int32_t barWidth, const std::vector<TOOL_SIZE>& tools,
                         std::vector<UI_REGION>* placed);

class UIW_TOOL_BAR : public UIW_WINDOW {
public:
    static const char _className[];
    // The accelerator of a bar, so that hot keys reach its tools.
    static constexpr std::uint32_t NO_HOT_KEY = 255;

    UIW_TOOL_BAR(int left, int top, int width, int height,
                 std::uint16_t windowFlagsGiven = WF_NO_FLAGS,
                 std::uint16_t objectFlags = OF_NO_FLAGS,
                 std::uint16_t objectAdvancedFlags = AF_NO_FLAGS);
    UIW_TOOL_BAR(const char* name, VSK_STORAGE_READ_ONLY* storage,
                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_TOOL_BAR(name, storage, stream, objects, users);
    }

    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    // EV_MINIMUM_SIZE lays the tools out (their stored regions become pixels) and sets the
    // bar's bottom; the bar sends it itself once placed, before its host window is made.
    // Everything else is the window's.
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    // The window's background (the button face), then a line along its bottom edge.
    EVENT_TYPE Paint(const UI_EVENT& event, EVENT_TYPE ccode) override;
    UI_CREATOR CreatorFunction() const override { return New; }
};
