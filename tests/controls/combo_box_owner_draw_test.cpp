// The owner-drawn combo box on the headless screen: the library draws its entry (a frame, the
// current item, a drop-down button with its arrow) and opens its list as a window of its own
// directly below; a person chooses with the mouse and the keyboard, and the list closes when
// an item is chosen or the combo box loses the keyboard; its selected items drag as a list's do.
#include "controls/combo_box.hpp"
#include "controls/lists.hpp"
#include "controls/string.hpp"

#include "framework/system_window.hpp"
#include "framework/window_manager.hpp"
#include "host/system_values.hpp"
#include "text_field_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> chosen;

EVENT_TYPE Remember(UI_WINDOW_OBJECT* object, UI_EVENT&, EVENT_TYPE ccode) {
    if (ccode == EV_SELECT)
        chosen.emplace_back(static_cast<const char*>(object->Query(Q_GET_TEXT, nullptr, 0)));
    return ccode;
}

class OwnerDrawnComboBoxTest : public TextFieldTest {
protected:
    OwnerDrawnComboBoxTest() {
        chosen.clear();
        combo = new UIW_COMBO_BOX(2, 1, 20, 4, nullptr, WF_OWNER_DRAW);
        for (const char* fruit : {"Apple", "Banana", "Blueberry", "Cherry"})
            combo->AddObject(
                new UIW_STRING(0, 0, 20, fruit, -1, STRING_NO_FLAGS, OF_NO_FLAGS, Remember));
        other = new UIW_STRING(2, 7, 20, "other", 10);
        Show({combo, other});
    }
    std::string At(host::Handle window, int x, int y) const {
        const host::Size size = system_.QuerySize(window);
        const host::Point desktop =
            system_.MapPoint(window, host::DESKTOP, {x, size.height - 1 - y});
        return std::to_string(desktop.x) + " " + std::to_string(SCREEN_HEIGHT - 1 - desktop.y);
    }
    std::string Click(host::Handle window, int x, int y) const {
        return "click " + At(window, x, y) + "\n";
    }
    std::string ClickButton() const {
        const UI_REGION b = combo->DropButtonRegion();
        return Click(combo->systemHandle, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
    }
    host::Color PixelAt(host::Handle window, int x, int y) const {
        const host::Size size = system_.QuerySize(window);
        const host::Point desktop =
            system_.MapPoint(window, host::DESKTOP, {x, size.height - 1 - y});
        return system_.Screen().Pixel(desktop.x, SCREEN_HEIGHT - 1 - desktop.y);
    }
    // How many pixels of `region` (of a host window) have `color`.
    int Count(host::Handle window, const UI_REGION& region, host::Color color) const {
        int count = 0;
        for (int y = region.top; y <= region.bottom; ++y)
            for (int x = region.left; x <= region.right; ++x)
                count += PixelAt(window, x, y) == color;
        return count;
    }
    std::string CurrentText() {
        UI_WINDOW_OBJECT* item = combo->comboList.Current();
        return item ? TextOf(item) : "(none)";
    }
    host::Color Ink(UI_WINDOW_OBJECT* object, EVENT_TYPE ccode) {
        return display_.MapColor(object->PaletteFor(ccode, 0), true);
    }
    UIW_COMBO_BOX* combo = nullptr;
    UIW_STRING* other = nullptr;
};

TEST_F(OwnerDrawnComboBoxTest, TheLibraryDrawsTheEntryWithTheCurrentItemAndADropDownButton) {
    ASSERT_TRUE(combo->OwnerDrawn());
    EXPECT_EQ(combo->controlHandle, 0u) << "no host combo control";
    ASSERT_NE(combo->systemHandle, 0u);
    EXPECT_TRUE(combo->state & ST_SHARED_WINDOW);
    const host::Size size = system_.QuerySize(combo->systemHandle);
    const host::Color frame = Ink(combo, EV_REDISPLAY);
    EXPECT_EQ(PixelAt(combo->systemHandle, 0, 0), frame);
    EXPECT_EQ(PixelAt(combo->systemHandle, size.width - 1, size.height - 1), frame);
    // The button sits at the right, as wide as a vertical scroll bar, its arrow in the middle.
    const UI_REGION b = combo->DropButtonRegion();
    EXPECT_EQ(b.right, size.width - 2);
    EXPECT_EQ(b.right - b.left + 1,
              system_.QuerySystemValue(host::SystemValue::VerticalScrollBarWidth));
    EXPECT_EQ(PixelAt(combo->systemHandle, (b.left + b.right) / 2, (b.top + b.bottom) / 2), frame);
    EXPECT_GT(Count(combo->systemHandle, b, frame), 2 * (b.bottom - b.top)) << "box and arrow";

    // Without a current item the entry is empty; with one, its text shows there.
    const UI_REGION entry = combo->EntryRegion();
    UI_WINDOW_OBJECT* first = combo->comboList.First();
    const host::Color text = Ink(first, EV_REDISPLAY);
    combo->comboList.SetCurrent(nullptr);
    RedisplayObject(combo);
    Pump();
    const int empty = Count(combo->systemHandle, entry, text);
    combo->Query(Q_SET_TEXT, const_cast<char*>("banana"), 0);
    Pump();
    EXPECT_EQ(CurrentText(), "Banana");
    EXPECT_GT(Count(combo->systemHandle, entry, text), empty + 8) << "the item's text";
}

TEST_F(OwnerDrawnComboBoxTest, TheButtonOpensTheListBelowAndAClickChoosesAndClosesIt) {
    Play(ClickButton());
    ASSERT_TRUE(combo->ListOpen());
    const host::Handle list = combo->comboList.systemHandle;
    ASSERT_TRUE(system_.IsVisible(list));
    // Directly below the entry, as wide as the combo box.
    const host::Point comboBottomLeft =
        system_.MapPoint(combo->systemHandle, host::DESKTOP, {0, 0});
    const host::Size listSize = system_.QuerySize(list);
    const host::Point listTopLeft = system_.MapPoint(list, host::DESKTOP, {0, listSize.height - 1});
    EXPECT_EQ(listTopLeft.x, comboBottomLeft.x);
    EXPECT_EQ(listTopLeft.y, comboBottomLeft.y - 1);
    EXPECT_EQ(listSize.width, system_.QuerySize(combo->systemHandle).width);
    EXPECT_EQ(system_.WindowFromPoint(host::DESKTOP, listTopLeft), list) << "in front";

    UI_WINDOW_OBJECT* cherry = combo->comboList.Last();
    const UI_REGION& r = cherry->actualRegion;
    Play(Click(list, (r.left + r.right) / 2, (r.top + r.bottom) / 2));
    EXPECT_EQ(CurrentText(), "Cherry");
    EXPECT_EQ(TextOf(combo), "Cherry");
    // (The press made it current, and the list selects what becomes current; the release
    // selects it again.)
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(chosen.back(), "Cherry");
    EXPECT_FALSE(combo->ListOpen()) << "choosing closes the list";
    EXPECT_FALSE(system_.IsWindow(list));
    // The button opens it again and closes it the second time.
    Play(ClickButton());
    EXPECT_TRUE(combo->ListOpen());
    Play(ClickButton());
    EXPECT_FALSE(combo->ListOpen());
}

TEST_F(OwnerDrawnComboBoxTest, TheKeysMoveTheCurrentItemWithItsFocusOutlineAndLeavingCloses) {
    Play(ClickButton());
    ASSERT_TRUE(combo->ListOpen());
    EXPECT_TRUE(combo->state & ST_CURRENT);
    combo->Query(Q_SET_TEXT, const_cast<char*>("Apple"), 0);
    Play("key Down\nkey Down\n");
    EXPECT_EQ(CurrentText(), "Blueberry");
    Pump();
    // The entry shows the current item in the focused palette, outlined by the focus dots:
    // the outline's corner dot and the one two pixels on along the top.
    const UI_REGION entry = combo->EntryRegion();
    UI_WINDOW_OBJECT* current = combo->comboList.Current();
    const host::Color focus = Ink(current, EV_CURRENT);
    EXPECT_EQ(PixelAt(combo->systemHandle, entry.left + 1, entry.top + 1), focus);
    EXPECT_EQ(PixelAt(combo->systemHandle, entry.left + 3, entry.top + 1), focus);
    EXPECT_NE(PixelAt(combo->systemHandle, entry.left + 2, entry.top + 1), focus)
        << "dotted, not solid";
    // The open list outlines the same item.
    const host::Handle list = combo->comboList.systemHandle;
    ASSERT_NE(list, host::NO_WINDOW);
    EXPECT_EQ(PixelAt(list, current->actualRegion.left, current->actualRegion.top), focus);

    // The selection key chooses it and closes the list.
    chosen.clear();
    combo->HandleEvent(UI_EVENT(EV_SELECT));
    EXPECT_EQ(chosen, (std::vector<std::string>{"Blueberry"}));
    EXPECT_FALSE(combo->ListOpen());
    EXPECT_EQ(TextOf(combo), "Blueberry");

    // Opened again, the list closes when the keyboard goes to another field; opened once more
    // it is as high as the first time.
    Play(ClickButton());
    ASSERT_TRUE(combo->ListOpen());
    const int height = system_.QuerySize(combo->comboList.systemHandle).height;
    Play(ClickOn(other));
    EXPECT_FALSE(combo->ListOpen());
    EXPECT_FALSE(combo->state & ST_CURRENT);
    EXPECT_TRUE(other->state & ST_CURRENT);
    Play(ClickButton());
    ASSERT_TRUE(combo->ListOpen());
    EXPECT_EQ(system_.QuerySize(combo->comboList.systemHandle).height, height);
    EXPECT_EQ(height, 4 * display_.cellHeight + 2) << "four rows, the list's stored height";
}

// A combo box with the drag flags drags the selected items of its list, as a list does.
TEST_F(OwnerDrawnComboBoxTest, ItsSelectedItemsAreDraggedToAList) {
    auto* target = new UIW_VT_LIST(24, 1, 14, 5);
    target->advancedFlags |= AF_DROP_TARGET;
    window_->AddObject(target);
    target->HandleEvent(UI_EVENT(EV_INITIALIZE));
    target->HandleEvent(UI_EVENT(EV_CREATE));
    ASSERT_NE(target->systemHandle, 0u);
    combo->advancedFlags |= AF_DRAG_MOVE;
    auto* banana = static_cast<UI_WINDOW_OBJECT*>(combo->comboList.ItemAt(1));
    ASSERT_NE(banana, nullptr);
    for (UI_WINDOW_OBJECT* item = combo->comboList.First(); item;
         item = static_cast<UI_WINDOW_OBJECT*>(item->Next()))
        item->state = static_cast<std::uint16_t>(item == banana ? item->state | ST_SELECTED
                                                                : item->state & ~ST_SELECTED);
    EXPECT_EQ(DraggedObject(combo), combo);
    host::DragInfo drag;
    ASSERT_TRUE(MakeDragInformation(combo, &drag));
    ASSERT_EQ(drag.items.size(), 1u);
    EXPECT_EQ(drag.items[0].id, banana->objectNumber);

    const UI_REGION entry = combo->EntryRegion();
    Play("drag " + At(combo->systemHandle, (entry.left + entry.right) / 2, entry.bottom / 2) + " " +
         At(target->systemHandle, 20, 10) + " right\n");
    EXPECT_EQ(combo->comboList.Count(), 3);
    ASSERT_EQ(target->Count(), 1);
    EXPECT_EQ(target->First(), banana);
    EXPECT_EQ(banana->parentObject, target);
}

} // namespace
