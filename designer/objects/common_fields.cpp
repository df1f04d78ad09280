// The rows every class with the common record shares: its name and help context on the class
// page (under the class's own field numbers), the advanced page and the position page. The
// position page here edits the region in the unit the object is stored in; converting between
// units needs the display and is left to the page window.
#include "designer/objects/common_fields.hpp"

#include "designer/objects/field_access.hpp"

namespace {

// ---- access to the common members

FIELD_ACCESS NameAccess() {
    FIELD_ACCESS access;
    access.getText = [](UI_WINDOW_OBJECT* object) -> std::string { return object->objectName; };
    access.setText = [](UI_WINDOW_OBJECT* object, const std::string& name) {
        object->StringID(name.c_str());
    };
    return access;
}

FIELD_ACCESS AppDataNameAccess() {
    FIELD_ACCESS access;
    access.getText = [](UI_WINDOW_OBJECT* object) -> std::string {
        return object->AppDataName() ? object->AppDataName() : "";
    };
    access.setText = [](UI_WINDOW_OBJECT* object, const std::string& name) {
        object->SetAppDataName(name.empty() ? nullptr : name.c_str());
    };
    return access;
}

FIELD_ACCESS CallbackNameAccess() {
    FIELD_ACCESS access;
    access.getText = [](UI_WINDOW_OBJECT* object) -> std::string {
        return object->CallbackName() ? object->CallbackName() : "";
    };
    access.setText = [](UI_WINDOW_OBJECT* object, const std::string& name) {
        object->SetCallbackName(name.empty() ? nullptr : name.c_str());
    };
    return access;
}

// The advanced flags as a store writes them: the designed ones in edit mode.
FIELD_ACCESS AdvancedFlagsAccess() {
    FIELD_ACCESS access;
    access.getNumber = [](UI_WINDOW_OBJECT* object) -> long {
        return (object->state & ST_EDIT_MODE) ? object->designAdvancedFlags : object->advancedFlags;
    };
    access.setNumber = [](UI_WINDOW_OBJECT* object, long value) {
        auto& word =
            (object->state & ST_EDIT_MODE) ? object->designAdvancedFlags : object->advancedFlags;
        word = static_cast<std::uint16_t>(value);
    };
    return access;
}

// The advanced page's three-way choice: `flags` 0x0010 alone (1), advanced flag 0x0002 alone
// (2) or both (3), seen as one two-bit word.
constexpr std::uint16_t CHOICE_FLAG = 0x0010;
constexpr std::uint16_t CHOICE_ADVANCED_FLAG = 0x0002;

FIELD_ACCESS FlagPairAccess() {
    FIELD_ACCESS access;
    access.getNumber = [](UI_WINDOW_OBJECT* object) -> long {
        const long advanced = AdvancedFlagsAccess().getNumber(object);
        return ((object->flags & CHOICE_FLAG) ? 1 : 0) |
               ((advanced & CHOICE_ADVANCED_FLAG) ? 2 : 0);
    };
    access.setNumber = [](UI_WINDOW_OBJECT* object, long pair) {
        object->flags = static_cast<std::uint16_t>((pair & 1) ? (object->flags | CHOICE_FLAG)
                                                              : (object->flags & ~CHOICE_FLAG));
        const long advanced = AdvancedFlagsAccess().getNumber(object);
        AdvancedFlagsAccess().setNumber(object, (pair & 2) ? (advanced | CHOICE_ADVANCED_FLAG)
                                                           : (advanced & ~CHOICE_ADVANCED_FLAG));
    };
    return access;
}

// Refuses a number another object of the same window (the object's root, through every
// nested window) holds: two objects with one number make Q_FIND_NUMBER, and with it the
// geometry constraints and the generated constants, find the wrong one. The editor also moves
// a number only upwards, as it always has; a lower number is refused.
const char* RefuseObjectNumber(UI_WINDOW_OBJECT* object, long number) {
    if (number < object->objectNumber)
        return "an object's number can only grow";
    auto wanted = static_cast<std::uint16_t>(number);
    auto* holder = static_cast<UI_WINDOW_OBJECT*>(object->Root()->Query(Q_FIND_NUMBER, &wanted, 0));
    if (holder && holder != object)
        return "another object of the window has that number";
    return nullptr;
}

// ---- the region, in the object's stored unit
//
// The common record stores each coordinate as a 16-bit signed value: a region is kept within
// that, so that a store never wraps a coordinate round.

UI_REGION& Region(UI_WINDOW_OBJECT* object) {
    return object->storedRegion;
}

void SetRegion(UI_WINDOW_OBJECT* object, const UI_REGION& region) {
    object->storedRegion = region;
    object->actualRegion = region;
}

// Moves the start of one axis keeping its extent, within what 16 bits hold.
void MoveAxis(std::int32_t& start, std::int32_t& end, long to) {
    const long extent = static_cast<long>(end) - start;
    if (to + extent > INT16_HIGH)
        to = INT16_HIGH - extent;
    start = static_cast<std::int32_t>(to);
    end = static_cast<std::int32_t>(to + extent);
}

// Sets the extent of one axis, cut where the end would leave 16 bits.
void SizeAxis(std::int32_t start, std::int32_t& end, long size) {
    long last = static_cast<long>(start) + size - 1;
    end = static_cast<std::int32_t>(last > INT16_HIGH ? INT16_HIGH : last);
}

// The field of one axis's start (left or top): it moves the axis, keeping its extent.
template <std::int32_t UI_REGION::*START, std::int32_t UI_REGION::*END> FIELD_ACCESS StartAccess() {
    FIELD_ACCESS access;
    access.getNumber = [](UI_WINDOW_OBJECT* object) -> long { return Region(object).*START; };
    access.setNumber = [](UI_WINDOW_OBJECT* object, long value) {
        UI_REGION region = Region(object);
        MoveAxis(region.*START, region.*END, value);
        SetRegion(object, region);
    };
    return access;
}

// The field of one axis's extent (width or height): it moves the axis's end.
template <std::int32_t UI_REGION::*START, std::int32_t UI_REGION::*END>
FIELD_ACCESS ExtentAccess() {
    FIELD_ACCESS access;
    access.getNumber = [](UI_WINDOW_OBJECT* object) -> long {
        return static_cast<long>(Region(object).*END) - Region(object).*START + 1;
    };
    access.setNumber = [](UI_WINDOW_OBJECT* object, long value) {
        UI_REGION region = Region(object);
        SizeAxis(region.*START, region.*END, value);
        SetRegion(object, region);
    };
    return access;
}

// The four numbers of one unit's fields, starting at `first`.
void AddRegionFields(std::vector<EDITOR_FIELD>& fields, int first, FIELD_OFFER unit) {
    EDITOR_FIELD left = NumberField(
        first, "region", StartAccess<&UI_REGION::left, &UI_REGION::right>(), INT16_LOW, INT16_HIGH);
    EDITOR_FIELD top =
        NumberField(first + 1, "region", StartAccess<&UI_REGION::top, &UI_REGION::bottom>(),
                    INT16_LOW, INT16_HIGH);
    left.clamp = top.clamp = true;
    // A width or height below 1 is no region: refused, as the page leaves the object alone.
    EDITOR_FIELD width = NumberField(
        first + 2, "region", ExtentAccess<&UI_REGION::left, &UI_REGION::right>(), 1, UINT16_HIGH);
    EDITOR_FIELD height = NumberField(
        first + 3, "region", ExtentAccess<&UI_REGION::top, &UI_REGION::bottom>(), 1, UINT16_HIGH);
    for (EDITOR_FIELD field : {left, top, width, height})
        fields.push_back(OfferedWhen(unit, 0, OnPage(EDITOR_PAGE::POSITION, field)));
}

} // namespace

EDITOR_FIELD NameField(int number) {
    return TextField(number, "objectName", NameAccess(), UI_WINDOW_OBJECT::NAME_LENGTH);
}

EDITOR_FIELD HelpField(int number) {
    EDITOR_FIELD field =
        NumberField(number, "helpTopic", WordOf<UI_WINDOW_OBJECT, &UI_WINDOW_OBJECT::helpTopic>(),
                    0, INT16_HIGH);
    field.kind = FIELD_KIND::HELP;
    return field;
}

FIELD_ACCESS ObjectFlagsAccess() {
    return WordOf<UI_WINDOW_OBJECT, &UI_WINDOW_OBJECT::flags>();
}

EDITOR_FIELD ObjectFlagField(int number, std::uint16_t mask) {
    return FlagField(number, "flags", ObjectFlagsAccess(), mask);
}

EDITOR_FIELD AdvancedFlagField(int number, std::uint16_t mask) {
    return FlagField(number, "advancedFlags", AdvancedFlagsAccess(), mask);
}

EDITOR_FIELD AdvancedNoneOfField(int number, std::uint16_t mask) {
    return NoneOfField(number, "advancedFlags", AdvancedFlagsAccess(), mask);
}

bool EntryRestricted(UI_WINDOW_OBJECT* object) {
    return (object->flags & (CHOICE_FLAG | OF_NON_SELECTABLE)) ||
           (AdvancedFlagsAccess().getNumber(object) & CHOICE_ADVANCED_FLAG);
}

bool EntryRestrictedOffered(const EDITOR_CLASS& editorClass) {
    constexpr std::uint16_t flags = CHOICE_FLAG | OF_NON_SELECTABLE;
    return (editorClass.editableFlags & flags) == flags ||
           (editorClass.advancedMask & CHOICE_ADVANCED_FLAG);
}

void AddCommonFields(std::vector<EDITOR_FIELD>& fields) {
    const auto advanced = [&](EDITOR_FIELD field, FIELD_OFFER offer = FIELD_OFFER::ALWAYS,
                              std::uint32_t bits = 0) {
        fields.push_back(OfferedWhen(offer, bits, OnPage(EDITOR_PAGE::ADVANCED, field)));
    };
    EDITOR_FIELD number = NumberField(
        2, "objectNumber", WordOf<UI_WINDOW_OBJECT, &UI_WINDOW_OBJECT::objectNumber>(), 0, 0xFEFF);
    number.refuse = RefuseObjectNumber;
    advanced(number, FIELD_OFFER::NUMBER_BELOW_FIXED);
    advanced(TextField(7, "appDataName", AppDataNameAccess()));
    advanced(TextField(218, "callbackName", CallbackNameAccess()), FIELD_OFFER::PAGE_OPTIONS,
             0x0004);
    advanced(NumberField(9, "appFlags", WordOf<UI_WINDOW_OBJECT, &UI_WINDOW_OBJECT::appFlags>(), 0,
                         UINT16_HIGH));
    advanced(NumberField(11, "appStatus", WordOf<UI_WINDOW_OBJECT, &UI_WINDOW_OBJECT::appStatus>(),
                         0, UINT16_HIGH));
    const FIELD_ACCESS pair = FlagPairAccess();
    const char* const pairMembers = "flags advancedFlags";
    advanced(MaskField(FIELD_KIND::CHOICE, 18, pairMembers, pair, 3, 1),
             FIELD_OFFER::EDITABLE_FLAGS, CHOICE_FLAG);
    advanced(MaskField(FIELD_KIND::CHOICE, 20, pairMembers, pair, 3, 2), FIELD_OFFER::ADVANCED_MASK,
             CHOICE_ADVANCED_FLAG);
    advanced(MaskField(FIELD_KIND::CHOICE, 207, pairMembers, pair, 3, 3),
             FIELD_OFFER::FLAGS_AND_ADVANCED,
             CHOICE_FLAG | (std::uint32_t{CHOICE_ADVANCED_FLAG} << 16));
    advanced(ObjectFlagField(19, OF_NON_SELECTABLE), FIELD_OFFER::EDITABLE_FLAGS,
             OF_NON_SELECTABLE);
    advanced(ObjectFlagField(22, 0x0100), FIELD_OFFER::EDITABLE_FLAGS, 0x0100);
    advanced(ObjectFlagField(23, 0x0080), FIELD_OFFER::EDITABLE_FLAGS, 0x0080);
    advanced(ObjectFlagField(51, 0x0008), FIELD_OFFER::EDITABLE_FLAGS, 0x0008);
    advanced(AdvancedFlagField(26, 0x2000), FIELD_OFFER::ADVANCED_MASK, 0x2000);
    advanced(AdvancedFlagField(220, 0x0400), FIELD_OFFER::ADVANCED_MASK, 0x0400);
    advanced(AdvancedFlagField(185, 0x1000), FIELD_OFFER::ADVANCED_MASK, 0x1000);
    advanced(ObjectFlagField(133, OF_SUPPORT), FIELD_OFFER::EDITABLE_FLAGS, OF_SUPPORT);

    const auto position = [&](EDITOR_FIELD field, std::uint32_t bits) {
        fields.push_back(
            OfferedWhen(FIELD_OFFER::EDITABLE_FLAGS, bits, OnPage(EDITOR_PAGE::POSITION, field)));
    };
    position(NoneOfField(23, "flags", ObjectFlagsAccess(), OF_FRAMED), OF_FRAMED);
    position(ObjectFlagField(24, OF_FRAMED), OF_FRAMED);
    position(NoneOfField(26, "flags", ObjectFlagsAccess(), OF_FRAME_AREA), OF_FRAME_AREA);
    position(ObjectFlagField(27, OF_FRAME_AREA), OF_FRAME_AREA);
    position(NoneOfField(29, "flags", ObjectFlagsAccess(), 0x0003), 0x0003);
    position(ObjectFlagField(30, 0x0001), 0x0003);
    position(ObjectFlagField(31, 0x0002), 0x0003);
    AddRegionFields(fields, 8, FIELD_OFFER::UNIT_PIXEL);
    AddRegionFields(fields, 13, FIELD_OFFER::UNIT_MINICELL);
    AddRegionFields(fields, 18, FIELD_OFFER::UNIT_CELL);
}
