// The multi-line text field typed into through the host's input: a long line wraps (and does
// not with WF_NO_WRAP), more lines than the field shows scroll it, and the typed text comes
// back as the field's text.
#include "controls/text.hpp"
#include "host/controls/multi_line_editor.hpp"
#include "tests/controls/text_field_fixture.hpp"

namespace {

using TextEditTest = TextFieldTest;

const char LONG_LINE[] = "the quick brown fox jumps over the lazy dog again and again";

TEST_F(TextEditTest, ALongLineWrapsUnlessWrappingIsOff) {
    for (const std::uint16_t windowFlags : {WF_NO_FLAGS, WF_NO_WRAP}) {
        SCOPED_TRACE(windowFlags);
        auto* text = new UIW_TEXT(1, 1, 20, 5, "", 200, windowFlags);
        Show({text});
        ASSERT_NE(text->systemHandle, 0u);
        Play(ClickOn(text) + "type \"" + LONG_LINE + "\"\n");
        const host::Param lines =
            system_.SendMessage(text->systemHandle, host::MLM_QUERY_LINE_COUNT);
        if (windowFlags & WF_NO_WRAP)
            EXPECT_EQ(lines, 1u);
        else
            EXPECT_GT(lines, 2u);
        EXPECT_EQ(TextOf(text), LONG_LINE);
        EXPECT_TRUE(text->state & ST_CHANGED);
        manager_.SubtractObject(window_);
        delete window_;
    }
}

TEST_F(TextEditTest, MoreLinesThanShownScrollAndTheLimitHolds) {
    auto* text = new UIW_TEXT(1, 1, 12, 2, "", 64);
    Show({text});
    const host::Handle editor = text->systemHandle;
    Play(ClickOn(text) + "type \"" + LONG_LINE + "\"\n");
    EXPECT_GT(system_.SendMessage(editor, host::MLM_QUERY_LINE_COUNT), 3u);
    EXPECT_GT(system_.SendMessage(editor, host::MLM_QUERY_FIRST_LINE), 0u)
        << "the caret's line is scrolled into view";
    Play("type \" and more words\"\n");
    const std::string typed = std::string(LONG_LINE) + " and more words";
    EXPECT_EQ(TextOf(text), typed.substr(0, 64)) << "characters beyond the limit are refused";
    // Home keeps to the caret's line: typing there lands within the last line's text.
    Play("key Home\ntype \"#\"\n");
    EXPECT_EQ(TextOf(text), typed.substr(0, 64)) << "the full field refuses it";
}

} // namespace
