// `vesk export` and `vesk import`: the texts of a resource file out to a text file and back,
// in ISO 8859-1 or UTF-8, and a text file that is refused leaving the resource file alone.
#include "designer_test_support.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace {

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
        table.WriteUInt16(2);
        table.WriteInt16(1);
        table.WriteString("MSG_HELLO");
        table.WriteString("Gr\xFC\xDF \"Gott\"");
        table.WriteInt16(2);
        table.WriteString("MSG_BYE");
        table.WriteString("Bye");
        PutStrings(storage, "~UI_HELP~HELP_MAIN", {"Main", "See\r\nthis."});
        ASSERT_EQ(storage.Save(0), 0);
    }

    RunResult Vesk(std::vector<std::string> words) {
        words.insert(words.begin(), VESK_TOOL);
        return RunProgram(words, dir / "work");
    }

    static void WriteFile(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }

    DesignerTempDir dir;
    const std::string resource = dir / "Texts.dat";
    const std::string text = dir / "texts.txt";
};

TEST_F(TextFileCommand, ExportEditImport) {
    RunResult result = Vesk({"export", resource, text});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string exported = "MSG_TABLE\r\n{\r\n"
                                 "    MSG_HELLO = \"Gr\xFC\xDF \\\"Gott\\\"\"\r\n"
                                 "    MSG_BYE = \"Bye\"\r\n"
                                 "}\r\n\r\n";
    EXPECT_EQ(ReadWholeFile(text), exported);

    result = Vesk({"export", resource, text, "--help-contexts", "--utf8"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(ReadWholeFile(text), "\xEF\xBB\xBF--- HELP_MAIN\r\nMain\r\nSee\\\r\nthis.\r\n");

    // A translator's UTF-8 file changes one text; the rest stays as it was.
    WriteFile(text, "MSG_TABLE\n{\n    MSG_BYE = \"Tsch\xC3\xBC\xC3\x9F\"\n}\n");
    result = Vesk({"import", resource, text});
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(Vesk({"export", resource, text}).status, 0);
    EXPECT_EQ(ReadWholeFile(text), "MSG_TABLE\r\n{\r\n"
                                   "    MSG_HELLO = \"Gr\xFC\xDF \\\"Gott\\\"\"\r\n"
                                   "    MSG_BYE = \"Tsch\xFC\xDF\"\r\n"
                                   "}\r\n\r\n");

    WriteFile(text, "--- HELP_MAIN\nMain page\nSee\\\nthis.\n--- HELP_NEW\nNew\n\n");
    ASSERT_EQ(Vesk({"import", resource, text}).status, 0);
    ASSERT_EQ(Vesk({"export", resource, text, "--help-contexts"}).status, 0);
    EXPECT_EQ(ReadWholeFile(text), "--- HELP_MAIN\r\nMain page\r\nSee\\\r\nthis.\r\n"
                                   "--- HELP_NEW\r\nNew\r\n\r\n");
}

TEST_F(TextFileCommand, RefusedFilesChangeNothing) {
    const std::string before = ReadWholeFile(resource);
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
        EXPECT_TRUE(ReadWholeFile(resource) == before);
    }
    const RunResult windows = Vesk({"export", resource, dir / "w.txt", "--windows"});
    EXPECT_EQ(windows.status, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "w.txt"));
}

} // namespace
