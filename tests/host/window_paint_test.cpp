// Painting overlapping windows: after any change, what the screen shows must equal a naive
// full redraw back to front (the painter's algorithm, written here without regions), so the
// window on top always wins. Also the order of paints and drawing contexts with and without
// children.
#include "tests/host/window_test_fixture.hpp"

#include "host/raster/color.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace host::testing {
namespace {

class WindowPaintTest : public WindowTest {
protected:
    // The expected screen: the desktop colour, then every shown window filled with its colour
    // inside its ancestors, parents first, siblings bottom first.
    Framebuffer Reference() {
        Framebuffer expected(SCREEN_WIDTH, SCREEN_HEIGHT, Theme::Get(SystemColor::Desktop));
        Draw(expected, DESKTOP, Rect{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT});
        return expected;
    }

    void Draw(Framebuffer& expected, Handle window, Rect clip) {
        std::vector<Handle> children = system_.QueryChildren(window);
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if ((system_.QueryStyle(*it) & WS_VISIBLE) == 0) {
                continue;
            }
            // Bottom-left window rectangle to a top-left screen rectangle, by hand.
            WindowRect r = system_.QueryRect(*it);
            Point origin = system_.MapPoint(window, DESKTOP, {r.left, r.bottom});
            Rect screen{origin.x, SCREEN_HEIGHT - (origin.y + r.Height()), origin.x + r.Width(),
                        SCREEN_HEIGHT - origin.y};
            Rect inside = screen.Intersect(clip);
            auto color = static_cast<Color>(system_.QueryWindowWord(*it, WORD_COLOR));
            for (int y = inside.top; y < inside.bottom; ++y) {
                for (int x = inside.left; x < inside.right; ++x) {
                    expected.SetPixel(x, y, color);
                }
            }
            if (!inside.IsEmpty()) {
                Draw(expected, *it, inside);
            }
        }
    }

    // Counts the pixels where the screen and the reference differ.
    int Differences() {
        Framebuffer expected = Reference();
        int count = 0;
        for (int y = 0; y < SCREEN_HEIGHT; ++y) {
            for (int x = 0; x < SCREEN_WIDTH; ++x) {
                count += system_.Screen().Pixel(x, y) != expected.Pixel(x, y);
            }
        }
        return count;
    }
};

TEST_F(WindowPaintTest, TheTopWindowWinsAfterEveryChange) {
    Handle a = Make(DESKTOP, 10, 10, 150, 100, 0xAA0000);
    Handle b = Make(DESKTOP, 60, 40, 150, 100, 0x00AA00);
    Handle c = Make(DESKTOP, 110, 70, 150, 100, 0x0000AA, WS_VISIBLE | WS_CLIP_CHILDREN);
    Handle ca = Make(c, 10, 10, 60, 40, 0xAAAA00);
    Handle cb = Make(c, 40, 30, 60, 40, 0x00AAAA);
    Handle grandchild = Make(cb, 5, 5, 80, 10, 0xFFFFFF); // sticks out of its parent
    Handle bChild = Make(b, 100, 60, 80, 80, 0xAA00AA);   // b does not clip its children
    Pump();
    ASSERT_EQ(Differences(), 0);

    WindowRect middle{20, 20, 120, 80};
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"invalidate the bottom window", [&] { system_.Invalidate(a); }},
        {"invalidate part of a covered window", [&] { system_.Invalidate(b, &middle); }},
        {"invalidate a parent without its children",
         [&] { system_.Invalidate(c, nullptr, ChildWindows::Exclude); }},
        {"invalidate a window that paints over its child",
         [&] { system_.Invalidate(b, nullptr, ChildWindows::Exclude); }},
        {"raise the bottom window", [&] { system_.SetZOrder(a, ZOrder::Top); }},
        {"invalidate, then cover it before the paint",
         [&] {
             system_.Invalidate(b);
             system_.SetZOrder(b, ZOrder::Bottom);
         }},
        {"lower it again", [&] { system_.SetZOrder(a, ZOrder::Bottom); }},
        {"move the top window", [&] { system_.Move(c, 20, 20); }},
        {"resize a child", [&] { system_.Resize(cb, 120, 70); }},
        {"hide the top window", [&] { system_.Hide(c); }},
        {"show it again", [&] { system_.Show(c); }},
        {"swap children", [&] { system_.SetZOrder(ca, ZOrder::Top); }},
        {"move a grandchild's parent", [&] { system_.Move(cb, 0, 0); }},
        {"reparent a child", [&] { system_.SetParent(ca, DESKTOP); }},
        {"destroy the middle window", [&] { system_.DestroyWindow(b); }},
        {"destroy a child", [&] { system_.DestroyWindow(grandchild); }},
    };
    for (const Step& step : steps) {
        step.change();
        Pump();
        EXPECT_EQ(Differences(), 0) << step.what;
        EXPECT_TRUE(system_.CheckInvariants()) << step.what;
    }
    EXPECT_FALSE(system_.IsWindow(bChild));
}

TEST_F(WindowPaintTest, PaintsComeBackToFrontAndOnlyForWhatCanBeSeen) {
    Handle bottom = Make(DESKTOP, 0, 0, 100, 100, 0x101010);
    Handle covered = Make(DESKTOP, 10, 10, 20, 20, 0x202020);
    Handle top = Make(DESKTOP, 0, 0, 100, 100, 0x303030, WS_VISIBLE | WS_CLIP_CHILDREN);
    Handle child = Make(top, 10, 10, 30, 30, 0x404040);
    system_.SetZOrder(covered, ZOrder::Behind, top);
    Pump();
    messages_.clear();
    system_.Invalidate(covered); // fully under `top`: nothing to repaint
    EXPECT_FALSE(system_.NeedsPaint(covered));
    system_.Invalidate(DESKTOP);
    Pump();
    std::vector<Handle> order;
    for (const Logged& logged : Only(MSG_PAINT)) {
        order.push_back(logged.window);
    }
    // `bottom` and `covered` lie wholly under `top`: only `top` and then its child are painted
    // (the desktop is painted too, by its own procedure, which the log does not see).
    EXPECT_EQ(order, (std::vector<Handle>{top, child}));
    EXPECT_NE(bottom, NO_WINDOW);
    EXPECT_EQ(Differences(), 0);
}

TEST_F(WindowPaintTest, DrawingContextsClipWithOrWithoutChildren) {
    Handle parent = Make(DESKTOP, 0, 0, 100, 100, 0x000080);
    Handle child = Make(parent, 10, 10, 20, 20, 0x008000);
    Pump();
    // Child at bottom-left (10, 10) in a 100-high parent: device rows 70..89, columns 10..29.
    Point inChild{15, 80};
    Point inParent{50, 50};
    for (ChildWindows children : {ChildWindows::Exclude, ChildWindows::Include}) {
        {
            DrawingContext context = system_.GetDrawingContext(parent, children);
            context.painter().SetColor(0xFF00FF);
            context.painter().FillRectangle({0, 0, 100, 100});
        }
        Color childPixel = system_.Screen().Pixel(inChild.x, SCREEN_HEIGHT - 100 + inChild.y);
        Color parentPixel = system_.Screen().Pixel(inParent.x, SCREEN_HEIGHT - 100 + inParent.y);
        EXPECT_EQ(parentPixel, 0xFF00FFu);
        EXPECT_EQ(childPixel, children == ChildWindows::Exclude ? 0x008000u : 0xFF00FFu);
    }
    EXPECT_NE(child, NO_WINDOW);
    // The context converts bottom-left window coordinates to its own.
    DrawingContext context = system_.GetDrawingContext(child, ChildWindows::Include);
    EXPECT_EQ(context.ToPainter(Point{0, 0}), (Point{0, 19}));
    EXPECT_EQ(context.ToPainter(WindowRect{0, 0, 20, 5}), (Rect{0, 15, 20, 20}));
}

TEST_F(WindowPaintTest, AHiddenWindowIsNotPaintedAndAPaintThatDrawsNothingEnds) {
    Handle hidden = Make(DESKTOP, 0, 0, 50, 50, 0x123456, 0);
    Pump();
    system_.Invalidate(hidden);
    EXPECT_FALSE(system_.NeedsPaint(hidden));
    EXPECT_TRUE(system_.IsIdle());
    // A procedure that ignores MSG_PAINT (without BeginPaint) does not get it forever.
    WindowClass lazy;
    lazy.name = "Lazy";
    lazy.procedure = [](WindowSystem&, const Message&) -> Param { return 0; };
    system_.RegisterClass(lazy);
    WindowDefinition definition;
    definition.className = "Lazy";
    definition.width = 10;
    definition.height = 10;
    definition.style = WS_VISIBLE;
    Handle window = system_.CreateWindow(definition);
    ASSERT_TRUE(system_.NeedsPaint(window));
    EXPECT_LT(Pump(), 5);
    EXPECT_FALSE(system_.NeedsPaint(window));
}

// A window whose every pixel depends on where its content has been scrolled to, so that
// a scrolled screen can be compared with a fresh paint.
Point scrollOffset;
int paintedPixels = 0;

Param StripesProcedure(WindowSystem& system, const Message& message) {
    if (message.message != MSG_PAINT) {
        return system.DefaultProcedure(message);
    }
    DrawingContext context = system.BeginPaint(message.window);
    WindowRect update = context.UpdateRect();
    for (const Rect& r : context.painter().Clip().Rects()) {
        paintedPixels += r.Width() * r.Height();
    }
    for (int y = update.bottom; y < update.top; ++y) {
        for (int x = update.left; x < update.right; ++x) {
            int u = x - scrollOffset.x, v = y - scrollOffset.y;
            context.painter().SetColor(static_cast<Color>(
                ((u * 7) & 0xFF) << 16 | ((v * 5) & 0xFF) << 8 | ((u + v) & 0xFF)));
            context.painter().Pixel(context.ToPainter(Point{x, y}));
        }
    }
    return 0;
}

class WindowScrollTest : public WindowPaintTest {
protected:
    void SetUp() override {
        WindowClass stripes;
        stripes.name = "Stripes";
        stripes.procedure = StripesProcedure;
        stripes.style = WS_CLIP_CHILDREN;
        system_.RegisterClass(stripes);
        WindowDefinition definition;
        definition.className = "Stripes";
        definition.x = 20;
        definition.y = 20;
        definition.width = 200;
        definition.height = 150;
        definition.style = WS_VISIBLE;
        scrolled = system_.CreateWindow(definition);
        cover = Make(DESKTOP, 150, 100, 120, 90, 0x00FF00); // over the top-right corner
        child = Make(scrolled, 10, 10, 30, 30, 0xFF0000);
        scrollOffset = {};
        Pump();
    }
    // Scrolls, paints, and answers whether the screen equals a fresh paint of everything.
    bool ScrollMatchesRepaint(int dx, int dy, const WindowRect* area, ChildWindows children) {
        scrollOffset.x += dx;
        scrollOffset.y += dy;
        paintedPixels = 0;
        EXPECT_TRUE(system_.ScrollWindow(scrolled, dx, dy, area, children));
        Pump();
        scrolledPixels = paintedPixels;
        Framebuffer afterScroll = system_.Screen();
        system_.Invalidate(DESKTOP);
        Pump();
        return afterScroll == system_.Screen();
    }
    Handle scrolled = NO_WINDOW, cover = NO_WINDOW, child = NO_WINDOW;
    int scrolledPixels = 0;
};

TEST_F(WindowScrollTest, ScrollingCopiesWhatItCanAndRepaintsTheRest) {
    struct Case {
        int dx, dy;
    };
    for (Case c : {Case{0, 12}, Case{0, -7}, Case{15, 0}, Case{-9, 4}, Case{300, 0}}) {
        EXPECT_TRUE(ScrollMatchesRepaint(c.dx, c.dy, nullptr, ChildWindows::Exclude))
            << c.dx << "," << c.dy;
        if (c.dx != 300) {
            // Only the uncovered strips and the parts under the covering window are painted.
            EXPECT_LT(scrolledPixels, 200 * 150 / 2) << c.dx << "," << c.dy;
        }
    }
    EXPECT_EQ(system_.QueryRect(child), (WindowRect{10, 10, 40, 40}));
}

TEST_F(WindowScrollTest, PendingRepaintsMoveAlongAndChildrenToo) {
    WindowRect part{0, 0, 100, 40};
    system_.Invalidate(scrolled, &part); // not painted yet when the scroll comes
    EXPECT_TRUE(ScrollMatchesRepaint(0, 20, nullptr, ChildWindows::Include));
    EXPECT_EQ(system_.QueryRect(child), (WindowRect{10, 30, 40, 60}));
    WindowRect inner{50, 50, 150, 120};
    EXPECT_TRUE(ScrollMatchesRepaint(0, 0, &inner, ChildWindows::Exclude));
    EXPECT_NE(cover, NO_WINDOW);
}

TEST_F(WindowScrollTest, UpdatingSwitchedOffHoldsPaintsBack) {
    ASSERT_TRUE(system_.SetUpdateEnabled(scrolled, false));
    system_.Invalidate(scrolled);
    EXPECT_TRUE(system_.IsIdle()); // the paint is held back, with the child's
    EXPECT_TRUE(system_.GetDrawingContext(child, ChildWindows::Include).IsEmpty());
    paintedPixels = 0;
    ASSERT_TRUE(system_.SetUpdateEnabled(scrolled, true));
    EXPECT_FALSE(system_.IsIdle());
    Pump();
    EXPECT_GT(paintedPixels, 0);
    Framebuffer shown = system_.Screen();
    system_.Invalidate(DESKTOP);
    Pump();
    EXPECT_EQ(shown, system_.Screen());
}

} // namespace
} // namespace host::testing
