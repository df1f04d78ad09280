// The stored records of the controls, byte for byte: expected bytes are written from the record
// tables (common record, then each class's fields), not from our writer. Each case is also
// loaded back through the library object table and stored again, wrapped in a window and sent
// through the text form, and cut at every byte to check that a short record is a read error.
#include "controls/controls.hpp"
#include "tests/framework/framework_test_support.hpp"
#include "tools/textform/window_record.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The common record of an object without names, help or application fields.
Bytes Common(std::uint16_t number, std::uint16_t objectFlags, std::uint16_t advanced,
             std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
             const std::string& name = "") {
    // The order of these calls is the layout that the expected bytes rely on: number, name, the
    // two flag words, then the four edges.
    Bytes b;
    b.U16(number).Str(name).U16(objectFlags).U16(advanced);
    // Edges go out as left, top, right, bottom. The cast keeps the bit pattern of a negative edge,
    // so -1 is written as 0xFFFF.
    for (std::int16_t v : {left, top, right, bottom})
        b.U16(static_cast<std::uint16_t>(v));
    // Three zero words and two empty strings close the common part. An object that sets one of
    // these fields can't take its expected bytes from this helper.
    return b.U16(0).U16(0).U16(0).Str("").Str("");
}

// The fields a button adds after its common record. `value` and `depth` are signed in the class
// but written as raw words, so the -11 of the message sender becomes 0xFFF5. In the cases below
// `depth` is 2 for the raised buttons and 0 for those with BF_FLAT.
Bytes ButtonFields(std::uint16_t buttonFlags, std::int16_t value, std::int16_t depth,
                   const std::string& text, const std::string& bitmap = "") {
    return Bytes()
        .U16(buttonFlags)
        .U16(static_cast<std::uint16_t>(value))
        .U16(static_cast<std::uint16_t>(depth))
        .Str(text)
        .Str(bitmap);
}

// The window record of an empty submenu as an item initializes it.
Bytes EmptyItemSubmenu() {
    // After the common record come the item count, here 0, then the window flags and an empty
    // string. The menu cases end the same way, with their items between the count and the flags.
    return Common(0, OF_FRAMED, 0x0014, 0, 0, 0, 0).U16(0).U16(WF_MENU).Str("");
}

// One control and the bytes it must store. The cases are shared by the tests that loop over them,
// so a case added once is stored, loaded, sent through the text form and cut.
struct RECORD_CASE {
    const char* label;
    // Makes a new object at each call and leaves its ownership to the caller. The tests put it in
    // a unique_ptr at once.
    std::function<UI_WINDOW_OBJECT*()> make;
    // The record alone, without the class number. ChildBytes puts that in front where a loader
    // needs it.
    Bytes expected;
};

// The ID_END entry ends the table. MI_CLOSE alone makes the expected item differ from a plain one:
// it gets the number NUMID_OPT_CLOSE, BF_SEND_MESSAGE and MI_SEND_MESSAGE, and `&` is stored as
// `~`.
const UI_ITEM closeItems[] = {{0, nullptr, "&Close", MI_CLOSE}, {ID_END, nullptr, nullptr, 0}};
const UI_ITEM fileItems[] = {{0, nullptr, "&File", 0}, {ID_END, nullptr, nullptr, 0}};
// The 5 comes back as the button value of "Open". The second entry has neither text nor flags, yet
// is expected as a separator: MI_SEPARATOR and OF_NON_SELECTABLE.
const UI_ITEM openItems[] = {
    {5, nullptr, "Open", 0}, {0, nullptr, "", 0}, {ID_END, nullptr, nullptr, 0}};

// Right and bottom edges are inclusive: the push button at column 2 with width 10 ends at 2 + 10 -
// 1 = 11, and its height of 1 leaves bottom equal to top. A menu item's right edge is its text
// length less one with the `~` counted, so "~File" gives 4 and "Open" gives 3.
std::vector<RECORD_CASE> RecordCases() {
    return {
        {"push button",
         [] { return new UIW_BUTTON(2, 1, 10, "&OK", BF_NO_TOGGLE, OF_NO_FLAGS, nullptr, 7); },
         Common(0, 0, 0, 2, 1, 11, 1).Append(ButtonFields(BF_NO_TOGGLE, 7, 2, "~OK"))},
        {"check box clears centring and toggling, is flat",
         [] { return new UIW_BUTTON(0, 0, 8, "Check", BF_CHECK_BOX | BF_NO_TOGGLE, OF_CENTERED); },
         Common(0, 0, 0, 0, 0, 7, 0).Append(ButtonFields(BF_CHECK_BOX | BF_FLAT, 0, 0, "Check"))},
        {"radio button", [] { return new UIW_BUTTON(0, 0, 8, "Radio", BF_RADIO_BUTTON); },
         Common(0, 0, 0, 0, 0, 7, 0)
             .Append(ButtonFields(BF_RADIO_BUTTON | BF_FLAT, 0, 0, "Radio"))},
        {"flat button", [] { return new UIW_BUTTON(0, 0, 4, "Flat", BF_FLAT); },
         Common(0, 0, 0, 0, 0, 3, 0).Append(ButtonFields(BF_FLAT, 0, 0, "Flat"))},
        {"message sender with a window command",
         [] { return new UIW_BUTTON(0, 0, 5, "Close", BF_SEND_MESSAGE, 0, nullptr, -11); },
         Common(0, 0, 0, 0, 0, 4, 0).Append(ButtonFields(BF_SEND_MESSAGE, -11, 2, "Close"))},
        {"bitmap button names its image",
         [] { return new UIW_BUTTON(0, 0, 4, "", BF_NO_FLAGS, 0, nullptr, 0, "LOGO"); },
         Common(0, 0, 0, 0, 0, 3, 0).Append(ButtonFields(0, 0, 2, "", "LOGO"))},
        {"title stores only its text", [] { return new UIW_TITLE("Main"); }, Bytes().Str("Main")},
        {"border stores nothing", [] { return new UIW_BORDER; }, Bytes()},
        {"maximize button stores nothing", [] { return new UIW_MAXIMIZE_BUTTON; }, Bytes()},
        {"minimize button stores nothing", [] { return new UIW_MINIMIZE_BUTTON; }, Bytes()},
        {"system button with the host's menu stores its flags",
         [] { return new UIW_SYSTEM_BUTTON(SYF_GENERIC); }, Bytes().U16(SYF_GENERIC)},
        {"system button with its own menu stores the menu",
         [] { return new UIW_SYSTEM_BUTTON(closeItems); },
         Bytes()
             .U16(0)
             .Append(Common(0, 0, 0, 0, 0, 0, 0))
             .U16(1)
             .U16(ID_POP_UP_ITEM)
             .Append(Common(NUMID_OPT_CLOSE, 0, 0, 0, 0, 5, 0))
             .Append(ButtonFields(BF_FLAT | BF_SEND_MESSAGE, 0, 0, "~Close"))
             .U16(MI_CLOSE | MI_SEND_MESSAGE)
             .Append(EmptyItemSubmenu())
             .U16(WF_MENU)
             .Str("")},
        {"pop-up menu with an item and a separator",
         [] { return new UIW_POP_UP_MENU(2, 3, WF_NO_FLAGS, openItems); },
         Common(0, OF_FRAMED, 0, 2, 3, 0, 0)
             .U16(2)
             .U16(ID_POP_UP_ITEM)
             .Append(Common(0, 0, 0, 0, 0, 3, 0))
             .Append(ButtonFields(BF_FLAT, 5, 0, "Open"))
             .U16(0)
             .Append(EmptyItemSubmenu())
             .U16(ID_POP_UP_ITEM)
             .Append(Common(0, OF_NON_SELECTABLE, 0, 0, 0, 0, 0))
             .Append(ButtonFields(BF_FLAT, 0, 0, ""))
             .U16(MI_SEPARATOR)
             .Append(EmptyItemSubmenu())
             .U16(WF_MENU)
             .Str("")},
        {"pull-down menu whose item has no cascade",
         [] { return new UIW_PULL_DOWN_MENU(0, fileItems); },
         Common(0, OF_SUPPORT | OF_FRAME_AREA | OF_FRAMED, 0, 0, 0, 0, 0)
             .U16(1)
             .U16(ID_PULL_DOWN_ITEM)
             .Append(Common(0, OF_CENTERED, 0, 0, 0, 4, 0))
             .Append(ButtonFields(BF_NO_TOGGLE | BF_DOWN_CLICK | BF_FLAT, 0, 0, "~File"))
             .Append(Common(0, 0, 0, 0, 0, 0, 0))
             .U16(0)
             .U16(WF_MENU)
             .Str("")
             .U16(WF_MENU)
             .Str("")},
        {"pull-down menu leaves its indentation out", [] { return new UIW_PULL_DOWN_MENU(3); },
         Common(0, OF_SUPPORT, 0, 0, 0, 0, 0).U16(0).U16(WF_MENU).Str("")},
        {"string without mask", [] { return new UIW_STRING(1, 2, 10, "Name", 20, STRING_HIDDEN); },
         Common(0, OF_FRAMED, 0, 1, 2, 10, 2).U16(STRING_HIDDEN).U16(20).Str("Name")},
        {"string with blanks to underscores takes the text's length",
         [] { return new UIW_STRING(0, 0, 10, "a b c", -1, STRING_BLANKS_TO_UNDERSCORES); },
         Common(0, OF_FRAMED, 0, 0, 0, 9, 0).U16(STRING_BLANKS_TO_UNDERSCORES).U16(5).Str("a_b_c")},
        {"string without text takes the width", [] { return new UIW_STRING(0, 0, 12, nullptr); },
         Common(0, OF_FRAMED, 0, 0, 0, 11, 0).U16(0).U16(12).Str("")},
        {"string with masks",
         [] {
             // The ten digits fill the ten N places of the first mask, and the L places keep the
             // characters of the second, which gives "(555) 123-4567". The record holds the shown
             // text first, then the bare digits, then both masks.
             return new UIW_FORMATTED_STRING(0, 0, 14, "5551234567", "LNNNLLNNNLNNNN",
                                             "(___) ___-____");
         },
         Common(0, OF_FRAMED, 0, 0, 0, 13, 0)
             .U16(0)
             .U16(64)
             .Str("(555) 123-4567")
             .Str("5551234567")
             .Str("LNNNLLNNNLNNNN")
             .Str("(___) ___-____")},
        {"multi-line text", [] { return new UIW_TEXT(0, 0, 20, 5, "Hello", 100); },
         Common(0, OF_FRAMED, 0, 0, 0, 19, 4)
             .U16(100)
             .Str("Hello")
             .U16(0)
             .U16(WF_MENU | WF_NO_SCROLL_UPDATE)},
        {"icon", [] { return new UIW_ICON(1, 1, "APP", "Caption"); },
         Common(0, 0, 0, 1, 1, 0, 0).U16(IF_NO_FLAGS).Str("Caption").Str("APP")},
    };
}

// Stores the object into a fresh stream and returns what was written. The class number is not part
// of it, so the result compares directly with `expected`.
std::vector<std::uint8_t> RecordOf(UI_WINDOW_OBJECT* object, UI_ITEM* table) {
    return StoredBytes([&](VSK_STORAGE* storage, VSK_STORAGE_OBJECT* stream) {
        object->StoreRecord(nullptr, storage, stream, table, nullptr);
    });
}

// The class number and record, as a window writes a child.
std::vector<std::uint8_t> ChildBytes(std::int16_t classNumber,
                                     const std::vector<std::uint8_t>& record) {
    // The class number takes the first two bytes. The record follows as it is, with no length or
    // padding between them, so a loader finds the end only by reading the fields correctly.
    Bytes b;
    b.U16(static_cast<std::uint16_t>(classNumber));
    b.data.insert(b.data.end(), record.begin(), record.end());
    return b.data;
}

// A new fixture is built for each test, so tests don't share the object table. Members are
// constructed in the order declared and destroyed in reverse, so `scope` is there before the table
// is copied and outlives it.
class ControlRecords : public ::testing::Test {
protected:
    MetricsScope scope;
    std::vector<UI_ITEM> table = VSK_CopyObjectTable();
};

TEST_F(ControlRecords, StoreAsTheRecordTablesSay) {
    for (const RECORD_CASE& c : RecordCases()) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<UI_WINDOW_OBJECT> object(c.make());
        // Whole vectors are compared, so a missing field, an extra one at the end or two in the
        // wrong order fails as surely as a wrong value.
        EXPECT_EQ(RecordOf(object.get(), table.data()), c.expected.data);
    }
}

TEST_F(ControlRecords, LoadBackThroughTheObjectTableAndStoreTheSameBytes) {
    for (const RECORD_CASE& c : RecordCases()) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<UI_WINDOW_OBJECT> original(c.make());
        // The loader is fed the expected bytes, not the output of StoreRecord, so a mistake made
        // alike in writing and reading can't hide itself. The original only supplies the class
        // number and type name.
        const std::vector<std::uint8_t> child = ChildBytes(original->classNumber, c.expected.data);
        StreamOf in(child);
        // The class number at the front of the stream selects the table entry that builds the
        // object.
        std::unique_ptr<UI_WINDOW_OBJECT> loaded(UI_WINDOW_OBJECT::CreateFromStorage(
            nullptr, &in.storage, &in.stream, table.data(), nullptr));
        // The lines below dereference `loaded`, so a null ends the test here, and the cases after
        // it don't run.
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->state & ST_READ_ERROR, 0);
        // The loader must stop exactly at the end of the record. One byte too few or too many
        // would make a window read its next child from the wrong place.
        EXPECT_EQ(in.stream.position, child.size());
        EXPECT_STREQ(loaded->TypeName(), original->TypeName());
        EXPECT_EQ(loaded->classNumber, original->classNumber);
        // Storing again shows that each stored field reached the loaded object, not merely that
        // the bytes were skipped.
        EXPECT_EQ(RecordOf(loaded.get(), table.data()), c.expected.data);
    }
}

TEST_F(ControlRecords, WindowsOfEachClassRoundTripThroughTheTextForm) {
    for (const RECORD_CASE& c : RecordCases()) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<UI_WINDOW_OBJECT> object(c.make());
        Bytes window;
        // Four 32-bit numbers come before the window's own record here; the window loaded directly
        // in AShortChildMarksEveryAncestor has none. Edges 0, 0, 39, 9 make it 40 by 10 cells, and
        // the last word is the child count.
        window.I32(1).I32(10).I32(1).I32(10).Append(Common(0, 0, 0, 0, 0, 39, 9)).U16(1);
        const std::vector<std::uint8_t> child = ChildBytes(object->classNumber, c.expected.data);
        window.data.insert(window.data.end(), child.begin(), child.end());
        // The flags and text of the window follow its children, so they are only read correctly if
        // the child was decoded to its exact length.
        window.U16(0).Str("");
        nlohmann::json form;
        ASSERT_TRUE(vesk::textform::DecodeWindow(window.data, &form));
        EXPECT_EQ(form["window"]["objects"][0]["class"], object->TypeName());
        std::vector<std::uint8_t> again;
        std::string error;
        ASSERT_TRUE(vesk::textform::EncodeWindow(form, &again, &error)) << error;
        // Equal bytes mean the JSON form kept everything the record holds.
        EXPECT_EQ(again, window.data);
    }
}

TEST_F(ControlRecords, ARecordCutAnywhereIsAReadError) {
    for (const RECORD_CASE& c : RecordCases()) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<UI_WINDOW_OBJECT> original(c.make());
        const std::vector<std::uint8_t> child = ChildBytes(original->classNumber, c.expected.data);
        // Cuts begin after the two bytes of the class number, so the class is known each time, and
        // end one byte before the complete record. The generic system button has 4 bytes in all
        // and is cut at 2 and 3; a border has only its class number, so the loop does not run for
        // it.
        for (std::size_t cut = 2; cut < child.size(); ++cut) {
            SCOPED_TRACE(cut);
            // The inner braces build a vector from the pair of iterators, a copy of the first
            // `cut` bytes. The cast gives the iterator a signed offset.
            StreamOf in({child.begin(), child.begin() + static_cast<long>(cut)});
            std::unique_ptr<UI_WINDOW_OBJECT> loaded(UI_WINDOW_OBJECT::CreateFromStorage(
                nullptr, &in.storage, &in.stream, table.data(), nullptr));
            // A short record still yields an object. The failure is told by its state, so a caller
            // has to test ST_READ_ERROR and not just the pointer.
            ASSERT_NE(loaded, nullptr);
            EXPECT_NE(loaded->state & ST_READ_ERROR, 0);
        }
    }
}

TEST_F(ControlRecords, AShortChildMarksEveryAncestor) {
    // A window holding a pop-up menu whose item's submenu is cut short.
    std::unique_ptr<UI_WINDOW_OBJECT> menu(new UIW_POP_UP_MENU(0, 0, WF_NO_FLAGS, openItems));
    const std::vector<std::uint8_t> record = RecordOf(menu.get(), table.data());
    Bytes window;
    window.Append(Common(0, 0, 0, 0, 0, 39, 9)).U16(1).U16(ID_POP_UP_MENU);
    // The 80 bytes are counted in the menu's record, after its class number. The record must be at
    // least that long, and a change to the layout of the items moves the place where the cut
    // falls.
    window.data.insert(window.data.end(), record.begin(), record.begin() + 80);
    StreamOf in(window.data);
    // The window is built straight from the stream rather than by CreateFromStorage, so no class
    // number stands before its record.
    UIW_WINDOW loaded(nullptr, &in.storage, &in.stream, table.data(), nullptr);
    EXPECT_NE(loaded.state & ST_READ_ERROR, 0);
    // The incomplete menu stays in the window's list, where its own error flag can be checked
    // beside the window's.
    ASSERT_NE(loaded.First(), nullptr);
    EXPECT_NE(loaded.First()->state & ST_READ_ERROR, 0);
}

} // namespace
