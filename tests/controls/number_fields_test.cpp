// The number fields without a screen: the range pieces, saturating integers and real texts as
// pure functions; validation of typed texts against the ranges, stepping across range gaps
// (wrapping only inside a spin control that wraps) and the data requests, as tables.
#include "controls/controls.hpp"
#include "tests/intl/value_test_support.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <memory>

namespace {

// Checks the parsing, stepping and formatting helpers first and then whole fields, by comparing a
// field's value with its text. The two can differ for a while: UIW_STRING::SetText puts in raw
// text as typing would, and the value follows when the field is left or receives a data request.
// Validate answers 0 for an acceptable text and another code for a refusal. The international
// setup must run before the fields are made, and the expected texts after a refusal depend on
// there being no error reporter.
constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t MIN = std::numeric_limits<std::int32_t>::min();

class NumberFields : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, whereas the constructor below clears the
    // static errorReporter again for every test.
    static void SetUpTestSuite() { vesk::test::StartInternational(); }
    NumberFields() { UI_WINDOW_OBJECT::errorReporter = nullptr; }
};

// Reads the text through the same request a program uses and copies it, so later changes to the
// field do not alter the result.
std::string TextOf(UI_WINDOW_OBJECT& field) {
    return static_cast<const char*>(field.Query(Q_GET_TEXT, nullptr, 0));
}

TEST_F(NumberFields, RangeTextsSplitIntoPieces) {
    // An open end is an empty string, and a single value becomes both bounds. Empty pieces between
    // slashes are dropped, so "//3//" gives one piece. The split is at two dots, which leaves the
    // point in 1.5 and the dashes of a date alone.
    struct CASE {
        const char* range;
        std::vector<std::pair<std::string, std::string>> pieces;
    } cases[] = {
        {"1..10/20..30", {{"1", "10"}, {"20", "30"}}},
        {"5..", {{"5", ""}}},
        {"..-5", {{"", "-5"}}},
        {"7", {{"7", "7"}}},
        {"1.5..2.5/", {{"1.5", "2.5"}}},
        {"1995-1-1..1995-12-31", {{"1995-1-1", "1995-12-31"}}},
        {"//3//", {{"3", "3"}}},
        {"", {}},
        {nullptr, {}},
    };
    for (const CASE& c : cases) {
        const auto pieces = ParseFieldRanges(c.range);
        // An ASSERT, because the loop below indexes both lists by the same number.
        ASSERT_EQ(pieces.size(), c.pieces.size()) << (c.range ? c.range : "null");
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].low, c.pieces[i].first);
            EXPECT_EQ(pieces[i].high, c.pieces[i].second);
        }
    }
}

TEST_F(NumberFields, IntegersSaturateInsteadOfWrapping) {
    // Leading blanks are skipped and reading stops at the first character that is no digit. A sign
    // must touch its digits, so "- 5" reads as 0. Both limits are tested exactly and one step
    // beyond, where the result stays at the limit.
    struct CASE {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"  42abc", 42},
        {"-17", -17},
        {"+8", 8},
        {"abc", 0},
        {"", 0},
        {"2147483647", MAX},
        {"2147483648", MAX},
        {"-2147483648", MIN},
        {"-2147483649", MIN},
        {"99999999999999999999999", MAX},
        {"- 5", 0},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(ParseFieldInteger(c.text), c.value) << c.text;
    EXPECT_EQ(SaturatingStep(MAX - 1, 5), MAX);
    EXPECT_EQ(SaturatingStep(MIN + 1, -5), MIN);
    // The step may be a 64-bit number far outside the range of the value; the result is still held
    // at MAX.
    EXPECT_EQ(SaturatingStep(0, std::numeric_limits<std::int64_t>::max()), MAX);
    EXPECT_EQ(SaturatingStep(10, -3), 7);
}

// The C library's printf is the outside reference for every form.
TEST_F(NumberFields, RealTextsFollowTheFlagsAndFitTheText) {
    // The high byte of the flags is the number of digits: 0x0300 gives 3, while 0x3900 (57) and
    // 0xFF00 (255) are both held at 56. Zero leaves the default of %g, and NUMBER_EXPONENT ignores
    // the digits.
    struct CASE {
        double value;
        std::uint16_t flags;
        const char* format;
    } cases[] = {
        {1234.5, 0, "%g"},         {1234.5, NUMBER_EXPONENT, "%e"},
        {3.14159, 0x0300, "%.3g"}, {-1e-300, 0xFF00, "%.56g"},
        {1e300, 0x3900, "%.56g"},  {2.5, NUMBER_EXPONENT | 0x0300, "%e"},
    };
    for (const CASE& c : cases) {
        // The longest case has a sign, a point, 56 digits and "e-300", at most 63 characters, so
        // the buffer cuts nothing off.
        char expected[128];
        std::snprintf(expected, sizeof expected, c.format, c.value);
        const std::string text = RealFieldText(c.value, c.flags);
        EXPECT_EQ(text, expected) << c.format;
        EXPECT_LE(text.size(), static_cast<std::size_t>(FIELD_TEXT_LENGTH));
        UIW_REAL field(0, 0, 10, const_cast<double*>(&c.value), nullptr, c.flags);
        EXPECT_EQ(TextOf(field), expected);
    }
}

TEST_F(NumberFields, TypedTextsAreCheckedAgainstTheRanges) {
    struct CASE {
        const char* range;
        const char* typed;
        // 0 accepts and 2 means outside the ranges. Unreadable text counts as 0: "abc" is refused
        // by 1..10/20..30 but accepted by 0..5, where it then shows as "0".
        int code;
        const char* shown; // after an accepted text: normalised (an unreadable bound is 0)
    } cases[] = {
        {"1..10/20..30", "15", 2, nullptr},
        {"1..10/20..30", "10", 0, "10"},
        {"1..10/20..30", "20", 0, "20"},
        {"1..10/20..30", "31", 2, nullptr},
        {"1..10/20..30", "abc", 2, nullptr},
        {"0..5", "abc", 0, "0"},
        {"5..", "4", 2, nullptr},
        {"5..", " 007", 0, "7"},
        {"..-1", "-1", 0, "-1"},
        {"3", "3", 0, "3"},
        {"x..10", "-5", 2, nullptr},
        {"", "99999999999", 0, "2147483647"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.range) + " " + c.typed);
        // The start value is not checked against the range: 1 lies outside "5.." and is still what
        // a refused text falls back to.
        std::int32_t start = 1;
        UIW_INTEGER field(0, 0, 10, &start, c.range);
        // The qualified call stores the text without converting it, so the value is still 1 when
        // Validate looks at the text.
        field.UIW_STRING::SetText(c.typed);
        EXPECT_EQ(field.Validate(true), c.code);
        // Without an error system a refused text shows the value again.
        EXPECT_EQ(TextOf(field), c.shown ? c.shown : "1");
    }
}

TEST_F(NumberFields, SteppingCrossesRangeGapsAndWrapsOnlyInASpinControlThatWraps) {
    // The same step can end differently in each place: from 30 upwards, a wrapping spin control
    // goes to 1, and the other two stay at 30.
    enum PLACE { ALONE, SPIN, SPIN_NO_WRAP };
    struct CASE {
        const char* range;
        std::int32_t start;
        int request;
        // The count is signed, so Q_INCREMENT with -3 steps down. A result inside a gap moves on
        // in the direction of the step: 8 + 5 = 13 becomes 20, and 20 - 1 = 19 becomes 10.
        std::int32_t count;
        PLACE place;
        std::int32_t expected;
    } cases[] = {
        {"1..10/20..30", 10, Q_INCREMENT, 1, SPIN, 20},
        {"1..10/20..30", 8, Q_INCREMENT, 5, SPIN, 20},
        {"1..10/20..30", 5, Q_INCREMENT, 1, SPIN, 6},
        {"1..10/20..30", 30, Q_INCREMENT, 1, SPIN, 1},
        {"1..10/20..30", 30, Q_INCREMENT, 1, SPIN_NO_WRAP, 30},
        {"1..10/20..30", 30, Q_INCREMENT, 1, ALONE, 30},
        {"1..10/20..30", 20, Q_DECREMENT, 1, SPIN, 10},
        {"1..10/20..30", 1, Q_DECREMENT, 1, SPIN, 30},
        {"1..10/20..30", 1, Q_DECREMENT, 1, ALONE, 1},
        {"..10/20..", 10, Q_INCREMENT, 1, SPIN, 20},
        {"..10/20..", 20, Q_DECREMENT, 1, SPIN, 10},
        // A piece without a low bound: no wrapping upwards.
        {"..10/20..30", 30, Q_INCREMENT, 1, SPIN, 30},
        {"", MAX - 1, Q_INCREMENT, 5, SPIN, MAX},
        {"", MIN + 1, Q_DECREMENT, 5, SPIN, MIN},
        {"", 0, Q_INCREMENT, -3, ALONE, -3},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.range) + " from " + std::to_string(c.start));
        std::int32_t start = c.start;
        auto* field = new UIW_INTEGER(0, 0, 10, &start, c.range);
        std::unique_ptr<UI_WINDOW_OBJECT> holder(field);
        if (c.place != ALONE) {
            // The spin control takes over the field, so the holder must let go first or the field
            // would be deleted twice.
            holder.release();
            holder = std::make_unique<UIW_SPIN_CONTROL>(
                0, 0, 10, field, 1, c.place == SPIN_NO_WRAP ? WF_NO_WRAP : WF_NO_FLAGS);
        }
        std::int32_t count = c.count;
        // The request goes to the field, not to the spin control around it, so the field itself
        // has to find out whether it may wrap.
        field->Query(c.request, &count, 0);
        EXPECT_EQ(*field->value, c.expected);
        EXPECT_EQ(TextOf(*field), std::to_string(c.expected));
    }
}

// Refuses just the event of leaving the field; a -1 for other events would interfere with the rest
// of the field's work.
EVENT_TYPE Refuse(UI_WINDOW_OBJECT*, UI_EVENT&, EVENT_TYPE ccode) {
    return ccode == EV_NON_CURRENT ? -1 : 0;
}

// Leaving imports the typed text; a refusal (by the ranges or by the user function) puts the
// old value back, and an accepted text answers the field.
TEST_F(NumberFields, LeavingKeepsTheOldValueWhenRefused) {
    struct CASE {
        const char* range;
        UI_USER_FUNCTION callback;
        const char* typed;
        std::int32_t kept;
    } cases[] = {
        {"1..10", nullptr, "7", 7},
        {"1..10", nullptr, "15", 3},
        {nullptr, Refuse, "8", 3},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.typed);
        std::int32_t start = 3;
        UIW_INTEGER field(0, 0, 10, &start, c.range, 0, OF_UNANSWERED_AT_START, c.callback);
        EXPECT_TRUE(field.state & ST_UNANSWERED);
        EXPECT_EQ(TextOf(field), "") << "an unanswered field shows nothing";
        // A field marked unanswered shows nothing, so the mark is lifted while the text goes in
        // and then put back, to see whether leaving the field clears it. The cast is needed
        // because ~ yields an int.
        field.state &= static_cast<std::uint16_t>(~ST_UNANSWERED);
        field.UIW_STRING::SetText(c.typed);
        field.state |= ST_UNANSWERED;
        field.HandleEvent(UI_EVENT(EV_NON_CURRENT));
        EXPECT_EQ(*field.value, c.kept);
        // A kept value of 3 stands for a refusal, since 3 is the start value. A row that accepts a
        // typed 3 would break this test of the flag.
        EXPECT_EQ(field.state & ST_UNANSWERED, c.kept == 3 ? ST_UNANSWERED : 0);
    }
}

TEST_F(NumberFields, DataRequestsReadAndWriteTheValue) {
    std::int32_t start = 12;
    UIW_INTEGER field(0, 0, 10, &start, nullptr, 0x0001);
    EXPECT_NE(field.value, &start) << "without OF_STATIC_TEXT the field owns a copy";
    field.UIW_STRING::SetText("  -34 apples");
    // Asking for the value converts the typed text first: blanks are skipped and reading stops at
    // the "a". With null data the answer points at the field's own value; with a buffer the value
    // is copied there and the buffer is returned.
    EXPECT_EQ(*static_cast<std::int32_t*>(field.Query(Q_GET_VALUE, nullptr, 0)), -34);
    std::int32_t copy = 0;
    EXPECT_EQ(field.Query(Q_GET_VALUE, &copy, 0), &copy);
    EXPECT_EQ(copy, -34);
    std::int32_t next = 77;
    field.Query(Q_SET_VALUE, &next, 0);
    EXPECT_EQ(TextOf(field), "77");
    // Null data sets the value to zero.
    field.Query(Q_SET_VALUE, nullptr, 0);
    EXPECT_EQ(TextOf(field), "0");
    // Unlike the direct SetText above, this request converts at once, so both text and value
    // become 42.
    field.Query(Q_SET_TEXT, const_cast<char*>("0042"), 0);
    EXPECT_EQ(TextOf(field), "42");
    EXPECT_EQ(*field.value, 42);

    // Flag requests with the field's own class number reach fieldFlags; the string's number
    // still reaches stringFlags.
    std::uint16_t bits = 0x0010;
    // The third argument selects which class's flags are meant. The bit is added to the 0x0001
    // given at construction, making 0x0011, and clearing 0x0001 later leaves 0x0010.
    field.Query(Q_SET_FLAGS, &bits, ID_INTEGER);
    EXPECT_EQ(field.fieldFlags, 0x0011);
    field.Query(Q_SET_FLAGS, &bits, ID_STRING);
    EXPECT_EQ(field.stringFlags, 0x0010);
    bits = 0x0001;
    field.Query(Q_CLEAR_FLAGS, &bits, ID_INTEGER);
    EXPECT_EQ(field.fieldFlags, 0x0010);
    std::int32_t longer = 200;
    // Asking for 200 leaves the limit at FIELD_TEXT_LENGTH.
    field.Query(Q_SET_MAX_LENGTH, &longer, 0);
    EXPECT_EQ(field.maxLength, FIELD_TEXT_LENGTH);

    // With OF_STATIC_TEXT the value is the caller's.
    std::int32_t mine = 5;
    // The field writes straight into this variable, so the variable has to outlive it.
    UIW_INTEGER shared(0, 0, 10, &mine, nullptr, 0, OF_STATIC_TEXT);
    std::int32_t nine = 9;
    shared.Query(Q_SET_VALUE, &nine, 0);
    EXPECT_EQ(mine, 9);
}

TEST_F(NumberFields, RealsAndBigNumbersReadWhatTheyCan) {
    UIW_REAL real(0, 0, 10, nullptr, "0..100");
    real.Query(Q_SET_TEXT, const_cast<char*>("  2.5e1xyz"), 0);
    EXPECT_EQ(*real.value, 25.0);
    EXPECT_EQ(TextOf(real), "25");
    real.UIW_STRING::SetText("150");
    EXPECT_EQ(real.Validate(false), 2);
    std::int32_t step = 80;
    // 25 + 80 = 105 lies above the single piece, and outside a spin control there is no wrapping.
    real.Query(Q_INCREMENT, &step, 0);
    EXPECT_EQ(*real.value, 25.0) << "no bound above 100: the value stays";

    UIW_BIGNUM big(0, 0, 40, nullptr, "-5..5.5");
    big.UIW_STRING::SetText("5.5");
    EXPECT_EQ(big.Validate(false), 0);
    // The upper bound itself is accepted, and a difference in the eighth decimal is enough to be
    // refused.
    big.UIW_STRING::SetText("5.50000001");
    EXPECT_EQ(big.Validate(false), 2);
    big.UIW_STRING::SetText("1234567890123456789012345678901"); // 31 integer digits
    // Too many digits is a different code from being out of range: 31 is one more than a text may
    // have.
    EXPECT_EQ(big.Validate(false), 1);
    step = 2;
    big.Query(Q_SET_TEXT, const_cast<char*>("4"), 0);
    big.Query(Q_INCREMENT, &step, 0);
    EXPECT_EQ(*big.value, VSK_BIGNUM(4)) << "6 is above every bound and nothing wraps";
    big.Query(Q_DECREMENT, &step, 0);
    EXPECT_EQ(*big.value, VSK_BIGNUM(2));

    // At the largest number that fits, a step up would keep only the low digits: it stays.
    const std::string nines(30, '9'); // the most digits a text may have
    // No range is given, so the size of the number is the one limit left. The value is built by
    // arithmetic, 30 nines times 100 plus 99 making 32 nines, because a text could not hold that
    // many.
    UIW_BIGNUM edge(0, 0, 40, nullptr);
    *edge.value = VSK_BIGNUM(nines.c_str()) * VSK_BIGNUM(100) + VSK_BIGNUM(99);
    const VSK_BIGNUM largest = *edge.value;
    // The value was written directly, so the text has to be brought into line before the step.
    edge.ShowValue(*edge.value);
    step = 1;
    edge.Query(Q_INCREMENT, &step, 0);
    EXPECT_EQ(*edge.value, largest);
}

} // namespace
