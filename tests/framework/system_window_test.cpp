// Host windows of window objects: a library class over a host control class chains to the
// control's procedure, sits where the object's region says (flipped to the host's bottom-left
// coordinates), paints itself when it is owner-drawn, hands what it does not use to the
// control, and goes away with the object.
#include "framework/host_display.hpp"
#include "framework/host_event.hpp"
#include "framework/system_window.hpp"
#include "framework/window_manager.hpp"

#include "host/backend/headless.hpp"
#include "host/controls/button.hpp"
#include "host/controls/control_paint.hpp"
#include "host/window_system.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// An object shown by a host push button; it paints itself red when the button is owner-drawn.
class BUTTON_OBJECT : public UI_WINDOW_OBJECT {
public:
    BUTTON_OBJECT(int left, int top, int width) : UI_WINDOW_OBJECT(left, top, width, 1, 0, 0) {
        Query(Q_INITIALIZE, nullptr, 0);
        classNumber = static_cast<std::int16_t>(AddClassNumber(ID_BUTTON));
    }
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override {
        if (event.type == EV_CREATE_SYSTEM_WINDOW) {
            CreateSystemWindow(this, "TEST_BUTTON", host::BUTTON_CLASS, &buttonProcedure, "Go");
            return event.type;
        }
        if (event.type == EV_SYSTEM)
            messages.push_back(event.message);
        return UI_WINDOW_OBJECT::HandleEvent(event);
    }
    EVENT_TYPE Paint(const UI_EVENT&, EVENT_TYPE) override {
        const UI_PALETTE red{0, 0, 0, 1, 4, 4, 0, 0, 0, 0};
        const host::Size size = screenDisplay->hostSystem->QuerySize(systemHandle);
        screenDisplay->DrawRectangle(ID_SCREEN_PREPARED, 0, 0, size.width - 1, size.height - 1,
                                     &red, 0, true, false, nullptr);
        ++paints;
        return 1;
    }
    host::WindowProcedure buttonProcedure = nullptr;
    std::vector<std::uint32_t> messages;
    int paints = 0;
};

class SystemWindowTest : public ::testing::Test {
protected:
    SystemWindowTest()
        : system_(std::make_unique<host::HeadlessBackend>(), host::Size{640, 480}),
          display_(&system_), manager_(&display_, nullptr) {
        host::RegisterButtonClasses(system_);
    }
    void Pump() {
        host::Message message;
        while (!system_.IsIdle() && system_.PeekMessage(message, host::Removal::Remove))
            manager_.HandleEvent(EventFromHostMessage(message, system_));
    }
    host::Color ScreenAt(host::Handle window, int x, int y) const {
        const host::Point desktop = system_.MapPoint(window, host::DESKTOP, host::Point{x, y});
        return system_.Screen().Pixel(desktop.x, 480 - 1 - desktop.y);
    }

    host::WindowSystem system_;
    UI_HOST_DISPLAY display_;
    UI_WINDOW_MANAGER manager_;
};

TEST_F(SystemWindowTest, AnObjectOverAHostControlChainsToItAndSitsWhereItsRegionSays) {
    auto* window = new UIW_WINDOW(0, 0, 40, 10);
    auto* button = new BUTTON_OBJECT(3, 2, 10);
    window->AddObject(button);
    manager_.AddObject(window);
    Pump();
    ASSERT_NE(button->systemHandle, 0u);
    EXPECT_TRUE(button->state & ST_OWNS_SYSTEM_WINDOW);
    EXPECT_EQ(button->buttonProcedure, system_.QueryClassProcedure(host::BUTTON_CLASS));
    EXPECT_EQ(ObjectFromWindow(system_, button->systemHandle), button);
    EXPECT_EQ(system_.QueryParent(button->systemHandle), window->systemHandle);
    EXPECT_EQ(system_.QueryText(button->systemHandle), "Go");
    EXPECT_EQ(system_.QueryId(button->systemHandle), button->objectNumber);
    // Library (left, top, right, bottom), y down, against the host's rectangle, y up.
    const int clientHeight = system_.QuerySize(window->systemHandle).height;
    const host::WindowRect rect = system_.QueryRect(button->systemHandle);
    EXPECT_EQ(rect.left, button->actualRegion.left);
    EXPECT_EQ(rect.right, button->actualRegion.right + 1);
    EXPECT_EQ(rect.top, clientHeight - button->actualRegion.top);
    EXPECT_EQ(rect.bottom, clientHeight - button->actualRegion.bottom - 1);
    // The host button drew itself; the object was not asked to.
    EXPECT_EQ(button->paints, 0);
    EXPECT_NE(ScreenAt(button->systemHandle, 2, rect.Height() / 2),
              host::Theme::Get(host::SystemColor::Window));

    // A second creation only reads the region back from the host window.
    const host::Handle handle = button->systemHandle;
    button->actualRegion = {0, 0, 0, 0};
    EXPECT_EQ(CreateSystemWindow(button, "TEST_BUTTON", host::BUTTON_CLASS, nullptr, "Go"), handle);
    EXPECT_EQ(button->actualRegion.left, rect.left);
    EXPECT_EQ(button->actualRegion.bottom, clientHeight - rect.bottom - 1);

    // Destroying takes the host window away and unbinds it.
    button->HandleEvent(UI_EVENT(EV_DESTROY));
    EXPECT_FALSE(system_.IsWindow(handle));
    EXPECT_EQ(button->systemHandle, 0u);
    EXPECT_FALSE(button->state & ST_OWNS_SYSTEM_WINDOW);
    EXPECT_EQ(ObjectFromWindow(system_, handle), nullptr);
}

TEST_F(SystemWindowTest, AnOwnerDrawnControlIsPaintedByItsObject) {
    auto* window = new UIW_WINDOW(0, 0, 40, 10);
    auto* button = new BUTTON_OBJECT(3, 2, 10);
    button->systemStyle |= host::BS_OWNER_DRAW;
    window->AddObject(button);
    manager_.AddObject(window);
    Pump();
    ASSERT_NE(button->systemHandle, 0u);
    EXPECT_GT(button->paints, 0);
    EXPECT_EQ(ScreenAt(button->systemHandle, 2, 2), host::StandardColor(host::RED));
    EXPECT_EQ(display_.DrawingDepth(), 0) << "every paint closes its bracket";

    // Input reaches the object, and what it does not use reaches the host button.
    const host::Point desktop = system_.MapPoint(button->systemHandle, host::DESKTOP, {4, 4});
    host::InputEvent press;
    press.kind = host::InputKind::ButtonDown;
    press.position = {desktop.x, 480 - 1 - desktop.y};
    system_.InjectInput(press);
    Pump();
    EXPECT_NE(std::find(button->messages.begin(), button->messages.end(), host::MSG_BUTTON1_DOWN),
              button->messages.end());
    EXPECT_EQ(system_.SendMessage(button->systemHandle, host::MSG_BUTTON_QUERY_PRESSED), 1u)
        << "the host button saw the press";
}

TEST_F(SystemWindowTest, WindowTextsAreConvertedToTheHostCodePage) {
    UIW_WINDOW window(0, 0, 10, 4);
    // "Café" in ISO 8859-1; code page 850 writes the e acute as 0x82.
    ASSERT_NE(CreateSystemWindow(&window, "UIW_WINDOW", nullptr, nullptr, "Caf\xE9"),
              host::NO_WINDOW);
    EXPECT_EQ(system_.QueryText(window.frameHandle), "Caf\x82");
    EXPECT_EQ(display_.TextWidth("Caf\xE9", window.systemHandle, 0),
              host::ControlFont(system_, host::DESKTOP)->TextWidth("Caf\x82"));
}

TEST(SystemWindowWithoutHost, NothingIsCreatedAndNothingBreaks) {
    UI_DISPLAY plain(0, "", "");
    UI_DISPLAY* saved = UI_WINDOW_OBJECT::screenDisplay;
    UI_WINDOW_OBJECT::screenDisplay = &plain;
    UIW_WINDOW window(0, 0, 10, 4);
    EXPECT_EQ(CreateSystemWindow(&window, "UIW_WINDOW", nullptr, nullptr, "x"), host::NO_WINDOW);
    window.HandleEvent(UI_EVENT(EV_CREATE));
    EXPECT_EQ(window.systemHandle, 0u);
    window.HandleEvent(UI_EVENT(EV_REDISPLAY));
    window.HandleEvent(UI_EVENT(EV_DESTROY));
    EXPECT_EQ(window.Paint(UI_EVENT(EV_REDISPLAY), EV_REDISPLAY), 0);
    UI_WINDOW_OBJECT::screenDisplay = saved;
}

} // namespace
