// UIW_SCROLL_BAR: a scroll bar (vertical, horizontal, or the corner box between two) or a
// slider. This module keeps the bar's members, flags, class chain and constructors, its stored
// record, the data requests of Query (flags and position), the support rule that names a
// window's own bars, the arithmetic between a value and a slider's arm step and the steps a
// person makes; on screen it shows the bar as a host scroll bar or slider, sizes it from the
// host's metrics and answers the scroll events and what the person does on it.
//
// Not here: what is scrolled (the bar's window answers the scroll events it is sent).
#pragma once

#include "controls/requests.hpp"
#include "framework/loaded_fields.hpp"
#include "framework/window.hpp"

// ---- scroll-bar flags (scrollFlags)
constexpr std::uint16_t SBF_NO_FLAGS = 0x0000;
constexpr std::uint16_t SBF_CORNER = 0x0001;
constexpr std::uint16_t SBF_VERTICAL = 0x0002;
constexpr std::uint16_t SBF_HORIZONTAL = 0x0004;
constexpr std::uint16_t SBF_SLIDER = 0x0008;

// The fixed numbers of a window's own (support) bars.
constexpr std::uint16_t NUMID_HZ_SCROLL = 0xFFFA;
constexpr std::uint16_t NUMID_VT_SCROLL = 0xFFF9;
constexpr std::uint16_t NUMID_C_SCROLL = 0xFFF8;

// Slider arithmetic. A stored range may be empty or reversed (maximum <= minimum) and a host
// slider may have fewer than two steps: both then give step 0 and the value `minimum`, never a
// division by zero.
int SliderStep(const UI_SCROLL_INFORMATION& scroll, int steps);
std::int16_t SliderValue(const UI_SCROLL_INFORMATION& scroll, int step, int steps);

// What a person's action on a scroll bar does to its value: a line moves by delta, a page by
// what is showing (a page is what shows; showing x delta would jump many pages at once), the
// ends go to minimum or maximum, the thumb to minimum + its position. The result is clamped.
enum class SCROLL_ACTION { LINE_UP, LINE_DOWN, PAGE_UP, PAGE_DOWN, TOP, BOTTOM, THUMB };
std::int16_t ScrollBarValue(const UI_SCROLL_INFORMATION& scroll, SCROLL_ACTION action,
                            int thumbPosition = 0);

// Makes a host control of `platformClass` with `style` inside a plain host window of `object`,
// which takes the control's notifications (MSG_CONTROL) as its own events. Answers the control,
// NO_WINDOW (0) when either window could not be made. The combo box shows itself this way too.
std::uint32_t CreateInnerControl(UI_WINDOW_OBJECT* object, const char* className,
                                 const char* platformClass, std::uint32_t style, const char* text);
// Makes a host window inside an inner control (the control itself too) hand what is dragged
// over it and dropped on it to its parent, so that the object's host window answers.
void PassDropsToParent(std::uint32_t window);

// Record: the common record only (no window record), then scrollFlags (16-bit unsigned),
// minimum, maximum and current (16-bit signed each). Showing and delta are not stored.
class UIW_SCROLL_BAR : public UIW_WINDOW {
public:
    static const char _className[];

    // ---- construction
    UIW_SCROLL_BAR(int left, int top, int width, int height,
                   std::uint16_t scrollFlagsGiven = SBF_VERTICAL,
                   std::uint16_t objectFlags = OF_NO_FLAGS);
    // All five values of `scrollGiven` are kept.
    UIW_SCROLL_BAR(int left, int top, int width, int height,
                   const UI_SCROLL_INFORMATION& scrollGiven, std::uint16_t scrollFlagsGiven,
                   std::uint16_t objectFlags, std::uint16_t objectAdvancedFlags,
                   UI_USER_FUNCTION userFunction);
    UIW_SCROLL_BAR(const char* name, VSK_STORAGE_READ_ONLY* storage,
                   VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users);

    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new UIW_SCROLL_BAR(name, storage, stream, objects, users);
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

    // The support rule: a support bar is never current and takes the fixed number and name
    // of its orientation; a corner or horizontal bar gets OF_RIGHT_ALIGNED, which sends a
    // frame-area object to the bottom.
    void ApplySupportRule();

    // ---- screen
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    // The steps of a slider's scale (at least 2).
    int SliderSteps() const;

    // ---- members, in declared order
    std::uint16_t scrollFlags = SBF_NO_FLAGS;
    // What initialization derived on load from fields read otherwise; stored as read.
    UI_LOADED_FIELDS loadedFields;
    UI_SCROLL_INFORMATION scroll{0, 0, 1, 1, 1};
    // The host scroll bar or slider inside the bar's host window; 0 before it is shown.
    std::uint32_t controlHandle = 0;

private:
    void Initialize();
    bool Vertical() const { return (scrollFlags & SBF_VERTICAL) != 0; }
    void CreateOnScreen(const UI_EVENT& event);
    void SizeToHost();
    // Shows `scroll` on the host control.
    void ShowRecord();
    // A person changed the bar on the host control (notification `code`).
    EVENT_TYPE ControlChanged(std::uint16_t code);
    // The value changed from `old`: the user function hears it, a support bar's window scrolls.
    void ValueChanged(std::int16_t old);
};
