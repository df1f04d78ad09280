/*
 * Layout constraints rewrite the stored region of a target window, and a manager window keeps them
 * in a list and runs them. On a create, minimum-size or layout event the manager walks the list
 * once from the front, so a constraint sees the regions that earlier ones have already changed.
 * Targets and references are held as pointers while running and as object numbers in storage.
 * After a load the pointers are null until the initialize event has the constraints look the
 * numbers up through their manager and its parent, and a constraint without a target does nothing.
 * Loading and storing use the same field order, with a class number ahead of each constraint to
 * select its creator.
 */
#include "framework/geometry.hpp"

#include "framework/flag_request.hpp"

#include "storage/object.hpp"

#include <algorithm>

const char UI_ATTACHMENT::_className[] = "UI_ATTACHMENT";
const char UI_DIMENSION_CONSTRAINT::_className[] = "UI_DIMENSION_CONSTRAINT";
const char UI_RELATIVE_CONSTRAINT::_className[] = "UI_RELATIVE_CONSTRAINT";
const char UI_GEOMETRY_MANAGER::_className[] = "UI_GEOMETRY_MANAGER";

namespace {

// The member's type selects the stream call: signed 16-bit values go through ReadInt16, anything
// else through ReadUInt16. Only an answer of 2 counts as success, so callers can chain reads with
// && and stop at the first short one.
template <typename T> bool ReadValue(VSK_STORAGE_OBJECT_READ_ONLY* stream, T* value) {
    if constexpr (sizeof(T) == 2 && std::is_signed_v<T>)
        return stream->ReadInt16(value) == 2;
    else
        return stream->ReadUInt16(value) == 2;
}

// Get or set a 16-bit member through `data`.
template <typename T> void* Word(int request, int getCode, T& word, void* data) {
    // Null data leaves the member alone and answers null, unlike FlagWordRequest, where a get
    // without data answers the address of the word.
    if (!data)
        return nullptr;
    // Every request other than getCode is taken as a set, so callers must pass nothing but the
    // matching get and set codes.
    if (request == getCode)
        *static_cast<T*>(data) = word;
    else
        word = *static_cast<T*>(data);
    return data;
}

// The client area of the target's window, from the origin: (0, 0, width - 1, height - 1).
UI_REGION ClientArea(const UI_WINDOW_OBJECT* target) {
    const UI_DISPLAY_METRICS& display = *UI_WINDOW_OBJECT::screenDisplay;
    // A target without a parent is laid out against the whole screen.
    if (!target->parentObject)
        return {0, 0, display.screenWidth - 1, display.screenHeight - 1};
    // The buffer starts as the parent's actual region, which therefore stands if the query writes
    // nothing to it.
    UI_REGION client = target->parentObject->actualRegion;
    target->parentObject->Query(Q_CLIENT_REGION, &client, 0);
    // Region edges are inclusive: a client from 10 to 109 becomes 0 to 99, which is 100 pixels
    // wide.
    return {0, 0, client.right - client.left, client.bottom - client.top};
}

} // namespace

// ---- the base

UI_LAYOUT_CONSTRAINT::UI_LAYOUT_CONSTRAINT(UI_WINDOW_OBJECT* constrained) : target(constrained) {
    if (target)
        targetNumber = target->objectNumber;
}

void* UI_LAYOUT_CONSTRAINT::Query(int request, void* data, int) {
    switch (request) {
    case Q_INITIALIZE:
        // Only a missing pointer is looked up, so a target that is already set wins over the
        // stored number. The lookup needs the manager pointer, so the constraint must have been
        // added to a manager first.
        if (targetNumber && !target)
            target = FindByNumber(targetNumber);
        return nullptr;
    case Q_GET_TARGET:
        return target;
    case Q_SET_TARGET:
        target = static_cast<UI_WINDOW_OBJECT*>(data);
        return data;
    case Q_GET_TARGET_NUMBER:
    case Q_SET_TARGET_NUMBER:
        // Setting the number leaves the target pointer as it is; the new number takes effect at a
        // Q_INITIALIZE that finds no target.
        return Word(request, Q_GET_TARGET_NUMBER, targetNumber, data);
    default:
        return nullptr;
    }
}

// The target number leads every constraint record. The derived loaders call this first in their &&
// chains, so the null test here also covers their own reads.
bool UI_LAYOUT_CONSTRAINT::LoadRecord(VSK_STORAGE_OBJECT_READ_ONLY* stream) {
    return stream && ReadValue(stream, &targetNumber);
}

int UI_LAYOUT_CONSTRAINT::StoreRecord(VSK_STORAGE_OBJECT* stream) {
    // The number is taken again from the live target, in case it changed after construction.
    // Without a target the number already held is written, so a reference that was never resolved
    // survives a load and a store.
    if (target)
        targetNumber = target->objectNumber;
    stream->WriteUInt16(targetNumber);
    return stream->error;
}

// A null object drops the target whatever it is. Only the pointer is cleared; the number stays,
// and a later Q_INITIALIZE can look it up again.
void UI_LAYOUT_CONSTRAINT::Forget(const UI_WINDOW_OBJECT* object) {
    if (!object || target == object)
        target = nullptr;
}

// Number 0 means no object. The manager does not search by itself but hands the request to its
// parent window.
UI_WINDOW_OBJECT* UI_LAYOUT_CONSTRAINT::FindByNumber(std::uint16_t number) const {
    if (!manager || !number)
        return nullptr;
    return static_cast<UI_WINDOW_OBJECT*>(manager->Query(Q_FIND_NUMBER, &number, 0));
}

// Converts a distance in the target's own units. With cells 8 pixels wide, 5 gives 40 pixels; with
// OF_MINICELL and a ratio of 1/10 it gives 4; with OF_PIXEL it stays 5. Without a target, whole
// cells are assumed.
std::int32_t UI_LAYOUT_CONSTRAINT::ToPixels(std::int32_t cells, bool xAxis) const {
    const UI_DISPLAY_METRICS& d = *UI_WINDOW_OBJECT::screenDisplay;
    if (target && (target->flags & OF_PIXEL))
        return cells;
    // The product is 64 bits wide and is scaled before it is narrowed, so large inputs reach the
    // clamp instead of overflowing.
    std::int64_t pixels = static_cast<std::int64_t>(cells) * (xAxis ? d.cellWidth : d.cellHeight);
    if (target && (target->flags & OF_MINICELL)) {
        // Multiplying by the numerator before dividing keeps the precision of small distances, and
        // a denominator of zero or less counts as 1 to avoid a division by zero.
        const std::int32_t denominator = xAxis ? d.miniDenominatorX : d.miniDenominatorY;
        pixels = pixels * (xAxis ? d.miniNumeratorX : d.miniNumeratorY) /
                 (denominator > 0 ? denominator : 1);
    }
    return ClampCoordinate(pixels);
}

// ---- attachment

UI_ATTACHMENT::UI_ATTACHMENT(UI_WINDOW_OBJECT* constrained, std::uint16_t flags,
                             std::int16_t distance)
    : UI_LAYOUT_CONSTRAINT(constrained), attachFlags(flags), offset(distance) {
    // The manager writes this class number ahead of the record, and loading uses it to find the
    // creator.
    constraintClass = ID_ATTACHMENT;
}

UI_ATTACHMENT::UI_ATTACHMENT(UI_WINDOW_OBJECT* constrained, UI_WINDOW_OBJECT* referenceObject,
                             std::uint16_t flags, std::int16_t distance)
    : UI_ATTACHMENT(constrained, flags, distance) {
    reference = referenceObject;
    referenceNumber = reference ? reference->objectNumber : 0;
}

UI_ATTACHMENT::UI_ATTACHMENT(VSK_STORAGE_READ_ONLY*, VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM*,
                             UI_ITEM*) {
    constraintClass = ID_ATTACHMENT;
    // A constructor cannot answer a failure, so it is left in readError for the manager to test
    // before it accepts the object.
    readError = !LoadRecord(stream);
}

// Has the parameters the manager uses when it calls a creator from an object table row. The caller
// owns the result and must test readError, because a failed load still answers an object.
UI_LAYOUT_CONSTRAINT* UI_ATTACHMENT::New(const char*, VSK_STORAGE_READ_ONLY* storage,
                                         VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                         UI_ITEM* users) {
    return new UI_ATTACHMENT(storage, stream, objects, users);
}

void* UI_ATTACHMENT::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_GET_FLAGS:
    case Q_SET_FLAGS:
    case Q_CLEAR_FLAGS:
        // The subtraction turns the three flag requests into operations 0, 1 and 2, which relies
        // on their codes being consecutive in the order get, set, clear.
        return FlagWordRequest(request - Q_GET_FLAGS, attachFlags, data);
    case Q_INITIALIZE:
        constraintClass = ID_ATTACHMENT;
        // The reference is resolved here and the target by the base call below; both must be done
        // before Apply can use them.
        if (referenceNumber && !reference)
            reference = FindByNumber(referenceNumber);
        return UI_LAYOUT_CONSTRAINT::Query(request, data, classNumberWanted);
    case Q_GET_REFERENCE:
        return reference;
    case Q_SET_REFERENCE:
        reference = static_cast<UI_WINDOW_OBJECT*>(data);
        // The number follows the pointer, so clearing the reference also clears the number and
        // Q_INITIALIZE does not bring the old one back.
        referenceNumber = reference ? reference->objectNumber : 0;
        return data;
    case Q_GET_OFFSET:
    case Q_SET_OFFSET:
        return Word(request, Q_GET_OFFSET, offset, data);
    default:
        return UI_LAYOUT_CONSTRAINT::Query(request, data, classNumberWanted);
    }
}

bool UI_ATTACHMENT::LoadRecord(VSK_STORAGE_OBJECT_READ_ONLY* stream) {
    // The order is target number, reference number, flags, offset, and it must stay the same as in
    // StoreRecord.
    return UI_LAYOUT_CONSTRAINT::LoadRecord(stream) && ReadValue(stream, &referenceNumber) &&
           ReadValue(stream, &attachFlags) && ReadValue(stream, &offset);
}

int UI_ATTACHMENT::StoreRecord(VSK_STORAGE_OBJECT* stream) {
    UI_LAYOUT_CONSTRAINT::StoreRecord(stream);
    if (reference)
        referenceNumber = reference->objectNumber;
    stream->WriteUInt16(referenceNumber);
    stream->WriteUInt16(attachFlags);
    stream->WriteInt16(offset);
    return stream->error;
}

// Target and reference are tested separately, since the object going away may be either of them.
void UI_ATTACHMENT::Forget(const UI_WINDOW_OBJECT* object) {
    UI_LAYOUT_CONSTRAINT::Forget(object);
    if (!object || reference == object)
        reference = nullptr;
}

// Places the flagged edges in the order left, top, right, bottom. Without AT_STRETCH the far edge
// moves along and the size is kept; with it the far edge stays put. In a 200-pixel client with an
// offset of 10 pixels, left and right together stretch the target to 10..189. A 50-pixel target
// that does not stretch ends at 140..189, because the right edge is handled last.
void UI_ATTACHMENT::Apply() {
    if (!target)
        return;
    // This refers to the target's own region, so the size has to be measured before any edge is
    // written.
    UI_REGION& r = target->storedRegion;
    const std::int32_t width = r.right - r.left + 1;
    const std::int32_t height = r.bottom - r.top + 1;
    // The reference's stored region is used as it stands, including changes by constraints earlier
    // in the list. Target and reference must therefore share the same origin.
    const UI_REGION area = reference ? reference->storedRegion : ClientArea(target);
    // One offset serves both directions but is converted for each, because cell width and height
    // can differ.
    const std::int32_t ox = ToPixels(offset, true);
    const std::int32_t oy = ToPixels(offset, false);
    const bool opposite = (attachFlags & AT_OPPOSITE) != 0;
    const bool stretch = (attachFlags & AT_STRETCH) != 0;
    if (attachFlags & AT_LEFT) {
        // With AT_OPPOSITE the sign depends on the reference. Beside an object whose right edge is
        // 99, an offset of 10 puts the left edge outside it at 109; in a client area ending at 199
        // it goes inwards to 189.
        r.left = opposite ? (reference ? area.right + ox : area.right - ox) : area.left + ox;
        if (!stretch)
            r.right = r.left + width - 1;
    }
    if (attachFlags & AT_TOP) {
        r.top = opposite ? (reference ? area.bottom + oy : area.bottom - oy) : area.top + oy;
        if (!stretch)
            r.bottom = r.top + height - 1;
    }
    if (attachFlags & AT_RIGHT) {
        r.right = opposite ? (reference ? area.left - ox : area.left + ox) : area.right - ox;
        if (!stretch)
            r.left = r.right - width + 1;
    }
    if (attachFlags & AT_BOTTOM) {
        r.bottom = opposite ? (reference ? area.top - oy : area.top + oy) : area.bottom - oy;
        if (!stretch)
            r.top = r.bottom - height + 1;
    }
    // The flag is set even when no edge moved.
    target->state |= ST_REBUILD;
}

// ---- dimension

UI_DIMENSION_CONSTRAINT::UI_DIMENSION_CONSTRAINT(UI_WINDOW_OBJECT* constrained, std::uint16_t flags,
                                                 std::int16_t minimumSize, std::int16_t maximumSize)
    : UI_LAYOUT_CONSTRAINT(constrained), dimensionFlags(flags), maximum(maximumSize),
      minimum(minimumSize) {
    constraintClass = ID_DIMENSION_CONSTRAINT;
}

UI_DIMENSION_CONSTRAINT::UI_DIMENSION_CONSTRAINT(VSK_STORAGE_READ_ONLY*,
                                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM*,
                                                 UI_ITEM*) {
    constraintClass = ID_DIMENSION_CONSTRAINT;
    readError = !LoadRecord(stream);
}

UI_LAYOUT_CONSTRAINT* UI_DIMENSION_CONSTRAINT::New(const char*, VSK_STORAGE_READ_ONLY* storage,
                                                   VSK_STORAGE_OBJECT_READ_ONLY* stream,
                                                   UI_ITEM* objects, UI_ITEM* users) {
    return new UI_DIMENSION_CONSTRAINT(storage, stream, objects, users);
}

void* UI_DIMENSION_CONSTRAINT::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_GET_FLAGS:
    case Q_SET_FLAGS:
    case Q_CLEAR_FLAGS:
        return FlagWordRequest(request - Q_GET_FLAGS, dimensionFlags, data);
    case Q_INITIALIZE:
        constraintClass = ID_DIMENSION_CONSTRAINT;
        return UI_LAYOUT_CONSTRAINT::Query(request, data, classNumberWanted);
    case Q_GET_MAXIMUM:
    case Q_SET_MAXIMUM:
        return Word(request, Q_GET_MAXIMUM, maximum, data);
    case Q_GET_MINIMUM:
    case Q_SET_MINIMUM:
        return Word(request, Q_GET_MINIMUM, minimum, data);
    default:
        return UI_LAYOUT_CONSTRAINT::Query(request, data, classNumberWanted);
    }
}

bool UI_DIMENSION_CONSTRAINT::LoadRecord(VSK_STORAGE_OBJECT_READ_ONLY* stream) {
    // The maximum comes before the minimum in the record, the reverse of the constructor's
    // parameters; StoreRecord writes the same order.
    return UI_LAYOUT_CONSTRAINT::LoadRecord(stream) && ReadValue(stream, &dimensionFlags) &&
           ReadValue(stream, &maximum) && ReadValue(stream, &minimum);
}

int UI_DIMENSION_CONSTRAINT::StoreRecord(VSK_STORAGE_OBJECT* stream) {
    UI_LAYOUT_CONSTRAINT::StoreRecord(stream);
    stream->WriteUInt16(dimensionFlags);
    stream->WriteInt16(maximum);
    stream->WriteInt16(minimum);
    return stream->error;
}

// Changes the size by moving only the right and bottom edges, so the top left corner stays. A
// target at 10..39 is 30 pixels wide; a minimum of 50 pixels moves its right edge to 59.
void UI_DIMENSION_CONSTRAINT::Apply() {
    if (!target)
        return;
    UI_REGION& r = target->storedRegion;
    if (dimensionFlags & DM_WIDTH) {
        const std::int32_t width = r.right - r.left + 1;
        // A limit of 0 means no limit. Both tests use the width measured above, so at most one of
        // them applies as long as the minimum does not exceed the maximum.
        if (minimum && width < ToPixels(minimum, true))
            r.right = r.left + ToPixels(minimum, true) - 1;
        if (maximum && width > ToPixels(maximum, true))
            r.right = r.left + ToPixels(maximum, true) - 1;
    }
    if (dimensionFlags & DM_HEIGHT) {
        const std::int32_t height = r.bottom - r.top + 1;
        if (minimum && height < ToPixels(minimum, false))
            r.bottom = r.top + ToPixels(minimum, false) - 1;
        if (maximum && height > ToPixels(maximum, false))
            r.bottom = r.top + ToPixels(maximum, false) - 1;
    }
    target->state |= ST_REBUILD;
}

// ---- relative

UI_RELATIVE_CONSTRAINT::UI_RELATIVE_CONSTRAINT(UI_WINDOW_OBJECT* constrained, std::uint16_t flags,
                                               std::int16_t fractionNumerator,
                                               std::int16_t fractionDenominator,
                                               std::int16_t distance)
    : UI_LAYOUT_CONSTRAINT(constrained), numerator(fractionNumerator),
      denominator(fractionDenominator), relativeFlags(flags), offset(distance) {
    constraintClass = ID_RELATIVE_CONSTRAINT;
}

UI_RELATIVE_CONSTRAINT::UI_RELATIVE_CONSTRAINT(VSK_STORAGE_READ_ONLY*,
                                               VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM*,
                                               UI_ITEM*) {
    constraintClass = ID_RELATIVE_CONSTRAINT;
    readError = !LoadRecord(stream);
}

UI_LAYOUT_CONSTRAINT* UI_RELATIVE_CONSTRAINT::New(const char*, VSK_STORAGE_READ_ONLY* storage,
                                                  VSK_STORAGE_OBJECT_READ_ONLY* stream,
                                                  UI_ITEM* objects, UI_ITEM* users) {
    return new UI_RELATIVE_CONSTRAINT(storage, stream, objects, users);
}

void* UI_RELATIVE_CONSTRAINT::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_GET_FLAGS:
    case Q_SET_FLAGS:
    case Q_CLEAR_FLAGS:
        return FlagWordRequest(request - Q_GET_FLAGS, relativeFlags, data);
    case Q_INITIALIZE:
        constraintClass = ID_RELATIVE_CONSTRAINT;
        return UI_LAYOUT_CONSTRAINT::Query(request, data, classNumberWanted);
    case Q_GET_NUMERATOR:
    case Q_SET_NUMERATOR:
        return Word(request, Q_GET_NUMERATOR, numerator, data);
    case Q_GET_DENOMINATOR:
    case Q_SET_DENOMINATOR:
        return Word(request, Q_GET_DENOMINATOR, denominator, data);
    case Q_GET_OFFSET:
    case Q_SET_OFFSET:
        return Word(request, Q_GET_OFFSET, offset, data);
    default:
        return UI_LAYOUT_CONSTRAINT::Query(request, data, classNumberWanted);
    }
}

bool UI_RELATIVE_CONSTRAINT::LoadRecord(VSK_STORAGE_OBJECT_READ_ONLY* stream) {
    // A zero denominator is treated as a read error, so the manager rejects the constraint instead
    // of keeping one that can never apply.
    return UI_LAYOUT_CONSTRAINT::LoadRecord(stream) && ReadValue(stream, &relativeFlags) &&
           ReadValue(stream, &numerator) && ReadValue(stream, &denominator) &&
           ReadValue(stream, &offset) && denominator != 0;
}

int UI_RELATIVE_CONSTRAINT::StoreRecord(VSK_STORAGE_OBJECT* stream) {
    UI_LAYOUT_CONSTRAINT::StoreRecord(stream);
    stream->WriteUInt16(relativeFlags);
    stream->WriteInt16(numerator);
    stream->WriteInt16(denominator);
    stream->WriteInt16(offset);
    return stream->error;
}

void UI_RELATIVE_CONSTRAINT::Apply() {
    // Unlike an attachment, this constraint does nothing for a target without a parent. The
    // denominator is tested again because the constructor and Q_SET_DENOMINATOR accept zero.
    if (!target || !target->parentObject || denominator == 0)
        return;
    const UI_DISPLAY_METRICS& d = *UI_WINDOW_OBJECT::screenDisplay;
    UI_REGION& r = target->storedRegion;
    const std::int32_t width = r.right - r.left + 1;
    std::int32_t height = r.bottom - r.top + 1;
    // An empty region, whose bottom is one less than its top, is given the height of one cell.
    if (height == 0)
        height = d.cellHeight;
    const UI_REGION client = ClientArea(target);
    const std::int64_t cw = client.right + 1;
    const std::int64_t ch = client.bottom + 1;
    // The offset counts whole cells here whatever OF_PIXEL or OF_MINICELL say, since ToPixels is
    // not used.
    const std::int32_t ox = offset * d.cellWidth;
    const std::int32_t oy = offset * d.cellHeight;
    const bool opposite = (relativeFlags & AT_OPPOSITE) != 0;
    const bool stretch = (relativeFlags & AT_STRETCH) != 0;
    const auto fraction = [&](std::int64_t size) {
        // Multiplying first keeps the remainder: 2/3 of 200 is 133, while dividing first would
        // give 132.
        return ClampCoordinate(size * numerator / denominator);
    };
    const auto along = [&](std::int64_t size, std::int32_t shift) {
        // With AT_OPPOSITE the fraction is measured from the far side, but the offset is still
        // added. For a size of 200, a fraction of 1/4 and a shift of 8, the result is 58, or 158
        // with AT_OPPOSITE.
        return ClampCoordinate(opposite ? size - fraction(size) + shift : fraction(size) + shift);
    };
    if (relativeFlags & AT_LEFT) {
        r.left = along(cw, ox);
        if (!stretch)
            r.right = r.left + width - 1;
    }
    if (relativeFlags & AT_TOP) {
        r.top = along(ch, oy);
        if (!stretch)
            r.bottom = r.top + height - 1;
    }
    if (relativeFlags & AT_RIGHT) {
        r.right = along(cw, ox);
        if (!stretch)
            r.left = r.right - width + 1;
    }
    if (relativeFlags & AT_BOTTOM) {
        r.bottom = along(ch, oy);
        if (!stretch)
            r.top = r.bottom - height + 1;
    }
    // Centering runs after the edges and so overrides them on its axis, using the size measured at
    // the start and ignoring AT_OPPOSITE and AT_STRETCH. A 50-pixel target at 1/2 of 200 with no
    // offset lands on 75..124.
    if (relativeFlags & RC_CENTER_X) {
        r.left = fraction(cw) - width / 2 + ox;
        r.right = r.left + width - 1;
    }
    if (relativeFlags & RC_CENTER_Y) {
        r.top = fraction(ch) - height / 2 + oy;
        r.bottom = r.top + height - 1;
    }
    target->state |= ST_REBUILD;
}

// ---- the manager

UI_GEOMETRY_MANAGER::UI_GEOMETRY_MANAGER()
    : UI_WINDOW_OBJECT(0, 0, 0, 0, OF_SUPPORT | OF_NON_SELECTABLE, AF_NON_CURRENT) {
    Initialize();
}

UI_GEOMETRY_MANAGER::UI_GEOMETRY_MANAGER(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                         VSK_STORAGE_OBJECT_READ_ONLY* stream,
                                         UI_ITEM* objectTableUsed, UI_ITEM* userTableUsed)
    : UI_WINDOW_OBJECT(NO_LOAD{}) {
    flags = OF_SUPPORT | OF_NON_SELECTABLE;
    advancedFlags = AF_NON_CURRENT;
    LoadRecord(name, storage, stream, objectTableUsed, userTableUsed);
    // Inside a constructor this call reaches this class's own Query, even when a derived object is
    // being built. It also runs after a failed load.
    Query(Q_INITIALIZE, nullptr, 0);
}

// Runs at construction and again on each Q_INITIALIZE, so it must bear repetition. The fixed
// object number replaces any other the object held.
void UI_GEOMETRY_MANAGER::Initialize() {
    classNumber = static_cast<std::int16_t>(AddClassNumber(ID_GEOMETRY_MANAGER));
    objectNumber = NUMID_GEOMETRY;
    StringID("NUMID_GEOMETRY");
}

void UI_GEOMETRY_MANAGER::LoadRecord(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                     VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objectTableUsed,
                                     UI_ITEM* userTableUsed) {
    UI_WINDOW_OBJECT::LoadRecord(name, storage, stream, objectTableUsed, userTableUsed);
    if (state & ST_READ_ERROR)
        return;
    std::int16_t count = 0;
    if (!ReadField(this, stream, &count))
        return;
    // A negative count would skip the loop and pass for an empty manager, so it is marked as an
    // error.
    if (count < 0) {
        MarkReadError();
        return;
    }
    UI_ITEM* objects = objectTableUsed ? objectTableUsed : UI_WINDOW_OBJECT::objectTable;
    for (int i = 0; i < count; ++i) {
        std::int16_t number = 0;
        if (!ReadField(this, stream, &number))
            return;
        const UI_ITEM* row = FindItemByValue(objects, number);
        // The number comes from the stream, so it must name a table row that has a creator and
        // belongs to a constraint class. Calling another kind of creator through the cast below
        // would be undefined behaviour.
        if (!row || !row->data || !IsConstraintClass(number)) {
            MarkReadError();
            return;
        }
        UI_LAYOUT_CONSTRAINT* constraint = reinterpret_cast<UI_CONSTRAINT_CREATOR>(row->data)(
            nullptr, storage, stream, objects, userTableUsed);
        // The rejected constraint is not in the list yet and has to be deleted here. Those added
        // before it stay with the manager.
        if (!constraint || constraint->readError) {
            delete constraint;
            MarkReadError();
            return;
        }
        constraint->constraintClass = static_cast<std::int16_t>(row->value);
        // Adding sets the constraint's manager pointer, without which its object numbers could not
        // be resolved later.
        AddConstraint(constraint);
    }
}

int UI_GEOMETRY_MANAGER::StoreRecord(const char* name, VSK_STORAGE* storage,
                                     VSK_STORAGE_OBJECT* stream, UI_ITEM* objectTableUsed,
                                     UI_ITEM* userTableUsed) {
    if (!stream)
        return 0;
    UI_WINDOW_OBJECT::StoreRecord(name, storage, stream, objectTableUsed, userTableUsed);
    stream->WriteInt16(static_cast<std::int16_t>(Count()));
    UI_ITEM* objects = objectTableUsed ? objectTableUsed : UI_WINDOW_OBJECT::objectTable;
    for (UI_LAYOUT_CONSTRAINT* constraint = First(); constraint; constraint = constraint->Next()) {
        MarkItem(objects, constraint->constraintClass);
        // The class number goes first because LoadRecord must choose the creator before it can
        // read the rest.
        stream->WriteInt16(constraint->constraintClass);
        constraint->StoreRecord(stream);
    }
    return stream->error;
}

void* UI_GEOMETRY_MANAGER::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_FIND_NUMBER: {
        // The parent's search may come back to this manager as one of its children. The flag
        // answers null to that inner call, which would otherwise recurse without end.
        if (finding || !parentObject)
            return nullptr;
        finding = true;
        void* found = parentObject->Query(request, data, classNumberWanted);
        finding = false;
        return found;
    }
    case Q_FIRST:
        return First();
    case Q_LAST:
        return Last();
    case Q_CURRENT:
        return Current();
    case Q_INITIALIZE:
        // The base goes first, so that the class and object numbers set by Initialize are the ones
        // that remain.
        UI_WINDOW_OBJECT::Query(request, data, 0);
        Initialize();
        return nullptr;
    default:
        return UI_WINDOW_OBJECT::Query(request, data, classNumberWanted);
    }
}

EVENT_TYPE UI_GEOMETRY_MANAGER::HandleEvent(const UI_EVENT& event) {
    switch (event.type) {
    case EV_ADD_OBJECT:
        AddConstraint(static_cast<UI_LAYOUT_CONSTRAINT*>(event.data));
        return event.type;
    case EV_SUBTRACT_OBJECT:
        SubtractConstraint(static_cast<UI_LAYOUT_CONSTRAINT*>(event.data));
        return event.type;
    case EV_CREATE:
    case EV_MINIMUM_SIZE:
    case EV_LAYOUT:
        // Each of these events applies the whole list again, and the base class is not called for
        // them.
        ApplyAll();
        return event.type;
    case EV_INITIALIZE:
        UI_WINDOW_OBJECT::HandleEvent(event);
        // This turns loaded numbers into pointers. It has to happen before a layout event, since
        // Apply skips a constraint that has no target.
        for (UI_LAYOUT_CONSTRAINT* constraint = First(); constraint;
             constraint = constraint->Next())
            constraint->Query(Q_INITIALIZE, nullptr, 0);
        return event.type;
    default:
        return EV_NOT_HANDLED;
    }
}

UI_LAYOUT_CONSTRAINT* UI_GEOMETRY_MANAGER::AddConstraint(UI_LAYOUT_CONSTRAINT* constraint) {
    // Null or a constraint already in the list is handed back unchanged, so one list element is
    // never linked twice.
    if (!constraint || IndexOf(constraint) >= 0)
        return constraint;
    constraint->manager = this;
    Add(constraint);
    return constraint;
}

// Unlinks without deleting, so the caller is then responsible for the constraint. One that is not
// in this list keeps its manager pointer.
UI_LAYOUT_CONSTRAINT* UI_GEOMETRY_MANAGER::SubtractConstraint(UI_LAYOUT_CONSTRAINT* constraint) {
    if (!constraint || IndexOf(constraint) < 0)
        return constraint;
    Remove(constraint);
    constraint->manager = nullptr;
    // The list's current element must not go on pointing at a constraint that has left it.
    if (current == constraint)
        SetCurrent(nullptr);
    return constraint;
}

// There is a single pass and no sorting: if B is attached to A, the constraints that place A must
// come before B's, or B follows A's old position.
void UI_GEOMETRY_MANAGER::ApplyAll() {
    for (UI_LAYOUT_CONSTRAINT* constraint = First(); constraint; constraint = constraint->Next()) {
        constraint->Apply();
        // A hostile fraction or offset must not carry a region towards overflow.
        if (constraint->target)
            constraint->target->storedRegion.Clamp();
    }
}

// An object that goes away has to be passed here first, or a later Apply would use a dangling
// target or reference.
void UI_GEOMETRY_MANAGER::ForgetTarget(const UI_WINDOW_OBJECT* object) {
    for (UI_LAYOUT_CONSTRAINT* constraint = First(); constraint; constraint = constraint->Next())
        constraint->Forget(object);
}

void UI_GEOMETRY_MANAGER::ForgetAllTargets() {
    // Null makes each constraint's Forget drop its pointers without comparing them.
    ForgetTarget(nullptr);
}
