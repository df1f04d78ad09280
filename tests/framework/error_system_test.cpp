// The error system on the headless host: the answers of the message box pressed as a person
// would, the alarm, the box's owner, the text it shows, and the formatting companion.
#include "framework/display.hpp"
#include "framework/error_system.hpp"
#include "framework/window.hpp"
#include "host/backend/headless.hpp"
#include "host/controls/controls.hpp"
#include "host/script.hpp"
#include "host/script_player.hpp"
#include "host/window_system.hpp"
#include "intl/language.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace host;

// This window procedure hands every message to the host's default handling, for windows that only
// have to exist and carry a state.
Param Plain(WindowSystem& system, const Message& message) {
    return system.DefaultProcedure(message);
}

// Each test gets its own host, display, window and error system. Members are built in the order
// they are declared, so the host exists before anything that refers to it.
class ErrorSystemTest : public ::testing::Test {
protected:
    ErrorSystemTest() {
        display_.hostSystem = &system_;
        // screenDisplay is static and outlives the fixture, so the old value is kept for the
        // destructor. Left pointing at display_, it would dangle once the test ends.
        saved_ = UI_WINDOW_OBJECT::screenDisplay;
        UI_WINDOW_OBJECT::screenDisplay = &display_;
        RegisterStandardControls(system_);
    }
    ~ErrorSystemTest() override {
        UI_WINDOW_OBJECT::screenDisplay = saved_;
        // A destructor's body runs before the members are destroyed, so windows still on the
        // desktop go while system_ and window_ are alive.
        for (Handle top : system_.QueryChildren(DESKTOP))
            system_.DestroyWindow(top);
    }

    // Reports with a script answering the box; what the box said is left in `shown_`.
    int Report(const std::string& script, int errorType, const char* message,
               const char* caption = nullptr) {
        Play(script);
        ::testing::internal::CaptureStderr();
        // The call returns once the box is answered or the host has run out of input. The host
        // logs the box to stderr, and gtest allows one stderr capture at a time, so each capture
        // is closed before the next begins.
        const int answer = errors_.ReportError(&window_, errorType, message, caption);
        shown_ = ::testing::internal::GetCapturedStderr();
        system_.SetInputSource(nullptr);
        return answer;
    }
    // This returns void because ASSERT_TRUE needs a void function to return from. A parse error
    // therefore ends Play but not its caller.
    void Play(const std::string& source) {
        Script script;
        std::string error;
        ASSERT_TRUE(ParseScript(source, "answer.script", script, &error)) << error;
        system_.SetInputSource(std::make_unique<ScriptPlayer>(std::move(script)));
    }

    // system_ takes ownership through the unique_ptr in its initialiser, so this pointer must not
    // be deleted here. It is kept for reading Beeps(), and must be declared before system_, which
    // uses it.
    HeadlessBackend* backend_ = new HeadlessBackend;
    WindowSystem system_{std::unique_ptr<Backend>(backend_), Size{320, 200}};
    UI_DISPLAY display_{0, "Linux", "host"};
    UI_DISPLAY* saved_ = nullptr;
    UIW_WINDOW window_{0, 0, 20, 10};
    UI_ERROR_SYSTEM errors_;
    std::string shown_;
};

TEST_F(ErrorSystemTest, AnswersThirtyTwoForOkAndZeroOtherwise) {
    // Enter gives 32 with either box type. Right followed by Space moves to Cancel and presses it,
    // so it answers 0 just as Escape does.
    struct Case {
        int errorType;
        const char* script;
        int answer;
    } cases[] = {
        {UI_ERROR_SYSTEM::OK_CANCEL, "key Enter\n", 32},
        {UI_ERROR_SYSTEM::OK_CANCEL, "key Escape\n", 0},
        {UI_ERROR_SYSTEM::OK_CANCEL, "key Right\nkey Space\n", 0},
        {0, "key Enter\n", 32},
        // Nobody answers: the box ends with the program, which is no confirmation.
        {UI_ERROR_SYSTEM::OK_CANCEL, "", 0},
    };
    // Beeps are counted from the current value, and the pre-increment in the loop expects exactly
    // one more for each report.
    int beeps = backend_->Beeps();
    for (const Case& c : cases) {
        EXPECT_EQ(Report(c.script, c.errorType, "Value out of range."), c.answer) << c.script;
        EXPECT_EQ(backend_->Beeps(), ++beeps) << "the alarm sounds first";
        EXPECT_NE(shown_.find("message box: Error: Value out of range."), std::string::npos)
            << shown_;
        Message quit; // an unanswered box leaves the program's quit queued again
        // Messages ahead of the quit are dispatched. The quit itself is removed but not
        // dispatched, because the condition fails on it, so the next case does not start with it
        // in the queue.
        while (system_.PeekMessage(quit, Removal::Remove) && quit.message != MSG_QUIT)
            system_.DispatchMessage(quit);
    }
}

TEST_F(ErrorSystemTest, WithoutMessageOrWindowOnlyTheAlarmSounds) {
    const int beeps = backend_->Beeps();
    // The waiting Enter would answer an opened box with 32, so 0 here also shows that none was
    // opened.
    EXPECT_EQ(Report("key Enter\n", UI_ERROR_SYSTEM::OK_CANCEL, nullptr), 0);
    EXPECT_EQ(shown_.find("message box"), std::string::npos);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(errors_.ReportError(nullptr, 0, "text"), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr().find("message box"), std::string::npos);
    // The null message and the null window each sounded the alarm once, hence two more beeps.
    EXPECT_EQ(backend_->Beeps(), beeps + 2);

    EXPECT_EQ(errors_.ReportErrorFormatted(&window_, 0, nullptr, {1}), 0);
    EXPECT_EQ(backend_->Beeps(), beeps + 3);

    // The fixture's destructor puts the saved pointer back, so the null does not reach later
    // tests.
    UI_WINDOW_OBJECT::screenDisplay = nullptr; // no screen: nothing to show on, no answer
    EXPECT_EQ(errors_.ReportError(&window_, 0, "text"), 0);
}

TEST_F(ErrorSystemTest, TextAndCaptionGoToTheHostsCodePage) {
    // ISO 8859-1 "Café" and "Prüfung" arrive intact through code page 850 (the host's log
    // shows the box's text as UTF-8).
    EXPECT_EQ(Report("key Enter\n", 0, "Caf\xe9 closed",
                     "Pr\xfc"
                     "fung"),
              32);
    // The literals are split because a hex escape swallows every hex digit after it, and the f of
    // "fung" is one. The byte 0xFC becomes C3 BC in UTF-8, and 0xE9 becomes C3 A9.
    EXPECT_NE(shown_.find("message box: Pr\xc3\xbc"
                          "fung: Caf\xc3\xa9 closed"),
              std::string::npos)
        << shown_;
}

// The box belongs to the top-level host window of the manager's first (front) window: that
// window is disabled while the box waits, and enabled again afterwards.
TEST_F(ErrorSystemTest, TheFrontWindowOwnsTheBox) {
    WindowClass windowClass;
    windowClass.name = "Plain";
    windowClass.procedure = Plain;
    system_.RegisterClass(windowClass);
    WindowDefinition definition;
    definition.className = "Plain";
    definition.width = 100;
    definition.height = 80;
    definition.style = WS_VISIBLE;
    const Handle frame = system_.CreateWindow(definition);
    // The definition is reused, so the child keeps the class, height and style of the frame and
    // differs in parent and width.
    definition.parent = frame;
    definition.width = 50;
    const Handle client = system_.CreateWindow(definition);
    auto* front = new UIW_WINDOW(0, 0, 5, 5);
    // The front object stands for the child, not the frame, so the box has to find the top-level
    // window above it to disable the right one.
    front->systemHandle = client;
    window_.AddObject(front);

    struct Watcher : InputSource {
        Handle owner = NO_WINDOW;
        bool ownerDisabled = false;
        bool Step(WindowSystem& system) override {
            // The state is read before Enter goes in, since the answer closes the box and enables
            // the owner again.
            ownerDisabled = !system.IsEnabled(owner);
            InputEvent enter;
            enter.kind = InputKind::Key;
            enter.key = {SC_ENTER, SHIFT_NONE, 13, false, false};
            system.InjectInput(enter);
            enter.key.up = true;
            system.InjectInput(enter);
            return false;
        }
    };
    auto watcher = std::make_unique<Watcher>();
    watcher->owner = frame;
    // Ownership moves to system_ below, so this pointer may be read only until the input source is
    // replaced at the end of the test.
    Watcher* raw = watcher.get();
    system_.SetInputSource(std::move(watcher));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(errors_.ReportError(&window_, UI_ERROR_SYSTEM::OK_CANCEL, "Owned"), 32);
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(raw->ownerDisabled);
    EXPECT_TRUE(system_.IsEnabled(frame));
    system_.SetInputSource(nullptr);
}

TEST_F(ErrorSystemTest, CompanionFormatsBoundedWithTypedArguments) {
    Play("key Enter\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(errors_.ReportErrorFormatted(&window_, 0, "File \"%s\" has %d errors.", {"a.dat", 3}),
              32);
    std::string shown = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("message box: Error: File \"a.dat\" has 3 errors."), std::string::npos)
        << shown;

    // A hostile table text: conversions without arguments stay as written.
    Play("key Enter\n");
    ::testing::internal::CaptureStderr();
    // The only argument goes to the first %s. Nothing is left for %n, %d and the last %s, so they
    // are shown literally.
    errors_.ReportErrorFormatted(&window_, 0, "%s %n %d %s", {"x"});
    shown = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("message box: Error: x %n %d %s\n"), std::string::npos) << shown;

    // At most 1024 characters reach the box.
    const std::string longText(3000, 'a');
    Play("key Enter\n");
    ::testing::internal::CaptureStderr();
    errors_.ReportErrorFormatted(&window_, 0, "%s", {longText.c_str()});
    shown = ::testing::internal::GetCapturedStderr();
    // The prefix before the run of letters and the newline right after it fix the length exactly:
    // one letter more or less and the text is not found.
    EXPECT_NE(shown.find("Error: " + std::string(UI_ERROR_SYSTEM::MESSAGE_LENGTH, 'a') + "\n"),
              std::string::npos);
    system_.SetInputSource(nullptr);
}

TEST_F(ErrorSystemTest, TheMessageTableIsAcquiredAndReleased) {
    ASSERT_NE(errors_.messages, nullptr);
    EXPECT_STREQ(errors_.messages->MessageText(0), "Error");
    EXPECT_STREQ(errors_.messages->MessageText(2), "&Cancel");
    // The count is compared with this starting value, so the test does not depend on how many
    // other users the table has.
    const int uses = errors_.messages->useCount;
    {
        // The inner scope ends the second error system before the last check, which expects its
        // use to be given back.
        UI_ERROR_SYSTEM second;
        EXPECT_EQ(second.messages, errors_.messages) << "one table, registered once";
        EXPECT_EQ(errors_.messages->useCount, uses + 1);
    }
    EXPECT_EQ(errors_.messages->useCount, uses);
}

} // namespace
