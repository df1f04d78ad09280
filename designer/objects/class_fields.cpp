// The class tables: for every storable class, its class page's fields by number, then (for the
// classes that store the common record) the advanced and position pages' rows. A member that
// the class does not store (a decoration's name) has no member name, so the check of a page
// against the stored record knows that changing it leaves the record as it was.
#include "designer/objects/common_fields.hpp"
#include "designer/objects/field_access.hpp"
#include "designer/objects/field_table.hpp"

#include "controls/controls.hpp"
#include "framework/geometry.hpp"

namespace {

// ---- access shared by several classes

FIELD_ACCESS WindowFlags() {
    // The access treats the object as a UIW_WINDOW, so rows built on it belong only in the tables
    // of classes derived from it.
    return WordOf<UIW_WINDOW, &UIW_WINDOW::windowFlags>();
}

// Reads and writes go through the window's methods, not a data member. The cast is unchecked, so
// the row must belong to a class derived from UIW_WINDOW.
FIELD_ACCESS CompareName() {
    FIELD_ACCESS access;
    access.getText = [](UI_WINDOW_OBJECT* object) -> std::string {
        return static_cast<UIW_WINDOW*>(object)->CompareName();
    };
    access.setText = [](UI_WINDOW_OBJECT* object, const std::string& name) {
        static_cast<UIW_WINDOW*>(object)->SetCompareName(name.c_str());
    };
    return access;
}

// The largest length of a string or text, set through the class so its buffer follows.
template <typename C> FIELD_ACCESS MaxLength() {
    // Needs a class with a `maxLength` member and a SetText that takes a length as its second
    // argument; the string and text tables use it.
    FIELD_ACCESS access;
    access.getNumber = [](UI_WINDOW_OBJECT* object) -> long {
        return static_cast<C*>(object)->maxLength;
    };
    access.setNumber = [](UI_WINDOW_OBJECT* object, long length) {
        // No new text is passed, only the length. The rows that use this access limit it to 1 to
        // INT16_HIGH, so the narrowing from long loses nothing.
        static_cast<C*>(object)->SetText(nullptr, static_cast<std::int32_t>(length));
    };
    return access;
}

// The decimal places a real or big number keeps in the high byte of its field flags, one
// more than shown (0 there: as many as the value has).
template <typename C> FIELD_ACCESS DecimalPlaces() {
    FIELD_ACCESS access;
    access.getNumber = [](UI_WINDOW_OBJECT* object) -> long {
        // A high byte of 3 reads as 2 places, and a high byte of 0 as -1, which is why the rows
        // using this access accept -1 as their lowest number.
        return (static_cast<C*>(object)->fieldFlags >> 8) - 1;
    };
    access.setNumber = [](UI_WINDOW_OBJECT* object, long places) {
        auto& word = static_cast<C*>(object)->fieldFlags;
        // The low byte holds other flags of the same word and must survive the change. Places from
        // -1 to 254 become 0 to 255 and fill the high byte exactly; 255 would become 0x10000 and
        // be cut to 0.
        word = static_cast<std::uint16_t>((word & 0x00FF) | ((places + 1) << 8));
    };
    return access;
}

// The value travels through Query requests and not a member, so no cast to the integer class is
// needed.
FIELD_ACCESS IntegerValue() {
    FIELD_ACCESS access;
    access.getNumber = [](UI_WINDOW_OBJECT* object) -> long {
        // Starts at 0 so that a defined number is returned even when the request leaves it
        // unwritten.
        std::int32_t value = 0;
        object->Query(Q_GET_VALUE, &value, 0);
        return value;
    };
    access.setNumber = [](UI_WINDOW_OBJECT* object, long value) {
        // Query takes a pointer to the value, and a long may be wider than 32 bits, so a variable
        // of the exact type is needed.
        auto given = static_cast<std::int32_t>(value);
        object->Query(Q_SET_VALUE, &given, 0);
    };
    return access;
}

// Picks the access for the literal or the edit mask. The lambdas capture nothing, so both sides of
// each ?: convert to one function pointer type; letting them capture `literal` would stop this
// from compiling.
FIELD_ACCESS FormattedMask(bool literal) {
    FIELD_ACCESS access;
    access.getText = literal ? [](UI_WINDOW_OBJECT* object) -> std::string {
        return static_cast<UIW_FORMATTED_STRING*>(object)->literalMask;
    }
    : [](UI_WINDOW_OBJECT* object) -> std::string {
          return static_cast<UIW_FORMATTED_STRING*>(object)->editMask;
      };
    access.setText = literal ? [](UI_WINDOW_OBJECT* object, const std::string& mask) {
        auto* field = static_cast<UIW_FORMATTED_STRING*>(object);
        // std::string::copy writes no terminator, so the next statement adds it. A mask of 3
        // characters is ended at index 3 and a longer one is cut at FORMAT_MASK_LENGTH, so the
        // array needs one character more than that length.
        mask.copy(field->literalMask, FORMAT_MASK_LENGTH);
        field->literalMask[std::min<std::size_t>(mask.size(), FORMAT_MASK_LENGTH)] = '\0';
    } : [](UI_WINDOW_OBJECT* object, const std::string& mask) {
        auto* field = static_cast<UIW_FORMATTED_STRING*>(object);
        // The same cut and terminator as for the literal mask, written to the other array.
        mask.copy(field->editMask, FORMAT_MASK_LENGTH);
        field->editMask[std::min<std::size_t>(mask.size(), FORMAT_MASK_LENGTH)] = '\0';
    };
    return access;
}

// The combo box's own list: its name, number and window flags are the list's.
FIELD_ACCESS ComboListName() {
    // The list is an object held inside the combo box, so it is reached through the box and its
    // name is separate from the box's own, which has a NameField row.
    FIELD_ACCESS access;
    access.getText = [](UI_WINDOW_OBJECT* object) -> std::string {
        return static_cast<UIW_COMBO_BOX*>(object)->comboList.objectName;
    };
    access.setText = [](UI_WINDOW_OBJECT* object, const std::string& name) {
        // The name is given through StringID and not written into objectName directly.
        static_cast<UIW_COMBO_BOX*>(object)->comboList.StringID(name.c_str());
    };
    return access;
}

FIELD_ACCESS ComboListCompareName() {
    FIELD_ACCESS access;
    access.getText = [](UI_WINDOW_OBJECT* object) -> std::string {
        return static_cast<UIW_COMBO_BOX*>(object)->comboList.CompareName();
    };
    access.setText = [](UI_WINDOW_OBJECT* object, const std::string& name) {
        static_cast<UIW_COMBO_BOX*>(object)->comboList.SetCompareName(name.c_str());
    };
    return access;
}

// The list's number, not the box's.
FIELD_ACCESS ComboListNumber() {
    FIELD_ACCESS access;
    access.getNumber = [](UI_WINDOW_OBJECT* object) -> long {
        return static_cast<UIW_COMBO_BOX*>(object)->comboList.objectNumber;
    };
    access.setNumber = [](UI_WINDOW_OBJECT* object, long number) {
        // The stored number has 16 bits; the row's limits of 0 to 0xFEFF keep a larger value from
        // being cut here.
        static_cast<UIW_COMBO_BOX*>(object)->comboList.objectNumber =
            static_cast<std::uint16_t>(number);
    };
    return access;
}

// Gives the whole flag word; the masks of the rows in ComboBoxRows pick single bits out of it.
FIELD_ACCESS ComboListFlags() {
    FIELD_ACCESS access;
    access.getNumber = [](UI_WINDOW_OBJECT* object) -> long {
        return static_cast<UIW_COMBO_BOX*>(object)->comboList.windowFlags;
    };
    access.setNumber = [](UI_WINDOW_OBJECT* object, long flagWord) {
        static_cast<UIW_COMBO_BOX*>(object)->comboList.windowFlags =
            static_cast<std::uint16_t>(flagWord);
    };
    return access;
}

// The window's title object (a support object of class UIW_TITLE), or null.
UIW_BUTTON* TitleOf(const UI_WINDOW_OBJECT* object) {
    // The cast is unchecked: `object` must be a UIW_WINDOW or derived from it.
    const auto* window = static_cast<const UIW_WINDOW*>(object);
    // Takes the first support object with the title's class number. Each element of the list is
    // treated as a window object, and the class number, not the C++ type, tells the title from the
    // other decorations.
    for (UI_ELEMENT* element = window->supportList.First(); element; element = element->Next()) {
        auto* support = static_cast<UI_WINDOW_OBJECT*>(element);
        if (support->classNumber == ID_TITLE)
            return static_cast<UIW_BUTTON*>(support);
    }
    return nullptr;
}

// A window's title text is its title object's; a window without one offers no title field.
EDITOR_FIELD TitleField(int number) {
    // Neither function tests for a missing title, so both rely on the field being used only for
    // objects that pass `offeredTo` below.
    FIELD_ACCESS access;
    access.getText = [](UI_WINDOW_OBJECT* object) -> std::string {
        return TitleOf(object)->Text();
    };
    access.setText = [](UI_WINDOW_OBJECT* object, const std::string& text) {
        TitleOf(object)->SetText(text.c_str());
    };
    // The stored member is "objects" because the text belongs to the title, an object of its own,
    // and not to the window's own record.
    EDITOR_FIELD field = TextField(number, "objects", access);
    // Looks for the title each time it is asked, so the answer follows a title being added or
    // removed.
    field.offeredTo = [](const UI_WINDOW_OBJECT* object) { return TitleOf(object) != nullptr; };
    return field;
}

// A menu item's submenu: its name, number and window flags.
template <typename C> FIELD_ACCESS SubmenuName() {
    // C must hold its submenu as a member object called `submenu`. The name set here is the
    // submenu's; the item's own has a NameField row.
    FIELD_ACCESS access;
    access.getText = [](UI_WINDOW_OBJECT* object) -> std::string {
        return static_cast<C*>(object)->submenu.objectName;
    };
    access.setText = [](UI_WINDOW_OBJECT* object, const std::string& name) {
        static_cast<C*>(object)->submenu.StringID(name.c_str());
    };
    return access;
}

template <typename C> FIELD_ACCESS SubmenuNumber() {
    FIELD_ACCESS access;
    access.getNumber = [](UI_WINDOW_OBJECT* object) -> long {
        return static_cast<C*>(object)->submenu.objectNumber;
    };
    access.setNumber = [](UI_WINDOW_OBJECT* object, long number) {
        // Cut to 16 bits; the row using this access allows 0 to 0xFEFF, which fits.
        static_cast<C*>(object)->submenu.objectNumber = static_cast<std::uint16_t>(number);
    };
    return access;
}

// Gives the submenu's whole window flag word, from which the mask rows take their bits. This is
// not the flag word of the item itself.
template <typename C> FIELD_ACCESS SubmenuFlags() {
    FIELD_ACCESS access;
    access.getNumber = [](UI_WINDOW_OBJECT* object) -> long {
        return static_cast<C*>(object)->submenu.windowFlags;
    };
    access.setNumber = [](UI_WINDOW_OBJECT* object, long flagWord) {
        static_cast<C*>(object)->submenu.windowFlags = static_cast<std::uint16_t>(flagWord);
    };
    return access;
}

// ---- row lists

using ROWS = std::vector<EDITOR_FIELD>;

// One row of a flag table: the field's number on the page, how it reads the bits, and the bits
// themselves.
struct MASK_ROW {
    int number;
    FIELD_KIND kind;
    std::uint32_t mask;
};

// Check rows of one flag word.
void AddMasks(ROWS& rows, const char* member, FIELD_ACCESS access,
              std::initializer_list<MASK_ROW> masks) {
    // Every row gets its own copy of the access to the same word and differs only in number, kind
    // and mask. The rows are added after those already in the list.
    for (const MASK_ROW& row : masks)
        rows.push_back(MaskField(row.kind, row.number, member, access, row.mask));
}

// Short names that keep the mask tables below to one line a row.
constexpr FIELD_KIND FLAG = FIELD_KIND::FLAG;
constexpr FIELD_KIND NONE = FIELD_KIND::NONE_OF;

// The three 16-bit words stand side by side and the compiler cannot tell them apart, so their
// order matters: options, editable, advanced. `rows` comes by value, which lets several classes
// start from one list without sharing it.
EDITOR_CLASS Class(std::int16_t number, const char* name, std::uint16_t options,
                   std::uint16_t editable, std::uint16_t advanced, ROWS rows,
                   bool commonRecord = true) {
    // The common rows must be added before the list is moved into the result, and they follow the
    // class page's own rows.
    if (commonRecord)
        AddCommonFields(rows);
    return {number, name, options, editable, advanced, std::move(rows)};
}

// A decoration stores no common record: its name is shown, never stored.
EDITOR_FIELD UnstoredName(int number) {
    EDITOR_FIELD field = NameField(number);
    // A null member is what marks the field as not stored; everything else stays as NameField made
    // it.
    field.member = nullptr;
    return field;
}

// ---- the classes

ROWS ButtonRows() {
    ROWS rows = {
        TextField(2, "text", LabelOf<UIW_BUTTON>()),
        NumberField(4, "value", WordOf<UIW_BUTTON, &UIW_BUTTON::value>(), INT16_LOW, INT16_HIGH),
        NameField(9), HelpField(11)};
    // A NONE row's mask is the union of the flags it stands against: 18 has 0x0180 for rows 20
    // (0x0100) and 21 (0x0080), and 32 has 0x001A for 0x0002, 0x0010 and 0x0008. A flag added to
    // such a group must be added to the NONE mask as well. Where the group has one flag, as in 23
    // and 24, both rows carry the same bit.
    AddMasks(rows, "buttonFlags", WordOf<UIW_BUTTON, &UIW_BUTTON::buttonFlags>(),
             {{18, NONE, 0x0180},
              {20, FLAG, 0x0100},
              {21, FLAG, 0x0080},
              {23, NONE, 0x0020},
              {24, FLAG, 0x0020},
              {27, NONE, 0x0040},
              {26, FLAG, 0x0040},
              {30, NONE, 0x0001},
              {29, FLAG, 0x0001},
              {32, NONE, 0x001A},
              {33, FLAG, 0x0002},
              {34, FLAG, 0x0010},
              {35, FLAG, 0x0008},
              {19, FLAG, 0x0200},
              {37, FLAG, 0x0800}});
    return rows;
}

ROWS StringRows() {
    ROWS rows = {TextField(2, "text", LabelOf<UIW_STRING>()),
                 NumberField(4, "maxLength", MaxLength<UIW_STRING>(), 1, INT16_HIGH), NameField(6),
                 HelpField(8)};
    // Row 15 stands against rows 16 to 18: 0x0002, 0x0004 and 0x0008 together are 0x000E. Row 20
    // lies outside that group and is independent of it.
    AddMasks(rows, "stringFlags", WordOf<UIW_STRING, &UIW_STRING::stringFlags>(),
             {{20, FLAG, 0x0001},
              {16, FLAG, 0x0002},
              {17, FLAG, 0x0004},
              {18, FLAG, 0x0008},
              {15, NONE, 0x000E}});
    // Not a bit of stringFlags, so it cannot go into the mask table above.
    rows.push_back(ObjectFlagField(21, 0x0800));
    return rows;
}

ROWS FormattedStringRows() {
    // The member argument may name several stored members separated by a blank. The mask rows list
    // "text" too, as a new mask can change the stored text; leaving it out would make that change
    // look unrelated to the field.
    return {TextField(2, "text compressedText", LabelOf<UIW_FORMATTED_STRING>()),
            TextField(4, "editMask text", FormattedMask(false), FORMAT_MASK_LENGTH),
            TextField(6, "literalMask text", FormattedMask(true), FORMAT_MASK_LENGTH),
            NameField(8),
            HelpField(10),
            ObjectFlagField(21, 0x0800)};
}

ROWS TextRows() {
    // The first flag row works on the window's flag word, so UIW_TEXT is treated as a window here,
    // unlike the single-line string fields.
    return {TextField(2, "text", LabelOf<UIW_TEXT>()),
            NumberField(4, "maxLength", MaxLength<UIW_TEXT>(), 1, INT16_HIGH),
            NameField(6),
            HelpField(8),
            FlagField(18, "windowFlags", WindowFlags(), 0x0001),
            ObjectFlagField(98, 0x0800)};
}

// Shared by the value fields; C needs a `range` member that StringOf can read and write.
template <typename C> EDITOR_FIELD RangeField(int number) {
    return TextField(number, "range", StringOf<C, &C::range>());
}

// A value field stores its text as its format shows the value: the format's field flags and
// decimal places change the stored text with them.
ROWS DateRows() {
    ROWS rows = {RangeField<UIW_DATE>(4), NameField(6), HelpField(8)};
    // Row 25 covers 26 and 27 (0x0010 and 0x0020 make 0x0030), and row 29 covers 30 to 33 (0x0002,
    // 0x0004, 0x0008 and 0x0001 make 0x000F). The other rows use bits outside both groups.
    AddMasks(rows, "fieldFlags text", WordOf<UIW_DATE, &UIW_DATE::fieldFlags>(),
             {{15, FLAG, 0x0800},
              {16, FLAG, 0x0080},
              {17, FLAG, 0x0400},
              {18, FLAG, 0x0040},
              {19, FLAG, 0x0200},
              {20, FLAG, 0x0100},
              {21, FLAG, 0x1000},
              {22, FLAG, 0x4000},
              {25, NONE, 0x0030},
              {26, FLAG, 0x0010},
              {27, FLAG, 0x0020},
              {29, NONE, 0x000F},
              {30, FLAG, 0x0002},
              {31, FLAG, 0x0004},
              {32, FLAG, 0x0008},
              {33, FLAG, 0x0001}});
    rows.push_back(ObjectFlagField(23, 0x0800));
    return rows;
}

ROWS TimeRows() {
    ROWS rows = {RangeField<UIW_TIME>(4), NameField(6), HelpField(8)};
    // Three groups with a NONE row each: 96 (0x0600) against 19 and 20, 25 (0x0180) against 26 and
    // 27, and 29 (0x0030) against 30 and 31. The order of the rows does not follow the field
    // numbers.
    AddMasks(rows, "fieldFlags text", WordOf<UIW_TIME, &UIW_TIME::fieldFlags>(),
             {{15, FLAG, 0x0002},
              {16, FLAG, 0x0001},
              {17, FLAG, 0x0008},
              {18, FLAG, 0x0004},
              {21, FLAG, 0x0040},
              {22, FLAG, 0x0800},
              {96, NONE, 0x0600},
              {19, FLAG, 0x0400},
              {20, FLAG, 0x0200},
              {25, NONE, 0x0180},
              {26, FLAG, 0x0100},
              {27, FLAG, 0x0080},
              {29, NONE, 0x0030},
              {31, FLAG, 0x0010},
              {30, FLAG, 0x0020}});
    rows.push_back(ObjectFlagField(23, 0x0800));
    return rows;
}

ROWS BignumRows() {
    ROWS rows = {RangeField<UIW_BIGNUM>(7), NameField(9), HelpField(11),
                 NumberField(5, "fieldFlags text", DecimalPlaces<UIW_BIGNUM>(), -1, 254)};
    // These masks stay in the low byte of fieldFlags, because row 5 keeps the decimal places in
    // the high byte of the same word. A mask above 0x00FF would change the places.
    AddMasks(rows, "fieldFlags text", WordOf<UIW_BIGNUM, &UIW_BIGNUM::fieldFlags>(),
             {{18, FLAG, 0x0002}, {19, FLAG, 0x0004}, {20, FLAG, 0x0008}, {21, FLAG, 0x0010}});
    rows.push_back(ObjectFlagField(113, 0x0800));
    return rows;
}

ROWS IntegerRows() {
    // The limits are the full 32-bit range, matching the variable that IntegerValue passes to
    // Query.
    return {NumberField(2, "text", IntegerValue(), std::numeric_limits<std::int32_t>::min(),
                        std::numeric_limits<std::int32_t>::max()),
            RangeField<UIW_INTEGER>(4), NameField(6), HelpField(8), ObjectFlagField(15, 0x0800)};
}

ROWS RealRows() {
    // Rows 115 and 117 share fieldFlags: the places use the high byte and 0x0020 lies in the low
    // one, so neither disturbs the other.
    return {RangeField<UIW_REAL>(4),
            NameField(6),
            HelpField(8),
            NumberField(115, "fieldFlags text", DecimalPlaces<UIW_REAL>(), -1, 254),
            FlagField(117, "fieldFlags text", WordOf<UIW_REAL, &UIW_REAL::fieldFlags>(), 0x0020),
            ObjectFlagField(15, 0x0800)};
}

// M is a pointer to a member of the scroll information, so one template serves minimum, maximum
// and current. The write cuts to 16 bits, which the INT16 limits of the rows allow for.
template <auto M> FIELD_ACCESS ScrollValue() {
    FIELD_ACCESS access;
    access.getNumber = [](UI_WINDOW_OBJECT* object) -> long {
        return static_cast<UIW_SCROLL_BAR*>(object)->scroll.*M;
    };
    access.setNumber = [](UI_WINDOW_OBJECT* object, long value) {
        static_cast<UIW_SCROLL_BAR*>(object)->scroll.*M = static_cast<std::int16_t>(value);
    };
    return access;
}

ROWS ScrollBarRows() {
    ROWS rows = {NumberField(60, "minimum", ScrollValue<&UI_SCROLL_INFORMATION::minimum>(),
                             INT16_LOW, INT16_HIGH),
                 NumberField(61, "maximum", ScrollValue<&UI_SCROLL_INFORMATION::maximum>(),
                             INT16_LOW, INT16_HIGH),
                 NumberField(62, "current", ScrollValue<&UI_SCROLL_INFORMATION::current>(),
                             INT16_LOW, INT16_HIGH),
                 NameField(2), HelpField(4)};
    // The flags hold exactly one of these: a radio group over their four low bits.
    const FIELD_ACCESS scrollFlags = WordOf<UIW_SCROLL_BAR, &UIW_SCROLL_BAR::scrollFlags>();
    // A bar keeps its direction, and a corner stays a corner: the other direction's choices
    // are not offered, and the corner is never one.
    using OFFERED = bool (*)(const UI_WINDOW_OBJECT*);
    // Offered unless the bar is a corner or vertical. It tests for the opposite direction, not its
    // own, so a bar with neither direction set is offered both sets of choices.
    const OFFERED horizontal = [](const UI_WINDOW_OBJECT* object) {
        return !(static_cast<const UIW_SCROLL_BAR*>(object)->scrollFlags &
                 (SBF_CORNER | SBF_VERTICAL));
    };
    const OFFERED vertical = [](const UI_WINDOW_OBJECT* object) {
        return !(static_cast<const UIW_SCROLL_BAR*>(object)->scrollFlags &
                 (SBF_CORNER | SBF_HORIZONTAL));
    };
    // The corner keeps its row in the table although it cannot be chosen.
    const OFFERED never = [](const UI_WINDOW_OBJECT*) { return false; };
    // The lambdas above capture nothing and so convert to plain function pointers, which lets each
    // row carry its own condition.
    const struct {
        int number;
        std::uint16_t choice;
        OFFERED offered;
    } choices[] = {{140, SBF_SLIDER | SBF_VERTICAL, vertical},
                   {15, SBF_SLIDER | SBF_HORIZONTAL, horizontal},
                   {11, SBF_VERTICAL, vertical},
                   {12, SBF_HORIZONTAL, horizontal},
                   {13, SBF_CORNER, never}};
    for (const auto& choice : choices) {
        // The mask covers the whole group and the last argument is this row's value within it. One
        // bit would not do: rows 140 and 11 both contain SBF_VERTICAL and differ in SBF_SLIDER.
        EDITOR_FIELD field = MaskField(FIELD_KIND::CHOICE, choice.number, "scrollFlags",
                                       scrollFlags, 0x000F, choice.choice);
        field.offeredTo = choice.offered;
        rows.push_back(field);
    }
    return rows;
}

ROWS ComboBoxRows() {
    // Every row but the last two names "comboList" as its member, since the edit lands in the list
    // held by the box. Rows 7 and 9 are both names: 7 is the list's, 9 the box's own.
    ROWS rows = {TextField(194, "comboList", ComboListCompareName()),
                 TextField(7, "comboList", ComboListName(), UI_WINDOW_OBJECT::NAME_LENGTH),
                 NumberField(237, "comboList", ComboListNumber(), 0, 0xFEFF), NameField(9),
                 HelpField(11)};
    AddMasks(rows, "comboList", ComboListFlags(),
             {{17, FLAG, 0x0008}, {18, FLAG, 0x0004}, {19, FLAG, 0x0001}});
    return rows;
}

ROWS SpinControlRows() {
    // The step may be negative or zero as far as these limits go; they only keep it within 32
    // bits.
    return {NumberField(5, "spinDelta", WordOf<UIW_SPIN_CONTROL, &UIW_SPIN_CONTROL::spinDelta>(),
                        std::numeric_limits<std::int32_t>::min(),
                        std::numeric_limits<std::int32_t>::max()),
            NameField(7), HelpField(9), FlagField(171, "windowFlags", WindowFlags(), 0x0001)};
}

// Both list classes have the same kinds of rows under different field numbers, so the numbers are
// parameters. All three are plain ints: a swap of compare, name and help would compile and
// misplace the fields.
ROWS ListRows(int compare, int name, int help, std::initializer_list<MASK_ROW> masks) {
    ROWS rows = {TextField(compare, "compareName", CompareName()), NameField(name),
                 HelpField(help)};
    AddMasks(rows, "windowFlags", WindowFlags(), masks);
    return rows;
}

ROWS HzListRows() {
    // The same six window flags, in the same order, as in VtListRows; only the field numbers
    // differ.
    ROWS rows = ListRows(195, 6, 8,
                         {{17, FLAG, 0x0008},
                          {18, FLAG, 0x0004},
                          {19, FLAG, 0x0001},
                          {20, FLAG, 0x0020},
                          {21, FLAG, 0x0010},
                          {22, FLAG, 0x0002}});
    // Only the horizontal list adds a cell size. Both numbers start at 1, which rules out an empty
    // cell.
    rows.push_back(
        NumberField(2, "itemWidth", WordOf<UIW_HZ_LIST, &UIW_HZ_LIST::itemWidth>(), 1, INT16_HIGH));
    rows.push_back(NumberField(4, "itemHeight", WordOf<UIW_HZ_LIST, &UIW_HZ_LIST::itemHeight>(), 1,
                               INT16_HIGH));
    return rows;
}

ROWS VtListRows() {
    return ListRows(126, 2, 4,
                    {{13, FLAG, 0x0008},
                     {14, FLAG, 0x0004},
                     {15, FLAG, 0x0001},
                     {16, FLAG, 0x0020},
                     {17, FLAG, 0x0010},
                     {18, FLAG, 0x0002}});
}

// For classes whose page has a name, a help field and window flags; unlike ListRows it adds no
// compare name.
ROWS NameHelpFlags(int name, int help, std::initializer_list<MASK_ROW> masks) {
    ROWS rows = {NameField(name), HelpField(help)};
    AddMasks(rows, "windowFlags", WindowFlags(), masks);
    return rows;
}

// The rows both menu items have: text, value, name, help and their submenu's window flags.
template <typename C> ROWS ItemRows() {
    // Text and value are reached through UIW_BUTTON, so C must derive from it; only the submenu
    // rows depend on C itself.
    ROWS rows = {
        TextField(2, "text", LabelOf<UIW_BUTTON>()),
        NumberField(4, "value", WordOf<UIW_BUTTON, &UIW_BUTTON::value>(), INT16_LOW, INT16_HIGH),
        NameField(6), HelpField(8)};
    // These bits belong to the submenu's window flags, so the stored member is "submenu" and not a
    // flag word of the item.
    AddMasks(rows, "submenu", SubmenuFlags<C>(),
             {{15, FLAG, WF_AUTO_SORT}, {17, FLAG, WF_NO_WRAP}, {18, FLAG, WF_MULTIPLE_SELECT}});
    return rows;
}

ROWS PopUpItemRows() {
    ROWS rows = ItemRows<UIW_POP_UP_ITEM>();
    // The pop-up item alone also shows its submenu's name and number; the pull-down item uses
    // ItemRows as it stands.
    rows.push_back(
        TextField(196, "submenu", SubmenuName<UIW_POP_UP_ITEM>(), UI_WINDOW_OBJECT::NAME_LENGTH));
    rows.push_back(NumberField(206, "submenu", SubmenuNumber<UIW_POP_UP_ITEM>(), 0, 0xFEFF));
    // Row 22 stands against the eight rows after it: 0x0800 and the bits 0x0002 to 0x0080 add up
    // to 0x08FE. Rows 19, 20 and 121 (0x0100, 0x0200 and 0x0001) are outside the group and can be
    // combined with any of them.
    AddMasks(rows, "itemFlags", WordOf<UIW_POP_UP_ITEM, &UIW_POP_UP_ITEM::itemFlags>(),
             {{19, FLAG, 0x0100},
              {20, FLAG, 0x0200},
              {121, FLAG, 0x0001},
              {22, NONE, 0x08FE},
              {162, FLAG, 0x0800},
              {23, FLAG, 0x0002},
              {24, FLAG, 0x0004},
              {25, FLAG, 0x0008},
              {26, FLAG, 0x0010},
              {27, FLAG, 0x0020},
              {28, FLAG, 0x0040},
              {29, FLAG, 0x0080}});
    return rows;
}

ROWS GroupRows() {
    ROWS rows = {TextField(2, "text", LabelOf<UIW_GROUP>()), NameField(4), HelpField(6)};
    AddMasks(rows, "windowFlags", WindowFlags(),
             {{10, FLAG, 0x0020}, {11, FLAG, 0x0002}, {90, FLAG, 0x0001}});
    return rows;
}

ROWS IconRows() {
    ROWS rows = {TextField(2, "text", LabelOf<UIW_ICON>()), NameField(7), HelpField(9)};
    // Both rows look at the same bit from opposite sides, so the two states of one flag appear as
    // two choices.
    AddMasks(rows, "iconFlags", WordOf<UIW_ICON, &UIW_ICON::iconFlags>(),
             {{16, NONE, 0x0001}, {17, FLAG, 0x0001}});
    return rows;
}

ROWS TableRows() {
    return {
        NameField(5), HelpField(7),
        FlagField(49, "tableFlags", WordOf<UIW_TABLE, &UIW_TABLE::tableFlags>(), 0x0001),
        NumberField(162, "columns", WordOf<UIW_TABLE, &UIW_TABLE::columns>(), 1, INT16_HIGH),
        NumberField(164, "recordSize", WordOf<UIW_TABLE, &UIW_TABLE::recordSize>(), 1, INT16_HIGH)};
}

ROWS WindowRows() {
    // The title row comes with its own condition and is not offered for a window without a title
    // object. Row 20 stands against rows 21 and 22 below, whose 0x4000 and 0x8000 make 0xC000.
    ROWS rows = {TitleField(2), NameField(7), HelpField(9), AdvancedNoneOfField(20, 0xC000)};
    // The first element spells out std::pair because the list's type is deduced from it; the bare
    // braces after it could not give one. Its masks are ints, hence the cast.
    for (auto [number, mask] : {std::pair{21, 0x4000},
                                {22, 0x8000},
                                {155, 0x0004},
                                {156, 0x0010},
                                {170, 0x0020},
                                {28, 0x0040},
                                {29, 0x0080},
                                {30, 0x0100},
                                {31, 0x0200}})
        rows.push_back(AdvancedFlagField(number, static_cast<std::uint16_t>(mask)));
    // A second flag word: the same bit value can occur here and in the loop above, as 0x0010 does
    // in rows 27 and 156, without the two fields touching each other.
    AddMasks(rows, "windowFlags", WindowFlags(),
             {{24, FLAG, 0x0008}, {25, FLAG, 0x0002}, {27, FLAG, 0x0010}, {288, FLAG, 0x0020}});
    return rows;
}

ROWS TableRecordRows() {
    // A record has no help row, and its three flags are window flags although it is listed among
    // the table classes.
    ROWS rows = {NameField(2)};
    AddMasks(rows, "windowFlags", WindowFlags(),
             {{24, FLAG, 0x0020}, {25, FLAG, 0x0002}, {26, FLAG, 0x0001}});
    return rows;
}

std::vector<EDITOR_CLASS> MakeClasses() {
    // Shared by the border and the maximize and minimize buttons; each Class call receives its own
    // copy. Classes that pass `false` have all three words 0, but the reverse does not hold: the
    // pop-up and pull-down menus have zero words and still store the common record.
    const ROWS nameOnly = {UnstoredName(2)};
    return {
        Class(ID_BORDER, UIW_BORDER::_className, 0, 0, 0, nameOnly, false),
        Class(ID_BUTTON, UIW_BUTTON::_className, 0x0007, 0x164F, 0x3402, ButtonRows()),
        Class(ID_DATE, UIW_DATE::_className, 0x0007, 0x1FDF, 0x3402, DateRows()),
        Class(ID_FORMATTED_STRING, UIW_FORMATTED_STRING::_className, 0x0007, 0x1FDF, 0x3402,
              FormattedStringRows()),
        Class(ID_ICON, UIW_ICON::_className, 0x0007, 0x144F, 0x3402, IconRows()),
        Class(ID_INTEGER, UIW_INTEGER::_className, 0x0007, 0x1FDF, 0x3402, IntegerRows()),
        Class(ID_MAXIMIZE_BUTTON, UIW_MAXIMIZE_BUTTON::_className, 0, 0, 0, nameOnly, false),
        Class(ID_MINIMIZE_BUTTON, UIW_MINIMIZE_BUTTON::_className, 0, 0, 0, nameOnly, false),
        Class(ID_PROMPT, UIW_PROMPT::_className, 0x0003, 0x1047, 0,
              {TextField(2, "text", LabelOf<UIW_PROMPT>()), NameField(4)}),
        Class(ID_REAL, UIW_REAL::_className, 0x0007, 0x1FDF, 0x3402, RealRows()),
        Class(ID_STRING, UIW_STRING::_className, 0x0007, 0x1FDF, 0x3402, StringRows()),
        Class(ID_TEXT, UIW_TEXT::_className, 0x0007, 0x1FDF, 0x3402, TextRows()),
        Class(ID_TIME, UIW_TIME::_className, 0x0007, 0x1FDF, 0x3402, TimeRows()),
        Class(ID_TITLE, UIW_TITLE::_className, 0, 0, 0,
              {TextField(2, "text", LabelOf<UIW_BUTTON>()), UnstoredName(4)}, false),
        Class(ID_POP_UP_ITEM, UIW_POP_UP_ITEM::_className, 0x0004, 0x0400, 0, PopUpItemRows()),
        Class(ID_GROUP, UIW_GROUP::_className, 0x0007, 0x1644, 0x3402, GroupRows()),
        Class(ID_BIGNUM, UIW_BIGNUM::_className, 0x0007, 0x1FDF, 0x3402, BignumRows()),
        Class(ID_POP_UP_MENU, UIW_POP_UP_MENU::_className, 0, 0, 0,
              NameHelpFlags(2, 4, {{8, FLAG, 0x0008}})),
        Class(ID_PULL_DOWN_ITEM, UIW_PULL_DOWN_ITEM::_className, 0x0004, 0x0400, 0,
              ItemRows<UIW_PULL_DOWN_ITEM>()),
        Class(ID_PULL_DOWN_MENU, UIW_PULL_DOWN_MENU::_className, 0, 0, 0,
              NameHelpFlags(2, 4, {{10, FLAG, 0x0008}})),
        Class(ID_SCROLL_BAR, UIW_SCROLL_BAR::_className, 0x0007, 0x1444, 0x0002, ScrollBarRows()),
        Class(ID_SYSTEM_BUTTON, UIW_SYSTEM_BUTTON::_className, 0, 0, 0,
              {UnstoredName(2),
               FlagField(5, "systemFlags menu",
                         WordOf<UIW_SYSTEM_BUTTON, &UIW_SYSTEM_BUTTON::systemFlags>(), 0x0001)},
              false),
        Class(ID_WINDOW, UIW_WINDOW::_className, 0x0007, 0x1444, 0x37F4, WindowRows()),
        Class(ID_COMBO_BOX, UIW_COMBO_BOX::_className, 0x0007, 0x1FD3, 0x3402, ComboBoxRows()),
        Class(ID_TOOL_BAR, UIW_TOOL_BAR::_className, 0x0007, 0x1460, 0x0002,
              NameHelpFlags(2, 4, {{8, FLAG, 0x0002}, {9, FLAG, 0x0001}})),
        Class(ID_VT_LIST, UIW_VT_LIST::_className, 0x0007, 0x1644, 0x3402, VtListRows()),
        Class(ID_HZ_LIST, UIW_HZ_LIST::_className, 0x0007, 0x1644, 0x3402, HzListRows()),
        Class(ID_TABLE, UIW_TABLE::_className, 0x0007, 0x165C, 0x0002, TableRows()),
        Class(ID_TABLE_RECORD, UIW_TABLE_RECORD::_className, 0x0004, 0x1040, 0, TableRecordRows()),
        Class(ID_STATUS_BAR, UIW_STATUS_BAR::_className, 0x0002, 0x1060, 0,
              {NumberField(2, "barHeight", WordOf<UIW_STATUS_BAR, &UIW_STATUS_BAR::barHeight>(), 1,
                           INT16_HIGH),
               NameField(4), HelpField(6)}),
        Class(ID_SPIN_CONTROL, UIW_SPIN_CONTROL::_className, 0x0007, 0x1FDC, 0x3402,
              SpinControlRows()),
        Class(ID_NOTEBOOK, UIW_NOTEBOOK::_className, 0x0007, 0x0404, 0x0002,
              {NameField(2), HelpField(4)}),
        Class(ID_TABLE_HEADER, UIW_TABLE_HEADER::_className, 0x0004, 0x1040, 0, {NameField(2)}),
        Class(ID_GEOMETRY_MANAGER, UI_GEOMETRY_MANAGER::_className, 0x0000, 0x0020, 0,
              {NameField(6)}),
    };
}

} // namespace

const std::vector<EDITOR_CLASS>& VSK_EditorClasses() {
    // Built on the first call and kept for the rest of the program. The language runs this
    // initialisation once even when several threads arrive together. The vector is const, so
    // pointers to its elements stay valid.
    static const std::vector<EDITOR_CLASS> classes = MakeClasses();
    return classes;
}

const EDITOR_CLASS* VSK_EditorClassOf(const UI_WINDOW_OBJECT* object) {
    // A check box or radio button is a button with a style of its own.
    const std::int16_t number =
        object->classNumber == ID_CHECK_BOX || object->classNumber == ID_RADIO_BUTTON
            ? ID_BUTTON
            : object->classNumber;
    // A plain search by class number; the first match wins, so a second entry with the same number
    // would never be found.
    for (const EDITOR_CLASS& editorClass : VSK_EditorClasses())
        if (editorClass.classNumber == number)
            return &editorClass;
    // A class without a table gives null, which callers must test for before using the result.
    return nullptr;
}
