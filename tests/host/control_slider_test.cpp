// Sliders: the step arithmetic, then dragging the arm, clicking the shaft and the keys, checking
// the tracking and changed notifications and the arm read back.
#include "host/controls/controls.hpp"
#include "tests/host/control_entry_fixture.hpp"

#include <gtest/gtest.h>

namespace host::testing {
namespace {

TEST(SliderGeometryTest, StepsSpreadEvenlyBetweenTheMargins) {
    SliderGeometry geometry{115, 101}; // a 100-pixel shaft, one pixel per step
    EXPECT_EQ(geometry.OffsetOfStep(0), SliderGeometry::MARGIN);
    EXPECT_EQ(geometry.OffsetOfStep(100), SliderGeometry::MARGIN + 100);
    EXPECT_EQ(geometry.OffsetOfStep(500), SliderGeometry::MARGIN + 100);
    for (int step : {0, 1, 37, 99, 100}) {
        EXPECT_EQ(geometry.StepAt(geometry.OffsetOfStep(step)), step);
    }
    EXPECT_EQ(geometry.StepAt(-50), 0);
    EXPECT_EQ(geometry.StepAt(1000), 100);
    SliderGeometry three{115, 3};
    EXPECT_EQ(three.OffsetOfStep(1), SliderGeometry::MARGIN + 50);
    EXPECT_EQ(three.StepAt(SliderGeometry::MARGIN + 24), 0);
    EXPECT_EQ(three.StepAt(SliderGeometry::MARGIN + 26), 1);
    SliderGeometry one{115, 1};
    EXPECT_EQ(one.StepAt(80), 0);
}

class SliderTest : public ControlTest {
protected:
    // The window system does not destroy its windows when it ends; the controls free their
    // state on MSG_DESTROY, so the test destroys what it made.
    ~SliderTest() override {
        for (Handle top : system_.QueryChildren(DESKTOP)) {
            system_.DestroyWindow(top);
        }
    }
    SliderTest() { RegisterStandardControls(system_); }
    int Arm(Handle slider) {
        return static_cast<int>(system_.SendMessage(slider, MSG_SLIDER_QUERY_ARM));
    }
    std::string At(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
};

TEST_F(SliderTest, DraggingTheArmTracksThenReportsTheChange) {
    Handle slider = MakeControl(SLIDER_CLASS, 20, 100, 115, 24, SLS_HORIZONTAL);
    system_.SendMessage(slider, MSG_SLIDER_SET_STEPS, 101);
    Rect r = ScreenRect(slider);
    int y = r.top + 8;
    Play("drag " + At(r.left + SliderGeometry::MARGIN, y) + " " +
         At(r.left + SliderGeometry::MARGIN + 60, y) + "\n");
    EXPECT_EQ(Arm(slider), 60);
    std::vector<std::uint16_t> codes = Notifications(slider);
    ASSERT_GE(codes.size(), 2u);
    EXPECT_EQ(codes.front(), SLN_SLIDER_TRACK);
    EXPECT_EQ(codes.back(), SLN_CHANGE);
    EXPECT_EQ(Count(slider, SLN_CHANGE), 1);
    EXPECT_EQ(system_.QueryFocus(), slider);
}

TEST_F(SliderTest, VerticalSliderCountsFromTheBottom) {
    Handle slider = MakeControl(SLIDER_CLASS, 200, 20, 24, 115, SLS_VERTICAL);
    system_.SendMessage(slider, MSG_SLIDER_SET_STEPS, 101);
    Rect r = ScreenRect(slider);
    int x = r.left + 8;
    int bottomStep = r.bottom - 1 - SliderGeometry::MARGIN;
    Play("drag " + At(x, bottomStep) + " " + At(x, bottomStep - 25) + "\n");
    EXPECT_EQ(Arm(slider), 25);
}

TEST_F(SliderTest, ShaftClicksAndKeysMoveOneStepAndStopAtTheEnds) {
    Handle slider = MakeControl(SLIDER_CLASS, 20, 100, 115, 24, SLS_HORIZONTAL);
    system_.SendMessage(slider, MSG_SLIDER_SET_STEPS, 5);
    Rect r = ScreenRect(slider);
    Play("click " + At(r.right - 10, r.top + 8) + "\n");
    EXPECT_EQ(Arm(slider), 1);
    Play("key Right\nkey End\nkey Right\nkey Up\nkey Home\n");
    EXPECT_EQ(Arm(slider), 0);
    // Click, Right, End: a change each; Right at the end and Up (not its axis) change nothing.
    EXPECT_EQ(Count(slider, SLN_CHANGE), 4);
    system_.SendMessage(slider, MSG_SLIDER_SET_ARM, 3);
    system_.SendMessage(slider, MSG_SLIDER_SET_STEPS, 2);
    EXPECT_EQ(Arm(slider), 1);
}

} // namespace
} // namespace host::testing
