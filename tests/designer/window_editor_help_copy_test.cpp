// The help contexts of an imported window: copied into the receiving file under numbers above
// every context it holds, the objects renumbered, a context the source lacks dropped, and the
// source file left as it was.
#include "designer_test_support.hpp"

#include "controls/button.hpp"
#include "designer/window_editor/help_copy.hpp"
#include "framework/window.hpp"

#include <gtest/gtest.h>

namespace {

// A help object as the help editor stores one: its title and text.
void PutHelp(VSK_STORAGE& storage, const std::string& name, std::uint16_t number,
             const std::string& text) {
    // The source in the last test starts with no help directory, so the parents are made before
    // the object is opened.
    MakeParents(storage, "~UI_HELP~" + name);
    // The number is stored as the object's ID, which is what a window's helpTopic refers to and
    // what HelpBytes gives back.
    VSK_STORAGE_OBJECT stream(&storage, ("~UI_HELP~" + name).c_str(), number,
                              STORAGE_WRITE | STORAGE_CREATE);
    stream.WriteString(name.c_str());
    stream.WriteString(text.c_str());
}

// Returns the object's raw bytes and sets `number` to its ID. If the object can't be opened the
// result is empty and `number` keeps its earlier value, so check the bytes before relying on it.
std::string HelpBytes(VSK_STORAGE_READ_ONLY& storage, const std::string& name,
                      std::uint16_t* number) {
    VSK_STORAGE_OBJECT_READ_ONLY stream(&storage, ("~UI_HELP~" + name).c_str());
    if (stream.error)
        return "";
    *number = stream.objectID;
    // Comparing the whole stored object covers title and text together, and would show a piece
    // lost or repeated in a long copy.
    std::string bytes(stream.Size(), '\0');
    stream.ReadBytes(bytes.data(), 1, static_cast<int>(bytes.size()));
    return bytes;
}

// The numbers are chosen to tell renumbering from reuse: the source has 5 and 9, the target 1 and
// 7. Number 5 is free in the target, yet ORDER must still move above 7. `scratch` has to stay the
// first member, since the two paths are initialised from it.
struct HelpFiles {
    DesignerTempDir scratch;
    std::string sourceName = scratch / "source.dat";
    std::string targetName = scratch / "target.dat";

    HelpFiles() {
        VSK_STORAGE source(sourceName.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        source.MakeDirectory("~UIW_WINDOW");
        PutHelp(source, "ORDER", 5, std::string(3000, 'x')); // more than one copy piece
        PutHelp(source, "OTHER", 9, "other");
        // Both files are saved and their storages closed when the constructor ends, so a test can
        // open them again by name.
        source.Save(0);
        VSK_STORAGE target(targetName.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        target.MakeDirectory("~UIW_WINDOW");
        PutHelp(target, "MINE", 1, "mine");
        PutHelp(target, "LATER", 7, "later");
        target.Save(0);
    }
};

// The window and its first button share topic 5, the second button names a topic that doesn't
// exist, and the third uses 9. One Copy call must handle all three cases.
TEST(WindowEditorHelpCopy, ContextsTakeFreshNumbersAndTheSourceIsOnlyRead) {
    HelpFiles files;
    const std::string sourceBefore = ReadWholeFile(files.sourceName);
    UIW_WINDOW window(0, 0, 20, 5);
    window.helpTopic = 5;
    auto* first = new UIW_BUTTON(1, 1, 8, "One");
    first->helpTopic = 5;
    auto* missing = new UIW_BUTTON(1, 2, 8, "Two");
    missing->helpTopic = 4; // no such context in the source
    auto* other = new UIW_BUTTON(1, 3, 8, "Three");
    other->helpTopic = 9;
    window.AddObject(first);
    window.AddObject(missing);
    window.AddObject(other);
    {
        // The inner scope closes both storages before the source file is read again for the
        // comparison at the end.
        VSK_STORAGE_READ_ONLY source(files.sourceName.c_str());
        VSK_STORAGE target(files.targetName.c_str(), STORAGE_WRITE);
        DGN_HELP_COPY copy(source, target);
        // A topic missing from the source is no failure: Copy still returns 0, and only the object
        // that named it is reset to 0.
        EXPECT_EQ(copy.Copy(window), 0);
        // Above every number of the receiving file (7), one number per context.
        EXPECT_GT(window.helpTopic, 7);
        EXPECT_EQ(first->helpTopic, window.helpTopic);
        EXPECT_EQ(missing->helpTopic, 0);
        EXPECT_GT(other->helpTopic, 7);
        EXPECT_NE(other->helpTopic, window.helpTopic);

        std::uint16_t number = 0;
        // The target is read through its read-only interface while still open, so the copies are
        // checked without a Save in between.
        VSK_STORAGE_READ_ONLY& read = target;
        std::uint16_t sourceNumber = 0;
        EXPECT_EQ(HelpBytes(read, "ORDER", &number), HelpBytes(source, "ORDER", &sourceNumber));
        EXPECT_EQ(number, window.helpTopic);
        EXPECT_EQ(HelpBytes(read, "OTHER", &number), HelpBytes(source, "OTHER", &sourceNumber));
        EXPECT_EQ(number, other->helpTopic);
        // The receiving file's own contexts keep their numbers.
        EXPECT_FALSE(HelpBytes(read, "MINE", &number).empty());
        EXPECT_EQ(number, 1);
    }
    EXPECT_EQ(ReadWholeFile(files.sourceName), sourceBefore);
}

// The target is saved without any help directory, so there is no highest number to start from. The
// copy must still succeed and give ORDER a number other than 0, the value an object gets when its
// topic is dropped.
TEST(WindowEditorHelpCopy, AFileWithoutHelpGetsItsDirectory) {
    DesignerTempDir scratch;
    const std::string sourceName = scratch / "source.dat";
    const std::string targetName = scratch / "target.dat";
    {
        VSK_STORAGE source(sourceName.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        PutHelp(source, "ORDER", 5, "order");
        source.Save(0);
        VSK_STORAGE target(targetName.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        target.Save(0);
    }
    VSK_STORAGE_READ_ONLY source(sourceName.c_str());
    VSK_STORAGE target(targetName.c_str(), STORAGE_WRITE);
    UIW_WINDOW window(0, 0, 20, 5);
    window.helpTopic = 5;
    DGN_HELP_COPY copy(source, target);
    EXPECT_EQ(copy.Copy(window), 0);
    EXPECT_GT(window.helpTopic, 0);
    std::uint16_t number = 0;
    EXPECT_FALSE(HelpBytes(target, "ORDER", &number).empty());
    EXPECT_EQ(number, window.helpTopic);
}

} // namespace
