// The window tree: creation and destruction, z-order, the window under a point, mapping
// points, window words and subclassing.
#include "tests/host/window_test_fixture.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace host::testing {
namespace {

using WindowTreeTest = WindowTest;

// Counts on Make putting each new window above its siblings, as the z-order test asserts. So d
// lies above b, and the expected order is depth first with siblings bottom first: b's whole
// subtree, c included, is told before d.
TEST_F(WindowTreeTest, DestroyTellsParentsBeforeChildrenAndStalesTheHandles) {
    Handle a = Make(DESKTOP, 0, 0, 100, 100, 0x111111);
    Handle b = Make(a, 0, 0, 50, 50, 0x222222);
    Handle c = Make(b, 0, 0, 20, 20, 0x333333);
    Handle d = Make(a, 60, 60, 20, 20, 0x444444);
    ASSERT_NE(c, NO_WINDOW);
    messages_.clear();
    EXPECT_TRUE(system_.DestroyWindow(a));
    std::vector<Handle> order;
    for (const Logged& logged : Only(MSG_DESTROY)) {
        order.push_back(logged.window);
    }
    EXPECT_EQ(order, (std::vector<Handle>{a, b, c, d}));
    // Destroying a alone must make all four handles stale, not just the one passed in.
    for (Handle h : {a, b, c, d}) {
        EXPECT_FALSE(system_.IsWindow(h));
    }
    // The freed slots are reused with new handles: an old handle never names a new window.
    Handle e = Make(DESKTOP, 0, 0, 10, 10, 0);
    EXPECT_NE(e, a);
    EXPECT_FALSE(system_.IsWindow(a));
    // The desktop is the root of the tree, so the request is refused and the tree stays usable for
    // the check that follows.
    EXPECT_FALSE(system_.DestroyWindow(DESKTOP));
    EXPECT_TRUE(system_.CheckInvariants());
}

TEST_F(WindowTreeTest, CreationIsRefusedForBadDefinitions) {
    // A handle that was once valid and then destroyed, so the parent and owner cases test a stale
    // handle and not an invented number.
    Handle dead = Make(DESKTOP, 0, 0, 10, 10, 0);
    system_.DestroyWindow(dead);
    struct Case {
        const char* what;
        WindowDefinition definition;
    };
    // Starts from a definition that would be accepted and lets the caller change one thing, so
    // each refusal has a single cause.
    auto with = [](auto change) {
        WindowDefinition d;
        d.className = "Test";
        d.width = 10;
        d.height = 10;
        change(d);
        return d;
    };
    // 40000 is past 32767, the largest signed 16-bit value. In the last case the procedure answers
    // 0x01000000 >> 24, which is 1, and any non-zero answer to MSG_CREATE refuses the window.
    const Case cases[] = {
        {"unknown class", with([](WindowDefinition& d) { d.className = "Nope"; })},
        {"dead parent", with([&](WindowDefinition& d) { d.parent = dead; })},
        {"dead owner", with([&](WindowDefinition& d) { d.owner = dead; })},
        {"negative width", with([](WindowDefinition& d) { d.width = -1; })},
        {"coordinate beyond 16 bits", with([](WindowDefinition& d) { d.x = 40000; })},
        {"refused by its procedure", with([](WindowDefinition& d) { d.createData = 0x01000000; })},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(system_.CreateWindow(c.definition), NO_WINDOW) << c.what;
    }
    // A refusal must leave nothing behind, even when it comes from the window's own procedure
    // during creation. The count is zero because `dead` is gone as well.
    EXPECT_EQ(system_.QueryChildren(DESKTOP).size(), 0u);
    EXPECT_TRUE(system_.CheckInvariants());
}

TEST_F(WindowTreeTest, ZOrderMovesToTopBottomAndBehind) {
    Handle a = Make(DESKTOP, 0, 0, 10, 10, 0);
    Handle b = Make(DESKTOP, 0, 0, 10, 10, 0);
    Handle c = Make(DESKTOP, 0, 0, 10, 10, 0);
    // A new window goes on top of its siblings, so the last one made comes first in the list.
    ASSERT_EQ(system_.QueryChildren(DESKTOP), (std::vector<Handle>{c, b, a}));
    struct Case {
        Handle window;
        ZOrder order;
        Handle behind;
        std::vector<Handle> topFirst;
    };
    // The cases share one tree, and each starts from the order the one before it left; reordering
    // them changes the expected lists. Behind means directly below the named window: from c, b, a,
    // putting c behind b gives b, c, a, and then a behind b gives b, a, c.
    const Case cases[] = {
        {a, ZOrder::Top, NO_WINDOW, {a, c, b}},
        {a, ZOrder::Bottom, NO_WINDOW, {c, b, a}},
        {c, ZOrder::Behind, b, {b, c, a}},
        {a, ZOrder::Behind, b, {b, a, c}},
    };
    for (const Case& c2 : cases) {
        EXPECT_TRUE(system_.SetZOrder(c2.window, c2.order, c2.behind));
        EXPECT_EQ(system_.QueryChildren(DESKTOP), c2.topFirst);
    }
    // A window cannot be placed relative to itself. The refused call must also leave the order b,
    // a, c alone, which the two sibling queries after it rely on.
    EXPECT_FALSE(system_.SetZOrder(a, ZOrder::Behind, a));
    EXPECT_EQ(system_.QuerySibling(a, WindowSystem::Direction::Above), b);
    EXPECT_EQ(system_.QuerySibling(a, WindowSystem::Direction::Below), c);
}

TEST_F(WindowTreeTest, OwnedWindowsStayAboveTheirOwner) {
    Handle frame = Make(DESKTOP, 0, 0, 100, 100, 0);
    Handle dialog = Make(DESKTOP, 10, 10, 50, 50, 0);
    Handle other = Make(DESKTOP, 0, 0, 100, 100, 0);
    ASSERT_TRUE(system_.SetOwner(dialog, frame));
    EXPECT_FALSE(system_.SetOwner(frame, dialog)); // no owner loops
    // The order before this is other, dialog, frame. Raising the frame must carry the dialog
    // along, or the frame would end up above the window it owns.
    system_.SetZOrder(frame, ZOrder::Top);
    EXPECT_EQ(system_.QueryChildren(DESKTOP), (std::vector<Handle>{dialog, frame, other}));
    // Lowering the owner takes the dialog down too: it was above `other` and ends below it, still
    // directly above the frame.
    system_.SetZOrder(frame, ZOrder::Bottom);
    EXPECT_EQ(system_.QueryChildren(DESKTOP), (std::vector<Handle>{other, dialog, frame}));
    // Destroying the owner leaves the owned window without one.
    system_.DestroyWindow(frame);
    EXPECT_EQ(system_.QueryOwner(dialog), NO_WINDOW);
    EXPECT_TRUE(system_.CheckInvariants());
}

// The tree keeps, for every window, how many windows name it as owner and as remembered
// focus, and how many windows have something to paint; CheckInvariants recounts them. Each
// step below changes one of them, and the recount must agree after every step.
TEST_F(WindowTreeTest, OwnerFocusAndPaintCountsFollowEveryChange) {
    Handle frame = Make(DESKTOP, 0, 0, 100, 100, 0x111111);
    Handle field = Make(frame, 10, 10, 30, 20, 0x222222);
    Handle dialog = Make(DESKTOP, 10, 10, 50, 50, 0x333333);
    Handle other = Make(DESKTOP, 200, 0, 100, 100, 0x444444);
    Handle child = Make(other, 0, 0, 10, 10, 0x555555);
    Handle spare = Make(dialog, 0, 0, 5, 5, 0x666666);
    // Uses up the paints left over from creation, so the steps start with nothing waiting to be
    // painted.
    system_.PaintAll();
    // The steps run in order on one tree and build on each other. An ASSERT inside a step returns
    // only from that step's lambda, so the loop still goes on to the recount and the later steps.
    const struct {
        const char* what;
        std::function<void()> step;
    } steps[] = {
        {"owner set", [&] { ASSERT_TRUE(system_.SetOwner(dialog, frame)); }},
        {"owner raised", [&] { system_.SetZOrder(frame, ZOrder::Top); }},
        {"owner changed", [&] { ASSERT_TRUE(system_.SetOwner(dialog, other)); }},
        {"owner moved to the bottom", [&] { system_.SetZOrder(other, ZOrder::Bottom); }},
        {"focus in the frame",
         [&] {
             system_.Activate(frame);
             system_.SetFocus(field);
         }},
        {"focus elsewhere",
         [&] {
             // Takes the focus away from `field` while that window still exists; `field` is
             // destroyed only in a later step.
             system_.Activate(other);
             system_.SetFocus(child);
         }},
        {"invalidated", [&] { system_.Invalidate(DESKTOP); }},
        {"validated in part",
         [&] {
             // A 5 by 5 corner is 25 of the field's 600 pixels. The count has to follow what is
             // left to paint, not the mere fact that Validate was called.
             WindowRect part{0, 0, 5, 5};
             system_.Validate(field, &part);
         }},
        {"painted", [&] { system_.PaintAll(); }},
        {"dirty subtree moved to another parent",
         [&] {
             system_.Invalidate(dialog);
             // Makes sure the move really starts with a paint pending in the child; without that
             // the step would not exercise the count.
             ASSERT_TRUE(system_.NeedsPaint(spare));
             ASSERT_TRUE(system_.SetParent(spare, frame));
         }},
        {"dirty window put behind another",
         [&] {
             system_.Invalidate(dialog);
             ASSERT_TRUE(system_.SetZOrder(dialog, ZOrder::Behind, frame));
         }},
        {"updating switched off", [&] { system_.SetUpdateEnabled(frame, false); }},
        {"painted while held back", [&] { system_.PaintAll(); }},
        {"updating switched on", [&] { system_.SetUpdateEnabled(frame, true); }},
        {"invalidated and destroyed",
         [&] {
             // The window goes away with its paint still pending, so the count must drop without
             // any paint having happened.
             system_.Invalidate(child);
             ASSERT_TRUE(system_.NeedsPaint(child));
             system_.DestroyWindow(child);
         }},
        {"remembered focus destroyed", [&] { system_.DestroyWindow(field); }},
        {"owner destroyed", [&] { system_.DestroyWindow(other); }},
        {"frame destroyed", [&] { system_.DestroyWindow(frame); }},
    };
    for (const auto& step : steps) {
        step.step();
        EXPECT_TRUE(system_.CheckInvariants()) << step.what;
    }
    // The dialog's last owner was `other`, set by the "owner changed" step, and that window has
    // been destroyed since.
    EXPECT_EQ(system_.QueryOwner(dialog), NO_WINDOW);
    system_.PaintAll();
    // A count still held for a destroyed window would keep the system from ever becoming idle.
    EXPECT_TRUE(system_.IsIdle());
}

// Windows are painted parents first and siblings bottom first, however they got their places:
// made on top or at the bottom, or put behind the same window again and again until no room
// is left between two neighbours' places in the order.
TEST_F(WindowTreeTest, PaintOrderFollowsTheZOrderAfterManyMoves) {
    Handle parent = Make(DESKTOP, 0, 0, 200, 200, 0x101010);
    Handle anchor = Make(parent, 0, 0, 10, 10, 0x202020);
    std::vector<Handle> made;
    for (int i = 0; i < 40; ++i) {
        // Column i covers x from 5 * i to 5 * i + 3, so the last, at 195 to 198, still fits the
        // 200-wide parent. No column overlaps another or the anchor, because a fully covered
        // window would get no paint and be missing from the log.
        Handle window = Make(parent, 5 * i, 20, 4, 20, 0x303030);
        // Every third window goes to the bottom. The other 26 each go directly below the anchor,
        // above the one put there before, so the same gap is split again and again.
        ASSERT_TRUE(system_.SetZOrder(window, i % 3 == 0 ? ZOrder::Bottom : ZOrder::Behind,
                                      i % 3 == 0 ? NO_WINDOW : anchor));
        made.push_back(window);
    }
    // 5 % 3 is 2, so this window was put behind the anchor; raising it moves it from the crowded
    // place to above the anchor.
    system_.SetZOrder(made[5], ZOrder::Top);
    ASSERT_TRUE(system_.CheckInvariants());
    system_.PaintAll();
    // Marks the whole tree at once after the creation paints are done, so the log holds one
    // complete round in paint order.
    system_.Invalidate(DESKTOP);
    messages_.clear();
    system_.PaintAll();
    std::vector<Handle> painted;
    for (const Logged& logged : Only(MSG_PAINT)) {
        if (logged.window != DESKTOP) {
            painted.push_back(logged.window);
        }
    }
    std::vector<Handle> expected{parent};
    std::vector<Handle> topFirst = system_.QueryChildren(parent);
    // The query lists children top first, so walking it backwards gives bottom first, after the
    // parent. Comparing whole lists also proves that each window is painted exactly once.
    expected.insert(expected.end(), topFirst.rbegin(), topFirst.rend());
    EXPECT_EQ(painted, expected);
}

TEST_F(WindowTreeTest, WindowFromPointFindsTheTopShownWindow) {
    // Bottom-left coordinates: `low` spans y 0..49, `high` y 30..79, overlapping at 30..49.
    Handle low = Make(DESKTOP, 0, 0, 100, 50, 0);
    Handle high = Make(DESKTOP, 0, 30, 100, 50, 0);
    // On the desktop this spans x 10 to 29 and y 40 to 59, since its parent starts at y 30; the
    // point 15, 45 is therefore inside it.
    Handle child = Make(high, 10, 10, 20, 20, 0);
    // Style 0 leaves it hidden. Being made last it is on top at 2, 2, so a search that ignored
    // visibility would find it first.
    Handle hidden = Make(DESKTOP, 0, 0, 5, 5, 0, 0);
    struct Case {
        Point point;
        Depth depth;
        Handle expected;
    };
    // Deepest goes down into children, while Immediate stops at the desktop's own child. A point
    // on the desktop but in no child answers the desktop itself; one outside the desktop answers
    // no window.
    const Case cases[] = {
        {{50, 10}, Depth::Deepest, low},       {{50, 40}, Depth::Deepest, high},
        {{15, 45}, Depth::Deepest, child},     {{15, 45}, Depth::Immediate, high},
        {{2, 2}, Depth::Deepest, low}, // the hidden window is skipped
        {{200, 150}, Depth::Deepest, DESKTOP}, {{-1, 10}, Depth::Deepest, NO_WINDOW},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(system_.WindowFromPoint(DESKTOP, c.point, c.depth), c.expected)
            << c.point.x << "," << c.point.y;
    }
    EXPECT_NE(hidden, NO_WINDOW);
    system_.Hide(high);
    // Hiding the parent takes its child out of the search as well, although the child was made
    // visible.
    EXPECT_EQ(system_.WindowFromPoint(DESKTOP, {15, 45}), low);
}

TEST_F(WindowTreeTest, MapPointConvertsBetweenBottomLeftOrigins) {
    Handle outer = Make(DESKTOP, 10, 20, 200, 100, 0);
    Handle inner = Make(outer, 5, 7, 50, 50, 0);
    struct Case {
        Handle from, to;
        Point point, expected;
    };
    // The inner origin lies at 10 + 5, 20 + 7 on the desktop, that is 15, 27, so its point 1, 2
    // becomes 16, 29. Both origins are bottom-left, so no height enters the sum, and points
    // outside the target window come out negative instead of being clamped.
    const Case cases[] = {
        {inner, outer, {0, 0}, {5, 7}},
        {inner, DESKTOP, {1, 2}, {16, 29}},
        {DESKTOP, inner, {16, 29}, {1, 2}},
        {outer, inner, {0, 0}, {-5, -7}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(system_.MapPoint(c.from, c.to, c.point), c.expected);
    }
    // The rectangle is in the parent's coordinates, as left, bottom, right, top, with right and
    // top one past the last pixel: 5 + 50 and 7 + 50.
    EXPECT_EQ(system_.QueryRect(inner), (WindowRect{5, 7, 55, 57}));
}

TEST_F(WindowTreeTest, ReparentingKeepsTheTreeWhole) {
    Handle a = Make(DESKTOP, 0, 0, 100, 100, 0);
    Handle b = Make(a, 0, 0, 50, 50, 0);
    // b is a child of a, so accepting this would make a loop cut off from the desktop.
    EXPECT_FALSE(system_.SetParent(a, b)); // under its own descendant
    EXPECT_FALSE(system_.SetParent(DESKTOP, a));
    EXPECT_TRUE(system_.SetParent(b, DESKTOP));
    EXPECT_EQ(system_.QueryParent(b), DESKTOP);
    EXPECT_EQ(system_.QueryChildren(a).size(), 0u);
    EXPECT_TRUE(system_.CheckInvariants());
}

Param CountingProcedure(WindowSystem& system, const Message& message);
// Holds the procedure that was replaced. It must be set before CountingProcedure gets a message,
// since every message is passed on through it.
WindowProcedure chained = nullptr;
int subclassSeen = 0;

Param CountingProcedure(WindowSystem& system, const Message& message) {
    if (message.message == MSG_USER) {
        ++subclassSeen;
    }
    return chained(system, message);
}

TEST_F(WindowTreeTest, SubclassingChainsToTheClassProcedure) {
    Handle a = Make(DESKTOP, 0, 0, 10, 10, 0);
    chained = system_.SubclassWindow(a, CountingProcedure);
    // Asserted and not just expected: with a wrong or null procedure here, the messages that
    // follow could not be chained.
    ASSERT_EQ(chained, system_.QueryClassProcedure("Test"));
    EXPECT_EQ(system_.QueryWindowProcedure(a), &CountingProcedure);
    messages_.clear();
    // The counter is a namespace variable and outlives a test, so it is reset to keep repeated
    // runs independent.
    subclassSeen = 0;
    system_.SendMessage(a, MSG_USER, 7, 8);
    // SendMessage calls the procedure directly, so the result can be checked without pumping the
    // message loop.
    EXPECT_EQ(subclassSeen, 1);
    ASSERT_EQ(Only(MSG_USER).size(), 1u); // and the class procedure saw it after
    EXPECT_EQ(Only(MSG_USER)[0].param1, 7u);
}

TEST_F(WindowTreeTest, WindowWordsAndClassesAreBounded) {
    Handle a = Make(DESKTOP, 0, 0, 10, 10, 0);
    EXPECT_TRUE(system_.SetWindowWord(a, 0, 12345));
    EXPECT_EQ(system_.QueryWindowWord(a, 0), 12345u);
    // Three words give indexes 0 to 2, so 3 is the first one past the end.
    EXPECT_FALSE(system_.SetWindowWord(a, 3, 1)); // the class has three words
    EXPECT_FALSE(system_.SetWindowWord(a, -1, 1));
    WindowClass duplicate;
    duplicate.name = "Test";
    duplicate.procedure = WindowTest::Procedure;
    EXPECT_FALSE(system_.RegisterClass(duplicate));
    // Copies a definition whose only fault was its name and gives it a new one, so the word count
    // alone causes the refusal.
    WindowClass tooMany = duplicate;
    tooMany.name = "Other";
    tooMany.windowWords = MAX_WINDOW_WORDS + 1;
    EXPECT_FALSE(system_.RegisterClass(tooMany));
    WindowClass noProcedure;
    noProcedure.name = "Third";
    EXPECT_FALSE(system_.RegisterClass(noProcedure));
}

TEST_F(WindowTreeTest, PresentationIsInheritedUnlessAWindowHasItsOwn) {
    Handle frame = Make(DESKTOP, 0, 0, 100, 100, 0);
    Handle inherits = Make(frame, 0, 0, 10, 10, 0);
    Handle own = Make(frame, 20, 0, 10, 10, 0);
    Handle below = Make(own, 0, 0, 5, 5, 0);
    // Set before the log is cleared, so that only the frame's change is counted below. `below`
    // takes its font from `own`, its nearest ancestor with one, and not from the frame.
    ASSERT_TRUE(system_.SetPresentationFont(own, "8.DejaVu Sans Mono"));
    messages_.clear();
    ASSERT_TRUE(system_.SetPresentationFont(frame, "10.DejaVu Sans"));
    EXPECT_EQ(system_.QueryPresentationFont(inherits), "10.DejaVu Sans");
    EXPECT_EQ(system_.QueryPresentationFont(below), "8.DejaVu Sans Mono");
    std::vector<Handle> told;
    for (const Logged& logged : Only(MSG_PRESENTATION_CHANGED)) {
        told.push_back(logged.window);
    }
    EXPECT_EQ(told, (std::vector<Handle>{frame, inherits})); // `own` keeps its own font
    // A font is a size in digits, a dot and a face name. These lack the size and dot, the size, a
    // size of acceptable length, the face, and an all-digit size, in that order.
    for (const char* bad : {"DejaVu Sans", ".Face", "1234.Face", "10.", "1x.Face"}) {
        EXPECT_FALSE(system_.SetPresentationFont(frame, bad)) << bad;
    }
    // With no colour set on the window or above it, the answer is empty, so callers can tell
    // "none" from a real colour such as black.
    EXPECT_FALSE(system_.QueryPresentationColor(below, Presentation::Background).has_value());
    ASSERT_TRUE(system_.SetPresentationColor(frame, Presentation::Background, 0x123456));
    // The colour passes through `own`, which has its own font but no colour: each attribute is
    // inherited separately.
    EXPECT_EQ(system_.QueryPresentationColor(below, Presentation::Background), 0x123456u);
    EXPECT_FALSE(system_.QueryPresentationColor(below, Presentation::Foreground).has_value());
    ASSERT_TRUE(system_.ClearPresentationColor(frame, Presentation::Background));
    EXPECT_FALSE(system_.QueryPresentationColor(below, Presentation::Background).has_value());
}

} // namespace
} // namespace host::testing
