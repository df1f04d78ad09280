// Frames: the layout arithmetic, then a frame driven by mouse and keyboard: moving by the title
// bar, sizing by the border, the title-bar buttons, the system menu from the keyboard, the
// minimized state and the frame scroll bars talking to the client.
#include "host/controls/controls.hpp"
#include "tests/host/control_entry_fixture.hpp"

#include <gtest/gtest.h>

namespace host::testing {
namespace {

TEST(FrameLayoutTest, PartsFollowTheFlags) {
    FrameMetrics metrics; // border 4, title 22, menu 22, scroll bars 16
    Size size{200, 120};
    FrameLayout all =
        LayOutFrame(size, FF_STANDARD | FF_VERTICAL_SCROLL | FF_HORIZONTAL_SCROLL, true, metrics);
    EXPECT_EQ(all.titleBar, (Rect{4, 4, 196, 26}));
    EXPECT_EQ(all.systemMenu, (Rect{5, 5, 25, 25}));
    EXPECT_EQ(all.close, (Rect{175, 5, 195, 25}));
    EXPECT_EQ(all.maximize.right, all.close.left - 3);
    EXPECT_EQ(all.minimize.right, all.maximize.left);
    EXPECT_EQ(all.menu, (Rect{4, 26, 196, 48}));
    EXPECT_EQ(all.verticalScroll, (Rect{180, 48, 196, 100}));
    EXPECT_EQ(all.horizontalScroll, (Rect{4, 100, 180, 116}));
    EXPECT_EQ(all.client, (Rect{4, 48, 180, 100}));

    FrameLayout bare = LayOutFrame(size, FF_DIALOG_BORDER, false, metrics);
    EXPECT_TRUE(bare.titleBar.IsEmpty());
    EXPECT_TRUE(bare.close.IsEmpty());
    EXPECT_EQ(bare.client, (Rect{2, 2, 198, 118}));
    // A frame too small for its parts gives empty or clipped parts, never inverted ones.
    FrameLayout tiny = LayOutFrame({10, 6}, FF_STANDARD | FF_VERTICAL_SCROLL, true, metrics);
    for (const Rect& r : {tiny.titleBar, tiny.menu, tiny.client, tiny.verticalScroll}) {
        EXPECT_GE(r.right, r.left);
        EXPECT_GE(r.bottom, r.top);
    }
}

TEST(FrameLayoutTest, EdgesOnTheBorderAndItsCorners) {
    FrameLayout layout = LayOutFrame({200, 120}, FF_STANDARD, false, FrameMetrics{});
    EXPECT_EQ(EdgesAt(layout, {100, 1}), EDGE_TOP);
    EXPECT_EQ(EdgesAt(layout, {1, 60}), EDGE_LEFT);
    EXPECT_EQ(EdgesAt(layout, {199, 119}), EDGE_RIGHT | EDGE_BOTTOM);
    EXPECT_EQ(EdgesAt(layout, {2, 5}), EDGE_LEFT | EDGE_TOP);
    EXPECT_EQ(EdgesAt(layout, {100, 60}), 0);
    EXPECT_EQ(EdgesAt(layout, {300, 60}), 0);
}

// The system commands a frame receives, recorded by LoggingFrame before the frame handles them.
std::vector<Param>& commands() {
    static std::vector<Param> seen;
    return seen;
}
Param LoggingFrame(WindowSystem& system, const Message& message) {
    if (message.message == MSG_SYSTEM_COMMAND) {
        commands().push_back(message.param1);
    }
    return system.QueryClassProcedure(FRAME_CLASS)(system, message);
}

class FrameTest : public ControlTest {
protected:
    // The window system does not destroy its windows when it ends; the controls free their
    // state on MSG_DESTROY, so the test destroys what it made.
    ~FrameTest() override {
        for (Handle top : system_.QueryChildren(DESKTOP)) {
            system_.DestroyWindow(top);
        }
    }
    FrameTest() {
        RegisterStandardControls(system_);
        system_.Hide(owner); // frames are top-level here; the fixture's owner is in the way
        WindowDefinition definition;
        definition.className = FRAME_CLASS;
        definition.x = 20;
        definition.y = 40;
        definition.width = 200;
        definition.height = 120;
        definition.style = WS_VISIBLE | FF_STANDARD | FF_VERTICAL_SCROLL;
        definition.text = "Frame";
        frame = system_.CreateWindow(definition);
        // The client is a logging test window with the frame's client id.
        WindowDefinition clientDefinition;
        clientDefinition.className = "Test";
        clientDefinition.parent = frame;
        clientDefinition.id = FID_CLIENT;
        clientDefinition.style = WS_VISIBLE;
        clientDefinition.createData = 0xFFFFFF;
        client = system_.CreateWindow(clientDefinition);
        system_.SendMessage(frame, MSG_FRAME_UPDATE_CONTROLS);
        system_.Activate(frame);
        Pump();
    }
    std::string At(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
    // The frame's notification codes heard by the client.
    std::vector<std::uint16_t> FrameCodes() const {
        std::vector<std::uint16_t> codes;
        for (const Logged& logged : messages_) {
            if (logged.message == MSG_CONTROL && logged.window == client &&
                logged.param2 == frame) {
                codes.push_back(ParamHigh(logged.param1));
            }
        }
        return codes;
    }
    FrameShowState State() {
        return static_cast<FrameShowState>(system_.SendMessage(frame, MSG_FRAME_QUERY_STATE));
    }

    Handle frame = NO_WINDOW;
    Handle client = NO_WINDOW;
};

TEST_F(FrameTest, ClientFillsWhatTheFrameControlsLeave) {
    // 200 x 120, border 4, title 22, vertical scroll 16: client 176 x 90 at (4, 4).
    EXPECT_EQ(system_.QueryRect(client), (WindowRect{4, 4, 180, 94}));
    Handle bar = system_.WindowFromId(frame, FID_VERTICAL_SCROLL);
    ASSERT_NE(bar, NO_WINDOW);
    EXPECT_EQ(system_.QueryRect(bar), (WindowRect{180, 4, 196, 94}));
    // Switching the scroll bar off gives its room to the client.
    system_.SendMessage(frame, MSG_FRAME_SET_FLAGS, FF_STANDARD);
    EXPECT_EQ(system_.WindowFromId(frame, FID_VERTICAL_SCROLL), NO_WINDOW);
    EXPECT_EQ(system_.QueryRect(client), (WindowRect{4, 4, 196, 94}));
    // A wider sizing border moves everything in.
    EXPECT_EQ(system_.SendMessage(frame, MSG_FRAME_SET_BORDER_WIDTH, 8), 1u);
    EXPECT_EQ(system_.QueryRect(client), (WindowRect{8, 8, 192, 90}));
    EXPECT_EQ(system_.SendMessage(frame, MSG_FRAME_SET_BORDER_WIDTH, 500), 0u);

    // A menu bar given to the frame goes under the title bar; the client shrinks below it.
    Handle menu = Make(frame, 0, 0, 5, 5, 0x00FF00);
    Handle stranger = Make(DESKTOP, 0, 0, 5, 5, 0x00FF00);
    EXPECT_EQ(system_.SendMessage(frame, MSG_FRAME_SET_MENU, stranger), 0u);
    EXPECT_EQ(system_.SendMessage(frame, MSG_FRAME_SET_MENU, menu), 1u);
    EXPECT_EQ(system_.QueryRect(menu), (WindowRect{8, 68, 192, 90}));
    EXPECT_EQ(system_.QueryRect(client), (WindowRect{8, 8, 192, 68}));
    // When the menu bar goes away, the next update gives its room back.
    system_.DestroyWindow(menu);
    system_.SendMessage(frame, MSG_FRAME_UPDATE_CONTROLS);
    EXPECT_EQ(system_.QueryRect(client), (WindowRect{8, 8, 192, 90}));
}

TEST_F(FrameTest, DraggingTheTitleBarMovesAndTheBorderSizes) {
    Rect r = ScreenRect(frame);
    Play("drag " + At(r.left + 100, r.top + 12) + " " + At(r.left + 130, r.top + 2) + "\n");
    EXPECT_EQ(system_.QueryRect(frame), (WindowRect{50, 50, 250, 170}));
    EXPECT_EQ(FrameCodes(), std::vector<std::uint16_t>{FN_MOVED});

    messages_.clear();
    r = ScreenRect(frame);
    Play("drag " + At(r.right - 1, r.bottom - 1) + " " + At(r.right + 19, r.bottom + 9) + "\n");
    // The bottom-right corner went right 20 and down 10: the top-left corner stays.
    EXPECT_EQ(system_.QueryRect(frame), (WindowRect{50, 40, 270, 170}));
    EXPECT_EQ(system_.QueryRect(client), (WindowRect{4, 4, 200, 104}));
    EXPECT_EQ(FrameCodes(), std::vector<std::uint16_t>{FN_SIZED});

    // The pointer shows the sizing direction over the border, the arrow elsewhere.
    r = ScreenRect(frame);
    Play("move " + At(r.right - 1, r.bottom - 1) + "\n");
    EXPECT_EQ(system_.QueryPointer(), SystemPointerId(SystemPointer::SizeNWSE));
    Play("move " + At(r.left + 1, r.top + 60) + "\n");
    EXPECT_EQ(system_.QueryPointer(), SystemPointerId(SystemPointer::SizeWE));
    Play("move " + At(r.left + 60, r.top + 10) + "\n");
    EXPECT_EQ(system_.QueryPointer(), SystemPointerId(SystemPointer::Arrow));

    // Not smaller than the title bar and a few buttons.
    r = ScreenRect(frame);
    Play("drag " + At(r.right - 1, r.top + 60) + " " + At(r.left - 30, r.top + 60) + "\n");
    EXPECT_EQ(system_.QueryRect(frame).Width(), 8 + 4 * 22);
}

TEST_F(FrameTest, TitleButtonsMaximizeRestoreMinimizeAndClose) {
    Rect r = ScreenRect(frame);
    FrameLayout layout =
        LayOutFrame({200, 120}, FF_STANDARD | FF_VERTICAL_SCROLL, false, FrameMetrics{});
    auto centre = [&](const Rect& part) {
        return At(r.left + (part.left + part.right) / 2, r.top + (part.top + part.bottom) / 2);
    };
    Play("click " + centre(layout.maximize) + "\n");
    EXPECT_EQ(State(), FrameShowState::Maximized);
    EXPECT_EQ(system_.QueryRect(frame), (WindowRect{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT}));

    // Maximized, the same button restores; the frame is now screen-wide, so find it again.
    Rect big = ScreenRect(frame);
    FrameLayout wide = LayOutFrame({SCREEN_WIDTH, SCREEN_HEIGHT}, FF_STANDARD | FF_VERTICAL_SCROLL,
                                   false, FrameMetrics{});
    Play("click " +
         At(big.left + (wide.maximize.left + wide.maximize.right) / 2,
            big.top + (wide.maximize.top + wide.maximize.bottom) / 2) +
         "\n");
    EXPECT_EQ(State(), FrameShowState::Normal);
    EXPECT_EQ(system_.QueryRect(frame), (WindowRect{20, 40, 220, 160}));

    Play("click " + centre(layout.minimize) + "\n");
    EXPECT_EQ(State(), FrameShowState::Minimized);
    EXPECT_FALSE(system_.IsVisible(client));
    Rect icon = ScreenRect(frame);
    Play("click " + At(icon.left + 10, icon.top + 10) + " left double\n");
    EXPECT_EQ(State(), FrameShowState::Normal);
    EXPECT_TRUE(system_.IsVisible(client));
    EXPECT_EQ(FrameCodes(),
              (std::vector<std::uint16_t>{FN_MAXIMIZED, FN_RESTORED, FN_MINIMIZED, FN_RESTORED}));

    // A press on close dragged off it does nothing; a click closes (the default destroys).
    Play("drag " + centre(layout.close) + " " + At(r.left + 60, r.top + 60) + "\n");
    EXPECT_TRUE(system_.IsWindow(frame));
    Play("click " + centre(layout.close) + "\n");
    EXPECT_FALSE(system_.IsWindow(frame));
}

TEST_F(FrameTest, SystemMenuFromTheKeyboardMovesTheFrame) {
    system_.SetFocus(frame);
    // Alt+Space opens the menu, M chooses Move, the arrows move by 8 pixels, Enter ends it.
    Play("key Space alt\nkey M\nkey Right\nkey Right\nkey Up\nkey Enter\n");
    EXPECT_EQ(system_.QueryRect(frame), (WindowRect{36, 48, 236, 168}));
    EXPECT_EQ(FrameCodes(), std::vector<std::uint16_t>{FN_MOVED});
    // Escape puts a keyboard move back.
    Play("key Space alt\nkey M\nkey Left\nkey Escape\n");
    EXPECT_EQ(system_.QueryRect(frame), (WindowRect{36, 48, 236, 168}));
}

TEST_F(FrameTest, SystemMenuItemsCanBeRemovedAndInserted) {
    std::vector<SystemMenuItem> items;
    system_.SendMessage(frame, MSG_FRAME_QUERY_SYSTEM_ITEMS, reinterpret_cast<Param>(&items));
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items.back().text, "~Close\tAlt+F4");
    EXPECT_EQ(system_.SendMessage(frame, MSG_FRAME_REMOVE_SYSTEM_ITEM, SC_SIZE_WINDOW), 1u);
    EXPECT_EQ(system_.SendMessage(frame, MSG_FRAME_REMOVE_SYSTEM_ITEM, SC_SIZE_WINDOW), 0u);
    SystemMenuItem extra{0x9001, "~About"};
    EXPECT_EQ(system_.SendMessage(frame, MSG_FRAME_INSERT_SYSTEM_ITEM, 0,
                                  reinterpret_cast<Param>(&extra)),
              1u);
    system_.SendMessage(frame, MSG_FRAME_QUERY_SYSTEM_ITEMS, reinterpret_cast<Param>(&items));
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items.front().command, 0x9001);
    // Choosing the new item by its hot key posts its command to the frame.
    system_.SubclassWindow(frame, LoggingFrame);
    commands().clear();
    system_.SetFocus(frame);
    Play("key Space alt\nkey A\n");
    EXPECT_EQ(commands(), std::vector<Param>{0x9001});
    EXPECT_TRUE(system_.IsWindow(frame));
    // Restore is disabled while the frame is neither minimized nor maximized.
    Play("key Space alt\nkey R\nkey Escape\n");
    EXPECT_EQ(commands(), std::vector<Param>{0x9001});
}

TEST_F(FrameTest, FrameScrollBarTalksToTheClient) {
    Handle bar = system_.WindowFromId(frame, FID_VERTICAL_SCROLL);
    system_.SendMessage(bar, MSG_SCROLL_BAR_SET_RANGE, 0, 10);
    Rect b = ScreenRect(bar);
    Play("click " + At(b.left + 8, b.bottom - 4) + "\n");
    std::vector<std::uint16_t> codes;
    for (const Logged& logged : Only(MSG_CONTROL)) {
        if (logged.window == client && logged.param2 == bar) {
            codes.push_back(ParamHigh(logged.param1));
        }
    }
    EXPECT_EQ(codes, (std::vector<std::uint16_t>{SB_LINE_DOWN, SB_END_SCROLL}));
}

// A frame on the desktop follows the screen when its size changes: maximized it fills the new
// screen; restored, it comes back at the same distance from the top edge as before; minimized
// it stays on the bottom edge.
TEST_F(FrameTest, AMaximizedFrameFillsTheResizedScreen) {
    const Size larger{SCREEN_WIDTH + 80, SCREEN_HEIGHT + 100};
    system_.SendMessage(frame, MSG_SYSTEM_COMMAND, SC_MAXIMIZE_WINDOW);
    system_.ResizeScreen(larger);
    EXPECT_EQ(system_.QueryRect(frame), (WindowRect{0, 0, larger.width, larger.height}));
    system_.SendMessage(frame, MSG_SYSTEM_COMMAND, SC_RESTORE_WINDOW);
    EXPECT_EQ(system_.QueryRect(frame), (WindowRect{20, 140, 220, 260}));

    system_.SendMessage(frame, MSG_SYSTEM_COMMAND, SC_MINIMIZE_WINDOW);
    const WindowRect minimized = system_.QueryRect(frame);
    system_.ResizeScreen({SCREEN_WIDTH, SCREEN_HEIGHT});
    EXPECT_EQ(system_.QueryRect(frame), minimized);
    system_.SendMessage(frame, MSG_SYSTEM_COMMAND, SC_RESTORE_WINDOW);
    EXPECT_EQ(system_.QueryRect(frame), (WindowRect{20, 40, 220, 160}));
}

} // namespace
} // namespace host::testing
