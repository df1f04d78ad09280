// The editing logic behind the entry field and the multi-line editor: the limit, insert and
// overwrite typing, selections, deletion, word steps, and the layout of lines with word wrap.
#include "host/controls/text_buffer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host {
namespace {

// Every character is 10 pixels wide, so widths can be reasoned about by counting.
const AdvanceFunction TEN = [](std::uint8_t) { return 10; };

TEST(TextBufferTest, TypingStopsAtTheLimitAndKeepsWhatIsThere) {
    TextBuffer buffer(3);
    for (char c : std::string("abcd")) {
        buffer.Type(c, TypingMode::Insert);
    }
    EXPECT_EQ(buffer.Text(), "abc");
    EXPECT_FALSE(buffer.Type('x', TypingMode::Insert));
    // Overwrite needs no room: it replaces the character under the caret.
    buffer.MoveCaret(1, Extend::No);
    EXPECT_TRUE(buffer.Type('X', TypingMode::Overwrite));
    EXPECT_EQ(buffer.Text(), "aXc");
    EXPECT_EQ(buffer.Caret(), 2u);
    EXPECT_TRUE(buffer.CheckInvariants());
}

TEST(TextBufferTest, OverwriteAtTheEndAppendsAndNeverEatsALineBreak) {
    TextBuffer buffer(10);
    buffer.SetText("ab\ncd");
    buffer.MoveCaret(2, Extend::No);
    buffer.Type('X', TypingMode::Overwrite);
    EXPECT_EQ(buffer.Text(), "abX\ncd");
    buffer.MoveCaret(6, Extend::No);
    buffer.Type('Y', TypingMode::Overwrite);
    EXPECT_EQ(buffer.Text(), "abX\ncdY");
}

TEST(TextBufferTest, TypingReplacesTheSelectionInBothModes) {
    for (TypingMode mode : {TypingMode::Insert, TypingMode::Overwrite}) {
        TextBuffer buffer(10);
        buffer.SetText("hello");
        buffer.Select(4, 1);
        EXPECT_EQ(buffer.SelectedText(), "ell");
        EXPECT_TRUE(buffer.Type('A', mode));
        EXPECT_EQ(buffer.Text(), "hAo");
        EXPECT_EQ(buffer.Caret(), 2u);
        EXPECT_FALSE(buffer.HasSelection());
    }
}

TEST(TextBufferTest, PasteTakesWhatFitsAndARefusedPasteLosesNothing) {
    TextBuffer buffer(6);
    buffer.SetText("abcd");
    buffer.Select(1, 3);                  // "bc"
    EXPECT_EQ(buffer.Insert("WXYZ"), 4u); // room for 4 once "bc" is gone
    EXPECT_EQ(buffer.Text(), "aWXYZd");
    EXPECT_EQ(buffer.Caret(), 5u);

    buffer.MoveCaret(0, Extend::No);
    EXPECT_EQ(buffer.Insert("123"), 0u); // full
    EXPECT_EQ(buffer.Text(), "aWXYZd");

    buffer.Select(0, 2);
    EXPECT_EQ(buffer.Insert("123"), 2u); // two free once the selection goes
    EXPECT_EQ(buffer.Text(), "12XYZd");
    EXPECT_TRUE(buffer.CheckInvariants());
}

TEST(TextBufferTest, ASingleLineTakesAPasteUpToItsFirstLineBreak) {
    TextBuffer single(20, Lines::Single);
    EXPECT_EQ(single.Insert("one\r\ntwo"), 3u);
    EXPECT_EQ(single.Text(), "one");
    EXPECT_EQ(single.Insert("\nx"), 0u);
    TextBuffer several(20, Lines::Multiple);
    EXPECT_EQ(several.Insert("one\r\ntwo"), 7u);
    EXPECT_EQ(several.Text(), "one\ntwo");
}

TEST(TextBufferTest, SetTextAndALowerLimitCutTheTextAndPullTheCaretBack) {
    TextBuffer buffer(4);
    EXPECT_TRUE(buffer.SetText("abcdef"));
    EXPECT_EQ(buffer.Text(), "abcd");
    buffer.Select(1, 4);
    buffer.SetLimit(2);
    EXPECT_EQ(buffer.Text(), "ab");
    EXPECT_EQ(buffer.Caret(), 2u);
    EXPECT_EQ(buffer.Anchor(), 1u);
    EXPECT_TRUE(buffer.CheckInvariants());
    EXPECT_FALSE(buffer.SetText("xy"));
}

TEST(TextBufferTest, DeletionAtTheEdgesChangesNothing) {
    TextBuffer buffer(10);
    buffer.SetText("ab");
    EXPECT_FALSE(buffer.DeleteBackward());
    buffer.MoveCaret(99, Extend::No);
    EXPECT_EQ(buffer.Caret(), 2u);
    EXPECT_FALSE(buffer.DeleteForward());
    EXPECT_TRUE(buffer.DeleteBackward());
    EXPECT_EQ(buffer.Text(), "a");
    buffer.MoveCaret(0, Extend::No);
    EXPECT_TRUE(buffer.DeleteForward());
    EXPECT_EQ(buffer.Text(), "");
}

TEST(TextBufferTest, WordStepsStopAtWordStarts) {
    TextBuffer buffer(40);
    buffer.SetText("one  two\nthree");
    struct Case {
        std::size_t from, previous, next;
    };
    const std::vector<Case> cases = {
        {0, 0, 5}, {2, 0, 5}, {5, 0, 9}, {7, 5, 9}, {9, 5, 14}, {14, 9, 14},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(buffer.PreviousWord(c.from), c.previous) << c.from;
        EXPECT_EQ(buffer.NextWord(c.from), c.next) << c.from;
    }
}

TEST(TextLayoutTest, LinesBreakAtLineBreaksAndWrapAfterBlanks) {
    struct Case {
        const char* text;
        int width;
        Wrap wrap;
        std::vector<TextLine> lines;
    };
    const std::vector<Case> cases = {
        {"", 50, Wrap::Words, {{0, 0}}},
        {"ab\n", 50, Wrap::Off, {{0, 2}, {3, 0}}},
        {"aaa bbb ccc", 1000, Wrap::Words, {{0, 11}}},
        {"aaa bbb ccc", 70, Wrap::Off, {{0, 11}}},
        // "aaa bbb" is 70 pixels; "aaa bbb c" would not fit.
        {"aaa bbb ccc", 70, Wrap::Words, {{0, 8}, {8, 3}}},
        // Blanks hang at the end of a line even beyond the width.
        {"aa      bb", 30, Wrap::Words, {{0, 8}, {8, 2}}},
        // A word wider than the line is broken between characters.
        {"abcdefg", 30, Wrap::Words, {{0, 3}, {3, 3}, {6, 1}}},
        // A width below one character still takes one character a line.
        {"abc", 5, Wrap::Words, {{0, 1}, {1, 1}, {2, 1}}},
        {"aa bb\ncc dd", 40, Wrap::Words, {{0, 3}, {3, 2}, {6, 3}, {9, 2}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LayoutLines(c.text, c.width, c.wrap, TEN), c.lines) << c.text << " @" << c.width;
    }
}

TEST(TextLayoutTest, PositionsMapToLinesAndPixels) {
    const std::string text = "aaa bbb ccc";
    const std::vector<TextLine> lines = LayoutLines(text, 70, Wrap::Words, TEN);
    EXPECT_EQ(LineOfPosition(lines, 7), 0u);
    EXPECT_EQ(LineOfPosition(lines, 8), 1u); // the wrap point starts the next line
    EXPECT_EQ(LineOfPosition(lines, 11), 1u);
    EXPECT_EQ(PositionInLine(text, lines[1], 0, TEN), 8u);
    EXPECT_EQ(PositionInLine(text, lines[1], 14, TEN), 9u); // nearer the second boundary
    EXPECT_EQ(PositionInLine(text, lines[1], 999, TEN), 11u);
    EXPECT_EQ(OffsetInLine(text, lines[1], 10, TEN), 20);
}

} // namespace
} // namespace host
