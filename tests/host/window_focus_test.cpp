// Activation of top-level windows, the keyboard focus and the mouse capture.
#include "tests/host/window_test_fixture.hpp"

#include <gtest/gtest.h>

namespace host::testing {
namespace {

// Window coordinates here count up from the bottom-left corner. On the desktop `first` spans x
// 0..149, y 0..149 and `second` spans x 100..249, y 50..199, so they share x 100..149, y 50..149.
// The tests choose their points by these ranges.
class WindowFocusTest : public WindowTest {
protected:
    // Two overlapping frames with a child each; `second` is on top.
    void SetUp() override {
        first = Make(DESKTOP, 0, 0, 150, 150, 0x800000);
        firstChild = Make(first, 10, 10, 40, 40, 0x808000);
        second = Make(DESKTOP, 100, 50, 150, 150, 0x008000);
        secondChild = Make(second, 10, 10, 40, 40, 0x008080);
        Pump();
        messages_.clear();
    }
    // Device (top-left) position of a point in window coordinates.
    Point Screen(Handle window, Point p) {
        Point desktop = system_.MapPoint(window, DESKTOP, p);
        // Injected mouse input counts rows down from the top, so y is flipped within the 200 rows:
        // (20, 120) in `first` is desktop (20, 120) and device (20, 79).
        return {desktop.x, SCREEN_HEIGHT - 1 - desktop.y};
    }
    Handle first = NO_WINDOW, firstChild = NO_WINDOW, second = NO_WINDOW, secondChild = NO_WINDOW;
};

// Starts with the focus in a child of `second`, so that both the handover to `first` and the later
// return to the remembered child can be seen.
TEST_F(WindowFocusTest, ActivationRaisesAndMovesTheFocusIntoTheWindow) {
    ASSERT_TRUE(system_.Activate(second));
    ASSERT_TRUE(system_.SetFocus(secondChild));
    messages_.clear();
    ASSERT_TRUE(system_.Activate(firstChild)); // a child names its top-level window
    EXPECT_EQ(system_.QueryActiveWindow(), first);
    EXPECT_EQ(system_.QueryChildren(DESKTOP).front(), first);
    // Nothing in `first` has had the focus yet, so the frame itself gets it, not the child that
    // was named in the call.
    EXPECT_EQ(system_.QueryFocus(), first);
    // The old window is told before the new one; then the focus moves.
    std::vector<std::pair<Handle, std::uint32_t>> seen;
    // The log also holds whatever else the switch sends, so only the two message kinds whose order
    // matters are kept. Loser and gainer get the same message number, which is why the window is
    // recorded too.
    for (const Logged& logged : messages_) {
        if (logged.message == MSG_ACTIVATE || logged.message == MSG_SET_FOCUS) {
            seen.emplace_back(logged.window, logged.message);
        }
    }
    const std::vector<std::pair<Handle, std::uint32_t>> expected = {{second, MSG_ACTIVATE},
                                                                    {first, MSG_ACTIVATE},
                                                                    {secondChild, MSG_SET_FOCUS},
                                                                    {first, MSG_SET_FOCUS}};
    EXPECT_EQ(seen, expected);
    // Coming back, the focus returns to where it was.
    system_.Activate(second);
    EXPECT_EQ(system_.QueryFocus(), secondChild);
}

TEST_F(WindowFocusTest, AClickActivatesTheFrameUnderThePointer) {
    system_.Activate(second);
    // x 20 lies left of `second`, which begins at x 100, so the click can only hit `first`.
    Point p = Screen(first, {20, 120}); // a part of `first` not under `second`
    Click(p.x, p.y);
    EXPECT_EQ(system_.QueryActiveWindow(), first);
    EXPECT_EQ(system_.QueryChildren(DESKTOP).front(), first);
    ASSERT_EQ(Only(MSG_BUTTON1_DOWN).size(), 1u);
    EXPECT_EQ(Only(MSG_BUTTON1_DOWN)[0].window, first);
    // The message carries the point in window coordinates again, so it must equal the point that
    // went into Screen.
    EXPECT_EQ(UnpackPoint(Only(MSG_BUTTON1_DOWN)[0].param1), (Point{20, 120}));
}

TEST_F(WindowFocusTest, FocusIsRefusedToHiddenAndDisabledWindows) {
    Handle hidden = Make(first, 60, 60, 10, 10, 0, 0);
    Handle disabled = Make(first, 80, 80, 10, 10, 0, WS_VISIBLE | WS_DISABLED);
    // Shown and not itself disabled: only its disabled parent can make the focus call fail.
    Handle inDisabled = Make(disabled, 0, 0, 5, 5, 0);
    EXPECT_FALSE(system_.SetFocus(hidden));
    EXPECT_FALSE(system_.SetFocus(disabled));
    EXPECT_FALSE(system_.SetFocus(inDisabled));
    EXPECT_FALSE(system_.SetFocus(DESKTOP));
    EXPECT_EQ(system_.QueryFocus(), NO_WINDOW);
    // Focusing a child of an inactive frame activates the frame.
    EXPECT_TRUE(system_.SetFocus(firstChild));
    EXPECT_EQ(system_.QueryActiveWindow(), first);
    EXPECT_EQ(system_.QueryFocus(), firstChild);
    EXPECT_TRUE(system_.CheckInvariants());
}

TEST_F(WindowFocusTest, LosingTheFocusWindowRepairsFocusAndActivation) {
    struct Case {
        const char* what;
        // Takes both handles so that one signature serves changes to the child and to the frame.
        // The lambdas capture nothing, which lets them convert to a plain function pointer.
        void (*change)(WindowSystem&, Handle child, Handle frame);
        bool frameStaysActive;
    };
    const Case cases[] = {
        {"destroy the focus", [](WindowSystem& s, Handle c, Handle) { s.DestroyWindow(c); }, true},
        {"hide the focus", [](WindowSystem& s, Handle c, Handle) { s.Hide(c); }, true},
        {"disable the focus", [](WindowSystem& s, Handle c, Handle) { s.Disable(c); }, true},
        {"hide the frame", [](WindowSystem& s, Handle, Handle f) { s.Hide(f); }, false},
        {"destroy the frame", [](WindowSystem& s, Handle, Handle f) { s.DestroyWindow(f); }, false},
        {"disable the frame", [](WindowSystem& s, Handle, Handle f) { s.Disable(f); }, false},
    };
    for (const Case& c : cases) {
        // Each case gets a new pair, since the change may destroy it. The new frame is made on
        // top, which leaves `second` as the next one down when it goes away.
        Handle frame = Make(DESKTOP, 0, 0, 100, 100, 0);
        Handle child = Make(frame, 0, 0, 10, 10, 0);
        ASSERT_TRUE(system_.SetFocus(child));
        ASSERT_EQ(system_.QueryActiveWindow(), frame);
        c.change(system_, child, frame);
        if (c.frameStaysActive) {
            EXPECT_EQ(system_.QueryActiveWindow(), frame) << c.what;
            EXPECT_EQ(system_.QueryFocus(), frame) << c.what;
        } else {
            // The next frame down the z-order takes over, with its remembered focus.
            EXPECT_EQ(system_.QueryActiveWindow(), second) << c.what;
            // No child of `second` ever had the focus in this test, so what it remembers is the
            // frame itself.
            EXPECT_EQ(system_.QueryFocus(), second) << c.what;
        }
        EXPECT_TRUE(system_.CheckInvariants()) << c.what;
        // Clears the frame away so that it cannot be the next in line for the following case.
        // Where the change already destroyed it, the handle is stale and the result is ignored.
        system_.DestroyWindow(frame);
    }
}

TEST_F(WindowFocusTest, NeverActivatingWindowsTakeFocusButNotActivation) {
    // Covers x 200..249, y 0..49, just below `second`, so the click at desktop (205, 5) reaches
    // the menu and no frame.
    Handle menu = Make(DESKTOP, 200, 0, 50, 50, 0, WS_VISIBLE | WS_NO_ACTIVATE);
    system_.Activate(first);
    EXPECT_FALSE(system_.Activate(menu));
    Point p = Screen(menu, {5, 5});
    Click(p.x, p.y);
    EXPECT_EQ(system_.QueryActiveWindow(), first);
    // The focus may sit outside the active window: the menu takes it while `first` stays active.
    EXPECT_TRUE(system_.SetFocus(menu));
    EXPECT_EQ(system_.QueryActiveWindow(), first);
    EXPECT_EQ(system_.QueryFocus(), menu);
    EXPECT_TRUE(system_.CheckInvariants());
}

TEST_F(WindowFocusTest, KeysGoToTheFocusElseToTheActiveWindow) {
    InputEvent key;
    key.kind = InputKind::Key;
    key.key.scanCode = SC_A;
    key.key.character = 'a';
    system_.Activate(first);
    system_.SetFocus(firstChild);
    system_.InjectInput(key);
    system_.SetFocus(NO_WINDOW);
    // Both keys are queued before Pump runs, with the focus changed between them, so the result
    // shows which moment decides the receiver.
    system_.InjectInput(key);
    Pump();
    std::vector<Logged> keys = Only(MSG_KEY);
    ASSERT_EQ(keys.size(), 2u);
    // Input is routed when it is taken: both were taken after the focus was cleared.
    EXPECT_EQ(keys[0].window, first);
    system_.SetFocus(firstChild);
    system_.InjectInput(key);
    Pump();
    // The log still holds the two earlier keys, so the newest is the last one.
    EXPECT_EQ(Only(MSG_KEY).back().window, firstChild);
}

TEST_F(WindowFocusTest, TheCaptureTakesAllMouseInputUntilReleased) {
    ASSERT_TRUE(system_.SetCapture(firstChild));
    // Point (100, 100) of `second` is desktop (200, 150), beyond `first` and clear of
    // `secondChild`.
    Point far = Screen(second, {100, 100}); // over `second`, far outside the capture window
    system_.InjectInput(Mouse(InputKind::PointerMove, far.x, far.y));
    Pump();
    ASSERT_EQ(Only(MSG_MOUSE_MOVE).size(), 1u);
    EXPECT_EQ(Only(MSG_MOUSE_MOVE)[0].window, firstChild);
    // The position is relative to the capture window even outside it: desktop (200, 150) less the
    // child's origin (10, 10) gives (190, 140).
    EXPECT_EQ(UnpackPoint(Only(MSG_MOUSE_MOVE)[0].param1),
              system_.MapPoint(second, firstChild, {100, 100}));
    // Hiding the capture window releases it, and it is told.
    system_.Hide(first);
    EXPECT_EQ(system_.QueryCapture(), NO_WINDOW);
    ASSERT_EQ(Only(MSG_CAPTURE_LOST).size(), 1u);
    EXPECT_EQ(Only(MSG_CAPTURE_LOST)[0].window, firstChild);
    EXPECT_FALSE(system_.SetCapture(firstChild)); // hidden now
    system_.InjectInput(Mouse(InputKind::PointerMove, far.x, far.y));
    Pump();
    EXPECT_EQ(Only(MSG_MOUSE_MOVE).back().window, second);
}

TEST_F(WindowFocusTest, DisabledWindowsGetNoMouseInput) {
    system_.Disable(second);
    // Desktop (115, 65) also lies inside `first`, underneath. The empty logs therefore show two
    // things: `secondChild` is blocked by its disabled parent, and the input does not fall through
    // to the frame below.
    Point p = Screen(secondChild, {5, 5});
    Click(p.x, p.y);
    system_.InjectInput(Mouse(InputKind::PointerMove, p.x, p.y));
    Pump();
    EXPECT_TRUE(Only(MSG_BUTTON1_DOWN).empty());
    EXPECT_TRUE(Only(MSG_MOUSE_MOVE).empty());
}

} // namespace
} // namespace host::testing
