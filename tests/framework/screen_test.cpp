// A stored window on the headless screen: built, stored in a memory storage, loaded back by
// name, shown through the window manager with a title bar from its frame flags; a click through
// the host's input reaches the object under it, and regions of the screen show the colours the
// objects' palettes name.
#include "framework/event_map.hpp"
#include "framework/host_display.hpp"
#include "framework/host_event.hpp"
#include "framework/system_window.hpp"
#include "framework/window_manager.hpp"

#include "host/backend/headless.hpp"
#include "host/controls/frame.hpp"
#include "host/window_system.hpp"
#include "storage/object.hpp"
#include "storage/storage.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct SEEN {
    EVENT_TYPE type;
    std::uint32_t message;
    UI_EVENT event;
};

// A stored button-like object without a host window: its window paints it (in its palette's
// background) and passes it the mouse input over it; it records what it gets.
class SHOWN_OBJECT : public UI_WINDOW_OBJECT {
public:
    static const char _className[];
    SHOWN_OBJECT(int left, int top, int width, std::uint16_t objectFlags)
        : UI_WINDOW_OBJECT(left, top, width, 1, objectFlags, 0) {
        Initialize();
    }
    SHOWN_OBJECT(const char* name, VSK_STORAGE_READ_ONLY* storage,
                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects, UI_ITEM* users)
        : UI_WINDOW_OBJECT(name, storage, stream, objects, users) {
        Initialize();
    }
    static UI_WINDOW_OBJECT* New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                 VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                 UI_ITEM* users) {
        return new SHOWN_OBJECT(name, storage, stream, objects, users);
    }
    const char* TypeName() const override { return _className; }
    UI_CREATOR CreatorFunction() const override { return New; }
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override {
        seen.push_back({event.type, event.message, event});
        return UI_WINDOW_OBJECT::HandleEvent(event);
    }
    EVENT_TYPE Paint(const UI_EVENT&, EVENT_TYPE ccode) override {
        const UI_REGION& r = actualRegion;
        screenDisplay->DrawRectangle(DrawingWindow(this), r.left, r.top, r.right, r.bottom,
                                     PaletteFor(ccode, 0), 0, true, false, nullptr);
        return 1;
    }
    bool Saw(EVENT_TYPE type, std::uint32_t message = 0) const {
        for (const SEEN& s : seen)
            if (s.type == type && (message == 0 || s.message == message))
                return true;
        return false;
    }
    std::vector<SEEN> seen;

private:
    void Initialize() { classNumber = static_cast<std::int16_t>(AddClassNumber(ID_BUTTON)); }
};
const char SHOWN_OBJECT::_className[] = "UIW_BUTTON";

class ScreenTest : public ::testing::Test {
protected:
    ScreenTest()
        : headless_(new host::HeadlessBackend),
          system_(std::unique_ptr<host::Backend>(headless_), host::Size{640, 480}),
          display_(&system_), manager_(&display_, nullptr),
          storage_(nullptr, STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY | STORAGE_MEMORY) {}

    void Pump() {
        host::Message message;
        while (!system_.IsIdle() && system_.PeekMessage(message, host::Removal::Remove))
            manager_.HandleEvent(EventFromHostMessage(message, system_));
    }
    // The screen pixel at library coordinates (x, y) of a host window.
    host::Color At(host::Handle window, int x, int y) const {
        const host::Size size = system_.QuerySize(window);
        const host::Point desktop =
            system_.MapPoint(window, host::DESKTOP, host::Point{x, size.height - 1 - y});
        return system_.Screen().Pixel(desktop.x, 480 - 1 - desktop.y);
    }
    void Click(host::Handle window, int x, int y) {
        const host::Size size = system_.QuerySize(window);
        const host::Point desktop =
            system_.MapPoint(window, host::DESKTOP, host::Point{x, size.height - 1 - y});
        host::InputEvent press;
        press.kind = host::InputKind::ButtonDown;
        press.position = {desktop.x, 480 - 1 - desktop.y};
        system_.InjectInput(press);
        host::InputEvent release = press;
        release.kind = host::InputKind::ButtonUp;
        system_.InjectInput(release);
        Pump();
    }

    host::HeadlessBackend* headless_;
    host::WindowSystem system_;
    UI_HOST_DISPLAY display_;
    UI_WINDOW_MANAGER manager_;
    VSK_STORAGE storage_;
    UI_ITEM objects_[4] = {
        {ID_BUTTON, VSK_VOIDF(SHOWN_OBJECT::New), SHOWN_OBJECT::_className, 0},
        {ID_WINDOW, VSK_VOIDF(UIW_WINDOW::New), UIW_WINDOW::_className, 0},
        {ID_WINDOW_OBJECT, VSK_VOIDF(UI_WINDOW_OBJECT::New), UI_WINDOW_OBJECT::_className, 0},
        {ID_END, nullptr, nullptr, 0},
    };
};

TEST_F(ScreenTest, AStoredWindowShowsClicksAndPaintsWithItsPalettes) {
    {
        UIW_WINDOW built(0, 0, 40, 12);
        auto* inner = new UIW_WINDOW(2, 1, 15, 5);
        inner->NumberID(5);
        built.AddObject(inner);
        auto* choosable = new SHOWN_OBJECT(20, 1, 10, OF_NO_FLAGS);
        choosable->NumberID(6);
        built.AddObject(choosable);
        auto* fixed = new SHOWN_OBJECT(20, 4, 10, OF_NON_SELECTABLE);
        fixed->NumberID(7);
        built.AddObject(fixed);
        ASSERT_EQ(built.StoreRecord("main", &storage_, nullptr, objects_, nullptr), 0);
    }
    auto* window = new UIW_WINDOW("main", &storage_, nullptr, objects_, nullptr);
    ASSERT_FALSE(window->state & ST_READ_ERROR) << window->ReadErrorText();
    std::uint32_t frameFlags = host::FF_TITLE_BAR | host::FF_SIZE_BORDER;
    window->Query(Q_SET_FRAME_FLAGS, &frameFlags, 0);
    manager_.AddObject(window);
    Pump();

    std::uint16_t number = 6;
    auto* choosable = static_cast<SHOWN_OBJECT*>(window->Query(Q_FIND_NUMBER, &number, 0));
    number = 7;
    auto* fixed = static_cast<SHOWN_OBJECT*>(window->Query(Q_FIND_NUMBER, &number, 0));
    number = 5;
    auto* inner = static_cast<UIW_WINDOW*>(window->Query(Q_FIND_NUMBER, &number, 0));
    ASSERT_NE(choosable, nullptr);
    ASSERT_NE(fixed, nullptr);
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(window->frameHandle, 0u);
    ASSERT_NE(inner->systemHandle, 0u) << "a child window has a host window of its own";
    EXPECT_EQ(choosable->systemHandle, 0u);
    const host::Handle client = window->systemHandle;

    // The title bar, from the frame flags, in the theme's active title colour.
    const host::WindowRect frame = system_.QueryRect(window->frameHandle);
    const host::Rect deviceFrame{frame.left, 480 - frame.top, frame.right, 480 - frame.bottom};
    const int titleY =
        deviceFrame.top + system_.QuerySystemValue(host::SystemValue::SizeBorderWidth) + 3;
    EXPECT_EQ(system_.Screen().Pixel(deviceFrame.left + 40, titleY),
              host::Theme::Get(host::SystemColor::ActiveTitle));

    // Regions of the client against what the palettes say.
    const UI_REGION& c = choosable->actualRegion;
    const UI_REGION& f = fixed->actualRegion;
    const UI_REGION& w = inner->actualRegion;
    EXPECT_EQ(c.left, 20 * display_.cellWidth);
    EXPECT_EQ(c.top, 1 * display_.cellHeight + display_.spaceAbove);
    EXPECT_EQ(At(client, c.left + 3, c.top + 3),
              display_.MapColor(choosable->PaletteFor(EV_REDISPLAY, 0), false));
    EXPECT_EQ(At(client, f.left + 3, f.top + 3),
              display_.MapColor(fixed->PaletteFor(EV_REDISPLAY, 0), false));
    EXPECT_EQ(At(client, f.left + 3, f.top + 3), host::Theme::Get(host::SystemColor::ButtonFace));
    EXPECT_EQ(At(client, w.left + 3, w.top + 3),
              display_.MapColor(inner->PaletteFor(EV_REDISPLAY, 0), false));
    EXPECT_EQ(At(client, 2, 2), host::Theme::Get(host::SystemColor::Window));

    // A click on the selectable object: it gets the press and the release, maps the press to
    // the beginning of a selection, and becomes its window's current object.
    Click(client, c.left + 5, c.top + 5);
    ASSERT_TRUE(choosable->Saw(EV_SYSTEM, host::MSG_BUTTON1_DOWN));
    EXPECT_TRUE(choosable->Saw(EV_SYSTEM, host::MSG_BUTTON1_UP));
    for (const SEEN& s : choosable->seen) {
        if (s.message == host::MSG_BUTTON1_DOWN) {
            EXPECT_EQ(MapEvent(_eventMapTable, s.event, choosable->classChain,
                               UI_WINDOW_OBJECT::CHAIN_LENGTH),
                      EV_BEGIN_SELECT);
        }
    }
    EXPECT_EQ(window->Current(), choosable);
    EXPECT_TRUE(choosable->state & ST_CURRENT);
    EXPECT_TRUE(choosable->Saw(EV_CURRENT));
    EXPECT_FALSE(fixed->Saw(EV_SYSTEM)) << "input goes only to the object under the pointer";

    // The non-selectable object gets the click but stays non-current.
    Click(client, f.left + 5, f.top + 5);
    EXPECT_TRUE(fixed->Saw(EV_SYSTEM, host::MSG_BUTTON1_DOWN));
    EXPECT_EQ(window->Current(), choosable);

    // Closing from the frame takes the window out and deletes it; its host windows go.
    const host::Handle frameHandle = window->frameHandle;
    system_.PostMessage(frameHandle, host::MSG_CLOSE);
    Pump();
    EXPECT_EQ(manager_.First(), nullptr);
    EXPECT_FALSE(system_.IsWindow(frameHandle));
    EXPECT_FALSE(system_.IsWindow(client));
}

} // namespace
