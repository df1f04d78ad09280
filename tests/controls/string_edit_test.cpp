// The one-line text fields typed into through the host's input: the length limit, the string
// flags' filter, Home and Backspace, ST_CHANGED, the text read back; the formatted string's
// overwrite editing of its mask positions and its compressed text.
#include "controls/object_table.hpp"
#include "controls/string.hpp"
#include "storage/storage.hpp"
#include "tests/controls/text_field_fixture.hpp"

#include <cstring>

namespace {

using StringEditTest = TextFieldTest;

// The script is played after a click on the field, and `expected` is compared with both the
// control's text and the copy that Q_COPY_TEXT makes.
struct TYPED_CASE {
    const char* name;
    std::int32_t maxLength;
    std::uint16_t stringFlags;
    const char* script;
    const char* expected;
};

// Each case builds its own window around one empty field, so neither text nor ST_CHANGED carries
// over from the case before.
TEST_F(StringEditTest, TypingKeepsTheLimitAndTheFlagsAndComesBackAsTheText) {
    const TYPED_CASE cases[] = {
        {"limit", 5, STRING_NO_FLAGS, "type \"abcdefgh\"\n", "abcde"},
        {"capitals", 10, STRING_FORCE_CAPITAL, "type \"abC d\"\n", "ABC D"},
        {"small", 10, STRING_FORCE_SMALL | STRING_FORCE_CAPITAL, "type \"AbC\"\n", "abc"},
        {"underscores", 10, STRING_BLANKS_TO_UNDERSCORES, "type \"a b c\"\n", "a_b_c"},
        {"home inserts at the start", 10, STRING_NO_FLAGS, "type \"abc\"\nkey Home\ntype \"X\"\n",
         "Xabc"},
        {"backspace at the end", 10, STRING_NO_FLAGS, "type \"abc\"\nkey Backspace\n", "ab"},
        {"backspace at the start does nothing", 10, STRING_NO_FLAGS,
         "type \"abc\"\nkey Home\nkey Backspace\n", "abc"},
        {"delete at the start", 10, STRING_NO_FLAGS, "type \"abc\"\nkey Home\nkey Delete\n", "bc"},
    };
    for (const TYPED_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        auto* field = new UIW_STRING(1, 1, 20, "", c.maxLength, c.stringFlags);
        Show({field});
        ASSERT_NE(field->systemHandle, 0u);
        // Showing the field must not count as a change; only then does the same check after the
        // typing prove anything.
        EXPECT_FALSE(field->state & ST_CHANGED);
        Play(ClickOn(field) + c.script);
        EXPECT_EQ(TextOf(field), c.expected);
        // Every script begins by typing text, so the flag is expected even where the last key does
        // nothing.
        EXPECT_TRUE(field->state & ST_CHANGED);
        char copy[32] = {};
        field->Query(Q_COPY_TEXT, copy, 0);
        EXPECT_STREQ(copy, c.expected);
        // The manager gives the window up before it is deleted, so it holds no pointer to it when
        // the next case shows another.
        manager_.SubtractObject(window_);
        delete window_;
    }
}

// What the user function saw when its field stopped being current.
std::string validated;
// The cast holds only for a UIW_STRING, so this function must not be attached to another kind of
// object. The text is copied into a std::string, which keeps what the field held at that moment
// even if its buffer changes later.
EVENT_TYPE RecordLeaving(UI_WINDOW_OBJECT* object, UI_EVENT&, EVENT_TYPE ccode) {
    if (ccode == EV_NON_CURRENT)
        validated = static_cast<UIW_STRING*>(object)->text;
    return 0;
}

TEST_F(StringEditTest, SetTextShowsInTheControlAndLeavingReadsItBack) {
    validated.clear();
    auto* field = new UIW_STRING(1, 1, 20, "old", 8, STRING_NO_FLAGS, OF_FRAMED, RecordLeaving);
    auto* other = new UIW_STRING(1, 3, 20, "", 8);
    Show({field, other});
    EXPECT_EQ(system_.QueryText(field->systemHandle), "old");
    // The limit applies to text set by the program too: of "new one too long" the first eight
    // characters stay, the space after "one" included.
    field->Query(Q_SET_TEXT, const_cast<char*>("new one too long"), 0);
    EXPECT_EQ(system_.QueryText(field->systemHandle), "new one ");
    // The limit refuses what is typed beyond it.
    Play(ClickOn(field) + "key End\ntype \"xyz\"\n");
    EXPECT_EQ(TextOf(field), "new one ");
    // Once the field is no longer current its own buffer holds what was typed, and the user
    // function sees that text.
    Play(ClickOn(field) + "key End\nkey Backspace\ntype \"!\"\n" + ClickOn(other));
    // Backspace took the trailing space of "new one ", leaving seven characters, so the "!" fits
    // as the eighth. Without it the limit would have refused the "!".
    EXPECT_EQ(validated, "new one!");
    EXPECT_STREQ(field->text, "new one!");
}

// The field is still current when its flags change, so the typed text has not been read back by
// leaving it; the rebuild itself has to carry it over.
TEST_F(StringEditTest, ChangedFlagsRebuildTheControlAndKeepWhatWasTyped) {
    auto* field = new UIW_STRING(1, 1, 20, "", 10);
    Show({field});
    Play(ClickOn(field) + "type \"secret\"\n");
    EXPECT_FALSE(system_.QueryStyle(field->systemHandle) & host::ES_HIDDEN);
    std::uint16_t hidden = STRING_HIDDEN;
    field->Query(Q_SET_FLAGS, &hidden, ID_STRING);
    field->Query(Q_FLAGS_CHANGED, nullptr, 0);
    // The handle is read from the field again for each check, because a rebuilt control need not
    // have the handle it had before.
    ASSERT_NE(field->systemHandle, 0u);
    EXPECT_TRUE(system_.QueryStyle(field->systemHandle) & host::ES_HIDDEN);
    EXPECT_EQ(system_.QueryText(field->systemHandle), "secret");
    EXPECT_EQ(TextOf(field), "secret");
}

TEST_F(StringEditTest, AStoredStringLoadedThroughTheObjectTableShowsItsText) {
    VSK_STORAGE storage(nullptr,
                        STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY | STORAGE_MEMORY);
    UI_ITEM* table = VSK_LibraryObjectTable();
    {
        // This window ends with the block, before the load, so the text found later can come only
        // from the stored record.
        UIW_WINDOW built(0, 0, 40, 6);
        built.AddObject(new UIW_STRING(1, 1, 20, "WWWWWW", 10));
        ASSERT_EQ(built.StoreRecord("main", &storage, nullptr, table, nullptr), 0);
    }
    // The loaded window takes the place of one made by Show, so adding it to the manager and
    // pumping are done by hand below.
    window_ = new UIW_WINDOW("main", &storage, nullptr, table, nullptr);
    ASSERT_FALSE(window_->state & ST_READ_ERROR);
    auto* field = static_cast<UI_WINDOW_OBJECT*>(window_->First());
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->IsA(ID_STRING));
    manager_.AddObject(window_);
    Pump();
    ASSERT_NE(field->systemHandle, 0u);
    // The text's glyphs are drawn in the window-text colour inside the field; the same field
    // emptied shows none.
    auto textPixels = [&] {
        const host::Size size = system_.QuerySize(field->systemHandle);
        const host::Color ink = host::Theme::Get(host::SystemColor::WindowText);
        int count = 0;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width / 2; ++x) {
                // Host coordinates count y from the bottom and the screen's pixels from the top,
                // hence the flip in the next line. Only the left half of the field is scanned,
                // which is where its text begins.
                const host::Point at = system_.MapPoint(field->systemHandle, host::DESKTOP, {x, y});
                count += system_.Screen().Pixel(at.x, SCREEN_HEIGHT - 1 - at.y) == ink;
            }
        return count;
    };
    EXPECT_GT(textPixels(), 20);
    field->Query(Q_SET_TEXT, const_cast<char*>(""), 0);
    // The emptied field has to be repainted before its pixels are counted again, or the old glyphs
    // would still be there.
    Pump();
    EXPECT_LT(textPixels(), 5) << "only the border, if any, is left in the ink colour";
}

// ---- formatted string

struct MASK_CASE {
    const char* name;
    const char* script;
    // The whole text of the control, literals included.
    const char* shown;
    // Only the positions that take input, without the literals; one not filled in stays as "_", so
    // the length is ten in each case.
    const char* compressed;
};

// Backspace and Delete put a placeholder back and do not shift the rest. After "5551" the caret is
// at index 7: the first Backspace clears the 1 at index 6, the second passes over the space and
// ")" and clears the 5 at index 3, giving "(55_) ___-____".
TEST_F(StringEditTest, TheTelephoneMaskTakesDigitsInOverwriteModeAndCompressesThem) {
    const MASK_CASE cases[] = {
        {"all ten digits", "type \"5551234567\"\n", "(555) 123-4567", "5551234567"},
        {"three digits", "type \"555\"\n", "(555) ___-____", "555_______"},
        {"letters are ignored", "type \"5a5-x5\"\n", "(555) ___-____", "555_______"},
        {"backspace over a literal", "type \"5551\"\nkey Backspace\nkey Backspace\n",
         "(55_) ___-____", "55________"},
        {"home then overwrite", "type \"5551234567\"\nkey Home\ntype \"9\"\n", "(955) 123-4567",
         "9551234567"},
        {"delete at the caret", "type \"5551234567\"\nkey Home\nkey Delete\n", "(_55) 123-4567",
         "_551234567"},
    };
    for (const MASK_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // The mask and the literal text run in parallel, 14 characters each: L marks a fixed
        // character and N a digit. The first string has one character for each of the ten N
        // positions.
        auto* phone =
            new UIW_FORMATTED_STRING(1, 1, 20, "__________", "LNNNLLNNNLNNNN", "(___) ___-____");
        auto* other = new UIW_STRING(1, 3, 20, "", 8);
        Show({phone, other});
        EXPECT_EQ(system_.QueryText(phone->systemHandle), "(___) ___-____");
        // Home sets the caret at the start, since the click may have put it anywhere in the field.
        Play(ClickOn(phone) + "key Home\n" + c.script);
        EXPECT_EQ(TextOf(phone), c.shown);
        EXPECT_TRUE(phone->state & ST_CHANGED);
        // The compressed text is compared only after the phone field has been left, while the
        // shown text is read during editing.
        Play(ClickOn(other));
        EXPECT_STREQ(phone->compressedText, c.compressed);
        manager_.SubtractObject(window_);
        delete window_;
    }
}

// The two A positions turn "ab" into "AB", the 1 passes over the "-" at index 2, and the "x" is
// ignored by a digit position. The placeholders here are spaces, not underscores.
TEST_F(StringEditTest, CapitalMaskLettersMakeCapitals) {
    auto* part = new UIW_FORMATTED_STRING(1, 1, 20, "", "AALnnn", "  -   ");
    Show({part});
    Play(ClickOn(part) + "key Home\ntype \"ab1x23\"\n");
    EXPECT_EQ(TextOf(part), "AB-123");
}

// ---- the pure editing functions

TEST(FormatEdit, TypingSkipsLiteralsAndDeletingPutsPlaceholdersBack) {
    const std::string mask = "LNNNLLNNNLNNNN";
    const std::string literal = "(___) ___-____";
    std::string shown = literal;
    // The caret is an index into the shown text with its literals, not a count of typed
    // characters.
    std::size_t caret = 0;
    for (char c : std::string("555123"))
        EXPECT_TRUE(FormatType(shown, mask, &caret, static_cast<unsigned char>(c)));
    EXPECT_EQ(shown, "(555) 123-____");
    // The digits fill indexes 1 to 3 and 6 to 8; the caret then moves over the "-" at index 9 at
    // once, without waiting for the next digit.
    EXPECT_EQ(caret, 10u) << "past the '-' literal";
    EXPECT_FALSE(FormatType(shown, mask, &caret, 'x'));
    EXPECT_EQ(caret, 10u);
    // Deleting skips what already shows its placeholder: nothing is left to delete here.
    FormatDelete(shown, mask, literal, &caret);
    EXPECT_EQ(shown, "(555) 123-____");
    // From 10 the caret goes back over the "-" and clears the 3 at index 8, where it stays.
    EXPECT_TRUE(FormatBackspace(shown, mask, literal, &caret));
    EXPECT_EQ(shown, "(555) 12_-____");
    EXPECT_EQ(caret, 8u);
    FormatClear(shown, mask, literal, 0, shown.size());
    EXPECT_EQ(shown, literal);
    caret = 1;
    // Only the "(" lies before index 1, so there is no position to clear.
    EXPECT_FALSE(FormatBackspace(shown, mask, literal, &caret));
    // The full mask takes nothing more.
    shown = "(555) 123-4567";
    // One past the last character, the furthest the caret can be in this text.
    caret = 14;
    EXPECT_FALSE(FormatType(shown, mask, &caret, '1'));
    EXPECT_EQ(shown, "(555) 123-4567");
}

} // namespace
