// Where the keyboard is, as a person sees it on the headless screen: the current item of a list
// (vertical and horizontal) is outlined while the list has the focus, on a selected item as on a
// plain one, and the outline goes when the focus moves on; a selected item stands out from the
// others; the current cell of a table and the current object of a group are outlined the same
// way.
#include "controls/controls.hpp"
#include "controls/list_focus.hpp"
#include "host/controls/combo_box.hpp"
#include "tests/controls/text_field_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FocusOutline : public TextFieldTest {
protected:
    // The screen's colour at (x, y) of a host window, in its library coordinates (y down).
    host::Color PixelAt(host::Handle window, int x, int y) const {
        const host::Size size = system_.QuerySize(window);
        const host::Point desktop =
            system_.MapPoint(window, host::DESKTOP, {x, size.height - 1 - y});
        return system_.Screen().Pixel(desktop.x, SCREEN_HEIGHT - 1 - desktop.y);
    }
    // The pixels of the top and bottom edges of `r` (in `window`) that differ from `inside`.
    int EdgeInk(host::Handle window, const UI_REGION& r, host::Color inside) const {
        int ink = 0;
        for (int x = r.left; x <= r.right; ++x)
            ink += (PixelAt(window, x, r.top) != inside) + (PixelAt(window, x, r.bottom) != inside);
        return ink;
    }
    // Whether `r` shows an outline: most of the pixels of every other column on its top and
    // bottom edges differ from the colour just inside its left edge.
    bool Outlined(host::Handle window, const UI_REGION& r) const {
        const host::Color inside = PixelAt(window, r.left + 1, (r.top + r.bottom) / 2);
        return EdgeInk(window, r, inside) >= (r.right - r.left + 1) * 2 / 2 - 2;
    }
    // Every pixel of a host window, row by row.
    std::vector<host::Color> Pixels(host::Handle window) const {
        const host::Size size = system_.QuerySize(window);
        std::vector<host::Color> pixels;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                pixels.push_back(PixelAt(window, x, y));
        return pixels;
    }
    std::string ClickItem(UIW_WINDOW* list, UI_WINDOW_OBJECT* item) const {
        const UI_REGION& r = item->actualRegion;
        const host::Size size = system_.QuerySize(list->systemHandle);
        const host::Point desktop =
            system_.MapPoint(list->systemHandle, host::DESKTOP,
                             {(r.left + r.right) / 2, size.height - 1 - (r.top + r.bottom) / 2});
        return "click " + std::to_string(desktop.x) + " " +
               std::to_string(SCREEN_HEIGHT - 1 - desktop.y) + "\n";
    }
    static void AddItems(UIW_WINDOW* list, int count) {
        for (int i = 0; i < count; ++i) {
            const std::string text = "Item " + std::to_string(i);
            list->AddObject(new UIW_STRING(0, 0, 10, text.c_str(), -1));
        }
    }
};

TEST_F(FocusOutline, TheCurrentItemOfAListIsOutlinedWhileTheListHasTheKeyboard) {
    struct {
        const char* name;
        UIW_WINDOW* list;
        const char* nextKey;
    } lists[] = {
        {"vertical", new UIW_VT_LIST(1, 1, 16, 6), "key Down\n"},
        {"horizontal", new UIW_HZ_LIST(1, 1, 30, 4, 10, 1), "key Down\n"},
    };
    for (auto& c : lists) {
        SCOPED_TRACE(c.name);
        AddItems(c.list, 6);
        auto* after = new UIW_STRING(1, 8, 10, "after", 10);
        Show({c.list, after});
        auto* first = static_cast<UI_WINDOW_OBJECT*>(c.list->First());
        auto* second = static_cast<UI_WINDOW_OBJECT*>(first->Next());
        auto* third = static_cast<UI_WINDOW_OBJECT*>(second->Next());
        const host::Handle screen = c.list->systemHandle;
        ASSERT_NE(screen, 0u);

        // A click chooses and selects an item: it is highlighted and outlined.
        Play(ClickItem(c.list, second));
        ASSERT_EQ(c.list->Current(), second);
        ASSERT_TRUE(second->state & ST_SELECTED);
        const host::Color plain =
            PixelAt(screen, third->actualRegion.left + 1,
                    (third->actualRegion.top + third->actualRegion.bottom) / 2);
        EXPECT_NE(PixelAt(screen, second->actualRegion.left + 1,
                          (second->actualRegion.top + second->actualRegion.bottom) / 2),
                  plain)
            << "the selected item stands out";
        EXPECT_TRUE(Outlined(screen, second->actualRegion)) << "outlined on its highlight";
        EXPECT_FALSE(Outlined(screen, third->actualRegion));

        // The arrow moves the current item: the outline goes with it to a plain item.
        Play(c.nextKey);
        ASSERT_EQ(c.list->Current(), third);
        EXPECT_TRUE(Outlined(screen, third->actualRegion)) << "outlined on a plain item";
        EXPECT_FALSE(Outlined(screen, second->actualRegion));
        EXPECT_TRUE(second->state & ST_SELECTED) << "the selection stays";

        // Without the keyboard the list shows no outline.
        Play("key Tab\n");
        ASSERT_EQ(window_->Current(), after);
        EXPECT_FALSE(Outlined(screen, third->actualRegion));
        manager_.SubtractObject(window_);
        delete window_;
        window_ = nullptr;
    }
}

TEST_F(FocusOutline, TheCurrentObjectOfAGroupShowsTheKeyboard) {
    auto* group = new UIW_GROUP(1, 1, 20, 5, "Shipping");
    UIW_BUTTON* buttons[3];
    const char* labels[] = {"Post", "Courier", "Collect"};
    for (int i = 0; i < 3; ++i) {
        buttons[i] = new UIW_BUTTON(1, 1 + i, 16, labels[i], BF_RADIO_BUTTON);
        group->AddObject(buttons[i]);
    }
    Show({group});
    Play(ClickOn(buttons[0]));
    ASSERT_EQ(group->Current(), buttons[0]);
    ASSERT_EQ(window_->Current(), group) << "the click made the group current in its window";
    EXPECT_EQ(system_.QueryFocus(), buttons[0]->systemHandle);
    const std::vector<host::Color> unfocused = Pixels(buttons[1]->systemHandle);
    const std::vector<host::Color> focused = Pixels(buttons[0]->systemHandle);
    // The arrows move among the group's objects, and the outline goes with the keyboard.
    Play("key Down\n");
    ASSERT_EQ(group->Current(), buttons[1]);
    EXPECT_EQ(system_.QueryFocus(), buttons[1]->systemHandle);
    EXPECT_NE(Pixels(buttons[1]->systemHandle), unfocused) << "the button with the keyboard";
    EXPECT_NE(Pixels(buttons[0]->systemHandle), focused) << "the button it left";
}

TEST_F(FocusOutline, TheArrowsMoveTheCurrentItemOfAComboBoxAndItsListShowsIt) {
    auto* combo = new UIW_COMBO_BOX(1, 1, 16, 4);
    for (const char* size : {"Small", "Medium", "Large"})
        combo->AddObject(new UIW_STRING(0, 0, 16, size, -1));
    Show({combo});
    Play(ClickOn(combo));
    ASSERT_EQ(window_->Current(), combo);
    ASSERT_EQ(combo->comboList.Current(), nullptr);
    // Down from no current item goes to the first; the entry shows the item.
    Play("key Down\n");
    ASSERT_NE(combo->comboList.Current(), nullptr);
    EXPECT_EQ(TextOf(combo->comboList.Current()), "Small");
    EXPECT_EQ(system_.QueryText(combo->controlHandle), "Small");
    Play("key Down\n");
    EXPECT_EQ(TextOf(combo->comboList.Current()), "Medium");
    EXPECT_EQ(system_.QueryText(combo->controlHandle), "Medium");
    EXPECT_EQ(system_.SendMessage(combo->controlHandle, host::CBM_QUERY_SELECTION), 1u);
    // The open list shows the current item highlighted, unlike the others.
    system_.SendMessage(combo->controlHandle, host::CBM_SHOW_LIST, 1);
    Pump();
    const auto list =
        static_cast<host::Handle>(system_.SendMessage(combo->controlHandle, host::CBM_QUERY_LIST));
    ASSERT_NE(list, host::NO_WINDOW);
    const host::Size size = system_.QuerySize(list);
    const int row = (size.height - 2) / 3;
    const auto rowColour = [&](int n) { return PixelAt(list, 2, 1 + n * row + 1); };
    EXPECT_NE(rowColour(1), rowColour(0));
    EXPECT_EQ(rowColour(0), rowColour(2));
    Play("key Up\n");
    EXPECT_EQ(TextOf(combo->comboList.Current()), "Small");
}

EVENT_TYPE ShowCell(UI_WINDOW_OBJECT* object, UI_EVENT& event, EVENT_TYPE ccode) {
    auto* record = static_cast<UIW_TABLE_RECORD*>(object);
    if (ccode == EV_SHOW_RECORD && event.data && record->First()) {
        const std::string text(static_cast<const char*>(event.data), 3);
        record->First()->Query(Q_SET_TEXT, const_cast<char*>(text.c_str()), 0);
    }
    return ccode;
}

TEST_F(FocusOutline, TheCurrentCellOfATableIsOutlinedWhileTheTableHasTheKeyboard) {
    static char cells[6][4] = {"a0", "a1", "a2", "b0", "b1", "b2"};
    auto* table = new UIW_TABLE(1, 1, 36, 5, 3, 4, 6, cells[0], 6, TF_FRAMED);
    auto* record = new UIW_TABLE_RECORD(10, 1, ShowCell);
    record->AddObject(new UIW_STRING(0, 0, 10, "", 3));
    table->AddObject(record);
    auto* after = new UIW_STRING(1, 8, 10, "after", 10);
    Show({table, after});
    const host::Handle screen = table->systemHandle;
    const auto ring = [&](int index) {
        const UI_REGION c = table->CellRegion(index);
        return UI_REGION{c.left + 1, c.top + 1, c.right - 1, c.bottom - 1};
    };
    Play(ClickOn(after) + "key Tab shift\n");
    ASSERT_EQ(window_->Current(), table);
    EXPECT_TRUE(Outlined(screen, ring(table->currentRecord)));
    const int first = table->currentRecord;
    Play("key Right\n");
    ASSERT_EQ(table->currentRecord, first + 1);
    EXPECT_TRUE(Outlined(screen, ring(first + 1))) << "the outline moves with the current cell";
    EXPECT_FALSE(Outlined(screen, ring(first)));
    for (int tabs = 0; tabs < 6 && window_->Current() == table; ++tabs)
        Play("key Tab\n");
    ASSERT_EQ(window_->Current(), after);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(Outlined(screen, ring(i))) << "no outline without the keyboard, cell " << i;
}

} // namespace
