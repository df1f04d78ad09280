// The string editor's pure parts (the escapes of its text field, the code a typed text or a
// table cell gives) and its requests on a field, without a person driving it.
#include "designer_session.hpp"

#include "controls/string.hpp"
#include "designer/intl/edit_string.hpp"
#include "designer/intl/font_window.hpp"
#include "designer/intl/hex_integer.hpp"
#include "designer/intl/string_editor.hpp"
#include "designer/intl/string_escapes.hpp"

#include <string>

namespace {

using namespace std::string_literals;

// A string field that keeps the events it is sent back after an edit.
class REPLIES : public UIW_STRING {
public:
    REPLIES() : UIW_STRING(0, 0, 10, "old", 10) {}
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override {
        // OK sends the field its reply number negated, so 6500 arrives as -6500. Events from -6999
        // to -6000 are recorded here and go no further; the rest reach the base class, so the
        // field still works as an ordinary string field.
        if (event.type <= -6000 && event.type > -7000) {
            replies.push_back(event.type);
            return event.type;
        }
        return UIW_STRING::HandleEvent(event);
    }
    std::vector<EVENT_TYPE> replies;
};

// ---- escapes

TEST(StringEscapes, OnlyTheEditorsOwnEscapesAreConverted) {
    struct CASE {
        const char* name;
        std::string text;  // the target's text
        std::string shown; // what the text field shows
    };
    // A literal is split after a hex escape when a hex digit follows, because the escape would
    // take in that digit too: \x01b is the single byte 0x1b.
    const CASE cases[] = {
        {"plain text", "abc", "abc"},
        {"a control code",
         "a\x01"s
         "b",
         "a0x01b"},
        {"a tab", "\t", "0x09"},
        {"DEL, which the host map drops", "\x7f", "0x7f"},
        {"a frame character the host shows", "\x8a", "\x8a"},
        {"the user's own 0x41", "0x41", "0x30x41"},
        {"the user's own 0x1ff", "0x1ff", "0x30x1ff"},
        {"a 0 before an x at the end", "10x", "10x30x"},
        {"Latin-1 letters", "\xe9\xff", "\xe9\xff"},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(DGN_EscapeText(c.text), c.shown) << c.name;
        // The way back must hold even for text that looks like an escape. For 0x41 only the 0 is
        // escaped, giving 0x30 and then x41; reading 0x30 yields a 0, which must not join the x41
        // after it into a second escape.
        EXPECT_EQ(DGN_UnescapeText(c.shown), c.text) << c.name << ": back as it was";
    }
}

TEST(StringEscapes, TypedEscapesGiveOneCharacterOfAtMostTwoDigits) {
    struct CASE {
        const char* typed;
        std::string text;
    };
    // An escape takes exactly two hex digits. 0x12345 gives the byte 0x12 and leaves 345 as text;
    // x0x410x42 keeps its first x, then reads A and B.
    const CASE cases[] = {
        {"0x41", "A"},
        {"0X41", "0X41"}, // the mark is "0x"
        {"0x4", "0x4"},   // too short: left as typed
        {"0x1ff", "\x1f"
                  "f"}, // never a value above 0xFF
        {"0x12345", "\x12"
                    "345"},
        {"0xg1", "0xg1"},
        {"x0x410x42", "xAB"},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(DGN_UnescapeText(c.typed), c.text) << c.typed;
}

TEST(StringEscapes, EveryCodeComesBackThroughTheField) {
    std::string all;
    // Code 0 is left out, since NUL ends a C string.
    for (int c = 1; c < 256; ++c)
        all += static_cast<char>(c);
    const std::string shown = DGN_EscapeText(all);
    for (char c : shown)
        EXPECT_TRUE(DGN_CanShowCharacter(static_cast<unsigned char>(c))) << int(c);
    EXPECT_EQ(DGN_UnescapeText(shown), all);
}

// ---- codes

TEST(StringEditorCodes, TypedCodesKeepTheirLowEightBits) {
    struct CASE {
        const char* typed;
        int code;
    };
    // Reading stops at the first character that is no hex digit, so 7g gives 7 and zz gives 0. Ten
    // f digits exceed 32 bits and must still end as 0xff.
    const CASE cases[] = {{"41", 0x41}, {"1ff", 0xff}, {"FF", 0xff}, {"100", 0x00},
                          {"", 0},      {"zz", 0},     {"7g", 7},    {"ffffffffff", 0xff}};
    for (const CASE& c : cases)
        EXPECT_EQ(UIW_HEX_INTEGER::CodeOfText(c.typed), c.code) << c.typed;
}

TEST(StringEditorCodes, TheTableRunsDownTheColumns) {
    // A 160 x 320 table: cells of 10 x 20 pixels.
    struct CASE {
        int x, y, code;
    };
    // The point 45, 25 lies in column 45 / 10 = 4 and row 25 / 20 = 1, and 4 * 16 + 1 is 0x41.
    // Pixels run from 0 to 159 across, so x = 160 is already outside and gives -1.
    const CASE cases[] = {{45, 25, 0x41}, {0, 0, 0x00},     {9, 19, 0x00}, {10, 0, 0x10},
                          {0, 20, 0x01},  {159, 319, 0xff}, {160, 0, -1},  {-1, 5, -1}};
    for (const CASE& c : cases)
        EXPECT_EQ(UIW_FONT_WINDOW::CodeAt(c.x, c.y, 160, 320), c.code) << c.x << ", " << c.y;
}

// ---- requests

class StringEditorRequests : public ::testing::Test {
protected:
    StringEditorRequests() {
        session_.Start();
        // The cast checks nothing at run time, and a null stays null, so each test asserts the
        // pointer before using it.
        editor_ = static_cast<DGN_STRING_EDITOR*>(session_.Service(ID_STRING_EDITOR));
    }
    DesignerSession session_;
    DGN_STRING_EDITOR* editor_ = nullptr;
};

TEST_F(StringEditorRequests, ALongTextGoesThroughWhole) {
    ASSERT_NE(editor_, nullptr);
    const std::string text(300, 'x');
    // The control code is escaped to the four characters 0x01, so these 301 characters take 304 in
    // the editor's text field.
    UIW_STRING field(0, 0, 20, (text + "\x01").c_str(), 400);
    editor_->Query(I_SET_REQUESTER, &field, 0);
    EXPECT_EQ(editor_->TextField()->EditedText(), text + "\x01");
    editor_->HandleEvent(UI_EVENT(DGN_STRING_EDITOR::E_OK));
    EXPECT_EQ(std::string(field.text), text + "\x01") << "nothing was cut";
    EXPECT_EQ(_fileModified, 0) << "the same text changes nothing";
}

TEST_F(StringEditorRequests, TheCodeRequestsStayWithinOneByte) {
    ASSERT_NE(editor_, nullptr);
    int code = 0x1ff;
    editor_->Query(DGN_STRING_EDITOR::Q_SET_CODE, &code, 0);
    // -1 is no code, so a request that left this unanswered would fail the check.
    int answered = -1;
    editor_->Query(DGN_STRING_EDITOR::Q_GET_CODE, &answered, 0);
    EXPECT_EQ(answered, 0xff);
    EXPECT_EQ(editor_->Table()->Code(), 0xff);
    editor_->Query(Q_INCREMENT, nullptr, 0);
    EXPECT_EQ(editor_->CurrentCode(), 0xff) << "up to 255";
    code = 0;
    editor_->Query(DGN_STRING_EDITOR::Q_SET_CODE, &code, 0);
    editor_->Query(Q_DECREMENT, nullptr, 0);
    EXPECT_EQ(editor_->CurrentCode(), 0) << "down to 0";
    editor_->Query(Q_INCREMENT, nullptr, 0);
    EXPECT_EQ(editor_->CurrentCode(), 1);
    EXPECT_STREQ(editor_->CodeField()->text, "1");
}

TEST_F(StringEditorRequests, OkSendsTheReplyEventAndCancelLeavesTheField) {
    ASSERT_NE(editor_, nullptr);
    REPLIES field;
    // Given as a positive number; the event that reaches the field is its negative, -6500.
    int reply = 6500;
    editor_->Query(I_SET_MODE, &reply, 0);
    editor_->Query(I_SET_REQUESTER, &field, 0);
    editor_->TextField()->SetEditedText("new", 10);
    editor_->HandleEvent(UI_EVENT(DGN_STRING_EDITOR::E_OK));
    EXPECT_STREQ(field.text, "new");
    EXPECT_EQ(field.replies, std::vector<EVENT_TYPE>{-6500});
    EXPECT_EQ(_fileModified, 1);

    editor_->Query(I_SET_REQUESTER, &field, 0);
    editor_->TextField()->SetEditedText("other", 10);
    editor_->HandleEvent(UI_EVENT(DGN_STRING_EDITOR::E_CANCEL));
    EXPECT_STREQ(field.text, "new");
    EXPECT_EQ(field.replies.size(), 1u) << "the reply event was for one edit only";
}

TEST_F(StringEditorRequests, TheEditorKeepsTheWindowsChildThree) {
    ASSERT_NE(editor_, nullptr);
    ASSERT_NE(editor_->RememberedChild(), nullptr);
    EXPECT_EQ(editor_->RememberedChild()->objectNumber, DGN_STRING_EDITOR::REMEMBERED_CHILD);
    EXPECT_EQ(editor_->objectNumber, ID_STRING_EDITOR);
}

} // namespace
