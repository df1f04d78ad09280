// The event-script parser: every command form, and errors that name the line.
#include "host/keyboard.hpp"
#include "host/script.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace host {
namespace {

// Starts from a default ScriptCommand and lets `change` set only the fields that the case's text
// mentions. The comparison in the loop below therefore also covers defaults: "press 9 8" sets
// nothing but `from`, so its expected button and shift are those of a fresh command. `change` must
// take its argument by reference, because with a copy its edits would be lost.
ScriptCommand Command(ScriptOp op, auto change) {
    ScriptCommand c;
    c.op = op;
    // Every source in the table is a single line, so 1 fits them all; a case with lines before its
    // command would need another number.
    c.line = 1;
    change(c);
    return c;
}

TEST(ScriptParserTest, EveryCommandForm) {
    struct Case {
        const char* line;
        ScriptCommand expected;
    };
    const Case cases[] = {
        {"move 10 20", Command(ScriptOp::Move,
                               [](ScriptCommand& c) {
                                   c.from = {10, 20};
                               })},
        {"  click 5 6   # a comment", Command(ScriptOp::Click,
                                              [](ScriptCommand& c) {
                                                  c.from = {5, 6};
                                              })},
        {"click 5 6 right double", Command(ScriptOp::Click,
                                           [](ScriptCommand& c) {
                                               // The button and `double` may come in either order,
                                               // as this case and the next show. Right is button 2
                                               // and middle is button 3.
                                               c.from = {5, 6};
                                               c.button = 2;
                                               c.doubleClick = true;
                                           })},
        {"click 5 6 double middle", Command(ScriptOp::Click,
                                            [](ScriptCommand& c) {
                                                c.from = {5, 6};
                                                c.button = 3;
                                                c.doubleClick = true;
                                            })},
        {"drag 1 2 300 400", Command(ScriptOp::Drag,
                                     [](ScriptCommand& c) {
                                         c.from = {1, 2};
                                         c.to = {300, 400};
                                     })},
        {"click 5 6 ctrl shift", Command(ScriptOp::Click,
                                         [](ScriptCommand& c) {
                                             c.from = {5, 6};
                                             // Modifiers collect into one mask, so their order in
                                             // the text does not matter.
                                             c.shift = SHIFT_CONTROL | SHIFT_SHIFT;
                                         })},
        {"drag 1 2 3 4 alt right", Command(ScriptOp::Drag,
                                           [](ScriptCommand& c) {
                                               c.from = {1, 2};
                                               c.to = {3, 4};
                                               // A modifier may also stand before the button word.
                                               c.button = 2;
                                               c.shift = SHIFT_ALT;
                                           })},
        {"press 9 8 middle ctrl", Command(ScriptOp::Press,
                                          [](ScriptCommand& c) {
                                              c.from = {9, 8};
                                              c.button = 3;
                                              c.shift = SHIFT_CONTROL;
                                          })},
        {"press 9 8", Command(ScriptOp::Press,
                              [](ScriptCommand& c) {
                                  // A press without a release parses on its own, so a button still
                                  // held at the end of the source is no error.
                                  c.from = {9, 8};
                              })},
        {"wheel 7 8 -3", Command(ScriptOp::Wheel,
                                 [](ScriptCommand& c) {
                                     c.from = {7, 8};
                                     // Notches are signed but bounded: 100 is accepted here, while
                                     // 0 and 101 are refused in the error table.
                                     c.notches = -3;
                                 })},
        {"wheel 7 8 100", Command(ScriptOp::Wheel,
                                  [](ScriptCommand& c) {
                                      c.from = {7, 8};
                                      c.notches = 100;
                                  })},
        {"key PadEnter",
         Command(ScriptOp::Key, [](ScriptCommand& c) { c.scanCode = SC_PAD_ENTER; })},
        {"key f4 alt ctrl", Command(ScriptOp::Key,
                                    [](ScriptCommand& c) {
                                        // The lower-case "f4" finds the same key as "F4" would, so
                                        // the case of the name does not matter here.
                                        c.scanCode = SC_F4;
                                        c.shift = SHIFT_ALT | SHIFT_CONTROL;
                                    })},
        {"type \"Gr\xC3\xBC\xC3\x9F \\\"dich\\\" \\\\\"",
         Command(ScriptOp::Type, [](ScriptCommand& c) { c.text = "Gr\x81\xE1 \"dich\" \\"; })},
        {"wait-idle", Command(ScriptOp::WaitIdle, [](ScriptCommand&) {})},
        {"screenshot \"out dir/shot #1.png\"",
         Command(ScriptOp::Screenshot, [](ScriptCommand& c) { c.text = "out dir/shot #1.png"; })},
        {"screenshot shot.png",
         Command(ScriptOp::Screenshot, [](ScriptCommand& c) { c.text = "shot.png"; })},
        {"expect-pixel 0 32767 00ff7F", Command(ScriptOp::ExpectPixel,
                                                [](ScriptCommand& c) {
                                                    // 32767 is the largest coordinate accepted; the
                                                    // error table has 32768 refused.
                                                    c.from = {0, 32767};
                                                    // The six hex digits may mix upper and lower case.
                                                    c.color = 0x00FF7F;
                                                })},
    };
    for (const Case& c : cases) {
        Script script;
        std::string error;
        // ASSERT leaves the whole test at the first case that fails to parse, so the cases after
        // it do not run. The streamed source and error tell which one it was.
        ASSERT_TRUE(ParseScript(c.line, "t", script, &error)) << c.line << ": " << error;
        // Must come before the index below, which would read past the end of an empty list.
        ASSERT_EQ(script.commands.size(), 1u) << c.line;
        EXPECT_EQ(script.commands[0], c.expected) << c.line;
    }
}

TEST(ScriptParserTest, ErrorsNameTheLineAndLeaveTheScriptAlone) {
    struct Case {
        const char* source;
        const char* expected; // the start of the error
    };
    // The leading "s:" is the script name passed to ParseScript, and the number after it is the
    // source line. Comments and blank lines count, so "move 1" after "# fine" and an empty line is
    // reported at 3, and "\r\n" counts as one line end. The press and release cases show state
    // carried between lines: a second press or a click while a button is held is refused with the
    // line of the first press, and a release must name the held button, left when none is given.
    const Case cases[] = {
        {"clik 1 2", "s:1: unknown command \"clik\""},
        {"# fine\n\nmove 1", "s:3: move needs 2 coordinates"},
        {"move -1 2", "s:1: coordinates are whole numbers"},
        {"move 1 32768", "s:1: coordinates are whole numbers"},
        {"move 1 2 left", "s:1: unexpected \"left\" after move"},
        {"click 1 2 left right", "s:1: unexpected \"right\" after click"},
        {"click 1 2 double double", "s:1: unexpected \"double\""},
        {"drag 1 2 3", "s:1: drag needs 4 coordinates"},
        {"click 1 2 ctrl ctrl", "s:1: unexpected \"ctrl\" after click"},
        {"move 1 2 shift", "s:1: unexpected \"shift\" after move"},
        {"press 1 2\nrelease 3 4 shift", "s:2: unexpected \"shift\" after release"},
        {"press 1 2\nmove 3 4\npress 5 6", "s:3: the left button is still held by the press "
                                           "on line 1"},
        {"press 1 2\nclick 5 6", "s:2: the left button is still held by the press on line 1"},
        {"press 1 2 right\nrelease 1 2", "s:2: release of the left button, which no press"},
        {"release 1 2 middle", "s:1: release of the middle button, which no press holds"},
        {"press 1 2\nrelease 1 2\nrelease 1 2", "s:3: release of the left button"},
        {"wheel 1 2", "s:1: wheel needs a point and a number of notches"},
        {"wheel 1 2 0", "s:1: wheel needs a point and a number of notches"},
        {"wheel 1 2 101", "s:1: wheel needs a point and a number of notches"},
        {"wheel 1 2 --1", "s:1: wheel needs a point and a number of notches"},
        {"wheel 1 2 \"3\"", "s:1: wheel needs a point and a number of notches"},
        {"wheel 1", "s:1: wheel needs 2 coordinates"},
        {"key", "s:1: key needs a key name"},
        {"key Nope", "s:1: unknown key \"Nope\""},
        {"key A shift shift", "s:1: unexpected \"shift\" after key"},
        {"type hello", "s:1: type needs one quoted text"},
        {"type \"open", "s:1: unterminated quoted text"},
        {"type \"a\\n\"", "s:1: only"},
        {"type \"\xE2\x82\xAC\"", "s:1: type: U+20AC is not in code page 850"},
        {"type \"\xC3\"", "s:1: type: malformed UTF-8"},
        {"type \"a\"b", "s:1: text runs on"},
        {"wait-idle now", "s:1: wait-idle takes nothing"},
        {"screenshot", "s:1: screenshot needs one file name"},
        {"expect-pixel 1 2 12345", "s:1: expect-pixel needs X Y and a colour"},
        {"expect-pixel 1 2 GG0000", "s:1: expect-pixel needs X Y and a colour"},
        {"move 1 2\nmove 3 4\r\nbad", "s:3: unknown command \"bad\""},
        {"\"move\" 1 2", "s:1: a line starts with a command"},
    };
    for (const Case& c : cases) {
        Script script;
        // A marker set before the call, so that a failed parse which still stored a name would
        // show up below.
        script.name = "untouched";
        std::string error;
        // EXPECT lets the remaining cases run after one fails, unlike the ASSERT in the test
        // above.
        EXPECT_FALSE(ParseScript(c.source, "s", script, &error)) << c.source;
        // With position 0, rfind can match only at the very start, so this is a prefix test: it
        // gives 0 on a match and npos otherwise. That lets the table hold just the opening words
        // of long messages.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.source << " -> " << error;
        EXPECT_EQ(script.name, "untouched");
    }
}

TEST(ScriptParserTest, HostileSizesAreRefused) {
    Script script;
    std::string error;
    // The command itself is well formed; only the padding takes the line past the limit, by the
    // nine characters of "move 1 2 ".
    std::string longLine = "move 1 2 " + std::string(MAX_SCRIPT_LINE, ' ');
    EXPECT_FALSE(ParseScript(longLine, "s", script, &error));
    EXPECT_NE(error.find("longer than"), std::string::npos);
    // The explicit length 9 keeps the NUL after the eight visible characters; built from the
    // pointer alone, the string would end before it and parse normally.
    EXPECT_FALSE(ParseScript(std::string("move 1 2\0", 9), "s", script, &error));
    EXPECT_NE(error.find("NUL"), std::string::npos);
    // Nothing but line ends, so no single line is too long and no command is wrong: just the total
    // size is one over the limit.
    EXPECT_FALSE(ParseScript(std::string(MAX_SCRIPT_SIZE + 1, '\n'), "s", script, &error));
    EXPECT_FALSE(LoadScript("/nonexistent/script", script, &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST(ScriptParserTest, LoadsTheFixtureScript) {
    Script script;
    std::string error;
    // The macro must expand to a string literal, since it is joined to the file name by literal
    // concatenation.
    ASSERT_TRUE(LoadScript(VESK_TEST_FIXTURES "/script_demo.txt", script, &error)) << error;
    // A lower bound rather than an exact count, so commands can be added to the fixture without
    // touching this test.
    EXPECT_GE(script.commands.size(), 5u);
    // The script's name is the path exactly as given to LoadScript, not just the file name.
    EXPECT_EQ(script.name, VESK_TEST_FIXTURES "/script_demo.txt");
}

} // namespace
} // namespace host
