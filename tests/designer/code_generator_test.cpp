// The code generator over resource files built by hand: the source and header texts byte for
// byte, the derived-class objects it writes back, the object table it must leave alone, and
// the files it writes whole or not at all.
#include "designer/files/code_generator.hpp"

#include "designer_test_support.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Stand-ins for creation functions: the generator only compares them.
void NewA() {}
void NewB() {}
void NewC() {}
void NewD() {}

// The flags words hold values of their own, which the generator must not touch.
std::vector<UI_ITEM> Table() {
    // Row order matters, as marks and generated rows follow it. 3500 shares NewB with the button
    // and 3501 shares NewA with the border, which makes those their base classes; 3502 has no
    // creation function. The ID_END row ends the table and is not a class.
    return {
        {ID_BORDER, VSK_VOIDF(NewA), "UIW_BORDER", 11},
        {ID_BUTTON, VSK_VOIDF(NewB), "UIW_BUTTON", 0},
        {ID_WINDOW, VSK_VOIDF(NewC), "UIW_WINDOW", 1007},
        {ID_GEOMETRY_MANAGER, VSK_VOIDF(NewD), "UI_GEOMETRY_MANAGER", 0},
        {3500, VSK_VOIDF(NewB), "MY_BUTTON", ID_BUTTON},
        {3501, VSK_VOIDF(NewA), "MY_BORDER_WITH_A_LONG_NAME_X", ID_BORDER},
        {3502, nullptr, "MY_OWN", 0},
        {ID_END, nullptr, nullptr, 0},
    };
}

// The include names "demo.hpp" because the tests that compare against this text give the generator
// an output base ending in "demo".
const std::string PROLOGUE = "#include <ui_win.hpp>\n"
                             "#define USE_DERIVED_OBJECTS\n"
                             "#include \"demo.hpp\"\n"
                             "void v_jump_dummy(void) { }   // Bug fix for broken linkers.\n\n";
// With no functions to list, the table is still written, holding its end row alone.
const std::string EMPTY_USER_TABLE = "static UI_ITEM _userTable[] =\n{\n"
                                     "\t{ ID_END, VSK_NULLP(void), VSK_NULLP(VSK_ICHAR), 0 }\n"
                                     "};\n"
                                     "UI_ITEM *UI_WINDOW_OBJECT::userTable = _userTable;\n\n";
// Class rows go between this text and OBJECT_TABLE_END; with no class in use the two stand
// directly together.
const std::string OBJECT_TABLE_START = "static UI_ITEM _objectTable[] =\n{\n";
const std::string OBJECT_TABLE_END = "\t{ ID_END, VSK_NULLP(void), VSK_NULLP(VSK_ICHAR), 0 }\n"
                                     "};\n"
                                     "UI_ITEM *UI_WINDOW_OBJECT::objectTable = _objectTable;\n\n";

// The class name and the name after ID_ are passed separately because they differ for library
// classes: Row("UIW_BUTTON", "BUTTON") gives ID_BUTTON with UIW_BUTTON::New. For derived classes
// both are the same.
std::string Row(const std::string& className, const std::string& shortName) {
    return "\t{ ID_" + shortName + ", (UI_WINDOW_OBJECT*)VSK_VOIDF(" + className + "::New), " +
           className + "::_className, 0 },\n";
}

// Stored strings as the stream writes them, built independently of it.
std::vector<std::uint8_t> StringBytes(const std::vector<std::string>& strings) {
    // Each string is a two-byte length, low byte first, followed by its characters without a
    // terminator. "MY_BUTTON" gives 09 00 and nine letters, and the empty string that closes a
    // list gives 00 00.
    std::vector<std::uint8_t> bytes;
    for (const std::string& s : strings) {
        bytes.push_back(static_cast<std::uint8_t>(s.size() & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(s.size() >> 8));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    return bytes;
}

// Low byte first: 3500 is 0x0DAC and goes in as AC 0D.
void AddWord(std::vector<std::uint8_t>* bytes, std::uint16_t word) {
    bytes->push_back(static_cast<std::uint8_t>(word & 0xFF));
    bytes->push_back(static_cast<std::uint8_t>(word >> 8));
}

// Holds everything a test may ask for after the generator that produced it is gone.
struct Generated {
    std::string source, header;
    std::vector<std::string> sourceRefusals, headerRefusals;
    std::vector<bool> marks;
    std::vector<std::string> users, compares;
};

Generated Generate(VSK_STORAGE& storage, const UI_ITEM* table,
                   DGN_DERIVED_OBJECTS derived = DGN_DERIVED_OBJECTS::STORE) {
    // Source and header come from one generator, source first, because the source step works out
    // the derived classes that the header then lists. Kept in memory, they would not reach a
    // second generator. Nothing is written to "/nowhere"; only the last part of the path shows up
    // in the text.
    DGN_CODE_GENERATOR generator(&storage, table, "/nowhere/demo");
    Generated result;
    EXPECT_TRUE(generator.BuildSource(&result.source, derived)) << generator.ErrorText();
    // Copied before the header is built, since the same accessor is read again for the header's
    // refusals.
    result.sourceRefusals = generator.Refusals();
    result.marks = generator.Marks();
    result.users = generator.UserFunctions();
    result.compares = generator.CompareFunctions();
    EXPECT_TRUE(generator.BuildHeader(&result.header)) << generator.ErrorText();
    result.headerRefusals = generator.Refusals();
    return result;
}

// ---- the texts

TEST(CodeGenerator, DemoExampleByteForByte) {
    // One window using only buttons and one user function Exit. The lines are the documented
    // example; the only changes are the two documented mends (the name array's prefix and the
    // function's conversion to its exact type).
    std::string expected = "#include <ui_win.hpp>\n"
                           "#define USE_DERIVED_OBJECTS\n"
                           "#include \"demo.hpp\"\n"
                           "void v_jump_dummy(void) { }   // Bug fix for broken linkers.\n"
                           "\n"
                           "extern EVENT_TYPE Exit(UI_WINDOW_OBJECT *, UI_EVENT &, EVENT_TYPE);\n"
                           "\n"
                           "static VSK_ICHAR _Exit[] = { 'E','x','i','t',0 };\n"
                           "\n"
                           "static UI_ITEM _userTable[] =\n"
                           "{\n"
                           "\t{ 0, (EVENT_TYPE*)VSK_VOIDF(Exit), _Exit, 0 },\n"
                           "\t{ ID_END, VSK_NULLP(void), VSK_NULLP(VSK_ICHAR), 0 }\n"
                           "};\n"
                           "UI_ITEM *UI_WINDOW_OBJECT::userTable = _userTable;\n"
                           "\n"
                           "static UI_ITEM _objectTable[] =\n"
                           "{\n"
                           "\t{ ID_BUTTON, (UI_WINDOW_OBJECT*)VSK_VOIDF(UIW_BUTTON::New), "
                           "UIW_BUTTON::_className, 0 },\n"
                           "\t{ ID_END, VSK_NULLP(void), VSK_NULLP(VSK_ICHAR), 0 }\n"
                           "};\n"
                           "UI_ITEM *UI_WINDOW_OBJECT::objectTable = _objectTable;\n"
                           "\n";
    // Turns the documented text into the expected one, one replacement after the other. The first
    // pass changes the array's declaration and its use in the table row; the second changes the
    // conversion.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"_Exit", "_vsk_Exit"},
                                   {"VSK_VOIDF(Exit)", "VSK_VOIDF((UI_USER_FUNCTION)Exit)"}}) {
        std::size_t at = 0;
        while ((at = expected.find(from, at)) != std::string::npos) {
            expected.replace(at, from.size(), to);
            // Steps over the text just put in. "_vsk_Exit" itself contains "_Exit", so searching
            // again from the same place would never end.
            at += to.size();
        }
    }
    MemoryStorage storage;
    PutWindowCode(storage, "DEMO", {"Exit"}, {}, {ID_BUTTON});
    // The generator is given a bare pointer to the rows, so the vector has to live as long as the
    // generator does.
    auto table = Table();
    EXPECT_EQ(Generate(storage, table.data()).source, expected);
}

// The edge cases the generator's description names, each from an empty resource file.
TEST(CodeGenerator, EdgeCases) {
    const std::string A = "const VSK_NUMBERID A = 0x0001;";
    const std::string B = "const VSK_NUMBERID B = 0x0002;";
    const std::string MY_BUTTON = "const VSK_USER_OBJECTID ID_MY_BUTTON                = 3500;";
    const std::string EMPTY_DERIVED = "#if defined(USE_DERIVED_OBJECTS)\n#endif\n\n";
    // A derive table without classes is the end word 0xFFFF alone.
    const std::vector<std::uint8_t> NO_DERIVED = {0xFF, 0xFF};
    // One record written out by hand: 3500 low byte first, the number of the base class as a word,
    // then the name as a stored string and the end word.
    std::vector<std::uint8_t> myButtonRecord = {0xAC, 0x0D, ID_BUTTON, 0};
    for (std::uint8_t byte : StringBytes({"MY_BUTTON"}))
        myButtonRecord.push_back(byte);
    myButtonRecord.insert(myButtonRecord.end(), {0xFF, 0xFF});
    const std::string EXIT_ONLY =
        "extern EVENT_TYPE Exit(UI_WINDOW_OBJECT *, UI_EVENT &, EVENT_TYPE);\n\n"
        "static VSK_ICHAR _vsk_Exit[] = { 'E','x','i','t',0 };\n\n"
        "static UI_ITEM _userTable[] =\n{\n"
        "\t{ 0, (EVENT_TYPE*)VSK_VOIDF((UI_USER_FUNCTION)Exit), _vsk_Exit, 0 },\n"
        "\t{ ID_END, VSK_NULLP(void), VSK_NULLP(VSK_ICHAR), 0 }\n};\n"
        "UI_ITEM *UI_WINDOW_OBJECT::userTable = _userTable;\n\n";
    const struct Case {
        const char* what;
        // A plain function pointer takes only lambdas that capture nothing, which is why the
        // header case below spells out its two lines again instead of using A and B.
        void (*build)(VSK_STORAGE&);
        std::string source, header;
        std::vector<std::uint8_t> deriveTable;
        std::vector<std::string> derivedObjects;
    } cases[] = {
        {"a file without windows",
         [](VSK_STORAGE&) {},
         PROLOGUE + EMPTY_USER_TABLE + OBJECT_TABLE_START + OBJECT_TABLE_END,
         EMPTY_DERIVED,
         NO_DERIVED,
         {""}},
        {"Exit and EXIT give one declaration, spelled as first met",
         [](VSK_STORAGE& s) {
             // The spelling in W1 is met first, so "Exit" is declared and the "EXIT" of W2 adds
             // nothing, not even a refusal.
             PutWindowCode(s, "W1", {"Exit"}, {}, {});
             PutWindowCode(s, "W2", {"EXIT"}, {}, {});
         },
         PROLOGUE + EXIT_ONLY + OBJECT_TABLE_START + OBJECT_TABLE_END,
         EMPTY_DERIVED,
         NO_DERIVED,
         {""}},
        {"a class used by several windows is listed once, in table order",
         [](VSK_STORAGE& s) {
             // The window names its window class before its button class; the expected rows have
             // the button first, as the table does.
             PutWindowCode(s, "W1", {}, {}, {ID_WINDOW, ID_BUTTON});
             PutWindowCode(s, "W2", {}, {}, {ID_BUTTON});
         },
         PROLOGUE + EMPTY_USER_TABLE + OBJECT_TABLE_START + Row("UIW_BUTTON", "BUTTON") +
             Row("UIW_WINDOW", "WINDOW") + OBJECT_TABLE_END,
         EMPTY_DERIVED,
         NO_DERIVED,
         {""}},
        {"a derived class MY_BUTTON 3500 built on UIW_BUTTON",
         [](VSK_STORAGE& s) { PutWindowCode(s, "W", {}, {}, {3500}); },
         PROLOGUE + EMPTY_USER_TABLE + OBJECT_TABLE_START + Row("MY_BUTTON", "MY_BUTTON") +
             OBJECT_TABLE_END,
         "#if defined(USE_DERIVED_OBJECTS)\n" + MY_BUTTON + "\n#endif\n\n",
         myButtonRecord,
         {MY_BUTTON, ""}},
        {"a header object MAIN with lines A and B gives five lines",
         [](VSK_STORAGE& s) {
             PutStrings(s, "~UI_HPP~MAIN",
                        {"const VSK_NUMBERID A = 0x0001;", "const VSK_NUMBERID B = 0x0002;", ""});
         },
         PROLOGUE + EMPTY_USER_TABLE + OBJECT_TABLE_START + OBJECT_TABLE_END,
         "#if defined(USE_MAIN)\n" + A + "\n" + B + "\n#endif\n\n" + EMPTY_DERIVED,
         NO_DERIVED,
         {""}},
    };
    for (const Case& c : cases) {
        // Each case gets an empty storage, because building the source stores objects that the
        // next case would otherwise find.
        MemoryStorage storage;
        c.build(storage);
        auto table = Table();
        const Generated out = Generate(storage, table.data());
        EXPECT_EQ(out.source, c.source) << c.what;
        EXPECT_EQ(out.header, c.header) << c.what;
        EXPECT_EQ(ObjectBytes(storage, "~DERIVE_TABLE"), c.deriveTable) << c.what;
        // The stored list ends with an empty string even when no class is derived, so those cases
        // expect the two bytes 00 00 and not a missing object.
        EXPECT_EQ(ObjectBytes(storage, "~UI_HPP~DERIVED_OBJECTS"), StringBytes(c.derivedObjects))
            << c.what;
        EXPECT_TRUE(out.sourceRefusals.empty()) << c.what;
        EXPECT_TRUE(out.headerRefusals.empty()) << c.what;
    }
}

TEST(CodeGenerator, CollectsFunctions) {
    // Exactly the longest name that is still read. One character more ends that list: in the last
    // case "B" is lost along with the long name, and only one refusal is counted.
    const std::string LONGEST(128, 'n');
    const struct Case {
        const char* what;
        // One pair for each window: its user functions, then its compare functions.
        std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> windows;
        // A name claimed for both uses stays a user function, whichever comes first. With "Sort"
        // as a compare function in W1 and "sort" as a user function in W2, the user list gets
        // "sort" and the compare list loses "Sort".
        std::vector<std::string> users, compares;
        // In the identifier case this is five: "a;b", the keyword "int", "_Exit" with its leading
        // underscore, and "x(){}int y" among the user functions, and "1cmp" among the compare
        // functions.
        std::size_t refusals;
    } cases[] = {
        {"case is ignored, first spelling wins",
         {{{"Exit"}, {}}, {{"EXIT", "exit"}, {}}},
         {"Exit"},
         {},
         0},
        {"order of first appearance",
         {{{"B", "A"}, {"Cmp"}}, {{"C", "A"}, {"CMP", "Other"}}},
         {"B", "A", "C"},
         {"Cmp", "Other"},
         0},
        {"names that are not identifiers are refused",
         {{{"Ok", "a;b", "int", "_Exit", "x(){}int y"}, {"1cmp", "Cmp"}}},
         {"Ok"},
         {"Cmp"},
         5},
        {"a compare function may not be a user function too",
         {{{"Sort"}, {"SORT", "Order"}}},
         {"Sort"},
         {"Order"},
         1},
        {"nor a user function met later a compare function",
         {{{}, {"Sort", "Order"}}, {{"sort"}, {}}},
         {"sort"},
         {"Order"},
         1},
        {"a name of 128 characters is read", {{{LONGEST}, {}}}, {LONGEST}, {}, 0},
        {"a longer name ends the list", {{{"A", LONGEST + "x", "B"}, {}}}, {"A"}, {}, 1},
    };
    for (const Case& c : cases) {
        MemoryStorage storage;
        int number = 0;
        for (const auto& [users, compares] : c.windows)
            PutWindowCode(storage, "W" + std::to_string(++number), users, compares, {});
        auto table = Table();
        const Generated out = Generate(storage, table.data());
        EXPECT_EQ(out.users, c.users) << c.what;
        EXPECT_EQ(out.compares, c.compares) << c.what;
        EXPECT_EQ(out.sourceRefusals.size(), c.refusals) << c.what;
        // The last text includes the return type because a plain search for "_Exit" would also hit
        // the proper array name "_vsk_Exit".
        for (const char* refused : {"a;b", "x(){}int y", "1cmp", "EVENT_TYPE _Exit"})
            EXPECT_EQ(out.source.find(refused), std::string::npos) << c.what;
    }
}

TEST(CodeGenerator, AHostileFileGetsAFewRefusalsNotMillions) {
    MemoryStorage storage;
    std::vector<std::string> names;
    // The space makes each of these an invalid identifier, so there are 150 refusals.
    for (int i = 0; i < 150; ++i)
        names.push_back("bad name " + std::to_string(i));
    // Stands last to show that refused names do not stop the list from being read to its end.
    names.push_back("Good");
    PutWindowCode(storage, "W", names, {}, {});
    auto table = Table();
    const Generated out = Generate(storage, table.data());
    EXPECT_EQ(out.users, std::vector<std::string>{"Good"});
    // The list holds the first MAX_REFUSALS messages and one closing line that counts the rest: of
    // 150 refusals 100 are spelled out and 50 summed up.
    ASSERT_EQ(out.sourceRefusals.size(), DGN_CODE_GENERATOR::MAX_REFUSALS + 1);
    EXPECT_EQ(out.sourceRefusals.back(), "50 more names or lines were left out as well");
}

TEST(CodeGenerator, DeclaresUserThenCompareFunctions) {
    MemoryStorage storage;
    PutWindowCode(storage, "W", {"Go"}, {"Cmp"}, {});
    auto table = Table();
    // Both kinds share one table, user functions first, but each is converted through its own
    // exact type: UI_USER_FUNCTION for Go and UI_COMPARE for Cmp.
    EXPECT_EQ(Generate(storage, table.data()).source,
              PROLOGUE +
                  "extern EVENT_TYPE Go(UI_WINDOW_OBJECT *, UI_EVENT &, EVENT_TYPE);\n"
                  "extern int Cmp(void *, void *);\n\n"
                  "static VSK_ICHAR _vsk_Go[] = { 'G','o',0 };\n"
                  "static VSK_ICHAR _vsk_Cmp[] = { 'C','m','p',0 };\n\n"
                  "static UI_ITEM _userTable[] =\n{\n"
                  "\t{ 0, (EVENT_TYPE*)VSK_VOIDF((UI_USER_FUNCTION)Go), _vsk_Go, 0 },\n"
                  "\t{ 0, (EVENT_TYPE*)VSK_VOIDF((UI_COMPARE)Cmp), _vsk_Cmp, 0 },\n"
                  "\t{ ID_END, VSK_NULLP(void), VSK_NULLP(VSK_ICHAR), 0 }\n};\n"
                  "UI_ITEM *UI_WINDOW_OBJECT::userTable = _userTable;\n\n" +
                  OBJECT_TABLE_START + OBJECT_TABLE_END);
}

TEST(CodeGenerator, MarksClassesInTableOrderAndLeavesTheTableAlone) {
    MemoryStorage storage;
    // Repeats within a window and across windows are on purpose: a class is marked once however
    // often it is used.
    PutWindowCode(storage, "W1", {}, {}, {ID_WINDOW, ID_BUTTON, ID_WINDOW});
    PutWindowCode(storage, "W2", {}, {}, {ID_BUTTON, ID_GEOMETRY_MANAGER, 999});
    auto table = Table();
    // A copy to compare with afterwards, since the generator works on the rows of `table`
    // directly.
    const std::vector<UI_ITEM> before = table;
    const Generated out = Generate(storage, table.data());
    EXPECT_EQ(out.source, PROLOGUE + EMPTY_USER_TABLE + OBJECT_TABLE_START +
                              Row("UIW_BUTTON", "BUTTON") + Row("UIW_WINDOW", "WINDOW") +
                              Row("UI_GEOMETRY_MANAGER", "GEOMETRY_MANAGER") + OBJECT_TABLE_END);
    // One mark for each row before ID_END, in table order: the border is unused, the button,
    // window and geometry manager are used, and none of the three derived classes is.
    EXPECT_EQ(out.marks, (std::vector<bool>{false, true, true, true, false, false, false}));
    ASSERT_EQ(out.sourceRefusals.size(), 1u); // class number 999 is in no row
    EXPECT_NE(out.sourceRefusals[0].find("999"), std::string::npos);
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(table[i].flags, before[i].flags) << i;
}

TEST(CodeGenerator, DerivedClasses) {
    MemoryStorage storage;
    // Given out of order, so that the ascending records below can only come from the table's
    // order.
    PutWindowCode(storage, "W", {}, {}, {3502, 3500, 3501});
    auto table = Table();
    const Generated out = Generate(storage, table.data());
    // Base class: the first row with the same creation function (the row itself when none).
    std::vector<std::uint8_t> derive;
    // Each record is the class number, the base class number and the name. 3500 gets ID_BUTTON
    // because UIW_BUTTON is the first row with NewB; 3502 has no creation function and names
    // itself as base.
    for (const auto& [number, base, name] :
         {std::tuple<std::uint16_t, std::uint16_t, std::string>{3500, ID_BUTTON, "MY_BUTTON"},
          {3501, ID_BORDER, "MY_BORDER_WITH_A_LONG_NAME_X"},
          {3502, 3502, "MY_OWN"}}) {
        AddWord(&derive, number);
        AddWord(&derive, base);
        const auto text = StringBytes({name});
        derive.insert(derive.end(), text.begin(), text.end());
    }
    AddWord(&derive, 0xFFFF);
    EXPECT_EQ(ObjectBytes(storage, "~DERIVE_TABLE"), derive);
    // Short names are padded so that the equals signs line up. The long name overruns that column
    // and is followed by a single space.
    const std::vector<std::string> constants = {
        "const VSK_USER_OBJECTID ID_MY_BUTTON                = 3500;",
        "const VSK_USER_OBJECTID ID_MY_BORDER_WITH_A_LONG_NAME_X = 3501;",
        "const VSK_USER_OBJECTID ID_MY_OWN                   = 3502;",
    };
    // The stored object closes with an empty string, which does not appear as a line in the header
    // text.
    auto strings = constants;
    strings.push_back("");
    EXPECT_EQ(ObjectBytes(storage, "~UI_HPP~DERIVED_OBJECTS"), StringBytes(strings));
    EXPECT_EQ(out.header, "#if defined(USE_DERIVED_OBJECTS)\n" + constants[0] + "\n" +
                              constants[1] + "\n" + constants[2] + "\n#endif\n\n");
    // The generated row creates the derived class itself; its base class appears only in the
    // derive table.
    EXPECT_NE(out.source.find(Row("MY_BUTTON", "MY_BUTTON")), std::string::npos);
    EXPECT_TRUE(out.headerRefusals.empty());
}

// Kept in memory, the derived objects give the texts that storing them gives, and the storage
// keeps what it held: a stale "DERIVED_OBJECTS" before another section, and no "DERIVE_TABLE".
TEST(CodeGenerator, DerivedClassesKeptInMemoryGiveTheStoredTexts) {
    auto table = Table();
    const std::vector<std::string> stale = {"const VSK_USER_OBJECTID ID_OLD = 3600;", ""};
    // Both storages must start out the same, so that a difference in the texts can only come from
    // where the derived objects are kept.
    auto prepare = [&](VSK_STORAGE& storage) {
        PutWindowCode(storage, "W", {}, {}, {3500, ID_BUTTON});
        PutStrings(storage, "~UI_HPP~DERIVED_OBJECTS", stale);
        PutStrings(storage, "~UI_HPP~LATER", {"const VSK_NUMBERID LATE = 0x0009;", ""});
    };
    MemoryStorage stored, kept;
    prepare(stored);
    prepare(kept);
    const Generated byStore = Generate(stored, table.data());
    const Generated inMemory = Generate(kept, table.data(), DGN_DERIVED_OBJECTS::KEEP_IN_MEMORY);
    EXPECT_EQ(inMemory.source, byStore.source);
    EXPECT_EQ(inMemory.header, byStore.header);
    // The stale DERIVED_OBJECTS stood before LATER, yet the fresh section comes after it. The
    // in-memory way has to give the same order as storing, and the old ID_OLD line must not come
    // through.
    EXPECT_NE(inMemory.header.find("#if defined(USE_LATER)\nconst VSK_NUMBERID LATE = 0x0009;\n"
                                   "#endif\n\n#if defined(USE_DERIVED_OBJECTS)\n"
                                   "const VSK_USER_OBJECTID ID_MY_BUTTON                = 3500;\n"
                                   "#endif\n\n"),
              std::string::npos)
        << inMemory.header;
    EXPECT_EQ(ObjectBytes(kept, "~UI_HPP~DERIVED_OBJECTS"), StringBytes(stale));
    // The object must not merely be empty but missing, which shows that nothing was written.
    VSK_STORAGE_OBJECT_READ_ONLY deriveTable(&kept, "~DERIVE_TABLE");
    EXPECT_EQ(deriveTable.error, VSK_ERROR_NOT_FOUND);
}

TEST(CodeGenerator, HeaderSections) {
    const std::string A = "const VSK_NUMBERID A = 0x0001;";
    // A comment after the constant is allowed, even with a tab before it and an apostrophe inside.
    const std::string B = "const VSK_NUMBERID B = 0x0002;\t// B's help title";
    const struct Case {
        const char* what;
        std::string object;
        std::vector<std::string> lines;
        std::string section;
        // The case with hostile lines counts four: an include, a comment ending in a backslash
        // that would swallow the next line, a line with a line break inside it, and a function
        // definition.
        std::size_t refusals;
    } cases[] = {
        {"two lines give five",
         "MAIN",
         {A, B, ""},
         "#if defined(USE_MAIN)\n" + A + "\n" + B + "\n#endif\n\n",
         0},
        {"the object's end ends the lines",
         "MAIN",
         {A},
         "#if defined(USE_MAIN)\n" + A + "\n#endif\n\n",
         0},
        {"an empty line ends them",
         "MAIN",
         {A, "", B},
         "#if defined(USE_MAIN)\n" + A + "\n#endif\n\n",
         0},
        {"hostile lines are left out",
         "MAIN",
         {"#include </etc/passwd>", A, "const VSK_NUMBERID X = 1; // \\",
          "const VSK_NUMBERID Y = 1;\n#include </etc/passwd>", "int main() { }", B, ""},
         "#if defined(USE_MAIN)\n" + A + "\n" + B + "\n#endif\n\n",
         4},
        {"a constant defined twice keeps its first line",
         "MAIN",
         {A, "const VSK_NUMBERID A = 0x0009;", ""},
         "#if defined(USE_MAIN)\n" + A + "\n#endif\n\n",
         1},
        {"a line longer than 256 characters ends the object",
         "MAIN",
         {A, "const VSK_NUMBERID C = 1; // " + std::string(240, 'c'), B, ""},
         "#if defined(USE_MAIN)\n" + A + "\n#endif\n\n",
         1},
        {"a name that cannot follow USE_ drops the section", "A)||defined(B", {A, ""}, "", 1},
    };
    // The overlong line has 29 characters before its 240 letters, 269 in all and past the limit of
    // 256. Line B after it is dropped too, with one refusal for the whole. In the last case the
    // object's name would change the condition of its #if, so the section is left out entirely.
    for (const Case& c : cases) {
        MemoryStorage storage;
        PutStrings(storage, "~UI_HPP~" + c.object, c.lines);
        // Only the header is built here, and that needs no object table.
        DGN_CODE_GENERATOR generator(&storage, nullptr, "/nowhere/demo");
        std::string header;
        ASSERT_TRUE(generator.BuildHeader(&header));
        EXPECT_EQ(header, c.section) << c.what;
        EXPECT_EQ(generator.Refusals().size(), c.refusals) << c.what;
        EXPECT_EQ(header.find("passwd"), std::string::npos) << c.what;
    }
}

TEST(CodeGenerator, MissingDirectoriesContributeNothing) {
    MemoryStorage storage;
    storage.MakeDirectory("~UI_CPP");
    // An object where a window's directory would be, and below it a directory that holds none of
    // the expected lists. Neither may add a function or be reported as an error.
    PutStrings(storage, "~UI_CPP~NOT_A_DIRECTORY", {"Exit", ""});
    PutStrings(storage, "~UI_CPP~EMPTY~UNRELATED", {"Exit", ""});
    DGN_CODE_GENERATOR generator(&storage, nullptr, "/nowhere/demo");
    std::string header;
    // The header has to be built first: building the source stores the derived-class list under
    // "~UI_HPP", and from then on there would be a section.
    ASSERT_TRUE(generator.BuildHeader(&header));
    EXPECT_EQ(header, ""); // no "~UI_HPP": no sections
    std::string source;
    ASSERT_TRUE(generator.BuildSource(&source));
    // Without an object table the source still has both tables, each with only its end row.
    EXPECT_EQ(source, PROLOGUE + EMPTY_USER_TABLE + OBJECT_TABLE_START + OBJECT_TABLE_END);
    // The generator moves the storage's current directory and leaves it there, so a caller that
    // relies on its own place has to go back to it.
    char current[80] = {};
    ASSERT_EQ(storage.CurrentDirectory(current, sizeof current), 0);
    EXPECT_STREQ(current, "~UI_HPP");
}

// ---- the requests and the files

class Recorder : public DGN_CODE_PROGRESS {
public:
    // Each call is kept as one line of text, such as "open 300" or "301 MAIN", so that a whole run
    // can be compared as a list.
    void Open(int title) override { calls.push_back("open " + std::to_string(title)); }
    void Show(int format, const char* name) override {
        calls.push_back(std::to_string(format) + " " + name);
    }
    void Close() override { calls.push_back("close"); }
    std::vector<std::string> calls;
};

class CodeFiles : public testing::Test {
protected:
    // Each test gets a directory of its own, so listing its files shows everything the generator
    // left behind.
    DesignerTempDir dir;
};

TEST_F(CodeFiles, WritesBesideTheStorageUnderItsExactName) {
    VSK_STORAGE storage((dir / "Demo.Project.dat").c_str(), STORAGE_WRITE | STORAGE_CREATE);
    ASSERT_EQ(storage.error, 0);
    PutWindowCode(storage, "MAIN", {"Exit"}, {}, {ID_BUTTON});
    PutStrings(storage, "~UI_HPP~MAIN", {"const VSK_NUMBERID OK = 0x0001;", ""});
    auto table = Table();
    Recorder progress;
    // Only the last extension is dropped: "Demo.Project.dat" gives "Demo.Project", with its inner
    // dot and capitals kept.
    DGN_CODE_GENERATOR generator(&storage, table.data(), DGN_CODE_GENERATOR::OutputBaseOf(storage),
                                 &progress);
    EXPECT_EQ(generator.SourcePath(), dir / "Demo.Project.cpp");
    // The source goes first here too. It stores the derived-class list, which is why the header
    // has a DERIVED_OBJECTS section and the progress below shows that name.
    EXPECT_EQ(generator.GenerateSource(1), 1) << generator.ErrorText();
    EXPECT_EQ(generator.GenerateHeader(1), 1) << generator.ErrorText();
    const std::string source = ReadWholeFile(dir / "Demo.Project.cpp");
    EXPECT_NE(source.find("#include \"Demo.Project.hpp\"\n"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(dir / "Demo.Project.hpp"),
              "#if defined(USE_MAIN)\nconst VSK_NUMBERID OK = 0x0001;\n#endif\n\n"
              "#if defined(USE_DERIVED_OBJECTS)\n#endif\n\n");
    EXPECT_EQ(progress.calls,
              (std::vector<std::string>{"open 300", "301 MAIN", "301 MAIN", "close", "open 302",
                                        "303 MAIN", "303 DERIVED_OBJECTS", "close"}));
    // Temporary files carry this mark in their names, and none may remain after a successful run.
    for (const std::string& name : FilesIn(dir.path))
        EXPECT_EQ(name.find(".vesk-gen-"), std::string::npos) << name;
}

TEST_F(CodeFiles, SettingsOff) {
    MemoryStorage storage;
    PutWindowCode(storage, "W", {}, {}, {3500});
    auto table = Table();
    DGN_CODE_GENERATOR generator(&storage, table.data(), dir / "demo");
    // The source is off, yet the derived-class objects are written and the header uses them.
    EXPECT_EQ(generator.GenerateSource(0), 0);
    // Seventeen bytes: the class number, the base number, the length word with the nine letters of
    // "MY_BUTTON", and the end word.
    EXPECT_EQ(ObjectBytes(storage, "~DERIVE_TABLE").size(), 2u + 2u + (2u + 9u) + 2u);
    EXPECT_EQ(generator.GenerateHeader(0), 0);
    EXPECT_TRUE(FilesIn(dir.path).empty());
    // The class constant comes from the objects stored by the call that wrote no source file.
    EXPECT_EQ(generator.GenerateHeader(1), 1);
    EXPECT_NE(ReadWholeFile(dir / "demo.hpp").find("ID_MY_BUTTON"), std::string::npos);
    EXPECT_EQ(FilesIn(dir.path), (std::vector<std::string>{"demo.hpp"}));
}

TEST_F(CodeFiles, NoStorageOpen) {
    DGN_CODE_GENERATOR generator(nullptr, nullptr, dir / "demo");
    // Without a storage both requests answer 0 and do not touch the directory.
    EXPECT_EQ(generator.GenerateSource(1), 0);
    EXPECT_EQ(generator.GenerateHeader(1), 0);
    EXPECT_TRUE(FilesIn(dir.path).empty());
}

TEST_F(CodeFiles, NamesAsLongAsTheHostAllows) {
    // Leaves room for just the four characters of ".cpp" or ".hpp": where the limit is 255, the
    // base has 251 letters. A temporary name made by adding to the target's name would be too long
    // here.
    const std::string base(static_cast<std::size_t>(pathconf(dir.path.c_str(), _PC_NAME_MAX)) - 4,
                           'n');
    MemoryStorage storage;
    DGN_CODE_GENERATOR generator(&storage, nullptr, dir / base);
    EXPECT_EQ(generator.GenerateSource(1), 1) << generator.ErrorText();
    EXPECT_EQ(generator.GenerateHeader(1), 1) << generator.ErrorText();
    EXPECT_NE(ReadWholeFile(dir / (base + ".cpp")).find("#include \"" + base + ".hpp\""),
              std::string::npos);
    EXPECT_EQ(FilesIn(dir.path), (std::vector<std::string>{base + ".cpp", base + ".hpp"}));
}

TEST_F(CodeFiles, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft) {
    MemoryStorage storage;
    PutWindowCode(storage, "W", {"Exit"}, {}, {});
    {
        // No directory to write into.
        DGN_CODE_GENERATOR generator(&storage, nullptr, dir / "missing/demo");
        // The missing directory is not created on the way; the result is 0 and the message names
        // the full path of the target.
        EXPECT_EQ(generator.GenerateSource(1), 0);
        EXPECT_NE(generator.ErrorText().find(dir / "missing/demo.cpp"), std::string::npos);
    }
    {
        // A target that cannot be replaced (a directory holding a file) stays as it was.
        std::filesystem::create_directory(dir / "demo.hpp");
        // The file inside matters, since a directory that is not empty cannot be replaced by a
        // rename.
        std::ofstream(dir / "demo.hpp/kept") << "kept";
        DGN_CODE_GENERATOR generator(&storage, nullptr, dir / "demo");
        EXPECT_EQ(generator.GenerateHeader(1), 0);
        EXPECT_NE(generator.ErrorText().find(dir / "demo.hpp"), std::string::npos);
        EXPECT_EQ(ReadWholeFile(dir / "demo.hpp/kept"), "kept");
    }
    // Only the directory made above is left, so both failures removed whatever they had begun to
    // write.
    EXPECT_EQ(FilesIn(dir.path), (std::vector<std::string>{"demo.hpp"}));
}

TEST_F(CodeFiles, TheResourceFileItselfIsNeverReplaced) {
    for (const char* name : {"demo.cpp", "demo.hpp"}) {
        const std::string path = dir / name;
        {
            // The resource file takes the very name that one of the two outputs would have.
            VSK_STORAGE created(path.c_str(), STORAGE_WRITE | STORAGE_CREATE);
            ASSERT_EQ(created.Save(0), 0);
        }
        const std::string before = ReadWholeFile(path);
        VSK_STORAGE storage(path.c_str(), STORAGE_WRITE);
        DGN_CODE_GENERATOR generator(&storage, nullptr, DGN_CODE_GENERATOR::OutputBaseOf(storage));
        const bool source = std::string(name) == "demo.cpp";
        // Only the output that would land on the resource file is refused. The other one has a
        // different name and is still written, as the call after next shows.
        EXPECT_EQ(source ? generator.GenerateSource(1) : generator.GenerateHeader(1), 0);
        EXPECT_NE(generator.ErrorText().find("resource file itself"), std::string::npos) << name;
        EXPECT_EQ(source ? generator.GenerateHeader(1) : generator.GenerateSource(1), 1) << name;
        EXPECT_EQ(ReadWholeFile(path), before) << name;
        // Clears the directory for the next round. One of the two names below is the path just
        // removed, which does no harm because remove only returns false for a file that is not
        // there.
        std::filesystem::remove(path);
        std::filesystem::remove(dir / "demo.cpp");
        std::filesystem::remove(dir / "demo.hpp");
    }
}

TEST_F(CodeFiles, AHeaderNameThatCannotBeIncludedIsRefused) {
    MemoryStorage storage;
    // The quote would end the name early in the source's #include line, so the source is refused
    // and no file appears.
    DGN_CODE_GENERATOR generator(&storage, nullptr, dir / "de\"mo");
    EXPECT_EQ(generator.GenerateSource(1), 0);
    EXPECT_FALSE(generator.ErrorText().empty());
    EXPECT_TRUE(FilesIn(dir.path).empty());
}

} // namespace
