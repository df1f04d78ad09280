// The notebook: pages added and removed, turning pages by event, requests passed to the page
// requestPage names, and a person turning pages on the headless screen by the tabs and the
// keyboard.
#include "controls/controls.hpp"
#include "host/controls/notebook.hpp"
#include "tests/controls/text_field_fixture.hpp"
#include "tests/framework/framework_test_support.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Builds a page on the heap whose text comes from its title object, so a text query on the page
// answers `title`. The caller holds the page until a notebook takes it.
UIW_WINDOW* TitledPage(const char* title, std::uint16_t number = 0) {
    auto* page = new UIW_WINDOW(0, 0, 30, 6);
    page->AddObject(new UIW_TITLE(title));
    page->objectNumber = number;
    return page;
}

// Starts with a notebook of three pages and no host screen, so these tests check the notebook's
// own bookkeeping: page order, current page and requested page.
class NotebookPages : public ::testing::Test {
protected:
    NotebookPages() {
        for (const char* title : {"One", "Two", "Three"}) {
            // The size is read before the push, so the pages are numbered 1, 2 and 3 while their
            // positions in the notebook are 0, 1 and 2.
            pages.push_back(TitledPage(title, static_cast<std::uint16_t>(pages.size() + 1)));
            notebook.HandleEvent(UI_EVENT(EV_ADD_OBJECT, 0, pages.back()));
        }
    }
    // Declared before the notebook so that it is set up first and torn down last.
    MetricsScope scope;
    UIW_NOTEBOOK notebook;
    // Plain pointers for comparing. A page that a test subtracts must be freed by that test.
    std::vector<UIW_WINDOW*> pages;
};

TEST_F(NotebookPages, PagesComeAndGoInOrder) {
    EXPECT_EQ(notebook.pageCount, 3);
    EXPECT_EQ(notebook.currentPage, 0);
    EXPECT_EQ(notebook.Current(), pages[0]);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(notebook.Page(i), pages[static_cast<std::size_t>(i)]);

    // Only pages can be subtracted.
    UI_WINDOW_OBJECT stranger(0, 0, 1, 1, 0, 0);
    EXPECT_EQ(notebook.HandleEvent(UI_EVENT(EV_SUBTRACT_OBJECT, 0, &stranger)), -1);
    EXPECT_EQ(notebook.pageCount, 3);

    // A page turn carries its target in the event type: EV_TURN_PAGE minus the zero-based page, so
    // minus 2 asks for the third page.
    notebook.HandleEvent(UI_EVENT(EV_TURN_PAGE - 2));
    EXPECT_EQ(notebook.currentPage, 2);
    EXPECT_EQ(notebook.Current(), pages[2]);
    EXPECT_EQ(notebook.HandleEvent(UI_EVENT(EV_SUBTRACT_OBJECT, 0, pages[0])), EV_SUBTRACT_OBJECT);
    // Subtracting detaches a page without deleting it, so the test takes it over here. This has to
    // follow the subtraction, or the notebook would still hold a page that gets freed.
    std::unique_ptr<UIW_WINDOW> removed(pages[0]);
    EXPECT_EQ(notebook.pageCount, 2);
    // The current page was at position 2. With the page at position 0 gone it moves down to 1, and
    // Current() still gives the same page.
    EXPECT_EQ(notebook.currentPage, 1) << "the current page keeps its place";
    EXPECT_EQ(notebook.Current(), pages[2]);
    // This removes position 1 of 0 and 1. No page follows it, so the current position steps back
    // to 0.
    notebook.HandleEvent(UI_EVENT(EV_SUBTRACT_OBJECT, 0, pages[2]));
    std::unique_ptr<UIW_WINDOW> last(pages[2]);
    EXPECT_EQ(notebook.currentPage, 0) << "the last page gone: the one before";
    EXPECT_EQ(notebook.Current(), pages[1]);
    // A page that does not exist is not turned to.
    notebook.HandleEvent(UI_EVENT(EV_TURN_PAGE - 5));
    EXPECT_EQ(notebook.currentPage, 0);
}

TEST_F(NotebookPages, RequestsGoToTheRequestedPage) {
    const char* text = static_cast<const char*>(notebook.Query(Q_GET_TEXT, nullptr, 0));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "One") << "the current page without a requested one";
    // The requested page is a zero-based position, not an object number: 1 names the page titled
    // "Two", whose number is 2.
    std::int32_t page = 1;
    notebook.Query(Q_SET_REQUEST_PAGE, &page, 0);
    EXPECT_EQ(notebook.requestPage, 1);
    EXPECT_STREQ(static_cast<const char*>(notebook.Query(Q_GET_TEXT, nullptr, 0)), "Two");
    notebook.Query(Q_SET_TEXT, const_cast<char*>("Second"), 0);
    EXPECT_STREQ(static_cast<const char*>(pages[1]->Query(Q_GET_TEXT, nullptr, 0)), "Second");
    // Finding by number searches that page only.
    std::uint16_t number = 3;
    // Number 3 belongs to the third page, but the second is requested, so the search finds
    // nothing.
    EXPECT_EQ(notebook.Query(Q_FIND_NUMBER, &number, 0), nullptr);
    number = 2;
    // The search covers the requested page itself, not just the objects inside it.
    EXPECT_EQ(notebook.Query(Q_FIND_NUMBER, &number, 0), pages[1]);

    // An object that is no window goes to the requested page; with none it goes nowhere.
    auto* field = new UIW_STRING(0, 0, 10, "x", 4);
    notebook.HandleEvent(UI_EVENT(EV_ADD_OBJECT, 0, field));
    EXPECT_EQ(field->parentObject, pages[1]);
    EXPECT_EQ(notebook.pageCount, 3);
    // Minus one means that no page is requested.
    page = -1;
    notebook.Query(Q_SET_REQUEST_PAGE, &page, 0);
    UIW_STRING stray(0, 0, 10, "y", 4);
    notebook.HandleEvent(UI_EVENT(EV_ADD_OBJECT, 0, &stray));
    EXPECT_EQ(stray.parentObject, nullptr);
}

class NotebookScreen : public TextFieldTest {
protected:
    // Key("Right") gives "key Right" and Key("PageDown", "ctrl") gives "key PageDown ctrl", each
    // ending its script line.
    std::string Key(const char* name, const char* shift = "") const {
        return std::string("key ") + name + (*shift ? " " : "") + shift + "\n";
    }
    // A script line clicking a point of an object's host window (top-left coordinates).
    std::string ClickAt(const UI_WINDOW_OBJECT* object, int x, int y) const {
        // Host coordinates count y from the bottom, so the row is flipped for the mapping and
        // flipped back for the script. In a window 100 pixels high, y = 6 maps from host row 93.
        // The object must already have its host window.
        const host::Size size = system_.QuerySize(object->systemHandle);
        const host::Point desktop =
            system_.MapPoint(object->systemHandle, host::DESKTOP, {x, size.height - 1 - y});
        return "click " + std::to_string(desktop.x) + " " +
               std::to_string(SCREEN_HEIGHT - 1 - desktop.y) + "\n";
    }
};

// Filled by TURN_RECORDER and shared by all its instances, so a test clears it before use.
std::vector<EVENT_TYPE> turns;

class TURN_RECORDER : public UIW_NOTEBOOK {
public:
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override {
        // Page codes run downwards: page 0 is EV_TURN_PAGE itself and the last possible page is
        // EV_TURN_PAGE - MAX_PAGES + 1. Other events pass through unrecorded.
        if (event.type <= EV_TURN_PAGE && event.type > EV_TURN_PAGE - MAX_PAGES)
            turns.push_back(event.type);
        return UIW_NOTEBOOK::HandleEvent(event);
    }
};

TEST_F(NotebookScreen, APersonTurnsPagesByTabAndKeyboard) {
    turns.clear();
    auto* notebook = new TURN_RECORDER;
    std::vector<UIW_WINDOW*> pages;
    for (const char* title : {"One", "Two", "Three"}) {
        pages.push_back(TitledPage(title));
        pages.back()->AddObject(new UIW_STRING(1, 1, 10, title, 10));
        notebook->AddObject(pages.back());
    }
    Show({notebook}, 50, 14);
    ASSERT_NE(notebook->systemHandle, 0u);
    // Pages that are not current have host windows too; they are merely hidden.
    ASSERT_NE(pages[1]->systemHandle, 0u);
    EXPECT_TRUE(system_.IsVisible(pages[0]->systemHandle));
    EXPECT_FALSE(system_.IsVisible(pages[1]->systemHandle));

    // A click on the first tab gives the notebook the keyboard; Right turns a page.
    Play(ClickAt(notebook, 4, 6) + Key("Right"));
    EXPECT_EQ(notebook->currentPage, 1);
    EXPECT_EQ(notebook->Current(), pages[1]);
    EXPECT_TRUE(system_.IsVisible(pages[1]->systemHandle));
    EXPECT_FALSE(system_.IsVisible(pages[0]->systemHandle));
    Play(Key("PageDown", "ctrl"));
    EXPECT_EQ(notebook->currentPage, 2);
    Play(Key("Right"));
    EXPECT_EQ(notebook->currentPage, 2) << "the last page stays";
    // Back to the first page by its tab.
    Play(ClickAt(notebook, 4, 6));
    EXPECT_EQ(notebook->currentPage, 0);
    EXPECT_TRUE(system_.IsVisible(pages[0]->systemHandle));
    // Three turns for five inputs: the first click hit the tab of the page already shown, and
    // Right on the last page asked for nothing.
    EXPECT_EQ(turns, (std::vector<EVENT_TYPE>{EV_TURN_PAGE - 1, EV_TURN_PAGE - 2, EV_TURN_PAGE}));

    // The program turns the page too, and the host shows it.
    notebook->HandleEvent(UI_EVENT(EV_TURN_PAGE - 2));
    EXPECT_TRUE(system_.IsVisible(pages[2]->systemHandle));
}

TEST_F(NotebookScreen, APagesFirstRowLiesBelowTheTabs) {
    auto* notebook = new UIW_NOTEBOOK;
    UIW_WINDOW* page = TitledPage("Only");
    auto* field = new UIW_STRING(0, 0, 10, "top", 10);
    page->AddObject(field);
    notebook->AddObject(page);
    Show({notebook}, 50, 14);
    ASSERT_NE(field->systemHandle, 0u);
    host::Rect area;
    // The host writes the page area into `area`, with its top counted down from the notebook's top
    // edge.
    ASSERT_TRUE(system_.SendMessage(notebook->systemHandle, host::NBM_QUERY_PAGE_AREA, 0,
                                    reinterpret_cast<host::Param>(&area)));
    // Screen rows (top down) of the page area's top and of the field's top.
    const host::Size notebookSize = system_.QuerySize(notebook->systemHandle);
    // The notebook's top pixel row is height - 1 in host coordinates. It is mapped to the desktop,
    // turned into a top-down row, and the area's offset added: a notebook starting at row 20 with
    // an area top of 24 gives 44.
    const int areaTop =
        SCREEN_HEIGHT - 1 -
        system_.MapPoint(notebook->systemHandle, host::DESKTOP, {0, notebookSize.height - 1}).y +
        area.top;
    const host::Size fieldSize = system_.QuerySize(field->systemHandle);
    const int fieldTop =
        SCREEN_HEIGHT - 1 -
        system_.MapPoint(field->systemHandle, host::DESKTOP, {0, fieldSize.height - 1}).y;
    EXPECT_GE(fieldTop, areaTop) << "the field in the page's first row is not under the tabs";
}

} // namespace

// What a notebook does to the window around it when it is initialized: outside edit mode the
// objects numbered after it (its pages' fields) count from the notebook's number on, and a
// framed parent gives up its frame and border.
TEST(NotebookInitialization, ItsObjectsAreNumberedFromItsNumberAndAFramedParentLosesItsBorder) {
    MetricsScope scope;
    struct CASE {
        bool editMode;
        bool framed;
        bool numberedFromNotebook;
    };
    for (const CASE& c :
         {CASE{false, true, true}, CASE{false, false, true}, CASE{true, true, false}}) {
        SCOPED_TRACE(::testing::Message() << "edit mode " << c.editMode << ", framed " << c.framed);
        UIW_WINDOW root(0, 0, 40, 12);
        auto* parent = new UIW_WINDOW(1, 1, 30, 10, c.framed ? OF_FRAMED : OF_NO_FLAGS);
        root.AddObject(parent);
        auto* notebook = new UIW_NOTEBOOK;
        // Edit mode must be set before EV_INITIALIZE, which is when the numbers are given out.
        if (c.editMode)
            notebook->state |= ST_EDIT_MODE;
        UIW_WINDOW* page = TitledPage("One");
        auto* field = new UIW_STRING(1, 1, 10, "x", 4);
        page->AddObject(field);
        notebook->AddObject(page);
        parent->AddObject(notebook);
        // Both framed and unframed parents get the border and a title bar, so a border missing
        // afterwards is due to OF_FRAMED alone.
        std::uint32_t frame = NOTEBOOK_PARENT_BORDER | host::FF_TITLE_BAR;
        parent->Query(Q_SET_FRAME_FLAGS, &frame, 0);
        root.HandleEvent(UI_EVENT(EV_INITIALIZE));
        EXPECT_EQ(field->objectNumber >= NOTEBOOK_ROOT_NUMBER, c.numberedFromNotebook)
            << field->objectNumber;
        // The root's own number serves as the counter for the objects below it, so it must end
        // beyond the last number given.
        EXPECT_GT(root.objectNumber, field->objectNumber) << "the root counts on";
        EXPECT_EQ(parent->flags & OF_FRAMED, 0) << "a notebook's parent is never framed";
        parent->Query(Q_GET_FRAME_FLAGS, &frame, 0);
        // Edit mode makes no difference here: the third case keeps ordinary numbering, yet its
        // framed parent still loses the border.
        EXPECT_EQ((frame & NOTEBOOK_PARENT_BORDER) != 0, !c.framed)
            << "only a framed parent loses the border";
        EXPECT_TRUE(frame & host::FF_TITLE_BAR) << "the rest of the frame stays";
    }
}

TEST(NotebookInitialization, ACounterPastTheNotebooksNumberKeepsCounting) {
    MetricsScope scope;
    UIW_WINDOW root(0, 0, 40, 12);
    // Puts the counter beyond the notebook's number before initialization. Setting it back to
    // NOTEBOOK_ROOT_NUMBER would hand out numbers that may already be taken, so the notebook may
    // raise the counter but not lower it.
    root.objectNumber = NOTEBOOK_ROOT_NUMBER + 10;
    auto* notebook = new UIW_NOTEBOOK;
    UIW_WINDOW* page = TitledPage("One");
    auto* field = new UIW_STRING(1, 1, 10, "x", 4);
    page->AddObject(field);
    notebook->AddObject(page);
    root.AddObject(notebook);
    root.HandleEvent(UI_EVENT(EV_INITIALIZE));
    EXPECT_GE(field->objectNumber, NOTEBOOK_ROOT_NUMBER + 10) << "no number is given twice";
}
