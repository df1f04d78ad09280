// The recent-files list: the newest first, each path once, at most four; its stored form read
// back, and hostile stored lists cut where they go wrong; and in the designer, a saved file
// joins the File menu, from which it opens again.
#include "designer_session.hpp"

#include "controls/menus.hpp"
#include "designer/files/storage_service.hpp"
#include "designer/window_editor/recent_files.hpp"
#include "designer/window_editor/window_editor.hpp"
#include "storage/object.hpp"

#include <gtest/gtest.h>

namespace {

using LIST = std::vector<std::string>;

// Add returns true when it changes the list. After four adds the order is d, c, b, a; adding b
// again moves it to the front without growing the list, and adding e then pushes out a.
TEST(WindowEditorRecentFiles, TheNewestComesFirstOnceAndTheOldestGoes) {
    DGN_RECENT_FILES recent;
    for (const char* path : {"/a.dat", "/b.dat", "/c.dat", "/d.dat"})
        EXPECT_TRUE(recent.Add(path));
    EXPECT_FALSE(recent.Add("/d.dat")) << "already the newest";
    EXPECT_TRUE(recent.Add("/b.dat"));
    EXPECT_EQ(recent.Entries(), (LIST{"/b.dat", "/d.dat", "/c.dat", "/a.dat"}));
    EXPECT_TRUE(recent.Add("/e.dat"));
    EXPECT_EQ(recent.Entries(), (LIST{"/e.dat", "/b.dat", "/d.dat", "/c.dat"}));
    EXPECT_FALSE(recent.Add(""));
    // One character over PATH_LENGTH is the shortest length refused for being too long. The
    // refused paths leave the four entries in place.
    EXPECT_FALSE(recent.Add(std::string(DGN_RECENT_FILES::PATH_LENGTH + 1, 'x')));
    EXPECT_EQ(recent.Entries().size(), DGN_RECENT_FILES::MOST);
}

// First a round trip through Write and Read, then the same stored object is overwritten by hand
// with counts and strings that disagree.
TEST(WindowEditorRecentFiles, AStoredListReadsBackAndAHostileOneIsCut) {
    DesignerTempDir scratch;
    VSK_STORAGE storage((scratch / "vesk.cfg").c_str(), STORAGE_WRITE | STORAGE_CREATE);
    DGN_RECENT_FILES written;
    written.Add("/old.dat");
    written.Add("/new.dat");
    ASSERT_EQ(written.Write(storage, "~CONFIG"), 0);
    EXPECT_EQ(DGN_RECENT_FILES::Read(storage, "~CONFIG").Entries(), (LIST{"/new.dat", "/old.dat"}));

    const std::string longPath(DGN_RECENT_FILES::PATH_LENGTH + 1, 'x');
    // `count` is written as given, whatever the number of strings. With count 3 and one string,
    // reading stops where the data ends and keeps /a.dat. A bad path ends the list instead of
    // being skipped: the empty one in first place loses /b.dat behind it too.
    const struct {
        const char* what;
        std::uint16_t count;
        LIST strings;
        LIST expected;
    } cases[] = {
        {"more than it holds", 3, {"/a.dat"}, {"/a.dat"}},
        {"a count beyond the most kept",
         60000,
         {"/a", "/b", "/c", "/d", "/e"},
         {"/a", "/b", "/c", "/d"}},
        {"an over-long path", 2, {"/a.dat", longPath}, {"/a.dat"}},
        {"an empty path", 2, {"", "/b.dat"}, {}},
        {"nothing", 0, {}, {}},
    };
    for (const auto& c : cases) {
        {
            // The inner scope closes the stream before Read opens the same object.
            VSK_STORAGE_OBJECT stream(&storage, "~CONFIG~RECENT_FILES", 0,
                                      STORAGE_WRITE | STORAGE_CREATE);
            stream.WriteUInt16(c.count);
            for (const std::string& text : c.strings)
                stream.WriteString(text.c_str());
        }
        EXPECT_EQ(DGN_RECENT_FILES::Read(storage, "~CONFIG").Entries(), c.expected) << c.what;
        // Running past the end of a short list must not leave an error on the storage, which the
        // next case goes on using.
        EXPECT_EQ(storage.error, 0) << c.what;
    }
    // A directory that doesn't exist gives an empty list, as on a first start.
    EXPECT_TRUE(DGN_RECENT_FILES::Read(storage, "~NONE").Entries().empty());
}

TEST(WindowEditorRecentFiles, ASavedFileIsOfferedInTheFileMenuAndOpensFromIt) {
    DesignerSession session;
    session.Start();
    auto* editor = dynamic_cast<DGN_WINDOW_EDITOR*>(session.Service(ID_WINDOW_EDITOR));
    ASSERT_NE(editor, nullptr);
    auto* storage = static_cast<DGN_STORAGE_SERVICE*>(session.Service(ID_STORAGE_SERVICE));
    const std::string first = session.scratch / "first.dat";
    const std::string second = session.scratch / "second.dat";
    // Two saves under different names make second.dat the current file, so that opening first.dat
    // later is a visible change. The list is looked at only after RefreshTitle has followed each
    // save.
    ASSERT_EQ(storage->Save(first.c_str()), 0);
    editor->RefreshTitle();
    ASSERT_EQ(storage->Save(second.c_str()), 0);
    editor->RefreshTitle();
    // An assertion that stops the test, because the next lines index the first two entries.
    ASSERT_GE(editor->RecentFiles().Entries().size(), 2u);
    EXPECT_EQ(editor->RecentFiles().Entries()[0], second);
    EXPECT_EQ(editor->RecentFiles().Entries()[1], first);
    // Offsets count from 0 and labels from 1: offset 1 is entry 1, first.dat, shown as "2
    // first.dat" and sending E_OPEN_RECENT + 1.
    std::uint16_t number = DGN_WINDOW_EDITOR::ITEM_RECENT_FIRST + 1;
    auto* item = static_cast<UIW_POP_UP_ITEM*>(editor->Query(Q_FIND_NUMBER, &number, 0));
    ASSERT_NE(item, nullptr);
    // The place is the hot key (the item keeps its marker as "~").
    EXPECT_STREQ(item->Text() + 1, "2 first.dat");
    EXPECT_EQ(item->value, DGN_WINDOW_EDITOR::E_OPEN_RECENT + 1);
    // Chosen: the first file is open again (nothing changed, so nothing is asked).
    _fileModified = 0;
    // The event carries the value the menu item was just shown to hold, so this takes the path of
    // a user's choice without driving the menu.
    editor->HandleEvent(UI_EVENT(DGN_WINDOW_EDITOR::E_OPEN_RECENT + 1));
    session.Settle();
    ASSERT_NE(editor->CurrentFile(), nullptr);
    EXPECT_EQ(editor->CurrentFile()->HostPath(), first);
}

} // namespace
