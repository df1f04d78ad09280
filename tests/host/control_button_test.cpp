// Push and owner-draw buttons driven as a person would: clicks, a press dragged off the button,
// Space, and the owner painting an owner-draw face.
#include "host/controls/controls.hpp"
#include "tests/host/control_entry_fixture.hpp"

#include <gtest/gtest.h>

namespace host::testing {
namespace {

// These tests put one button in the owner window, feed it input, and check what the owner heard
// along with the focus, the capture and the screen pixels. Input goes in either as a script
// through Play, which runs to its end, or as single events through InjectInput, which take effect
// once Pump has run, so a test can look at a button that is still held. The button classes must be
// registered before a control is made, and the screen must be painted before a pixel is read.
class ButtonTest : public ControlTest {
protected:
    // The window system does not destroy its windows when it ends; the controls free their
    // state on MSG_DESTROY, so the test destroys what it made.
    ~ButtonTest() override {
        // This destructor runs before those of the base classes, so system_ and the owner window
        // still exist here.
        for (Handle top : system_.QueryChildren(DESKTOP)) {
            system_.DestroyWindow(top);
        }
    }
    ButtonTest() { RegisterStandardControls(system_); }
};

TEST_F(ButtonTest, ClickReleasedOverTheButtonChoosesIt) {
    Handle button = MakeControl(BUTTON_CLASS, 20, 20, 80, 30, BS_PUSH_BUTTON, "~OK");
    ASSERT_NE(button, NO_WINDOW);
    Rect r = ScreenRect(button);
    // Scripts use screen coordinates counted from the top. On the 200-row screen, a button at y 20
    // and 30 high covers rows 150 to 179, so this click lands at (30, 160).
    Play("click " + std::to_string(r.left + 10) + " " + std::to_string(r.top + 10) + "\n");
    // The whole list is compared, so a push button must send neither BN_PRESSED nor BN_RELEASED.
    EXPECT_EQ(Notifications(button), std::vector<std::uint16_t>{BN_CLICKED});
    EXPECT_EQ(system_.QueryFocus(), button);
    EXPECT_EQ(system_.QueryCapture(), NO_WINDOW);
    EXPECT_EQ(system_.SendMessage(button, MSG_BUTTON_QUERY_PRESSED), 0u);
}

TEST_F(ButtonTest, PressDraggedOffTheButtonDoesNotChooseIt) {
    Handle button = MakeControl(BUTTON_CLASS, 20, 20, 80, 30, BS_PUSH_BUTTON, "Go");
    Rect r = ScreenRect(button);
    // The pointer goes from x 30 to x 140 on one row, and the button ends before x 100.
    Play("drag " + std::to_string(r.left + 10) + " " + std::to_string(r.top + 10) + " " +
         std::to_string(r.right + 40) + " " + std::to_string(r.top + 10) + "\n");
    EXPECT_TRUE(Notifications(button).empty());
    // The capture must end even though the release came outside the button.
    EXPECT_EQ(system_.QueryCapture(), NO_WINDOW);
}

TEST_F(ButtonTest, SpaceChoosesTheFocusedButtonAndOtherKeysGoToTheOwner) {
    Handle button = MakeControl(BUTTON_CLASS, 20, 20, 80, 30, BS_PUSH_BUTTON, "Go");
    // No click comes first here, so the focus has to be set for Space to reach the button.
    system_.SetFocus(button);
    Play("key Space\nkey Tab\n");
    EXPECT_EQ(Notifications(button), std::vector<std::uint16_t>{BN_CLICKED});
    bool tabReachedOwner = false;
    // The log holds messages of more than one window and both key directions, so the window is
    // checked and one match is enough.
    for (const Logged& logged : Only(MSG_KEY)) {
        tabReachedOwner =
            tabReachedOwner ||
            (logged.window == owner && UnpackKey(logged.param1, logged.param2).scanCode == SC_TAB);
    }
    EXPECT_TRUE(tabReachedOwner);
}

TEST_F(ButtonTest, PushButtonLooksPressedWhileHeldAndDisabledTextIsGrey) {
    Handle button = MakeControl(BUTTON_CLASS, 20, 20, 80, 30, BS_PUSH_BUTTON, "Go");
    Rect r = ScreenRect(button);
    system_.PaintAll();
    // Raised: the outer top-left edge is light; pressed: it turns to the shadow colour.
    EXPECT_EQ(system_.Screen().Pixel(r.left, r.top + 5), Theme::Get(SystemColor::ButtonLight));
    system_.InjectInput(Mouse(InputKind::ButtonDown, r.left + 5, r.top + 5));
    Pump();
    EXPECT_EQ(system_.SendMessage(button, MSG_BUTTON_QUERY_PRESSED), 1u);
    EXPECT_EQ(system_.QueryCapture(), button);
    EXPECT_EQ(system_.Screen().Pixel(r.left, r.top + 5), Theme::Get(SystemColor::ButtonShadow));
    system_.InjectInput(Mouse(InputKind::ButtonUp, r.left + 5, r.top + 5));
    // The release is handled before the button is disabled, so the grey text is tested on a button
    // that is no longer held.
    Pump();

    system_.Disable(button);
    Pump();
    bool grey = false;
    // Where the letters fall depends on the font, so the whole button is searched and one grey
    // pixel is enough.
    for (Color c : Pixels(r)) {
        grey = grey || c == Theme::Get(SystemColor::DisabledText);
    }
    EXPECT_TRUE(grey);
}

// The owner of an owner-draw button paints the face with the colour in its window word 2.
Param OwnerDrawProcedure(WindowSystem& system, const Message& message) {
    if (message.message == MSG_BUTTON_DRAW) {
        auto* info = reinterpret_cast<ButtonDrawInfo*>(message.param1);
        // Green means pressed and blue means released; the test reads these two values back from
        // the screen.
        info->context->painter().SetColor(info->pressed ? 0x00FF00 : 0x0000FF);
        info->context->painter().FillRectangle(info->context->ClipBounds());
        return 1;
    }
    // Everything else goes to the logging procedure, without which Notifications would find
    // nothing.
    return WindowTest::Procedure(system, message);
}

TEST_F(ButtonTest, OwnerDrawButtonReportsPressReleaseAndDoubleClickAndOwnerPaints) {
    // The owner's procedure is replaced before the button exists, so even the first painting goes
    // through it.
    system_.SubclassWindow(owner, OwnerDrawProcedure);
    Handle button = MakeControl(BUTTON_CLASS, 20, 20, 40, 40, BS_OWNER_DRAW);
    Rect r = ScreenRect(button);
    system_.PaintAll();
    EXPECT_EQ(system_.Screen().Pixel(r.left + 20, r.top + 20), 0x0000FFu);
    system_.InjectInput(Mouse(InputKind::ButtonDown, r.left + 5, r.top + 5));
    Pump();
    EXPECT_EQ(system_.QueryCapture(), button);
    EXPECT_EQ(system_.Screen().Pixel(r.left + 20, r.top + 20), 0x00FF00u);
    system_.InjectInput(Mouse(InputKind::ButtonUp, r.left + 5, r.top + 5));
    // A second press at the same point, queued right behind the release, makes the double click.
    system_.InjectInput(Mouse(InputKind::ButtonDown, r.left + 5, r.top + 5));
    system_.InjectInput(Mouse(InputKind::ButtonUp, r.left + 5, r.top + 5));
    Pump();
    // The second press reports BN_DOUBLE_CLICKED in place of BN_PRESSED, yet its release still
    // sends BN_RELEASED and BN_CLICKED.
    EXPECT_EQ(Notifications(button),
              (std::vector<std::uint16_t>{BN_PRESSED, BN_RELEASED, BN_CLICKED, BN_DOUBLE_CLICKED,
                                          BN_RELEASED, BN_CLICKED}));
}

TEST_F(ButtonTest, DefaultEmphasisDrawsADarkRing) {
    Handle button = MakeControl(BUTTON_CLASS, 20, 20, 80, 30, BS_PUSH_BUTTON, "Go");
    Rect r = ScreenRect(button);
    system_.PaintAll();
    EXPECT_NE(system_.Screen().Pixel(r.left, r.top + 10), Theme::Get(SystemColor::WindowFrame));
    system_.SendMessage(button, MSG_BUTTON_SET_DEFAULT, 1);
    // There is no PaintAll here, so the ring shows only if the message itself makes the button
    // repaint.
    Pump();
    EXPECT_EQ(system_.Screen().Pixel(r.left, r.top + 10), Theme::Get(SystemColor::WindowFrame));
}

} // namespace
} // namespace host::testing
