// The notebook driven as a person would: clicking tabs and turning pages with the keys, with the
// page shown on the screen, the notifications heard, and pages inserted and deleted meanwhile.
#include "host/controls/notebook.hpp"
#include "tests/host/control_entry_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace host::testing {
namespace {

constexpr Color PAGE_COLORS[] = {0xCC0000, 0x00AA00, 0x0000CC, 0xAAAA00};

class NotebookTest : public ControlTest {
protected:
    NotebookTest() {
        EXPECT_TRUE(RegisterNotebookClass(system_));
        // 300 x 180: screen rows 10..189, columns 10..309.
        notebook = MakeControl(NOTEBOOK_CLASS, 10, 10, 300, 180, 0);
        for (int i = 0; i < 3; ++i) {
            pages.push_back(AddPage(NOTEBOOK_NONE, PAGE_COLORS[i], "Page" + std::to_string(i)));
        }
        Pump();
    }

    Handle AddPage(Param at, Color color, const std::string& text) {
        const Handle page = Make(notebook, 0, 0, 10, 10, color, 0);
        system_.SetText(page, text);
        EXPECT_NE(system_.SendMessage(notebook, NBM_INSERT_PAGE, at, page), NOTEBOOK_NONE);
        return page;
    }
    Param Current() { return system_.SendMessage(notebook, NBM_QUERY_CURRENT_PAGE); }
    // The colour in the middle of the page area, as a person sees it.
    Color Shown() {
        Pump();
        return system_.Screen().Pixel(160, 120);
    }
    // A click on tab `index` (tabs as the header describes them; all texts here are as wide).
    std::string ClickTab(int index) const {
        const Font* font = ControlFont(system_, notebook);
        const int width = font->TextWidth("Page0") + 2 * font->Metrics().averageCharWidth;
        const int x = 10 + 2 + width * index + width / 2;
        return "click " + std::to_string(x) + " 20\n";
    }

    Handle notebook = NO_WINDOW;
    std::vector<Handle> pages;
};

TEST_F(NotebookTest, ClickingATabTurnsToItsPageAndTellsTheOwner) {
    EXPECT_EQ(Current(), 0u);
    EXPECT_EQ(Shown(), PAGE_COLORS[0]);
    Play(ClickTab(2));
    EXPECT_EQ(Current(), 2u);
    EXPECT_EQ(Shown(), PAGE_COLORS[2]);
    EXPECT_FALSE(system_.IsVisible(pages[0]));
    Play(ClickTab(2)); // the page shown already: nothing to tell
    Play(ClickTab(1));
    EXPECT_EQ(Shown(), PAGE_COLORS[1]);
    EXPECT_EQ(Count(notebook, NBN_PAGE_SELECTED), 2);
}

TEST_F(NotebookTest, TheKeysTurnPagesAndStopAtTheEnds) {
    Play(ClickTab(0) + "key Right\nkey Right\nkey Right\n");
    EXPECT_EQ(Current(), 2u);
    Play("key PageUp ctrl\n");
    EXPECT_EQ(Current(), 1u);
    Play("key Home\nkey Left\n");
    EXPECT_EQ(Current(), 0u);
    Play("key End\n");
    EXPECT_EQ(Shown(), PAGE_COLORS[2]);
    EXPECT_EQ(Count(notebook, NBN_PAGE_SELECTED), 5);
}

TEST_F(NotebookTest, PagesInsertedAndDeletedKeepThePageShown) {
    system_.SendMessage(notebook, NBM_TURN_TO_PAGE, 1);
    EXPECT_EQ(Shown(), PAGE_COLORS[1]);
    EXPECT_EQ(Count(notebook, NBN_PAGE_SELECTED), 0); // asked for, not done by a person

    const Handle first = AddPage(0, PAGE_COLORS[3], "Page3");
    EXPECT_EQ(system_.SendMessage(notebook, NBM_QUERY_PAGE, 0), first);
    EXPECT_EQ(Current(), 2u); // still the same page
    EXPECT_EQ(Shown(), PAGE_COLORS[1]);

    // Deleting the page shown shows the next; the deleted window is hidden, not destroyed.
    EXPECT_EQ(system_.SendMessage(notebook, NBM_DELETE_PAGE, 2), pages[1]);
    EXPECT_TRUE(system_.IsWindow(pages[1]));
    EXPECT_FALSE(system_.IsVisible(pages[1]));
    EXPECT_EQ(Shown(), PAGE_COLORS[2]);
    EXPECT_EQ(system_.SendMessage(notebook, NBM_QUERY_PAGE_COUNT), 3u);

    // A page destroyed by its owner leaves the notebook.
    system_.DestroyWindow(pages[2]);
    EXPECT_EQ(system_.SendMessage(notebook, NBM_QUERY_PAGE_COUNT), 2u);
    EXPECT_EQ(Current(), 1u);
    EXPECT_EQ(Shown(), PAGE_COLORS[0]);
}

TEST_F(NotebookTest, RefusesPagesThatAreNotItsChildrenOrAlreadyIn) {
    const Handle stranger = Make(owner, 0, 0, 10, 10, 0);
    EXPECT_EQ(system_.SendMessage(notebook, NBM_INSERT_PAGE, 0, stranger), NOTEBOOK_NONE);
    EXPECT_EQ(system_.SendMessage(notebook, NBM_INSERT_PAGE, 0, pages[1]), NOTEBOOK_NONE);
    EXPECT_EQ(system_.SendMessage(notebook, NBM_DELETE_PAGE, 9), Param{NO_WINDOW});
    EXPECT_EQ(system_.SendMessage(notebook, NBM_QUERY_PAGE_COUNT), 3u);
}

TEST_F(NotebookTest, TabTextsDefaultToThePageTextAndCanBeSet) {
    std::string text;
    system_.SendMessage(notebook, NBM_QUERY_TAB_TEXT, 1, reinterpret_cast<Param>(&text));
    EXPECT_EQ(text, "Page1");
    const std::vector<Color> before = Pixels({10, 10, 310, 40});
    system_.SendMessage(notebook, NBM_SET_TAB_TEXT, 1, reinterpret_cast<Param>("~Other"));
    system_.SendMessage(notebook, NBM_QUERY_TAB_TEXT, 1, reinterpret_cast<Param>(&text));
    EXPECT_EQ(text, "~Other");
    Pump();
    EXPECT_NE(Pixels({10, 10, 310, 40}), before);
}

} // namespace
} // namespace host::testing
