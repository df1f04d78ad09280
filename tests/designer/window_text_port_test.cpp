// Window texts to and from text files: the block an exported window gives, byte for byte; an
// import that changes only the texts it names; and the export of windows into a text file or
// another resource file, written only when the export ends.
#include "designer/window_editor/window_text_port.hpp"

#include "controls/controls.hpp"
#include "controls/object_table.hpp"

#include "designer_test_support.hpp"
#include "main_window_fixture.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Exercises texts leaving and entering a stored window. Each test that needs a window puts the
// same main window into a fresh storage, runs an export or import on it, then judges the outcome
// by exporting the texts again, by comparing the stored object's raw bytes, or by reading the
// written file. The exporter tests follow a fixed order: Begin picks the target, ExportWindow adds
// windows, and End writes the file.
const std::vector<UI_ITEM> TABLE = VSK_CopyObjectTable();

// The calls under test take a non-const table pointer, so the cast is made once here. The copy is
// shared by all the tests, so a write through this pointer would carry over into later ones.
UI_ITEM* Table() {
    return const_cast<UI_ITEM*>(TABLE.data());
}

void StoreMain(VSK_STORAGE& storage) {
    StoreMainWindow(storage, Table());
}

// EXPECT rather than ASSERT, because gtest's ASSERT macros can't be used in a function that
// returns a value. A failed export is reported under the window's name and the caller still gets
// whatever text there is.
std::string Texts(VSK_STORAGE_READ_ONLY& storage, const char* name) {
    std::string out;
    EXPECT_TRUE(DGN_ExportWindowText(storage, name, Table(), nullptr, out)) << name;
    return out;
}

const std::string& MAIN_BLOCK = MAIN_WINDOW_TEXTS;

} // namespace

TEST(WindowTextPort, ExportsAWindowsTexts) {
    MemoryStorage storage;
    StoreMain(storage);
    EXPECT_EQ(Texts(storage, "MAIN"), MAIN_BLOCK);
    std::string out;
    // A window is exported by its bare name. An unknown name and the full name under which the
    // object is stored are both refused, and neither adds anything to the output.
    EXPECT_FALSE(DGN_ExportWindowText(storage, "NOWHERE", Table(), nullptr, out));
    EXPECT_FALSE(DGN_ExportWindowText(storage, "~UIW_WINDOW~MAIN", Table(), nullptr, out));
    EXPECT_TRUE(out.empty());
}

TEST(WindowTextPort, ImportsOnlyTheTextsItNames) {
    MemoryStorage storage;
    StoreMain(storage);
    // The input mixes a title, a known object, an unknown object, a group without a text and a
    // window that isn't stored, so a single import covers what is applied and what is passed over.
    const DGN_WINDOW_TEXT_IMPORT result = DGN_ImportWindowTexts(storage,
                                                                "MAIN = \"Haupt\"\n"
                                                                "{\n"
                                                                "    BUTTON_OK = \"~Ja\"\n"
                                                                "    NO_SUCH_OBJECT = \"ignored\"\n"
                                                                "    GROUP_1\n"
                                                                "    {\n"
                                                                "    }\n"
                                                                "}\n"
                                                                "\n"
                                                                "OTHER = \"Missing\"\n"
                                                                "{\n"
                                                                "    FIELD = \"x\"\n"
                                                                "}\n",
                                                                Table(), nullptr);
    EXPECT_EQ(result.error, "");
    // A window that isn't stored is listed as missing, but is no error as long as another one was
    // found.
    EXPECT_EQ(result.windows, std::vector<std::string>{"MAIN"});
    EXPECT_EQ(result.missing, std::vector<std::string>{"OTHER"});
    // The two are the window's title and BUTTON_OK. NO_SUCH_OBJECT, the bare GROUP_1 and the texts
    // under OTHER don't count.
    EXPECT_EQ(result.texts, 2);
    // FIELD_NAME keeps its text because the imported group left it out. Lines end in CR LF
    // although the input used LF alone.
    EXPECT_EQ(Texts(storage, "MAIN"), "MAIN = \"Haupt\"\r\n"
                                      "{\r\n"
                                      "    BUTTON_OK = \"~Ja\"\r\n"
                                      "    GROUP_1\r\n"
                                      "    {\r\n"
                                      "        FIELD_NAME = \"Name:\"\r\n"
                                      "    }\r\n"
                                      "}\r\n"
                                      "\r\n");
}

TEST(WindowTextPort, AnExportedBlockImportsBackUnchanged) {
    MemoryStorage storage;
    StoreMain(storage);
    // Comparing the stored bytes also catches changes that an export of the texts would not show.
    const std::vector<std::uint8_t> before = ObjectBytes(storage, "~UIW_WINDOW~MAIN");
    const DGN_WINDOW_TEXT_IMPORT result =
        DGN_ImportWindowTexts(storage, Texts(storage, "MAIN"), Table(), nullptr);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(ObjectBytes(storage, "~UIW_WINDOW~MAIN"), before);
}

TEST(WindowTextPort, AFileWithoutWindowsOrATextThatCannotBeReadChangesNothing) {
    MemoryStorage empty;
    // The storage is empty, so the only window named can't be found. Unlike a partly matched
    // import, this one reports an error.
    const DGN_WINDOW_TEXT_IMPORT none =
        DGN_ImportWindowTexts(empty, "MAIN\n{\n}\n", Table(), nullptr);
    EXPECT_FALSE(none.error.empty());
    EXPECT_TRUE(none.windows.empty());

    DesignerTempDir dir;
    MemoryStorage storage;
    StoreMain(storage);
    const std::vector<std::uint8_t> before = ObjectBytes(storage, "~UIW_WINDOW~MAIN");
    // The first content is valid UTF-8, but its euro sign, U+20AC, has no place in Latin-1, while
    // the é before it would fit as E9. The empty string selects the round with a missing file.
    for (const std::string& bytes :
         {std::string("\xEF\xBB\xBFMAIN = \"\xC3\xA9\xE2\x82\xAC\"\n"), std::string()}) {
        const std::string name = dir / "texts.txt";
        {
            // The inner scope closes the stream, so the bytes are on disk before the import opens
            // the file.
            std::ofstream out(name, std::ios::binary);
            out << bytes;
        }
        const DGN_WINDOW_TEXT_IMPORT result = DGN_ImportWindowTextFile(
            storage, bytes.empty() ? dir / "missing.txt" : name, Table(), nullptr);
        EXPECT_FALSE(result.error.empty());
        EXPECT_EQ(ObjectBytes(storage, "~UIW_WINDOW~MAIN"), before);
    }
}

TEST(WindowTextPort, ATextFileOfUtf8IsReadAsLatin1) {
    DesignerTempDir dir;
    MemoryStorage storage;
    StoreMain(storage);
    // The upper-case extension checks that a text file is recognized whatever the case of its
    // ending.
    const std::string name = dir / "texts.TXT";
    {
        std::ofstream out(name, std::ios::binary);
        out << "\xEF\xBB\xBFMAIN = \"Fen\xC3\xAAtre\"\r\n{\r\n}\r\n";
    }
    EXPECT_TRUE(DGN_IsTextFileName(name));
    const DGN_WINDOW_TEXT_IMPORT result = DGN_ImportWindowTextFile(storage, name, Table(), nullptr);
    EXPECT_EQ(result.error, "");
    // Sixteen characters reach exactly to the closing quote, provided that ê has shrunk from the
    // two bytes C3 AA to the single byte EA. The byte order mark must not become part of the
    // window's name.
    EXPECT_EQ(Texts(storage, "MAIN").substr(0, 16), "MAIN = \"Fen\xEAtre\"");
}

TEST(WindowTextPort, AnExportToATextFileIsWrittenWhenItEnds) {
    DesignerTempDir dir;
    VSK_STORAGE current((dir / "current.dat").c_str(), STORAGE_WRITE | STORAGE_CREATE);
    StoreMain(current);
    DGN_WINDOW_EXPORT exporter;
    const std::string target = dir / "out.txt";
    ASSERT_TRUE(exporter.Begin(target, current).ok);
    EXPECT_EQ(exporter.Target(), DGN_WINDOW_EXPORT::TARGET::TEXT);
    ASSERT_TRUE(exporter.ExportWindow(current, "MAIN", Table(), nullptr).ok);
    // A failed window doesn't spoil the export: End still succeeds and the file holds just the
    // MAIN block.
    EXPECT_FALSE(exporter.ExportWindow(current, "NOWHERE", Table(), nullptr).ok);
    EXPECT_FALSE(std::filesystem::exists(target));
    ASSERT_TRUE(exporter.End().ok);
    EXPECT_EQ(ReadWholeFile(target), MAIN_BLOCK);
    EXPECT_EQ(exporter.Target(), DGN_WINDOW_EXPORT::TARGET::NONE);
}

TEST(WindowTextPort, AnExportToAResourceFileCopiesTheWindow) {
    DesignerTempDir dir;
    const std::string currentName = dir / "current.dat";
    VSK_STORAGE current(currentName.c_str(), STORAGE_WRITE | STORAGE_CREATE);
    StoreMain(current);
    // Saved first, so that the current file exists on disk when it is offered as the target below.
    ASSERT_EQ(current.Save(0), 0);
    DGN_WINDOW_EXPORT exporter;
    // The storage being exported from can't be its own target. The refusal leaves the exporter
    // usable for the next Begin.
    EXPECT_FALSE(exporter.Begin(currentName, current).ok);

    const std::string target = dir / "copy.dat";
    ASSERT_TRUE(exporter.Begin(target, current).ok);
    EXPECT_EQ(exporter.Target(), DGN_WINDOW_EXPORT::TARGET::RESOURCE);
    int helpCopies = 0;
    // Copies nothing and only counts its calls, which shows whether an export got as far as the
    // help.
    const auto copyHelp = [&](UI_WINDOW_OBJECT&, VSK_STORAGE_READ_ONLY&, VSK_STORAGE&) {
        ++helpCopies;
    };
    // The target has no MAIN yet, so an empty question callback is enough here.
    ASSERT_TRUE(exporter.ExportWindow(current, "MAIN", Table(), nullptr, {}, copyHelp).ok);
    // A second export of the same name asks first; no answer keeps the target's window.
    int asked = 0;
    const auto refuse = [&](const char*) {
        ++asked;
        return false;
    };
    // Declining to replace the window is a normal outcome, so the result is still ok.
    ASSERT_TRUE(exporter.ExportWindow(current, "MAIN", Table(), nullptr, refuse, copyHelp).ok);
    EXPECT_EQ(asked, 1);
    // Still one, from the first export: the refused one must not copy help for a window it didn't
    // write.
    EXPECT_EQ(helpCopies, 1);
    ASSERT_TRUE(exporter.End().ok);

    // Reopened from disk after End, so the check covers what was really saved.
    VSK_STORAGE_READ_ONLY copy(target.c_str());
    ASSERT_EQ(copy.error, 0);
    EXPECT_EQ(Texts(copy, "MAIN"), MAIN_BLOCK);
}
