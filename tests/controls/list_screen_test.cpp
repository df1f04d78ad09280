// Lists on the headless screen, driven by event scripts as a person would: a long list scrolled
// with the keyboard and with its scroll bar, items chosen and selected with the mouse, and items
// dragged from one list to another.
#include "controls/button.hpp"
#include "controls/lists.hpp"
#include "controls/scroll_bar.hpp"
#include "controls/string.hpp"

#include "framework/device.hpp"
#include "framework/event_manager.hpp"
#include "framework/system_window.hpp"
#include "text_field_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared by the tests of this file: Remember is a plain callback with no fixture to write to, so
// it appends here and the tests read the count and the last entry. The entries are bare pointers
// that outlive destroyed items, so after a list is emptied look at the size and do not follow
// them.
std::vector<UI_WINDOW_OBJECT*> selections;

// Records a selection and hands the event code back unchanged, so an item with this callback
// reports the same code it was called with.
EVENT_TYPE Remember(UI_WINDOW_OBJECT* object, UI_EVENT&, EVENT_TYPE ccode) {
    if (ccode == EV_SELECT)
        selections.push_back(object);
    return ccode;
}

class ListScreenTest : public TextFieldTest {
protected:
    // The vector outlives a test while the fixture is built anew for each one, so clearing it here
    // lets the counts start from zero.
    ListScreenTest() { selections.clear(); }

    // Builds a vertical list of count items that report to Remember. The caller holds a bare
    // pointer until it passes the list to Show, so flags and storedRegion can still be changed
    // before that.
    static UIW_VT_LIST* LongList(int count, std::uint16_t windowFlags = WF_NO_FLAGS) {
        auto* list = new UIW_VT_LIST(1, 1, 20, 6, nullptr, windowFlags);
        for (int i = 0; i < count; ++i) {
            // Adding 100 and cutting the first digit pads the number to two digits: 7 gives "107",
            // then "Item 07". Texts are unique up to 100 items; item 100 would give "200" and
            // repeat "Item 00".
            const std::string text = "Item " + std::to_string(100 + i).substr(1);
            list->AddObject(
                new UIW_STRING(0, 0, 20, text.c_str(), -1, STRING_NO_FLAGS, OF_NO_FLAGS, Remember));
        }
        return list;
    }
    // A script point at (x, y) of a host window, in its library coordinates (y down).
    std::string At(host::Handle window, int x, int y) const {
        // Host windows count y upwards, so y is flipped within the window before the mapping and
        // the result is flipped again within the screen. In a window 120 high, y 10 becomes 109.
        const host::Size size = system_.QuerySize(window);
        const host::Point desktop =
            system_.MapPoint(window, host::DESKTOP, {x, size.height - 1 - y});
        return std::to_string(desktop.x) + " " + std::to_string(SCREEN_HEIGHT - 1 - desktop.y);
    }
    // Aims at the middle of the item's region as it is when the string is built, not when the
    // script plays. Scroll the item into view first, and do not join clicks whose earlier steps
    // would move the later items.
    std::string ClickItem(UIW_WINDOW* list, UI_WINDOW_OBJECT* item) const {
        const UI_REGION& r = item->actualRegion;
        return "click " + At(list->systemHandle, (r.left + r.right) / 2, (r.top + r.bottom) / 2) +
               "\n";
    }
    // The screen's colour at (x, y) of a host window, in its library coordinates.
    host::Color PixelAt(host::Handle window, int x, int y) const {
        const host::Size size = system_.QuerySize(window);
        const host::Point desktop =
            system_.MapPoint(window, host::DESKTOP, {x, size.height - 1 - y});
        // The picture is read with y counted from the top, so the desktop's y is flipped back,
        // just as At does for script points.
        return system_.Screen().Pixel(desktop.x, SCREEN_HEIGHT - 1 - desktop.y);
    }
    // Turns a null item into a text, so a missing current item shows up as a failed comparison
    // instead of a null dereference.
    static std::string TextOfItem(UI_WINDOW_OBJECT* item) { return item ? TextOf(item) : "(none)"; }
};

// The steps build on one another: the item selected by the first click stays selected while the
// keys move the current item, and the colour checks further down rely on that.
TEST_F(ListScreenTest, ALongListScrollsWithTheKeyboardAndItsScrollBar) {
    UIW_VT_LIST* list = LongList(30);
    // The bar joins as a support object, not as an item, which is why the expected maximum below
    // counts 30 rows and End still stops at the last string.
    auto* bar = new UIW_SCROLL_BAR(0, 0, 2, 6, SBF_VERTICAL, OF_SUPPORT | OF_FRAME_AREA);
    list->AddObject(bar);
    Show({list});
    ASSERT_NE(list->systemHandle, 0u);
    ASSERT_NE(bar->controlHandle, 0u) << "the bar is a host scroll bar inside the list";
    ASSERT_EQ(list->verticalScroll, bar);
    ASSERT_GT(list->itemHeight, 1);
    const int height = list->itemHeight;
    // Whole rows only; the division drops a partly shown one. With rows of 16 and an inner height
    // of 100, lines is 6, showing is 96 and the maximum is 480 - 96 = 384.
    const int lines = list->InnerHeight() / height;
    // Three rows are the least this test can work with: it reads the colours of rows 1 and 2
    // before scrolling, and a page must move further than a single arrow key.
    ASSERT_GE(lines, 3);
    EXPECT_EQ(list->vScroll.showing, lines * height);
    EXPECT_EQ(list->vScroll.maximum, 30 * height - lines * height);
    EXPECT_EQ(bar->scroll.maximum, list->vScroll.maximum) << "the list told its bar";
    EXPECT_EQ(list->First()->systemHandle, 0u) << "items share the list's window";
    EXPECT_TRUE(list->First()->state & ST_SHARED_WINDOW);

    // A click chooses and selects an item; Page Down moves a page less one item and End goes
    // to the last, scrolling it into view; Home comes back.
    Play(ClickItem(list, static_cast<UI_WINDOW_OBJECT*>(list->ItemAt(1))));
    EXPECT_EQ(TextOfItem(list->Current()), "Item 01");
    EXPECT_TRUE(list->Current()->state & ST_SELECTED);
    ASSERT_EQ(selections.size(), 1u);
    Play("key PageDown\n");
    // A page keeps one item of overlap: with 6 lines the current item goes from 1 to 6.
    EXPECT_EQ(list->IndexOf(list->Current()), 1 + lines - 1);
    Play("key End\n");
    EXPECT_EQ(list->Current(), list->Last());
    // scrollY is the offset of the contents, zero or negative, while the scroll records and the
    // bar count the same distance upwards from zero.
    EXPECT_EQ(list->scrollY, -list->vScroll.maximum);
    EXPECT_EQ(bar->scroll.current, list->vScroll.maximum) << "the bar follows the list";
    EXPECT_EQ(list->firstVisible, list->ItemAt(30 - lines));
    Play("key Home\n");
    EXPECT_EQ(list->Current(), list->First());
    EXPECT_EQ(list->scrollY, 0);
    Play("key Down\nkey Down\nkey Up\n");
    EXPECT_EQ(list->IndexOf(list->Current()), 1) << "the arrows move the current item";
    Play("key Up\nkey Up\n");
    EXPECT_EQ(list->Current(), list->First()) << "and stop at the ends";

    // The list draws its items: the selected one stands out from the others.
    const UI_REGION inner = ListInnerRegion(*list);
    // n counts rows on the screen, not items, so after scrolling by one item row(0) shows what
    // row(1) showed before.
    auto row = [&](int n) {
        return PixelAt(list->systemHandle, inner.left + 1, inner.top + n * height + height / 2);
    };
    // Item 1 is still selected but no longer current, and item 2 is neither, so the two colours
    // differ by the selection alone.
    const host::Color selected = row(1);
    const host::Color plain = row(2);
    EXPECT_NE(selected, plain);

    // The bar: its down arrow scrolls one item, a click below the thumb one page (what shows,
    // not showing x delta, which would go straight to the end).
    const host::Size barSize = system_.QuerySize(bar->controlHandle);
    // Three pixels above the bar's bottom edge lies within its down arrow.
    Play("click " + At(bar->controlHandle, barSize.width / 2, barSize.height - 3) + "\n");
    EXPECT_EQ(list->scrollY, -height);
    EXPECT_EQ(list->firstVisible, list->ItemAt(1));
    EXPECT_EQ(row(0), selected) << "the selected item is drawn a row higher";
    EXPECT_EQ(row(1), plain);
    // The arrow is taken to be as high as the bar is wide, so this point lies just above it, in
    // the track below the thumb. The page adds to the item already scrolled: with 6 rows of 16,
    // scrollY goes from -16 to -112.
    Play("click " + At(bar->controlHandle, barSize.width / 2, barSize.height - barSize.width - 3) +
         "\n");
    EXPECT_EQ(list->scrollY, -height - lines * height);
    EXPECT_EQ(bar->scroll.current, height + lines * height);
    // Dragging the thumb from the top to the end scrolls to the end.
    Play("key Home\n");
    // The drag below starts just under the top arrow, which is on the thumb only while the bar
    // stands at zero.
    ASSERT_EQ(bar->scroll.current, 0);
    // The end point lies 40 pixels past the bar's bottom, so the thumb is pulled beyond its travel
    // and the position has to stop at the maximum.
    Play("drag " + At(bar->controlHandle, barSize.width / 2, barSize.width + 2) + " " +
         At(bar->controlHandle, barSize.width / 2, barSize.height + 40) + "\n");
    EXPECT_EQ(list->scrollY, -list->vScroll.maximum);
}

TEST_F(ListScreenTest, TheMouseWheelScrollsTheListUnderThePointerAndStopsAtTheEnds) {
    UIW_VT_LIST* list = LongList(30);
    auto* bar = new UIW_SCROLL_BAR(0, 0, 2, 6, SBF_VERTICAL, OF_SUPPORT | OF_FRAME_AREA);
    list->AddObject(bar);
    Show({list});
    ASSERT_NE(list->systemHandle, 0u);
    const int height = list->itemHeight;
    const host::Size size = system_.QuerySize(list->systemHandle);
    const std::string over = At(list->systemHandle, size.width / 3, size.height / 2);
    // Towards the user the contents go up: three items a notch, and the bar follows.
    Play("wheel " + over + " -2\n");
    // With three items a notch this is six rows. The list must have at least that much left to
    // scroll, or the stop at the end would hide a wrong step.
    EXPECT_EQ(list->scrollY, -2 * UIW_WINDOW::WHEEL_LINES * height);
    EXPECT_EQ(list->firstVisible, list->ItemAt(2 * UIW_WINDOW::WHEEL_LINES));
    EXPECT_EQ(bar->scroll.current, 2 * UIW_WINDOW::WHEEL_LINES * height);
    Play("wheel " + over + " 1\n");
    // One notch back from six rows leaves three, so the wheel moves relative to the present
    // position.
    EXPECT_EQ(list->scrollY, -UIW_WINDOW::WHEEL_LINES * height);
    // Far past either end the list stops there.
    Play("wheel " + over + " -100\n");
    EXPECT_EQ(list->scrollY, -list->vScroll.maximum);
    Play("wheel " + over + " 100\n");
    EXPECT_EQ(list->scrollY, 0);
    EXPECT_EQ(list->firstVisible, list->First());
}

TEST_F(ListScreenTest, DestroyingTheItemsScrollsBackAndAnEmptyListIgnoresInput) {
    UIW_VT_LIST* list = LongList(30);
    Show({list});
    Play(ClickItem(list, list->First()) + "key End\n");
    // Without a real offset here the checks for zero after the items are destroyed would prove
    // nothing.
    ASSERT_LT(list->scrollY, 0);
    list->Query(Q_DESTROY_ITEMS, nullptr, 0);
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(list->scrollY, 0);
    EXPECT_EQ(list->vScroll.current, 0);
    EXPECT_EQ(list->firstVisible, nullptr);
    // No item is left for ClickItem to aim at, so the click goes to a fixed point of the list's
    // window.
    Play("click " + At(list->systemHandle, 20, 10) + "\nkey PageDown\nkey End\n");
    EXPECT_EQ(list->Current(), nullptr);
    EXPECT_TRUE(selections.size() == 1u) << "only the first click selected";
}

TEST_F(ListScreenTest, AnAutoSelectListSelectsTheItemTheKeysMakeCurrent) {
    UIW_VT_LIST* list = LongList(10, WF_AUTO_SELECT);
    Show({list});
    Play(ClickItem(list, list->First()) + "key PageDown\n");
    UI_WINDOW_OBJECT* current = list->Current();
    // If the page key had not moved the current item, the next two checks would ask the same item
    // to be both selected and not selected.
    ASSERT_NE(current, list->First());
    EXPECT_TRUE(current->state & ST_SELECTED);
    EXPECT_FALSE(list->First()->state & ST_SELECTED) << "one selection at a time";
    // Calling back() on an empty vector is undefined, so this has to stop the test first.
    ASSERT_FALSE(selections.empty());
    EXPECT_EQ(selections.back(), current);
}

TEST_F(ListScreenTest, TheMouseSelectsOneItemOrTogglesManyAndAReleaseSelectsOnce) {
    UIW_VT_LIST* single = LongList(4);
    UIW_VT_LIST* multiple = LongList(4, WF_MULTIPLE_SELECT);
    // LongList places both lists at the same spot; this moves the second one beside the first, in
    // columns 22 to 41, before Show lays them out.
    multiple->storedRegion = {22, 1, 41, 6};
    Show({single, multiple}, 50, 10);
    ASSERT_NE(single->systemHandle, 0u);
    Play(ClickItem(single, single->First()) + ClickItem(single, single->Last()));
    EXPECT_FALSE(single->First()->state & ST_SELECTED) << "single selection keeps one";
    EXPECT_TRUE(single->Last()->state & ST_SELECTED);
    EXPECT_EQ(selections.size(), 2u) << "one selection a click";
    EXPECT_EQ(window_->Current(), single) << "a click makes the list current";

    selections.clear();
    Play(ClickItem(multiple, multiple->First()) + ClickItem(multiple, multiple->Last()) +
         ClickItem(multiple, multiple->First()));
    EXPECT_FALSE(multiple->First()->state & ST_SELECTED) << "a second click toggles it off";
    EXPECT_TRUE(multiple->Last()->state & ST_SELECTED);
    // Three clicks give three calls: the one that switches the first item off reports EV_SELECT as
    // well.
    EXPECT_EQ(selections.size(), 3u);
    EXPECT_EQ(window_->Current(), multiple);
}

TEST_F(ListScreenTest, AHorizontalListPagesByItsVisibleColumnsAndKeepsTheCurrentItemInView) {
    auto* list = new UIW_HZ_LIST(1, 1, 30, 4, 8, 1);
    for (int i = 0; i < 20; ++i)
        list->AddObject(new UIW_STRING(0, 0, 8, ("Column item " + std::to_string(i)).c_str(), -1,
                                       STRING_NO_FLAGS, OF_NO_FLAGS, Remember));
    Show({list});
    ASSERT_NE(list->systemHandle, 0u);
    const int rows = list->Rows();
    const UI_REGION inner = ListInnerRegion(*list);
    // The region's edges are inclusive, hence the + 1; a column that shows only in part does not
    // count.
    const int columns = (inner.right - inner.left + 1) / list->ColumnWidth();
    ASSERT_GE(rows, 2);
    ASSERT_GE(columns, 1);
    // Items fill a column from top to bottom before the next begins: with 3 rows, item 3 heads the
    // second column.
    EXPECT_EQ(list->ItemAt(rows)->Previous(), list->ItemAt(rows - 1));
    EXPECT_EQ(static_cast<UI_WINDOW_OBJECT*>(list->ItemAt(rows))->storedRegion.left,
              list->ColumnWidth())
        << "the item after a full column starts the next";

    Play(ClickItem(list, list->First()) + "key PageDown\n");
    // A page is every visible column: 3 rows and 2 columns take the current item from 0 to 6. The
    // product has to stay below the 20 items for this to hold.
    EXPECT_EQ(list->IndexOf(list->Current()), rows * columns);
    const UI_REGION& shown = list->Current()->actualRegion;
    EXPECT_GE(shown.left, inner.left);
    EXPECT_LE(shown.right, inner.right + 1) << "the current item was scrolled into view";
    EXPECT_LT(list->scrollX, 0);
    EXPECT_EQ(list->scrollX % list->ColumnWidth(), 0) << "whole columns scroll";
    Play("key End\n");
    EXPECT_EQ(list->Current(), list->Last());
    EXPECT_EQ(-list->scrollX, list->hScroll.maximum);
    Play(ClickItem(list, list->Last()));
    EXPECT_EQ(selections.back(), list->Last()) << "a click on a scrolled column selects there";
}

TEST_F(ListScreenTest, AnItemDraggedFromOneListToAnotherMoves) {
    UIW_VT_LIST* from = LongList(3);
    UIW_VT_LIST* to = LongList(2);
    for (UIW_VT_LIST* list : {from, to})
        list->advancedFlags |= AF_DRAG_MOVE | AF_DROP_TARGET;
    to->storedRegion = {22, 1, 41, 6};
    Show({from, to}, 50, 10);
    UI_WINDOW_OBJECT* moving = static_cast<UI_WINDOW_OBJECT*>(from->ItemAt(1));
    // A list with drag flags drags its selected items, so the item must be selected before the
    // drag starts.
    Play(ClickItem(from, moving));
    ASSERT_TRUE(moving->state & ST_SELECTED);
    const UI_REGION& r = moving->actualRegion;
    Play("drag " + At(from->systemHandle, (r.left + r.right) / 2, (r.top + r.bottom) / 2) + " " +
         At(to->systemHandle, 20, 10) + " right\n");
    EXPECT_EQ(from->Count(), 2);
    ASSERT_EQ(to->Count(), 3);
    EXPECT_EQ(moving->parentObject, to);
    // The moved item goes to the end, behind the two already there.
    EXPECT_EQ(to->IndexOf(moving), 2);
    EXPECT_TRUE(moving->state & ST_SHARED_WINDOW);
    EXPECT_FALSE(moving->state & ST_CURRENT);
    EXPECT_EQ(moving->systemHandle, 0u);
    EXPECT_EQ(manager_.dragObject, nullptr);
}

TEST_F(ListScreenTest, AListDroppedOnItselfStaysAsItIs) {
    UIW_VT_LIST* list = LongList(3);
    list->advancedFlags |= AF_DRAG_MOVE | AF_DROP_TARGET;
    Show({list});
    // With every item selected, a drop of the list on itself carries all three, the case in which
    // the most could be lost or reordered.
    for (UI_WINDOW_OBJECT* item = list->First(); item;
         item = static_cast<UI_WINDOW_OBJECT*>(item->Next()))
        item->state |= ST_SELECTED;
    UI_WINDOW_OBJECT* current = list->Current();
    for (EVENT_TYPE drop : {EV_DROP_MOVE, EV_DROP_DEFAULT}) {
        for (UI_WINDOW_OBJECT* dragged : {static_cast<UI_WINDOW_OBJECT*>(list), current}) {
            manager_.dragObject = dragged;
            list->HandleEvent(UI_EVENT(drop));
            // Cleared before the checks, because a failing ASSERT leaves the test at once and
            // would otherwise leave the pointer set in the manager.
            manager_.dragObject = nullptr;
            ASSERT_EQ(list->Count(), 3);
            EXPECT_EQ(TextOfItem(list->First()), "Item 00");
            EXPECT_EQ(TextOfItem(list->Last()), "Item 02");
            EXPECT_EQ(list->Current(), current);
        }
    }
}

TEST_F(ListScreenTest, AButtonDroppedOnAListIsCopiedIntoIt) {
    UIW_VT_LIST* list = LongList(1);
    list->advancedFlags |= AF_DROP_TARGET;
    auto* button = new UIW_BUTTON(24, 2, 10, "Copy me", BF_NO_FLAGS, OF_NO_FLAGS, nullptr);
    // The copy flag is the button's own; the list merely accepts drops, so the result is a copy
    // and the button stays.
    button->advancedFlags |= AF_DRAG_COPY;
    Show({list, button}, 50, 10);
    ASSERT_NE(button->systemHandle, 0u);
    const host::Size size = system_.QuerySize(button->systemHandle);
    Play("drag " + At(button->systemHandle, size.width / 2, size.height / 2) + " " +
         At(list->systemHandle, 20, 10) + " right\n");
    ASSERT_EQ(list->Count(), 2);
    auto* copy = static_cast<UI_WINDOW_OBJECT*>(list->Last());
    EXPECT_NE(copy, button);
    EXPECT_TRUE(copy->IsA(ID_BUTTON));
    EXPECT_EQ(TextOf(copy), "Copy me");
    EXPECT_EQ(copy->storedRegion.left, 0) << "the copy starts at the list's left";
    EXPECT_EQ(button->parentObject, window_) << "the original stays where it was";
}

// Several selected items dragged from one list to another: the drag carries each of them, its
// pointer is a stack of file pointers, and the drop moves them all in their order.
TEST_F(ListScreenTest, SeveralSelectedItemsAreDraggedTogether) {
    UIW_VT_LIST* from = LongList(4, WF_MULTIPLE_SELECT);
    UIW_VT_LIST* to = LongList(1);
    for (UIW_VT_LIST* list : {from, to})
        list->advancedFlags |= AF_DRAG_MOVE | AF_DROP_TARGET;
    to->storedRegion = {22, 1, 41, 6};
    Show({from, to}, 50, 10);
    std::vector<UI_WINDOW_OBJECT*> moving;
    // Leaving out item 1 makes a gap, so the test shows that the unselected item stays behind and
    // the others close up in order.
    for (int i : {0, 2, 3})
        moving.push_back(static_cast<UI_WINDOW_OBJECT*>(from->ItemAt(i)));
    std::string clicks;
    for (UI_WINDOW_OBJECT* item : moving)
        clicks += ClickItem(from, item);
    Play(clicks);
    ASSERT_EQ(SelectedItems(*from), moving);

    host::DragInfo drag;
    ASSERT_TRUE(MakeDragInformation(from, &drag));
    ASSERT_EQ(drag.items.size(), 3u) << "one drag item per selected item";
    for (std::size_t i = 0; i < moving.size(); ++i) {
        EXPECT_EQ(drag.items[i].id, moving[i]->objectNumber);
        EXPECT_EQ(drag.items[i].window, from->systemHandle);
    }
    ASSERT_EQ(drag.images.size(), 1u);
    EXPECT_NE(system_.FindPointer(drag.images[0]), nullptr);
    // The test made this drag information itself and no drag will use it up, so it destroys the
    // pointer here.
    system_.DestroyPointer(drag.images[0]);

    const UI_REGION& r = moving[0]->actualRegion;
    Play("drag " + At(from->systemHandle, (r.left + r.right) / 2, (r.top + r.bottom) / 2) + " " +
         At(to->systemHandle, 20, 10) + " right\n");
    EXPECT_EQ(from->Count(), 1);
    ASSERT_EQ(to->Count(), 4);
    // Offset by one for the item the target list already had: moving[0] lands at index 1.
    for (std::size_t i = 0; i < moving.size(); ++i)
        EXPECT_EQ(to->ItemAt(static_cast<int>(i) + 1), moving[i]) << "in their order";
    EXPECT_EQ(manager_.dragObject, nullptr);
}

// What a drag that starts on a list drags: its selected items when it has the drag flags
// (nothing when none is selected), else its current item when that item has them.
TEST_F(ListScreenTest, AListDragsItsSelectionOrItsDraggableCurrentItem) {
    UIW_VT_LIST* list = LongList(3);
    Show({list});
    auto* current = static_cast<UI_WINDOW_OBJECT*>(list->ItemAt(1));
    list->SetCurrent(current);
    // Clears any selection first, so that the answers below depend on the drag flags alone.
    for (UI_WINDOW_OBJECT* item = list->First(); item;
         item = static_cast<UI_WINDOW_OBJECT*>(item->Next()))
        item->state &= static_cast<std::uint16_t>(~ST_SELECTED);
    host::DragInfo drag;
    EXPECT_EQ(DraggedObject(list), nullptr) << "neither the list nor its item may be dragged";
    EXPECT_FALSE(MakeDragInformation(list, &drag));

    current->advancedFlags |= AF_DRAG_COPY;
    EXPECT_EQ(DraggedObject(list), current);
    ASSERT_TRUE(MakeDragInformation(list, &drag));
    ASSERT_EQ(drag.items.size(), 1u);
    EXPECT_EQ(drag.items[0].id, current->objectNumber);
    EXPECT_EQ(drag.operation, host::DragOperation::Copy) << "what the item allows";
    EXPECT_TRUE(drag.images.empty()) << "one item: the host's file pointer";

    list->advancedFlags |= AF_DRAG_MOVE;
    // The list's own flag takes precedence: the current item may still be dragged, yet with
    // nothing selected there is nothing to drag.
    EXPECT_EQ(DraggedObject(list), nullptr) << "a draggable list with nothing selected";
    EXPECT_FALSE(MakeDragInformation(list, &drag));
    current->state |= ST_SELECTED;
    EXPECT_EQ(DraggedObject(list), list);
    ASSERT_TRUE(MakeDragInformation(list, &drag));
    // The operation now comes from the list's flag, although the current item itself allows just a
    // copy.
    EXPECT_EQ(drag.operation, host::DragOperation::Move);
}

// The pointer a list shows while something is dragged over it: moved or copied, one object or
// several.
TEST_F(ListScreenTest, TheDropPointerShowsWhetherOneOrSeveralObjectsArrive) {
    UIW_VT_LIST* from = LongList(3, WF_MULTIPLE_SELECT);
    UIW_VT_LIST* to = LongList(1);
    from->advancedFlags |= AF_DRAG_MOVE | AF_DRAG_COPY;
    to->advancedFlags |= AF_DROP_TARGET;
    to->storedRegion = {22, 1, 41, 6};
    Show({from, to}, 50, 10);
    UI_EVENT_MANAGER events(&display_);
    events.AddDevice(new UID_MOUSE);
    UI_EVENT_MANAGER* saved = UI_WINDOW_OBJECT::eventQueue;
    // The static queue points to a local manager with its own mouse, whose image the test can
    // read. It has to be put back before the local one is destroyed, so use EXPECT rather than
    // ASSERT up to that point.
    UI_WINDOW_OBJECT::eventQueue = &events;
    struct CASE {
        int selected;
        EVENT_TYPE over;
        EVENT_TYPE image;
    };
    // The source list allows both move and copy, so the event decides between them, and the
    // default event counts as a move.
    for (const CASE& c : {CASE{1, EV_DRAG_MOVE, DM_DROP_MOVE}, CASE{1, EV_DRAG_COPY, DM_DROP_COPY},
                          CASE{2, EV_DRAG_MOVE, DM_DROP_MOVE_MULTIPLE},
                          CASE{3, EV_DRAG_DEFAULT, DM_DROP_MOVE_MULTIPLE},
                          CASE{2, EV_DRAG_COPY, DM_DROP_COPY_MULTIPLE}}) {
        SCOPED_TRACE(::testing::Message() << c.selected << " selected, event " << c.over);
        int i = 0;
        // Selects the first c.selected items and clears the rest, so nothing carries over between
        // cases: 2 selects items 0 and 1 and clears item 2.
        for (UI_WINDOW_OBJECT* item = from->First(); item;
             item = static_cast<UI_WINDOW_OBJECT*>(item->Next()), ++i)
            item->state = static_cast<std::uint16_t>(i < c.selected ? item->state | ST_SELECTED
                                                                    : item->state & ~ST_SELECTED);
        // Resets the image, since two cases in a row expect DM_DROP_MOVE_MULTIPLE and the second
        // could pass on what the first left.
        events.DeviceState(EV_MOUSE, DM_VIEW);
        EXPECT_EQ(to->HandleEvent(UI_EVENT(c.over, 0, from)), c.over);
        EXPECT_EQ(events.DeviceState(EV_MOUSE, DEVICE_QUERY), c.image);
    }
    UI_WINDOW_OBJECT::eventQueue = saved;
}

} // namespace
