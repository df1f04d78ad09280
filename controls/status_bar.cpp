// UIW_STATUS_BAR: construction, the stored record, the item mark, and the height arithmetic of
// EV_MINIMUM_SIZE and of a size the user gives the bar.
#include "controls/status_bar.hpp"

#include "framework/region_list.hpp"
#include "host/window_system.hpp"
#include "storage/object.hpp"

// Keeps a strip along the bottom of a window whose height is held in barHeight, in the unit the
// object flags choose, and becomes pixels only when the bar is laid out. Both constructors end
// with Q_INITIALIZE, once the flags and height are set or loaded. EV_CREATE_SYSTEM_WINDOW runs
// EV_MINIMUM_SIZE first, which derives the top edge from barHeight; EV_SIZE goes the other way,
// from a user's size to barHeight. Items are marked when added, made read-only at EV_INITIALIZE
// and shifted by PlaceChild once the base class has placed them.
const char UIW_STATUS_BAR::_className[] = "UIW_STATUS_BAR";

std::int32_t StatusBarContentHeight(std::int32_t barHeight, std::uint16_t objectFlags,
                                    const UI_DISPLAY_METRICS& metrics) {
    // Widened to 64 bits so the products below cannot overflow before ClampCoordinate brings them
    // back into range.
    const std::int64_t h = barHeight;
    if (objectFlags & OF_PIXEL)
        return ClampCoordinate(h);
    if (objectFlags & OF_MINICELL)
        return ClampCoordinate(h * metrics.cellHeight * metrics.miniNumeratorY /
                               metrics.miniDenominatorY);
    // With cells 20 pixels high and 2 pixels of space above and below, one cell gives 20 - 4 = 16.
    return ClampCoordinate(h * metrics.cellHeight - (metrics.spaceAbove + metrics.spaceBelow));
}

std::int32_t StatusBarHeightFromPixels(std::int32_t pixels, std::uint16_t objectFlags,
                                       const UI_DISPLAY_METRICS& metrics) {
    const std::int64_t b = pixels;
    if (objectFlags & OF_PIXEL)
        return pixels;
    if (objectFlags & OF_MINICELL)
        return ClampCoordinate(b * metrics.miniDenominatorY / metrics.miniNumeratorY);
    // A display always has a cell height of at least 1; guard the division all the same.
    const std::int64_t cell = metrics.cellHeight > 0 ? metrics.cellHeight : 1;
    // Undoes the cell case for the bar's full row count, which EV_SIZE passes. One 20-pixel cell
    // with 2 + 2 of space makes content of 16 and a bar of 21 rows, and (21 + 4 - 4) / 20 gives 1
    // again. The division drops any part of a cell.
    return ClampCoordinate((b + metrics.spaceAbove + metrics.spaceBelow - 4) / cell);
}

UIW_STATUS_BAR::UIW_STATUS_BAR(int height, std::uint16_t objectFlags)
    : UIW_WINDOW(0, 0, 0, height, static_cast<std::uint16_t>(objectFlags | OF_FRAME_AREA),
                 AF_NON_CURRENT),
      barHeight(height) {
    Query(Q_INITIALIZE, nullptr, 0);
}

UIW_STATUS_BAR::UIW_STATUS_BAR(const char* name, VSK_STORAGE_READ_ONLY* storage,
                               VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                               UI_ITEM* users)
    : UIW_WINDOW(0, 0, 20, 6) {
    storedRegion = actualRegion = {0, 0, 20, 6};
    LoadRecord(name, storage, stream, objects, users);
    Query(Q_INITIALIZE, nullptr, 0);
}

void UIW_STATUS_BAR::LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                UI_ITEM* users) {
    UIW_WINDOW::LoadRecord(name, storage, stream, objects, users);
    std::int16_t height = 0;
    // The height follows the window record, so it is read only if that record loaded. Each early
    // return leaves barHeight as it was, which is 1 during construction.
    if ((state & ST_READ_ERROR) || !stream || !ReadField(this, stream, &height))
        return;
    if (height < 0) {
        MarkReadError();
        return;
    }
    barHeight = height;
}

int UIW_STATUS_BAR::StoreRecord(const char* name, VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream,
                                UI_ITEM* objects, UI_ITEM* users) {
    if (!stream)
        return UIW_WINDOW::StoreRecord(name, storage, stream, objects, users);
    if (const int code = UIW_WINDOW::StoreRecord(name, storage, stream, objects, users))
        return code;
    stream->WriteInt16(static_cast<std::int16_t>(barHeight));
    return stream->error;
}

UI_WINDOW_OBJECT* UIW_STATUS_BAR::AddObject(UI_WINDOW_OBJECT* object) {
    // Support objects are not items and stay unmarked. The IsA test keeps an item that already has
    // the class number from getting it twice, and a null object goes straight to the base class.
    if (object && !(object->flags & OF_SUPPORT) && !object->IsA(ID_STATUS_ITEM)) {
        object->AddClassNumber(ID_STATUS_ITEM);
        object->state |= ST_SHARED_WINDOW;
    }
    return UIW_WINDOW::AddObject(object);
}

void* UIW_STATUS_BAR::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_INITIALIZE:
        UIW_WINDOW::Query(request, data, 0);
        classNumber = static_cast<std::int16_t>(AddClassNumber(ID_STATUS_BAR));
        // An accelerator that is already set is kept; only zero is replaced.
        if (!accelerator)
            accelerator = NO_HOT_KEY;
        state |= ST_SHARED_WINDOW;
        return nullptr;
    case Q_FLAGS_CHANGED:
        UIW_WINDOW::Query(request, data, classNumberWanted);
        // Tested after the base class has handled the change. The two events are then replayed in
        // this order, so the items get their read-only marks before the bar is created again.
        if (state & ST_REBUILD) {
            HandleEvent(UI_EVENT(EV_INITIALIZE));
            HandleEvent(UI_EVENT(EV_CREATE));
        }
        return nullptr;
    default:
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }
}

EVENT_TYPE UIW_STATUS_BAR::HandleEvent(const UI_EVENT& event) {
    switch (event.type) {
    case EV_INITIALIZE:
        // The items only show what the application puts there: the user never edits them.
        for (UI_WINDOW_OBJECT* item = First(); item;
             item = static_cast<UI_WINDOW_OBJECT*>(item->Next())) {
            item->flags |= OF_READ_ONLY;
            item->advancedFlags |= AF_NON_CURRENT;
        }
        return UIW_WINDOW::HandleEvent(event);
    case EV_CREATE_SYSTEM_WINDOW:
        // Placed over the window's free area, not yet shown: the bar keeps its bottom strip.
        HandleEvent(UI_EVENT(EV_MINIMUM_SIZE));
        return UIW_WINDOW::HandleEvent(event);
    case EV_MINIMUM_SIZE: {
        const UI_DISPLAY_METRICS& metrics = *screenDisplay;
        const std::int32_t h = StatusBarContentHeight(barHeight, flags, metrics);
        // The bottom edge stays fixed and the top moves. With bottom 299 and a content height of
        // 16 the top is 279, which is 21 rows counting both ends.
        actualRegion.top = ClampCoordinate(std::int64_t{actualRegion.bottom} - h - 4);
        storedRegion = actualRegion;
        return event.type;
    }
    case EV_SIZE:
        // A size from the host follows the bar; one the user made sets the bar's height.
        if (event.message == 0) {
            const std::int32_t b = event.region.bottom - event.region.top + 1;
            barHeight = StatusBarHeightFromPixels(b, flags, *screenDisplay);
        }
        return event.type;
    default:
        return UIW_WINDOW::HandleEvent(event);
    }
}

void UIW_STATUS_BAR::PlaceChild(UI_WINDOW_OBJECT* child) {
    UIW_WINDOW::PlaceChild(child);
    if (!child || !screenDisplay)
        return;
    const std::int32_t cell = screenDisplay->cellWidth;
    UI_REGION& r = child->actualRegion;
    // Moves the child one cell right and 3 pixels down from where the base class put it. With
    // 8-pixel cells, columns 0 to 79 and rows 0 to 19 become 8 to 87 and 3 to 22.
    r.left += cell;
    r.right += cell;
    r.top += 3;
    r.bottom += 3;
    // A framed child gets its old right edge back and loses 2 rows, so the example ends at column
    // 79 and row 20. For an unframed one the bar's own flags decide whether it moves up by the
    // space above the text.
    if (child->flags & OF_FRAME_AREA) {
        r.right -= cell;
        r.bottom -= 2;
    } else if (!(flags & OF_MINICELL)) {
        r.top -= screenDisplay->spaceAbove;
        r.bottom -= screenDisplay->spaceAbove;
    }
}

EVENT_TYPE UIW_STATUS_BAR::Paint(const UI_EVENT& event, EVENT_TYPE ccode) {
    const EVENT_TYPE answer = UIW_WINDOW::Paint(event, ccode);
    host::WindowSystem* system = ScreenHost();
    if (!answer || !system || !systemHandle)
        return answer;
    const host::Size size = system->QuerySize(systemHandle);
    screenDisplay->BeginDrawing(systemHandle, 0, 0, size.width - 1, size.height - 1);
    screenDisplay->DrawLine(systemHandle, 0, 0, size.width - 1, 0, PaletteFor(ccode, 0), 1, false,
                            nullptr);
    screenDisplay->EndDrawing(systemHandle);
    return answer;
}
