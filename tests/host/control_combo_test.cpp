// The combo box driven as a person would: opening its list with a click or the keys, choosing
// by mouse and by keyboard, going back with Escape or a click outside, and typing into its
// entry; with the notifications its owner hears and the list's place on the screen.
#include "host/controls/combo_box.hpp"
#include "host/controls/entry_field.hpp"
#include "host/controls/scroll_bar.hpp"
#include "tests/host/control_entry_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace host::testing {
namespace {

const char* const ITEMS[] = {"Apple", "Banana", "Cherry", "Damson", "Elder"};

class ComboTest : public ControlTest {
protected:
    ComboTest() {
        EXPECT_TRUE(RegisterEntryFieldClass(system_));
        EXPECT_TRUE(RegisterComboBoxClasses(system_));
    }

    // A combo box 160 x 24 at screen rows 26..49 (or higher up the screen with `y`).
    Handle MakeCombo(std::uint32_t style, int y = 150) {
        const Handle combo = MakeControl(COMBO_BOX_CLASS, 20, y, 160, 24, style);
        for (const char* item : ITEMS) {
            system_.SendMessage(combo, CBM_INSERT_ITEM, COMBO_NONE, reinterpret_cast<Param>(item));
        }
        Pump();
        return combo;
    }
    Param Selection(Handle combo) { return system_.SendMessage(combo, CBM_QUERY_SELECTION); }
    Handle List(Handle combo) {
        return static_cast<Handle>(system_.SendMessage(combo, CBM_QUERY_LIST));
    }
    // A click on item `index` of the open list, found from the list's place on the screen.
    std::string ClickItem(Handle combo, int index) {
        const Rect list = ScreenRect(List(combo));
        const int rowHeight = (list.Height() - 2) / 5; // the five items are all shown
        const int y = list.top + 1 + index * rowHeight + rowHeight / 2;
        return "click " + std::to_string(list.left + 20) + " " + std::to_string(y) + "\n";
    }
    static constexpr const char* CLICK_BUTTON = "click 172 38\n";
};

// The text a drop-down combo box is made with starts its entry field (a text long enough that
// it cannot live in a string's own buffer, so a copy gone too early shows).
TEST_F(ComboTest, TheTextItIsMadeWithStartsItsEntry) {
    const std::string text = "A combo box's text, longer than a short string holds";
    const Handle combo = MakeControl(COMBO_BOX_CLASS, 20, 150, 160, 24, CBS_DROP_DOWN, text);
    Pump();
    const auto entry = static_cast<Handle>(system_.SendMessage(combo, CBM_QUERY_ENTRY));
    ASSERT_NE(entry, NO_WINDOW);
    EXPECT_EQ(system_.QueryText(entry), text);
}

TEST_F(ComboTest, ChoosingAnItemWithTheMouse) {
    const Handle combo = MakeCombo(CBS_DROP_DOWN_LIST);
    Play("click 60 38\n");
    const Handle list = List(combo);
    ASSERT_NE(list, NO_WINDOW);
    // The list lies below the combo box, and nothing covers it.
    const Rect area = ScreenRect(list);
    EXPECT_EQ(area.top, 50);
    EXPECT_EQ(area.left, 20);
    EXPECT_EQ(system_.WindowFromPoint(DESKTOP, {60, SCREEN_HEIGHT - 1 - (area.top + 5)}), list);

    Play(ClickItem(combo, 2));
    EXPECT_EQ(Selection(combo), 2u);
    EXPECT_EQ(system_.QueryText(combo), "Cherry");
    EXPECT_FALSE(system_.IsWindow(list));
    EXPECT_EQ(Notifications(combo),
              (std::vector<std::uint16_t>{CBN_LIST_SHOWN, CBN_SELECTION_CHANGED, CBN_LIST_HIDDEN,
                                          CBN_ITEM_CHOSEN}));
}

TEST_F(ComboTest, ChoosingAnItemWithTheKeyboard) {
    const Handle combo = MakeCombo(CBS_DROP_DOWN);
    const Handle entry = static_cast<Handle>(system_.SendMessage(combo, CBM_QUERY_ENTRY));
    Play("click 60 38\nkey Down\n");
    EXPECT_EQ(system_.QueryFocus(), entry);
    EXPECT_EQ(Selection(combo), 0u);
    EXPECT_EQ(system_.QueryText(entry), "Apple");

    Play("key Down alt\nkey Down\nkey Down\n");
    EXPECT_NE(List(combo), NO_WINDOW);
    EXPECT_EQ(Selection(combo), 2u);
    Play("key Enter\n");
    EXPECT_EQ(List(combo), NO_WINDOW);
    EXPECT_EQ(system_.QueryText(combo), "Cherry");
    EXPECT_EQ(Count(combo, CBN_ITEM_CHOSEN), 1);
    EXPECT_EQ(Count(combo, CBN_SELECTION_CHANGED), 3);
    EXPECT_EQ(Count(combo, CBN_ENTRY_CHANGED), 0); // the person did not edit the entry
}

TEST_F(ComboTest, EscapeAndAClickOutsideCloseTheListAndGoBack) {
    const Handle combo = MakeCombo(CBS_DROP_DOWN_LIST);
    system_.SendMessage(combo, CBM_SELECT_ITEM, 1);
    Play("click 60 38\nkey Down\nkey Down\n"); // a click anywhere opens the list style
    EXPECT_EQ(Selection(combo), 3u);
    Play("key Escape\n");
    EXPECT_EQ(List(combo), NO_WINDOW);
    EXPECT_EQ(Selection(combo), 1u);
    EXPECT_EQ(system_.QueryText(combo), "Banana");

    Play(std::string(CLICK_BUTTON) + "key Down\nclick 300 150\n");
    EXPECT_EQ(List(combo), NO_WINDOW);
    EXPECT_EQ(Selection(combo), 1u);
    EXPECT_EQ(Count(combo, CBN_ITEM_CHOSEN), 0);

    // The button closes the list it opened.
    Play(std::string(CLICK_BUTTON) + CLICK_BUTTON);
    EXPECT_EQ(List(combo), NO_WINDOW);
    EXPECT_EQ(Count(combo, CBN_LIST_SHOWN), 3);
    EXPECT_EQ(Count(combo, CBN_LIST_HIDDEN), 3);
}

TEST_F(ComboTest, TypingIntoTheEntryTellsTheOwnerAndALetterFindsAnItemInTheListStyle) {
    const Handle editable = MakeCombo(CBS_DROP_DOWN);
    Play("click 60 38\ntype \"Fig\"\n");
    EXPECT_EQ(system_.QueryText(editable), "Fig");
    EXPECT_EQ(Count(editable, CBN_ENTRY_CHANGED), 3);
    EXPECT_EQ(Selection(editable), COMBO_NONE);

    const Handle list = MakeCombo(CBS_DROP_DOWN_LIST, 100);
    Play("click 60 88\ntype \"d\"\n");
    EXPECT_EQ(system_.QueryText(list), "Damson");
}

TEST_F(ComboTest, TheListOpensAboveWhenThereIsNoRoomBelowAndCoversOtherWindows) {
    const Handle combo = MakeCombo(CBS_DROP_DOWN_LIST, 10); // screen rows 166..189
    // A later top-level window over the upper part of the screen, where the list will go.
    const Handle later = Make(DESKTOP, 0, 40, 320, 160, 0x00FF00);
    Pump();
    EXPECT_EQ(system_.WindowFromPoint(DESKTOP, {60, 50}, Depth::Immediate), later);
    system_.SendMessage(combo, CBM_SHOW_LIST, 1);
    Pump();
    const Rect area = ScreenRect(List(combo));
    EXPECT_EQ(area.bottom, 166);
    const Point inside{60, SCREEN_HEIGHT - area.bottom + 3};
    EXPECT_EQ(system_.WindowFromPoint(DESKTOP, inside, Depth::Immediate), List(combo));
    EXPECT_NE(system_.Screen().Pixel(60, area.bottom - 3), Color{0x00FF00});
    const Handle list = List(combo);
    system_.SendMessage(combo, CBM_SHOW_LIST, 0);
    EXPECT_FALSE(system_.IsWindow(list));
    EXPECT_EQ(Count(combo, CBN_ITEM_CHOSEN), 0);
}

TEST_F(ComboTest, ALongListScrollsWithItsScrollBar) {
    EXPECT_TRUE(RegisterScrollBarClass(system_));
    const Handle combo = MakeCombo(CBS_DROP_DOWN_LIST);
    system_.SendMessage(combo, CBM_SET_LIST_ROWS, 3);
    Play("click 60 38\n");
    const Handle list = List(combo);
    ASSERT_NE(list, NO_WINDOW);
    ASSERT_EQ(system_.QueryChildren(list).size(), 1u);
    const Handle bar = system_.QueryChildren(list)[0];
    const Rect area = ScreenRect(bar);
    const std::string down = "click " + std::to_string((area.left + area.right) / 2) + " " +
                             std::to_string(area.bottom - 3) + "\n";
    Play(down + down);
    EXPECT_EQ(List(combo), list); // still open: the bar's clicks do not close it
    EXPECT_EQ(system_.SendMessage(bar, MSG_SCROLL_BAR_QUERY_POSITION), 2u);
    // The top row now shows the third item: clicking it chooses "Cherry".
    const Rect rows = ScreenRect(list);
    Play("click " + std::to_string(rows.left + 20) + " " + std::to_string(rows.top + 6) + "\n");
    EXPECT_EQ(system_.QueryText(combo), "Cherry");
    EXPECT_EQ(Count(combo, CBN_ITEM_CHOSEN), 1);
}

TEST_F(ComboTest, ItemsInsertedAndDeletedKeepTheSelectedItem) {
    const Handle combo = MakeCombo(CBS_DROP_DOWN_LIST);
    system_.SendMessage(combo, CBM_SELECT_ITEM, 2);
    system_.SendMessage(combo, CBM_INSERT_ITEM, 0, reinterpret_cast<Param>("Aaa"));
    EXPECT_EQ(Selection(combo), 3u);
    system_.SendMessage(combo, CBM_DELETE_ITEM, 1);
    EXPECT_EQ(Selection(combo), 2u);
    std::string text;
    system_.SendMessage(combo, CBM_QUERY_ITEM_TEXT, 2, reinterpret_cast<Param>(&text));
    EXPECT_EQ(text, "Cherry");
    EXPECT_EQ(system_.SendMessage(combo, CBM_DELETE_ITEM, 2), 4u);
    EXPECT_EQ(Selection(combo), COMBO_NONE);
    EXPECT_EQ(system_.QueryText(combo), "");
    EXPECT_EQ(system_.SendMessage(combo, CBM_DELETE_ITEM, 9), COMBO_NONE);
    EXPECT_EQ(system_.SendMessage(combo, CBM_INSERT_ITEM, 0, 0), COMBO_NONE);
}

} // namespace
} // namespace host::testing
