// Generated source and header, compiled and linked as an application's build does: this
// build's compiler with warnings as errors, this build's libraries, and a small application
// that defines the user functions and loads the stored windows through the generated tables.
// The resource file holds real windows of the library's classes and, beside them, what a
// hostile file could hold; every section of the header is compiled.
#include "designer/files/code_generator.hpp"

#include "controls/ui_win.hpp"
#include "generated_program.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>

namespace {

// The application: its user functions (two and a compare function), and a main that loads MAIN
// through the generated tables and calls each object's user function. Exit status 0 when everything
// was found.
const char APPLICATION[] = R"(#define USE_MAIN
#define USE_SECOND
#define USE_HOSTILE
#include <ui_win.hpp>
#include "demo.hpp"

#include <cstdio>
#include <string>

EVENT_TYPE Exit(UI_WINDOW_OBJECT *, UI_EVENT &, EVENT_TYPE) { return 1001; }
EVENT_TYPE Quit(UI_WINDOW_OBJECT *, UI_EVENT &, EVENT_TYPE) { return 1002; }
int CompareNames(void *, void *) { return 0; }

static_assert(OK_BUTTON == 3 && CLOSE_BOX == 4 && SECOND_FIELD == 9 && HELP_KEYS == 0x10);

int main(int, char **argv) {
    if (UI_WINDOW_OBJECT::objectTable[0].value != ID_BUTTON)
        return 10;
    UIW_WINDOW window((std::string(argv[1]) + "~MAIN").c_str());
    if (window.state & ST_READ_ERROR) {
        std::printf("%s\n", window.ReadErrorText().c_str());
        return 11;
    }
    UI_WINDOW_OBJECT *ok = window.First();
    UI_WINDOW_OBJECT *close = ok ? static_cast<UI_WINDOW_OBJECT *>(ok->Next()) : nullptr;
    if (!close || !ok->callback || !close->callback)
        return 12;
    UI_EVENT event(EV_SELECT);
    if (ok->CallUser(event, EV_SELECT) != 1001 || close->CallUser(event, EV_SELECT) != 1002)
        return 13;
    UI_WINDOW_OBJECT *cancel = static_cast<UI_WINDOW_OBJECT *>(close->Next());
    if (!cancel || cancel->classNumber != ID_BUTTON || cancel->CallUser(event, EV_SELECT) != 1001)
        return 14;
    std::printf("loaded\n");
    return 0;
}
)";

// An application for a file without windows: both generated tables hold only the end row.
const char EMPTY_APPLICATION[] = R"(#include <ui_win.hpp>
#include "demo.hpp"

#include <cstdio>

int main() {
    if (UI_WINDOW_OBJECT::objectTable[0].value != ID_END ||
        UI_WINDOW_OBJECT::userTable[0].value != ID_END)
        return 10;
    std::printf("empty\n");
    return 0;
}
)";

// The resource file: MAIN (a window with a child window and a plain object, each with a user
// function, and a compare function), SECOND (a geometry manager and the same user function in
// other case), and hostile objects beside them.
void BuildResourceFile(VSK_STORAGE& storage) {
    auto table = VSK_CopyObjectTable();
    {
        UIW_WINDOW window(0, 0, 40, 10);
        window.SetCompareName("CompareNames");
        auto* ok = new UIW_WINDOW(1, 1, 10, 2);
        ok->StringID("OK_BUTTON");
        ok->NumberID(3);
        ok->SetCallbackName("Exit");
        auto* close = new UI_WINDOW_OBJECT(1, 4, 10, 1, OF_NO_FLAGS, AF_NO_FLAGS);
        close->StringID("CLOSE_BOX");
        close->NumberID(4);
        close->SetCallbackName("Quit");
        auto* cancel = new UIW_BUTTON(12, 1, 10, "~Cancel");
        cancel->StringID("CANCEL_BUTTON");
        cancel->NumberID(5);
        cancel->SetCallbackName("Exit");
        window.AddObject(ok);
        window.AddObject(close);
        window.AddObject(cancel);
        ASSERT_EQ(window.StoreRecord("MAIN", &storage, nullptr, table.data(), nullptr), 0);
    }
    {
        UIW_WINDOW window(0, 0, 30, 8);
        auto* field = new UI_WINDOW_OBJECT(1, 1, 10, 1, OF_NO_FLAGS, AF_NO_FLAGS);
        field->StringID("SECOND_FIELD");
        field->NumberID(9);
        field->SetCallbackName("EXIT");
        auto* manager = new UI_GEOMETRY_MANAGER();
        manager->AddConstraint(new UI_ATTACHMENT(field, AT_LEFT, 1));
        window.AddObject(manager);
        window.AddObject(field);
        ASSERT_EQ(window.StoreRecord("SECOND", &storage, nullptr, table.data(), nullptr), 0);
    }
    // Help constants with titles in comments, and lines no store writes.
    PutStrings(storage, "~UI_HPP~HOSTILE",
               {"const VSK_NUMBERID HELP_KEYS                        = 0x0010;\t// Keys",
                "const VSK_NUMBERID HELP_LATIN = 0x0011;\t// \xdc"
                "bersicht */ caf\xe9",
                "#include </etc/passwd>", "const VSK_NUMBERID HELP_SPLICE = 0x0012; // title\\",
                "int stolen = 1;", "const VSK_NUMBERID OK_BUTTON = 0x0003; #error injected", ""});
    PutStrings(storage, "~UI_HPP~BAD)||defined(X", {"#error injected", ""});
    PutWindowCode(storage, "EVIL", {"x(){} int y", "_Exit", "int"}, {"b;c"}, {ID_WINDOW, 777});
}

TEST(GeneratedSource, CompilesLinksAndLoadsTheWindows) {
    DesignerTempDir dir;
    const std::string resource = dir / "demo.dat";
    {
        VSK_STORAGE storage(resource.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(storage.error, 0);
        BuildResourceFile(storage);
        DGN_CODE_GENERATOR generator(&storage, VSK_LibraryObjectTable(),
                                     DGN_CODE_GENERATOR::OutputBaseOf(storage));
        ASSERT_EQ(generator.GenerateSource(1), 1) << generator.ErrorText();
        EXPECT_EQ(generator.UserFunctions(), (std::vector<std::string>{"Exit", "Quit"}));
        EXPECT_EQ(generator.CompareFunctions(), (std::vector<std::string>{"CompareNames"}));
        EXPECT_EQ(generator.Refusals().size(), 5u); // four names and class number 777
        ASSERT_EQ(generator.GenerateHeader(1), 1) << generator.ErrorText();
        EXPECT_EQ(generator.Refusals().size(), 5u); // four lines and one section
        ASSERT_EQ(storage.Save(0), 0);
    }
    const std::string header = ReadWholeFile(dir / "demo.hpp");
    for (const char* injected : {"passwd", "stolen", "#error", "HELP_SPLICE", "defined(X"})
        EXPECT_EQ(header.find(injected), std::string::npos) << injected;
    const std::string source = ReadWholeFile(dir / "demo.cpp");
    EXPECT_NE(source.find("\t{ ID_GEOMETRY_MANAGER, "), std::string::npos);
    EXPECT_NE(source.find("\t{ ID_ATTACHMENT, "), std::string::npos);
    EXPECT_NE(source.find("\t{ ID_BUTTON, (UI_WINDOW_OBJECT*)VSK_VOIDF(UIW_BUTTON::New), "
                          "UIW_BUTTON::_className, 0 },"),
              std::string::npos);

    EXPECT_EQ(CompileAndRunGenerated(dir, APPLICATION), "loaded\n");
}

TEST(GeneratedSource, AFileWithoutWindowsCompilesToo) {
    DesignerTempDir dir;
    {
        VSK_STORAGE storage((dir / "demo.dat").c_str(), STORAGE_WRITE | STORAGE_CREATE);
        DGN_CODE_GENERATOR generator(&storage, VSK_LibraryObjectTable(), dir / "demo");
        ASSERT_EQ(generator.GenerateSource(1), 1) << generator.ErrorText();
        ASSERT_EQ(generator.GenerateHeader(1), 1) << generator.ErrorText();
    }
    EXPECT_EQ(CompileAndRunGenerated(dir, EMPTY_APPLICATION), "empty\n");
}

// ---- names the headers take

// A name as a resource file gives it, and a word of the reason it is refused for (null: it is
// accepted and must compile).
struct NameCase {
    const char* name;
    const char* reason;
};

// User functions: the C library's macros and names, namespaces, the library's own names and
// prefixes, keywords, and two good names.
const std::vector<NameCase> USER_FUNCTIONS = {
    {"std", "namespace of the C and C++ library"},
    {"vesk", "namespace of the library"},
    {"NULL", "macro of the C and C++ library"},
    {"errno", "macro of the C and C++ library"},
    {"assert", "macro of the C and C++ library"},
    {"stdin", "macro of the C and C++ library"},
    {"EOF", "macro of the C and C++ library"},
    {"setjmp", "macro of the C and C++ library"},
    {"printf", "name of the C and C++ library"},
    {"exit", "name of the C and C++ library"},
    {"signal", "name of the C and C++ library"},
    {"sin", "name of the C and C++ library"},
    {"FILE", "name of the C and C++ library"},
    {"VSK_VOIDF", "macro of the library"},
    {"ID_BUTTON", "library's own name"},
    {"EV_EXIT", "library's own name"},
    {"EVENT_TYPE", "library's own name"},
    {"UIW_BUTTON", "library's own name"},
    {"IsIdentifier", "library's own name"},
    {"UIW_MINE", "library's prefix UIW_"},
    {"WF_MINE", "library's prefix WF_"},
    {"USE_NAMES", "USE_"},
    {"v_jump_dummy", "generated source"},
    {"int", "keyword"},
    {"and", "alternative token"},
    {"main", "main"},
    {"OnOk", nullptr},
    {"OnQuit", nullptr},
};

const std::vector<NameCase> COMPARE_FUNCTIONS = {
    {"strcmp", "name of the C and C++ library"},  {"qsort", "name of the C and C++ library"},
    {"stdout", "macro of the C and C++ library"}, {"UI_COMPARE", "library's own name"},
    {"Q_ORDER", "library's prefix Q_"},           {"CompareRows", nullptr},
};

// Object names: the store writes each as a constant of its name in capitals.
const std::vector<NameCase> OBJECT_NAMES = {
    {"eof", "macro of the C and C++ library"}, // EOF
    {"NULL", "macro of the C and C++ library"},
    {"BUFSIZ", "macro of the C and C++ library"},
    {"EINTR", "macro of the C and C++ library"},
    {"INT_MAX", "macro of the C and C++ library"},
    {"FILE", "name of the C and C++ library"},
    {"ID_BUTTON", "library's own name"},
    {"EV_EXIT", "library's own name"},
    {"ST_CURRENT", "library's own name"},
    {"UI_ITEM", "library's own name"},
    {"ID_MINE", "library's prefix ID_"},
    {"USE_NAMES", "USE_"},
    {"printf", nullptr}, // PRINTF
    {"errno", nullptr},  // ERRNO
    {"OK_BUTTON", nullptr},
};

// Help contexts and message-table constants, as the help and message editors write them.
const std::vector<NameCase> HELP_CONTEXTS = {
    {"NULL", "macro of the C and C++ library"},  {"errno", "macro of the C and C++ library"},
    {"printf", "name of the C and C++ library"}, {"std", "namespace of the C and C++ library"},
    {"EV_HELP", "library's own name"},           {"HELP_KEYS", nullptr},
};
const std::vector<NameCase> MESSAGE_CONSTANTS = {
    {"assert", "macro of the C and C++ library"},
    {"stderr", "macro of the C and C++ library"},
    {"ID_END", "library's own name"},
    {"MSG_HELLO", nullptr},
};

// Derived classes: the first gives the constant ID_BUTTON, the library's.
const std::vector<NameCase> DERIVED_CLASSES = {
    {"BUTTON", "ID_BUTTON, which is the library's own name"},
    {"printf", "name of the C and C++ library"},
    {"UIW_MINE", "library's prefix UIW_"},
};

std::string ConstantLine(const std::string& name, int value, const char* comment) {
    char line[128];
    std::snprintf(line, sizeof line, "const VSK_NUMBERID %-32s = 0x%04X;%s%s", name.c_str(), value,
                  comment ? "\t// " : "", comment ? comment : "");
    return line;
}

std::string Capitals(std::string name) {
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// The refusal that names `name` in quotes, or "".
std::string RefusalOf(const std::vector<std::string>& refusals, const std::string& name) {
    for (const std::string& refusal : refusals)
        if (refusal.find("\"" + name + "\"") != std::string::npos)
            return refusal;
    return "";
}

TEST(GeneratedSource, NamesTheHeadersTakeAreRefusedAndTheRestCompiles) {
    DesignerTempDir dir;
    std::vector<std::string> refusals;
    {
        VSK_STORAGE storage((dir / "demo.dat").c_str(), STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(storage.error, 0);
        std::vector<UI_ITEM> table = VSK_CopyObjectTable();
        std::int32_t number = DGN_CODE_GENERATOR::FIRST_DERIVED_CLASS;
        for (const NameCase& c : DERIVED_CLASSES)
            table.insert(table.end() - 1, {number++, VSK_VOIDF(UIW_BUTTON::New), c.name, 0});
        {
            UIW_WINDOW window(0, 0, 40, 10);
            std::uint16_t objectNumber = 1;
            for (const NameCase& c : USER_FUNCTIONS) {
                auto* object = new UI_WINDOW_OBJECT(1, 1, 10, 1, OF_NO_FLAGS, AF_NO_FLAGS);
                object->SetCallbackName(c.name);
                window.AddObject(object);
            }
            for (const NameCase& c : COMPARE_FUNCTIONS) {
                auto* list = new UIW_WINDOW(1, 1, 10, 2);
                list->SetCompareName(c.name);
                window.AddObject(list);
            }
            for (const NameCase& c : OBJECT_NAMES) {
                auto* object = new UI_WINDOW_OBJECT(1, 1, 10, 1, OF_NO_FLAGS, AF_NO_FLAGS);
                object->StringID(c.name);
                object->NumberID(objectNumber++);
                window.AddObject(object);
            }
            ASSERT_EQ(window.StoreRecord("NAMES", &storage, nullptr, table.data(), nullptr), 0);
        }
        {
            // A window's name reaches the C++ only after USE_, where any name will do.
            UIW_WINDOW window(0, 0, 40, 10);
            auto* object = new UI_WINDOW_OBJECT(1, 1, 10, 1, OF_NO_FLAGS, AF_NO_FLAGS);
            object->StringID("IN_ERRNO");
            object->NumberID(20);
            window.AddObject(object);
            ASSERT_EQ(window.StoreRecord("errno", &storage, nullptr, table.data(), nullptr), 0);
        }
        std::vector<std::string> help, messages;
        int value = 1;
        for (const NameCase& c : HELP_CONTEXTS)
            help.push_back(ConstantLine(c.name, value++, "A title"));
        for (const NameCase& c : MESSAGE_CONSTANTS)
            messages.push_back(ConstantLine(c.name, value++, nullptr));
        help.push_back("");
        messages.push_back("");
        PutStrings(storage, "~UI_HPP~HELP_CONTEXTS", help);
        PutStrings(storage, "~UI_HPP~MESSAGES", messages);
        PutWindowCode(storage, "DERIVED", {}, {}, {3500, 3501, 3502});

        DGN_CODE_GENERATOR generator(&storage, table.data(),
                                     DGN_CODE_GENERATOR::OutputBaseOf(storage));
        ASSERT_EQ(generator.GenerateSource(1), 1) << generator.ErrorText();
        refusals = generator.Refusals();
        ASSERT_EQ(generator.GenerateHeader(1), 1) << generator.ErrorText();
        refusals.insert(refusals.end(), generator.Refusals().begin(), generator.Refusals().end());
        ASSERT_EQ(storage.Save(0), 0);
    }

    // Every bad name is reported with its reason; no good one is.
    const std::string source = ReadWholeFile(dir / "demo.cpp");
    const std::string header = ReadWholeFile(dir / "demo.hpp");
    // `kept` is the text that shows a good name in the file.
    const auto expect = [&](const NameCase& c, const std::string& name, const std::string& file,
                            const std::string& kept) {
        const std::string refusal = RefusalOf(refusals, name);
        if (c.reason) {
            EXPECT_NE(refusal.find(c.reason), std::string::npos)
                << name << " must be refused for: " << c.reason << "; reported: " << refusal;
        } else {
            EXPECT_EQ(refusal, "") << name;
            EXPECT_NE(file.find(kept), std::string::npos) << name;
        }
    };
    for (const auto* list : {&USER_FUNCTIONS, &COMPARE_FUNCTIONS})
        for (const NameCase& c : *list)
            expect(c, c.name, source, std::string(" _vsk_") + c.name + "[] = ");
    for (const NameCase& c : OBJECT_NAMES)
        expect(c, Capitals(c.name), header, "const VSK_NUMBERID " + Capitals(c.name) + " ");
    for (const auto* list : {&HELP_CONTEXTS, &MESSAGE_CONSTANTS})
        for (const NameCase& c : *list)
            expect(c, c.name, header, std::string("const VSK_NUMBERID ") + c.name + " ");
    for (const NameCase& c : DERIVED_CLASSES)
        expect(c, c.name, source, "");

    // The application defines the functions that were kept, enables every section and checks
    // each constant kept; it prints the names its user table holds.
    std::string application = "#define USE_NAMES\n#define USE_errno\n#define USE_HELP_CONTEXTS\n"
                              "#define USE_MESSAGES\n#define USE_DERIVED_OBJECTS\n"
                              "#include <ui_win.hpp>\n#include \"demo.hpp\"\n#include <cstdio>\n";
    std::string expectedTable;
    for (const NameCase& c : USER_FUNCTIONS)
        if (!c.reason) {
            application += std::string("EVENT_TYPE ") + c.name +
                           "(UI_WINDOW_OBJECT *, UI_EVENT &, EVENT_TYPE) { return 0; }\n";
            expectedTable += std::string(c.name) + "\n";
        }
    for (const NameCase& c : COMPARE_FUNCTIONS)
        if (!c.reason) {
            application += std::string("int ") + c.name + "(void *, void *) { return 0; }\n";
            expectedTable += std::string(c.name) + "\n";
        }
    for (const NameCase& c : OBJECT_NAMES)
        if (!c.reason)
            application += "static_assert(sizeof " + Capitals(c.name) + " == 2);\n";
    application += "static_assert(HELP_KEYS == 6 && MSG_HELLO == 10 && IN_ERRNO == 20);\n"
                   "int main() {\n"
                   "    for (UI_ITEM *row = UI_WINDOW_OBJECT::userTable; row->value != ID_END; "
                   "++row)\n"
                   "        std::printf(\"%s\\n\", row->text);\n"
                   "    return 0;\n"
                   "}\n";
    EXPECT_EQ(CompileAndRunGenerated(dir, application.c_str()), expectedTable);
}

} // namespace
