/*
 * Translates one stored window record between its bytes and JSON, steered by the table classForms,
 * which gives each class number its name, its field list and a way to make a fresh object.
 * DecodeWindow reads the scale, then DecodeObject and DecodeFields call each other down the tree
 * of children and menus. EncodeWindow takes the same path through EncodeObject and EncodeFields,
 * but first completes each classed object with WithDefaults. Those defaults come from decoding
 * what a new object stores, so encoding depends on the decoding half. READER and WRITER carry
 * position and a sticky failure flag, which must be checked before a result is used.
 */
#include "tools/textform/window_record.hpp"

#include "controls/controls.hpp"
#include "controls/object_table.hpp"
#include "framework/geometry.hpp"
#include "storage/object.hpp"

#include <algorithm>
#include <cassert>
#include <map>
#include <memory>
#include <utility>

namespace vesk::textform {

using nlohmann::json;

namespace {

// ---- flag names

using FLAG_NAMES = std::vector<std::pair<const char*, std::uint16_t>>;

// The strings are part of the text form: WRITER::Flags compares them exactly, so renaming one
// makes forms dumped earlier fail with an unknown flag. Adding an entry is milder: a word dumped
// as a number until then is dumped as names, and the number is still accepted when building. Names
// are listed in table order.
const FLAG_NAMES objectFlagNames = {
    {"OF_CENTERED", OF_CENTERED},
    {"OF_RIGHT_ALIGNED", OF_RIGHT_ALIGNED},
    {"OF_FRAMED", OF_FRAMED},
    {"OF_STATIC_TEXT", OF_STATIC_TEXT},
    {"OF_READ_ONLY", OF_READ_ONLY},
    {"OF_SUPPORT", OF_SUPPORT},
    {"OF_MINICELL", OF_MINICELL},
    {"OF_UNANSWERED_AT_START", OF_UNANSWERED_AT_START},
    {"OF_INVALID_AT_START", OF_INVALID_AT_START},
    {"OF_FRAME_AREA", OF_FRAME_AREA},
    {"OF_NON_SELECTABLE", OF_NON_SELECTABLE},
    {"OF_SELECT_ALL_ON_ENTRY", OF_SELECT_ALL_ON_ENTRY},
    {"OF_PIXEL", OF_PIXEL},
};
const FLAG_NAMES advancedFlagNames = {{"AF_NON_CURRENT", AF_NON_CURRENT},
                                      {"AF_ROOT_BOUNDARY", AF_ROOT_BOUNDARY}};
const FLAG_NAMES windowFlagNames = {
    {"WF_NO_WRAP", WF_NO_WRAP},
    {"WF_MULTIPLE_SELECT", WF_MULTIPLE_SELECT},
    {"WF_OWNER_DRAW", WF_OWNER_DRAW},
    {"WF_AUTO_SORT", WF_AUTO_SORT},
    {"WF_MENU", WF_MENU},
    {"WF_AUTO_SELECT", WF_AUTO_SELECT},
    {"WF_NO_SCROLL_UPDATE", WF_NO_SCROLL_UPDATE},
};
// Serves two words, attachFlags of an attachment and relativeFlags of a relative constraint, so a
// name added here is written and accepted in both.
const FLAG_NAMES attachFlagNames = {
    {"AT_LEFT", AT_LEFT},         {"AT_TOP", AT_TOP},           {"AT_RIGHT", AT_RIGHT},
    {"AT_BOTTOM", AT_BOTTOM},     {"AT_OPPOSITE", AT_OPPOSITE}, {"AT_STRETCH", AT_STRETCH},
    {"RC_CENTER_X", RC_CENTER_X}, {"RC_CENTER_Y", RC_CENTER_Y},
};
const FLAG_NAMES dimensionFlagNames = {{"DM_HEIGHT", DM_HEIGHT}, {"DM_WIDTH", DM_WIDTH}};

// Names when every set bit has one, else the number.
json FlagsToForm(std::uint16_t value, const FLAG_NAMES& names) {
    // A word of 0 gives the empty list, which Flags() turns back into 0. With dimensionFlagNames,
    // a word holding just the DM_WIDTH bit gives ["DM_WIDTH"].
    json list = json::array();
    std::uint16_t rest = value;
    for (const auto& [name, bit] : names)
        if (value & bit) {
            list.push_back(name);
            // What stays in rest after the loop are the bits no table entry covers.
            rest = static_cast<std::uint16_t>(rest & ~bit);
        }
    // With a bit left over, the names collected so far are dropped and the whole word is given as
    // a number, since a list could not carry the unnamed bit back.
    return rest ? json(value) : list;
}

const FLAG_NAMES buttonFlagNames = {
    {"BF_NO_TOGGLE", BF_NO_TOGGLE},
    {"BF_DOWN_CLICK", BF_DOWN_CLICK},
    {"BF_AUTO_REPEAT", BF_AUTO_REPEAT},
    {"BF_DOUBLE_CLICK", BF_DOUBLE_CLICK},
    {"BF_FLAT", BF_FLAT},
    {"BF_CHECK_BOX", BF_CHECK_BOX},
    {"BF_RADIO_BUTTON", BF_RADIO_BUTTON},
    {"BF_SEND_MESSAGE", BF_SEND_MESSAGE},
    {"BF_STATIC_BITMAP", BF_STATIC_BITMAP},
    {"BF_DEFAULT", BF_DEFAULT},
};
const FLAG_NAMES itemFlagNames = {
    {"MI_SEPARATOR", MI_SEPARATOR},
    {"MI_MAXIMIZE", MI_MAXIMIZE},
    {"MI_MINIMIZE", MI_MINIMIZE},
    {"MI_MOVE", MI_MOVE},
    {"MI_SIZE", MI_SIZE},
    {"MI_SWITCH_TO", MI_SWITCH_TO},
    {"MI_RESTORE", MI_RESTORE},
    {"MI_CLOSE", MI_CLOSE},
    {"MI_CHECK_MARK", MI_CHECK_MARK},
    {"MI_SEND_MESSAGE", MI_SEND_MESSAGE},
    {"MI_DISABLED", MI_DISABLED},
};
const FLAG_NAMES stringFlagNames = {
    {"STRING_BLANKS_TO_UNDERSCORES", STRING_BLANKS_TO_UNDERSCORES},
    {"STRING_FORCE_SMALL", STRING_FORCE_SMALL},
    {"STRING_FORCE_CAPITAL", STRING_FORCE_CAPITAL},
    {"STRING_HIDDEN", STRING_HIDDEN},
};
const FLAG_NAMES iconFlagNames = {{"IF_MINIMIZE_ICON", IF_MINIMIZE_ICON},
                                  {"IF_STATIC_ICON", IF_STATIC_ICON}};
const FLAG_NAMES systemFlagNames = {{"SYF_GENERIC", SYF_GENERIC}};
const FLAG_NAMES scrollFlagNames = {{"SBF_CORNER", SBF_CORNER},
                                    {"SBF_VERTICAL", SBF_VERTICAL},
                                    {"SBF_HORIZONTAL", SBF_HORIZONTAL},
                                    {"SBF_SLIDER", SBF_SLIDER}};
const FLAG_NAMES dateFlagNames = {
    {"DATE_ORDER_MDY", DATE_ORDER_MDY},
    {"DATE_ORDER_DMY", DATE_ORDER_DMY},
    {"DATE_ORDER_YMD", DATE_ORDER_YMD},
    {"DATE_BLANKS_DMY", DATE_BLANKS_DMY},
    {"DATE_DASHES", DATE_DASHES},
    {"DATE_SLASHES", DATE_SLASHES},
    {"DATE_NAMED_MONTH", DATE_NAMED_MONTH},
    {"DATE_WITH_WEEKDAY", DATE_WITH_WEEKDAY},
    {"DATE_CAPITALS", DATE_CAPITALS},
    {"DATE_TWO_DIGIT_YEAR", DATE_TWO_DIGIT_YEAR},
    {"DATE_ABBREVIATED_MONTH", DATE_ABBREVIATED_MONTH},
    {"DATE_ABBREVIATED_WEEKDAY", DATE_ABBREVIATED_WEEKDAY},
    {"DATE_PAD_ZEROS", DATE_PAD_ZEROS},
    {"DATE_TODAY_WHEN_EMPTY", DATE_TODAY_WHEN_EMPTY},
};
const FLAG_NAMES timeFlagNames = {
    {"TIME_WITH_SECONDS", TIME_WITH_SECONDS},
    {"TIME_WITH_HUNDREDTHS", TIME_WITH_HUNDREDTHS},
    {"TIME_NO_HOUR", TIME_NO_HOUR},
    {"TIME_NO_MINUTE", TIME_NO_MINUTE},
    {"TIME_12_HOUR", TIME_12_HOUR},
    {"TIME_24_HOUR", TIME_24_HOUR},
    {"TIME_PAD_ZEROS", TIME_PAD_ZEROS},
    {"TIME_COLONS", TIME_COLONS},
    {"TIME_NO_SEPARATOR", TIME_NO_SEPARATOR},
    {"TIME_CAPITALS", TIME_CAPITALS},
    {"TIME_SMALL_LETTERS", TIME_SMALL_LETTERS},
    {"TIME_NOW_WHEN_EMPTY", TIME_NOW_WHEN_EMPTY},
};
const FLAG_NAMES realFlagNames = {{"NUMBER_EXPONENT", NUMBER_EXPONENT}};
const FLAG_NAMES bignumFlagNames = {{"NUMBER_CURRENCY", NUMBER_CURRENCY},
                                    {"NUMBER_PARENTHESES", NUMBER_PARENTHESES},
                                    {"NUMBER_GROUPING", NUMBER_GROUPING},
                                    {"NUMBER_PERCENT", NUMBER_PERCENT}};
const FLAG_NAMES tableFlagNames = {{"TF_FRAMED", TF_FRAMED}};
const FLAG_NAMES headerFlagNames = {{"TH_FRAMED", TH_FRAMED},
                                    {"TH_CORNER", TH_CORNER},
                                    {"TH_COLUMN", TH_COLUMN},
                                    {"TH_ROW", TH_ROW}};

// ---- the records, one description per class
//
// Each class's record is a list of fields in stored order; decoding and encoding both walk the
// same list, so the two directions cannot disagree.

enum FIELD_KIND {
    COMMON,      // the common record of every window object, its fields at the object's level
    UNSIGNED,    // 16-bit unsigned
    SIGNED,      // 16-bit signed
    SIGNED32,    // 32-bit signed
    TEXT,        // a string
    FLAGS,       // 16-bit flag word, by its constant names
    CHILDREN,    // a 16-bit count, then each object with its class number
    CHILD,       // one object with its class number (a spin control's field)
    CONSTRAINTS, // a geometry manager's constraints
    MENU,        // a window record without class number (a submenu, a combo box's list)
    // The bit is taken from the latest FLAGS field of the same list, so this kind has to stand
    // after one, as "menu" stands after "systemFlags". With the bit set the record holds no bytes
    // for the menu and the JSON has no key for it.
    MENU_UNLESS, // MENU, unless the flag word before it has bit 0x0001 (the system menu)
};

// One step of a record. The name is the JSON key, and it stays empty for COMMON, whose fields go
// straight into the object under keys of their own.
struct FIELD {
    const char* name;
    FIELD_KIND kind;
    // Must be set for FLAGS: both DecodeFields and EncodeFields dereference it without a test. The
    // other kinds leave it null.
    const FLAG_NAMES* names = nullptr;
};
using FIELDS = std::vector<FIELD>;

// Beside the classes that list it, this describes the records of kind MENU, which carry no class
// number. A change here therefore moves the bytes of submenus and combo box lists as well.
const FIELDS windowFields = {{"", COMMON},
                             {"objects", CHILDREN},
                             {"windowFlags", FLAGS, &windowFlagNames},
                             {"compareName", TEXT}};

// Concatenates field lists by copying them while the static tables are being initialized. The
// lists passed in must be defined above their use in this source, or they would still be empty
// when copied.
FIELDS Join(std::initializer_list<FIELDS> parts) {
    FIELDS joined;
    for (const FIELDS& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

const FIELDS buttonFields = {{"", COMMON},      {"buttonFlags", FLAGS, &buttonFlagNames},
                             {"value", SIGNED}, {"depth", SIGNED},
                             {"text", TEXT},    {"bitmapName", TEXT}};
const FIELDS tableFields = {
    {"tableFlags", FLAGS, &tableFlagNames}, {"columns", SIGNED}, {"recordSize", SIGNED}};
// The start of the string, date, time, integer, real, bignum and formatted string records; Join
// puts each class's own fields behind it, so a field added here shifts all of them.
const FIELDS stringFields = {
    {"", COMMON}, {"stringFlags", FLAGS, &stringFlagNames}, {"maxLength", SIGNED}, {"text", TEXT}};

// A new object of the class, made with its ordinary constructor: what a field left out of the
// text form takes is what this object stores.
using PROTOTYPE = std::unique_ptr<UI_WINDOW_OBJECT>;

// A menu item made without a text is a separator (not selectable): the prototype of the items
// is made with a text, which is then taken away, so that an item given its text and nothing
// else is a plain item.
PROTOTYPE ItemPrototype(UIW_BUTTON* item) {
    // The returned pointer takes ownership of the item passed in.
    item->SetText("");
    return PROTOTYPE(item);
}

// Everything the two directions need to know about a class. The name is the value of "class" in
// the JSON and the number is the 16-bit word stored ahead of a child's record.
struct CLASS_FORM {
    const char* name;
    std::int16_t number;
    PROTOTYPE (*prototype)(); // null for the constraints, which are no window objects
    // An empty list means that the class stores nothing of its own: a border in a list of children
    // is its class number and no further bytes.
    FIELDS fields;
};

// To add a class, list its fields exactly in the order its StoreRecord writes them; DefaultsOf
// asserts that the list consumes the prototype's whole record. The constraint rows at the end have
// no fields because DecodeConstraint and EncodeConstraint handle them by hand; they are here so
// that their names and numbers can be looked up. This table copies the field lists above, so it
// must stay below them.
const std::vector<CLASS_FORM> classForms = {
    {"UI_WINDOW_OBJECT",
     ID_WINDOW_OBJECT,
     [] { return PROTOTYPE(new UI_WINDOW_OBJECT(0, 0, 1, 1, OF_NO_FLAGS, AF_NO_FLAGS)); },
     {{"", COMMON}}},
    {"UIW_WINDOW", ID_WINDOW, [] { return PROTOTYPE(new UIW_WINDOW(0, 0, 1, 1)); }, windowFields},
    {"UI_GEOMETRY_MANAGER",
     ID_GEOMETRY_MANAGER,
     [] { return PROTOTYPE(new UI_GEOMETRY_MANAGER); },
     {{"", COMMON}, {"constraints", CONSTRAINTS}}},
    {"UIW_BORDER", ID_BORDER, [] { return PROTOTYPE(new UIW_BORDER); }, {}},
    {"UIW_BUTTON", ID_BUTTON, [] { return PROTOTYPE(new UIW_BUTTON(0, 0, 1, "")); }, buttonFields},
    {"UIW_TITLE", ID_TITLE, [] { return PROTOTYPE(new UIW_TITLE("")); }, {{"text", TEXT}}},
    {"UIW_MAXIMIZE_BUTTON",
     ID_MAXIMIZE_BUTTON,
     [] { return PROTOTYPE(new UIW_MAXIMIZE_BUTTON); },
     {}},
    {"UIW_MINIMIZE_BUTTON",
     ID_MINIMIZE_BUTTON,
     [] { return PROTOTYPE(new UIW_MINIMIZE_BUTTON); },
     {}},
    {"UIW_SYSTEM_BUTTON",
     ID_SYSTEM_BUTTON,
     [] { return PROTOTYPE(new UIW_SYSTEM_BUTTON); },
     {{"systemFlags", FLAGS, &systemFlagNames}, {"menu", MENU_UNLESS}}},
    {"UIW_ICON",
     ID_ICON,
     [] { return PROTOTYPE(new UIW_ICON(0, 0, "")); },
     {{"", COMMON}, {"iconFlags", FLAGS, &iconFlagNames}, {"text", TEXT}, {"iconName", TEXT}}},
    {"UIW_POP_UP_MENU", ID_POP_UP_MENU,
     [] { return PROTOTYPE(new UIW_POP_UP_MENU(0, 0, WF_NO_FLAGS)); }, windowFields},
    {"UIW_PULL_DOWN_MENU", ID_PULL_DOWN_MENU, [] { return PROTOTYPE(new UIW_PULL_DOWN_MENU(0)); },
     windowFields},
    {"UIW_POP_UP_ITEM", ID_POP_UP_ITEM, [] { return ItemPrototype(new UIW_POP_UP_ITEM("-")); },
     Join({buttonFields, {{"itemFlags", FLAGS, &itemFlagNames}, {"submenu", MENU}}})},
    {"UIW_PULL_DOWN_ITEM", ID_PULL_DOWN_ITEM,
     [] { return ItemPrototype(new UIW_PULL_DOWN_ITEM("-")); },
     Join({buttonFields, {{"submenu", MENU}}})},
    {"UIW_STRING", ID_STRING, [] { return PROTOTYPE(new UIW_STRING(0, 0, 1, "")); }, stringFields},
    {"UIW_DATE", ID_DATE, [] { return PROTOTYPE(new UIW_DATE(0, 0, 1, nullptr)); },
     Join({stringFields, {{"fieldFlags", FLAGS, &dateFlagNames}, {"range", TEXT}}})},
    {"UIW_TIME", ID_TIME, [] { return PROTOTYPE(new UIW_TIME(0, 0, 1, nullptr)); },
     Join({stringFields, {{"fieldFlags", FLAGS, &timeFlagNames}, {"range", TEXT}}})},
    {"UIW_INTEGER", ID_INTEGER, [] { return PROTOTYPE(new UIW_INTEGER(0, 0, 1, nullptr)); },
     Join({stringFields, {{"fieldFlags", UNSIGNED}, {"range", TEXT}}})},
    {"UIW_REAL", ID_REAL, [] { return PROTOTYPE(new UIW_REAL(0, 0, 1, nullptr)); },
     Join({stringFields, {{"fieldFlags", FLAGS, &realFlagNames}, {"range", TEXT}}})},
    {"UIW_BIGNUM", ID_BIGNUM, [] { return PROTOTYPE(new UIW_BIGNUM(0, 0, 1, nullptr)); },
     Join({stringFields, {{"fieldFlags", FLAGS, &bignumFlagNames}, {"range", TEXT}}})},
    {"UIW_FORMATTED_STRING", ID_FORMATTED_STRING,
     [] { return PROTOTYPE(new UIW_FORMATTED_STRING(0, 0, 1, "", "", "")); },
     Join({stringFields, {{"compressedText", TEXT}, {"editMask", TEXT}, {"literalMask", TEXT}}})},
    {"UIW_TEXT",
     ID_TEXT,
     [] { return PROTOTYPE(new UIW_TEXT(0, 0, 1, 1, "")); },
     {{"", COMMON},
      {"maxLength", SIGNED},
      {"text", TEXT},
      {"objects", CHILDREN},
      {"windowFlags", FLAGS, &windowFlagNames}}},
    {"UIW_PROMPT",
     ID_PROMPT,
     [] { return PROTOTYPE(new UIW_PROMPT(0, 0, "")); },
     {{"", COMMON}, {"text", TEXT}}},
    {"UIW_GROUP", ID_GROUP, [] { return PROTOTYPE(new UIW_GROUP(0, 0, 1, 1, "")); },
     Join({windowFields, {{"text", TEXT}}})},
    {"UIW_SCROLL_BAR",
     ID_SCROLL_BAR,
     [] { return PROTOTYPE(new UIW_SCROLL_BAR(0, 0, 1, 1)); },
     {{"", COMMON},
      {"scrollFlags", FLAGS, &scrollFlagNames},
      {"minimum", SIGNED},
      {"maximum", SIGNED},
      {"current", SIGNED}}},
    {"UIW_COMBO_BOX",
     ID_COMBO_BOX,
     [] { return PROTOTYPE(new UIW_COMBO_BOX(0, 0, 1, 1)); },
     {{"", COMMON}, {"comboList", MENU}}},
    {"UIW_SPIN_CONTROL",
     ID_SPIN_CONTROL,
     [] { return PROTOTYPE(new UIW_SPIN_CONTROL(0, 0, 1, new UIW_INTEGER(0, 0, 1, nullptr))); },
     {{"", COMMON},
      {"spinField", CHILD},
      {"windowFlags", FLAGS, &windowFlagNames},
      {"spinDelta", SIGNED32}}},
    {"UIW_TOOL_BAR", ID_TOOL_BAR, [] { return PROTOTYPE(new UIW_TOOL_BAR(0, 0, 1, 1)); },
     windowFields},
    {"UIW_VT_LIST", ID_VT_LIST, [] { return PROTOTYPE(new UIW_VT_LIST(0, 0, 1, 1)); },
     windowFields},
    {"UIW_HZ_LIST", ID_HZ_LIST, [] { return PROTOTYPE(new UIW_HZ_LIST(0, 0, 1, 1, 1, 1)); },
     Join({windowFields, {{"itemWidth", SIGNED}, {"itemHeight", SIGNED}}})},
    {"UIW_STATUS_BAR", ID_STATUS_BAR, [] { return PROTOTYPE(new UIW_STATUS_BAR(1)); },
     Join({windowFields, {{"barHeight", SIGNED}}})},
    {"UIW_NOTEBOOK",
     ID_NOTEBOOK,
     [] { return PROTOTYPE(new UIW_NOTEBOOK); },
     {{"", COMMON},
      {"windowFlags", FLAGS, &windowFlagNames},
      {"compareName", TEXT},
      {"pages", CHILDREN}}},
    {"UIW_TABLE", ID_TABLE, [] { return PROTOTYPE(new UIW_TABLE(0, 0, 1, 1, 1, 1)); },
     Join({windowFields, tableFields})},
    {"UIW_TABLE_HEADER", ID_TABLE_HEADER,
     [] { return PROTOTYPE(new UIW_TABLE_HEADER(TH_NO_FLAGS, 1)); },
     Join({windowFields, tableFields, {{"headerFlags", FLAGS, &headerFlagNames}}})},
    {"UIW_TABLE_RECORD", ID_TABLE_RECORD, [] { return PROTOTYPE(new UIW_TABLE_RECORD(1, 1)); },
     windowFields},
    {"UI_ATTACHMENT", ID_ATTACHMENT, nullptr, {}},
    {"UI_DIMENSION_CONSTRAINT", ID_DIMENSION_CONSTRAINT, nullptr, {}},
    {"UI_RELATIVE_CONSTRAINT", ID_RELATIVE_CONSTRAINT, nullptr, {}},
};

// A linear search in which the first match wins, so numbers must be unique in the table. Null
// means the class has no row; callers then refuse the record or fall back to the bare number.
const CLASS_FORM* FormOf(std::int16_t number) {
    for (const CLASS_FORM& form : classForms)
        if (form.number == number)
            return &form;
    return nullptr;
}

// ---- reading

// Bytes read with bounds; the first failure sticks and every later read answers 0.
struct READER {
    // A reference, not a copy: the vector must outlive the reader and keep its size while it is
    // read.
    const std::vector<std::uint8_t>& bytes;
    // Never passes bytes.size(), because it moves only after a bounds check. That keeps the
    // unsigned subtraction bytes.size() - at from wrapping around.
    std::size_t at = 0;
    bool failed = false;

    std::uint16_t U16() {
        // Comparing the bytes left, rather than at + 2 with the size, also covers a single
        // trailing byte: with 5 bytes and at = 4 there is 1 left, and the read fails without
        // moving.
        if (failed || bytes.size() - at < 2) {
            failed = true;
            return 0;
        }
        // Low byte first: the bytes 34 12 give 0x1234.
        const std::uint16_t value = static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
        at += 2;
        return value;
    }
    // Reinterprets the same 16 bits: FE FF is read as 0xFFFE and answered as -2.
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    std::int32_t I32() {
        // Two separate statements, because the order in which operands of one expression are
        // evaluated is not fixed and the low word must be read first. FE FF FF FF gives low 0xFFFE
        // and high 0xFFFF, together -2.
        const std::uint32_t low = U16();
        const std::uint32_t high = U16();
        return static_cast<std::int32_t>(low | (high << 16));
    }
    // A 16-bit length, then that many bytes with no terminator: 02 00 4F 4B gives "OK" and moves
    // the position by 4. The bytes come back as stored; callers convert them with Latin1ToUtf8
    // before they go into JSON, which holds UTF-8.
    std::string Str() {
        const std::uint16_t word = U16();
        // The high bit marks an encoding the text form does not model: no exact round trip.
        if (failed || (word & 0x8000) || bytes.size() - at < word) {
            // Also set for a marked or overlong length, where the read of the length word itself
            // succeeded, so that the fields after it are not read from the wrong place.
            failed = true;
            return {};
        }
        std::string text(bytes.begin() + static_cast<long>(at),
                         bytes.begin() + static_cast<long>(at + word));
        at += word;
        return text;
    }
};

// Gives a class without a row as its number, which WRITER::Class accepts in place of a name.
json ClassToForm(std::int16_t classNumber) {
    if (const CLASS_FORM* form = FormOf(classNumber))
        return form->name;
    return classNumber;
}

// Declared ahead because objects and field lists are mutually recursive: a field may hold
// children, and each child is decoded by its own class's list.
bool DecodeObject(READER& in, std::int16_t classNumber, int depth, json* form);
bool DecodeFields(READER& in, const FIELDS& fields, int depth, json& object);

// Each statement consumes bytes, so their order is the stored layout and must match EncodeCommon
// line for line. There is no result: a failed read leaves zeros and empty texts, and DecodeFields
// sees in.failed before it goes on to another field or returns.
void DecodeCommon(READER& in, json& object) {
    object["objectNumber"] = in.U16();
    object["objectName"] = Latin1ToUtf8(in.Str());
    object["flags"] = FlagsToForm(in.U16(), objectFlagNames);
    object["advancedFlags"] = FlagsToForm(in.U16(), advancedFlagNames);
    json region = json::array();
    // The four signed words stay in stored order, without names, as the array that EncodeCommon
    // expects.
    for (int i = 0; i < 4; ++i)
        region.push_back(in.I16());
    object["region"] = region;
    object["helpTopic"] = in.I16();
    object["appFlags"] = in.U16();
    object["appStatus"] = in.U16();
    object["appDataName"] = Latin1ToUtf8(in.Str());
    object["callbackName"] = Latin1ToUtf8(in.Str());
}

// Reads what follows a constraint's class number. True says only that the class is known; reads
// past the end show in in.failed, which the caller's loop and DecodeFields test.
bool DecodeConstraint(READER& in, std::int16_t classNumber, json& constraint) {
    constraint["targetNumber"] = in.U16();
    switch (classNumber) {
    case ID_ATTACHMENT:
        constraint["referenceNumber"] = in.U16();
        constraint["attachFlags"] = FlagsToForm(in.U16(), attachFlagNames);
        constraint["offset"] = in.I16();
        return true;
    case ID_DIMENSION_CONSTRAINT:
        constraint["dimensionFlags"] = FlagsToForm(in.U16(), dimensionFlagNames);
        constraint["maximum"] = in.I16();
        constraint["minimum"] = in.I16();
        return true;
    case ID_RELATIVE_CONSTRAINT:
        constraint["relativeFlags"] = FlagsToForm(in.U16(), attachFlagNames);
        constraint["numerator"] = in.I16();
        constraint["denominator"] = in.I16();
        constraint["offset"] = in.I16();
        return true;
    default:
        // The size of such a record is not known, so the next one cannot be found and the whole
        // window is refused.
        return false;
    }
}

bool DecodeFields(READER& in, const FIELDS& fields, int depth, json& object) {
    // The latest FLAGS word of this list, for MENU_UNLESS. It is local, so the flags of a nested
    // record cannot affect the fields of the one around it.
    std::uint16_t lastFlags = 0;
    for (const FIELD& field : fields) {
        // Stops before another field is decoded from the zeros a failed reader answers.
        if (in.failed)
            return false;
        switch (field.kind) {
        case COMMON:
            DecodeCommon(in, object);
            break;
        case UNSIGNED:
            object[field.name] = in.U16();
            break;
        case SIGNED:
            object[field.name] = in.I16();
            break;
        case SIGNED32:
            object[field.name] = in.I32();
            break;
        case CHILD: {
            json child;
            // The class number stands ahead of the child's record and is consumed here, as the
            // argument, before DecodeObject reads on.
            if (!DecodeObject(in, in.I16(), depth + 1, &child))
                return false;
            object[field.name] = std::move(child);
            break;
        }
        case TEXT:
            object[field.name] = Latin1ToUtf8(in.Str());
            break;
        case FLAGS:
            lastFlags = in.U16();
            object[field.name] = FlagsToForm(lastFlags, *field.names);
            break;
        case CHILDREN: {
            // The count is signed, so a stored word of 0x8000 or more comes out negative and
            // refuses the record. EncodeFields keeps to the same limit of 32767.
            const std::int16_t count = in.I16();
            if (count < 0)
                return false;
            json children = json::array();
            // The test of in.failed keeps a large count in a short record from adding thousands of
            // empty entries: the loop ends after the first failed read.
            for (int i = 0; i < count && !in.failed; ++i) {
                json child;
                if (!DecodeObject(in, in.I16(), depth + 1, &child))
                    return false;
                children.push_back(std::move(child));
            }
            object[field.name] = std::move(children);
            break;
        }
        case CONSTRAINTS: {
            const std::int16_t count = in.I16();
            if (count < 0)
                return false;
            json constraints = json::array();
            for (int i = 0; i < count && !in.failed; ++i) {
                const std::int16_t number = in.I16();
                json constraint;
                constraint["class"] = ClassToForm(number);
                if (!DecodeConstraint(in, number, constraint))
                    return false;
                constraints.push_back(std::move(constraint));
            }
            object[field.name] = std::move(constraints);
            break;
        }
        case MENU_UNLESS:
            // The key is left out altogether, not set to null. EncodeFields relies on this, since
            // it refuses the key when the bit is set.
            if (lastFlags & 0x0001)
                break;
            [[fallthrough]];
        case MENU: {
            // DecodeObject checks the depth for classed children, but a menu goes directly to
            // DecodeFields, which has no check of its own. Without this one, menus would be
            // limited only by the objects between them.
            if (depth + 1 > UIW_WINDOW::MAX_LOAD_DEPTH)
                return false;
            json menu;
            // A menu has no class number in the bytes, so it is read with windowFields and its
            // JSON gets no "class".
            if (!DecodeFields(in, windowFields, depth + 1, menu))
                return false;
            object[field.name] = std::move(menu);
            break;
        }
        }
    }
    // Catches a failure in the last field, which no further turn of the loop would see.
    return !in.failed;
}

// Decodes one record whose class number the caller has already consumed or, for the top window,
// knows. *form is assigned only once all fields were decoded, so a refused record leaves it as it
// was.
bool DecodeObject(READER& in, std::int16_t classNumber, int depth, json* form) {
    // The top window is at depth 0, an item in it at 1, that item's submenu at 2 and an entry of
    // the submenu at 3. The bound keeps the recursion finite for any input, and EncodeObject
    // applies the same one.
    if (depth > UIW_WINDOW::MAX_LOAD_DEPTH)
        return false;
    const CLASS_FORM* classForm = FormOf(classNumber);
    // Constraints are no window objects: a window listing one cannot be loaded.
    if (!classForm || IsConstraintClass(classNumber))
        return false;
    json object;
    object["class"] = classForm->name;
    if (!DecodeFields(in, classForm->fields, depth, object))
        return false;
    *form = std::move(object);
    return !in.failed;
}

// ---- defaults
//
// A field left out of the text form takes the value that a new object of the class has: the
// class's prototype stores its record and the record is decoded like any other, so there is
// no second table of values that could drift from the constructors.

const json& DefaultsOf(const CLASS_FORM& form) {
    // Filled on first use, one entry per class number, so each prototype is built and stored once
    // per run. References into a std::map stay valid when other entries are added, which is why
    // one can be returned.
    static std::map<std::int16_t, json> known;
    if (const auto found = known.find(form.number); found != known.end())
        return found->second;
    json defaults = json::object();
    // Without a prototype the defaults stay an empty object.
    if (form.prototype) {
        const PROTOTYPE object = form.prototype();
        VSK_STORAGE scratch("defaults",
                            STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY | STORAGE_MEMORY);
        VSK_STORAGE_OBJECT stream(&scratch, "record", 0, STORAGE_WRITE | STORAGE_CREATE);
        std::vector<UI_ITEM> table = VSK_CopyObjectTable();
        object->StoreRecord(nullptr, &scratch, &stream, table.data(), nullptr);
        // After StoreRecord the stream position is the length of the record. It has to be taken
        // before the position is set back to 0 for reading.
        std::vector<std::uint8_t> bytes(stream.position);
        stream.position = 0;
        const int size = static_cast<int>(bytes.size());
        // A class that stores nothing has size 0; no read is attempted then, as the empty vector
        // has no buffer to offer.
        const bool read = size == 0 || stream.ReadBytes(bytes.data(), 1, size) == size;
        READER in{bytes};
        // Being able to decode is not enough: a field missing at the end of a class's list would
        // leave bytes over, and comparing the position with the size finds that.
        const bool decoded =
            read && DecodeFields(in, form.fields, 0, defaults) && in.at == bytes.size();
        assert(decoded && "a prototype stores a record its class's fields describe");
        // Where assert is compiled out, a half-decoded record is not used: with no defaults, a
        // field left out of the form is reported as missing instead of taking a wrong value.
        if (!decoded)
            defaults = json::object();
    }
    return known.emplace(form.number, std::move(defaults)).first->second;
}

// `object` with every field it leaves out taken from a new object of its class. A submenu or a
// combo box's list given in part takes the rest of its fields from the new object's too; a
// child with a class of its own (a spin control's field) takes its class's when it is encoded.
json WithDefaults(const json& object, const CLASS_FORM& form) {
    // A copy, since the cached defaults are shared by all objects of the class.
    json complete = DefaultsOf(form);
    for (const auto& [key, value] : object.items()) {
        // For a key the defaults lack, such as "class", operator[] inserts a null, which is then
        // overwritten with the given value.
        json& slot = complete[key];
        // Key and kind must both match: only the records without a class of their own are merged,
        // because nothing later in the encoding would complete them. Key is captured with an
        // initializer since C++17 lambdas cannot capture a structured binding by name.
        const bool windowRecord =
            std::any_of(form.fields.begin(), form.fields.end(), [&key = key](const FIELD& field) {
                return key == field.name && (field.kind == MENU || field.kind == MENU_UNLESS);
            });
        // The merge is one level deep. {"submenu": {"objects": [...]}} keeps the default flags,
        // region and names of the submenu, while its "objects" list replaces the default list as a
        // whole. If the defaults hold no such record, the given value is taken as it is and must
        // then have all of its fields.
        if (windowRecord && slot.is_object() && value.is_object())
            slot.update(value);
        else
            slot = value;
    }
    return complete;
}

// ---- writing

struct WRITER {
    // The caller's vector. Values are appended, and what was written before a failure stays in it,
    // so its content counts only when failed is false.
    std::vector<std::uint8_t>* bytes;
    std::string* error;
    // Methods may go on appending after a failure; the field loops stop at their next test of this
    // flag.
    bool failed = false;
    // Where the writer is, for the sentence of a failure: the objects entered from the window
    // down, and the step into each below the window ("objects[3]", "menu").
    std::vector<const json*> objects = {};
    // Grows and shrinks together with objects; steps[i] is the step that led to objects[i], and
    // steps[0] belongs to the window itself.
    std::vector<std::string> steps = {};

    // Enters an object for as long as it lives.
    struct INSIDE {
        WRITER& out;
        // Stores the address of the object, which therefore has to outlive this guard. Children
        // lie inside the completed copy that WithDefaults made, and that copy lives until the
        // EncodeFields call it was passed to returns.
        INSIDE(WRITER& writer, const json& object, std::string step) : out(writer) {
            out.objects.push_back(&object);
            out.steps.push_back(std::move(step));
        }
        ~INSIDE() {
            out.objects.pop_back();
            out.steps.pop_back();
        }
        // A copy would leave the same object twice and pop entries that belong to the objects
        // around it.
        INSIDE(const INSIDE&) = delete;
        INSIDE& operator=(const INSIDE&) = delete;
    };

    // Keeps the first sentence only, as later failures are often just results of the first. The
    // location is taken at once, while the guards of the failing object are still alive.
    void Fail(const std::string& sentence) {
        if (!failed)
            *error = sentence + Location();
        failed = true;
    }
    // ' in window "W" at objects[3] (UIW_BUTTON "OK")': the window by its name, the object by
    // the steps to it in the text form, with its class and name when it has them.
    std::string Location() const {
        // Nothing has been entered, so there is no place to name.
        if (objects.empty())
            return "";
        const std::string windowName = TextOf(*objects.front(), "objectName");
        std::string where =
            windowName.empty() ? " in the window" : " in window \"" + windowName + "\"";
        std::string path;
        // Starts at 1 to skip the window's own step. Steps "window", "objects[3]", "submenu",
        // "objects[0]" give the path objects[3].submenu.objects[0].
        for (std::size_t i = 1; i < steps.size(); ++i)
            path += (path.empty() ? "" : ".") + steps[i];
        if (path.empty())
            return where;
        where += " at " + path;
        // The entries are the objects as the form gave them, before defaults, so a class or name
        // that the form left out is left out here too. A submenu normally has no class and shows
        // its name alone.
        const std::string className = TextOf(*objects.back(), "class");
        const std::string name = TextOf(*objects.back(), "objectName");
        if (!className.empty() || !name.empty())
            where += " (" + className + (className.empty() || name.empty() ? "" : " ") +
                     (name.empty() ? "" : "\"" + name + "\"") + ")";
        return where;
    }
    // Answers an empty text for anything unexpected, since it runs while a failure is being
    // reported and the object may not be a JSON object at all.
    static std::string TextOf(const json& object, const char* field) {
        const auto found = object.is_object() ? object.find(field) : object.end();
        return found != object.end() && found->is_string() ? found->get<std::string>() : "";
    }
    // "\"F\" is missing" or "\"F\" must be WHAT", by whether the object has the field at all.
    void FailField(const json& object, const char* field, const char* what) {
        // The object is normally the one completed with defaults, so "missing" means that its
        // class's defaults have no such field either.
        if (object.is_object() && !object.contains(field))
            Fail(std::string("\"") + field + "\" is missing");
        else
            Fail(std::string("\"") + field + "\" must be " + what);
    }
    // Writes the low 16 bits, low byte first: 0x1234 becomes 34 12. Higher bits are dropped, so
    // range checks belong to the callers.
    void U16(std::uint32_t value) {
        bytes->push_back(static_cast<std::uint8_t>(value & 0xFF));
        bytes->push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    }
    // The low word goes first, as READER::I32 expects: -2 becomes FE FF FF FF.
    void I32(std::int32_t value) {
        U16(static_cast<std::uint32_t>(value) & 0xFFFF);
        U16(static_cast<std::uint32_t>(value) >> 16);
    }
    // A number field: an integer from `low` to `high`.
    long Number(const json& object, const char* field, long low, long high) {
        const auto found = object.find(field);
        if (found == object.end() || !found->is_number_integer()) {
            FailField(object, field, "an integer");
            return 0;
        }
        const long value = found->get<long>();
        if (value < low || value > high)
            Fail(std::string("\"") + field + "\" is out of range (" + std::to_string(low) + " to " +
                 std::to_string(high) + ")");
        // An out-of-range value is still returned, with failed set; callers cut it to size and
        // write it, and the bytes are then given up as a whole.
        return value;
    }
    void Signed(const json& object, const char* field) {
        // The range is that of a signed word, and the mask keeps its two's complement bits: -2 is
        // written as 0xFFFE.
        U16(static_cast<std::uint32_t>(Number(object, field, -32768, 32767)) & 0xFFFF);
    }
    void Unsigned(const json& object, const char* field) {
        U16(static_cast<std::uint32_t>(Number(object, field, 0, 65535)));
    }
    // Answers the word written.
    std::uint16_t Flags(const json& object, const char* field, const FLAG_NAMES& names) {
        const auto found = object.find(field);
        if (found != object.end() && found->is_array()) {
            // Starts at 0 and combines with OR, so the order of the names and repeated names make
            // no difference, and an empty list writes 0.
            std::uint32_t value = 0;
            for (const json& name : *found) {
                bool known = false;
                for (const auto& [text, bit] : names)
                    if (name.is_string() && name.get<std::string>() == text) {
                        value |= bit;
                        known = true;
                    }
                if (!known)
                    Fail(std::string("\"") + field + "\" names an unknown flag: " + name.dump());
            }
            U16(value);
            return static_cast<std::uint16_t>(value);
        }
        if (found == object.end() || !found->is_number_integer()) {
            FailField(object, field, "a list of flag names or a number");
            return 0;
        }
        // The numeric form, which FlagsToForm uses for words with unnamed bits; it accepts
        // whatever fits 16 bits.
        const long value = Number(object, field, 0, 65535);
        U16(static_cast<std::uint32_t>(value));
        return static_cast<std::uint16_t>(value);
    }
    void Str(const json& object, const char* field) {
        const auto found = object.find(field);
        std::string text;
        // The length is tested after the conversion because the stored count is in Latin-1 bytes:
        // an e with acute accent is two bytes in the JSON text and counts as one. The limit of
        // 0x7FFF keeps the high bit clear, which READER::Str would refuse.
        if (found == object.end() || !found->is_string() ||
            !Utf8ToLatin1(found->get<std::string>(), &text) || text.size() > 0x7FFF) {
            FailField(object, field, "a Latin-1 text");
            return;
        }
        U16(static_cast<std::uint32_t>(text.size()));
        bytes->insert(bytes->end(), text.begin(), text.end());
    }
    // Accepts the class by name or by number. A number is checked for range only; whether it has a
    // row in classForms is left to the caller.
    std::int16_t Class(const json& object) {
        const auto found = object.find("class");
        if (found != object.end() && found->is_string()) {
            for (const CLASS_FORM& form : classForms)
                if (found->get<std::string>() == form.name)
                    return form.number;
            Fail("unknown class " + found->dump());
            return 0;
        }
        return static_cast<std::int16_t>(Number(object, "class", -32768, 32767));
    }
};

// Declared ahead because EncodeFields and EncodeObject call each other for children.
void EncodeObject(WRITER& out, const json& object, int depth);

// "objects[3]": the step to an element of a list field.
std::string Indexed(const char* field, std::size_t index) {
    return std::string(field) + "[" + std::to_string(index) + "]";
}

// Writes the fields in the order DecodeCommon reads them; the two must change together.
void EncodeCommon(WRITER& out, const json& object) {
    out.Unsigned(object, "objectNumber");
    out.Str(object, "objectName");
    out.Flags(object, "flags", objectFlagNames);
    out.Flags(object, "advancedFlags", advancedFlagNames);
    const auto region = object.find("region");
    if (region == object.end() || !region->is_array() || region->size() != 4) {
        out.FailField(object, "region", "four integers");
        return;
    }
    // Each element is wrapped as {"region": n} so that Signed can apply its range check and name
    // the field in its sentence.
    for (int i = 0; i < 4; ++i)
        out.Signed(json{{"region", (*region)[static_cast<std::size_t>(i)]}}, "region");
    out.Signed(object, "helpTopic");
    out.Unsigned(object, "appFlags");
    out.Unsigned(object, "appStatus");
    out.Str(object, "appDataName");
    out.Str(object, "callbackName");
}

// Writes the class number and then the fields in the order of DecodeConstraint. Constraints have
// no prototype, so no defaults are filled in: each field must be given.
void EncodeConstraint(WRITER& out, const json& constraint) {
    // Something other than a JSON object has no class to look up; a 0 is written in its place, and
    // the test below reports the real cause.
    const std::int16_t number = constraint.is_object() ? out.Class(constraint) : 0;
    out.U16(static_cast<std::uint16_t>(number));
    if (!constraint.is_object()) {
        out.Fail("a constraint must be a JSON object");
        return;
    }
    out.Unsigned(constraint, "targetNumber");
    if (number == ID_ATTACHMENT) {
        out.Unsigned(constraint, "referenceNumber");
        out.Flags(constraint, "attachFlags", attachFlagNames);
        out.Signed(constraint, "offset");
    } else if (number == ID_DIMENSION_CONSTRAINT) {
        out.Flags(constraint, "dimensionFlags", dimensionFlagNames);
        out.Signed(constraint, "maximum");
        out.Signed(constraint, "minimum");
    } else if (number == ID_RELATIVE_CONSTRAINT) {
        out.Flags(constraint, "relativeFlags", attachFlagNames);
        out.Signed(constraint, "numerator");
        out.Signed(constraint, "denominator");
        out.Signed(constraint, "offset");
    } else {
        out.Fail("a constraint must be an attachment, dimension or relative constraint");
    }
}

// Writes the fields without filling in anything: the object must already be complete. EncodeObject
// sees to that for classed objects and, by the merge in WithDefaults, for most menus.
void EncodeFields(WRITER& out, const json& object, const FIELDS& fields, int depth) {
    if (!object.is_object()) {
        out.Fail("a window object must be a JSON object");
        return;
    }
    std::uint16_t lastFlags = 0;
    // Finds a list field that can be counted in a signed 16-bit word; otherwise reports the
    // failure and answers null, so that the caller skips the field. The pointer refers into the
    // object and is valid as long as that is.
    const auto list = [&](const char* field) -> const json* {
        const auto found = object.find(field);
        if (found == object.end() || !found->is_array() || found->size() > 0x7FFF) {
            out.FailField(object, field, "a list");
            return nullptr;
        }
        return &*found;
    };
    for (const FIELD& field : fields) {
        // Ends the walk at the first failed field; the caller finds failed set.
        if (out.failed)
            return;
        switch (field.kind) {
        case COMMON:
            EncodeCommon(out, object);
            break;
        case UNSIGNED:
            out.Unsigned(object, field.name);
            break;
        case SIGNED:
            out.Signed(object, field.name);
            break;
        case SIGNED32:
            out.I32(
                static_cast<std::int32_t>(out.Number(object, field.name, INT32_MIN, INT32_MAX)));
            break;
        case CHILD: {
            const auto found = object.find(field.name);
            if (found == object.end() || !found->is_object()) {
                out.FailField(object, field.name, "a window object");
                break;
            }
            // Entered before the class is looked up, so that an unknown class is reported with the
            // path of this child and not of its parent.
            const WRITER::INSIDE inside(out, *found, field.name);
            // EncodeObject does not write the class number, because the top window has none in its
            // record; whoever lists a child writes it first.
            out.U16(static_cast<std::uint16_t>(out.Class(*found)));
            EncodeObject(out, *found, depth + 1);
            break;
        }
        case TEXT:
            out.Str(object, field.name);
            break;
        case FLAGS:
            lastFlags = out.Flags(object, field.name, *field.names);
            break;
        case CHILDREN:
            if (const json* children = list(field.name)) {
                out.U16(static_cast<std::uint32_t>(children->size()));
                for (std::size_t i = 0; i < children->size() && !out.failed; ++i) {
                    const json& child = (*children)[i];
                    const WRITER::INSIDE inside(out, child, Indexed(field.name, i));
                    // A child that is no JSON object gets the number 0 so that Class is not asked
                    // about it; EncodeObject then fails with the fitting sentence.
                    out.U16(static_cast<std::uint16_t>(child.is_object() ? out.Class(child) : 0));
                    EncodeObject(out, child, depth + 1);
                }
            }
            break;
        case CONSTRAINTS:
            if (const json* constraints = list(field.name)) {
                out.U16(static_cast<std::uint32_t>(constraints->size()));
                for (std::size_t i = 0; i < constraints->size() && !out.failed; ++i) {
                    const WRITER::INSIDE inside(out, (*constraints)[i], Indexed(field.name, i));
                    EncodeConstraint(out, (*constraints)[i]);
                }
            }
            break;
        case MENU_UNLESS:
            // The reader would skip the menu with this bit set, so bytes written for it would be
            // taken for whatever follows.
            if (lastFlags & 0x0001) {
                if (object.contains(field.name))
                    out.Fail(std::string("\"") + field.name +
                             "\" is not stored with SYF_GENERIC; leave it out");
                break;
            }
            [[fallthrough]];
        case MENU: {
            const auto found = object.find(field.name);
            if (found == object.end()) {
                // Only absence is tested here; a value that is not a JSON object is refused by
                // EncodeFields, with the path of the menu in the sentence.
                out.Fail(std::string("\"") + field.name + "\" is missing");
                break;
            }
            if (depth + 1 > UIW_WINDOW::MAX_LOAD_DEPTH) {
                out.Fail("windows are nested too deeply");
                break;
            }
            const WRITER::INSIDE inside(out, *found, field.name);
            // Written by the window's field list with no class number ahead of it, and not through
            // EncodeObject, which would ask for a class and apply that class's defaults.
            EncodeFields(out, *found, windowFields, depth + 1);
            break;
        }
        }
    }
}

// Completes and writes one object with a class. The number itself is the caller's to write.
void EncodeObject(WRITER& out, const json& object, int depth) {
    if (!object.is_object()) {
        out.Fail("a window object must be a JSON object");
        return;
    }
    if (depth > UIW_WINDOW::MAX_LOAD_DEPTH) {
        out.Fail("windows are nested too deeply");
        return;
    }
    const std::int16_t classNumber = out.Class(object);
    const CLASS_FORM* classForm = FormOf(classNumber);
    // Class answers 0 after a failure, so the flag is tested before the number is judged.
    if (out.failed)
        return;
    // Constraints are found by FormOf, as they have rows for their names, and so need a test of
    // their own to be kept out of lists of window objects.
    if (!classForm || IsConstraintClass(classNumber)) {
        out.Fail("class " + std::to_string(classNumber) + " has no text form; store it raw");
        return;
    }
    // The completed copy is a temporary that lives until EncodeFields returns, long enough for the
    // guards that point into it.
    EncodeFields(out, WithDefaults(object, *classForm), classForm->fields, depth);
}

} // namespace

bool DecodeWindow(const std::vector<std::uint8_t>& bytes, json* form) {
    READER in{bytes};
    json result;
    json scale = json::array();
    // Read without a test: if the bytes end here, the failure sticks and DecodeObject answers
    // false.
    for (int i = 0; i < 4; ++i)
        scale.push_back(in.I32());
    result["miniScale"] = scale;
    json window;
    // The top record has no class number, so the class is supplied. Bytes left over after it
    // refuse the window, since the JSON would have no place for them. *form is written only on
    // success.
    if (!DecodeObject(in, ID_WINDOW, 0, &window) || in.at != bytes.size())
        return false;
    result["window"] = std::move(window);
    *form = std::move(result);
    return true;
}

bool EncodeWindow(const json& form, std::vector<std::uint8_t>* bytes, std::string* error) {
    // Appends to *bytes without clearing it, so the caller passes an empty vector to get just this
    // record.
    WRITER out{bytes, error};
    const auto window = form.is_object() ? form.find("window") : form.end();
    if (window == form.end() || !window->is_object()) {
        *error = "a window needs \"window\", the window's fields";
        return false;
    }
    // Left out, the scale is the one the library's store writes: the display's.
    json scale = json::array();
    // Runs even when the form gives a scale, so screenDisplay must point to a display before
    // anything is encoded. Making the prototypes comes later, in EncodeObject.
    for (const std::int32_t value : UI_WINDOW_OBJECT::screenDisplay->MiniScale().values)
        scale.push_back(value);
    // Takes the form's value whole when the key is there, even if it is of the wrong type; the
    // test below then refuses it.
    scale = form.value("miniScale", scale);
    if (!scale.is_array() || scale.size() != 4) {
        *error = "\"miniScale\" must be four 32-bit integers";
        return false;
    }
    for (const json& value : scale) {
        // The type is tested first, since get<long>() throws for a value that is not a number.
        if (!value.is_number_integer() || value.get<long>() < INT32_MIN ||
            value.get<long>() > INT32_MAX) {
            *error = "\"miniScale\" must be four 32-bit integers";
            return false;
        }
        out.I32(static_cast<std::int32_t>(value.get<long>()));
    }
    // The stored window is always a UIW_WINDOW: its class may be left out.
    json top = *window;
    // Set on a copy, as the form is const. The copy also has to live until EncodeObject is done,
    // because the guard below keeps its address.
    if (!top.contains("class"))
        top["class"] = ClassToForm(ID_WINDOW);
    const WRITER::INSIDE inside(out, top, "window");
    EncodeObject(out, top, 0);
    // The helpers report only through the writer, so this flag is the one place where their
    // failures reach the caller.
    return !out.failed;
}

// Each Latin-1 byte is the code point of the same number, so one or two UTF-8 bytes are enough and
// no input can fail.
std::string Latin1ToUtf8(const std::string& text) {
    std::string utf8;
    for (const unsigned char c : text) {
        if (c < 0x80) {
            utf8.push_back(static_cast<char>(c));
        } else {
            // The top two bits go into the first byte and the low six into the second: 0xE9
            // becomes C3 A9.
            utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return utf8;
}

// The reverse of Latin1ToUtf8, for code points up to 0xFF. The output is cleared first, so it must
// not be the same string as the input, and after false it holds the part converted until then.
bool Utf8ToLatin1(const std::string& text, std::string* latin1) {
    latin1->clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            latin1->push_back(static_cast<char>(c));
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            // C3 A9 gives (3 << 6) | 0x29 = 0xE9. The ++i consumes the second byte, which the
            // condition has already checked to exist and to be a continuation byte.
            latin1->push_back(static_cast<char>(((c & 0x03) << 6) |
                                                (static_cast<unsigned char>(text[++i]) & 0x3F)));
        } else {
            // Reached by a lead byte of C4 or higher, whose character lies beyond 0xFF, by C0 and
            // C1, by a stray continuation byte and by a sequence cut off at the end.
            return false;
        }
    }
    return true;
}

} // namespace vesk::textform
