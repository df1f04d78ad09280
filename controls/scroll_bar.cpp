// UIW_SCROLL_BAR: construction, the stored record, the flag and position requests, the
// support rule and the slider arithmetic.
#include "controls/scroll_bar.hpp"

#include "framework/flag_request.hpp"
#include "storage/object.hpp"

const char UIW_SCROLL_BAR::_className[] = "UIW_SCROLL_BAR";

// ---- slider arithmetic
// ------------------------------------------------------------------------------

int SliderStep(const UI_SCROLL_INFORMATION& scroll, int steps) {
    const long range = static_cast<long>(scroll.maximum) - scroll.minimum;
    if (range <= 0 || steps < 2)
        return 0;
    const long offset = static_cast<long>(scroll.current) - scroll.minimum;
    const long clamped = offset < 0 ? 0 : (offset > range ? range : offset);
    return static_cast<int>(clamped * (steps - 1) / range);
}

std::int16_t SliderValue(const UI_SCROLL_INFORMATION& scroll, int step, int steps) {
    const long range = static_cast<long>(scroll.maximum) - scroll.minimum;
    if (range <= 0 || steps < 2 || step <= 0)
        return scroll.minimum;
    const long value = scroll.minimum + static_cast<long>(step) * range / (steps - 1);
    return static_cast<std::int16_t>(value > scroll.maximum ? scroll.maximum : value);
}

// ---- construction
// -----------------------------------------------------------------------------------

UIW_SCROLL_BAR::UIW_SCROLL_BAR(int left, int top, int width, int height,
                               std::uint16_t scrollFlagsGiven, std::uint16_t objectFlags)
    : UIW_WINDOW(left, top, width, height, objectFlags), scrollFlags(scrollFlagsGiven) {
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_SCROLL_BAR::UIW_SCROLL_BAR(int left, int top, int width, int height,
                               const UI_SCROLL_INFORMATION& scrollGiven,
                               std::uint16_t scrollFlagsGiven, std::uint16_t objectFlags,
                               std::uint16_t objectAdvancedFlags, UI_USER_FUNCTION userFunction)
    : UIW_WINDOW(left, top, width, height, objectFlags, objectAdvancedFlags),
      scrollFlags(scrollFlagsGiven) {
    callback = userFunction;
    Query(Q_INITIALIZE, nullptr, 0);
    // Initialization resets showing and delta; this constructor keeps the caller's.
    scroll = scrollGiven;
}

UIW_SCROLL_BAR::UIW_SCROLL_BAR(const char* name, VSK_STORAGE_READ_ONLY* storage,
                               VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                               UI_ITEM* users)
    : UIW_WINDOW(0, 0, 2, 6) {
    storedRegion = actualRegion = {0, 0, 2, 6};
    LoadRecord(name, storage, stream, objects, users);
    Query(Q_INITIALIZE, nullptr, 0);
}

void UIW_SCROLL_BAR::ApplySupportRule() {
    if (flags & OF_SUPPORT) {
        advancedFlags |= AF_NON_CURRENT;
        if (scrollFlags & SBF_HORIZONTAL) {
            NumberID(NUMID_HZ_SCROLL);
            StringID("NUMID_HZ_SCROLL");
        } else if (scrollFlags & SBF_VERTICAL) {
            NumberID(NUMID_VT_SCROLL);
            StringID("NUMID_VT_SCROLL");
        } else {
            NumberID(NUMID_C_SCROLL);
            StringID("NUMID_C_SCROLL");
        }
    }
    if (scrollFlags & (SBF_CORNER | SBF_HORIZONTAL))
        flags |= OF_RIGHT_ALIGNED;
}

void UIW_SCROLL_BAR::Initialize() {
    classNumber = static_cast<std::int16_t>(AddClassNumber(ID_SCROLL_BAR));
    scroll.showing = 1;
    scroll.delta = 1;
    ApplySupportRule();
}

// ---- persistence
// ------------------------------------------------------------------------------------

void UIW_SCROLL_BAR::LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                UI_ITEM* users) {
    // A bar has no children: only the common record comes before its own fields.
    UI_WINDOW_OBJECT::LoadRecord(name, storage, stream, objects, users);
    UI_SCROLL_INFORMATION read = scroll;
    if ((state & ST_READ_ERROR) || !ReadField(this, stream, &scrollFlags) ||
        !ReadField(this, stream, &read.minimum) || !ReadField(this, stream, &read.maximum) ||
        !ReadField(this, stream, &read.current))
        return;
    scroll = read;
}

int UIW_SCROLL_BAR::StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                                UI_ITEM* objects, UI_ITEM* users) {
    if (!stream)
        return 0;
    UI_WINDOW_OBJECT::StoreRecord(name, storage, stream, objects, users);
    stream->WriteUInt16(scrollFlags);
    stream->WriteInt16(scroll.minimum);
    stream->WriteInt16(scroll.maximum);
    stream->WriteInt16(scroll.current);
    return stream->error;
}

// ---- requests
// ---------------------------------------------------------------------------------------

void* UIW_SCROLL_BAR::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_GET_FLAGS:
    case Q_SET_FLAGS:
    case Q_CLEAR_FLAGS:
        if (classNumberWanted != 0 && classNumberWanted != ID_SCROLL_BAR)
            return UIW_WINDOW::Query(request, data, classNumberWanted);
        return FlagWordRequest(request - Q_GET_FLAGS, scrollFlags, data);
    case Q_FLAGS_CHANGED:
        UIW_WINDOW::Query(request, data, classNumberWanted);
        ApplySupportRule();
        return nullptr;
    case Q_GET_VALUE:
        if (data)
            *static_cast<std::int32_t*>(data) = scroll.current;
        return data;
    case Q_SET_VALUE:
        // The scroll event that moves the host control comes with the event half; the
        // position itself is kept within the range here.
        if (data) {
            const std::int32_t wanted = *static_cast<const std::int32_t*>(data);
            const std::int32_t low = scroll.minimum;
            const std::int32_t high = scroll.maximum < low ? low : scroll.maximum;
            scroll.current =
                static_cast<std::int16_t>(wanted < low ? low : (wanted > high ? high : wanted));
        }
        return data;
    case Q_INITIALIZE:
        UIW_WINDOW::Query(request, data, 0);
        Initialize();
        return nullptr;
    case Q_WRITE_CONSTANTS:
    case Q_WRITE_CALLBACK_NAMES:
    case Q_WRITE_COMPARE_NAMES:
        // A bar has no children to ask.
        return UI_WINDOW_OBJECT::Query(request, data, classNumberWanted);
    default:
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }
}
