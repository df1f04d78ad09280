// Static controls: where aligned text lands, the hot-key underline, the group box going behind
// its siblings, and icons; plus the hot-key marks on their own.
#include "host/controls/controls.hpp"
#include "tests/host/control_entry_fixture.hpp"

#include <gtest/gtest.h>

namespace host::testing {
namespace {

TEST(HotKeyMarkTest, MarksAreStrippedAndTheFirstCounts) {
    struct Case {
        const char* marked;
        const char* text;
        int index;
        std::uint8_t hotKey;
    } cases[] = {
        {"~Open", "Open", 0, 'o'},    {"Save ~As", "Save As", 5, 'a'}, {"a~~b", "a~b", -1, 0},
        {"~a~b", "ab", 0, 'a'},       {"end~", "end", -1, 0},          {"", "", -1, 0},
        {"~\x80x", "\x80x", 0, 0x87}, // code page 850: C cedilla to its lower case
        {"~1", "1", 0, '1'},
    };
    for (const Case& c : cases) {
        MarkedText stripped = StripHotKeyMark(c.marked);
        EXPECT_EQ(stripped.text, c.text) << c.marked;
        EXPECT_EQ(stripped.hotKeyIndex, c.index) << c.marked;
        EXPECT_EQ(HotKeyOf(c.marked), c.hotKey) << c.marked;
    }
    EXPECT_EQ(EscapeHotKeyMarks("~/a~b"), "~~/a~~b");
    EXPECT_EQ(StripHotKeyMark(EscapeHotKeyMarks("~/a~b")).text, "~/a~b");
}

class StaticTest : public ControlTest {
protected:
    // The window system does not destroy its windows when it ends; the controls free their
    // state on MSG_DESTROY, so the test destroys what it made.
    ~StaticTest() override {
        for (Handle top : system_.QueryChildren(DESKTOP)) {
            system_.DestroyWindow(top);
        }
    }
    StaticTest() { RegisterStandardControls(system_); }

    // Columns of the control's screen area that hold the text colour.
    std::pair<int, int> InkColumns(Handle control) {
        Rect r = ScreenRect(control);
        int first = -1;
        int last = -1;
        Color ink = Theme::Get(SystemColor::WindowText);
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                if (system_.Screen().Pixel(x, y) == ink) {
                    first = first < 0 || x - r.left < first ? x - r.left : first;
                    last = x - r.left > last ? x - r.left : last;
                }
            }
        }
        return {first, last};
    }
};

TEST_F(StaticTest, AlignmentPlacesTheText) {
    Handle left = MakeControl(STATIC_CLASS, 10, 150, 200, 20, SS_TEXT, "Wide");
    Handle centre = MakeControl(STATIC_CLASS, 10, 120, 200, 20, SS_CENTER, "Wide");
    Handle right = MakeControl(STATIC_CLASS, 10, 90, 200, 20, SS_RIGHT, "Wide");
    system_.PaintAll();
    auto [l0, l1] = InkColumns(left);
    auto [c0, c1] = InkColumns(centre);
    auto [r0, r1] = InkColumns(right);
    ASSERT_GE(l0, 0);
    EXPECT_LE(l0, 2);
    // The same ink, shifted by what the font measures the text to be.
    int width = ControlFont(system_, left)->TextWidth("Wide");
    EXPECT_EQ(l1 - l0, c1 - c0);
    EXPECT_EQ(l1 - l0, r1 - r0);
    EXPECT_EQ(c0 - l0, (200 - width) / 2);
    EXPECT_EQ(r0 - l0, 200 - width);
}

TEST_F(StaticTest, PresentationFontChangesTheText) {
    Handle label = MakeControl(STATIC_CLASS, 10, 120, 300, 40, SS_TEXT, "Wide");
    system_.PaintAll();
    auto [small0, small1] = InkColumns(label);
    ASSERT_TRUE(system_.SetPresentationFont(label, "20.DejaVu Sans"));
    Pump();
    auto [big0, big1] = InkColumns(label);
    // 20 points at 96 dpi is about 27 pixels against the system font's 13.
    EXPECT_GT(big1 - big0, 3 * (small1 - small0) / 2);
    EXPECT_EQ(ControlFont(system_, label)->PixelSize(), Font::PixelSizeForPoints(200));
}

TEST_F(StaticTest, HotKeyIsUnderlinedAndDisabledTextIsGrey) {
    Handle plain = MakeControl(STATIC_CLASS, 10, 150, 100, 20, SS_TEXT, "Open");
    Handle marked = MakeControl(STATIC_CLASS, 10, 120, 100, 20, SS_TEXT, "~Open");
    system_.PaintAll();
    auto rows = [&](Handle control) {
        Rect r = ScreenRect(control);
        int lowest = -1;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                if (system_.Screen().Pixel(x, y) == Theme::Get(SystemColor::WindowText)) {
                    lowest = y - r.top;
                }
            }
        }
        return lowest;
    };
    EXPECT_GT(rows(marked), rows(plain)); // the underline lies below the letters
    system_.Disable(marked);
    Pump();
    EXPECT_EQ(InkColumns(marked).first, -1);
}

TEST_F(StaticTest, GroupBoxGoesBehindItsSiblings) {
    Handle label = MakeControl(STATIC_CLASS, 20, 20, 60, 20, SS_TEXT, "Inside");
    Handle group = MakeControl(STATIC_CLASS, 10, 10, 200, 100, SS_GROUP_BOX, "~Group");
    std::vector<Handle> children = system_.QueryChildren(owner);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children.front(), label); // top of the z-order first
    EXPECT_EQ(children.back(), group);
    system_.PaintAll();
    EXPECT_NE(InkColumns(label).first, -1);
}

TEST_F(StaticTest, IconsAreSystemIconsOrPointerShapes) {
    Handle icon = MakeControl(STATIC_CLASS, 10, 10, 32, 32, SS_ICON);
    EXPECT_EQ(system_.SendMessage(icon, MSG_STATIC_SET_SYSTEM_ICON,
                                  static_cast<Param>(SystemIcon::Error)),
              1u);
    system_.PaintAll();
    Rect r = ScreenRect(icon);
    EXPECT_EQ(system_.Screen().Pixel(r.left + 4, r.top + 16), StandardColor(RED));
    EXPECT_EQ(system_.SendMessage(icon, MSG_STATIC_SET_SYSTEM_ICON, 99), 0u);

    std::string error;
    std::vector<std::uint8_t> cells(16 * 16, GREEN);
    PointerId made = system_.CreatePointer(cells, 16, 16, {0, 0}, &error);
    ASSERT_NE(made, NO_POINTER) << error;
    EXPECT_EQ(system_.SendMessage(icon, MSG_STATIC_SET_ICON, made), 1u);
    EXPECT_EQ(system_.SendMessage(icon, MSG_STATIC_QUERY_ICON), made);
    Pump();
    EXPECT_EQ(system_.Screen().Pixel(r.left + 16, r.top + 16), StandardColor(GREEN));
    EXPECT_EQ(system_.SendMessage(icon, MSG_STATIC_SET_ICON, 0x7777), 0u); // not a pointer
    EXPECT_EQ(system_.SendMessage(icon, MSG_STATIC_QUERY_ICON), made);
}

} // namespace
} // namespace host::testing
