// Bars follow their window's size, as a person sees it on the headless screen: a window made
// larger (as maximizing does) and smaller again keeps its tool bar at the top of the client,
// its status bar at the bottom, both as wide as the client, and the objects between them where
// they were stored.
#include "controls/controls.hpp"
#include "host/controls/frame.hpp"
#include "tests/controls/text_field_fixture.hpp"

#include <gtest/gtest.h>

namespace {

class BarSize : public TextFieldTest {
protected:
    // The window's rectangle on the screen (top-left origin, y down, right and bottom out).
    host::Rect ScreenRect(host::Handle window) const {
        const host::Size size = system_.QuerySize(window);
        const host::Point bottomLeft = system_.MapPoint(window, host::DESKTOP, {0, 0});
        return {bottomLeft.x, SCREEN_HEIGHT - bottomLeft.y - size.height, bottomLeft.x + size.width,
                SCREEN_HEIGHT - bottomLeft.y};
    }
    // Sizes the window's frame, keeping its top left corner, as the frame does when it is
    // maximized or restored.
    void SizeFrame(int width, int height) {
        const host::Handle frame = window_->frameHandle;
        const host::WindowRect r = system_.QueryRect(frame);
        system_.SetPosition(frame, r.left, r.top - height, width, height);
        Pump();
    }
    // Where the bars and the field stand against the client, as the checks below want them.
    void ExpectInPlace(const char* when) {
        SCOPED_TRACE(when);
        const host::Rect client = ScreenRect(window_->systemHandle);
        const host::Rect tools = ScreenRect(toolBar_->systemHandle);
        const host::Rect status = ScreenRect(statusBar_->systemHandle);
        const host::Rect field = ScreenRect(field_->systemHandle);
        EXPECT_EQ(tools.top, client.top) << "the tool bar is at the client's top";
        EXPECT_EQ(tools.left, client.left);
        EXPECT_EQ(tools.right, client.right) << "and as wide as the client";
        EXPECT_EQ(status.bottom, client.bottom) << "the status bar is at the client's bottom";
        EXPECT_EQ(status.left, client.left);
        EXPECT_EQ(status.right, client.right) << "and as wide as the client";
        EXPECT_EQ(field.top - tools.bottom, fieldBelowTools_) << "the field keeps its place";
        EXPECT_EQ(field.left - client.left, fieldFromLeft_);
    }

    void SetUp() override {
        toolBar_ = new UIW_TOOL_BAR(0, 0, 20, 1, WF_NO_FLAGS, OF_FRAME_AREA);
        toolBar_->AddObject(new UIW_BUTTON(0, 0, 8, "New"));
        toolBar_->AddObject(new UIW_BUTTON(0, 0, 8, "Open"));
        statusBar_ = new UIW_STATUS_BAR(1);
        statusBar_->AddObject(new UIW_PROMPT(0, 0, "Ready", OF_FRAMED));
        field_ = new UIW_STRING(2, 2, 12, "field", 10);
        Show({toolBar_, field_, statusBar_}, 40, 12);
        ASSERT_NE(window_->frameHandle, 0u);
        const host::Rect client = ScreenRect(window_->systemHandle);
        fieldBelowTools_ =
            ScreenRect(field_->systemHandle).top - ScreenRect(toolBar_->systemHandle).bottom;
        fieldFromLeft_ = ScreenRect(field_->systemHandle).left - client.left;
    }

    UIW_TOOL_BAR* toolBar_ = nullptr;
    UIW_STATUS_BAR* statusBar_ = nullptr;
    UIW_STRING* field_ = nullptr;
    int fieldBelowTools_ = 0;
    int fieldFromLeft_ = 0;
};

TEST_F(BarSize, ALargerAndASmallerWindowKeepTheBarsAlongTheClient) {
    ExpectInPlace("as shown");
    const host::Rect before = ScreenRect(window_->systemHandle);
    const host::Size frame = system_.QuerySize(window_->frameHandle);
    SizeFrame(SCREEN_WIDTH, SCREEN_HEIGHT);
    const host::Rect larger = ScreenRect(window_->systemHandle);
    ASSERT_GT(larger.right - larger.left, before.right - before.left);
    ASSERT_GT(larger.bottom - larger.top, before.bottom - before.top);
    ExpectInPlace("larger");
    SizeFrame(frame.width, frame.height);
    ExpectInPlace("as it was");
}

} // namespace
