// Scrolling of UIW_WINDOW: the scroll records computed from the extent of the client objects,
// the records handed to the window's scroll bars, scrolling clamped to the range, and the
// offsets and client positions that scrolling moves.
//
// Invariants:
//   1. A scroll record's current stays within minimum .. maximum after every EV_VSCROLL or
//      EV_HSCROLL; a delta that clamps to 0 changes nothing and tells nobody.
//   2. scrollX and scrollY are minus the current positions of the horizontal and vertical
//      records; EV_*SCROLL_APPLY is the only place that changes them (lists change scrollY in
//      their own layout arithmetic as well).
#include "framework/system_window.hpp"
#include "framework/window.hpp"

#include "host/window_system.hpp"

#include <algorithm>
#include <cstdint>

namespace {

std::int16_t Clamp16(std::int64_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, INT16_MIN, INT16_MAX));
}

} // namespace

// ---- arithmetic

UI_EVENT::SCROLL ScrollRecord(const UI_SCROLL_INFORMATION& information) {
    return {information.current, information.minimum, information.maximum, information.showing,
            information.delta};
}

UI_SCROLL_INFORMATION ScrollInformation(const UI_EVENT::SCROLL& record) {
    return {record.current, record.minimum, record.maximum, record.showing, record.delta};
}

std::int32_t ClampScrollDelta(const UI_SCROLL_INFORMATION& record, std::int32_t delta) {
    // A reversed range holds only its minimum.
    const std::int32_t low = record.minimum;
    const std::int32_t high = std::max<std::int32_t>(record.maximum, low);
    const std::int32_t wanted =
        std::clamp<std::int64_t>(static_cast<std::int64_t>(record.current) + delta, low, high);
    return wanted - record.current;
}

UI_WINDOW_SCROLL ComputeWindowScroll(UI_SCROLL_EXTENT extent, int clientWidth, int clientHeight,
                                     std::int32_t scrollX, std::int32_t scrollY, int cellWidth,
                                     int cellHeight, const UI_WINDOW_SCROLL& previous) {
    // Contents that stick out get one cell of margin, so that the last of them is not flush
    // with the edge when scrolled into view.
    if (extent.left < 0)
        extent.left -= cellWidth;
    if (extent.top < 0)
        extent.top -= cellWidth;
    if (extent.right > clientWidth)
        extent.right += cellWidth;
    if (extent.bottom > clientHeight)
        extent.bottom += cellWidth;
    UI_WINDOW_SCROLL result = previous;
    auto axis = [](UI_SCROLL_INFORMATION& record, std::int32_t showing, std::int32_t offset,
                   std::int32_t smallest, std::int32_t largest) {
        const std::int64_t current = -static_cast<std::int64_t>(offset);
        record.showing = Clamp16(showing);
        record.current = Clamp16(current);
        record.minimum = Clamp16(std::min<std::int64_t>(current, smallest));
        record.maximum = Clamp16(std::max<std::int64_t>(current, std::int64_t{largest} - showing));
    };
    axis(result.horizontal, clientWidth, scrollX, extent.left, extent.right);
    axis(result.vertical, clientHeight, scrollY, extent.top, extent.bottom);
    if (result.horizontal.delta == 0)
        result.horizontal.delta = Clamp16(std::max(cellWidth, 1));
    if (result.vertical.delta == 0)
        result.vertical.delta = Clamp16(std::max(cellHeight, 1));
    result.contentWidth =
        scrollX + std::max<std::int32_t>(extent.left, 0) + extent.right - extent.left;
    result.contentHeight =
        scrollY + std::max<std::int32_t>(extent.top, 0) + extent.bottom - extent.top;
    return result;
}

// ---- events

EVENT_TYPE UIW_WINDOW::DispatchScroll(const UI_EVENT& event) {
    const EVENT_TYPE answer = ScrollEvent(event);
    return answer == EV_NOT_HANDLED ? ScrollWindow(event) : answer;
}

EVENT_TYPE UIW_WINDOW::WheelEvent(const UI_EVENT& event, int lineHeight) {
    const auto notches = static_cast<std::int32_t>(static_cast<std::uint32_t>(event.param2));
    if (notches == 0 || vScroll.maximum <= vScroll.minimum)
        return EV_NOT_HANDLED;
    // Away from the user the contents come down: the position goes towards the minimum.
    const std::int64_t step = std::max(lineHeight, 1);
    const std::int64_t wanted = -static_cast<std::int64_t>(notches) * WHEEL_LINES * step;
    UI_SCROLL_INFORMATION turn = vScroll;
    turn.delta = static_cast<std::int16_t>(ClampScrollDelta(
        vScroll, static_cast<std::int32_t>(std::clamp<std::int64_t>(wanted, -65536, 65536))));
    if (turn.delta == 0)
        return event.type; // at the end already: the wheel is still this window's
    DispatchScroll(UI_EVENT(EV_VSCROLL, 0, ScrollRecord(turn)));
    return event.type;
}

EVENT_TYPE UIW_WINDOW::ScrollWindow(const UI_EVENT& event) {
    const bool vertical =
        event.type == EV_VSCROLL || event.type == EV_VSCROLL_SET || event.type == EV_VSCROLL_APPLY;
    UI_SCROLL_INFORMATION& record = vertical ? vScroll : hScroll;
    UI_WINDOW_OBJECT* bar = vertical ? verticalScroll : horizontalScroll;
    switch (event.type) {
    case EV_SCROLL_COMPUTE: {
        UI_REGION client = actualRegion;
        Query(Q_CLIENT_REGION, &client, 0);
        UI_SCROLL_EXTENT extent;
        for (UI_WINDOW_OBJECT* object = First(); object;
             object = static_cast<UI_WINDOW_OBJECT*>(object->Next())) {
            if (object->flags & OF_FRAME_AREA)
                continue;
            const UI_REGION& r = object->storedRegion;
            extent.left = std::min(extent.left, r.left);
            extent.top = std::min(extent.top, r.top);
            extent.right = std::max(extent.right, r.right);
            extent.bottom = std::max(extent.bottom, r.bottom);
        }
        const UI_DISPLAY* display = screenDisplay ? screenDisplay : DefaultDisplay();
        const UI_WINDOW_SCROLL computed = ComputeWindowScroll(
            extent, client.right - client.left + 1, client.bottom - client.top + 1, scrollX,
            scrollY, display->cellWidth, display->cellHeight,
            {hScroll, vScroll, contentWidth, contentHeight});
        contentWidth = computed.contentWidth;
        contentHeight = computed.contentHeight;
        DispatchScroll(UI_EVENT(EV_VSCROLL_SET, 0, ScrollRecord(computed.vertical)));
        DispatchScroll(UI_EVENT(EV_HSCROLL_SET, 0, ScrollRecord(computed.horizontal)));
        return event.type;
    }
    case EV_VSCROLL_SET:
    case EV_HSCROLL_SET:
        record = ScrollInformation(event.scroll);
        if (bar)
            bar->HandleEvent(event);
        return event.type;
    case EV_VSCROLL:
    case EV_HSCROLL: {
        const std::int32_t d = ClampScrollDelta(record, event.scroll.delta);
        if (d == 0)
            return event.type;
        record.current = static_cast<std::int16_t>(record.current + d);
        record.delta = static_cast<std::int16_t>(d);
        UI_EVENT moved(event.type, 0, ScrollRecord(record));
        // The bar that reported the change holds ST_BUSY and ignores its own echo.
        if (bar)
            bar->HandleEvent(moved);
        moved.type = vertical ? EV_VSCROLL_APPLY : EV_HSCROLL_APPLY;
        DispatchScroll(moved);
        return event.type;
    }
    case EV_VSCROLL_APPLY:
    case EV_HSCROLL_APPLY: {
        const std::int32_t d = event.scroll.delta;
        if (vertical) {
            scrollY -= d;
            contentHeight -= d;
        } else {
            scrollX -= d;
            contentWidth -= d;
        }
        host::WindowSystem* system = ScreenHost();
        for (UI_WINDOW_OBJECT* object = First(); object;
             object = static_cast<UI_WINDOW_OBJECT*>(object->Next())) {
            if (object->flags & OF_FRAME_AREA)
                continue;
            UI_REGION& r = object->actualRegion;
            if (vertical) {
                r.top -= d;
                r.bottom -= d;
            } else {
                r.left -= d;
                r.right -= d;
            }
            // A child with a host window of its own moves with it (host y grows upwards).
            if (system && object->systemHandle && systemHandle) {
                const int height = system->QuerySize(systemHandle).height;
                system->SetPosition(object->systemHandle, HostPosition(r.left),
                                    HostPosition(height - r.bottom - 1),
                                    HostSize(r.right - r.left + 1), HostSize(r.bottom - r.top + 1));
            }
        }
        RedisplayObject(this);
        return event.type;
    }
    default:
        return EV_NOT_HANDLED;
    }
}
