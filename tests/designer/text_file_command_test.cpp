// `vesk export` and `vesk import`: the texts of a resource file out to a text file and back,
// in ISO 8859-1 or UTF-8, and a text file that is refused leaving the resource file alone;
// window texts give and take the same bytes as the designer's window export and import.
#include "designer_test_support.hpp"
#include "main_window_fixture.hpp"

#include "controls/controls.hpp"
#include "designer/window/designer_tables.hpp"
#include "designer/window_editor/window_text_port.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Runs the real command line tool as a separate program on a resource file made fresh for each
// test, and checks exit status, error text and the bytes of the files it leaves.
class TextFileCommand : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(VESK_TOOL)) << "build the vesk target first";
        std::filesystem::create_directory(dir / "work");
        VSK_STORAGE storage(resource.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        // A message table as StoreTable writes it: a count, then number, name and text.
        MakeParents(storage, "~UI_MESSAGE~MSG_TABLE");
        VSK_STORAGE_OBJECT table(&storage, "~UI_MESSAGE~MSG_TABLE", 4100,
                                 STORAGE_WRITE | STORAGE_CREATE);
        // The count must match the entries written after it, here two groups of number, name and
        // text.
        table.WriteUInt16(2);
        table.WriteInt16(1);
        table.WriteString("MSG_HELLO");
        table.WriteString("Gr\xFC\xDF \"Gott\"");
        table.WriteInt16(2);
        table.WriteString("MSG_BYE");
        table.WriteString("Bye");
        PutStrings(storage, "~UI_HELP~HELP_MAIN", {"Main", "See\r\nthis."});
        // The data must be on disk before a test starts the tool, which opens the file by its
        // path. The storage object itself ends with this function.
        ASSERT_EQ(storage.Save(0), 0);
    }

    // The words are taken by value because the program's path is put in front of them. The tool
    // runs in a folder of its own, so the tests pass it full paths.
    RunResult Vesk(std::vector<std::string> words) {
        words.insert(words.begin(), VESK_TOOL);
        return RunProgram(words, dir / "work");
    }

    static void WriteFile(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the tool reads it. Binary mode keeps the line ends as given.
        std::ofstream(name, std::ios::binary) << bytes;
    }

    // Declared before the two paths because members are initialised in this order and both paths
    // are built from it.
    DesignerTempDir dir;
    const std::string resource = dir / "Texts.dat";
    const std::string text = dir / "texts.txt";
};

TEST_F(TextFileCommand, ExportEditImport) {
    RunResult result = Vesk({"export", resource, text});
    ASSERT_EQ(result.status, 0) << result.err;
    // Without a switch only the message table is written, although the file holds a help text too.
    // Bytes stay ISO 8859-1, lines end in CR LF, and a quote inside a text gets a backslash.
    const std::string exported = "MSG_TABLE\r\n{\r\n"
                                 "    MSG_HELLO = \"Gr\xFC\xDF \\\"Gott\\\"\"\r\n"
                                 "    MSG_BYE = \"Bye\"\r\n"
                                 "}\r\n\r\n";
    EXPECT_EQ(ReadWholeFile(text), exported);

    result = Vesk({"export", resource, text, "--help-contexts", "--utf8"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The UTF-8 mark EF BB BF comes first. A line break inside a help text is written as a
    // backslash before the line end, which tells it from the break that ends the text's last line.
    EXPECT_EQ(ReadWholeFile(text), "\xEF\xBB\xBF--- HELP_MAIN\r\nMain\r\nSee\\\r\nthis.\r\n");

    // A translator's UTF-8 file changes one text; the rest stays as it was.
    WriteFile(text, "MSG_TABLE\n{\n    MSG_BYE = \"Tsch\xC3\xBC\xC3\x9F\"\n}\n");
    // The file has neither a UTF-8 mark nor CR LF line ends, and both are accepted: C3 BC and C3
    // 9F are stored as the single bytes FC and DF. MSG_HELLO is not named in the file and keeps
    // its text.
    result = Vesk({"import", resource, text});
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(Vesk({"export", resource, text}).status, 0);
    EXPECT_EQ(ReadWholeFile(text), "MSG_TABLE\r\n{\r\n"
                                   "    MSG_HELLO = \"Gr\xFC\xDF \\\"Gott\\\"\"\r\n"
                                   "    MSG_BYE = \"Tsch\xFC\xDF\"\r\n"
                                   "}\r\n\r\n");

    WriteFile(text, "--- HELP_MAIN\nMain page\nSee\\\nthis.\n--- HELP_NEW\nNew\n\n");
    // No switch is needed to import help texts. HELP_MAIN is replaced and HELP_NEW, which the
    // resource file did not have, is added with its empty last line.
    ASSERT_EQ(Vesk({"import", resource, text}).status, 0);
    ASSERT_EQ(Vesk({"export", resource, text, "--help-contexts"}).status, 0);
    EXPECT_EQ(ReadWholeFile(text), "--- HELP_MAIN\r\nMain page\r\nSee\\\r\nthis.\r\n"
                                   "--- HELP_NEW\r\nNew\r\n\r\n");
}

TEST_F(TextFileCommand, RefusedFilesChangeNothing) {
    const std::string before = ReadWholeFile(resource);
    // The first file fails on a character, the second on a name: a tilde separates the parts of an
    // object's path, as in ~UI_MESSAGE~MSG_TABLE, so a table name cannot contain one.
    const struct {
        std::string file;
        std::string error;
    } cases[] = {
        {"MSG_TABLE\n{\n    MSG_BYE = \"5 \xE2\x82\xAC\"\n}\n",
         ": line 3: the character U+20AC is not in ISO 8859-1, so no text can hold it\n"},
        {"a~b\n{\n}\n", ": the table name \"a~b\" cannot name an object (1 to 64 characters "
                        "without ~ / \\ : or NUL); " +
                            resource + " is unchanged\n"},
    };
    for (const auto& c : cases) {
        WriteFile(text, c.file);
        const RunResult result = Vesk({"import", resource, text});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "vesk: " + text + c.error);
        // Compared inside EXPECT_TRUE, so a failure does not print the whole binary file.
        EXPECT_TRUE(ReadWholeFile(resource) == before);
    }
    // Two kinds of text asked for at once are refused, and no output file is left behind.
    const RunResult both = Vesk({"export", resource, dir / "w.txt", "--windows", "--messages"});
    EXPECT_EQ(both.status, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "w.txt"));
    WriteFile(text, "MAIN\n{\n}\n");
    // SetUp stores no windows, and this test does not call StoreWindows, so there is nothing to
    // import into.
    const RunResult windows = Vesk({"import", resource, text, "--windows"});
    EXPECT_EQ(windows.status, 1);
    EXPECT_EQ(windows.err, "vesk: " + text + ": the resource file has no windows; " + resource +
                               " is unchanged\n");
    EXPECT_TRUE(ReadWholeFile(resource) == before);
}

// ---- window texts

// MAIN (main_window_fixture.hpp) and SECOND with a string field that names a user function,
// stored with the designer's object table as the window editor stores them.
void StoreWindows(const std::string& file) {
    // Opened without STORAGE_CREATE: the windows are added to the file that SetUp has already
    // saved.
    VSK_STORAGE storage(file.c_str(), STORAGE_WRITE);
    UI_ITEM* objects = DGN_DesignerObjectTable();
    StoreMainWindow(storage, objects);
    {
        UIW_WINDOW window(0, 0, 30, 6);
        window.AddObject(new UIW_TITLE("Zweite \xC4nderung"));
        auto* field = new UIW_STRING(1, 1, 20, "caf\xE9", 40);
        field->StringID("FIELD_TEXT");
        // The function name makes the store write the ~UI_CPP~SECOND~USER_FUNCTION object, which
        // the import test compares.
        field->SetCallbackName("CheckText");
        window.AddObject(field);
        ASSERT_EQ(window.StoreRecord("SECOND", &storage, nullptr, objects, nullptr), 0);
    }
    ASSERT_EQ(storage.Save(0), 0);
}

TEST_F(TextFileCommand, WindowTextsAreTheDesignersExport) {
    StoreWindows(resource);
    const RunResult result = Vesk({"export", resource, text, "--windows"});
    ASSERT_EQ(result.status, 0) << result.err;

    // The designer's export of every window, in the order the tool takes them.
    const std::string designer = dir / "designer.txt";
    {
        VSK_STORAGE file(resource.c_str(), STORAGE_READ);
        DGN_WINDOW_EXPORT exporter;
        ASSERT_TRUE(exporter.Begin(designer, file).ok);
        for (const char* name : {"MAIN", "SECOND"})
            EXPECT_TRUE(
                exporter
                    .ExportWindow(file, name, DGN_DesignerObjectTable(), DGN_DesignerUserTable())
                    .ok);
        ASSERT_TRUE(exporter.End().ok);
    }
    // The first check ties the tool to the designer's exporter; the second pins the text itself,
    // so a change made to both alike is still noticed.
    EXPECT_EQ(ReadWholeFile(text), ReadWholeFile(designer));
    EXPECT_EQ(ReadWholeFile(text), MAIN_WINDOW_TEXTS + "SECOND = \"Zweite \xC4nderung\"\r\n"
                                                       "{\r\n"
                                                       "    FIELD_TEXT = \"caf\xE9\"\r\n"
                                                       "}\r\n"
                                                       "\r\n");
}

TEST_F(TextFileCommand, WindowTextsImportAsTheDesignerImportsThem) {
    StoreWindows(resource);
    const std::string designerFile = dir / "designer.dat";
    // Copied before the tool's import, so the tool and the designer's importer start from the same
    // bytes.
    std::filesystem::copy_file(resource, designerFile);
    // A translator's UTF-8 file: two texts of MAIN change, SECOND keeps its own, and a window
    // the file lacks is skipped.
    WriteFile(text, "\xEF\xBB\xBFMAIN = \"Titel\"\n{\n    GROUP_1\n    {\n"
                    "        FIELD_NAME = \"Gr\xC3\xB6\xC3\x9F"
                    "e:\"\n    }\n}\n"
                    "SECOND\n{\n}\nNOWHERE\n{\n    X = \"y\"\n}\n");
    const RunResult result = Vesk({"import", resource, text, "--windows"});
    // A window that cannot be loaded is only a warning: the exit status stays 0 and the other
    // windows are imported.
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "vesk: " + text + ": the window NOWHERE cannot be loaded from " +
                              resource + "; its texts are left out\n");
    {
        VSK_STORAGE file(designerFile.c_str(), STORAGE_WRITE);
        const DGN_WINDOW_TEXT_IMPORT imported = DGN_ImportWindowTextFile(
            file, text, DGN_DesignerObjectTable(), DGN_DesignerUserTable());
        EXPECT_EQ(imported.error, "");
        EXPECT_EQ(imported.missing, std::vector<std::string>{"NOWHERE"});
        // Saved before the two files are opened again for the comparison below.
        ASSERT_EQ(file.Save(0), 0);
    }
    VSK_STORAGE_READ_ONLY tool(resource.c_str()), designer(designerFile.c_str());
    // The windows and what a store writes beside them for the code generator.
    for (const char* object :
         {"~UIW_WINDOW~MAIN", "~UIW_WINDOW~SECOND", "~UI_HPP~MAIN", "~UI_CPP~SECOND~USER_FUNCTION"})
        EXPECT_EQ(ObjectBytes(tool, object), ObjectBytes(designer, object)) << object;
    // Two missing objects could compare equal as well, so this makes sure that there was something
    // to compare.
    EXPECT_FALSE(ObjectBytes(tool, "~UI_CPP~SECOND~USER_FUNCTION").empty());
    // Texts that the import file did not name survive: BUTTON_OK in MAIN, and in SECOND, listed
    // there with empty braces, both the title and FIELD_TEXT.
    ASSERT_EQ(Vesk({"export", resource, text, "--windows"}).status, 0);
    // Each window the text names was stored again, in the text's order.
    EXPECT_EQ(ReadWholeFile(text), "MAIN = \"Titel\"\r\n"
                                   "{\r\n"
                                   "    BUTTON_OK = \"~OK\"\r\n"
                                   "    GROUP_1\r\n"
                                   "    {\r\n"
                                   "        FIELD_NAME = \"Gr\xF6\xDF"
                                   "e:\"\r\n"
                                   "    }\r\n"
                                   "}\r\n"
                                   "\r\n"
                                   "SECOND = \"Zweite \xC4nderung\"\r\n"
                                   "{\r\n"
                                   "    FIELD_TEXT = \"caf\xE9\"\r\n"
                                   "}\r\n"
                                   "\r\n");
}

} // namespace
