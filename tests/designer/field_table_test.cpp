// The object editors' field tables against the stored records: for every class, each offered
// field is loaded, changed alone and stored back, and the object's stored record must then be
// the original record with only that field's member replaced — checked byte for byte with the
// text form of stored windows, which knows the records' layouts apart from the field tables.
#include "designer/objects/field_table.hpp"

#include "controls/controls.hpp"
#include "framework/geometry.hpp"
#include "tests/controls/record_checks.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

namespace {

using OBJECT = std::unique_ptr<UI_WINDOW_OBJECT>;

// One object of each class, made with its ordinary constructor and with contents, so that a
// changed field has something to change.
OBJECT Make(std::int16_t classNumber) {
    // The caller owns what comes back. A number without a case falls through to the null at the
    // end, and the object table test counts on that for the constraint classes.
    switch (classNumber) {
    case ID_BORDER:
        return OBJECT(new UIW_BORDER);
    case ID_BUTTON:
        return OBJECT(new UIW_BUTTON(2, 1, 10, "Button", BF_NO_TOGGLE, OF_NO_FLAGS, nullptr, 7));
    case ID_DATE:
        return OBJECT(new UIW_DATE(0, 0, 12, nullptr, "1.1.2000..31.12.2030"));
    case ID_FORMATTED_STRING:
        return OBJECT(
            new UIW_FORMATTED_STRING(0, 0, 16, "555", "LNNNLLNNNLNNNN", "(___) ___-____"));
    case ID_ICON:
        return OBJECT(new UIW_ICON(0, 0, "ICON", "Icon"));
    case ID_INTEGER:
        return OBJECT(new UIW_INTEGER(0, 0, 8, nullptr, "0..100"));
    case ID_MAXIMIZE_BUTTON:
        return OBJECT(new UIW_MAXIMIZE_BUTTON);
    case ID_MINIMIZE_BUTTON:
        return OBJECT(new UIW_MINIMIZE_BUTTON);
    case ID_PROMPT:
        return OBJECT(new UIW_PROMPT(0, 0, "Prompt"));
    case ID_REAL:
        return OBJECT(new UIW_REAL(0, 0, 8, nullptr));
    case ID_STRING:
        return OBJECT(new UIW_STRING(1, 2, 10, "Text", 20));
    case ID_TEXT:
        return OBJECT(new UIW_TEXT(0, 0, 20, 4, "Lines", 100));
    case ID_TIME:
        return OBJECT(new UIW_TIME(0, 0, 8, nullptr));
    case ID_TITLE:
        return OBJECT(new UIW_TITLE("Title"));
    case ID_POP_UP_ITEM:
        return OBJECT(new UIW_POP_UP_ITEM("Item"));
    case ID_GROUP:
        return OBJECT(new UIW_GROUP(0, 0, 10, 4, "Group"));
    case ID_BIGNUM:
        return OBJECT(new UIW_BIGNUM(0, 0, 12, nullptr));
    case ID_POP_UP_MENU:
        return OBJECT(new UIW_POP_UP_MENU(0, 0, WF_NO_FLAGS));
    case ID_PULL_DOWN_ITEM:
        return OBJECT(new UIW_PULL_DOWN_ITEM("Pull"));
    case ID_PULL_DOWN_MENU:
        return OBJECT(new UIW_PULL_DOWN_MENU(0));
    case ID_SCROLL_BAR:
        return OBJECT(new UIW_SCROLL_BAR(0, 0, 10, 1, SBF_HORIZONTAL));
    case ID_SYSTEM_BUTTON:
        return OBJECT(new UIW_SYSTEM_BUTTON(SYF_GENERIC));
    case ID_WINDOW: {
        // The title is there for the field tables' sake: a window offers its title field when it
        // has a title object, so a bare window would leave that field untested.
        auto* window = new UIW_WINDOW(0, 0, 20, 10);
        window->AddObject(new UIW_TITLE("Main"));
        return OBJECT(window);
    }
    case ID_COMBO_BOX:
        return OBJECT(new UIW_COMBO_BOX(0, 0, 10, 4));
    case ID_TOOL_BAR:
        return OBJECT(new UIW_TOOL_BAR(0, 0, 20, 1));
    case ID_VT_LIST:
        return OBJECT(new UIW_VT_LIST(0, 0, 10, 4));
    case ID_HZ_LIST:
        return OBJECT(new UIW_HZ_LIST(0, 0, 10, 4, 5, 1));
    case ID_TABLE:
        return OBJECT(new UIW_TABLE(0, 0, 20, 5, 1, 4));
    case ID_TABLE_RECORD:
        return OBJECT(new UIW_TABLE_RECORD(10, 1));
    case ID_STATUS_BAR:
        return OBJECT(new UIW_STATUS_BAR(1));
    case ID_SPIN_CONTROL:
        return OBJECT(new UIW_SPIN_CONTROL(0, 0, 10, new UIW_INTEGER(0, 0, 8, nullptr)));
    case ID_NOTEBOOK:
        return OBJECT(new UIW_NOTEBOOK);
    case ID_TABLE_HEADER:
        return OBJECT(new UIW_TABLE_HEADER(TH_NO_FLAGS, 1));
    case ID_GEOMETRY_MANAGER:
        return OBJECT(new UI_GEOMETRY_MANAGER);
    }
    return nullptr;
}

std::vector<std::uint8_t> Stored(UI_WINDOW_OBJECT* object) {
    // Each call works on its own copy of the object table. The bytes are the object's record
    // alone, without the mini-cell scale that a window resource carries in front of it.
    std::vector<UI_ITEM> table = VSK_CopyObjectTable();
    return RecordBytes(object, table.data());
}

// The window of one child as a resource holds it: mini-cell scale, then the window record.
std::vector<std::uint8_t> WindowOf(std::int16_t classNumber,
                                   const std::vector<std::uint8_t>& record) {
    Bytes window;
    // The four 32-bit numbers take 16 bytes, the length MINI_SCALE_BYTES names further down. The
    // record goes in as the sole child of the window, which is why Child can look at index 0.
    window.I32(1).I32(10).I32(1).I32(10).Append(WindowHolding(AsChild(classNumber, record)));
    return window.data;
}

// The child's fields as the text form reads them.
nlohmann::json FormOf(std::int16_t classNumber, const std::vector<std::uint8_t>& record) {
    nlohmann::json form;
    // An ASSERT cannot be used in a function that returns a value, so a failed decode is recorded
    // and the caller goes on with whatever the form holds by then.
    EXPECT_TRUE(vesk::textform::DecodeWindow(WindowOf(classNumber, record), &form));
    return form;
}

nlohmann::json& Child(nlohmann::json& form) {
    // The reference points into the caller's form, so one call can read a member and another can
    // overwrite it in place. It is valid as long as that form is.
    return form["window"]["objects"][0];
}

// A value different from `shown` that the field accepts: a text gets a digit, typed over the
// first blank of a mask (a formatted string's) or added at the end.
FIELD_VALUE ChangedValue(const EDITOR_FIELD& field, const FIELD_VALUE& shown) {
    if (field.kind == FIELD_KIND::TEXT) {
        std::string text = std::get<std::string>(shown);
        // A mask keeps its length, so the digit replaces a blank: a shown text of (555) ___-____
        // becomes (555) 5__-____. A text without blanks that is already at its maximum loses its
        // last character instead, and below that it grows by one. With a maximum of 0 no length is
        // checked, so pop_back is not reached with an empty text.
        if (const std::size_t blank = text.find('_'); blank != std::string::npos)
            text[blank] = '5';
        else if (field.maximum > 0 && static_cast<long>(text.size()) >= field.maximum)
            text.pop_back();
        else
            text += "5";
        return text;
    }
    const long value = std::get<long>(shown);
    // The remaining kinds are on or off, so any non-zero value becomes 0 and 0 becomes 1. For a
    // choice that is already selected this means deselecting it, which the store may leave without
    // effect.
    if (field.kind != FIELD_KIND::NUMBER && field.kind != FIELD_KIND::HELP)
        return value ? 0L : 1L;
    // A value under the range moves to its lower end. Otherwise the value goes up by one, or down
    // by one at the top: in a range of 0 to 100, 0 gives 1 and 100 gives 99.
    if (value < field.minimum)
        return field.minimum;
    return value < field.maximum ? value + 1 : value - 1;
}

std::string Label(const EDITOR_CLASS& editorClass, const EDITOR_FIELD& field) {
    // The names are picked by the numeric value of the page, so their order has to follow the
    // order of the EDITOR_PAGE enumerators.
    static const char* const pages[] = {"class", "position", "advanced"};
    return std::string(editorClass.className) + " " + pages[static_cast<int>(field.page)] +
           " field " + std::to_string(field.number);
}

// ---- every class, every field

TEST(FieldTable, EveryClassOfTheLibraryObjectTableHasATableExceptConstraints) {
    // The table has no count; the row with ID_END closes it. Going through the library's own table
    // means that a class added there without a case in Make fails here.
    for (const UI_ITEM* row = VSK_LibraryObjectTable(); row->value != ID_END; ++row) {
        SCOPED_TRACE(row->text);
        const bool constraint =
            row->value == ID_ATTACHMENT || row->value == ID_DIMENSION_CONSTRAINT ||
            row->value == ID_RELATIVE_CONSTRAINT || row->value == ID_WINDOW_OBJECT;
        OBJECT object = Make(static_cast<std::int16_t>(row->value));
        if (constraint) {
            // Keeps the exception list honest: if Make learns to build one of these classes, the
            // row has to leave the list and be checked like the others.
            EXPECT_EQ(object, nullptr);
            continue;
        }
        ASSERT_NE(object, nullptr);
        const EDITOR_CLASS* editorClass = VSK_EditorClassOf(object.get());
        ASSERT_NE(editorClass, nullptr);
        // The names are compared as text, so this ties the table found for the object to the class
        // the object itself reports.
        EXPECT_STREQ(editorClass->className, object->TypeName());
    }
}

TEST(FieldTable, ChangingOneFieldChangesOnlyItsMemberInTheStoredRecord) {
    for (const EDITOR_CLASS& editorClass : VSK_EditorClasses()) {
        OBJECT original = Make(editorClass.classNumber);
        ASSERT_NE(original, nullptr) << editorClass.className;
        // The record is wrapped under the number the object carries, not the one in the editor
        // table, because that is the number its stored form goes by.
        const std::int16_t classNumber = original->classNumber;
        const std::vector<std::uint8_t> before = Stored(original.get());
        const nlohmann::json formBefore = FormOf(classNumber, before);
        for (const EDITOR_FIELD* field : OfferedFields(editorClass, original.get())) {
            SCOPED_TRACE(Label(editorClass, *field));
            // A new object for each field keeps changes from piling up. It also means that two
            // calls of Make for the same class must store identical bytes, since the record taken
            // once above is the reference for every field.
            OBJECT object = Make(editorClass.classNumber);
            const EDITOR_VALUES loaded = LoadEditorFields(object.get(), editorClass);
            EDITOR_VALUES values = loaded;
            const FIELD_ID id{field->page, field->number};
            // Checked before the lookup because operator[] would quietly add an empty value for a
            // field that loading did not deliver.
            ASSERT_EQ(values.count(id), 1u);
            const FIELD_VALUE wanted = ChangedValue(*field, values[id]);
            values[id] = wanted;
            // The store gets the values as loaded next to the edited ones, so the one entry that
            // differs is the requested change.
            const STORE_RESULT result =
                StoreEditorFields(object.get(), editorClass, loaded, values);
            // The message after the stream operator is evaluated only when the expectation fails,
            // so front() is not called on an empty list.
            EXPECT_TRUE(result.refused.empty()) << result.refused.front().reason;
            const std::vector<std::uint8_t> after = Stored(object.get());
            // A store without effect is accepted for two kinds of field alone. A number, text,
            // help or check field whose new value is ignored fails here.
            if (!result.changed) {
                // Deselecting the "none" or a choice of a radio group is done by selecting
                // another: alone it changes nothing.
                EXPECT_TRUE(field->kind == FIELD_KIND::NONE_OF ||
                            field->kind == FIELD_KIND::CHOICE);
                EXPECT_EQ(after, before);
                continue;
            }
            // Loading again shows that the field's reading and writing access agree, even for
            // fields that leave no trace in the record.
            EXPECT_EQ(LoadEditorFields(object.get(), editorClass)[id], wanted);
            // A field without a member name changes the object but has no place in the stored
            // record, so the bytes must stay the same although the store reported a change.
            if (!field->member) {
                EXPECT_EQ(after, before);
                continue;
            }
            // Without this stop a change that never reached the record would slip through: both
            // forms would be equal and the comparisons below would hold trivially.
            ASSERT_NE(after, before);
            nlohmann::json formAfter = FormOf(classNumber, after);
            // Every key but the member's is as it was...
            nlohmann::json expected = formBefore;
            // The member text may name several keys separated by blanks, for a field that touches
            // more than one. Each named key is taken over from the new form, and whatever else
            // differs then shows up as a mismatch.
            std::istringstream members(field->member);
            for (std::string member; members >> member;)
                Child(expected)[member] = Child(formAfter)[member];
            EXPECT_EQ(formAfter, expected) << nlohmann::json::diff(expected, formAfter).dump();
            // ... and the bytes are the old record with only that member written anew.
            std::vector<std::uint8_t> encoded;
            std::string error;
            // Comparing forms says nothing about bytes the text form does not show. Encoding the
            // expected form and comparing it with the real record, in the same wrapping, covers
            // those too.
            ASSERT_TRUE(vesk::textform::EncodeWindow(expected, &encoded, &error)) << error;
            EXPECT_EQ(encoded, WindowOf(classNumber, after));
        }
    }
}

TEST(FieldTable, StoringTheLoadedValuesChangesNothing) {
    for (const EDITOR_CLASS& editorClass : VSK_EditorClasses()) {
        SCOPED_TRACE(editorClass.className);
        OBJECT object = Make(editorClass.classNumber);
        const std::vector<std::uint8_t> before = Stored(object.get());
        const EDITOR_VALUES loaded = LoadEditorFields(object.get(), editorClass);
        // The loaded values serve as both the old and the new state. Nothing may be refused
        // either, so a value that came from the object itself has to pass, whatever the limits of
        // its field.
        const STORE_RESULT result = StoreEditorFields(object.get(), editorClass, loaded, loaded);
        EXPECT_FALSE(result.changed);
        EXPECT_TRUE(result.refused.empty());
        EXPECT_EQ(Stored(object.get()), before);
    }
}

// ---- the button page

TEST(FieldTable, ChangingOnlyFieldTwoOfAButtonChangesOnlyItsText) {
    UIW_BUTTON button(2, 1, 10, "Cancel", BF_NO_TOGGLE, OF_NO_FLAGS, nullptr, 7);
    const EDITOR_CLASS* editorClass = VSK_EditorClassOf(&button);
    ASSERT_NE(editorClass, nullptr);
    const EDITOR_VALUES loaded = LoadEditorFields(&button, *editorClass);
    EDITOR_VALUES values = loaded;
    const FIELD_ID text{EDITOR_PAGE::CLASS, 2};
    EXPECT_EQ(values[text], FIELD_VALUE(std::string("Cancel")));
    // The hot key mark is typed as an ampersand but stored as a tilde, so the record below holds
    // ~OK.
    values[text] = std::string("&OK");
    ASSERT_TRUE(StoreEditorFields(&button, *editorClass, loaded, values).changed);
    // The region is stored with inclusive ends: left 2 and width 10 give right 2 + 10 - 1 = 11,
    // and a height of 1 keeps top and bottom both at 1. The 7 is the value passed to the
    // constructor and must survive the change of text.
    const Bytes expected =
        CommonRecord(0, 0, 0, 2, 1, 11, 1).U16(BF_NO_TOGGLE).U16(7).U16(2).Str("~OK").Str("");
    EXPECT_EQ(Stored(&button), expected.data);
}

TEST(FieldTable, CheckBoxesAndRadioButtonsUseTheButtonsTable) {
    UIW_BUTTON check(0, 0, 8, "Check", BF_CHECK_BOX);
    UIW_BUTTON radio(0, 0, 8, "Radio", BF_RADIO_BUTTON);
    UIW_BUTTON push(0, 0, 8, "Push");
    // The pointers are compared, so the three kinds of button must share one table and not merely
    // have equal ones.
    EXPECT_EQ(VSK_EditorClassOf(&check), VSK_EditorClassOf(&push));
    EXPECT_EQ(VSK_EditorClassOf(&radio), VSK_EditorClassOf(&push));
}

// ---- refusals

struct REFUSAL_CASE {
    const char* label;
    FIELD_ID field;
    // Holds either a number or a text, so a case can hand a field the wrong one of the two on
    // purpose.
    FIELD_VALUE value;
};

TEST(FieldTable, RefusedValuesChangeNothingAndSayWhy) {
    // Two cases are about limits, two about the wrong type, and two about values that fit the type
    // but mean nothing for the field. Position field 20 is the width in cells, which is offered
    // here because the button is placed in cells.
    const std::vector<REFUSAL_CASE> cases = {
        {"a number above the range", {EDITOR_PAGE::CLASS, 4}, 40000L},
        {"a name longer than a name holds",
         {EDITOR_PAGE::CLASS, 9},
         std::string(UI_WINDOW_OBJECT::NAME_LENGTH + 1, 'N')},
        {"a text for a number", {EDITOR_PAGE::CLASS, 4}, std::string("7")},
        {"a number for a text", {EDITOR_PAGE::CLASS, 2}, 7L},
        {"a check field neither 0 nor 1", {EDITOR_PAGE::CLASS, 20}, 2L},
        {"a width of 0", {EDITOR_PAGE::POSITION, 20}, 0L},
    };
    for (const REFUSAL_CASE& c : cases) {
        SCOPED_TRACE(c.label);
        UIW_BUTTON button(2, 1, 10, "Button");
        const EDITOR_CLASS& editorClass = *VSK_EditorClassOf(&button);
        const std::vector<std::uint8_t> before = Stored(&button);
        const EDITOR_VALUES loaded = LoadEditorFields(&button, editorClass);
        EDITOR_VALUES values = loaded;
        // The field has to be one the button offers. Storing a field that is not offered also
        // changes nothing, and the case would then not test a refusal of the value.
        ASSERT_EQ(values.count(c.field), 1u);
        values[c.field] = c.value;
        const STORE_RESULT result = StoreEditorFields(&button, editorClass, loaded, values);
        EXPECT_FALSE(result.changed);
        // Fatal, because the entry at index 0 is read next. Exactly one entry also shows that the
        // untouched fields raise no complaint.
        ASSERT_EQ(result.refused.size(), 1u);
        EXPECT_EQ(result.refused[0].field, c.field);
        EXPECT_FALSE(result.refused[0].reason.empty());
        EXPECT_EQ(Stored(&button), before);
    }
}

// ---- the object number (advanced page, field 2)

struct NUMBER_CASE {
    const char* label;
    long number;
    // True when the store is expected to accept the number, not when another object already uses
    // it.
    bool taken;
};

TEST(FieldTable, AnObjectNumberInUseOrReservedIsRefused) {
    // The edited object has number 3 in a window that also holds 5, 6 and, inside the group, 7. So
    // 12 is accepted, 5 and 7 collide, and 2 is refused although no object has it, because it lies
    // below 3.
    const std::vector<NUMBER_CASE> cases = {
        {"a free number", 12, true},
        {"the number of another object of the window", 5, false},
        {"the number of an object inside a group of the window", 7, false},
        {"the first of the fixed numbers", 0xFF00, false},
        {"the geometry manager's number, which detaches constraints", 0xFFF7, false},
        {"the largest number", 0xFFFF, false},
        {"a number below the object's own", 2, false},
    };
    for (const NUMBER_CASE& c : cases) {
        SCOPED_TRACE(c.label);
        UIW_WINDOW window(0, 0, 40, 10);
        auto* edited = new UIW_STRING(0, 0, 10, "Edited");
        auto* other = new UIW_STRING(0, 1, 10, "Other");
        auto* group = new UIW_GROUP(0, 2, 20, 4, "Group");
        auto* inner = new UIW_STRING(0, 0, 10, "Inner");
        // The numbers are set by hand so that the cases can refer to them. The inner object sits
        // one level deeper than the edited one, which makes the search for duplicates go into
        // groups.
        edited->objectNumber = 3;
        other->objectNumber = 5;
        group->objectNumber = 6;
        inner->objectNumber = 7;
        group->AddObject(inner);
        window.AddObject(edited);
        window.AddObject(other);
        window.AddObject(group);
        const EDITOR_CLASS& editorClass = *VSK_EditorClassOf(edited);
        const EDITOR_VALUES loaded = LoadEditorFields(edited, editorClass);
        EDITOR_VALUES values = loaded;
        values[{EDITOR_PAGE::ADVANCED, 2}] = c.number;
        const STORE_RESULT result = StoreEditorFields(edited, editorClass, loaded, values);
        EXPECT_EQ(result.changed, c.taken);
        EXPECT_EQ(result.refused.empty(), c.taken);
        // After a refusal the object must still have its old number, 3; after an accepted change
        // it has the number of the case.
        EXPECT_EQ(edited->objectNumber, c.taken ? c.number : 3);
    }
}

TEST(FieldTable, AFixedObjectNumberIsNotOffered) {
    UIW_STRING field(0, 0, 10, "Fixed");
    // Lies above 0xFF00, the first of the fixed numbers, so the object number field is left out
    // when the fields are loaded.
    field.objectNumber = 0xFFF0;
    const EDITOR_CLASS& editorClass = *VSK_EditorClassOf(&field);
    EXPECT_EQ(LoadEditorFields(&field, editorClass).count({EDITOR_PAGE::ADVANCED, 2}), 0u);
    const EDITOR_VALUES loaded = LoadEditorFields(&field, editorClass);
    // This set holds nothing but the field that is not offered. The store must ignore that entry,
    // and it must not take the absence of the other loaded fields for a change.
    const EDITOR_VALUES values = {{{EDITOR_PAGE::ADVANCED, 2}, 0xFFF1L}};
    EXPECT_FALSE(StoreEditorFields(&field, editorClass, loaded, values).changed);
    EXPECT_EQ(field.objectNumber, 0xFFF0);
}

// ---- the position page

struct POSITION_CASE {
    const char* label;
    int field; // in the cell unit: 18 left, 19 top, 20 width, 21 height
    long value;
    // The expected region with inclusive ends, so right is left + width - 1 and bottom is top +
    // height - 1.
    std::int16_t left, top, right, bottom;
};

TEST(FieldTable, PositionsAreClampedToWhatAStoredRegionHolds) {
    // The string starts at 1, 2 and is 10 wide, 1 high.
    const std::vector<POSITION_CASE> cases = {
        {"left within range", 18, 5, 5, 2, 14, 2},
        {"left past 16 bits keeps the width inside them", 18, 40000, 32758, 2, 32767, 2},
        {"left below 16 bits", 18, -40000, -32768, 2, -32759, 2},
        {"top past 16 bits", 19, 70000, 1, 32767, 10, 32767},
        {"width past 16 bits ends at the largest coordinate", 20, 60000, 1, 2, 32767, 2},
        {"height within range", 21, 3, 1, 2, 10, 4},
    };
    // Positions out of range are pulled in, not refused. Moving keeps the size: left 40000 becomes
    // 32758, so that the right end 32758 + 10 - 1 is exactly 32767. Sizing keeps the origin: width
    // 60000 from left 1 would end at 60000, so the right end stops at 32767 while left stays 1.
    for (const POSITION_CASE& c : cases) {
        SCOPED_TRACE(c.label);
        UIW_STRING field(1, 2, 10, "Text");
        const EDITOR_CLASS& editorClass = *VSK_EditorClassOf(&field);
        const EDITOR_VALUES loaded = LoadEditorFields(&field, editorClass);
        EDITOR_VALUES values = loaded;
        values[{EDITOR_PAGE::POSITION, c.field}] = c.value;
        const STORE_RESULT result = StoreEditorFields(&field, editorClass, loaded, values);
        EXPECT_TRUE(result.changed);
        EXPECT_TRUE(result.refused.empty());
        // Apart from the four coordinates this is what the untouched string stores, so a position
        // change that disturbs the flags or the text fails as well.
        const Bytes expected = CommonRecord(0, OF_FRAMED, 0, c.left, c.top, c.right, c.bottom)
                                   .U16(0)
                                   .U16(4)
                                   .Str("Text");
        EXPECT_EQ(Stored(&field), expected.data);
    }
}

TEST(FieldTable, ThePositionFieldsAreThoseOfTheObjectsUnit) {
    struct UNIT_CASE {
        const char* label;
        std::uint16_t flags;
        // The number of the left field in this unit; top, width and height follow it directly.
        int first;
    };
    // The pixel fields are 8 to 11, the mini-cell fields 13 to 16 and the cell fields 18 to 21.
    // The loop below scans 8 to 21, so a field of a second unit showing up beside the right four
    // fails the comparison.
    for (const UNIT_CASE& c : {UNIT_CASE{"cells", 0, 18}, UNIT_CASE{"mini-cells", OF_MINICELL, 13},
                               UNIT_CASE{"pixels", OF_PIXEL, 8}}) {
        SCOPED_TRACE(c.label);
        UIW_STRING field(1, 2, 10, "Text", -1, STRING_NO_FLAGS, c.flags);
        const EDITOR_VALUES values = LoadEditorFields(&field, *VSK_EditorClassOf(&field));
        std::set<int> shown;
        for (int number = 8; number <= 21; ++number)
            if (values.count({EDITOR_PAGE::POSITION, number}))
                shown.insert(number);
        EXPECT_EQ(shown, (std::set<int>{c.first, c.first + 1, c.first + 2, c.first + 3}));
        // The position and width come back as the numbers given to the constructor, in the
        // object's own unit and without conversion.
        EXPECT_EQ(values.at({EDITOR_PAGE::POSITION, c.first}), FIELD_VALUE(1L));
        EXPECT_EQ(values.at({EDITOR_PAGE::POSITION, c.first + 2}), FIELD_VALUE(10L));
    }
}

// ---- the tables themselves

TEST(FieldTable, NoFieldNumberAppearsTwiceOnAPage) {
    for (const EDITOR_CLASS& editorClass : VSK_EditorClasses()) {
        SCOPED_TRACE(editorClass.className);
        std::set<FIELD_ID> seen;
        // The key is page and number together, so the same number may occur on two pages, as 2
        // does on the class and the advanced page. The access functions are checked too, since
        // loading and storing go through the pair that fits the kind.
        for (const EDITOR_FIELD& field : editorClass.fields) {
            // The position page offers one unit's four numbers at a time; each number is
            // still listed once.
            EXPECT_TRUE(seen.insert({field.page, field.number}).second) << "field " << field.number;
            if (field.kind == FIELD_KIND::TEXT)
                EXPECT_TRUE(field.access.getText && field.access.setText);
            else
                EXPECT_TRUE(field.access.getNumber && field.access.setNumber);
        }
    }
}

// ---- fields that depend on the object

std::set<int> OfferedOnPage(UI_WINDOW_OBJECT* object, EDITOR_PAGE page) {
    std::set<int> numbers;
    // Loading delivers just the offered fields, so the keys alone answer the question. The object
    // must belong to a class with an editor table, because the lookup result is dereferenced
    // unchecked.
    for (const auto& [id, value] : LoadEditorFields(object, *VSK_EditorClassOf(object)))
        if (id.page == page)
            numbers.insert(id.number);
    return numbers;
}

TEST(FieldTable, AScrollBarKeepsItsDirectionAndNeverBecomesACorner) {
    struct DIRECTION_CASE {
        const char* label;
        std::uint16_t scrollFlags;
        // Numbers that must be present and numbers that must be absent. Other fields of the page
        // are in neither set and are not checked.
        std::set<int> offered, hidden;
    };
    // Fields 15 and 12 go with a horizontal bar, 140 and 11 with a vertical one, and each
    // direction hides the other's pair. Field 13 is hidden in all three cases, and a corner offers
    // none of the five.
    const std::vector<DIRECTION_CASE> cases = {
        {"horizontal", SBF_HORIZONTAL, {15, 12}, {140, 11, 13}},
        {"vertical slider", SBF_SLIDER | SBF_VERTICAL, {140, 11}, {15, 12, 13}},
        {"corner", SBF_CORNER, {}, {140, 11, 15, 12, 13}},
    };
    for (const DIRECTION_CASE& c : cases) {
        SCOPED_TRACE(c.label);
        UIW_SCROLL_BAR bar(0, 0, 10, 1, c.scrollFlags);
        const std::set<int> offered = OfferedOnPage(&bar, EDITOR_PAGE::CLASS);
        for (int number : c.offered)
            EXPECT_EQ(offered.count(number), 1u) << number;
        for (int number : c.hidden)
            EXPECT_EQ(offered.count(number), 0u) << number;
    }
}

TEST(FieldTable, AWindowOffersItsTitleOnlyWhenItHasOne) {
    UIW_WINDOW plain(0, 0, 20, 10);
    // The title text belongs to a title object inside the window, so without one there is nothing
    // for field 2 to show or change.
    EXPECT_EQ(OfferedOnPage(&plain, EDITOR_PAGE::CLASS).count(2), 0u);
    UIW_WINDOW titled(0, 0, 20, 10);
    titled.AddObject(new UIW_TITLE("Main"));
    const EDITOR_CLASS& editorClass = *VSK_EditorClassOf(&titled);
    const EDITOR_VALUES loaded = LoadEditorFields(&titled, editorClass);
    const FIELD_ID title{EDITOR_PAGE::CLASS, 2};
    // Fatal, because at() throws for a missing key.
    ASSERT_EQ(loaded.count(title), 1u);
    EXPECT_EQ(loaded.at(title), FIELD_VALUE(std::string("Main")));
}

TEST(FieldTable, TheAdvancedThreeWayChoiceSetsBothFlagWords) {
    struct CHOICE_CASE {
        int field;
        // Whether the bit 0x0010 of flags and the bit 0x0002 of advancedFlags are expected to be
        // set after the choice.
        bool flag, advancedFlag;
    };
    for (const CHOICE_CASE& c : {CHOICE_CASE{207, true, true}, CHOICE_CASE{18, true, false},
                                 CHOICE_CASE{20, false, true}}) {
        SCOPED_TRACE(c.field);
        UIW_STRING field(0, 0, 10, "Text");
        const EDITOR_CLASS& editorClass = *VSK_EditorClassOf(&field);
        const EDITOR_VALUES loaded = LoadEditorFields(&field, editorClass);
        EDITOR_VALUES values = loaded;
        // Just the chosen field is set to 1; the other two keep their loaded values. The store has
        // to bring both flag words into line from this one entry.
        values[{EDITOR_PAGE::ADVANCED, c.field}] = 1L;
        ASSERT_TRUE(StoreEditorFields(&field, editorClass, loaded, values).changed);
        EXPECT_EQ((field.flags & 0x0010) != 0, c.flag);
        EXPECT_EQ((field.advancedFlags & 0x0002) != 0, c.advancedFlag);
        // Reading back must show exactly one of the three selected, so each choice is recognised
        // by the combination of both bits. Field 18, for instance, must not read as selected when
        // 207 set its bit along with the other.
        const EDITOR_VALUES again = LoadEditorFields(&field, editorClass);
        for (int number : {18, 20, 207})
            EXPECT_EQ(again.at({EDITOR_PAGE::ADVANCED, number}),
                      FIELD_VALUE(number == c.field ? 1L : 0L))
                << number;
    }
}

} // namespace

// ---- every object of the controls fixture

// The window "controls" of the controls' fixture, as its text form; the tests build it with the
// text form's encoder, the path `vesk build` takes.
nlohmann::json FixtureWindow() {
    // VESK_SOURCE_DIR comes from the build, so the test finds the fixture whatever directory it
    // runs in. If the file is missing or malformed, parse throws.
    std::ifstream in(std::string(VESK_SOURCE_DIR) + "/tests/controls/fixtures/controls.json");
    const nlohmann::json file = nlohmann::json::parse(in);
    for (const nlohmann::json& entry : file["entries"])
        if (entry.value("path", "") == "~UIW_WINDOW~controls")
            return entry["window"];
    // Records the failure without leaving the function, which then hands back a null form.
    ADD_FAILURE() << "the fixture has no window \"controls\"";
    return {};
}

// The mini-cell scale in front of a window record: four 32-bit numbers.
constexpr std::size_t MINI_SCALE_BYTES = 16;

std::unique_ptr<UIW_WINDOW> LoadWindow(const std::vector<std::uint8_t>& resource) {
    // The window's constructor reads the bare record, so the scale is skipped. The resource must
    // therefore be at least 16 bytes long.
    StreamOf in({resource.begin() + MINI_SCALE_BYTES, resource.end()});
    std::vector<UI_ITEM> table = VSK_CopyObjectTable();
    auto window =
        std::make_unique<UIW_WINDOW>(nullptr, &in.storage, &in.stream, table.data(), nullptr);
    // A read error is reported by a bit in the window's state, so without this check a partly read
    // window would go on into the tests.
    EXPECT_EQ(window->state & ST_READ_ERROR, 0);
    return window;
}

// The window's objects in a fixed order: support objects, then clients, each followed by its
// own.
void Walk(UI_WINDOW_OBJECT* object, std::vector<UI_WINDOW_OBJECT*>& objects) {
    // The object comes before its own children, so index 0 is the window itself. The order depends
    // on the lists alone, which lets an index found in one loaded window name the same object in
    // another one loaded from the same bytes.
    objects.push_back(object);
    // Groups, menus and other classes derived from UIW_WINDOW have lists of their own; anything
    // else is a leaf and ends the descent.
    auto* window = dynamic_cast<UIW_WINDOW*>(object);
    if (!window)
        return;
    for (UI_LIST* list : {&window->supportList, static_cast<UI_LIST*>(window)})
        for (UI_ELEMENT* element = list->First(); element; element = element->Next())
            Walk(static_cast<UI_WINDOW_OBJECT*>(element), objects);
}

std::vector<UI_WINDOW_OBJECT*> ObjectsOf(UIW_WINDOW* window) {
    // The pointers are borrowed from the window and last no longer than it does.
    std::vector<UI_WINDOW_OBJECT*> objects;
    Walk(window, objects);
    return objects;
}

nlohmann::json FormOfWindow(UIW_WINDOW* window, const nlohmann::json& miniScale) {
    Bytes resource;
    // Puts the scale back in front of the record, since the decoder expects a whole resource and
    // Stored yields the record alone.
    for (const nlohmann::json& value : miniScale)
        resource.I32(value.get<std::int32_t>());
    const std::vector<std::uint8_t> record = Stored(window);
    resource.data.insert(resource.data.end(), record.begin(), record.end());
    nlohmann::json form;
    EXPECT_TRUE(vesk::textform::DecodeWindow(resource.data, &form));
    return form;
}

// Whether `path` (a JSON pointer of a difference) lies inside `member` of one object; the
// object's own path goes to `objectPath`.
bool InsideMember(const std::string& path, const std::string& member, std::string* objectPath) {
    // For the path /window/objects/3/text and the member text, the object's path is
    // /window/objects/3.
    const std::string key = "/" + member;
    // A match counts only when the key ends there. With the member text, /textLength/text matches
    // first inside textLength, is passed over because an L follows, and is then found at the end.
    // When nothing matches, objectPath is left as it was.
    for (std::size_t at = path.find(key); at != std::string::npos; at = path.find(key, at + 1)) {
        const std::size_t end = at + key.size();
        if (end == path.size() || path[end] == '/') {
            *objectPath = path.substr(0, at);
            return true;
        }
    }
    return false;
}

TEST(FieldTable, ChangingOneFieldOfAnObjectOfTheFixtureChangesOnlyThatMemberInItsWindow) {
    const nlohmann::json fixture = FixtureWindow();
    std::vector<std::uint8_t> resource;
    std::string error;
    ASSERT_TRUE(vesk::textform::EncodeWindow(fixture, &resource, &error)) << error;
    std::unique_ptr<UIW_WINDOW> original = LoadWindow(resource);
    const nlohmann::json before = FormOfWindow(original.get(), fixture["miniScale"]);
    // This window stays unedited. It supplies the classes and offered fields and the form to
    // compare with, while the edits go to windows loaded anew.
    const std::vector<UI_WINDOW_OBJECT*> originals = ObjectsOf(original.get());
    for (std::size_t index = 0; index < originals.size(); ++index) {
        const EDITOR_CLASS* editorClass = VSK_EditorClassOf(originals[index]);
        ASSERT_NE(editorClass, nullptr) << originals[index]->TypeName();
        for (const EDITOR_FIELD* field : OfferedFields(*editorClass, originals[index])) {
            SCOPED_TRACE(Label(*editorClass, *field) + " of object " + std::to_string(index));
            std::unique_ptr<UIW_WINDOW> window = LoadWindow(resource);
            // The counterpart of the original object, found by its place in the walk.
            UI_WINDOW_OBJECT* object = ObjectsOf(window.get()).at(index);
            const EDITOR_VALUES loaded = LoadEditorFields(object, *editorClass);
            EDITOR_VALUES values = loaded;
            const FIELD_ID id{field->page, field->number};
            // A number no object of the fixture has.
            values[id] = field->page == EDITOR_PAGE::ADVANCED && field->number == 2
                             ? FIELD_VALUE(0xFE00L)
                             : ChangedValue(*field, loaded.at(id));
            const STORE_RESULT result = StoreEditorFields(object, *editorClass, loaded, values);
            ASSERT_TRUE(result.refused.empty()) << result.refused.front().reason;
            // The whole window is written out again, not just the edited object, so a side effect
            // on a neighbour or on the window itself shows up as well.
            const nlohmann::json after = FormOfWindow(window.get(), fixture["miniScale"]);
            if (!result.changed || !field->member) {
                EXPECT_TRUE(!result.changed || !field->member);
                EXPECT_EQ(after, before);
                continue;
            }
            // The result is a list of patch steps, each with the path of the place that differs.
            const nlohmann::json differences = nlohmann::json::diff(before, after);
            EXPECT_FALSE(differences.empty());
            std::set<std::string> objectPaths;
            for (const nlohmann::json& difference : differences) {
                const std::string path = difference["path"];
                // Built anew for each difference, since reading the names uses the stream up.
                std::istringstream members(field->member);
                bool inside = false;
                std::string objectPath;
                for (std::string member; !inside && members >> member;)
                    inside = InsideMember(path, member, &objectPath);
                EXPECT_TRUE(inside) << path;
                objectPaths.insert(objectPath);
            }
            // Matching the member name is not enough: the same member changed in objects 0 and 2
            // would pass the check above but yields two paths here.
            EXPECT_EQ(objectPaths.size(), 1u) << differences.dump();
        }
    }
}
