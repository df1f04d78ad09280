// An editor's open windows: opening an object that is already open brings its window to the
// front (no second copy), only the asking editor's windows count, and a file switch closes
// them all without touching the others'.
#include "service_screen.hpp"

#include "designer/service/editor_windows.hpp"

#include <cstring>

namespace {

// A window of an editor: the editor is told by the window's number.
UIW_WINDOW* OpenWindow(UI_WINDOW_MANAGER& manager, const char* name, std::uint16_t editor) {
    auto* window = new UIW_WINDOW(2, 2, 20, 5);
    window->StringID(name);
    window->objectNumber = editor;
    manager.AddObject(window);
    return window;
}

class EditorWindowsTest : public ServiceScreenTest {
protected:
    static DGN_WINDOW_TEST Of(std::uint16_t editor) {
        return [editor](const UI_WINDOW_OBJECT& window) { return window.objectNumber == editor; };
    }
    int Count() {
        int count = 0;
        for (UI_WINDOW_OBJECT* window = manager_.First(); window;
             window = static_cast<UI_WINDOW_OBJECT*>(window->Next()))
            ++count;
        return count;
    }
};

TEST_F(EditorWindowsTest, OpeningAnOpenObjectBringsItsWindowToTheFront) {
    UIW_WINDOW* main = OpenWindow(manager_, "MAIN", 1);
    OpenWindow(manager_, "MAIN", 2); // another editor's object of the same name
    OpenWindow(manager_, "OTHER", 1);
    ASSERT_NE(manager_.First(), main);
    EXPECT_EQ(DGN_BringOpenWindowToFront(manager_, "MAIN", Of(1)), main);
    EXPECT_EQ(manager_.First(), main);
    EXPECT_EQ(Count(), 3) << "no second copy";
    // Not open: nothing changes, the editor loads it.
    EXPECT_EQ(DGN_BringOpenWindowToFront(manager_, "main", Of(1)), nullptr);
    EXPECT_EQ(DGN_BringOpenWindowToFront(manager_, "NONE", Of(1)), nullptr);
    EXPECT_EQ(manager_.First(), main);
}

TEST_F(EditorWindowsTest, ClosingTakesOnlyTheEditorsWindows) {
    OpenWindow(manager_, "A", 1);
    UIW_WINDOW* theirs = OpenWindow(manager_, "B", 2);
    OpenWindow(manager_, "C", 1);
    EXPECT_EQ(DGN_CloseWindows(manager_, Of(1)), 2);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(manager_.First(), theirs);
    EXPECT_EQ(DGN_CloseWindows(manager_, nullptr), 0) << "an empty test owns none";
}

} // namespace
