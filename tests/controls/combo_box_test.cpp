// The combo box on the headless screen, as a person uses it: typing the first letters of an
// item finds it, the selection key takes it into the entry, and the drop-down list chooses an
// item with the mouse.
#include "controls/combo_box.hpp"
#include "controls/lists.hpp"
#include "controls/string.hpp"

#include "framework/window_manager.hpp"
#include "host/controls/combo_box.hpp"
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

class ComboBoxTest : public TextFieldTest {
protected:
    ComboBoxTest() {
        chosen.clear();
        combo = new UIW_COMBO_BOX(2, 1, 20, 5);
        for (const char* fruit : {"Apple", "Banana", "Blueberry", "Cherry"})
            combo->AddObject(
                new UIW_STRING(0, 0, 20, fruit, -1, STRING_NO_FLAGS, OF_NO_FLAGS, Remember));
        Show({combo});
    }
    // A script point, and a click there, at (x, y) of a host window in its library
    // coordinates (y down).
    std::string At(host::Handle window, int x, int y) const {
        const host::Size size = system_.QuerySize(window);
        const host::Point desktop =
            system_.MapPoint(window, host::DESKTOP, {x, size.height - 1 - y});
        return std::to_string(desktop.x) + " " + std::to_string(SCREEN_HEIGHT - 1 - desktop.y);
    }
    std::string Click(host::Handle window, int x, int y) const {
        return "click " + At(window, x, y) + "\n";
    }
    std::string CurrentText() {
        UI_WINDOW_OBJECT* item = combo->comboList.Current();
        return item ? TextOf(item) : "(none)";
    }
    UIW_COMBO_BOX* combo = nullptr;
};

TEST_F(ComboBoxTest, TypingTheFirstLettersOfAnItemPicksIt) {
    ASSERT_NE(combo->controlHandle, 0u) << "the combo box is a host combo control";
    EXPECT_EQ(system_.SendMessage(combo->controlHandle, host::CBM_QUERY_ITEM_COUNT), 4u);

    struct Case {
        const char* typed;
        const char* found;
    } cases[] = {
        {"bl", "Blueberry"},
        {"BA", "Banana"}, // case does not matter
        {"c", "Cherry"},
        {"x", "Cherry"}, // nothing begins so: the last find stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Play(ClickOn(combo) + "key A ctrl\nkey Delete\ntype \"" + c.typed + "\"\n");
        EXPECT_EQ(TextOf(combo), c.typed) << "the entry keeps what was typed";
        EXPECT_EQ(CurrentText(), c.found);
        EXPECT_TRUE(combo->state & ST_CHANGED);
    }

    // The selection key takes the item found: its whole text, and it hears the selection.
    Play(ClickOn(combo) + "key A ctrl\nkey Delete\ntype \"blu\"\n");
    // The selection event as the focused combo box gets it (Enter goes to the window's default
    // button for now).
    combo->HandleEvent(UI_EVENT(EV_SELECT));
    EXPECT_EQ(TextOf(combo), "Blueberry");
    EXPECT_EQ(system_.QueryText(combo->controlHandle), "Blueberry");
    EXPECT_EQ(chosen, (std::vector<std::string>{"Blueberry"}));
}

TEST_F(ComboBoxTest, AnItemChosenInTheDropDownListGoesIntoTheEntry) {
    const host::Size size = system_.QuerySize(combo->controlHandle);
    // The drop-down button is at the right end of the control.
    Play(Click(combo->controlHandle, size.width - 4, size.height / 2));
    const auto list =
        static_cast<host::Handle>(system_.SendMessage(combo->controlHandle, host::CBM_QUERY_LIST));
    ASSERT_NE(list, host::NO_WINDOW) << "the button opened the list";
    // Four rows under a one-pixel border: the last is Cherry.
    const host::Size listSize = system_.QuerySize(list);
    const int row = (listSize.height - 2) / 4;
    Play(Click(list, listSize.width / 2, 1 + 3 * row + row / 2));
    EXPECT_EQ(CurrentText(), "Cherry");
    EXPECT_EQ(TextOf(combo), "Cherry");
    EXPECT_EQ(chosen, (std::vector<std::string>{"Cherry"}));
}

TEST_F(ComboBoxTest, AnItemDroppedOnTheComboBoxJoinsItsList) {
    auto* list = new UIW_VT_LIST(24, 1, 14, 5);
    list->advancedFlags |= AF_DRAG_MOVE;
    list->AddObject(new UIW_STRING(0, 0, 14, "Damson", -1, STRING_NO_FLAGS, OF_NO_FLAGS));
    combo->advancedFlags |= AF_DROP_TARGET;
    // Added to the shown window, as a window shows an object it gets then.
    window_->AddObject(list);
    list->HandleEvent(UI_EVENT(EV_INITIALIZE));
    list->HandleEvent(UI_EVENT(EV_CREATE));
    ASSERT_NE(list->systemHandle, 0u);
    const UI_REGION& r = list->First()->actualRegion;
    Play(Click(list->systemHandle, (r.left + r.right) / 2, (r.top + r.bottom) / 2));
    // Over the entry, which is a host window of its own inside the control.
    Play("drag " + At(list->systemHandle, (r.left + r.right) / 2, (r.top + r.bottom) / 2) + " " +
         At(combo->controlHandle, 10, 5) + " right\n");
    EXPECT_EQ(list->Count(), 0);
    ASSERT_EQ(combo->comboList.Count(), 5);
    EXPECT_EQ(TextOf(combo->comboList.Last()), "Damson");
    EXPECT_EQ(system_.SendMessage(combo->controlHandle, host::CBM_QUERY_ITEM_COUNT), 5u)
        << "the host control shows the new item";
}

} // namespace
