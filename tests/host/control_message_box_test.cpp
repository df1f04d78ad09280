// The message box answered as a person would, by key and by mouse, with the owner disabled
// meanwhile; its text on stderr; and the line wrapping of its text.
#include "host/controls/controls.hpp"
#include "tests/host/control_entry_fixture.hpp"

#include <gtest/gtest.h>

namespace host::testing {
namespace {

// Plays a script into the box's own loop (the box runs while ShowMessageBox waits).
class MessageBoxTest : public ControlTest {
protected:
    // The window system does not destroy its windows when it ends; the controls free their
    // state on MSG_DESTROY, so the test destroys what it made.
    ~MessageBoxTest() override {
        for (Handle top : system_.QueryChildren(DESKTOP)) {
            system_.DestroyWindow(top);
        }
    }
    MessageBoxTest() { RegisterStandardControls(system_); }

    MessageBoxAnswer Ask(const MessageBoxRequest& request, const std::string& source) {
        Script script;
        std::string error;
        EXPECT_TRUE(ParseScript(source, "box.script", script, &error)) << error;
        system_.SetInputSource(std::make_unique<ScriptPlayer>(std::move(script)));
        MessageBoxAnswer answer = ShowMessageBox(system_, owner, request);
        system_.SetInputSource(nullptr);
        return answer;
    }
};

TEST_F(MessageBoxTest, KeysAnswer) {
    struct Case {
        MessageBoxButtons buttons;
        const char* script;
        MessageBoxAnswer answer;
    } cases[] = {
        {MessageBoxButtons::Ok, "key Enter\n", MessageBoxAnswer::Ok},
        {MessageBoxButtons::Ok, "key Escape\n", MessageBoxAnswer::Ok},
        {MessageBoxButtons::YesNo, "key Escape\n", MessageBoxAnswer::No},
        {MessageBoxButtons::YesNo, "key N\n", MessageBoxAnswer::No},
        {MessageBoxButtons::YesNoCancel, "key Right\nkey Right\nkey Enter\n",
         MessageBoxAnswer::Cancel},
        {MessageBoxButtons::YesNoCancel, "key Escape\n", MessageBoxAnswer::Cancel},
        {MessageBoxButtons::RetryCancel, "key R alt\n", MessageBoxAnswer::Retry},
        {MessageBoxButtons::AbortRetryIgnore, "key Left\nkey Space\n", MessageBoxAnswer::Ignore},
        {MessageBoxButtons::OkCancel, "key F4 alt\n", MessageBoxAnswer::Cancel},
    };
    for (const Case& c : cases) {
        MessageBoxRequest request{"Save the changes?", "Editor", c.buttons, SystemIcon::Question};
        EXPECT_EQ(Ask(request, c.script), c.answer) << c.script;
        EXPECT_TRUE(system_.IsEnabled(owner));
    }
}

TEST_F(MessageBoxTest, ClickOnAButtonAnswersAndTheOwnerIsDisabledMeanwhile) {
    // Where the No button of a Yes/No box lands: found on the screen by the test as a person
    // would look for it, here through the window tree once the box is up.
    struct Finder : InputSource {
        Handle owner = NO_WINDOW;
        bool ownerDisabled = false;
        int step = 0;
        bool Step(WindowSystem& system) override {
            for (Handle top : system.QueryChildren(DESKTOP)) {
                Handle client = system.WindowFromId(top, FID_CLIENT);
                Handle no =
                    system.WindowFromId(client, static_cast<std::uint32_t>(MessageBoxAnswer::No));
                if (client == NO_WINDOW || no == NO_WINDOW) {
                    continue;
                }
                ownerDisabled = !system.IsEnabled(owner);
                // Five pixels in from the button's top-left corner, in screen device rows.
                Point corner = system.MapPoint(no, DESKTOP, {5, system.QuerySize(no).height - 6});
                InputEvent event;
                event.position = {corner.x, system.ScreenSize().height - 1 - corner.y};
                event.kind = step == 0 ? InputKind::ButtonDown : InputKind::ButtonUp;
                system.InjectInput(event);
                return ++step < 2;
            }
            return false;
        }
    };
    auto finder = std::make_unique<Finder>();
    finder->owner = owner;
    Finder* raw = finder.get();
    system_.SetInputSource(std::move(finder));
    MessageBoxRequest request{"Overwrite?", "Save", MessageBoxButtons::YesNo, SystemIcon::Warning};
    EXPECT_EQ(ShowMessageBox(system_, owner, request), MessageBoxAnswer::No);
    EXPECT_TRUE(raw->ownerDisabled);
    EXPECT_TRUE(system_.IsEnabled(owner));
    system_.SetInputSource(nullptr);
}

TEST_F(MessageBoxTest, HelpTellsTheOwnerAndKeepsTheBox) {
    MessageBoxRequest request{"Disk full", "Error", MessageBoxButtons::Ok, SystemIcon::Error, true};
    // Its hot key, then F1: each asks once, and the box stays for the answer.
    EXPECT_EQ(Ask(request, "key H\nkey F1\nkey O\n"), MessageBoxAnswer::Ok);
    int helps = 0;
    for (const Logged& logged : Only(MSG_CONTROL)) {
        helps += logged.window == owner && ParamHigh(logged.param1) == MBN_HELP ? 1 : 0;
    }
    EXPECT_EQ(helps, 2);
    // Without Help, F1 asks nothing and answers nothing.
    MessageBoxRequest plain{"Disk full", "Error", MessageBoxButtons::Ok, SystemIcon::Error};
    EXPECT_EQ(Ask(plain, "key F1\nkey O\n"), MessageBoxAnswer::Ok);
    helps = 0;
    for (const Logged& logged : Only(MSG_CONTROL)) {
        helps += logged.window == owner && ParamHigh(logged.param1) == MBN_HELP ? 1 : 0;
    }
    EXPECT_EQ(helps, 2);
}

TEST_F(MessageBoxTest, TextGoesToStderrAndAnUnansweredBoxEndsWhenInputRunsOut) {
    ::testing::internal::CaptureStderr();
    MessageBoxRequest request{"Caf\x82 closed", "Note", MessageBoxButtons::OkCancel};
    // No input at all: the loop sees the quit, answers None and queues the quit again.
    EXPECT_EQ(Ask(request, ""), MessageBoxAnswer::None);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("message box: Note: Caf\xC3\xA9 closed"), std::string::npos) << err;
    Message message;
    EXPECT_FALSE(system_.GetMessage(message));
}

TEST(WrapTextTest, BreaksAtNewlinesAndBetweenWordsAndCutsLongWords) {
    std::string error;
    std::unique_ptr<Font> font = Font::Open("DejaVu Sans Mono", 13, &error);
    ASSERT_NE(font, nullptr) << error;
    int w = font->Advance('a'); // fixed pitch: every character is this wide
    EXPECT_EQ(WrapText(*font, "one two three", 7 * w),
              (std::vector<std::string>{"one two", "three"}));
    EXPECT_EQ(WrapText(*font, "a\n\nb", 10 * w), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(WrapText(*font, "abcdefghij", 4 * w),
              (std::vector<std::string>{"abcd", "efgh", "ij"}));
    EXPECT_EQ(WrapText(*font, "", 4 * w), (std::vector<std::string>{""}));
    // Too narrow for one character: one character a line, never an endless loop.
    EXPECT_EQ(WrapText(*font, "abc", 1), (std::vector<std::string>{"a", "b", "c"}));
}

} // namespace
} // namespace host::testing
