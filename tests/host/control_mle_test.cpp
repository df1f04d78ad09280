// The multi-line editor driven as a person would: typing past the width with word wrap on and
// off, Enter breaking lines, the view and its scroll bar following the caret, the scroll bar
// scrolling the view, and Up and Down keeping the caret's column.
#include "host/controls/multi_line_editor.hpp"
#include "host/controls/scroll_bar.hpp"
#include "tests/host/control_entry_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace host::testing {
namespace {

class EditorTest : public ControlTest {
protected:
    EditorTest() {
        EXPECT_TRUE(RegisterScrollBarClass(system_));
        EXPECT_TRUE(RegisterMultiLineEditorClass(system_));
    }

    // An editor 200 x 100 whose screen rows are 60..159.
    Handle MakeEditor(std::uint32_t style, std::string_view text = {}) {
        return MakeControl(MULTI_LINE_EDITOR_CLASS, 20, 40, 200, 100,
                           style | MLS_BORDER | MLS_VERTICAL_SCROLL, text);
    }
    Param Ask(Handle editor, std::uint32_t message, Param param1 = 0) {
        return system_.SendMessage(editor, message, param1);
    }
    Handle Bar(Handle editor) const { return system_.QueryChildren(editor).at(0); }
};

TEST_F(EditorTest, WordWrapBreaksLinesAtTheWidthAndEnterBreaksThemAnywhere) {
    const Handle editor = MakeEditor(MLS_WORD_WRAP);
    const std::string sentence = "the quick brown fox jumps over the lazy dog again";
    Play("click 100 100\ntype \"" + sentence + "\"\n");
    EXPECT_EQ(system_.QueryText(editor), sentence);
    const Param wrapped = Ask(editor, MLM_QUERY_LINE_COUNT);
    EXPECT_GE(wrapped, 2u);
    EXPECT_EQ(Ask(editor, MLM_QUERY_CARET_LINE), wrapped - 1);
    EXPECT_EQ(Count(editor, EN_CHANGE), static_cast<int>(sentence.size()));

    // Without wrap the sentence is one line, scrolled sideways to the caret.
    Ask(editor, MLM_SET_WRAP, 0);
    EXPECT_EQ(Ask(editor, MLM_QUERY_LINE_COUNT), 1u);

    Play("key Home\nkey Enter\ntype \"x\"\n");
    EXPECT_EQ(system_.QueryText(editor), "\nx" + sentence);
    EXPECT_EQ(Ask(editor, MLM_QUERY_LINE_COUNT), 2u);
    EXPECT_EQ(Ask(editor, MLM_QUERY_CARET_LINE), 1u);
}

TEST_F(EditorTest, TheViewAndItsScrollBarFollowTheCaret) {
    const Handle editor = MakeEditor(0);
    std::string script = "click 100 100\n";
    for (int line = 0; line < 12; ++line) {
        script += "type \"line " + std::to_string(line) + "\"\n";
        if (line < 11) {
            script += "key Enter\n";
        }
    }
    Play(script);
    EXPECT_EQ(Ask(editor, MLM_QUERY_LINE_COUNT), 12u);
    const Param first = Ask(editor, MLM_QUERY_FIRST_LINE);
    EXPECT_GT(first, 0u); // the first lines scrolled out of view
    EXPECT_EQ(system_.SendMessage(Bar(editor), MSG_SCROLL_BAR_QUERY_POSITION), first);

    Play("key Home ctrl\n");
    EXPECT_EQ(Ask(editor, MLM_QUERY_CARET), 0u);
    EXPECT_EQ(Ask(editor, MLM_QUERY_FIRST_LINE), 0u);
    EXPECT_EQ(system_.SendMessage(Bar(editor), MSG_SCROLL_BAR_QUERY_POSITION), 0u);
}

TEST_F(EditorTest, TheScrollBarScrollsTheViewWithoutMovingTheCaret) {
    std::string text;
    for (int line = 0; line < 20; ++line) {
        text += "row " + std::to_string(line) + "\n";
    }
    const Handle editor = MakeEditor(0, text);
    Pump();
    const Rect bar = ScreenRect(Bar(editor));
    const int x = (bar.left + bar.right) / 2;
    // The down arrow at the bottom of the bar, twice.
    const std::string down = "click " + std::to_string(x) + " " + std::to_string(bar.bottom - 3);
    Play(down + "\n" + down + "\n");
    EXPECT_EQ(Ask(editor, MLM_QUERY_FIRST_LINE), 2u);
    EXPECT_EQ(Ask(editor, MLM_QUERY_CARET), 0u);
    // The screen shows it: the top line now is "row 2", as an editor scrolled by message shows.
    const Rect area = ScreenRect(editor);
    const std::vector<Color> scrolled = Pixels(area);
    Ask(editor, MLM_SET_FIRST_LINE, 0);
    Pump();
    EXPECT_NE(Pixels(area), scrolled);
    Ask(editor, MLM_SET_FIRST_LINE, 2);
    Pump();
    EXPECT_EQ(Pixels(area), scrolled);
    // Scrolling is clamped to the last page.
    Ask(editor, MLM_SET_FIRST_LINE, 1000);
    EXPECT_LT(Ask(editor, MLM_QUERY_FIRST_LINE), 21u);
    EXPECT_GT(Ask(editor, MLM_QUERY_FIRST_LINE), 10u);
}

// The wheel scrolls the view as the bar does, three lines a notch, without moving the caret;
// at either end it stops.
TEST_F(EditorTest, TheWheelScrollsTheViewWithoutMovingTheCaret) {
    std::string text;
    for (int line = 0; line < 20; ++line) {
        text += "row " + std::to_string(line) + "\n";
    }
    const Handle editor = MakeEditor(0, text);
    Pump();
    const Rect area = ScreenRect(editor);
    const std::vector<Color> top = Pixels(area);
    const std::string at = std::to_string((area.left + area.right) / 2) + " " +
                           std::to_string((area.top + area.bottom) / 2);
    Play("wheel " + at + " -2\n");
    EXPECT_EQ(Ask(editor, MLM_QUERY_FIRST_LINE), 6u);
    EXPECT_EQ(system_.SendMessage(Bar(editor), MSG_SCROLL_BAR_QUERY_POSITION), 6u);
    EXPECT_EQ(Ask(editor, MLM_QUERY_CARET), 0u);
    EXPECT_NE(Pixels(area), top);
    // The screen shows what an editor scrolled by message shows.
    const std::vector<Color> scrolled = Pixels(area);
    Ask(editor, MLM_SET_FIRST_LINE, 0);
    Ask(editor, MLM_SET_FIRST_LINE, 6);
    Pump();
    EXPECT_EQ(Pixels(area), scrolled);
    Play("wheel " + at + " 1\n");
    EXPECT_EQ(Ask(editor, MLM_QUERY_FIRST_LINE), 3u);
    Play("wheel " + at + " 5\n");
    EXPECT_EQ(Ask(editor, MLM_QUERY_FIRST_LINE), 0u);
    EXPECT_EQ(Pixels(area), top);
    Play("wheel " + at + " -100\n");
    EXPECT_LT(Ask(editor, MLM_QUERY_FIRST_LINE), 21u);
    EXPECT_GT(Ask(editor, MLM_QUERY_FIRST_LINE), 10u);
}

TEST_F(EditorTest, WithoutWrapTheHorizontalBarFollowsTheCaretAlongALongLine) {
    const Handle editor = MakeEditor(MLS_HORIZONTAL_SCROLL);
    Handle horizontal = NO_WINDOW;
    for (Handle child : system_.QueryChildren(editor)) {
        if ((system_.QueryStyle(child) & SBS_VERTICAL) == 0) {
            horizontal = child;
        }
    }
    ASSERT_NE(horizontal, NO_WINDOW);
    Play("click 100 100\ntype \"a line much longer than the editor is wide, to scroll\"\n");
    const Param scrolled = system_.SendMessage(horizontal, MSG_SCROLL_BAR_QUERY_POSITION);
    EXPECT_GT(scrolled, 0u);
    Play("key Home\n");
    EXPECT_EQ(system_.SendMessage(horizontal, MSG_SCROLL_BAR_QUERY_POSITION), 0u);
    // Word wrap leaves nothing to scroll sideways: the bar goes away.
    Ask(editor, MLM_SET_WRAP, 1);
    EXPECT_FALSE(system_.IsVisible(horizontal));
    EXPECT_GT(Ask(editor, MLM_QUERY_LINE_COUNT), 1u);
}

TEST_F(EditorTest, UpAndDownKeepTheCaretsColumnAcrossShortLines) {
    const Handle editor = MakeEditor(0, "abcdef\nab\nabcdef");
    Play("click 100 100\nkey Home ctrl\nkey End\nkey Down\n");
    EXPECT_EQ(Ask(editor, MLM_QUERY_CARET), 9u); // the end of the short line
    Play("key Down\n");
    EXPECT_EQ(Ask(editor, MLM_QUERY_CARET), 16u); // back in the column it started in
    Play("key Up shift\nkey Up shift\n");
    EXPECT_EQ(Ask(editor, MLM_QUERY_SELECTION), PackParam(6, 16));
    Play("key C ctrl\n");
    EXPECT_EQ(Clipboard::Text(), "\nab\nabcdef");
}

} // namespace
} // namespace host::testing
