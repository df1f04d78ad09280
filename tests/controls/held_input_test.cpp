// Input held down, as a person holds a key or an arrow: a held Down arrow walks a list item by
// item and a held scroll-bar arrow scrolls it line by line, both from the host's repeat
// timers as the clock passes, and both stop when the key or button goes up.
#include "controls/lists.hpp"
#include "controls/scroll_bar.hpp"
#include "controls/string.hpp"

#include "host/keyboard.hpp"
#include "text_field_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

class HeldInputTest : public TextFieldTest {
protected:
    HeldInputTest() {
        list = new UIW_VT_LIST(1, 1, 20, 6);
        for (int i = 0; i < 30; ++i)
            list->AddObject(new UIW_STRING(0, 0, 20, ("Item " + std::to_string(i)).c_str()));
        bar = new UIW_SCROLL_BAR(0, 0, 2, 6, SBF_VERTICAL, OF_SUPPORT | OF_FRAME_AREA);
        list->AddObject(bar);
        Show({list});
    }
    void Input(host::InputEvent event) {
        event.time = system_.Now();
        system_.InjectInput(event);
        Pump();
    }
    void Key(std::uint8_t scanCode, bool up) {
        host::InputEvent event;
        event.kind = host::InputKind::Key;
        event.key.scanCode = scanCode;
        event.key.up = up;
        Input(event);
    }
    // A button going down or up at (x, y) of a host window, in its library coordinates.
    void Button(host::InputKind kind, host::Handle window, int x, int y) {
        const host::Size size = system_.QuerySize(window);
        const host::Point desktop =
            system_.MapPoint(window, host::DESKTOP, {x, size.height - 1 - y});
        host::InputEvent event;
        event.kind = kind;
        event.position = {desktop.x, SCREEN_HEIGHT - 1 - desktop.y};
        Input(event);
    }
    // Time passes in small steps, with everything that falls due handled.
    void Hold(int milliseconds) {
        for (int passed = 0; passed < milliseconds; passed += 5) {
            system_.HostClock().Advance(5);
            Pump();
        }
    }
    int Index() { return list->IndexOf(list->Current()); }

    UIW_VT_LIST* list = nullptr;
    UIW_SCROLL_BAR* bar = nullptr;
    const int delay = system_.QuerySystemValue(host::SystemValue::RepeatDelay);
    const int interval = system_.QuerySystemValue(host::SystemValue::RepeatInterval);
};

TEST_F(HeldInputTest, AHeldDownArrowWalksTheListUntilItGoesUp) {
    const UI_REGION& first = list->First()->actualRegion;
    const int x = (first.left + first.right) / 2;
    const int y = (first.top + first.bottom) / 2;
    Button(host::InputKind::ButtonDown, list->systemHandle, x, y);
    Button(host::InputKind::ButtonUp, list->systemHandle, x, y);
    ASSERT_EQ(Index(), 0);
    ASSERT_EQ(system_.QueryFocus(), list->systemHandle);
    Key(host::SC_DOWN, false);
    EXPECT_EQ(Index(), 1);
    Hold(delay - 5);
    EXPECT_EQ(Index(), 1) << "no repeat before the delay";
    Hold(5 + 3 * interval);
    EXPECT_EQ(Index(), 5) << "a repeat after the delay, then one at every interval";
    const int lines = list->InnerHeight() / list->itemHeight;
    Hold(lines * interval);
    EXPECT_EQ(Index(), 5 + lines);
    EXPECT_EQ(list->scrollY, -(5 + lines + 1 - lines) * list->itemHeight)
        << "the current item was kept in view at the bottom";
    Key(host::SC_DOWN, true);
    Hold(3 * delay);
    EXPECT_EQ(Index(), 5 + lines);
}

TEST_F(HeldInputTest, AHeldScrollBarArrowScrollsTheListUntilItGoesUp) {
    ASSERT_NE(bar->controlHandle, 0u);
    const int height = list->itemHeight;
    const host::Size size = system_.QuerySize(bar->controlHandle);
    Button(host::InputKind::ButtonDown, bar->controlHandle, size.width / 2, size.height - 3);
    EXPECT_EQ(list->scrollY, -height);
    Hold(delay - 5);
    EXPECT_EQ(list->scrollY, -height);
    Hold(5 + 2 * interval);
    EXPECT_EQ(list->scrollY, -4 * height);
    EXPECT_EQ(list->firstVisible, list->ItemAt(4));
    Button(host::InputKind::ButtonUp, bar->controlHandle, size.width / 2, size.height - 3);
    Hold(3 * delay);
    EXPECT_EQ(list->scrollY, -4 * height);
    EXPECT_EQ(bar->scroll.current, 4 * height) << "the bar follows the list";
}

} // namespace
