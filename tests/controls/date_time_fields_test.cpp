// The date and time fields with the error system on the headless screen: the messages of the
// ranges as the person sees them in the message box (answered by a script), OK and Cancel
// keeping the old value, a hostile message text going through the bounded formatter; typing
// into date, time and real fields as a person would; stepping times by their smallest part.
#include "controls/controls.hpp"
#include "framework/error_system.hpp"
#include "tests/controls/text_field_fixture.hpp"
#include "tests/intl/value_test_support.hpp"

#include <memory>
#include <vector>

namespace {

class DateTimeFields : public TextFieldTest {
protected:
    static void SetUpTestSuite() { vesk::test::StartInternational(); }
    DateTimeFields() { UI_WINDOW_OBJECT::errorReporter = &errors_; }
    ~DateTimeFields() override { UI_WINDOW_OBJECT::errorReporter = nullptr; }

    // Validates with the report while a script answers the box; what the box said is left in
    // `shown_`.
    int ValidateAnswered(UI_WINDOW_OBJECT& field, const std::string& answer) {
        host::Script script;
        std::string error;
        EXPECT_TRUE(host::ParseScript(answer, "answer.script", script, &error)) << error;
        system_.SetInputSource(std::make_unique<host::ScriptPlayer>(std::move(script)));
        ::testing::internal::CaptureStderr();
        const int code = field.Validate(true);
        shown_ = ::testing::internal::GetCapturedStderr();
        system_.SetInputSource(nullptr);
        return code;
    }
    // A session played with the box's text captured.
    void PlayCaptured(const std::string& source) {
        ::testing::internal::CaptureStderr();
        Play(source);
        shown_ = ::testing::internal::GetCapturedStderr();
    }
    // Clicks a field after a message box: the first click on the window that owned the box
    // activates it and the focus goes back to the field that had it, so a person clicks again.
    std::string ClickAfterBox(const UI_WINDOW_OBJECT* object) const {
        return ClickOn(object) + ClickOn(object);
    }
    // The pixels of a top-level window on the screen.
    std::vector<host::Color> ScreenOf(host::Handle window) const {
        const host::Size size = system_.QuerySize(window);
        const host::Point low = system_.MapPoint(window, host::DESKTOP, {0, 0});
        std::vector<host::Color> pixels;
        for (int y = low.y; y < low.y + size.height; ++y)
            for (int x = low.x; x < low.x + size.width; ++x)
                pixels.push_back(system_.Screen().Pixel(x, SCREEN_HEIGHT - 1 - y));
        return pixels;
    }
    bool Showed(const std::string& message) const {
        return shown_.find("message box: Error: " + message) != std::string::npos;
    }

    UI_ERROR_SYSTEM errors_;
    std::string shown_;
};

TEST_F(DateTimeFields, RangeMessagesNameTheTypedTextAndTheBoundsInTheFieldsStyle) {
    struct CASE {
        const char* range;
        const char* typed;
        const char* answer;
        int code;
        const char* message;
    } cases[] = {
        {"1995-1-1..1995-12-31", "3/1/1996", "key Enter\n", 255,
         "The date 3/1/1996 is not in the range 1/1/1995..12/31/1995."},
        {"1995-6-1..", "5/1/1995", "key Enter\n", 255, "The date 5/1/1995 is before 6/1/1995."},
        {"..1995-6-1", "7/1/1995", "key Escape\n", 0, "The date 7/1/1995 is after 6/1/1995."},
        {"1995-1-1..1995-1-31/1995-3-1..", "2/1/1995", "key Enter\n", 255,
         "The date 2/1/1995 is not in the range 1/1/1995..1/31/1995, 3/1/1995..."},
        {"", "13/45/1995", "key Escape\n", 0, "The date 13/45/1995 is invalid."},
        // Cancel does not accept an ambiguous month name.
        {"", "Ju 4 1995", "key Escape\n", 2, "The date Ju 4 1995 has an ambiguous month name."},
        // A damaged bound refuses rather than letting every date through.
        {"1995-x-1..", "5/1/1995", "key Enter\n", 255, "The date 5/1/1995 is before 1995-x-1."},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.typed);
        VSK_DATE start(1995, 6, 15);
        UIW_DATE field(0, 0, 15, &start, c.range, DATE_ORDER_MDY | DATE_SLASHES);
        field.UIW_STRING::SetText(c.typed);
        EXPECT_EQ(ValidateAnswered(field, c.answer), c.code);
        EXPECT_TRUE(Showed(c.message)) << shown_;
        EXPECT_TRUE(field.state & ST_INVALID);
        EXPECT_FALSE(field.state & ST_BUSY);
    }
}

// The message texts come from a table that a translator or a file may have written: the
// bounded formatter pairs each conversion with an argument of its type or writes it literally.
TEST_F(DateTimeFields, AHostileMessageTextIsFormattedBounded) {
    static const VSK_MESSAGE_ENTRY hostile[] = {{"%s|%s|%s|%n|%p|%d|%99999s", 5}, {nullptr, -1}};
    VSK_LANGUAGE table;
    table.UseStaticEntries(hostile);
    VSK_DATE start(1995, 6, 15);
    UIW_DATE field(0, 0, 15, &start, "1995-1-1..1995-12-31", DATE_ORDER_MDY | DATE_SLASHES);
    VSK_LANGUAGE* own = field.messages;
    field.messages = &table;
    field.UIW_STRING::SetText("3/1/1996");
    EXPECT_EQ(ValidateAnswered(field, "key Enter\n"), 255);
    field.messages = own;
    EXPECT_TRUE(Showed("3/1/1996|1/1/1995..12/31/1995|%s|%n|%p|%d|%99999s")) << shown_;
}

// OK on an out-of-range message refuses the typed value; Cancel is the answer of a person who
// knows the value is right: the typed text stays and becomes the field's value.
TEST_F(DateTimeFields, LeavingOutOfRangeKeepsTheOldValueOnOkAndTakesTheTypedOneOnCancel) {
    VSK_DATE start(1995, 6, 15);
    VSK_TIME noon(12, 0, 0, 0);
    std::int32_t five = 5;
    auto* date = new UIW_DATE(1, 1, 15, &start, "1995-1-1..1995-12-31",
                              DATE_ORDER_MDY | DATE_SLASHES, OF_FRAMED | OF_SELECT_ALL_ON_ENTRY);
    auto* time = new UIW_TIME(1, 3, 15, &noon, "8:00..17:00", TIME_24_HOUR,
                              OF_FRAMED | OF_SELECT_ALL_ON_ENTRY);
    auto* number = new UIW_INTEGER(1, 5, 15, &five, "1..10", 0, OF_FRAMED | OF_SELECT_ALL_ON_ENTRY);
    auto* other = new UIW_STRING(1, 7, 15, "", 10);
    Show({date, time, number, other});
    struct CASE {
        UI_WINDOW_OBJECT* field;
        const char* typed;
        const char* answer;
        const char* message;
        const char* shownAfter;
    } cases[] = {
        {date, "3/1/1996", "key Enter\n",
         "The date 3/1/1996 is not in the range 1/1/1995..12/31/1995.", "6/15/1995"},
        {date, "3/1/1996", "key Escape\n",
         "The date 3/1/1996 is not in the range 1/1/1995..12/31/1995.", "3/1/1996"},
        {time, "18:30", "key Enter\n", "The time 18:30 is not in the range 8:00..17:00.", "12:00"},
        {time, "18:30", "key Escape\n", "The time 18:30 is not in the range 8:00..17:00.", "18:30"},
        {number, "42", "key Enter\n", "The number 42 is not in the range 1..10.", "5"},
        {number, "42", "key Escape\n", "The number 42 is not in the range 1..10.", "42"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.answer);
        ASSERT_NE(c.field->systemHandle, 0u);
        PlayCaptured(ClickAfterBox(c.field) + "key A ctrl\ntype \"" + c.typed + "\"\n" +
                     ClickOn(other) + c.answer);
        EXPECT_NE(shown_.find(c.message), std::string::npos) << shown_;
        EXPECT_EQ(system_.QueryText(c.field->systemHandle), c.shownAfter);
        EXPECT_TRUE(c.field->state & ST_INVALID);
    }
    // After the box the window looks as it does when drawn afresh: nothing stays grey from
    // the time the box had it disabled.
    const host::Handle frame = window_->frameHandle;
    const std::vector<host::Color> after = ScreenOf(frame);
    system_.Invalidate(frame);
    Pump();
    EXPECT_EQ(after, ScreenOf(frame));
    // The last answer for each field was Cancel: the typed value is the field's.
    EXPECT_EQ(date->value->Year(), 1996);
    EXPECT_EQ(date->value->Month(), 3);
    EXPECT_EQ(time->value->Hour(), 18);
    EXPECT_EQ(*number->value, 42);

    // A date in range is taken and shown in the field's style.
    PlayCaptured(ClickAfterBox(date) + "key A ctrl\ntype \"2/3/1995\"\n" + ClickOn(other));
    EXPECT_EQ(shown_.find("message box"), std::string::npos) << shown_;
    EXPECT_EQ(date->value->Month(), 2);
    EXPECT_EQ(date->value->Day(), 3);
    EXPECT_EQ(system_.QueryText(date->systemHandle), "2/3/1995");
    EXPECT_FALSE(date->state & ST_INVALID);
}

TEST_F(DateTimeFields, TypedTimesAndRealsBecomeTheValueWhenTheFieldIsLeft) {
    VSK_TIME noon(12, 0, 0, 0);
    double half = 0.5;
    auto* time =
        new UIW_TIME(1, 1, 15, &noon, nullptr, TIME_24_HOUR, OF_FRAMED | OF_SELECT_ALL_ON_ENTRY);
    auto* real = new UIW_REAL(1, 3, 15, &half, "0..100", 0, OF_FRAMED | OF_SELECT_ALL_ON_ENTRY);
    auto* other = new UIW_STRING(1, 5, 15, "", 10);
    Show({time, real, other});
    ASSERT_NE(time->systemHandle, 0u);
    ASSERT_NE(real->systemHandle, 0u);
    PlayCaptured(ClickOn(time) + "key A ctrl\ntype \"14:30\"\n" + ClickOn(real) +
                 "key A ctrl\ntype \"2.5e1\"\n" + ClickOn(other));
    EXPECT_EQ(shown_.find("message box"), std::string::npos) << shown_;
    EXPECT_EQ(time->value->Hour(), 14);
    EXPECT_EQ(time->value->Minute(), 30);
    EXPECT_EQ(*real->value, 25.0);
    EXPECT_EQ(system_.QueryText(real->systemHandle), "25");
    EXPECT_EQ(TextOf(time), system_.QueryText(time->systemHandle));

    // Out of range: the number message, and the old number back.
    PlayCaptured(ClickOn(real) + "key A ctrl\ntype \"150\"\n" + ClickOn(other) + "key Enter\n");
    EXPECT_TRUE(Showed("The number 150 is not in the range 0..100.")) << shown_;
    EXPECT_EQ(*real->value, 25.0);
    EXPECT_EQ(system_.QueryText(real->systemHandle), "25");
}

TEST_F(DateTimeFields, TimesStepByTheirSmallestPartAroundMidnight) {
    struct CASE {
        std::uint16_t flags;
        int hour, minute, second, hundredths;
        int request;
        std::int32_t count;
        int expectHour, expectMinute, expectSecond, expectHundredths;
    } cases[] = {
        {0, 23, 59, 0, 0, Q_INCREMENT, 1, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, Q_DECREMENT, 1, 23, 59, 0, 0},
        {TIME_WITH_SECONDS, 23, 59, 59, 0, Q_INCREMENT, 1, 0, 0, 0, 0},
        {TIME_WITH_SECONDS | TIME_WITH_HUNDREDTHS, 12, 0, 0, 99, Q_INCREMENT, 1, 12, 0, 1, 0},
        {TIME_NO_MINUTE, 22, 0, 0, 0, Q_INCREMENT, 3, 1, 0, 0, 0},
        // 2147483647 minutes are 127 minutes past whole days.
        {0, 10, 0, 0, 0, Q_INCREMENT, 2147483647, 12, 7, 0, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.count);
        VSK_TIME start(c.hour, c.minute, c.second, c.hundredths);
        UIW_TIME field(0, 0, 15, &start, nullptr, c.flags);
        std::int32_t count = c.count;
        field.Query(c.request, &count, 0);
        EXPECT_EQ(field.value->Hour(), c.expectHour);
        EXPECT_EQ(field.value->Minute(), c.expectMinute);
        EXPECT_EQ(field.value->Second(), c.expectSecond);
        EXPECT_EQ(field.value->Millisecond() / 10, c.expectHundredths);
    }
    // Dates step by days, across the leap day, and stop at the range's end.
    VSK_DATE leap(1996, 2, 28);
    UIW_DATE date(0, 0, 15, &leap, "1996-1-1..1996-12-31");
    std::int32_t one = 1;
    date.Query(Q_INCREMENT, &one, 0);
    EXPECT_EQ(date.value->Day(), 29);
    VSK_DATE last(1996, 12, 31);
    date.Query(Q_SET_VALUE, &last, 0);
    date.Query(Q_INCREMENT, &one, 0);
    EXPECT_EQ(date.value->Day(), 31);
    EXPECT_EQ(date.value->Year(), 1996);
}

} // namespace
