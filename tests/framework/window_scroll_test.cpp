// Scrolling a window: the records computed from the extent of its client objects, records
// handed to the window's bars, deltas clamped to the range, and the client objects moved by
// what was scrolled.
#include "framework/framework.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A bar that only remembers the scroll events its window gives it.
class RECORDING_BAR : public UI_WINDOW_OBJECT {
public:
    // The support flag sends the bar to the window's support list, so it counts neither as a
    // client nor towards the extent of the contents.
    RECORDING_BAR() : UI_WINDOW_OBJECT(0, 0, 1, 1, OF_SUPPORT, AF_NO_FLAGS) {}
    // Keeps a copy of the event and does not call the base class, so the tests see exactly what
    // the window sent, in order.
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override {
        events.push_back(event);
        return event.type;
    }
    std::vector<UI_EVENT> events;
};

TEST(ScrollArithmetic, ClampedDeltasKeepTheRecordInItsRange) {
    struct Case {
        // The fields are current, minimum, maximum, showing and delta. Clamping uses the first
        // three: from 90 in a range up to 100, a delta of 30 becomes 10.
        UI_SCROLL_INFORMATION record;
        // The requested step is a separate argument; the record's own delta plays no part in the
        // result.
        std::int32_t delta, expected;
    } cases[] = {
        {{0, 0, 100, 100, 20}, 30, 30},
        {{90, 0, 100, 100, 20}, 30, 10},
        {{10, 0, 100, 100, 20}, -30, -10},
        {{0, 0, 0, 50, 1}, 5, 0},
        {{5, 5, 3, 1, 1}, 1, 0}, // a reversed range holds only its minimum
        {{0, -32768, 32767, 1, 1}, 70000, 32767},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampScrollDelta(c.record, c.delta), c.expected)
            << "current " << c.record.current << " delta " << c.delta;
}

TEST(ScrollArithmetic, WindowRecordsComeFromTheExtentOfTheClients) {
    struct Case {
        const char* label;
        // Left, top, right and bottom of all client objects together, without the margin.
        UI_SCROLL_EXTENT extent;
        // The offset added to the clients, so it is negative once the window is scrolled down: -30
        // here gives a current position of 30.
        std::int32_t scrollY;
        UI_SCROLL_INFORMATION horizontal, vertical;
        // Includes the margin and the scroll offset: 200 + 8 = 208 unscrolled, 208 - 30 = 178
        // scrolled. The maximum is then 178 + 30 - 50 = 158, the same as before scrolling.
        std::int32_t contentHeight;
    } cases[] = {
        // 100 x 50 client, cells 8 x 16.
        {"contents fit", {0, 0, 80, 40}, 0, {0, 0, 0, 100, 8}, {0, 0, 0, 50, 16}, 40},
        {"taller than the client: a cell of margin",
         {0, 0, 80, 200},
         0,
         {0, 0, 0, 100, 8},
         {0, 0, 158, 50, 16},
         208},
        {"scrolled down 30", {0, 0, 80, 200}, -30, {0, 0, 0, 100, 8}, {30, 0, 158, 50, 16}, 178},
        {"above the top", {0, -20, 80, 40}, 0, {0, 0, 0, 100, 8}, {0, -28, 0, 50, 16}, 68},
        {"an empty window", {}, 0, {0, 0, 0, 100, 8}, {0, 0, 0, 50, 16}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The margin is one cell width (8) on the vertical axis as well: 200 + 8 - 50 = 158, and
        // above the top -20 - 8 = -28. The empty previous record leaves the steps to the cell
        // sizes, 8 across and 16 down.
        const UI_WINDOW_SCROLL s = ComputeWindowScroll(c.extent, 100, 50, 0, c.scrollY, 8, 16, {});
        for (auto [got, want] : {std::pair{s.horizontal, c.horizontal}, {s.vertical, c.vertical}}) {
            EXPECT_EQ(got.current, want.current);
            EXPECT_EQ(got.minimum, want.minimum);
            EXPECT_EQ(got.maximum, want.maximum);
            EXPECT_EQ(got.showing, want.showing);
            EXPECT_EQ(got.delta, want.delta);
        }
        EXPECT_EQ(s.contentHeight, c.contentHeight);
    }
    // A step the window already has is kept.
    UI_WINDOW_SCROLL previous;
    previous.vertical.delta = 5;
    // The previous step of 5 wins over the cell height of 16, so recomputing the range does not
    // undo a step chosen earlier.
    EXPECT_EQ(ComputeWindowScroll({0, 0, 80, 200}, 100, 50, 0, 0, 8, 16, previous).vertical.delta,
              5);
}

class WindowScrollTest : public ::testing::Test {
protected:
    WindowScrollTest() : window(0, 0, 100, 50, OF_PIXEL) {
        // The window is never placed on a screen, so the client area of 100 x 50 pixels is set by
        // hand.
        window.actualRegion = {0, 0, 99, 49};
        for (int i = 0; i < 4; ++i) {
            auto* child = new UI_WINDOW_OBJECT(0, 0, 10, 10, OF_PIXEL, AF_NO_FLAGS);
            // The tops are 0, 60, 120 and 180. The last child ends at 180 + 19 = 199, far below
            // the client's 50 rows, while the right edge of 50 fits the width.
            child->storedRegion = {0, i * 60, 50, i * 60 + 19};
            child->actualRegion = child->storedRegion;
            window.AddObject(child);
        }
        bar->flags |= OF_SUPPORT;
        window.AddObject(bar);
        // Being a child is not enough: this request tells the window which object gets its
        // vertical records.
        window.Query(Q_SET_VSCROLL, bar, 0);
    }
    UIW_WINDOW window;
    // Initialized before the constructor body runs, which is what lets the body add it to the
    // window.
    RECORDING_BAR* bar = new RECORDING_BAR;
};

TEST_F(WindowScrollTest, AWindowLargerThanItsClientAreaScrollsItsClientsWithinTheRange) {
    // The range has to be computed first, since later scroll requests are clamped to the record
    // this leaves in the window.
    window.DispatchScroll(UI_EVENT(EV_SCROLL_COMPUTE));
    // Contents reach 199 in a client 50 high: one cell of margin, then 50 showing.
    const UI_DISPLAY* display = UI_WINDOW_OBJECT::screenDisplay
                                    ? UI_WINDOW_OBJECT::screenDisplay
                                    : UI_WINDOW_OBJECT::DefaultDisplay();
    const int cell = display->cellWidth;
    EXPECT_EQ(window.vScroll.showing, 50);
    // With a cell 8 pixels wide, for example, this is 199 + 8 - 50 = 157.
    EXPECT_EQ(window.vScroll.maximum, 199 + cell - 50);
    // Stops the test here if nothing was recorded, because back() on an empty vector is undefined.
    ASSERT_FALSE(bar->events.empty());
    EXPECT_EQ(bar->events.back().type, EV_VSCROLL_SET) << "the bar hears the vertical record";
    EXPECT_EQ(bar->events.back().scroll.maximum, window.vScroll.maximum);

    // A copy of the window's own record carries the request; only its delta is changed.
    UI_SCROLL_INFORMATION record = window.vScroll;
    record.delta = 70;
    window.DispatchScroll(UI_EVENT(EV_VSCROLL, 0, ScrollRecord(record)));
    EXPECT_EQ(window.scrollY, -70);
    EXPECT_EQ(window.vScroll.current, 70);
    // The last client started at 180 and is now at 110. The bar was added after it but does not
    // show up here, as it is in the support list.
    EXPECT_EQ(window.Last()->actualRegion.top, 180 - 70) << "the clients moved up by 70";
    EXPECT_EQ(bar->events.back().type, EV_VSCROLL);
    EXPECT_EQ(bar->events.back().scroll.delta, 70);

    // Past the end the delta is cut to what is left, and at the end nothing happens.
    record.delta = 10000;
    window.DispatchScroll(UI_EVENT(EV_VSCROLL, 0, ScrollRecord(record)));
    // Of the 10000 only the rest of the way is used, for example 157 - 70 = 87 with a cell 8
    // pixels wide.
    EXPECT_EQ(window.vScroll.current, window.vScroll.maximum);
    EXPECT_EQ(window.scrollY, -window.vScroll.maximum);
    // Taken before the repeated request, so that both a further event and a further move would
    // show.
    const std::size_t heard = bar->events.size();
    const std::int32_t top = window.First()->actualRegion.top;
    window.DispatchScroll(UI_EVENT(EV_VSCROLL, 0, ScrollRecord(record)));
    EXPECT_EQ(bar->events.size(), heard) << "a delta clamped to 0 scrolls nothing";
    EXPECT_EQ(window.First()->actualRegion.top, top);

    // The horizontal axis has nothing to scroll.
    record = window.hScroll;
    record.delta = 20;
    // The contents fit across, so the horizontal range is empty and the step of 20 is clamped to
    // 0.
    window.DispatchScroll(UI_EVENT(EV_HSCROLL, 0, ScrollRecord(record)));
    EXPECT_EQ(window.scrollX, 0);
}

TEST_F(WindowScrollTest, OtherCodesAreNotScrollEvents) {
    // The answer tells the caller that the event is still unhandled, as opposed to a scroll
    // request that came to nothing.
    EXPECT_EQ(window.ScrollWindow(UI_EVENT(EV_REDISPLAY)), EV_NOT_HANDLED);
}

} // namespace
