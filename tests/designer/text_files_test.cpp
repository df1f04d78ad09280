// The text import and export files: lines, tokens and backslash forms; the layouts of message
// tables, help contexts and window texts, compared byte for byte with texts written out here;
// the merge rules; ISO 8859-1 and UTF-8 files; and a round trip through a resource file.
#include "designer/text/help_text.hpp"
#include "designer/text/message_text.hpp"
#include "designer/text/text_encoding.hpp"
#include "designer/text/text_lines.hpp"
#include "designer/text/text_storage.hpp"
#include "designer/text/window_text.hpp"

#include "intl/language.hpp"
#include "storage/object.hpp"
#include "storage/storage.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace vesk::textfile;

namespace {

// Reads the whole text through one LineReader and one reused string, so each successful ReadLine
// has to replace what the last call left in it. An empty line is still a successful read:
// "one\n\ntwo" yields three entries, while an empty text yields none.
std::vector<std::string> AllLines(std::string_view text) {
    LineReader reader(text);
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(&line))
        lines.push_back(line);
    return lines;
}

using Lines = std::vector<std::string>;

// ---- lines

TEST(TextLines, LineEndsAndLengths) {
    const std::string longLine(700, 'x');
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},
        {"one\rtwo", {"one", "two"}},
        // Only CR LF is a pair: two LFs end two lines, so the empty line between is seen.
        {"one\n\ntwo\n", {"one", "", "two"}},
        {"one\n\rtwo", {"one", "", "two"}},
        {"one\r\rtwo", {"one", "", "two"}},
        {"one\r\n\r\ntwo", {"one", "", "two"}},
        // A line of any length is read whole, not in pieces of 256.
        {longLine + "\r\nend", {longLine, "end"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AllLines(c.text), c.lines) << c.text;
}

TEST(TextLines, LineNumbersCountEveryLineEnd) {
    LineReader reader("a\n\nb\r\nc");
    std::string line;
    int last = 0;
    while (reader.ReadLine(&line))
        last = reader.LineNumber();
    EXPECT_EQ(last, 4);
}

// A token is either quoted or runs up to the next blank, and 0xA0 counts as a blank beside space,
// tab, vertical tab and form feed. Splitting stops after five tokens, so seven words give "a" to
// "e". A quote opens a quoted token only at the token's start: plain"quote stays one token, while
// a closing quote ends its token even with no blank after it.
TEST(TextLines, SplitTokens) {
    const struct {
        std::string line;
        Lines tokens;
    } cases[] = {
        {"", {}},
        {" \t\v\f\xA0 ", {}},
        {"    NAME = \"a text\"", {"NAME", "=", "a text"}},
        {"NAME\xA0=\t\"x\"", {"NAME", "=", "x"}},
        {"\"open to the end", {"open to the end"}},
        {"\"\"", {""}},
        {"a b c d e f g", {"a", "b", "c", "d", "e"}},
        {"\"a\"b", {"a", "b"}},
        {"plain\"quote", {"plain\"quote"}},
        // The backslash forms of quoted texts; any other backslash is itself.
        {"N = \"say \\\"hi\\\"\"", {"N", "=", "say \"hi\""}},
        {"N = \"one\\r\\ntwo\"", {"N", "=", "one\r\ntwo"}},
        {"N = \"C:\\dir\\\\\"", {"N", "=", "C:\\dir\\"}},
        {"N = \"\\x\\t\"", {"N", "=", "\\x\\t"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitTokens(c.line), c.tokens) << c.line;
}

// A text needs a form only where the layout would misread it; a form read back gives the text.
TEST(TextLines, QuotedTextsRoundTrip) {
    // A backslash is doubled only where it would otherwise start a form or hide the closing quote.
    // C:\dir stays as it is, because \d is no form, but a backslash before the letter n or at the
    // very end becomes two. Quotes, CR and LF are written as forms wherever they stand; a tab is
    // written plainly.
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"plain text", "\"plain text\""},
        {"C:\\dir", "\"C:\\dir\""},
        {"a\tb", "\"a\tb\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"one\r\ntwo", "\"one\\r\\ntwo\""},
        {"lone\nfeed", "\"lone\\nfeed\""},
        {"ends with \\", "\"ends with \\\\\""},
        {"\\n is not a line feed", "\"\\\\n is not a line feed\""},
        {"\\\"", "\"\\\\\\\"\""},
        {"\\\r", "\"\\\\\\r\""},
        {"\\\\", "\"\\\\\\\\\""},
        {"", "\"\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuoteText(c.text), c.quoted) << c.text;
        // The prefix gives the line the shape of a table entry, so the text has to come back as
        // the third token. The empty text matters here: "" must still count as a token, or the
        // entry would have two and be dropped by ReadMessageBlocks.
        EXPECT_EQ(SplitTokens("N = " + QuoteText(c.text)), (Lines{"N", "=", c.text})) << c.text;
    }
}

// ---- message tables

std::vector<MessageEntry> SampleTable() {
    // The numbers leave a gap after 2, so a merge that counts entries and one that looks for the
    // largest number give different results: 4 against 8. The last entry has no constant name and
    // holds one ISO 8859-1 byte above 0x7F.
    return {{1, "MSG_OPEN", "&Open"}, {2, "MSG_QUOTE", "Say \"yes\""}, {7, "", "Caf\xE9"}};
}

// Entry numbers do not appear in the layout, so an import has to match entries by constant name.
// The entry without a name keeps its four blanks of indentation and the " = ", which makes five
// blanks before the equals sign.
TEST(MessageText, BlockLayout) {
    std::string out;
    WriteMessageBlock(out, "MSG_TABLE", SampleTable());
    EXPECT_EQ(out, "MSG_TABLE\r\n"
                   "{\r\n"
                   "    MSG_OPEN = \"&Open\"\r\n"
                   "    MSG_QUOTE = \"Say \\\"yes\\\"\"\r\n"
                   "     = \"Caf\xE9\"\r\n"
                   "}\r\n"
                   "\r\n");
}

// The second call appends to the same string, so one file can carry several tables. The line break
// in MSG_LINES is written as \r\n forms on a single line; a real line end there would split the
// entry in two.
TEST(MessageText, ReadBlocks) {
    std::string written;
    WriteMessageBlock(written, "MSG_TABLE", SampleTable());
    WriteMessageBlock(written, "OTHER", {{4, "MSG_LINES", "one\r\ntwo"}});
    const std::vector<MessageBlock> blocks = ReadMessageBlocks(written);
    // The counts are asserted, not just expected, because the indexing below would run past the
    // vectors if a block or line were absent.
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].tableName, "MSG_TABLE");
    // The entry without a constant name reads as two tokens and is ignored.
    ASSERT_EQ(blocks[0].lines.size(), 2u);
    EXPECT_EQ(blocks[0].lines[1].constantName, "MSG_QUOTE");
    EXPECT_EQ(blocks[0].lines[1].text, "Say \"yes\"");
    ASSERT_EQ(blocks[1].lines.size(), 1u);
    EXPECT_EQ(blocks[1].lines[0].text, "one\r\ntwo");
}

// The first token of the first line that is not empty names the table, and entries count only once
// a brace is open. Braces are counted: the inner } closes one level, so E still belongs to T, and
// the block is kept although the text ends before the outer }. An entry needs exactly three
// tokens; =x passes as the middle one, while the fourth token of D makes that line ignored.
TEST(MessageText, ReadBlocksNestingAndStrayLines) {
    const std::vector<MessageBlock> blocks = ReadMessageBlocks("\r\n"
                                                               "T ignored words\n"
                                                               "A = \"before the brace\"\n"
                                                               "{\n"
                                                               "  B = \"one\"\n"
                                                               "  {\n"
                                                               "  C =x \"nested\"\n"
                                                               "  }\n"
                                                               "  D = \"two\" extra\n"
                                                               "  E = \"cut short\"\n");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].tableName, "T");
    ASSERT_EQ(blocks[0].lines.size(), 3u);
    EXPECT_EQ(blocks[0].lines[0].constantName, "B");
    EXPECT_EQ(blocks[0].lines[1].constantName, "C");
    EXPECT_EQ(blocks[0].lines[2].constantName, "E");
}

// Runs the merge on plain entry vectors, without any storage, so numbering, matching by name and
// the cut of long names can be checked apart from the import that uses them.
TEST(MessageText, MergeRules) {
    // A new table numbers its entries 1, 2, 3 in the order of the lines.
    std::vector<MessageEntry> fresh;
    for (const char* name : {"A", "B", "C"})
        MergeMessageLine(fresh, {name, std::string("text of ") + name});
    ASSERT_EQ(fresh.size(), 3u);
    EXPECT_EQ(fresh[0].number, 1);
    EXPECT_EQ(fresh[2].number, 3);
    EXPECT_EQ(fresh[2].text, "text of C");

    // An existing entry keeps its number and place; a new one goes one above the largest.
    std::vector<MessageEntry> table = SampleTable();
    // MSG_OPEN is found and changed in place. The name of 40 letters is new, so it is added at the
    // end with number 8, one above the largest number, 7, and its name is stored as 32 letters.
    MergeMessageLine(table, {"MSG_OPEN", "&Open..."});
    MergeMessageLine(table, {std::string(40, 'L'), "long"});
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[0].number, 1);
    EXPECT_EQ(table[0].text, "&Open...");
    EXPECT_EQ(table[3].number, 8);
    EXPECT_EQ(table[3].constantName, std::string(32, 'L'));
    // A name is found as it is stored, cut to 32 characters: a long name given again, or one
    // that differs only past the cut, changes that entry instead of adding a second of the same
    // name (whose header constants would be defined twice).
    MergeMessageLines(table, {{std::string(40, 'L'), "again"}, {std::string(33, 'L'), "last"}});
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[3].text, "last");

    // Numbers are compared as unsigned 16-bit values: -2 is 65534.
    std::vector<MessageEntry> negative = {{-2, "NEG", "x"}, {100, "POS", "y"}};
    // The largest number is 65534, not 100, so the new entry gets 65535, which reads as -1 in the
    // signed field. A signed comparison would have given 101 instead.
    MergeMessageLine(negative, {"NEW", "z"});
    EXPECT_EQ(negative.back().number, -1);
}

// ---- help contexts

TEST(HelpText, WrapLayouts) {
    // Ten words of nine letters with single blanks make 99 characters, with blanks at indexes 9,
    // 19 and so on up to 89. Cutting at 69 leaves seven words, and starting at 70 drops the blank
    // on which the line was broken, since the reader puts that blank back when it joins the lines.
    const std::string nineLetters = "abcdefghi";
    std::string tenWords;
    for (int i = 0; i < 10; ++i)
        tenWords += (i ? " " : "") + nineLetters;
    std::string sevenWords = tenWords.substr(0, 69);
    std::string threeWords = tenWords.substr(70);
    const std::string longWord(90, 'w');
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"short", {"short"}},
        // The break is the blank at index 69, the last at or before index 76.
        {tenWords, {sevenWords, threeWords}},
        {"first line\r\nsecond line", {"first line\\", "second line"}},
        {"ends with a break\r\n", {"ends with a break\\"}},
        {"\r\n\r\n", {"\\", "\\"}},
        {"blank before break \r\nnext", {"blank before break \\", "next"}},
        // A word longer than the width is kept whole.
        {"a " + longWord + " b", {"a", longWord, "b"}},
        {longWord, {longWord}},
        // The forms a text needs where the plain layout would lose or misread something.
        {"trailing blank ", {"trailing blank\\s"}},
        {"lone\nfeed and lone\rreturn", {"lone\\nfeed and lone\\rreturn"}},
        {"C:\\dir\\", {"C:\\dir\\\\"}},
        {"C:\\ \r\n---x", {"C:\\ \\", "\\---x"}},
        {"C:\\\r\nnext", {"C:\\\\\\", "next"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrapHelpText(c.text), c.lines) << c.text;
}

// Title and text take at least one line each, even when empty. The reader takes the first line
// after a header as the title, so leaving out an empty title would turn the first line of the text
// into the title.
TEST(HelpText, BlockLayout) {
    std::string out;
    WriteHelpBlock(out, {"HELP_OPEN", "Opening files", "Choose a file.\r\nThen press OK."});
    WriteHelpBlock(out, {"HELP_EMPTY", "", ""});
    EXPECT_EQ(out, "--- HELP_OPEN\r\n"
                   "Opening files\r\n"
                   "Choose a file.\\\r\n"
                   "Then press OK.\r\n"
                   "--- HELP_EMPTY\r\n"
                   "\r\n"
                   "\r\n");
}

// Lines before the first header are dropped. Within a text, a line that already ends in a blank
// gets no second one when joined, and an empty line becomes a line break. Blanks before a header's
// name are skipped but those after it are kept, and a header at the very end gives a context with
// empty title and text.
TEST(HelpText, ReadBlocksJoinsLines) {
    const std::vector<HelpContextText> read = ReadHelpBlocks("stray line before any header\n"
                                                             "--- FIRST\n"
                                                             "The title\n"
                                                             "joined\n"
                                                             "with blanks \n"
                                                             "\n"
                                                             "broken\\\n"
                                                             "last line\n"
                                                             "---   SECOND  \n"
                                                             "---\n"
                                                             "--- \n"
                                                             "--- THIRD");
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].name, "FIRST");
    EXPECT_EQ(read[0].title, "The title");
    EXPECT_EQ(read[0].text, "joined with blanks \r\nbroken\r\nlast line");
    // "---" and "--- " are no headers: the first is the title, the other text.
    EXPECT_EQ(read[1].name, "SECOND  ");
    EXPECT_EQ(read[1].title, "---");
    EXPECT_EQ(read[1].text, "--- ");
    EXPECT_EQ(read[2].name, "THIRD");
    EXPECT_EQ(read[2].title, "");
    EXPECT_EQ(read[2].text, "");
}

TEST(HelpText, EveryTextRoundTrips) {
    std::string long76(76, 'y');
    // The entries aim at places where wrapping could lose something. In D the double blank lies at
    // indexes 74 and 75, just where a line is broken; in F the words are 200 and 76 characters
    // long, over the width and exactly at it. The title of E is made of characters that look like
    // forms and must come back as plain text.
    const std::vector<HelpContextText> contexts = {
        {"A", "Title", "One line."},
        {"B", "", ""},
        {"C", "Two\r\nlines \"quoted\"", "first\r\nsecond"},
        {"D", "C:\\", "x  y" + std::string(70, 'z') + "  two  blanks  at  breaks  "},
        {"E", "\\s\\-", "---header look-alike\r\n---again\n\rlone ends\\"},
        {"F", "t", std::string(200, 'q') + " " + long76 + " " + long76 + "\r\n\r\n"},
        {"G", "t", "\xC0 accents \xE9\xE8\xFC and a no-break\xA0space"},
    };
    // All contexts go into one file, so a text line mistaken for a header would change the number
    // of contexts read, or spill into a neighbour, and not just damage its own text.
    std::string file;
    for (const HelpContextText& context : contexts)
        WriteHelpBlock(file, context);
    const std::vector<HelpContextText> read = ReadHelpBlocks(file);
    ASSERT_EQ(read.size(), contexts.size());
    for (std::size_t i = 0; i < contexts.size(); ++i) {
        EXPECT_EQ(read[i].name, contexts[i].name);
        EXPECT_EQ(read[i].title, contexts[i].title) << contexts[i].name;
        EXPECT_EQ(read[i].text, contexts[i].text) << contexts[i].name;
    }
}

// Every text of up to four characters from those the forms treat specially, alone and placed
// where the help layout breaks its lines, reads back as it was written.
TEST(HelpText, EveryShortTextRoundTrips) {
    // Nine characters: the letter a, blank, backslash, quote, CR, LF, and r, s and -, which gain a
    // meaning after a backslash or, for -, at the start of a line.
    const std::string alphabet = std::string("a \\\"\r\n") + "rs-";
    std::vector<std::string> texts = {""};
    // Each pass extends only the texts of the pass before, those from index from up to to. The end
    // is taken before the loop because the vector grows inside it. The result is 1 + 9 + 81 + 729
    // + 6561 = 7381 texts, the empty one included.
    for (std::size_t length = 1, from = 0; length <= 4; ++length) {
        const std::size_t to = texts.size();
        for (std::size_t i = from; i < to; ++i)
            for (const char c : alphabet)
                texts.push_back(texts[i] + c);
        from = to;
    }
    // With 73 characters in front, a text of four fills indexes 73 to 76, right up to the last
    // index where a line may break. With a blank between them it fills 74 to 77 and crosses that
    // limit.
    const std::string before(73, 'x');
    for (const std::string& text : texts) {
        EXPECT_EQ(SplitTokens("N = " + QuoteText(text)), (Lines{"N", "=", text}));
        // The last form puts the text on both sides of ---, so a text ending in a line break moves
        // the dashes to the start of a line, where they could pass for a header.
        for (const std::string& helpText :
             {text, before + text, before + " " + text + " " + before, text + "---" + text}) {
            std::string file;
            WriteHelpBlock(file, {"N", text, helpText});
            const std::vector<HelpContextText> read = ReadHelpBlocks(file);
            // A text taken for a header would give more than one context here. The file's content
            // is shown with a failure because the failing text alone would not tell how it was
            // wrapped.
            ASSERT_EQ(read.size(), 1u) << file;
            ASSERT_EQ(read[0].title, text) << file;
            ASSERT_EQ(read[0].text, helpText) << file;
        }
    }
}

// ---- window texts

WindowTextNode Node(std::string name, std::optional<std::string> text,
                    std::vector<WindowTextNode> children = {}, std::uint16_t number = 1) {
    // A node without a text differs from one whose text is empty: the export writes just the name
    // for the first, with no equals sign. The number defaults to 1, as most cases do not depend on
    // it.
    WindowTextNode node;
    node.objectName = std::move(name);
    node.text = std::move(text);
    node.children = std::move(children);
    node.objectNumber = number;
    return node;
}

WindowTextNode SampleWindow() {
    // TITLE_BAR repeats the window's own title and is the one node here with a number other than
    // 1. The layout expected below has no line for it, so the title appears once, on the window's
    // line. GROUP_1 and its field have no text, which gives lines with a name alone.
    return Node("MAIN", "Title",
                {Node("TITLE_BAR", "Title", {}, 0xFF01), Node("BUTTON_OK", "&OK"),
                 Node("GROUP_1", std::nullopt, {Node("FIELD_NAME", std::nullopt)})});
}

// Children are indented by four blanks a level. A child gets braces only if it has children of its
// own, but the window gets them even when it is empty, as the second block shows.
TEST(WindowText, BlockLayout) {
    std::string out;
    WriteWindowBlock(out, SampleWindow());
    EXPECT_EQ(out, "MAIN = \"Title\"\r\n"
                   "{\r\n"
                   "    BUTTON_OK = \"&OK\"\r\n"
                   "    GROUP_1\r\n"
                   "    {\r\n"
                   "        FIELD_NAME\r\n"
                   "    }\r\n"
                   "}\r\n"
                   "\r\n");
    std::string bare;
    WriteWindowBlock(bare, Node("EMPTY", std::nullopt));
    EXPECT_EQ(bare, "EMPTY\r\n{\r\n}\r\n\r\n");
}

// Collects the nodes that a merge has marked, at any depth, so a test can also see changes it did
// not want. Names are the keys: if two marked nodes share one, merge keeps the entry already
// present, which is the parent's or the earlier child's.
std::map<std::string, std::string> ChangedTexts(const WindowTextNode& node) {
    std::map<std::string, std::string> changed;
    if (node.changed)
        changed[node.objectName] = node.text.value_or("(none)");
    for (const WindowTextNode& child : node.children)
        changed.merge(ChangedTexts(child));
    return changed;
}

// A block with empty braces changes the window's title and nothing below it. TITLE_BAR held the
// same text as the window but must not be marked, or the map would have a second entry.
TEST(WindowText, MergeOnlyTheTitle) {
    WindowTextNode window = SampleWindow();
    const std::vector<WindowTextBlock> blocks =
        ReadWindowBlocks("MAIN = \"New \\\"title\\\"\"\n{\n}\n");
    ASSERT_EQ(blocks.size(), 1u);
    MergeWindowBlock(window, blocks[0]);
    EXPECT_EQ(ChangedTexts(window),
              (std::map<std::string, std::string>{{"MAIN", "New \"title\""}}));
}

TEST(WindowText, MergeFindsSiblingsThenNames) {
    // Two groups whose fields share names: the sibling rule keeps each line in its group.
    WindowTextNode window =
        Node("W", std::nullopt,
             {Node("G1", std::nullopt, {Node("F", "1"), Node("X", "2")}),
              Node("G2", std::nullopt, {Node("F", "3"), Node("X", "4")}), Node("LAST", "5")});
    const std::vector<WindowTextBlock> blocks = ReadWindowBlocks("W\n"
                                                                 "{\n"
                                                                 "    G2 = \"group\"\n"
                                                                 "    {\n"
                                                                 "        F = \"f\"\n"
                                                                 "        X = \"x\"\n"
                                                                 "    }\n"
                                                                 "    MISSING = \"skipped\"\n"
                                                                 "    LAST = \"last\"\n"
                                                                 "}\n");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_FALSE(blocks[0].title);
    // A line whose name is not in the window is skipped and does not end the merge: LAST is still
    // found after MISSING. Lines may also leave out objects, as G1 is left out here.
    MergeWindowBlock(window, blocks[0]);
    // F is found by name (the first F, in G1); X is F's next sibling there.
    EXPECT_EQ(window.children[0].children[0].text, "f");
    EXPECT_EQ(window.children[0].children[1].text, "x");
    EXPECT_EQ(window.children[1].text, "group");
    // The X in G2 keeps its text because the search went on from the F just matched in G1. The
    // braces in the text file do not decide which group is searched.
    EXPECT_EQ(window.children[1].children[1].text, "4");
    EXPECT_EQ(window.children[2].text, "last");
    // The window's line had no text, so the window itself stays unmarked although objects inside
    // it changed.
    EXPECT_FALSE(window.changed);
}

// The target has the same names but other texts, so equal texts at the end can come only from the
// merge. The samples hold quotes, a line break and backslashes at both ends of a text.
TEST(WindowText, ExportedTextsReadBack) {
    WindowTextNode window =
        Node("MAIN", "Caf\xE9 \"menu\"\r\nline two", {Node("A", "\\back\\"), Node("B", "b\"")});
    std::string out;
    WriteWindowBlock(out, window);
    WindowTextNode target = Node("MAIN", "old", {Node("A", "old"), Node("B", "old")});
    const std::vector<WindowTextBlock> blocks = ReadWindowBlocks(out);
    ASSERT_EQ(blocks.size(), 1u);
    MergeWindowBlock(target, blocks[0]);
    EXPECT_EQ(target.text, window.text);
    EXPECT_EQ(target.children[0].text, window.children[0].text);
    EXPECT_EQ(target.children[1].text, window.children[1].text);
}

// ---- encodings

TEST(TextEncoding, ExportEncodings) {
    // In ISO 8859-1 a byte's value is its code point, so each byte from 0x80 up becomes two bytes
    // in UTF-8: E9 gives C3 A9 and FF gives C3 BF.
    const std::string latin1 = "Caf\xE9 \xFF\r\n";
    EXPECT_EQ(EncodeTextFile(latin1, Encoding::LATIN1), latin1);
    // The UTF-8 file begins with the byte order mark. The expected literal is split after it
    // because C is a hexadecimal digit and would otherwise be read as part of the \xBF escape.
    EXPECT_EQ(EncodeTextFile(latin1, Encoding::UTF8), "\xEF\xBB\xBF"
                                                      "Caf\xC3\xA9 \xC3\xBF\r\n");
}

TEST(TextEncoding, ImportReadsEither) {
    // The mark settles the encoding and is left out of the text. Without it, bytes above 0x7F that
    // form valid UTF-8 decide for UTF-8, and plain ASCII, which reads the same either way, is
    // reported as ISO 8859-1. One bad sequence decides for the whole text: C3 A9 A9 stays three
    // characters, although its first two bytes would make one.
    const struct {
        std::string bytes;
        Encoding encoding;
        std::string text;
    } cases[] = {
        {"plain", Encoding::LATIN1, "plain"},
        {"Caf\xE9", Encoding::LATIN1, "Caf\xE9"},
        {"\xEF\xBB\xBF"
         "Caf\xC3\xA9",
         Encoding::UTF8, "Caf\xE9"},
        {"Caf\xC3\xA9", Encoding::UTF8, "Caf\xE9"},
        {"\xEF\xBB\xBF", Encoding::UTF8, ""},
        // Not valid UTF-8 (an overlong form, a lone continuation byte): ISO 8859-1.
        {"\xC0\xAF", Encoding::LATIN1, "\xC0\xAF"},
        {"\xC3\xA9\xA9", Encoding::LATIN1, "\xC3\xA9\xA9"},
    };
    for (const auto& c : cases) {
        const DecodedText decoded = DecodeTextFile(c.bytes);
        ASSERT_TRUE(decoded.ok) << c.bytes;
        EXPECT_EQ(decoded.encoding, c.encoding) << c.bytes;
        EXPECT_EQ(decoded.text, c.text) << c.bytes;
    }
}

// The first text is valid UTF-8 but holds a character above U+00FF. The second starts with the
// byte order mark, so its bad sequence is an error and not a reason to fall back to ISO 8859-1.
// Line numbers follow the rules of LineReader: CR LF counts once, an empty line counts, and so
// does a lone CR.
TEST(TextEncoding, ImportRefusesWhatLatin1CannotHold) {
    const struct {
        std::string bytes;
        std::string error;
    } cases[] = {
        {"one\r\ntwo\n\nprice 5 \xE2\x82\xAC",
         "line 4: the character U+20AC is not in ISO 8859-1, so no text can hold it"},
        {"\xEF\xBB\xBFok\rbad \xC3(", "line 2: the bytes are not valid UTF-8"},
    };
    for (const auto& c : cases) {
        const DecodedText decoded = DecodeTextFile(c.bytes);
        EXPECT_FALSE(decoded.ok);
        EXPECT_EQ(decoded.error, c.error);
        // A refused file yields no partial text, so a caller has nothing that could be imported by
        // mistake.
        EXPECT_TRUE(decoded.text.empty());
    }
}

// ---- through a resource file

// "ID:bytes" of the object at `path`, so that a changed number shows as much as changed bytes.
std::string StoredObject(VSK_STORAGE& storage, const std::string& path) {
    VSK_STORAGE_OBJECT_READ_ONLY object(&storage, path.c_str());
    if (object.error)
        return "(missing)";
    // The buffer gets its full size before the read, because ReadBytes fills existing memory. A
    // std::string is used since the stored bytes contain NULs, for instance in the length fields.
    std::string bytes(object.Size(), '\0');
    object.ReadBytes(bytes.data(), 1, static_cast<int>(bytes.size()));
    return std::to_string(object.objectID) + ":" + bytes;
}

class TextFilesStorage : public ::testing::Test {
protected:
    // Runs before each test, on a storage made anew for it, and is also called again by hand
    // within one test. The stored objects therefore have to be written over with the same content
    // when they exist already.
    void SetUp() override {
        ASSERT_EQ(storage.error, 0);
        StoreTable("MSG_TABLE", {{1, "MSG_OPEN", "&Open"},
                                 {2, "MSG_QUOTE", "Say \"yes\""},
                                 {3, "MSG_LINES", "first\r\nsecond"},
                                 {5, "MSG_ACCENT", "Ol\xE9 \xE0 Z\xFCrich"}});
        // The number -1 is 65535 when read as unsigned, the largest there is, so adding an entry
        // to this table makes the numbering wrap to 0. The entry also has no name, which means an
        // export writes it but an import ignores its line.
        StoreTable("OTHER", {{-1, "", ""}, {9, "MSG_NINE", "nine"}});
        StoreHelp("HELP_OPEN", 3, "Opening \"files\"", "Choose a file.\r\nThen press \xABOK\xBB.");
        // The text is 91 characters long and its only blank is at index 30, so the export has to
        // break it there. An import that changes just the title must join the two lines into
        // exactly the same bytes.
        StoreHelp("HELP_WIDE", 8, "Wide", std::string(30, 'a') + " " + std::string(60, 'b'));
    }

    // Builds the table from borrowed memory: the text pointers refer to the strings in entries,
    // and the array belongs to the local vector. Both outlive the StoreTable call. Names are cut
    // and NUL-terminated to the size of their field.
    void StoreTable(const char* name, const std::vector<MessageEntry>& entries) {
        std::vector<VSK_MESSAGE_ENTRY> made(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            made[i].number = entries[i].number;
            std::snprintf(made[i].constantName, sizeof made[i].constantName, "%s",
                          entries[i].constantName.c_str());
            made[i].text = entries[i].text.c_str();
        }
        VSK_LANGUAGE table;
        table.messages = made.data();
        table.messageCount = static_cast<int>(made.size());
        EXPECT_EQ(table.StoreTable(name, &storage, nullptr), 0);
        // The table must let go of the vector's memory before its destructor runs, as it does not
        // own the array or the texts.
        table.messages = nullptr;
        table.messageCount = 0;
        storage.ChangeDirectory("~");
    }

    void StoreHelp(const char* name, std::uint16_t number, const std::string& title,
                   const std::string& text) {
        storage.MakeDirectory("~UI_HELP"); // fails when it is there already
        // Clears what the failed MakeDirectory may have left, since SetUp asserts that
        // storage.error is 0 when it is called a second time.
        storage.error = 0;
        VSK_STORAGE_OBJECT object(&storage, (std::string("~UI_HELP~") + name).c_str(), number,
                                  STORAGE_WRITE | STORAGE_CREATE);
        EXPECT_EQ(object.error, 0);
        // The title goes first and the text second. Each string is stored as a 16-bit length, low
        // byte first, followed by its characters, which is the form the expected bytes in the
        // tests below are written in.
        object.WriteString(title.c_str());
        object.WriteString(text.c_str());
    }

    // Maps each object's full path to its number and bytes, for both directories. Comparing two
    // snapshots thus shows added, removed, renumbered and changed objects at once.
    std::map<std::string, std::string> Snapshot() {
        std::map<std::string, std::string> objects;
        for (const char* directory : {"~UI_MESSAGE", "~UI_HELP"})
            for (const std::string& name : ObjectNames(storage, directory))
                objects[std::string(directory) + "~" + name] =
                    StoredObject(storage, std::string(directory) + "~" + name);
        return objects;
    }

    VSK_STORAGE storage{nullptr,
                        STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY | STORAGE_MEMORY};
};

// Replaces the first occurrence only. A missing pattern fails the test, as an unchanged text would
// make the later comparison say nothing. EXPECT is used because ASSERT cannot return from a
// function that has a result.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Quotes are written as forms in a message table but plainly in a help context, where they have no
// special meaning. Exporting a name that does not exist returns false and adds nothing to the
// output.
TEST_F(TextFilesStorage, ExportLayouts) {
    std::string messages;
    ASSERT_TRUE(ExportMessageTable(storage, "OTHER", messages));
    EXPECT_EQ(messages, "OTHER\r\n{\r\n     = \"\"\r\n    MSG_NINE = \"nine\"\r\n}\r\n\r\n");
    std::string help;
    ASSERT_TRUE(ExportHelpContext(storage, "HELP_OPEN", help));
    EXPECT_EQ(help, "--- HELP_OPEN\r\nOpening \"files\"\r\nChoose a file.\\\r\n"
                    "Then press \xABOK\xBB.\r\n");
    std::string none;
    EXPECT_FALSE(ExportMessageTable(storage, "MISSING", none));
    EXPECT_FALSE(ExportHelpContext(storage, "MISSING", none));
    EXPECT_TRUE(none.empty());
}

// Export everything, change one text in the file, import: only that text changes, and quotes,
// line breaks and accented letters survive, in either encoding.
TEST_F(TextFilesStorage, ChangingOneTextChangesOnlyThat) {
    // The second round starts from texts the first has already changed, so the objects are stored
    // afresh before the snapshot is taken.
    for (const Encoding encoding : {Encoding::LATIN1, Encoding::UTF8}) {
        SetUp(); // the file as it was before the last round
        std::map<std::string, std::string> before = Snapshot();
        std::string messages, help;
        for (const std::string& name : ObjectNames(storage, "~UI_MESSAGE"))
            ASSERT_TRUE(ExportMessageTable(storage, name, messages));
        for (const std::string& name : ObjectNames(storage, "~UI_HELP"))
            ASSERT_TRUE(ExportHelpContext(storage, name, help));

        const std::string messageFile = EncodeTextFile(
            Replaced(messages, "MSG_OPEN = \"&Open\"", "MSG_OPEN = \"&Ouvrir \\\"\xE9\\\"\""),
            encoding);
        // The pattern matches the title line and not the header, because HELP_WIDE is in capitals.
        // The line end in it keeps the match to a whole title.
        const std::string helpFile =
            EncodeTextFile(Replaced(help, "Wide\r\n", "Tr\xE8s large\r\n"), encoding);

        const DecodedText messageText = DecodeTextFile(messageFile);
        const DecodedText helpText = DecodeTextFile(helpFile);
        ASSERT_TRUE(messageText.ok && helpText.ok);
        EXPECT_EQ(ImportMessageTables(storage, messageText.text).error, "");
        EXPECT_EQ(ImportHelpContexts(storage, helpText.text).error, "");

        std::map<std::string, std::string> after = Snapshot();
        VSK_LANGUAGE table;
        ASSERT_EQ(table.LoadTable("MSG_TABLE", &storage, nullptr), 0);
        ASSERT_EQ(table.messageCount, 4);
        EXPECT_STREQ(table.messages[0].text, "&Ouvrir \"\xE9\"");
        EXPECT_EQ(table.messages[0].number, 1);
        storage.ChangeDirectory("~");
        EXPECT_NE(after["~UI_MESSAGE~MSG_TABLE"], before["~UI_MESSAGE~MSG_TABLE"]);
        // The title has 10 characters (0A 00) and the text 91 (5B 00), and the context keeps its
        // number 8. The length fields are built with an explicit size of 2, since their NUL byte
        // would otherwise end the literal.
        EXPECT_EQ(after["~UI_HELP~HELP_WIDE"],
                  "8:" + std::string("\x0A\x00", 2) + "Tr\xE8s large" + std::string("\x5B\x00", 2) +
                      std::string(30, 'a') + " " + std::string(60, 'b'));
        // Everything else is byte for byte what it was, numbers (object IDs) included.
        after.erase("~UI_MESSAGE~MSG_TABLE");
        after.erase("~UI_HELP~HELP_WIDE");
        before.erase("~UI_MESSAGE~MSG_TABLE");
        before.erase("~UI_HELP~HELP_WIDE");
        EXPECT_EQ(after, before);
        // Of the four stored objects, OTHER and HELP_OPEN remain. OTHER is the telling one: its
        // entry without a name is ignored on import, yet it must still be in the stored table.
        EXPECT_EQ(after.size(), 2u);
    }
}

TEST_F(TextFilesStorage, ImportAddsTablesAndContexts) {
    // One file both creates a table and extends an existing one. The names are reported in the
    // order of the file, and OTHER keeps its two entries, with MSG_TEN added as the third.
    const ImportResult messages =
        ImportMessageTables(storage, "NEW_TABLE\n{\n    A = \"a\"\n    B = \"b\"\n}\n"
                                     "OTHER\n{\n    MSG_TEN = \"ten\"\n}\n");
    EXPECT_EQ(messages.error, "");
    EXPECT_EQ(messages.names, (Lines{"NEW_TABLE", "OTHER"}));
    VSK_LANGUAGE added;
    ASSERT_EQ(added.LoadTable("NEW_TABLE", &storage, nullptr), 0);
    ASSERT_EQ(added.messageCount, 2);
    EXPECT_EQ(added.messages[1].number, 2);
    VSK_LANGUAGE other;
    ASSERT_EQ(other.LoadTable("OTHER", &storage, nullptr), 0);
    ASSERT_EQ(other.messageCount, 3);
    EXPECT_EQ(other.messages[2].number, 0); // one above -1 read as 65535
    storage.ChangeDirectory("~");

    // New contexts go on from the largest number, or take the source's numbers.
    EXPECT_EQ(ImportHelpContexts(storage, "--- HELP_NEW\nNew\ntext\n--- HELP_OPEN\nT\nx\n").error,
              "");
    // The largest context number stored is 8, so HELP_NEW gets 9, while HELP_OPEN keeps its 3
    // although its title and text are replaced.
    EXPECT_EQ(StoredObject(storage, "~UI_HELP~HELP_NEW").substr(0, 2), "9:");
    EXPECT_EQ(StoredObject(storage, "~UI_HELP~HELP_OPEN").substr(0, 2), "3:");
    std::uint16_t next = 40;
    EXPECT_EQ(ImportHelpContexts(storage, "--- HELP_MORE\n\n", [&] { return next++; }).error, "");
    // An empty title and an empty text are two lengths of zero, four NUL bytes after "40:". The
    // explicit count of 7 keeps them in the expected string.
    EXPECT_EQ(StoredObject(storage, "~UI_HELP~HELP_MORE"), std::string("40:\0\0\0\0", 7));
}

TEST(TextFilesImport, WithoutMessageDirectoryNothingIsRead) {
    // This storage is not filled by the fixture, so the directory does not exist. The import
    // reports that and does not create it, which the empty list of names at the end confirms.
    VSK_STORAGE storage(nullptr,
                        STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY | STORAGE_MEMORY);
    const ImportResult result = ImportMessageTables(storage, "T\n{\n A = \"a\"\n}\n");
    EXPECT_EQ(result.error, "the file has no message tables (no \"~UI_MESSAGE\" directory)");
    EXPECT_TRUE(ObjectNames(storage, "~UI_MESSAGE").empty());
}

// A hostile text file: names that would lead out of the directory, texts too long to store.
// Each is refused with its reason, and nothing of the file is taken.
TEST_F(TextFilesStorage, HostileFilesChangeNothing) {
    const std::string tooLong(40000, 't');
    struct Case {
        bool help;
        std::string text;
        std::string error;
    };
    // Several cases put a valid block before the bad one, so an import that stored blocks as it
    // read them would leave GOOD or a changed HELP_OPEN behind. The texts with a NUL are given
    // their full length, 40 and 20, because the literal alone would end at the NUL.
    std::vector<Case> cases = {
        {false, "GOOD\n{\n A = \"changed\"\n}\nx~~UIW_WINDOW~MAIN\n{\n A = \"a\"\n}\n",
         "the table name \"x~~UIW_WINDOW~MAIN\" cannot name an object (1 to 64 characters "
         "without ~ / \\ : or NUL)"},
        {false, "dir/TABLE\n{\n}\n",
         "the table name \"dir/TABLE\" cannot name an object (1 to 64 characters without ~ / "
         "\\ : or NUL)"},
        {false, "MSG_TABLE\n{\n MSG_OPEN = \"" + tooLong + "\"\n}\n",
         "a text of the table \"MSG_TABLE\" is longer than 32767 characters"},
        {false, std::string("GOOD\n{\n A = \"changed\"\n}\nT\n{\n \0A = \"a\"\n}\n", 40),
         "a constant name of the table \"T\" holds a NUL character, which no stored name "
         "can"},
        {true, "--- HELP_OPEN\nT\nchanged\n--- ..\nT\n",
         "the help context name \"..\" cannot name an object (1 to 64 characters without ~ / "
         "\\ : or NUL)"},
        {true, "--- HELP_OPEN\nT\n" + tooLong + "\n",
         "a text of the help context \"HELP_OPEN\" is longer than 32767 characters"},
        {true, std::string("--- HELP_OPEN\nT\na\0b\n", 20),
         "a text of the help context \"HELP_OPEN\" holds a NUL character, which no stored text "
         "can"},
    };
    std::string crowded = "GOOD\n{\n A = \"changed\"\n}\nBIG\n{\n";
    // Distinct names from M0 to M65535 make 65536 new entries, one more than a table may hold;
    // equal names would merge into one entry. The closing brace is left out, as a block open at
    // the end of the text still counts.
    for (int i = 0; i < 65536; ++i)
        crowded += " M" + std::to_string(i) + " = \"\"\n";
    cases.push_back({false, crowded, "the table \"BIG\" would hold more than 65535 entries"});
    // Taken once, before all cases. Each case is compared with this same state, so a change shows
    // at the case that made it and also at those after it.
    const std::map<std::string, std::string> before = Snapshot();
    for (const auto& c : cases) {
        const ImportResult result =
            c.help ? ImportHelpContexts(storage, c.text) : ImportMessageTables(storage, c.text);
        EXPECT_EQ(result.error, c.error);
        EXPECT_TRUE(result.names.empty());
        EXPECT_EQ(Snapshot(), before);
    }
}

} // namespace
