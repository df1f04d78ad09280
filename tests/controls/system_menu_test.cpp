// The system menu and double-click buttons driven as a person would on the headless host: a
// press on the frame's system-menu box and Alt+Space open the system button's own menu as a
// pop-up of the window manager's menu owner, choosing Close there closes the window, and a
// double-click button that sends a message posts it on a double click only.
#include "controls/decoration_buttons.hpp"
#include "tests/controls/input_screen_fixture.hpp"

#include "framework/event_manager.hpp"
#include "framework/host_display.hpp"
#include "framework/host_event.hpp"
#include "framework/window_manager.hpp"

#include "host/backend/headless.hpp"
#include "host/controls/frame.hpp"
#include "host/controls/menu.hpp"
#include "host/keyboard.hpp"
#include "host/window_system.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr EVENT_TYPE NOTE = 5100;

class SystemMenuTest : public InputScreenTest {
protected:
    // The library's queued events (a menu leaving the manager, a close command) go to the
    // manager; the application's own events are kept for the test.
    void Queued(const UI_EVENT& event) override {
        if (event.type >= 5000)
            posted_.push_back(event.type);
        else
            manager_->HandleEvent(event);
    }
    // Screen point (top left, y down) of a point of a frame given in its painter coordinates.
    host::Point OnFrame(host::Handle frame, host::Point painter) const {
        const host::Size size = system_.QuerySize(frame);
        const host::Point desktop =
            system_.MapPoint(frame, host::DESKTOP, host::FlipPoint(painter, size.height));
        return {desktop.x, HEIGHT - 1 - desktop.y};
    }

    std::vector<EVENT_TYPE> posted_;
};

// A framed window whose system button has a menu of its own: Restore, Note (an application
// event the host frame could not show), a separator and Close.
class OwnSystemMenuTest : public SystemMenuTest {
protected:
    OwnSystemMenuTest() {
        static const UI_ITEM rows[] = {
            {0, nullptr, "~Restore", MI_RESTORE},
            {NOTE, nullptr, "~Note", MI_SEND_MESSAGE},
            {0, nullptr, "", 0},
            {0, nullptr, "~Close", MI_CLOSE},
            {0, nullptr, nullptr, 0},
        };
        window = new UIW_WINDOW(4, 4, 40, 10);
        window->AddObject(new UIW_BORDER);
        button = new UIW_SYSTEM_BUTTON(rows);
        window->AddObject(button);
        window->AddObject(new UIW_TITLE("Accounts"));
        window->AddObject(new UIW_BUTTON(2, 2, 12, "Inside", BF_NO_TOGGLE));
        manager_->AddObject(window);
        Pump();
    }
    host::Point SystemBox() const {
        const host::Handle frame = window->frameHandle;
        const host::Rect box = host::LayOutShownFrame(system_, frame).systemMenu;
        return OnFrame(frame, {(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    }
    // The pointer goes down the shown menu to the item and clicks it.
    void ChooseWithTheMouse(host::Handle menu, const UIW_POP_UP_ITEM* item) {
        const host::Rect area = ScreenRect(menu);
        const int x = (area.left + area.right) / 2;
        for (int y = area.top + 1; y < area.bottom - 1; ++y) {
            Mouse(host::InputKind::PointerMove, {x, y});
            if (system_.SendMessage(menu, host::MM_QUERY_HIGHLIGHT) == item->menuItemId) {
                Click({x, y + 2});
                return;
            }
        }
        ADD_FAILURE() << "the item is not under the pointer";
    }
    UIW_POP_UP_ITEM* Item(int index) {
        UI_ELEMENT* element = button->menu.First();
        for (int i = 0; element && i < index; ++i)
            element = element->Next();
        return static_cast<UIW_POP_UP_ITEM*>(element);
    }

    UIW_WINDOW* window = nullptr;
    UIW_SYSTEM_BUTTON* button = nullptr;
};

TEST_F(OwnSystemMenuTest, APressOnTheSystemBoxDropsTheButtonsMenuAndCloseClosesTheWindow) {
    ASSERT_NE(window->frameHandle, host::NO_WINDOW);
    Click(SystemBox());
    ASSERT_EQ(manager_->First(), &button->menu);
    const host::Handle menu = button->menu.systemHandle;
    ASSERT_NE(menu, host::NO_WINDOW);
    EXPECT_EQ(system_.QueryParent(menu), host::DESKTOP) << "a pop-up, not the frame's child";
    EXPECT_EQ(system_.QueryParent(system_.QueryOwner(menu)), menu)
        << "the menu hears its own notifications";
    EXPECT_TRUE(system_.IsVisible(menu));
    EXPECT_EQ(system_.SendMessage(menu, host::MM_QUERY_ITEM_COUNT), 4u);
    EXPECT_EQ(button->menu.parentObject, button) << "the menu is still the button's";
    // It drops below the system box, at the frame's left.
    const host::Rect dropped = ScreenRect(menu);
    const host::Rect frame = ScreenRect(window->frameHandle);
    EXPECT_GE(dropped.left, frame.left);
    EXPECT_GT(dropped.top, frame.top);

    // An application item posts its own event; the menu then leaves the manager.
    ChooseWithTheMouse(menu, Item(1));
    EXPECT_EQ(posted_, (std::vector<EVENT_TYPE>{NOTE}));
    EXPECT_LT(manager_->IndexOf(&button->menu), 0);
    EXPECT_EQ(manager_->First(), window);

    // Opened again, Close closes the window (and the menu goes with it, not deleted twice).
    Click(SystemBox());
    ASSERT_EQ(manager_->First(), &button->menu);
    ChooseWithTheMouse(button->menu.systemHandle, Item(3));
    EXPECT_EQ(manager_->First(), nullptr) << "the window is closed";
}

TEST_F(OwnSystemMenuTest, AltSpaceOpensTheMenuAndItsHotKeyChoosesClose) {
    AltKey(host::SC_SPACE, ' ');
    ASSERT_EQ(manager_->First(), &button->menu);
    const host::Handle menu = button->menu.systemHandle;
    ASSERT_NE(menu, host::NO_WINDOW);
    EXPECT_EQ(system_.SendMessage(menu, host::MM_QUERY_MENU_MODE), 1u);

    // Escape closes it and chooses nothing; the window stays.
    Key(host::SC_ESCAPE);
    EXPECT_LT(manager_->IndexOf(&button->menu), 0);
    EXPECT_EQ(manager_->First(), window);
    EXPECT_TRUE(posted_.empty());

    AltKey(host::SC_SPACE, ' ');
    ASSERT_EQ(manager_->First(), &button->menu);
    Key(host::SC_C, 'c');
    EXPECT_EQ(manager_->First(), nullptr) << "Close chosen by its hot key";
}

TEST_F(OwnSystemMenuTest, AWindowDeletedWhileItsMenuIsShownTakesTheMenuOut) {
    Click(SystemBox());
    ASSERT_EQ(manager_->First(), &button->menu);
    manager_->SubtractObject(window);
    delete window;
    Pump();
    EXPECT_EQ(manager_->First(), nullptr);
}

// ---- double-click buttons that send a message

TEST_F(SystemMenuTest, ADoubleClickSendButtonPostsOnADoubleClickOnly) {
    auto* window = new UIW_WINDOW(4, 4, 40, 10);
    auto* twice = new UIW_BUTTON(2, 2, 14, "Twice", BF_DOUBLE_CLICK | BF_SEND_MESSAGE, OF_NO_FLAGS,
                                 nullptr, NOTE);
    window->AddObject(twice);
    manager_->AddObject(window);
    Pump();
    ASSERT_NE(twice->systemHandle, host::NO_WINDOW);
    const host::Rect area = ScreenRect(twice->systemHandle);
    const host::Point middle{(area.left + area.right) / 2, (area.top + area.bottom) / 2};

    Click(middle);
    system_.HostClock().Advance(2000);
    EXPECT_TRUE(posted_.empty()) << "one click is no selection";
    Click(middle);
    system_.HostClock().Advance(50);
    Click(middle);
    EXPECT_EQ(posted_, (std::vector<EVENT_TYPE>{NOTE}));
    EXPECT_TRUE(twice->state & ST_SELECTED) << "the double click selected it";
}

} // namespace
