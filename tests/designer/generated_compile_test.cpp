// Generated source and header, compiled and linked as an application's build does: this
// build's compiler with warnings as errors, this build's libraries, and a small application
// that defines the user functions and loads the stored windows through the generated tables.
// The resource file holds real windows of the library's classes and, beside them, what a
// hostile file could hold; every section of the header is compiled.
#include "designer/files/code_generator.hpp"

#include "controls/ui_win.hpp"
#include "designer_test_support.hpp"

#include <gtest/gtest.h>

namespace {

// The application: its user functions (one named like the C library's abort, one compare
// function named like its remove), and a main that loads MAIN through the generated tables
// and calls each object's user function. Exit status 0 when everything was found.
const char APPLICATION[] = R"(#define USE_MAIN
#define USE_SECOND
#define USE_HOSTILE
#include <ui_win.hpp>
#include "demo.hpp"

#include <cstdio>
#include <string>

EVENT_TYPE Exit(UI_WINDOW_OBJECT *, UI_EVENT &, EVENT_TYPE) { return 1001; }
EVENT_TYPE abort(UI_WINDOW_OBJECT *, UI_EVENT &, EVENT_TYPE) { return 1002; }
int remove(void *, void *) { return 0; }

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

// Compiles dir/demo.cpp with `application` into a program, as an application's build would,
// runs it with the resource file's path (dir/demo) and answers what it printed; "" after a
// failure, which is reported.
std::string CompileAndRun(const DesignerTempDir& dir, const char* application) {
    {
        std::ofstream out(dir / "application.cpp");
        out << application;
    }
    std::vector<std::string> compile{VESK_CXX_COMPILER};
    for (const std::string& word : LinesOf(VESK_GENERATED_COMPILE_ARGS))
        compile.push_back(word);
    compile.insert(compile.end(),
                   {"-Wall", "-Wextra", "-Werror", std::string("-I") + VESK_SOURCE_DIR,
                    std::string("-I") + VESK_UMBRELLA_DIR, dir / "demo.cpp",
                    dir / "application.cpp"});
    for (const std::string& word : LinesOf(VESK_GENERATED_LINK_ARGS))
        compile.push_back(word);
    compile.insert(compile.end(), {"-o", dir / "application"});
    const RunResult built = RunProgram(compile, dir.path);
    if (built.status != 0) {
        ADD_FAILURE() << built.err << "\n---- demo.cpp\n"
                      << ReadWholeFile(dir / "demo.cpp") << "\n---- demo.hpp\n"
                      << ReadWholeFile(dir / "demo.hpp");
        return "";
    }
    const RunResult ran = RunProgram({dir / "application", dir / "demo"}, dir.path);
    EXPECT_EQ(ran.status, 0) << ran.out << ran.err;
    return ran.out;
}

// The resource file: MAIN (a window with a child window and a plain object, each with a user
// function, and a compare function), SECOND (a geometry manager and the same user function in
// other case), and hostile objects beside them.
void BuildResourceFile(VSK_STORAGE& storage) {
    auto table = VSK_CopyObjectTable();
    {
        UIW_WINDOW window(0, 0, 40, 10);
        window.SetCompareName("remove");
        auto* ok = new UIW_WINDOW(1, 1, 10, 2);
        ok->StringID("OK_BUTTON");
        ok->NumberID(3);
        ok->SetCallbackName("Exit");
        auto* close = new UI_WINDOW_OBJECT(1, 4, 10, 1, OF_NO_FLAGS, AF_NO_FLAGS);
        close->StringID("CLOSE_BOX");
        close->NumberID(4);
        close->SetCallbackName("abort");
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
        EXPECT_EQ(generator.UserFunctions(), (std::vector<std::string>{"Exit", "abort"}));
        EXPECT_EQ(generator.CompareFunctions(), (std::vector<std::string>{"remove"}));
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

    EXPECT_EQ(CompileAndRun(dir, APPLICATION), "loaded\n");
}

TEST(GeneratedSource, AFileWithoutWindowsCompilesToo) {
    DesignerTempDir dir;
    {
        VSK_STORAGE storage((dir / "demo.dat").c_str(), STORAGE_WRITE | STORAGE_CREATE);
        DGN_CODE_GENERATOR generator(&storage, VSK_LibraryObjectTable(), dir / "demo");
        ASSERT_EQ(generator.GenerateSource(1), 1) << generator.ErrorText();
        ASSERT_EQ(generator.GenerateHeader(1), 1) << generator.ErrorText();
    }
    EXPECT_EQ(CompileAndRun(dir, EMPTY_APPLICATION), "empty\n");
}

} // namespace
