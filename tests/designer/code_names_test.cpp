// Which names and stored lines the code generator lets into C++: hostile resource files must
// not inject code, and what passes must compile.
#include "designer/files/code_names.hpp"

#include <gtest/gtest.h>

using namespace vesk::codegen;

namespace {

// Each refused name with a word of the reason it must give: what the report tells the user.
TEST(CodeNames, FunctionNames) {
    // A reason is matched as a substring, so a row holds only the telling part of the message,
    // such as "USE_" for USE_MAIN. It is a pointer rather than a string so that null can mark an
    // accepted name apart from any text.
    const struct {
        std::string name;
        const char* reason; // null: accepted
    } cases[] = {
        {"Exit", nullptr},
        {"OnOk2", nullptr},
        {"x", nullptr},
        {"Validate", nullptr}, // a member function of the library's classes, not a global
        {"", "not a C++ identifier"},
        {"9lives", "not a C++ identifier"},
        {"a b", "not a C++ identifier"},
        {"a;b", "not a C++ identifier"},
        {"Exit(); system(\"rm\")", "not a C++ identifier"},
        {"a\nb", "not a C++ identifier"},
        {"Caf\xe9", "not a C++ identifier"}, // ISO 8859-1 letters are not C++ identifiers here
        {"int", "C++ keyword"},
        {"delete", "C++ keyword"},
        {"co_await", "C++ keyword"},
        {"and", "alternative token"},
        {"xor_eq", "alternative token"},
        {"final", "meaning of its own"},
        {"main", "main"},
        {"_Exit", "reserved"},
        {"_userTable", "reserved"},
        {"a__b", "reserved"},
        // The C and C++ library: macros, names, namespaces.
        {"NULL", "macro of the C and C++ library"},
        {"EOF", "macro of the C and C++ library"},
        {"errno", "macro of the C and C++ library"},
        {"assert", "macro of the C and C++ library"},
        {"stdin", "macro of the C and C++ library"},
        {"offsetof", "macro of the C and C++ library"},
        {"printf", "name of the C and C++ library"},
        {"exit", "name of the C and C++ library"},
        {"remove", "name of the C and C++ library"},
        {"abort", "name of the C and C++ library"},
        {"sin", "name of the C and C++ library"},
        {"FILE", "name of the C and C++ library"},
        {"size_t", "name of the C and C++ library"},
        {"std", "namespace of the C and C++ library"},
        // The library's own names and prefixes.
        {"vesk", "namespace of the library"},
        {"VSK_VOIDF", "macro of the library"},
        {"UI_ITEM", "library's own name"},
        {"UIW_WINDOW", "library's own name"},
        {"ID_END", "library's own name"},
        {"ID_BUTTON", "library's own name"},
        {"EV_EXIT", "library's own name"},
        {"EVENT_TYPE", "library's own name"},
        {"IsIdentifier", "library's own name"},
        {"UIW_NOT_YET", "library's prefix UIW_"},
        {"VSK_MINE", "library's prefix VSK_"},
        {"DGN_MINE", "library's prefix DGN_"},
        {"ID_MINE", "library's prefix ID_"},
        {"EV_MINE", "library's prefix EV_"},
        {"WF_MINE", "library's prefix WF_"},
        {"Q_MINE", "library's prefix Q_"},
        {"USE_MAIN", "USE_"},
        {"v_jump_dummy", "generated source"},
    };
    // The checks in the loop are EXPECT, which do not stop the test, so one run reports every row
    // that fails. Each message carries the name, since the line number is the same for all rows.
    for (const auto& c : cases) {
        // A Refusal is compared and searched like text: empty means the name is accepted,
        // otherwise it holds the reason.
        const Refusal refusal = CheckFunctionName(c.name);
        // The null case has to branch off first, because passing a null pointer to find() is
        // undefined behaviour.
        if (!c.reason)
            EXPECT_EQ(refusal, "") << c.name;
        else
            EXPECT_NE(refusal.find(c.reason), std::string::npos) << c.name << ": " << refusal;
        // A header constant of the same name meets the same headers.
        EXPECT_EQ(CheckConstantName(c.name).empty(), refusal.empty()) << c.name;
    }
}

// A class name is tied to a constant made of ID_ and its short name: UIW_BUTTON gives BUTTON and
// so ID_BUTTON. A library row needs that constant to exist already, while a derived row must not
// collide with it, so MY_BUTTON passes with ID_MY_BUTTON and BUTTON does not.
TEST(CodeNames, ClassNamesAndShortNames) {
    EXPECT_EQ(ShortClassName("UIW_BUTTON"), "BUTTON");
    EXPECT_EQ(ShortClassName("UI_WINDOW_MANAGER"), "WINDOW_MANAGER");
    // Without a UIW_ or UI_ prefix the name comes back whole, so a derived class keeps its full
    // name in its constant.
    EXPECT_EQ(ShortClassName("MY_BUTTON"), "MY_BUTTON");
    EXPECT_EQ(ShortClassName("UIW_UI_X"), "UI_X"); // only one prefix goes
    // Every name goes through both checks, so a row also states what the other check must answer.
    // No row is accepted by both; those with two false flags are refused whichever way they are
    // stored.
    const struct {
        std::string name;
        bool library, derived; // accepted as a library row, as a derived row
    } cases[] = {
        {"UIW_WINDOW", true, false},
        {"UIW_BUTTON", true, false},
        {"UI_GEOMETRY_MANAGER", true, false},
        {"UI_ATTACHMENT", true, false},
        {"UIW_CHECK_BOX", false, false},        // ID_CHECK_BOX exists, the class does not
        {"UI_ITEM", false, false},              // a class, but ID_ITEM does not exist
        {"UI_LAYOUT_CONSTRAINT", false, false}, // abstract: no row of the library creates it
        {"UIW_", false, false},
        {"MY_BUTTON", false, true},
        {"MY_BORDER_WITH_A_LONG_NAME_X", false, true},
        {"BUTTON", false, false}, // its constant would be the library's ID_BUTTON
        {"END", false, false},    // ID_END
        {"printf", false, false},
        {"EOF", false, false},
        {"class", false, false},
        {"MY BUTTON", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        // Comparing empty() with the flag tests both directions: a wrongly accepted name fails
        // just as a wrongly refused one does.
        EXPECT_EQ(CheckLibraryClassName(c.name).empty(), c.library) << c.name;
        EXPECT_EQ(CheckDerivedClassName(c.name).empty(), c.derived) << c.name;
    }
    // The loop shows only that BUTTON is refused. This pins the cause, as the message has to name
    // the constant it clashes with.
    EXPECT_NE(CheckDerivedClassName("BUTTON").find("ID_BUTTON"), std::string::npos);
}

TEST(CodeNames, SectionNames) {
    EXPECT_TRUE(CheckSectionName("MAIN").empty());
    EXPECT_TRUE(CheckSectionName("DERIVED_OBJECTS").empty());
    EXPECT_TRUE(CheckSectionName("2ND").empty()); // USE_2ND is an identifier
    // An empty name would leave the bare prefix USE_, which tells no section from another.
    EXPECT_FALSE(CheckSectionName("").empty());
    // Put inside defined(USE_...), this text would close the parenthesis early and add a second
    // condition to the directive.
    EXPECT_FALSE(CheckSectionName("A) || defined(B").empty());
    // A line break ends a preprocessor directive, so the rest would become a directive of its own.
    EXPECT_FALSE(CheckSectionName("A\n#include <x>").empty());
    // USE_A-B would be read as a subtraction of two names instead of one macro name.
    EXPECT_FALSE(CheckSectionName("A-B").empty());
}

TEST(CodeNames, HeaderLines) {
    // An accepted line has const, one of two types, a name, a decimal or hexadecimal number and a
    // semicolon, with at most a // comment behind it. The largest value is 0x7FFF, or 32767;
    // 0x8000 is one too many. Two spellings in the rows matter: the literal with \xdc is split
    // because a hex escape would also swallow the following b and e, and \?\?/ keeps the compiler
    // from reading a trigraph, which stands for a backslash and would join the next line.
    const struct {
        std::string line;
        bool accepted;
    } cases[] = {
        // As the library and the editors write them.
        {"const VSK_NUMBERID OK_BUTTON                        = 0x0003;", true},
        {"const VSK_USER_OBJECTID MY_OBJECT = 3500;", true},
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
        {"const VSK_NUMBERID EOF = 0x0001;", false},
        {"const VSK_NUMBERID NULL = 0x0001;", false},
        {"const VSK_NUMBERID FILE = 0x0001;", false},
        {"const VSK_NUMBERID BUFSIZ = 0x0001;", false},
        {"const VSK_NUMBERID errno = 0x0001;", false},
        {"const VSK_NUMBERID printf = 0x0001;", false},
        {"const VSK_NUMBERID std = 0x0001;", false},
        {"const VSK_NUMBERID ID_BUTTON = 0x0001;", false},
        {"const VSK_NUMBERID EV_EXIT = 0x0001;", false},
        {"const VSK_NUMBERID ST_CURRENT = 0x0001;", false},
        {"const VSK_USER_OBJECTID ID_MY_BUTTON = 3500;", false}, // only in DERIVED_OBJECTS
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
        // A fresh object for each row keeps the results of an earlier line out of the next check.
        HeaderConstant constant;
        EXPECT_EQ(CheckHeaderLine(c.line, &constant).empty(), c.accepted) << c.line;
    }
    HeaderConstant constant;
    // ASSERT stops the test here, because type and name mean something only once the line has been
    // accepted.
    ASSERT_TRUE(CheckHeaderLine("const VSK_NUMBERID OK = 0x0005;", &constant).empty());
    EXPECT_EQ(constant.type, "VSK_NUMBERID");
    EXPECT_EQ(constant.name, "OK");
}

// "DERIVED_OBJECTS" holds the ID_ constants of derived classes and nothing else.
TEST(CodeNames, DerivedObjectsLines) {
    // The expected answers follow those for derived class names, applied to what stands after ID_:
    // MY_BUTTON passes, while BUTTON, END, printf and the empty rest of a bare ID_ do not.
    // OK_BUTTON fails for lacking the prefix.
    const struct {
        std::string line;
        bool accepted;
    } cases[] = {
        {"const VSK_USER_OBJECTID ID_MY_BUTTON                = 3500;", true},
        {"const VSK_USER_OBJECTID ID_MY_BORDER_WITH_A_LONG_NAME_X = 3501;", true},
        {"const VSK_USER_OBJECTID ID_BUTTON = 3500;", false},
        {"const VSK_USER_OBJECTID ID_END = 3500;", false},
        {"const VSK_USER_OBJECTID ID_printf = 3500;", false},
        {"const VSK_USER_OBJECTID ID_UIW_MINE = 3500;", false},
        {"const VSK_USER_OBJECTID ID_ = 3500;", false},
        {"const VSK_USER_OBJECTID OK_BUTTON = 3500;", false},
        {"const VSK_USER_OBJECTID ID_int = 3500;", false},
        {"#define ID_MY_BUTTON 3500", false},
    };
    for (const auto& c : cases) {
        HeaderConstant constant;
        // The section argument turns the rule for ID_ names around: without it, the HeaderLines
        // test expects a line defining ID_MY_BUTTON to be refused.
        EXPECT_EQ(CheckHeaderLine(c.line, &constant, HeaderSection::DERIVED_OBJECTS).empty(),
                  c.accepted)
            << c.line;
    }
    HeaderConstant constant;
    // With the section left to its default, an ordinary name without ID_ is accepted again.
    ASSERT_TRUE(CheckHeaderLine("const VSK_NUMBERID OK = 0x0005;", &constant).empty());
    EXPECT_EQ(constant.type, "VSK_NUMBERID");
    EXPECT_EQ(constant.name, "OK");
}

// The name ends up between the quotes of an #include line, so it follows looser rules than an
// identifier: dots, spaces and the two UTF-8 bytes of an accented letter pass.
TEST(CodeNames, IncludeNames) {
    EXPECT_TRUE(CheckIncludeName("demo.hpp").empty());
    EXPECT_TRUE(CheckIncludeName("Demo File.hpp").empty());
    EXPECT_TRUE(CheckIncludeName("d\xc3\xa9mo.hpp").empty());
    EXPECT_FALSE(CheckIncludeName("").empty());
    // A quote inside the name would end it early and leave .hpp" as stray text on the line.
    EXPECT_FALSE(CheckIncludeName("a\".hpp").empty());
    EXPECT_FALSE(CheckIncludeName("a\\b.hpp").empty());
    EXPECT_FALSE(CheckIncludeName("a\nb.hpp").empty());
    EXPECT_FALSE(CheckIncludeName("a/*b.hpp").empty());
}

} // namespace
