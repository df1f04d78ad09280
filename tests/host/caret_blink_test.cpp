// The text caret's blink, driven by the host clock: the caret of a focused entry field turns
// off and on at the blink time, a key or a click shows it at once and starts the blink afresh,
// losing the focus stops the blink, and a blink time of 0 keeps it steady. The screen shows
// each phase; the multi-line editor blinks by the same timer.
#include "host/controls/entry_field.hpp"
#include "host/controls/multi_line_editor.hpp"
#include "tests/host/control_entry_fixture.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace host::testing {
namespace {

class CaretBlinkTest : public ControlTest {
protected:
    CaretBlinkTest() {
        EXPECT_TRUE(RegisterEntryFieldClass(system_));
        EXPECT_TRUE(RegisterMultiLineEditorClass(system_));
    }
    static constexpr int TEXT_X = 24; // screen x of a bordered field's first character
    static constexpr int ROW = 38;    // a screen row through the field's text

    Handle MakeField() { return MakeControl(ENTRY_FIELD_CLASS, 20, 150, 200, 24, ES_BORDER); }
    std::vector<Color> Field(Handle field) const { return Pixels(ScreenRect(field)); }
    // Lets `milliseconds` pass on the clock and handles what falls due.
    void Pass(std::uint32_t milliseconds) {
        system_.HostClock().Advance(milliseconds);
        Pump();
    }
    std::uint32_t UntilBlink() const { return system_.NextTimerDue().value_or(0) - system_.Now(); }
    bool CaretAt(int x) const {
        return system_.Screen().Pixel(x, ROW) == Theme::Get(SystemColor::FieldText);
    }
};

TEST_F(CaretBlinkTest, TheCaretTurnsAtTheBlinkTimeAndInputShowsItAtOnce) {
    const int blink = system_.QuerySystemValue(SystemValue::CaretBlinkTime);
    ASSERT_GT(blink, 0);
    const Handle field = MakeField();
    Pump();
    const std::vector<Color> unfocused = Field(field);
    Play("click 100 " + std::to_string(ROW) + "\n");
    ASSERT_EQ(system_.QueryFocus(), field);
    const std::vector<Color> shown = Field(field);
    EXPECT_NE(shown, unfocused);
    EXPECT_TRUE(CaretAt(TEXT_X));

    // The click started the blink: on until its time, off for one blink time, then on again.
    Pass(UntilBlink() - 1);
    EXPECT_EQ(Field(field), shown);
    Pass(1);
    EXPECT_EQ(Field(field), unfocused) << "the hidden half shows the field without a caret";
    Pass(static_cast<std::uint32_t>(blink) - 1);
    EXPECT_EQ(Field(field), unfocused);
    Pass(1);
    EXPECT_EQ(Field(field), shown);
    Pass(static_cast<std::uint32_t>(blink));
    ASSERT_FALSE(CaretAt(TEXT_X));

    // A key shows the caret at once, wherever it went, and the blink starts from the key.
    Play("type \"i\"\n");
    const int after = TEXT_X + ControlFont(system_, field)->TextWidth("i");
    EXPECT_TRUE(CaretAt(after));
    EXPECT_EQ(UntilBlink() + 10, static_cast<std::uint32_t>(blink)) << "key up came 10 ms after";
    Pass(UntilBlink());
    EXPECT_FALSE(CaretAt(after));

    // Losing the focus stops the blink; the caret is not drawn.
    system_.SetFocus(owner);
    Pump();
    EXPECT_FALSE(system_.IsTimerRunning(field, CARET_TIMER));
    Pass(static_cast<std::uint32_t>(3 * blink));
    EXPECT_FALSE(CaretAt(after));
}

// The same as a script sees it: `wait` lets the blink time pass, `expect-pixel` looks.
TEST_F(CaretBlinkTest, AScriptWaitsThroughTheBlink) {
    MakeField();
    char ink[8];
    char paper[8];
    std::snprintf(ink, sizeof ink, "%06X", Theme::Get(SystemColor::FieldText) & 0xFFFFFF);
    std::snprintf(paper, sizeof paper, "%06X", Theme::Get(SystemColor::Field) & 0xFFFFFF);
    const std::string caret =
        "expect-pixel " + std::to_string(TEXT_X) + " " + std::to_string(ROW) + " ";
    // The blink starts with the press, 10 ms before the button goes up and the script goes on;
    // a wait of 1700 ms turns the caret at each of its three blink times, not once.
    const std::string script = "click 100 " + std::to_string(ROW) + "\n" + caret + ink +
                               "\nwait 489\n" + caret + ink + "\nwait 1\n" + caret + paper +
                               "\nwait 500\n" + caret + ink + "\nwait 1700\n" + caret + paper +
                               "\n";
    Play(script);
}

TEST_F(CaretBlinkTest, ABlinkTimeOfZeroKeepsTheCaretSteady) {
    ASSERT_TRUE(system_.SetSystemValue(SystemValue::CaretBlinkTime, 0));
    const Handle field = MakeField();
    system_.SetFocus(field);
    Pump();
    EXPECT_FALSE(system_.IsTimerRunning(field, CARET_TIMER));
    Pass(5000);
    EXPECT_TRUE(CaretAt(TEXT_X));
    EXPECT_FALSE(system_.SetSystemValue(SystemValue::CaretBlinkTime, 10001));
}

TEST_F(CaretBlinkTest, TheMultiLineEditorBlinksByTheSameTimer) {
    const Handle editor = MakeControl(MULTI_LINE_EDITOR_CLASS, 20, 60, 200, 100, 0, "two\nlines");
    Pump();
    const std::vector<Color> unfocused = Pixels(ScreenRect(editor));
    system_.SetFocus(editor);
    Pump();
    ASSERT_TRUE(system_.IsTimerRunning(editor, CARET_TIMER));
    const std::vector<Color> shown = Pixels(ScreenRect(editor));
    EXPECT_NE(shown, unfocused);
    Pass(UntilBlink());
    EXPECT_EQ(Pixels(ScreenRect(editor)), unfocused);
    Pass(UntilBlink());
    EXPECT_EQ(Pixels(ScreenRect(editor)), shown);
    system_.DestroyWindow(editor);
    EXPECT_EQ(system_.NextTimerDue(), std::nullopt) << "its timer went with it";
}

} // namespace
} // namespace host::testing
