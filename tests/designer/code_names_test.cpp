// Which names and stored lines the code generator lets into C++: hostile resource files must
// not inject code, and what passes must compile.
#include "designer/files/code_names.hpp"

#include <gtest/gtest.h>

using namespace vesk::codegen;

namespace {

// Runs tables of good and bad text through the generator's name and line checkers. Each checker
// returns a text that is empty when the input is accepted, so the tests compare empty() with the
// expected verdict and never pin the wording of a refusal. The rejected inputs are mostly text
// that would end an identifier, literal, directive or comment early and continue as code. Only
// CheckHeaderLine also hands back parsed parts, through its second argument.
TEST(CodeNames, FunctionNames) {
    const struct {
        std::string name;
        bool accepted;
    } cases[] = {
        {"Exit", true},
        {"exit", true}, // overloads the C library's exit; the generated row picks ours
        {"remove", true},
        {"OnOk2", true},
        {"x", true},
        {"", false},
        {"9lives", false},
        {"a b", false},
        {"a;b", false},
        {"Exit(); system(\"rm\")", false},
        {"a\nb", false},
        {"Caf\xe9", false}, // ISO 8859-1 letters are not C++ identifiers here
        {"int", false},
        {"delete", false},
        {"and", false},
        {"main", false},
        {"_Exit", false},
        {"_userTable", false},
        {"a__b", false},
        {"UI_ITEM", false},
        {"UIW_WINDOW", false},
        {"VSK_VOIDF", false},
        {"ID_END", false},
        {"EVENT_TYPE", false},
        {"v_jump_dummy", false},
    };
    // EXPECT rather than ASSERT, so a wrong verdict on one row does not hide the rows after it;
    // the streamed name tells which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(CheckFunctionName(c.name).empty(), c.accepted) << c.name;
}

// ShortClassName takes off one leading "UIW_" or "UI_" and returns other names unchanged, while
// CheckClassName judges the full name.
TEST(CodeNames, ClassNamesAndShortNames) {
    EXPECT_EQ(ShortClassName("UIW_BUTTON"), "BUTTON");
    EXPECT_EQ(ShortClassName("UI_WINDOW_MANAGER"), "WINDOW_MANAGER");
    EXPECT_EQ(ShortClassName("MY_BUTTON"), "MY_BUTTON");
    EXPECT_EQ(ShortClassName("UIW_UI_X"), "UI_X"); // only one prefix goes
    EXPECT_TRUE(CheckClassName("UIW_WINDOW").empty());
    EXPECT_TRUE(CheckClassName("MY_BUTTON").empty());
    // A bare prefix is refused: once "UIW_" is taken off, no short name is left.
    EXPECT_FALSE(CheckClassName("UIW_").empty());
    EXPECT_FALSE(CheckClassName("MY BUTTON").empty());
    EXPECT_FALSE(CheckClassName("").empty());
}

TEST(CodeNames, SectionNames) {
    EXPECT_TRUE(CheckSectionName("MAIN").empty());
    EXPECT_TRUE(CheckSectionName("DERIVED_OBJECTS").empty());
    EXPECT_TRUE(CheckSectionName("2ND").empty()); // USE_2ND is an identifier
    EXPECT_FALSE(CheckSectionName("").empty());
    // Inside a defined(...) test this text would close the parenthesis and add a second condition.
    EXPECT_FALSE(CheckSectionName("A) || defined(B").empty());
    // The newline would end the directive the name stands in and start an #include of its own.
    EXPECT_FALSE(CheckSectionName("A\n#include <x>").empty());
    EXPECT_FALSE(CheckSectionName("A-B").empty());
}

TEST(CodeNames, HeaderLines) {
    const struct {
        std::string line;
        bool accepted;
    } cases[] = {
        // As the library and the editors write them.
        {"const VSK_NUMBERID OK_BUTTON                        = 0x0003;", true},
        {"const VSK_USER_OBJECTID ID_MY_BUTTON                = 3500;", true},
        {"const VSK_NUMBERID HELP_KEYS = 0x0010;\t// Keys and shortcuts", true},
        {"const VSK_NUMBERID HELP_LATIN = 0x0011; // \xdc"
         "bersicht",
         true},
        {"const VSK_NUMBERID X=0;", true},
        {"const VSK_NUMBERID X = 0x7FFF;", true},
        {"const VSK_NUMBERID X = 32767; // a */ b", true},
        {"const VSK_NUMBERID X = 1; // a\tb", true},
        // Not constant definitions.
        {"#include </etc/passwd>", false},
        {"#define OK_BUTTON 3", false},
        {"#endif", false},
        {"A", false},
        {"", false},
        {"   ", false},
        {"int main() { return system(\"rm -rf /\"); }", false},
        {"const VSK_NUMBERID X = 1; int y = 2;", false},
        {"const VSK_NUMBERID X = 1;;", false},
        {"const VSK_NUMBERID X = 1", false},
        {"const VSK_NUMBERID X = (1);", false},
        {"const VSK_NUMBERID X = 1 + f();", false},
        {"const VSK_NUMBERID X = 1; /* comment", false},
        {"const int X = 1;", false},
        {"const UI_ITEM X = 1;", false},
        {"constVSK_NUMBERID X = 1;", false},
        {"const VSK_NUMBERIDX = 1;", false},
        {"static const VSK_NUMBERID X = 1;", false},
        {" const VSK_NUMBERID X = 1;", false},
        // Names that would not compile.
        {"const VSK_NUMBERID int = 0x0001;", false},
        {"const VSK_NUMBERID main = 0x0001;", false},
        {"const VSK_NUMBERID _X = 0x0001;", false},
        {"const VSK_NUMBERID 1X = 0x0001;", false},
        // Values that would not compile, or not as written.
        {"const VSK_NUMBERID X = 0x8000;", false}, // does not fit the 16-bit signed type
        {"const VSK_NUMBERID X = 40000;", false},
        {"const VSK_NUMBERID X = 0999;", false}, // a leading zero makes it octal
        {"const VSK_NUMBERID X = 0x;", false},
        {"const VSK_NUMBERID X = 0x1G;", false},
        {"const VSK_NUMBERID X = -1;", false},
        {"const VSK_NUMBERID X = 99999999999999999999;", false},
        // Lines that would reach into the next one.
        {"const VSK_NUMBERID X = 1; // title\\", false},
        {"const VSK_NUMBERID X = 1; // title\\ ", false},
        {"const VSK_NUMBERID X = 1; // title\?\?/", false},
        {"const VSK_NUMBERID X = 1; // a\nint y;", false},
        {"const VSK_NUMBERID X = 1; // a\r#include <x>", false},
        {"const VSK_NUMBERID X = 1;\n#include </etc/passwd>", false},
        {"const VSK_NUMBERID X = 1; // \x85", false},
        {"const VSK_NUMBERID X = 1; /", false},
    };
    for (const auto& c : cases) {
        // A fresh object for each row, so no result can carry over from the row before.
        HeaderConstant constant;
        EXPECT_EQ(CheckHeaderLine(c.line, &constant).empty(), c.accepted) << c.line;
    }
    HeaderConstant constant;
    // ASSERT, because the fields read next mean something only if the line was accepted.
    ASSERT_TRUE(CheckHeaderLine("const VSK_NUMBERID OK = 0x0005;", &constant).empty());
    // The line is split into its parts: "const VSK_NUMBERID OK = 0x0005;" gives the type
    // "VSK_NUMBERID" and the name "OK".
    EXPECT_EQ(constant.type, "VSK_NUMBERID");
    EXPECT_EQ(constant.name, "OK");
}

// These names are file names, not identifiers, so spaces and the UTF-8 bytes of an accented letter
// pass here although function names refuse both.
TEST(CodeNames, IncludeNames) {
    EXPECT_TRUE(CheckIncludeName("demo.hpp").empty());
    EXPECT_TRUE(CheckIncludeName("Demo File.hpp").empty());
    EXPECT_TRUE(CheckIncludeName("d\xc3\xa9mo.hpp").empty());
    EXPECT_FALSE(CheckIncludeName("").empty());
    // The quote would end a quoted include name early and leave .hpp" behind it as stray text.
    EXPECT_FALSE(CheckIncludeName("a\".hpp").empty());
    EXPECT_FALSE(CheckIncludeName("a\\b.hpp").empty());
    EXPECT_FALSE(CheckIncludeName("a\nb.hpp").empty());
    EXPECT_FALSE(CheckIncludeName("a/*b.hpp").empty());
}

} // namespace
