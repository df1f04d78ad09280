// What the text editors' tour (resources/tours/text-editors.script) leaves: the table and the
// help context in text-editors.dat as the person made them, the header declaring both, the
// two text files byte for byte what `vesk export` writes of the saved file, and a changed text
// in the exported file that `vesk import` brings back alone, with its quotes, line break and
// accented letters.
#include "tour.hpp"

#include "designer/help/help_store.hpp"
#include "designer/messages/message_store.hpp"

#include "storage/storage.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The tour played once per process in a folder of its own: ctest runs each test in a process of
// its own, and PlayTour's shared folder under build/tour/ would be emptied by one process while
// another plays in it. The script and the program are those PlayTour plays.
const TourRun& Tour() {
    static DesignerTempDir folder;
    static DesignerTempDir streams;
    static const TourRun run{
        folder.path,
        RunProgramIn(folder.path,
                     {VESK_DESIGNER, "--headless", "--script",
                      std::string(VESK_SOURCE_DIR) + "/resources/tours/text-editors.script",
                      "--screenshot", "end.png"},
                     streams.path)};
    return run;
}

std::string InTour(const std::string& name) {
    return Tour().folder + "/" + name;
}

} // namespace

TEST(TextEditorsTour, TheFileHoldsTheTableAndTheContextAsMade) {
    ASSERT_EQ(Tour().result.status, 0) << Tour().result.err;
    VSK_STORAGE_READ_ONLY file(InTour("text-editors.dat").c_str());
    ASSERT_EQ(file.error, 0);
    const auto table = DGN_LoadMessageTable(file, "MESSAGE_1");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->Count(), 3u);
    EXPECT_EQ(table->At(1).number, 2);
    EXPECT_EQ(table->At(1).constantName, "MSG_HELLO");
    EXPECT_EQ(table->At(1).text, "Hello, \"world\" \xE9");
    const auto context = DGN_LoadHelpContext(file, "HELP_1");
    ASSERT_TRUE(context);
    EXPECT_EQ(context->number, 1);
    EXPECT_EQ(context->title, "Saving your work");
    EXPECT_EQ(context->text, "File Save writes the tables and the help contexts into the file.\r\n"
                             "The header then declares their constants.");
    const std::string header = ReadWholeFile(InTour("text-editors.hpp"));
    EXPECT_NE(header.find("const VSK_NUMBERID MSG_HELLO                        = 0x0002;"),
              std::string::npos)
        << header;
    EXPECT_NE(header.find("const VSK_NUMBERID HELP_1                           = 0x0001; // "
                          "Saving your work"),
              std::string::npos)
        << header;
}

TEST(TextEditorsTour, TheExportedFilesAreWhatTheToolWrites) {
    ASSERT_EQ(Tour().result.status, 0) << Tour().result.err;
    DesignerTempDir scratch;
    for (const auto& [exported, option] :
         {std::pair<std::string, std::string>{"messages.txt", "--messages"},
          {"help.txt", "--help-contexts"}}) {
        const std::string out = scratch / exported;
        const RunResult tool = RunProgram(
            {VESK_TOOL, "export", InTour("text-editors.dat"), out, option}, scratch.path);
        ASSERT_EQ(tool.status, 0) << tool.err;
        EXPECT_EQ(ReadWholeFile(InTour(exported)), ReadWholeFile(out)) << exported;
    }
}

TEST(TextEditorsTour, ATextChangedInTheExportComesBackAlone) {
    ASSERT_EQ(Tour().result.status, 0) << Tour().result.err;
    DesignerTempDir scratch;
    const std::string copy = scratch / "copy.dat";
    std::filesystem::copy_file(InTour("text-editors.dat"), copy);
    std::string text = ReadWholeFile(InTour("messages.txt"));
    const std::string old = "    VMSG_3 = \"New message\"\r\n";
    const std::size_t at = text.find(old);
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, old.size(), "    VMSG_3 = \"Say \\\"\xE0 bient\xF4t\\\"\\r\\nand leave\"\r\n");
    {
        std::ofstream out(scratch / "changed.txt", std::ios::binary);
        out << text;
    }
    const RunResult tool =
        RunProgram({VESK_TOOL, "import", copy, scratch / "changed.txt"}, scratch.path);
    ASSERT_EQ(tool.status, 0) << tool.err;
    VSK_STORAGE_READ_ONLY before(InTour("text-editors.dat").c_str());
    VSK_STORAGE_READ_ONLY after(copy.c_str());
    const auto was = DGN_LoadMessageTable(before, "MESSAGE_1");
    const auto now = DGN_LoadMessageTable(after, "MESSAGE_1");
    ASSERT_TRUE(was && now);
    ASSERT_EQ(now->Count(), was->Count());
    for (std::size_t i = 0; i < now->Count(); ++i) {
        EXPECT_EQ(now->At(i).number, was->At(i).number);
        EXPECT_EQ(now->At(i).constantName, was->At(i).constantName);
        if (i != 2) {
            EXPECT_EQ(now->At(i).text, was->At(i).text) << i;
        }
    }
    EXPECT_EQ(now->At(2).text, "Say \"\xE0 bient\xF4t\"\r\nand leave");
    // Nothing else in the file moved.
    EXPECT_EQ(ObjectBytes(after, "~UI_HELP~HELP_1"), ObjectBytes(before, "~UI_HELP~HELP_1"));
}
