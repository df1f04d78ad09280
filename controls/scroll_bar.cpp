// UIW_SCROLL_BAR: construction, the stored record, the flag and position requests, the
// support rule and the slider arithmetic.
#include "controls/scroll_bar.hpp"

#include "framework/flag_request.hpp"
#include "framework/host_event.hpp"
#include "framework/system_window.hpp"
#include "host/controls/controls.hpp"
#include "host/controls/scroll_bar.hpp"
#include "host/controls/slider.hpp"
#include "host/message.hpp"
#include "host/window_system.hpp"
#include "storage/object.hpp"

#include <algorithm>
#include <map>
#include <utility>

// Keeps a value within a range and shows it as a host scroll bar or slider. Scroll events from the
// program change the scroll record first, and ShowRecord then pushes it to the host control. A
// person's action comes the other way: ControlChanged works out the new value with the arithmetic
// functions, and ValueChanged tells the user function and the window being scrolled. The record
// and controlHandle are the shared state; while the handle is 0, position requests work on the
// record alone. The inner-control helpers put a host control inside the object's own window and
// keep the procedures they replace, so that messages can still be passed on.
const char UIW_SCROLL_BAR::_className[] = "UIW_SCROLL_BAR";

// ---- slider arithmetic

int SliderStep(const UI_SCROLL_INFORMATION& scroll, int steps) {
    const long range = static_cast<long>(scroll.maximum) - scroll.minimum;
    if (range <= 0 || steps < 2)
        return 0;
    // A current value outside the range counts as the nearest end, so the step stays between 0 and
    // steps - 1.
    const long offset = static_cast<long>(scroll.current) - scroll.minimum;
    const long clamped = offset < 0 ? 0 : (offset > range ? range : offset);
    // The division rounds down, so the last step is reached only at maximum: with a range of 0 to
    // 100 and 11 steps, 50 gives step 5 and 99 still gives step 9.
    return static_cast<int>(clamped * (steps - 1) / range);
}

// Goes back from a step to a value, again rounding down, so a round trip can lose some of the
// value: with 0 to 100 and 4 steps, 50 becomes step 1, and step 1 becomes 33.
std::int16_t SliderValue(const UI_SCROLL_INFORMATION& scroll, int step, int steps) {
    const long range = static_cast<long>(scroll.maximum) - scroll.minimum;
    if (range <= 0 || steps < 2 || step <= 0)
        return scroll.minimum;
    const long value = scroll.minimum + static_cast<long>(step) * range / (steps - 1);
    // A step past the last one would go beyond maximum and is cut back to it: step 12 of 11 over 0
    // to 100 computes 120 and returns 100.
    return static_cast<std::int16_t>(value > scroll.maximum ? scroll.maximum : value);
}

// The sum is made in long and narrowed only after clamping, so a step near the 16-bit limit cannot
// wrap: 32767 plus a delta of 10 is 32777 and falls back to the upper bound.
std::int16_t ScrollBarValue(const UI_SCROLL_INFORMATION& scroll, SCROLL_ACTION action,
                            int thumbPosition) {
    const long low = scroll.minimum;
    // A reversed range shrinks to its minimum, so whatever the action, the result is minimum.
    const long high = scroll.maximum < low ? low : scroll.maximum;
    long value = scroll.current;
    switch (action) {
    case SCROLL_ACTION::LINE_UP:
        value -= scroll.delta;
        break;
    case SCROLL_ACTION::LINE_DOWN:
        value += scroll.delta;
        break;
    case SCROLL_ACTION::PAGE_UP:
        value -= scroll.showing;
        break;
    case SCROLL_ACTION::PAGE_DOWN:
        value += scroll.showing;
        break;
    case SCROLL_ACTION::TOP:
        value = low;
        break;
    case SCROLL_ACTION::BOTTOM:
        value = high;
        break;
    case SCROLL_ACTION::THUMB:
        // The host bar counts its positions from 0, as ShowRecord sets it up, so minimum is added
        // back: minimum 10 and position 5 give 15.
        value = low + thumbPosition;
        break;
    }
    return static_cast<std::int16_t>(value < low ? low : (value > high ? high : value));
}

// ---- construction

UIW_SCROLL_BAR::UIW_SCROLL_BAR(int left, int top, int width, int height,
                               std::uint16_t scrollFlagsGiven, std::uint16_t objectFlags)
    : UIW_WINDOW(left, top, width, height, objectFlags), scrollFlags(scrollFlagsGiven) {
    // During construction this call reaches this class's own Query, even when the object is of a
    // derived class; that runs the base initialization and then Initialize.
    Query(Q_INITIALIZE, nullptr, 0);
}

// The caller's record is taken as it is: a reversed range or a current value outside it is not
// corrected here, and the arithmetic functions allow for both.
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
    // The support rule gives a number, a name and flags of its own.
    loadedFields.Read(*this);
    Query(Q_INITIALIZE, nullptr, 0);
    loadedFields.Derived();
}

// Runs at initialization and again after each flag change, so it must give the same result when
// repeated. It only sets flags, numbers and names; it takes nothing back when a flag is cleared
// later.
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
            // With neither orientation bit set, a support bar counts as the corner box; SBF_CORNER
            // itself is not tested here.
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

void UIW_SCROLL_BAR::LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                UI_ITEM* users) {
    // A bar has no children: only the common record comes before its own fields.
    UI_WINDOW_OBJECT::LoadRecord(name, storage, stream, objects, users);
    // The range and position are read into a copy, so a record that breaks off halfway leaves the
    // old scroll values whole. Only scrollFlags is read in place.
    UI_SCROLL_INFORMATION read = scroll;
    // The order of these reads is the stored format and must match StoreRecord. Evaluation stops
    // at the first field that fails, so nothing after it is read.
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
    const UI_LOADED_FIELDS::STORING asLoaded(loadedFields);
    UI_WINDOW_OBJECT::StoreRecord(name, storage, stream, objects, users);
    stream->WriteUInt16(scrollFlags);
    stream->WriteInt16(scroll.minimum);
    stream->WriteInt16(scroll.maximum);
    stream->WriteInt16(scroll.current);
    return stream->error;
}

// ---- requests

void* UIW_SCROLL_BAR::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_GET_FLAGS:
    case Q_SET_FLAGS:
    case Q_CLEAR_FLAGS:
        // Class number 0 or the bar's own means scrollFlags; any other number asks for the flags
        // of a base class.
        if (classNumberWanted != 0 && classNumberWanted != ID_SCROLL_BAR)
            return UIW_WINDOW::Query(request, data, classNumberWanted);
        // The difference selects get, set or clear, so the three request numbers must keep their
        // distances from Q_GET_FLAGS.
        return FlagWordRequest(request - Q_GET_FLAGS, scrollFlags, data);
    case Q_FLAGS_CHANGED:
        // The base class reacts to the change first; the support rule then sets again what the new
        // flags require.
        UIW_WINDOW::Query(request, data, classNumberWanted);
        ApplySupportRule();
        return nullptr;
    case Q_GET_VALUE:
        // The 16-bit position is widened into the caller's 32-bit integer. With null data nothing
        // is written and null is returned.
        if (data)
            *static_cast<std::int32_t*>(data) = scroll.current;
        return data;
    case Q_SET_VALUE:
        // The position is kept within the range; the scroll event moves the host control.
        if (data) {
            // The value is clamped at 32 bits and narrowed afterwards: 70000 in a range of 0 to
            // 100 gives 100, while narrowing first would turn it into 4464.
            const std::int32_t wanted = *static_cast<const std::int32_t*>(data);
            const std::int32_t low = scroll.minimum;
            const std::int32_t high = scroll.maximum < low ? low : scroll.maximum;
            const auto clamped =
                static_cast<std::int16_t>(wanted < low ? low : (wanted > high ? high : wanted));
            UI_SCROLL_INFORMATION record = scroll;
            // The scroll event carries a distance, not a position: going from 20 to 35 sends a
            // delta of 15, which the handler adds to current.
            record.delta = static_cast<std::int16_t>(clamped - scroll.current);
            // With a host control the event both stores and shows the value; without one the field
            // is set directly. Neither way calls the user function, which hears only of changes a
            // person makes.
            if (controlHandle)
                HandleEvent(
                    UI_EVENT(Vertical() ? EV_VSCROLL : EV_HSCROLL, 0, ScrollRecord(record)));
            else
                scroll.current = clamped;
        }
        return data;
    case Q_INITIALIZE:
        // The base class goes first, so the class number and the scroll defaults that Initialize
        // sets are the ones that stay.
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

// ---- screen

namespace {

// The host style bits a text control shows its own scroll bars with.
constexpr std::uint32_t TEXT_VERTICAL_SCROLL_STYLE = 0x0004;
constexpr std::uint32_t TEXT_HORIZONTAL_SCROLL_STYLE = 0x0008;

// The procedures of the inner controls before they were subclassed, by window.
std::map<std::pair<const host::WindowSystem*, host::Handle>, host::WindowProcedure>&
InnerProcedures() {
    // Created at first use, so it does not depend on the order in which source files are
    // initialized. The window system is part of the key because a handle identifies a window only
    // within its own system. An entry lives from PassDropsToParent until the window's MSG_DESTROY.
    static std::map<std::pair<const host::WindowSystem*, host::Handle>, host::WindowProcedure>
        procedures;
    return procedures;
}

// An inner control lets its object's host window answer what is dragged over it and dropped
// on it (the drag asks the window under the pointer, which is the control); the rest is the
// control's own.
host::Param InnerControlProcedure(host::WindowSystem& system, const host::Message& message) {
    const auto found = InnerProcedures().find({&system, message.window});
    if (found == InnerProcedures().end())
        return system.DefaultProcedure(message);
    const host::WindowProcedure procedure = found->second;
    // In edit mode the designer handles the mouse, not the control: it goes to the object.
    const host::Handle outer = system.QueryParent(message.window);
    if (host::IsMouseMessage(message.message)) {
        const UI_WINDOW_OBJECT* object = ObjectFromWindow(system, outer);
        if (object && (object->state & ST_EDIT_MODE))
            return system.SendMessage(outer, message.message, message.param1, message.param2);
    }
    // A press on the control (or on a part of it, a combo box's entry) makes its object
    // current in its window, as a press on any object does, so that the keys the control does
    // not use itself (a combo box's arrows) reach the object through its window.
    if (message.message == host::MSG_BUTTON1_DOWN) {
        host::Handle window = outer;
        while (window != host::NO_WINDOW && !ObjectFromWindow(system, window))
            window = system.QueryParent(window);
        if (UI_WINDOW_OBJECT* object = ObjectFromWindow(system, window))
            object->UI_WINDOW_OBJECT::HandleEvent(EventFromHostMessage(message, system));
        if (!system.IsWindow(message.window))
            return 0;
    }
    switch (message.message) {
    case host::MSG_DRAG_OVER:
    case host::MSG_DRAG_LEAVE:
    case host::MSG_DROP:
        // The control fills its outer window from the origin: the point is the same there.
        return system.SendMessage(outer, message.message, message.param1, message.param2);
    case host::MSG_DESTROY:
        InnerProcedures().erase(found);
        return procedure(system, message);
    default:
        return procedure(system, message);
    }
}

} // namespace

std::uint32_t CreateInnerControl(UI_WINDOW_OBJECT* object, const char* className,
                                 const char* platformClass, std::uint32_t style, const char* text) {
    host::WindowSystem* system = ScreenHost();
    if (!system || !object)
        return host::NO_WINDOW;
    // The display registers only the frame class; the controls come with the first that needs
    // them (a combo box needs the entry field and the scroll bar as well).
    if (!system->FindClass(platformClass))
        host::RegisterStandardControls(*system);
    const host::Handle parent =
        object->parentObject ? DrawingWindow(object->parentObject) : host::NO_WINDOW;
    const host::Handle outer =
        CreateSystemWindow(object, className, nullptr, nullptr, "", 0, parent);
    if (!outer)
        return host::NO_WINDOW;
    const host::Size size = system->QuerySize(outer);
    host::WindowDefinition definition;
    definition.className = platformClass;
    definition.parent = outer;
    definition.width = size.width;
    definition.height = size.height;
    definition.style = style | host::WS_VISIBLE;
    definition.text = text ? text : "";
    const host::Handle control = system->CreateWindow(definition);
    PassDropsToParent(control);
    return control;
}

void PassDropsToParent(std::uint32_t window) {
    host::WindowSystem* system = ScreenHost();
    if (system && window && system->IsWindow(window))
        InnerProcedures()[{system, window}] = system->SubclassWindow(window, InnerControlProcedure);
}

// ShowRecord and ControlChanged convert with this count, so it has to match the one CreateOnScreen
// gives the host slider. A difference of 114 between the edges gives 100 steps; one of 10 would
// give -4 and is raised to 2.
int UIW_SCROLL_BAR::SliderSteps() const {
    if (state & ST_EDIT_MODE)
        return 2;
    const int length = Vertical() ? actualRegion.bottom - actualRegion.top
                                  : actualRegion.right - actualRegion.left;
    return std::max(length - 14, 2);
}

void UIW_SCROLL_BAR::SizeToHost() {
    host::WindowSystem* system = ScreenHost();
    if (!system)
        return;
    const bool slider = scrollFlags & SBF_SLIDER;
    const bool corner = scrollFlags & SBF_CORNER;
    // A bar in the frame area keeps its right (bottom) edge; any other keeps its left (top).
    const bool keepFarEdge = (flags & OF_FRAME_AREA) || (flags & OF_SUPPORT);
    const int width = slider ? 3 * screenDisplay->cellWidth
                             : system->QuerySystemValue(host::SystemValue::VerticalScrollBarWidth);
    const int height = slider
                           ? screenDisplay->cellHeight
                           : system->QuerySystemValue(host::SystemValue::HorizontalScrollBarHeight);
    // The stored region follows, so that a bar stored again keeps the host's size.
    for (UI_REGION* r : {&actualRegion, &storedRegion}) {
        if (Vertical() || corner) {
            if (keepFarEdge)
                r->left = r->right - width + 1;
            else
                r->right = r->left + width - 1;
        }
        if (!Vertical() || corner) {
            if (keepFarEdge)
                r->top = r->bottom - height + 1;
            else
                r->bottom = r->top + height - 1;
        }
    }
}

void UIW_SCROLL_BAR::CreateOnScreen(const UI_EVENT& event) {
    UI_WINDOW_OBJECT* parent = parentObject;
    // A text control scrolls with bars of its own.
    if (parent && parent->IsA(ID_TEXT) && !(scrollFlags & SBF_SLIDER)) {
        std::uint32_t style =
            Vertical() ? TEXT_VERTICAL_SCROLL_STYLE : TEXT_HORIZONTAL_SCROLL_STYLE;
        parent->Query(Q_SET_SYSTEM_STYLE, &style, 0);
        return;
    }
    UI_WINDOW_OBJECT::HandleEvent(UI_EVENT(EV_CREATE, event.rawCode));
    SizeToHost();
    const bool corner = scrollFlags & SBF_CORNER;
    if ((flags & OF_SUPPORT) && parent && parent->IsA(ID_WINDOW) && !corner)
        parent->Query(Vertical() ? Q_SET_VSCROLL : Q_SET_HSCROLL, this, 0);
    if (corner && (flags & OF_SUPPORT))
        return;
    const bool slider = scrollFlags & SBF_SLIDER;
    const char* platformClass = slider ? host::SLIDER_CLASS : host::SCROLL_BAR_CLASS;
    const std::uint32_t style = slider ? (Vertical() ? host::SLS_VERTICAL : host::SLS_HORIZONTAL)
                                       : (Vertical() ? host::SBS_VERTICAL : host::SBS_HORIZONTAL);
    controlHandle = CreateInnerControl(this, _className, platformClass, style, "");
    host::WindowSystem* system = ScreenHost();
    if (!controlHandle || !system)
        return;
    if (slider)
        system->SendMessage(controlHandle, host::MSG_SLIDER_SET_STEPS,
                            static_cast<host::Param>(SliderSteps()));
    if ((flags & OF_NON_SELECTABLE) && !(state & ST_EDIT_MODE))
        system->Disable(controlHandle);
    HandleEvent(UI_EVENT(Vertical() ? EV_VSCROLL_SET : EV_HSCROLL_SET, 0, ScrollRecord(scroll)));
}

void UIW_SCROLL_BAR::ShowRecord() {
    host::WindowSystem* system = ScreenHost();
    if (!system || !controlHandle)
        return;
    if (scrollFlags & SBF_SLIDER) {
        system->SendMessage(controlHandle, host::MSG_SLIDER_SET_ARM,
                            static_cast<host::Param>(SliderStep(scroll, SliderSteps())));
        return;
    }
    const int range = std::max(scroll.maximum - scroll.minimum, 0);
    system->SendMessage(controlHandle, host::MSG_SCROLL_BAR_SET_RANGE, 0,
                        static_cast<host::Param>(range));
    system->SendMessage(
        controlHandle, host::MSG_SCROLL_BAR_SET_POSITION,
        static_cast<host::Param>(std::clamp(scroll.current - scroll.minimum, 0, range)));
    // The thumb is to the track as what shows is to the whole: the range plus one page.
    system->SendMessage(controlHandle, host::MSG_SCROLL_BAR_SET_THUMB_SIZE,
                        static_cast<host::Param>(std::max<int>(scroll.showing, 0)),
                        static_cast<host::Param>(range + std::max<int>(scroll.showing, 0)));
}

// Expects scroll.current to hold the new value already. What is sent out is a copy whose delta is
// the distance moved, so a change from 20 to 35 reports 15, while the bar's own line step stays as
// it was.
void UIW_SCROLL_BAR::ValueChanged(std::int16_t old) {
    UI_SCROLL_INFORMATION record = scroll;
    record.delta = static_cast<std::int16_t>(scroll.current - old);
    if (callback)
        CallUser(UI_EVENT(EV_SELECT, 0, ScrollRecord(record)), EV_SELECT);
    // For a bar that is not a window's own, the user function is the only listener.
    if (!(flags & OF_SUPPORT) || !parentObject || !parentObject->IsA(ID_WINDOW))
        return;
    // The ID_WINDOW test above is what makes this cast valid.
    auto* window = static_cast<UIW_WINDOW*>(parentObject);
    // The window echoes the scroll back to its bar: ST_BUSY makes the bar ignore it.
    state |= ST_BUSY;
    window->DispatchScroll(UI_EVENT(Vertical() ? EV_VSCROLL : EV_HSCROLL, 0, ScrollRecord(record)));
    state &= static_cast<std::uint16_t>(~ST_BUSY);
    // A list scrolls by whole items only: the bar shows where the window went.
    const UI_SCROLL_INFORMATION& scrolled = Vertical() ? window->vScroll : window->hScroll;
    // The position is read after the dispatch, when the window has settled. Taking it over changes
    // only the record and the display; ValueChanged is not run again, so the correction cannot
    // start another round.
    if (scrolled.current != scroll.current) {
        scroll.current = scrolled.current;
        ShowRecord();
    }
}

EVENT_TYPE UIW_SCROLL_BAR::ControlChanged(std::uint16_t code) {
    host::WindowSystem* system = ScreenHost();
    if (!system)
        return EV_NOT_HANDLED;
    const std::int16_t old = scroll.current;
    std::int16_t value = old;
    if (scrollFlags & SBF_SLIDER) {
        if (code != host::SLN_SLIDER_TRACK && code != host::SLN_CHANGE)
            return EV_NOT_HANDLED;
        const auto arm =
            static_cast<int>(system->SendMessage(controlHandle, host::MSG_SLIDER_QUERY_ARM));
        value = SliderValue(scroll, arm, SliderSteps());
    } else {
        SCROLL_ACTION action;
        int thumb = 0;
        switch (code) {
        case host::SB_LINE_UP:
            action = SCROLL_ACTION::LINE_UP;
            break;
        case host::SB_LINE_DOWN:
            action = SCROLL_ACTION::LINE_DOWN;
            break;
        case host::SB_PAGE_UP:
            action = SCROLL_ACTION::PAGE_UP;
            break;
        case host::SB_PAGE_DOWN:
            action = SCROLL_ACTION::PAGE_DOWN;
            break;
        case host::SB_TOP:
            action = SCROLL_ACTION::TOP;
            break;
        case host::SB_BOTTOM:
            action = SCROLL_ACTION::BOTTOM;
            break;
        case host::SB_SLIDER_TRACK:
        case host::SB_SLIDER_POSITION:
            action = SCROLL_ACTION::THUMB;
            thumb = static_cast<std::int16_t>(
                system->SendMessage(controlHandle, host::MSG_SCROLL_BAR_QUERY_POSITION));
            break;
        default:
            return EV_NOT_HANDLED;
        }
        value = ScrollBarValue(scroll, action, thumb);
        system->SendMessage(controlHandle, host::MSG_SCROLL_BAR_SET_POSITION,
                            static_cast<host::Param>(value - scroll.minimum));
    }
    if (value != old) {
        scroll.current = value;
        ValueChanged(old);
    }
    return EV_SYSTEM;
}

EVENT_TYPE UIW_SCROLL_BAR::HandleEvent(const UI_EVENT& event) {
    // A bar answers only the scroll events of its own direction; without SBF_VERTICAL it counts as
    // horizontal.
    const bool own = Vertical() ? (event.type == EV_VSCROLL || event.type == EV_VSCROLL_SET)
                                : (event.type == EV_HSCROLL || event.type == EV_HSCROLL_SET);
    switch (event.type) {
    case EV_CREATE:
        CreateOnScreen(event);
        return event.type;
    case EV_CREATE_SYSTEM_WINDOW:
        // The host window is made with the control inside it, when the bar is created.
        return event.type;
    case EV_VSCROLL_SET:
    case EV_HSCROLL_SET:
        if (!own)
            return EV_NOT_HANDLED;
        // The whole record is replaced, including showing and delta, while the scroll events below
        // change only current.
        scroll = ScrollInformation(event.scroll);
        ShowRecord();
        return event.type;
    case EV_VSCROLL:
    case EV_HSCROLL: {
        if (!own || (state & ST_BUSY))
            return EV_NOT_HANDLED;
        // The THUMB case adds minimum back, so this is current plus the event's delta, clamped:
        // with minimum 10, current 20 and delta 5 it passes 15 and gets 25.
        scroll.current = ScrollBarValue(scroll, SCROLL_ACTION::THUMB,
                                        scroll.current + event.scroll.delta - scroll.minimum);
        ShowRecord();
        return event.type;
    }
    case EV_SYSTEM:
        // The second parameter names the control that sent the notification and the high half of
        // the first holds its code; a notification from another control goes to the base class.
        if (event.message == host::MSG_CONTROL && controlHandle && event.param2 == controlHandle)
            return ControlChanged(host::ParamHigh(event.param1));
        // In edit mode a window's own bar hands the mouse to the window (to be selected).
        if (host::IsMouseMessage(event.message) && (state & ST_EDIT_MODE) && (flags & OF_SUPPORT) &&
            parentObject)
            return parentObject->HandleEvent(event);
        return UI_WINDOW_OBJECT::HandleEvent(event);
    case EV_DESTROY:
        // Cleared before the base class handles the event, so anything that reaches the bar during
        // its removal finds no control and works on the record alone.
        controlHandle = 0;
        return UI_WINDOW_OBJECT::HandleEvent(event);
    default:
        // A bar has no children: nothing goes on to a current object.
        return UI_WINDOW_OBJECT::HandleEvent(event);
    }
}
