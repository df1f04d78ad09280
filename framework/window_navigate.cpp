// Event handling of UIW_WINDOW: Tab and Shift-Tab through the client list, the arrow keys by
// position (after the current object had its chance: a field moves its caret), hot keys, the
// selection event to the default button, and everything else to the current object.
#include "framework/window.hpp"

#include "framework/event_map.hpp"

namespace {

// Tab and the arrows both use this test to pass over an object. MakeCurrent and the hot keys don't
// apply it, so an object skipped here can still be reached by its accelerator.
bool Selectable(const UI_WINDOW_OBJECT* object) {
    return !(object->flags & OF_NON_SELECTABLE) && !(object->advancedFlags & AF_NON_CURRENT);
}

UI_WINDOW_OBJECT* Following(UI_ELEMENT* element, bool forward) {
    return static_cast<UI_WINDOW_OBJECT*>(forward ? element->Next() : element->Previous());
}

} // namespace

EVENT_TYPE UIW_WINDOW::ScrollEvent(const UI_EVENT& event) {
    return ScrollWindow(event);
}

// AddObject does the switch, and the two events go out only once Current() confirms it. The old
// object is told first, and by then Current() already answers the new one. A null object or the
// one already current sends nothing.
void UIW_WINDOW::MakeCurrent(UI_WINDOW_OBJECT* object) {
    UI_WINDOW_OBJECT* old = Current();
    if (!object || object == old)
        return;
    AddObject(object);
    if (Current() != object)
        return;
    if (old)
        old->HandleEvent(UI_EVENT(EV_NON_CURRENT));
    // An object without ST_CURRENT after the switch gets no EV_CURRENT.
    if (object->state & ST_CURRENT)
        object->HandleEvent(UI_EVENT(EV_CURRENT));
}

// On failure `hotKey` is left untouched. On success it is a copy of the typed key with three
// fields replaced, so whatever else the key event carried goes along.
bool UIW_WINDOW::HotKeyOf(const UI_EVENT& key, UI_EVENT* hotKey) const {
    const auto* map = static_cast<const UI_EVENT_MAP*>(keyMap);
    std::uint16_t value = 0;
    if (!MapHotKey(map ? map : _hotKeyMapTable, key, classChain, CHAIN_LENGTH,
                   (advancedFlags & AF_ANY_HOT_KEY) != 0, &value))
        return false;
    *hotKey = key;
    hotKey->type = EV_KEY;
    // The -1 is what HandleEvent tests to tell a hot key from an ordinary EV_KEY. With another
    // value the event would go to the current object instead of the accelerator search.
    hotKey->rawCode = -1;
    hotKey->key.value = value;
    return true;
}

EVENT_TYPE UIW_WINDOW::MoveCurrent(EVENT_TYPE direction) {
    const bool forward = direction == EV_NEXT;
    UI_WINDOW_OBJECT* const from = Current();
    // Where the search begins again after wrapping: the first object (Shift-Tab: the last).
    UI_WINDOW_OBJECT* const wrapTo = forward ? First() : Last();
    if (!wrapTo)
        return EV_NOT_HANDLED;
    // Without a current object the search starts there too, so the first selectable object
    // is taken, with or without wrapping.
    UI_WINDOW_OBJECT* candidate = from ? Following(from, forward) : wrapTo;
    for (;;) {
        if (!candidate) {
            if (windowFlags & WF_NO_WRAP)
                return parentObject ? parentObject->HandleEvent(UI_EVENT(direction))
                                    : EV_NOT_HANDLED;
            if (!from)
                return direction; // every object was tried and none can be current
            candidate = wrapTo;
        }
        if (candidate == from)
            return direction;
        if (Selectable(candidate))
            break;
        candidate = Following(candidate, forward);
    }
    MakeCurrent(candidate);
    return direction;
}

// Candidates must share some column (for up and down) or row (for left and right) with the current
// object; the nearest one ahead wins. If none is ahead, the one farthest behind is taken, which
// gives the wrap. With tops at 2, 10, 30 and 50, Down from 10 has distances -8, 20 and 40 and
// picks 30; Down from 50 has only -48, -40 and -20 and picks 2.
EVENT_TYPE UIW_WINDOW::MoveByArrow(EVENT_TYPE direction) {
    UI_WINDOW_OBJECT* from = Current();
    if (!from)
        return EV_NOT_HANDLED;
    const UI_REGION& a = from->actualRegion;
    const bool vertical = direction == EV_UP || direction == EV_DOWN;
    const bool toLarger = direction == EV_DOWN || direction == EV_RIGHT;
    UI_WINDOW_OBJECT* nearest = nullptr;
    UI_WINDOW_OBJECT* farthest = nullptr;
    std::int64_t nearestDistance = 0;
    std::int64_t farthestDistance = 0;
    for (UI_WINDOW_OBJECT* object = First(); object;
         object = static_cast<UI_WINDOW_OBJECT*>(object->Next())) {
        if (object == from || !Selectable(object))
            continue;
        const UI_REGION& b = object->actualRegion;
        // Edges are inclusive: columns 10 to 19 and 20 to 29 don't overlap.
        const bool overlaps = vertical ? (b.left <= a.right && a.left <= b.right)
                                       : (b.top <= a.bottom && a.top <= b.bottom);
        if (!overlaps)
            continue;
        // Signed distance in the wanted direction: positive beyond the current object.
        const std::int64_t distance = vertical ? (toLarger ? b.top - a.top : a.top - b.top)
                                               : (toLarger ? b.left - a.left : a.left - b.left);
        // The strict comparison leaves ties to the object earlier in the list, and a distance of 0
        // matches neither branch.
        if (distance > 0 && (!nearest || distance < nearestDistance)) {
            nearest = object;
            nearestDistance = distance;
        } else if (distance < 0 && (!farthest || distance < farthestDistance)) {
            farthest = object;
            farthestDistance = distance;
        }
    }
    UI_WINDOW_OBJECT* chosen = nearest;
    if (!chosen && !(windowFlags & WF_NO_WRAP))
        chosen = farthest;
    if (chosen)
        MakeCurrent(chosen);
    // The arrow counts as handled even when nothing moved, so it isn't offered to an enclosing
    // window.
    return direction;
}

EVENT_TYPE UIW_WINDOW::HotKeyEvent(const UI_EVENT& event) {
    const std::uint32_t key = event.key.value;
    // The support objects are searched first and so win over a client object with the same
    // accelerator.
    for (UI_LIST* list : {&supportList, static_cast<UI_LIST*>(this)})
        for (UI_ELEMENT* element = list->First(); element; element = element->Next()) {
            auto* object = static_cast<UI_WINDOW_OBJECT*>(element);
            // The test for 0 keeps objects without an accelerator from matching an empty key. The
            // first match ends the search, whatever the object answers.
            if (object->accelerator == key && key != 0) {
                if (!(object->flags & OF_SUPPORT))
                    MakeCurrent(object);
                return object->HandleEvent(event);
            }
            // 255 marks an object that decides itself whether the key is its own.
            if (object->accelerator == 255 && object->HandleEvent(event) != EV_NOT_HANDLED) {
                // Here the object becomes current only after it took the key; making it current
                // beforehand would move the focus for keys it turns down.
                if (!(object->flags & OF_SUPPORT))
                    MakeCurrent(object);
                return event.type;
            }
        }
    return EV_NOT_HANDLED;
}

EVENT_TYPE UIW_WINDOW::HandleEvent(const UI_EVENT& event) {
    switch (event.type) {
    case EV_KEY:
        if (event.rawCode == -1)
            return HotKeyEvent(event);
        return Current() ? Current()->HandleEvent(event) : EV_NOT_HANDLED;
    case EV_NEXT:
    case EV_PREVIOUS:
        if (Current() && (Current()->flags & OF_SUPPORT))
            return EV_NOT_HANDLED;
        // A table moves among its records with Tab; what it does not take (fewer than two
        // columns) moves on among the window's objects.
        if (Current() && Current()->IsA(ID_TABLE)) {
            const EVENT_TYPE answer = Current()->HandleEvent(event);
            if (answer != EV_NOT_HANDLED)
                return answer;
        }
        return MoveCurrent(event.type);
    case EV_UP:
    case EV_DOWN:
    case EV_LEFT:
    case EV_RIGHT:
        // The current object uses the arrows it has a meaning for (a field's caret, a list's
        // items); the others move between the objects.
        if (Current()) {
            const EVENT_TYPE answer = Current()->HandleEvent(event);
            if (answer != EV_NOT_HANDLED)
                return answer;
        }
        return MoveByArrow(event.type);
    case EV_SELECT:
        return defaultButton ? defaultButton->HandleEvent(event) : EV_NOT_HANDLED;
    case EV_VSCROLL:
    case EV_HSCROLL:
    case EV_VSCROLL_SET:
    case EV_HSCROLL_SET:
    case EV_VSCROLL_CHECK:
    case EV_HSCROLL_CHECK:
    case EV_VSCROLL_APPLY:
    case EV_HSCROLL_APPLY:
    case EV_SCROLL_COMPUTE:
        return ScrollEvent(event);
    case EV_ADD_OBJECT:
        AddObject(static_cast<UI_WINDOW_OBJECT*>(event.data));
        return event.type;
    case EV_SUBTRACT_OBJECT:
        SubtractObject(static_cast<UI_WINDOW_OBJECT*>(event.data));
        return event.type;
    case EV_ASK_CLOSE:
        // The window itself is asked (a class with unstored work answers it); what it holds
        // has no say.
        return EV_NOT_HANDLED;
    case EV_SYSTEM:
    case EV_INITIALIZE:
    case EV_CREATE:
    case EV_CREATE_SYSTEM_WINDOW:
    case EV_DESTROY:
    case EV_REDISPLAY:
    case EV_CURRENT:
    case EV_NON_CURRENT:
        return ScreenEvent(event);
    default:
        if (Current())
            return Current()->HandleEvent(event);
        return UI_WINDOW_OBJECT::HandleEvent(event);
    }
}
