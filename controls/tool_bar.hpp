// UIW_TOOL_BAR: a bar of tools, usually buttons, that wraps into rows. This module keeps the
// bar's class chain, constructors and stored record (the window record alone).
//
// Laying the tools out in rows, rebuilding the bar and telling the frame about it belong to
// the display binding and the event half.
#pragma once

#include "framework/window.hpp"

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
    UI_CREATOR CreatorFunction() const override { return New; }
};
