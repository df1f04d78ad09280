// The geometry page's slots: filled from the constraints that act on an object, written back
// slot by slot.
#include "designer/objects/geometry_slots.hpp"

#include <type_traits>

namespace {

// The side bit of each edge slot, in slot order.
constexpr std::uint16_t SIDE_BITS[4] = {AT_LEFT, AT_TOP, AT_RIGHT, AT_BOTTOM};

// The default display stands in when no screen display is set, so sizes can be converted in either
// case.
const UI_DISPLAY_METRICS& Metrics() {
    return UI_WINDOW_OBJECT::screenDisplay ? *UI_WINDOW_OBJECT::screenDisplay
                                           : *UI_WINDOW_OBJECT::DefaultDisplay();
}

// The edge slot of the first side bit set in `flags`, or -1.
int EdgeSlot(std::uint16_t flags) {
    // Slot order decides when several bits are set: AT_TOP with AT_RIGHT gives SLOT_TOP. A word
    // without a side bit gives -1, and the caller skips that constraint.
    for (int slot = SLOT_LEFT; slot <= SLOT_BOTTOM; ++slot)
        if (flags & SIDE_BITS[slot])
            return slot;
    return -1;
}

// The kind comes from the stored class number, not from the C++ type, which is why NewConstraint
// sets `constraintClass` itself.
SLOT_KIND KindOf(const UI_LAYOUT_CONSTRAINT* constraint) {
    switch (constraint->constraintClass) {
    case ID_ATTACHMENT:
        return SLOT_KIND::ATTACHMENT;
    case ID_RELATIVE_CONSTRAINT:
        return SLOT_KIND::RELATIVE;
    case ID_DIMENSION_CONSTRAINT:
        return SLOT_KIND::DIMENSION;
    default:
        return SLOT_KIND::NONE;
    }
}

// The object's width and height in cells, as limits of a dimension it does not have yet.
void SizeInCells(const UI_WINDOW_OBJECT* object, int& width, int& height) {
    const UI_REGION& region = object->storedRegion;
    // Both edges belong to the region, hence the 1: left 2 and right 11 make a width of 10.
    width = region.right - region.left + 1;
    height = region.bottom - region.top + 1;
    // A region in pixels is converted with whole-number division. With cells 8 pixels wide, 85
    // pixels give 10 cells. The height counts the space above and below first: 20 pixels with 2 on
    // each side and cells 24 high give 1.
    if (object->state & ST_PIXELS) {
        const UI_DISPLAY_METRICS& metrics = Metrics();
        width /= metrics.cellWidth;
        height = (metrics.spaceAbove + height + metrics.spaceBelow) / metrics.cellHeight;
    }
}

// The client of `window` numbered `number`, or null (0 is the window itself).
UI_WINDOW_OBJECT* ClientNumbered(UIW_WINDOW* window, std::uint16_t number) {
    // Number 0 must not reach the search, where it would match the first object that has no
    // number.
    if (number == 0)
        return nullptr;
    for (UI_WINDOW_OBJECT* client = window->First(); client;
         client = static_cast<UI_WINDOW_OBJECT*>(client->Next()))
        if (client->objectNumber == number)
            return client;
    // Support objects are searched after the clients, so a client wins when both carry the number.
    for (UI_ELEMENT* element = window->supportList.First(); element; element = element->Next())
        if (static_cast<UI_WINDOW_OBJECT*>(element)->objectNumber == number)
            return static_cast<UI_WINDOW_OBJECT*>(element);
    return nullptr;
}

// Overwrites the slot with what the constraint holds. It may run twice on one slot when two
// constraints act on the same side, so the later one has to replace the values the page shows for
// its kind.
void FillFrom(GEOMETRY_SLOT& slot, UI_LAYOUT_CONSTRAINT* constraint) {
    slot.constraint = constraint;
    slot.kind = KindOf(constraint);
    if (auto* attachment = dynamic_cast<UI_ATTACHMENT*>(constraint)) {
        // A linked object's own number takes precedence; the stored number serves while there is
        // no link.
        slot.referenceNumber = attachment->reference ? attachment->reference->objectNumber
                                                     : attachment->referenceNumber;
        slot.value = attachment->offset;
        slot.stretch = attachment->attachFlags & AT_STRETCH;
        slot.opposite = attachment->attachFlags & AT_OPPOSITE;
        // An attachment has no centre flags here, so values left by an earlier relative constraint
        // on this side are cleared.
        slot.centreX = slot.centreY = false;
    } else if (auto* relative = dynamic_cast<UI_RELATIVE_CONSTRAINT*>(constraint)) {
        slot.referenceNumber = 0;
        // Multiplying before dividing keeps the percentage: 2 of 3 gives 200 / 3 = 66. A zero
        // denominator is shown as 0 instead of being divided by.
        slot.value = relative->denominator ? relative->numerator * 100 / relative->denominator : 0;
        slot.stretch = relative->relativeFlags & AT_STRETCH;
        slot.opposite = relative->relativeFlags & AT_OPPOSITE;
        slot.centreX = relative->relativeFlags & RC_CENTER_X;
        slot.centreY = relative->relativeFlags & RC_CENTER_Y;
    } else if (auto* dimension = dynamic_cast<UI_DIMENSION_CONSTRAINT*>(constraint)) {
        // These replace the object's size, which FillGeometrySlots put in as the initial limits.
        slot.minimum = dimension->minimum;
        slot.maximum = dimension->maximum;
    }
}

// ---- writing one slot back

// The constraint a slot of `kind` needs, new, for `object`.
UI_LAYOUT_CONSTRAINT* NewConstraint(SLOT_KIND kind, UI_WINDOW_OBJECT* object) {
    // The values given to the constructors are only starting values; SetValues writes the slot's
    // own once the constraint is in the manager. NONE gives null.
    UI_LAYOUT_CONSTRAINT* made = nullptr;
    switch (kind) {
    case SLOT_KIND::ATTACHMENT:
        made = new UI_ATTACHMENT(object, 0, 0);
        made->constraintClass = ID_ATTACHMENT;
        break;
    case SLOT_KIND::RELATIVE:
        made = new UI_RELATIVE_CONSTRAINT(object, 0, 50, 100, 0);
        made->constraintClass = ID_RELATIVE_CONSTRAINT;
        break;
    case SLOT_KIND::DIMENSION:
        made = new UI_DIMENSION_CONSTRAINT(object, 0, 0, 0);
        made->constraintClass = ID_DIMENSION_CONSTRAINT;
        break;
    case SLOT_KIND::NONE:
        break;
    }
    // The number is stored beside the target because FillGeometrySlots matches by number when a
    // constraint has no target pointer.
    if (made)
        made->targetNumber = object->objectNumber;
    return made;
}

// Sets the constraint's values from the slot; true when any differed. A share is written as
// percent only when the slot's share is not what the constraint already holds.
bool SetValues(UI_LAYOUT_CONSTRAINT* constraint, int index, const GEOMETRY_SLOT& slot,
               UIW_WINDOW* parent) {
    // Members are assigned only where they differ, so the result tells whether the constraint
    // really changed.
    bool changed = false;
    const auto set = [&changed](auto& member, auto value) {
        using MEMBER = std::remove_reference_t<decltype(member)>;
        // The value is converted to the member's type before comparing. Otherwise a value that the
        // type alters would differ from the member at every store and report a change each time.
        if (member != static_cast<MEMBER>(value)) {
            member = static_cast<MEMBER>(value);
            changed = true;
        }
    };
    if (auto* attachment = dynamic_cast<UI_ATTACHMENT*>(constraint)) {
        // The word is built anew from the slot: a top slot with stretch becomes AT_TOP |
        // AT_STRETCH.
        const std::uint16_t flags =
            SIDE_BITS[index] | (slot.stretch ? AT_STRETCH : 0) | (slot.opposite ? AT_OPPOSITE : 0);
        set(attachment->attachFlags, flags);
        set(attachment->referenceNumber, slot.referenceNumber);
        // Number and pointer are set together, since FillFrom prefers the pointer. The pointer is
        // null for the window (0) and for a number that no object of the window has.
        UI_WINDOW_OBJECT* reference = ClientNumbered(parent, slot.referenceNumber);
        if (attachment->reference != reference) {
            attachment->reference = reference;
            changed = true;
        }
        set(attachment->offset, slot.value);
    } else if (auto* relative = dynamic_cast<UI_RELATIVE_CONSTRAINT*>(constraint)) {
        const std::uint16_t flags =
            SIDE_BITS[index] | (slot.stretch ? AT_STRETCH : 0) | (slot.opposite ? AT_OPPOSITE : 0) |
            (slot.centreX ? RC_CENTER_X : 0) | (slot.centreY ? RC_CENTER_Y : 0);
        set(relative->relativeFlags, flags);
        // For a zero denominator this is -1 where FillFrom shows 0, so that a slot value of 0
        // still differs and is written as 0/100. A share of 2/3 compares as 66: changing only the
        // stretch flag keeps 2/3, while a new value of 40 is written as 40/100.
        const int shown =
            relative->denominator ? relative->numerator * 100 / relative->denominator : -1;
        if (shown != slot.value) {
            set(relative->numerator, slot.value);
            set(relative->denominator, 100);
        }
    } else if (auto* dimension = dynamic_cast<UI_DIMENSION_CONSTRAINT*>(constraint)) {
        set(dimension->dimensionFlags, index == SLOT_WIDTH ? DM_WIDTH : DM_HEIGHT);
        set(dimension->minimum, slot.minimum);
        set(dimension->maximum, slot.maximum);
    }
    return changed;
}

// The manager of `parent`, made and added when `create` and there is none; null when the
// parent refuses it (the manager is then deleted).
UI_GEOMETRY_MANAGER* ManagerFor(UIW_WINDOW* parent, bool create, std::string& refused) {
    // An existing manager is returned whatever `create` says, so clearing a side still reaches the
    // constraint to remove.
    if (UI_GEOMETRY_MANAGER* manager = GeometryManagerOf(parent))
        return manager;
    // Null with `refused` left empty means that there is nothing to remove, which the caller tells
    // apart from a refusal.
    if (!create)
        return nullptr;
    auto* manager = new UI_GEOMETRY_MANAGER;
    // Both the parent's answer and its support list must confirm the manager before it is used.
    if (parent->HandleEvent(UI_EVENT(EV_ADD_OBJECT, 0, manager)) != EV_ADD_OBJECT ||
        GeometryManagerOf(parent) != manager) {
        // Taken off the list before it is deleted, so that the parent cannot keep a pointer to it.
        parent->supportList.Remove(manager);
        delete manager;
        refused = "the window does not take a geometry manager";
        return nullptr;
    }
    return manager;
}

} // namespace

bool GEOMETRY_SLOT::SameAs(const GEOMETRY_SLOT& other) const {
    // All values count, even those the kind does not use. A new offset on a side of kind NONE
    // makes the slots differ, but StoreGeometrySlots then finds nothing to write.
    return kind == other.kind && referenceNumber == other.referenceNumber && value == other.value &&
           stretch == other.stretch && opposite == other.opposite && centreX == other.centreX &&
           centreY == other.centreY && minimum == other.minimum && maximum == other.maximum;
}

UI_GEOMETRY_MANAGER* GeometryManagerOf(UIW_WINDOW* window) {
    // Null is accepted so that callers can pass the result of a failed cast directly.
    if (!window)
        return nullptr;
    for (UI_ELEMENT* element = window->supportList.First(); element; element = element->Next()) {
        auto* object = static_cast<UI_WINDOW_OBJECT*>(element);
        if (object->classNumber == ID_GEOMETRY_MANAGER)
            return static_cast<UI_GEOMETRY_MANAGER*>(object);
    }
    return nullptr;
}

GEOMETRY_SLOTS FillGeometrySlots(UI_WINDOW_OBJECT* object) {
    GEOMETRY_SLOTS slots{};
    int width = 0;
    int height = 0;
    SizeInCells(object, width, height);
    // Set before the constraints are read, so that a dimension found below overrides the size.
    slots[SLOT_WIDTH].minimum = slots[SLOT_WIDTH].maximum = width;
    slots[SLOT_HEIGHT].minimum = slots[SLOT_HEIGHT].maximum = height;
    UI_GEOMETRY_MANAGER* manager =
        GeometryManagerOf(dynamic_cast<UIW_WINDOW*>(object->parentObject));
    if (!manager)
        return slots;
    for (UI_LAYOUT_CONSTRAINT* constraint = manager->First(); constraint;
         constraint = constraint->Next()) {
        // A target pointer decides alone when there is one; the number is compared only without
        // it. An object numbered 0 is never matched by number, or it would take every constraint
        // that names no target.
        const bool aimed = constraint->target ? constraint->target == object
                                              : constraint->targetNumber == object->objectNumber &&
                                                    object->objectNumber != 0;
        if (!aimed)
            continue;
        // Stays -1 for a constraint of another type or without a known side or dimension bit, and
        // such a constraint fills no slot. One with both dimension bits goes to the width slot.
        int index = -1;
        if (auto* attachment = dynamic_cast<UI_ATTACHMENT*>(constraint))
            index = EdgeSlot(attachment->attachFlags);
        else if (auto* relative = dynamic_cast<UI_RELATIVE_CONSTRAINT*>(constraint))
            index = EdgeSlot(relative->relativeFlags);
        else if (auto* dimension = dynamic_cast<UI_DIMENSION_CONSTRAINT*>(constraint))
            index = (dimension->dimensionFlags & DM_WIDTH)    ? SLOT_WIDTH
                    : (dimension->dimensionFlags & DM_HEIGHT) ? SLOT_HEIGHT
                                                              : -1;
        if (index >= 0)
            FillFrom(slots[index], constraint);
    }
    return slots;
}

// Takes the slots one at a time, in index order: find or make the manager, drop a constraint that
// no longer fits, make a new one if needed, then set its values. The constraint pointers come from
// `loaded`, so that must be the result of the latest fill.
GEOMETRY_STORE StoreGeometrySlots(UI_WINDOW_OBJECT* object, const GEOMETRY_SLOTS& loaded,
                                  const GEOMETRY_SLOTS& edited) {
    GEOMETRY_STORE result;
    auto* parent = dynamic_cast<UIW_WINDOW*>(object->parentObject);
    if (!parent)
        return result;
    for (int index = 0; index < SLOT_COUNT; ++index) {
        const GEOMETRY_SLOT& before = loaded[index];
        const GEOMETRY_SLOT& after = edited[index];
        if (before.SameAs(after))
            continue;
        // A manager is made only for a slot that needs a constraint; setting a side to NONE in a
        // window without a manager creates nothing.
        UI_GEOMETRY_MANAGER* manager =
            ManagerFor(parent, after.kind != SLOT_KIND::NONE, result.refused);
        if (!manager) {
            // A refusal ends the whole store, since the remaining slots would meet the same
            // parent. Without a refusal, only this slot has nothing to do.
            if (!result.refused.empty())
                return result;
            continue;
        }
        UI_LAYOUT_CONSTRAINT* constraint = before.constraint;
        // Only a constraint the manager still holds is ours to change or remove.
        if (constraint && !manager->Contains(constraint))
            constraint = nullptr;
        // The manager lets go of the constraint before it is deleted, so its list holds no dead
        // pointer. Changing a side from ATTACHMENT to RELATIVE passes here and then, with the
        // pointer cleared, into the creation below.
        if (constraint && (after.kind == SLOT_KIND::NONE || KindOf(constraint) != after.kind)) {
            manager->HandleEvent(UI_EVENT(EV_SUBTRACT_OBJECT, 0, constraint));
            delete constraint;
            constraint = nullptr;
            result.changed = true;
        }
        // A side set to NONE is finished once its old constraint is gone, and NewConstraint would
        // return null for it.
        if (after.kind == SLOT_KIND::NONE)
            continue;
        // A constraint of the right kind is kept and edited in place, so its place in the
        // manager's order and the members a slot does not show stay as they are.
        if (!constraint) {
            constraint = NewConstraint(after.kind, object);
            manager->HandleEvent(UI_EVENT(EV_ADD_OBJECT, 0, constraint));
            result.changed = true;
        }
        // SetValues must run for new constraints too, as they still hold only their starting
        // values.
        if (SetValues(constraint, index, after, parent))
            result.changed = true;
    }
    return result;
}
