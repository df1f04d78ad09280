// Keys typed as a person types them, routed by the window manager: the arrows and Home reach the
// caret of the field that has the focus, Enter breaks a line in a multi-line text, Tab moves the
// focus and tells both fields, arrows still move between buttons, and Alt with a letter reaches
// the object whose hot key it is, from whichever field has the focus; F1 asks for the focused
// object's help and Alt+F1 for the index.
#include "controls/button.hpp"
#include "controls/string.hpp"
#include "controls/text.hpp"
#include "framework/help_stub.hpp"
#include "host/controls/multi_line_editor.hpp"
#include "tests/controls/text_field_fixture.hpp"

#include <vector>

namespace {

using KeyboardRoutingTest = TextFieldTest;

struct CALL {
    UI_WINDOW_OBJECT* object;
    EVENT_TYPE ccode;
};
std::vector<CALL> calls;

EVENT_TYPE Record(UI_WINDOW_OBJECT* object, UI_EVENT&, EVENT_TYPE ccode) {
    calls.push_back({object, ccode});
    return 0;
}

int CallsOf(const UI_WINDOW_OBJECT* object, EVENT_TYPE ccode) {
    int count = 0;
    for (const CALL& c : calls)
        count += c.object == object && c.ccode == ccode;
    return count;
}

TEST_F(KeyboardRoutingTest, TheCaretKeysReachTheFocusedField) {
    struct CASE {
        const char* name;
        const char* script;
        const char* expected;
    };
    const CASE cases[] = {
        {"left twice", "type \"abc\"\nkey Left\nkey Left\ntype \"X\"\n", "aXbc"},
        {"home then right", "type \"abc\"\nkey Home\nkey Right\ntype \"X\"\n", "aXbc"},
        {"left then end", "type \"abc\"\nkey Left\nkey Left\nkey End\ntype \"X\"\n", "abcX"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // A second field beside it: an arrow that moved the focus would type into that one.
        auto* field = new UIW_STRING(1, 1, 20, "", 20);
        auto* beside = new UIW_STRING(1, 3, 20, "", 20);
        Show({field, beside});
        Play(ClickOn(field) + c.script);
        EXPECT_EQ(TextOf(field), c.expected);
        EXPECT_EQ(TextOf(beside), "");
        manager_.SubtractObject(window_);
        delete window_;
    }
}

TEST_F(KeyboardRoutingTest, EnterBreaksALineInAMultiLineText) {
    auto* text = new UIW_TEXT(1, 1, 30, 5, "", 200);
    Show({text});
    Play(ClickOn(text) + "type \"ab\"\nkey Enter\ntype \"cd\"\n");
    EXPECT_EQ(system_.SendMessage(text->systemHandle, host::MLM_QUERY_LINE_COUNT), 2u);
    const std::string typed = TextOf(text);
    EXPECT_EQ(typed.substr(0, 2), "ab");
    EXPECT_EQ(typed.substr(typed.size() - 2), "cd");
    EXPECT_GT(typed.size(), 4u) << "a line end lies between the lines";
}

TEST_F(KeyboardRoutingTest, TabMovesTheFocusAndTellsBothFields) {
    calls.clear();
    auto* first = new UIW_STRING(1, 1, 20, "", 20, STRING_NO_FLAGS, OF_NO_FLAGS, Record);
    auto* second = new UIW_STRING(1, 3, 20, "", 20, STRING_NO_FLAGS, OF_NO_FLAGS, Record);
    Show({first, second});
    Play(ClickOn(first) + "type \"one\"\nkey Tab\ntype \"two\"\n");
    EXPECT_EQ(TextOf(first), "one");
    EXPECT_EQ(TextOf(second), "two") << "the host focus followed Tab";
    EXPECT_EQ(window_->Current(), second);
    EXPECT_TRUE(second->state & ST_CURRENT);
    EXPECT_FALSE(first->state & ST_CURRENT);
    EXPECT_EQ(CallsOf(first, EV_NON_CURRENT), 1) << "the field left was told, and validated";
    // Entering a field puts the caret at its start.
    Play("key Tab shift\ntype \"!\"\n");
    EXPECT_EQ(TextOf(first), "!one");
    EXPECT_EQ(CallsOf(second, EV_NON_CURRENT), 1);
}

TEST_F(KeyboardRoutingTest, ArrowsStillMoveBetweenButtons) {
    auto* upper = new UIW_BUTTON(1, 1, 12, "Upper");
    auto* lower = new UIW_BUTTON(1, 3, 12, "Lower");
    Show({upper, lower});
    Play(ClickOn(upper) + "key Down\n");
    EXPECT_EQ(window_->Current(), lower);
    Play("key Up\n");
    EXPECT_EQ(window_->Current(), upper);
}

TEST_F(KeyboardRoutingTest, AltWithALetterReachesTheButtonOfThatHotKey) {
    calls.clear();
    auto* field = new UIW_STRING(1, 1, 20, "", 20);
    auto* button = new UIW_BUTTON(1, 3, 12, "~Go", BF_NO_FLAGS, OF_NO_FLAGS, Record);
    Show({field, button});
    Play(ClickOn(field) + "type \"x\"\nkey G alt\n");
    EXPECT_EQ(CallsOf(button, EV_SELECT), 1);
    EXPECT_EQ(window_->Current(), button) << "the hot key's object becomes current";
    EXPECT_EQ(TextOf(field), "x") << "the hot key is not typed into the field";
    Play("key Q alt\n");
    EXPECT_EQ(CallsOf(button, EV_SELECT), 1) << "a key no object has does nothing";
}

// Records which help context was asked for.
class RecordingHelp : public UI_HELP_STUB {
public:
    void DisplayHelp(UI_WINDOW_OBJECT* windowManager, int helpContext) override {
        shown.push_back({windowManager, helpContext});
    }
    std::vector<std::pair<UI_WINDOW_OBJECT*, int>> shown;
};

TEST_F(KeyboardRoutingTest, F1IsHelpForTheFocusedObjectAndAltF1TheIndex) {
    RecordingHelp help;
    UI_HELP_STUB* const before = UI_WINDOW_OBJECT::helpProvider;
    UI_WINDOW_OBJECT::helpProvider = &help;
    auto* own = new UIW_STRING(1, 1, 20, "", 20);
    own->helpTopic = 7;
    auto* plain = new UIW_TEXT(1, 3, 20, 3, "", 50);
    Show({own, plain});
    window_->helpTopic = 3;
    Play(ClickOn(own) + "key F1\n" + ClickOn(plain) + "key F1\nkey F1 alt\n");
    UI_WINDOW_OBJECT::helpProvider = before;
    using SHOWN = std::vector<std::pair<UI_WINDOW_OBJECT*, int>>;
    EXPECT_EQ(help.shown, (SHOWN{{&manager_, 7}, {&manager_, 3}, {&manager_, 0}}))
        << "the field's own context, then its window's, then the index";
    EXPECT_EQ(TextOf(own), "");
    EXPECT_EQ(TextOf(plain), "");
}

} // namespace
