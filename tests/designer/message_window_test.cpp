// The designer's message box on the headless host: what it holds (text, buttons, their
// answers, the default), its size against its text, and running it modally as a person
// answers it: a button, a hot key, closing it, or the program being ended meanwhile.
#include "designer_session.hpp"

#include "designer/service/message_window.hpp"

#include "controls/button.hpp"
#include "controls/help_system.hpp"
#include "controls/lists.hpp"
#include "controls/text.hpp"
#include "framework/event_manager.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The tests build message boxes directly and inspect their child objects, or run them modally
// against scripted keys and queued events. ButtonsOf and TextOf walk a box's children and pick out
// the buttons, reduced to BUTTON_SEEN records, and the text field. The run tests put the input in
// place first and then call Run, which returns the pressed button's value, or 0 when the box is
// closed or the program ends. The session in the fixture supplies the application, event queue and
// window manager that the boxes need.
struct BUTTON_SEEN {
    std::string text;
    EVENT_TYPE value;
    bool isDefault;
};

// The records come in child order, which the tests compare with the expected button order. IsA
// guards the cast, as the text is a child of the same window.
std::vector<BUTTON_SEEN> ButtonsOf(UIW_WINDOW& window) {
    std::vector<BUTTON_SEEN> seen;
    for (UI_WINDOW_OBJECT* object = window.First(); object;
         object = static_cast<UI_WINDOW_OBJECT*>(object->Next()))
        if (object->IsA(ID_BUTTON)) {
            auto* button = static_cast<UIW_BUTTON*>(object);
            seen.push_back(
                {button->Text(), button->value, (button->buttonFlags & BF_DEFAULT) != 0});
        }
    return seen;
}

// Gives the first text child, or null when the box has none; the box keeps ownership.
UIW_TEXT* TextOf(UIW_WINDOW& window) {
    for (UI_WINDOW_OBJECT* object = window.First(); object;
         object = static_cast<UI_WINDOW_OBJECT*>(object->Next()))
        if (object->IsA(ID_TEXT))
            return static_cast<UIW_TEXT*>(object);
    return nullptr;
}

class MessageWindowTest : public ::testing::Test {
protected:
    DesignerSession session_;
};

TEST_F(MessageWindowTest, EachButtonBitGivesItsButtonInOrderWithItsAnswer) {
    // Eight bits are set, one for each of the eight expected rows. Only No is named as the
    // default, so just that row is true.
    const std::uint16_t every = 0x00FF;
    DGN_MESSAGE_WINDOW box("Question", nullptr, every, DGN_MESSAGE_WINDOW::BUTTON_NO, "Sure?");
    const std::vector<BUTTON_SEEN> seen = ButtonsOf(box);
    const std::vector<BUTTON_SEEN> expected = {
        {"&OK", -2999, false},     {"&Yes", -2998, false},   {"&No", -2997, true},
        {"&Abort", -2996, false},  {"&Retry", -2995, false}, {"&Ignore", -2994, false},
        {"&Cancel", -2993, false}, {"&Help", EV_HELP, false}};
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        std::string text = seen[i].text;
        std::replace(text.begin(), text.end(), '~', '&'); // the library's own hot-key mark
        EXPECT_EQ(text, expected[i].text) << i;
        EXPECT_EQ(seen[i].value, expected[i].value) << expected[i].text;
        EXPECT_EQ(seen[i].isDefault, expected[i].isDefault) << expected[i].text;
    }
    // Every button is as wide as the widest; the row does not overlap itself.
    int width = -1, right = -1;
    for (UI_WINDOW_OBJECT* object = box.First(); object;
         object = static_cast<UI_WINDOW_OBJECT*>(object->Next()))
        if (object->IsA(ID_BUTTON)) {
            const UI_REGION& r = object->storedRegion;
            // The first button only sets the width; each later one must match it. With right
            // starting at -1, the first left edge may be 0. Right edges are inclusive, so a
            // following button must start strictly beyond them.
            if (width >= 0) {
                EXPECT_EQ(r.right - r.left, width);
            }
            width = r.right - r.left;
            EXPECT_GT(r.left, right);
            right = r.right;
        }
}

// A short text is plain lines (prompts, no scroll bars); a long one, or one whose '&' or '~' a
// prompt would take for a hot-key mark, is the read-only editor with its bars.
TEST_F(MessageWindowTest, AShortTextIsPlainLinesALongOneTheEditor) {
    DGN_MESSAGE_WINDOW box(nullptr, nullptr, DGN_MESSAGE_WINDOW::BUTTON_OK,
                           DGN_MESSAGE_WINDOW::BUTTON_OK,
                           "\"%s\" has %d changes.\nSave?\r\nNow?\rYes", {"demo.dat", 3});
    EXPECT_STREQ(box.MessageText(), "\"demo.dat\" has 3 changes.\nSave?\r\nNow?\rYes");
    EXPECT_EQ(TextOf(box), nullptr);
    std::vector<std::string> shown;
    for (UI_WINDOW_OBJECT* object = box.First(); object;
         object = static_cast<UI_WINDOW_OBJECT*>(object->Next()))
        if (object->IsA(ID_PROMPT)) {
            shown.push_back(static_cast<const char*>(object->Query(Q_GET_TEXT, nullptr, 0)));
            EXPECT_GE(object->storedRegion.right - object->storedRegion.left + 1,
                      static_cast<int>(std::strlen("\"demo.dat\" has 3 changes.")));
        }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"\"demo.dat\" has 3 changes.", "Save?", "Now?", "Yes"}));

    struct CASE {
        const char* text;
        int lines;
    } editorCases[] = {{"1\n2\n3\n4\n5", 5}, {"Tom & Jerry.dat", 1}, {"a~b.dat", 1}};
    for (const CASE& c : editorCases) {
        SCOPED_TRACE(c.text);
        DGN_MESSAGE_WINDOW other(nullptr, nullptr, DGN_MESSAGE_WINDOW::BUTTON_OK, 0, "%s",
                                 {c.text});
        UIW_TEXT* text = TextOf(other);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text->Text(), c.text);
        EXPECT_EQ(text->storedRegion.bottom - text->storedRegion.top + 1, c.lines + 1)
            << "the lines and the row of the horizontal bar";
    }

    // A hostile argument cannot make the text longer than the box holds.
    const std::string huge(5000, 'x');
    DGN_MESSAGE_WINDOW big(nullptr, nullptr, DGN_MESSAGE_WINDOW::BUTTON_OK, 0, "%s%s",
                           {huge.c_str(), huge.c_str()});
    EXPECT_EQ(std::strlen(big.MessageText()), std::size_t{DGN_MESSAGE_WINDOW::TEXT_LENGTH});
}

// The name becomes part of the test's name, so it may hold only letters and digits. The script is
// what the person types, and answer is what Run must return.
struct RUN_CASE {
    const char* name;
    const char* script;
    EVENT_TYPE answer;
};

class MessageWindowRunTest : public MessageWindowTest,
                             public ::testing::WithParamInterface<RUN_CASE> {};

TEST_P(MessageWindowRunTest, RunsUntilAnsweredThenLeavesTheWindowManager) {
    DGN_MESSAGE_WINDOW box("Save", "QUESTION",
                           DGN_MESSAGE_WINDOW::BUTTON_YES | DGN_MESSAGE_WINDOW::BUTTON_NO |
                               DGN_MESSAGE_WINDOW::BUTTON_CANCEL,
                           DGN_MESSAGE_WINDOW::BUTTON_YES, "Save \"%s\"?", {"demo.dat"});
    // Set up before Run, which does not return until the box is answered or the input ends.
    session_.Play(GetParam().script);
    EXPECT_EQ(box.Run(), GetParam().answer);
    // A negative index means the window manager no longer holds the box. This matters because the
    // box lives on the stack and is destroyed when the test returns.
    EXPECT_LT(session_.Windows().IndexOf(&box), 0);
    EXPECT_FALSE(box.advancedFlags & AF_NO_DESTROY) << "the flags are the caller's again";
}

// Buttons answer with negative values, so 0 is free to mean that none was pressed. The last case
// has an empty script: the input ends at once, the program is told to quit, and Run must return
// instead of waiting.
INSTANTIATE_TEST_SUITE_P(AsAPersonAnswers, MessageWindowRunTest,
                         ::testing::Values(RUN_CASE{"EnterTakesTheDefault", "key Enter\n", -2998},
                                           RUN_CASE{"HotKeyOfNo", "key N alt\n", -2997},
                                           RUN_CASE{"HotKeyOfCancel", "key C alt\n", -2993},
                                           RUN_CASE{"ClosedIsZero", "key F4 alt\n", 0},
                                           RUN_CASE{"TheProgramEndingIsZero", "", 0}),
                         [](const ::testing::TestParamInfo<RUN_CASE>& param) {
                             return param.param.name;
                         });

// F1 in the box shows help in front of it (the designer's index, for a box with no context of
// its own); Escape takes the help away and Enter answers the box.
TEST_F(MessageWindowTest, F1InTheBoxShowsHelpInFrontAndEscapeGivesTheBoxBack) {
    session_.Start();
    auto* help = dynamic_cast<UI_HELP_SYSTEM*>(UI_WINDOW_OBJECT::helpProvider);
    ASSERT_NE(help, nullptr);
    DGN_MESSAGE_WINDOW box("Save", nullptr,
                           DGN_MESSAGE_WINDOW::BUTTON_YES | DGN_MESSAGE_WINDOW::BUTTON_NO,
                           DGN_MESSAGE_WINDOW::BUTTON_YES, "Save?");
    const std::string shot = session_.scratch / "help.png";
    session_.Play("key F1\nscreenshot \"" + shot + "\"\nkey Escape\nkey Enter\n");
    EXPECT_EQ(box.Run(), -2998);
    EXPECT_NE(help->IndexList()->First(), nullptr) << "the index was built to be shown";
    EXPECT_FALSE(help->ShowingTopic());
    EXPECT_LT(session_.Windows().IndexOf(help), 0);
}

TEST_F(MessageWindowTest, OtherEventsReachTheWindowManagerWhileTheBoxRuns) {
    DGN_MESSAGE_WINDOW box(nullptr, nullptr, DGN_MESSAGE_WINDOW::BUTTON_OK, 0, "Wait");
    // A window added through the queue while the box waits is added: the event was passed on.
    auto* other = new UIW_WINDOW(1, 1, 10, 3);
    // Order matters: the add event is queued ahead of -2999, the answer of OK, so Run has to deal
    // with it before it can finish.
    session_.application->eventManager->Put(UI_EVENT(EV_ADD_OBJECT, 0, other), Q_END);
    session_.application->eventManager->Put(UI_EVENT(-2999), Q_END);
    EXPECT_EQ(box.Run(), -2999);
    // The added window must still be there after the box has gone.
    EXPECT_GE(session_.Windows().IndexOf(other), 0);
    // Without a window manager nothing can be shown: the answer is 0 at once.
    EXPECT_EQ(DGN_RunModal(nullptr), 0);
}

} // namespace
