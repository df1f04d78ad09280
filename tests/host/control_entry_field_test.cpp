// The entry field driven as a person would: clicking, dragging, typing and editing keys, with
// the notifications its owner hears and the text, selection and screen read back.
#include "host/controls/entry_field.hpp"
#include "tests/host/control_entry_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace host::testing {
namespace {

class EntryFieldTest : public ControlTest {
protected:
    EntryFieldTest() { EXPECT_TRUE(RegisterEntryFieldClass(system_)); }

    // A bordered field 200 x 24 whose screen rows are 26..49; its text starts at screen x 24.
    Handle MakeField(std::uint32_t style, std::string_view text = {}) {
        return MakeControl(ENTRY_FIELD_CLASS, 20, 150, 200, 24, style | ES_BORDER, text);
    }
    static constexpr int TEXT_X = 24;
    static constexpr int ROW = 38;

    // The screen x of the boundary after the first `count` characters of the field's text.
    int XAfter(Handle field, std::size_t count) const {
        const std::string text = system_.QueryText(field);
        return TEXT_X + ControlFont(system_, field)->TextWidth(text.substr(0, count));
    }
    std::string ClickAt(int x) const {
        return "click " + std::to_string(x) + " " + std::to_string(ROW) + "\n";
    }
    std::pair<int, int> Selection(Handle field) {
        const Param selection = system_.SendMessage(field, EM_QUERY_SELECTION);
        return {ParamLow(selection), ParamHigh(selection)};
    }
};

TEST_F(EntryFieldTest, TypingIntoALimitedFieldStopsAtTheLimitAndTellsTheOwner) {
    const Handle field = MakeField(0);
    system_.SendMessage(field, EM_SET_TEXT_LIMIT, 5);
    Play(ClickAt(100) + "type \"hello world\"\n");
    EXPECT_EQ(system_.QueryText(field), "hello");
    EXPECT_EQ(system_.QueryFocus(), field);
    EXPECT_EQ(Count(field, EN_SET_FOCUS), 1);
    EXPECT_EQ(Count(field, EN_CHANGE), 5);
    EXPECT_EQ(Count(field, EN_OVERFLOW), 6); // " world" was refused
    EXPECT_EQ(headless_->Beeps(), 6);
    EXPECT_EQ(system_.SendMessage(field, EM_QUERY_CHANGED), 1u);
    EXPECT_EQ(system_.SendMessage(field, EM_QUERY_CHANGED), 0u);

    // A lower limit cuts the text, and the window text follows.
    system_.SendMessage(field, EM_SET_TEXT_LIMIT, 3);
    EXPECT_EQ(system_.QueryText(field), "hel");
}

TEST_F(EntryFieldTest, DraggingSelectsAndPastingReplacesTheSelection) {
    const Handle field = MakeField(0, "alpha beta");
    // Drag from inside the first character's left half to the end of "alpha".
    const std::string drag = "drag " + std::to_string(TEXT_X + 1) + " " + std::to_string(ROW) +
                             " " + std::to_string(XAfter(field, 5)) + " " + std::to_string(ROW) +
                             "\n";
    Play(drag + "key C ctrl\n");
    EXPECT_EQ(Selection(field), (std::pair<int, int>{0, 5}));
    EXPECT_EQ(Clipboard::Text(), "alpha");

    // Select "beta" with the keyboard and paste over it.
    Play("key End\nkey Left shift\nkey Left shift\nkey Left shift\nkey Left shift\n"
         "key V ctrl\n");
    EXPECT_EQ(system_.QueryText(field), "alpha alpha");
    EXPECT_EQ(system_.SendMessage(field, EM_QUERY_CARET), 11u);

    // A paste that does not fit takes what does; a full field refuses and loses nothing.
    system_.SendMessage(field, EM_SET_TEXT_LIMIT, 13);
    Play("key Home\nkey V ctrl\nkey V ctrl\n");
    EXPECT_EQ(system_.QueryText(field), "alalpha alpha");
    EXPECT_EQ(Count(field, EN_OVERFLOW), 1);
}

TEST_F(EntryFieldTest, ClickingPlacesTheCaretAndCutTakesTheSelection) {
    const Handle field = MakeField(0, "abcdef");
    Play(ClickAt(XAfter(field, 2)) + "key Right shift\nkey Right shift\nkey X ctrl\n");
    EXPECT_EQ(system_.QueryText(field), "abef");
    EXPECT_EQ(Clipboard::Text(), "cd");
    Play("key Insert shift\n"); // paste
    EXPECT_EQ(system_.QueryText(field), "abcdef");
}

TEST_F(EntryFieldTest, ADoubleClickSelectsTheWordUnderThePointer) {
    const Handle field = MakeField(0, "one two three");
    Play("click " + std::to_string(XAfter(field, 5)) + " " + std::to_string(ROW) + " double\n");
    EXPECT_EQ(Selection(field), (std::pair<int, int>{4, 8})); // "two " with its blank
    Play("key C ctrl\n");
    EXPECT_EQ(Clipboard::Text(), "two ");
}

TEST_F(EntryFieldTest, InsertTogglesOverwriteWhichReplacesCharacters) {
    const Handle field = MakeField(0, "abcd");
    system_.SendMessage(field, EM_SET_TEXT_LIMIT, 4);
    Play(ClickAt(XAfter(field, 1)) + "key Insert\ntype \"XYZW\"\n");
    EXPECT_EQ(system_.SendMessage(field, EM_QUERY_INSERT_MODE), 0u);
    // Overwrite needs no room until it runs past the end, where the limit holds again.
    EXPECT_EQ(system_.QueryText(field), "aXYZ");
    EXPECT_EQ(Count(field, EN_OVERFLOW), 1);
    Play("key Insert\nkey Home\ntype \"q\"\n");
    EXPECT_EQ(system_.QueryText(field), "aXYZ");
    EXPECT_EQ(system_.SendMessage(field, EM_QUERY_INSERT_MODE), 1u);
}

// The owner's filter: digits are refused, small letters become capitals.
Param Filtering(WindowSystem& system, const Message& message) {
    const Param answer = WindowTest::Procedure(system, message); // logs the message
    if (message.message == MSG_CONTROL && ParamHigh(message.param1) == EN_FILTER) {
        const auto c = static_cast<std::uint8_t>(
            system.SendMessage(static_cast<Handle>(message.param2), EM_QUERY_FILTER_CHARACTER));
        if (c >= '0' && c <= '9') {
            return FILTER_REFUSE;
        }
        if (c >= 'a' && c <= 'z') {
            return FILTER_REPLACE | (c - 'a' + 'A');
        }
    }
    return answer;
}

TEST_F(EntryFieldTest, TheOwnersFilterSeesEachCharacterBeforeItIsTaken) {
    const Handle field = MakeField(0);
    system_.SubclassWindow(owner, Filtering);
    Play(ClickAt(100) + "type \"a1b-2\"\n");
    EXPECT_EQ(system_.QueryText(field), "AB-");
    EXPECT_EQ(Count(field, EN_FILTER), 5);
    EXPECT_EQ(Count(field, EN_CHANGE), 3);
}

TEST_F(EntryFieldTest, AReadOnlyFieldMovesAndCopiesButDoesNotChange) {
    const Handle field = MakeField(ES_READ_ONLY, "fixed");
    Play(ClickAt(100) + "type \"x\"\nkey Backspace\nkey Home shift\nkey C ctrl\nkey X ctrl\n");
    EXPECT_EQ(system_.QueryText(field), "fixed");
    EXPECT_EQ(Clipboard::Text(), "fixed");
    EXPECT_EQ(Count(field, EN_CHANGE), 0);
    EXPECT_EQ(Count(field, EN_OVERFLOW), 0);
    system_.SendMessage(field, EM_SET_READ_ONLY, 0);
    Play("key Delete\n");
    EXPECT_EQ(system_.QueryText(field), "");
}

TEST_F(EntryFieldTest, KeysTheFieldDoesNotUseGoToItsOwnerAndFocusChangesAreTold) {
    const Handle field = MakeField(0, "x");
    Play(ClickAt(100) + "key Enter\nkey Tab\n");
    std::vector<std::uint8_t> passed;
    for (const Logged& logged : Only(MSG_KEY)) {
        const KeyInfo key = UnpackKey(logged.param1, logged.param2);
        if (logged.window == owner && !key.up) {
            passed.push_back(key.scanCode);
        }
    }
    EXPECT_EQ(passed, (std::vector<std::uint8_t>{SC_ENTER, SC_TAB}));
    system_.SetFocus(owner);
    EXPECT_EQ(Notifications(field).back(), EN_KILL_FOCUS);
}

TEST_F(EntryFieldTest, AHiddenFieldShowsStarsAndKeepsItsText) {
    const Handle hidden = MakeField(ES_HIDDEN, "abc");
    const Handle plain = MakeControl(ENTRY_FIELD_CLASS, 20, 100, 200, 24, ES_BORDER, "***", 8);
    Pump();
    EXPECT_EQ(system_.QueryText(hidden), "abc");
    Rect a = ScreenRect(hidden);
    Rect b = ScreenRect(plain);
    EXPECT_EQ(Pixels(a), Pixels(b));
    system_.SetText(plain, "abc");
    Pump();
    EXPECT_NE(Pixels(a), Pixels(b));
}

TEST_F(EntryFieldTest, AlignmentPlacesTheTextInTheField) {
    struct Case {
        std::uint32_t style;
        int firstInk, lastInk; // expected ranges of the ink, in screen x
    };
    const Handle field = MakeField(0, "mmm");
    const int width = ControlFont(system_, field)->TextWidth("mmm");
    const std::vector<Case> cases = {
        {ES_LEFT, TEXT_X, TEXT_X + width},
        {ES_CENTER, 20 + (200 - width) / 2 - 2, 20 + (200 + width) / 2 + 2},
        {ES_RIGHT, 220 - 4 - width - 1, 220 - 4},
    };
    for (const Case& c : cases) {
        system_.DestroyWindow(field);
        const Handle aligned = MakeField(c.style, "mmm");
        Pump();
        const Rect area = ScreenRect(aligned);
        const Color background = system_.Screen().Pixel(area.left + 3, ROW - 8);
        int first = -1, last = -1;
        for (int x = area.left + 3; x < area.right - 3; ++x) {
            if (system_.Screen().Pixel(x, ROW) != background) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        EXPECT_GE(first, c.firstInk) << c.style;
        EXPECT_LE(last, c.lastInk) << c.style;
        system_.DestroyWindow(aligned);
    }
}

} // namespace
} // namespace host::testing
