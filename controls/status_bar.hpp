// UIW_STATUS_BAR: a bar of read-only fields along the bottom of a window. This module keeps the
// bar's members, class chain, constructors and stored record (the window record, then
// barHeight), marks the items added to it, and works out its height in pixels from barHeight
// and back when the user sizes it.
//
// The bar's items are ordinary fields; what they show is the application's. Drawing the bar
// on the host is the display binding's.
#pragma once

#include "framework/window.hpp"

// The height in pixels of a status bar's content for `barHeight` in the bar's unit (pixels with
// OF_PIXEL, mini-cells with OF_MINICELL, cells otherwise) on `metrics`; the bar itself is 5
// pixels higher (its top is 4 above this, rows inclusive).
std::int32_t StatusBarContentHeight(std::int32_t barHeight, std::uint16_t objectFlags,
                                    const UI_DISPLAY_METRICS& metrics);
// The barHeight that a content height of `pixels` set by the user stands for.
std::int32_t StatusBarHeightFromPixels(std::int32_t pixels, std::uint16_t objectFlags,
                                       const UI_DISPLAY_METRICS& metrics);

// Record: the window record, then barHeight (16-bit signed; a negative height is a read error).
class UIW_STATUS_BAR : public UIW_WINDOW {
public:
    static const char _className[];
    static constexpr std::uint32_t NO_HOT_KEY = 255;

    // ---- construction
    explicit UIW_STATUS_BAR(int height, std::uint16_t objectFlags = OF_NO_FLAGS);
    UIW_STATUS_BAR(const char* name, VSK_STORAGE_READ_ONLY* storage,
                   VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_STATUS_BAR(name, storage, stream, objects, users);
    }

    // ---- slots
    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    void PlaceChild(UI_WINDOW_OBJECT* child) override;
    // The window's background (the button face), then a line along its top edge.
    EVENT_TYPE Paint(const UI_EVENT& event, EVENT_TYPE ccode) override;
    UI_CREATOR CreatorFunction() const override { return New; }
    void LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                    VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                    UI_ITEM* users) override;
    int StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                    UI_ITEM* objects, UI_ITEM* users) override;
    // Every client item joins the status-item class and is drawn by the bar.
    UI_WINDOW_OBJECT* AddObject(UI_WINDOW_OBJECT* object) override;

    // ---- members, in declared order
    std::int32_t barHeight = 1;
};
