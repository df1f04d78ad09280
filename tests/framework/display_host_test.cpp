// The display bound to the host: metrics from the system font, the drawing bracket, icons and
// bitmaps made from colour-index arrays (hostile indexes and sizes included), palettes resolved
// to the host colours that are actually painted, and text with its hot-key underline.
#include "framework/host_display.hpp"
#include "framework/window_object.hpp"

#include "host/backend/headless.hpp"
#include "host/controls/control_paint.hpp"
#include "host/raster/bitmap.hpp"
#include "host/window_system.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

class HostDisplayTest : public ::testing::Test {
protected:
    // system_ must be built before display_, which keeps its address. Members are initialized in
    // declaration order, so the two declarations below must not be swapped.
    explicit HostDisplayTest(host::Size screen = {640, 480})
        : system_(std::make_unique<host::HeadlessBackend>(), screen), display_(&system_) {
        host::WindowClass plain;
        plain.name = "Plain";
        // Every message goes to the default procedure, so the drawing under test comes from the
        // test bodies alone.
        plain.procedure = [](host::WindowSystem& s, const host::Message& m) {
            return s.DefaultProcedure(m);
        };
        system_.RegisterClass(plain);
        host::WindowDefinition definition;
        definition.className = "Plain";
        definition.x = 10;
        definition.y = 10;
        // A window of 100 by 60 gives library coordinates 0 to 99 and 0 to 59, the region the
        // tests pass when they cover all of it. At repeats the 60 and must change with it.
        definition.width = 100;
        definition.height = 60;
        definition.style = host::WS_VISIBLE;
        window_ = system_.CreateWindow(definition);
        // screenDisplay is shared by all window objects. The destructor puts the old value back
        // before display_ is destroyed, so no later test finds a dangling pointer there.
        saved_ = UI_WINDOW_OBJECT::screenDisplay;
        UI_WINDOW_OBJECT::screenDisplay = &display_;
    }
    ~HostDisplayTest() override { UI_WINDOW_OBJECT::screenDisplay = saved_; }

    // A screen pixel of the window at library coordinates (x, y) of the window.
    host::Color At(int x, int y) const {
        // Two flips are needed. Library y counts from the top and host y from the bottom, so
        // library row 5 is host row 54 in the window. The screen raster counts from the top again,
        // so on a 480-row screen desktop y 0 is raster row 479.
        const host::Point origin =
            system_.MapPoint(window_, host::DESKTOP, host::Point{x, 60 - 1 - y});
        return system_.Screen().Pixel(origin.x, system_.ScreenSize().height - 1 - origin.y);
    }

    host::WindowSystem system_;
    UI_HOST_DISPLAY display_;
    host::Handle window_ = host::NO_WINDOW;
    UI_DISPLAY* saved_ = nullptr;
};

TEST_F(HostDisplayTest, MetricsComeFromTheSystemFont) {
    // The expected sizes are computed from the font the host really uses, so the test holds for
    // any system font.
    const host::Font* font = host::ControlFont(system_, host::DESKTOP);
    ASSERT_NE(font, nullptr);
    const host::FontMetrics& metrics = font->Metrics();
    EXPECT_EQ(display_.installed, 1);
    EXPECT_STREQ(display_.operatingSystem, "Linux");
    EXPECT_STREQ(display_.windowingSystem, "Vesk host");
    EXPECT_EQ(display_.screenWidth, 640);
    EXPECT_EQ(display_.screenHeight, 480);
    EXPECT_EQ(display_.cellWidth, metrics.averageCharWidth + 1);
    // The 2 and the 0 in the sum are the spaceAbove and spaceBelow checked next. Taking them off
    // cellHeight again gives the height of a text line, as the text test does.
    EXPECT_EQ(display_.cellHeight,
              metrics.maxAscender + metrics.maxDescender + metrics.externalLeading + 2 + 0 + 6);
    EXPECT_EQ(display_.spaceAbove, 2);
    EXPECT_EQ(display_.spaceBelow, 0);
    EXPECT_EQ(display_.FontEntry(0).pointSize, 80);
    EXPECT_NE(display_.FontEntry(0).match, 0);
    EXPECT_EQ(display_.FontEntry(3).match, 0);
}

TEST_F(HostDisplayTest, NestedBracketsTakeTheContextOnce) {
    display_.BeginDrawing(window_, 0, 0, 99, 59);
    display_.BeginDrawing(window_, 0, 0, 99, 59);
    EXPECT_EQ(display_.ContextsTaken(), 1);
    // The fourth field is the colour mode, followed by foreground and background. Both are 4, red
    // in the standard table, so frame and inside cannot be told apart.
    const UI_PALETTE red{0, 0, 0, 1, 4, 4, 0, 0, 0, 0};
    display_.DrawRectangle(window_, 0, 0, 9, 9, &red, 0, true, false, nullptr);
    EXPECT_EQ(display_.ContextsTaken(), 1) << "an operation inside a bracket takes none";
    // Two begins make the depth 2. This end brings it to 1, which must still hold the context.
    display_.EndDrawing(window_);
    EXPECT_TRUE(display_.HasDrawingContext()) << "only the outermost end releases it";
    display_.EndDrawing(window_);
    EXPECT_FALSE(display_.HasDrawingContext());
    EXPECT_EQ(display_.DrawingDepth(), 0);
    EXPECT_EQ(At(5, 5), host::StandardColor(host::RED));
    // Without a bracket every operation takes and releases its own.
    display_.DrawRectangle(window_, 0, 0, 9, 9, &red, 0, true, false, nullptr);
    // The count only adds up: one context for the whole nested bracket and one for this single
    // rectangle.
    EXPECT_EQ(display_.ContextsTaken(), 2);
    EXPECT_FALSE(display_.HasDrawingContext());
    // An end too many leaves the count at 0.
    display_.EndDrawing(window_);
    // If the depth went to -1, the next begin would only bring it back to 0 and an open bracket
    // would look closed.
    EXPECT_EQ(display_.DrawingDepth(), 0);
}

TEST_F(HostDisplayTest, BitmapIndexesBeyondTheTableDrawAsTransparent) {
    const UI_PALETTE white{0, 0, 0, 1, 15, 15, 0, 0, 0, 0};
    // A white ground makes transparent cells visible as white, a colour that none of the cells
    // names.
    display_.DrawRectangle(window_, 0, 0, 99, 59, &white, 0, true, false, nullptr);
    // Red, an index past the 16 colours, transparent, blue.
    const std::uint8_t cells[] = {4, 200, 255, 1};
    // The four cells form one row from x 20 to 23, so index 200 lands on 21 and 255 on 22. Both
    // must leave the ground as it is.
    display_.DrawBitmap(window_, 20, 20, 4, 1, cells, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(At(20, 20), host::StandardColor(host::RED));
    EXPECT_EQ(At(21, 20), host::StandardColor(host::WHITE));
    EXPECT_EQ(At(22, 20), host::StandardColor(host::WHITE));
    EXPECT_EQ(At(23, 20), host::StandardColor(host::BLUE));
}

TEST_F(HostDisplayTest, ScreenBitmapsKeepTransparencyInAMaskMadeOnlyWhenNeeded) {
    const std::uint8_t opaque[] = {1, 2, 3, 4};
    // Handle 0 means no bitmap, so a mask still at 0 after the call shows that none was made.
    UI_BITMAP_HANDLE bitmap = 0, mask = 0;
    display_.ArrayToBitmap(window_, 2, 2, opaque, nullptr, &bitmap, &mask);
    EXPECT_NE(bitmap, 0u);
    EXPECT_EQ(mask, 0u) << "no transparent pixel, no mask";
    display_.DestroyBitmap(window_, &bitmap, &mask);
    // The only bitmap made so far has been destroyed, so handle 1 must find nothing.
    EXPECT_EQ(display_.Bitmap(1), nullptr);

    // 255 is the transparent index and 99 lies past the 16 colours. Both are stored as 0, which is
    // also a real colour, so only the mask tells them apart from it.
    const std::uint8_t holes[] = {1, 255, 99, 4};
    display_.ArrayToBitmap(window_, 2, 2, holes, nullptr, &bitmap, &mask);
    ASSERT_NE(mask, 0u);
    EXPECT_EQ(display_.Bitmap(bitmap)->pixels, (std::vector<std::uint8_t>{1, 0, 0, 4}));
    int width = 0, height = 0;
    std::uint8_t* back = nullptr;
    // The array comes back allocated with new[] and belongs to the caller, hence the delete[]
    // below. Cell 99 returns as 255, since its first value is not kept.
    display_.BitmapToArray(window_, bitmap, mask, &width, &height, &back);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(back, back + 4),
              (std::vector<std::uint8_t>{1, 255, 255, 4}));
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 2);
    delete[] back;
    // The handles are passed by address because destroying also sets them to 0.
    display_.DestroyBitmap(window_, &bitmap, &mask);
    EXPECT_EQ(bitmap, 0u);
    EXPECT_EQ(mask, 0u);
    // Drawing with a destroyed handle does nothing.
    display_.DrawBitmap(window_, 0, 0, 0, 0, nullptr, nullptr, nullptr, &bitmap, &mask);
}

// Which cells of an icon shape are opaque.
std::vector<bool> Opaque(const host::PointerShape& shape) {
    std::vector<bool> cells;
    for (std::uint32_t argb : shape.argb)
        cells.push_back((argb >> 24) != 0);
    return cells;
}

// One array size on one screen size, with the icon expected from it. The icon's side depends on
// the screen: 32 at 800 by 600 and 40 at 1024 by 768.
struct ICON_CASE {
    host::Size screen;
    int arrayWidth, arrayHeight;
    int iconSize;
    int firstOpaque, lastOpaque; // opaque square [first, last] on both axes
};

class IconTest : public ::testing::TestWithParam<ICON_CASE> {};

TEST_P(IconTest, ArraysAreCentredInTheIconOrCroppedToIt) {
    const ICON_CASE& c = GetParam();
    // Each case needs its own screen size, so the test builds its own window system and display
    // instead of using HostDisplayTest.
    host::WindowSystem system(std::make_unique<host::HeadlessBackend>(), c.screen);
    UI_HOST_DISPLAY display(&system);
    // Every cell has colour 4, so a transparent cell in the icon can only be margin around the
    // array.
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(c.arrayWidth) * c.arrayHeight, 4);
    UI_ICON_HANDLE icon = 0;
    display.ArrayToIcon(0, c.arrayWidth, c.arrayHeight, cells.data(), nullptr, &icon);
    ASSERT_NE(icon, 0u);
    // The window system keeps icons as pointer shapes, and the icon handle is the key to look them
    // up.
    const host::PointerShape* shape = system.FindPointer(icon);
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->width, c.iconSize);
    ASSERT_EQ(shape->height, c.iconSize);
    const std::vector<bool> opaque = Opaque(*shape);
    for (int y = 0; y < c.iconSize; ++y)
        for (int x = 0; x < c.iconSize; ++x) {
            const bool inside =
                x >= c.firstOpaque && x <= c.lastOpaque && y >= c.firstOpaque && y <= c.lastOpaque;
            // An assertion rather than an expectation ends the test at the first wrong cell. A 40
            // by 40 icon could otherwise report 1600 of them.
            ASSERT_EQ(opaque[static_cast<std::size_t>(y) * c.iconSize + x], inside)
                << "cell " << x << "," << y;
        }
    // DestroyIcon sets the handle to 0, so the number is saved first to show that the shape itself
    // is gone.
    const UI_ICON_HANDLE made = icon;
    display.DestroyIcon(0, &icon);
    EXPECT_EQ(icon, 0u);
    EXPECT_EQ(system.FindPointer(made), nullptr);
}

// A small array starts at half the free space: (32 - 8) / 2 is 12 and its last cell is 12 + 8 - 1
// = 19. In a 40 cell icon the same array covers 16 to 23. A 50 cell array covers the whole icon, 0
// to 31.
INSTANTIATE_TEST_SUITE_P(
    Sizes, IconTest,
    ::testing::Values(ICON_CASE{{800, 600}, 8, 8, 32, 12, 19},
                      ICON_CASE{{1024, 768}, 8, 8, 40, 16, 23},
                      // Larger than the icon: its middle is kept, nothing past the icon.
                      ICON_CASE{{800, 600}, 50, 50, 32, 0, 31},
                      ICON_CASE{{800, 600}, 32, 32, 32, 0, 31}));

// A window object with a real class chain that paints its region with its palette.
class PAINTED : public UI_WINDOW_OBJECT {
public:
    PAINTED(const std::vector<std::int16_t>& chain, std::uint16_t objectFlags,
            std::uint16_t objectState)
        : UI_WINDOW_OBJECT(0, 0, 10, 10, objectFlags, 0) {
        Query(Q_INITIALIZE, nullptr, 0);
        // Chains are written with the most derived class first but must be added from the base up.
        // {ID_LIST_ITEM, ID_BUTTON} adds ID_BUTTON and then ID_LIST_ITEM.
        for (auto number = chain.rbegin(); number != chain.rend(); ++number)
            AddClassNumber(*number);
        // The bits are added with an or, so state set by the base constructor or by Q_INITIALIZE
        // survives.
        state |= objectState;
    }
};

// Each case checks two steps: the negative indexes the object's palette must hold, and the theme
// colours the display must paint for them.
struct PALETTE_CASE {
    const char* what;
    std::vector<std::int16_t> chain;
    std::uint16_t flags;
    std::uint16_t state;
    std::int32_t foreground, background;
    host::SystemColor hostForeground, hostBackground;
};

TEST_F(HostDisplayTest, PalettesOfRealObjectsResolveToTheHostColoursPainted) {
    const PALETTE_CASE cases[] = {
        {"selected list item",
         {ID_LIST_ITEM, ID_BUTTON},
         0,
         ST_SELECTED,
         -33,
         -32,
         host::SystemColor::HighlightText,
         host::SystemColor::Highlight},
        {"non-selectable button",
         {ID_BUTTON},
         OF_NON_SELECTABLE,
         0,
         -46,
         -40,
         host::SystemColor::DisabledText,
         host::SystemColor::ButtonFace},
        {"window client",
         {ID_WINDOW},
         0,
         0,
         -27,
         -20,
         host::SystemColor::WindowText,
         host::SystemColor::Window},
    };
    for (const PALETTE_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        PAINTED object(c.chain, c.flags, c.state);
        const UI_PALETTE* palette = object.PaletteFor(EV_REDISPLAY, 0);
        ASSERT_NE(palette, nullptr);
        EXPECT_EQ(palette->colorMode, PM_INDEX);
        EXPECT_EQ(palette->colorForeground, c.foreground);
        EXPECT_EQ(palette->colorBackground, c.background);
        // Painted: the inside in the background, a frame in the foreground.
        display_.DrawRectangle(window_, 0, 0, 29, 29, palette, 2, true, false, nullptr);
        // The rectangle has a border width of 2, so (0, 15) lies in the left frame and (15, 15)
        // well inside it.
        EXPECT_EQ(At(15, 15), host::Theme::Get(c.hostBackground));
        EXPECT_EQ(At(0, 15), host::Theme::Get(c.hostForeground));
    }
}

TEST_F(HostDisplayTest, StandardAndRgbPalettesMapThroughTheColourTable) {
    for (int i = 0; i < 16; ++i) {
        const UI_PALETTE standard{0, 0, 0, 1, i, i, 0, 0, 0, 0};
        EXPECT_EQ(display_.MapColor(&standard, true), host::StandardColor(i)) << i;
    }
    // The second argument of MapColor picks the foreground when true and the background when
    // false. Two different colours here would reveal a mix-up, which the loop above cannot.
    const UI_PALETTE rgb{0, 0, 0, PM_RGB, 0x123456, 0x654321, 0, 0, 0, 0};
    EXPECT_EQ(display_.MapColor(&rgb, true), 0x123456u);
    EXPECT_EQ(display_.MapColor(&rgb, false), 0x654321u);
    // A standard colour out of the table is no colour of it: the theme's default.
    const UI_PALETTE wrong{0, 0, 0, 1, 99, -5, 0, 0, 0, 0};
    // Both ends of the table are tried: 99 is too high and -5 too low. Negative values are valid
    // colours only in PM_INDEX palettes, and this one has mode 1.
    EXPECT_EQ(display_.MapColor(&wrong, true), host::Theme::Get(host::SystemColor::WindowText));
    EXPECT_EQ(display_.MapColor(&wrong, false), host::Theme::Get(host::SystemColor::Window));
}

TEST_F(HostDisplayTest, TextUnderlinesItsHotKeyUnlessTheFontSaysNot) {
    const UI_PALETTE blackOnWhite{0, 0, 0, 1, 0, 15, 0, 0, 0, 0};
    // The "~" marks the next character as the hot key and takes no width itself. With
    // FNT_IGNORE_UNDERSCORE it is an ordinary character and is measured.
    EXPECT_EQ(display_.TextWidth("~Hello", window_, 0), display_.TextWidth("Hello", window_, 0));
    EXPECT_GT(display_.TextWidth("~Hello", window_, FNT_IGNORE_UNDERSCORE),
              display_.TextWidth("Hello", window_, 0));
    EXPECT_EQ(display_.TextWidth(nullptr, window_, 0), 0);
    // Null text has no width but still the height of one line.
    EXPECT_EQ(display_.TextHeight(nullptr, window_, 0),
              display_.cellHeight - display_.spaceAbove - display_.spaceBelow);

    // The rows below the text: ink only where the hot key is underlined.
    const auto inkBelow = [&](const char* text, int font) {
        // Filling the window with the background first removes the text of the previous call, so
        // each count starts from a white area.
        display_.DrawRectangle(window_, 0, 0, 99, 59, &blackOnWhite, 0, true, false, nullptr);
        display_.DrawText(window_, 2, 2, text, &blackOnWhite, -1, true, false, nullptr, font);
        int ink = 0;
        const int lineHeight = display_.cellHeight - display_.spaceAbove - display_.spaceBelow;
        // The area covers the text line and 4 rows below it, in the width of one "_". The letter's
        // own ink is counted too, so only the difference between two calls says something about
        // the underline.
        for (int y = 2; y < 2 + lineHeight + 4; ++y)
            for (int x = 2; x < 2 + display_.TextWidth("_", window_, 0); ++x)
                ink += At(x, y) == host::StandardColor(host::BLACK);
        return ink;
    };
    // "_" is drawn as the first character either way; "~_" with the mark underlines it too,
    // which adds nothing: so compare a letter with and without its underline.
    EXPECT_GT(inkBelow("~o", 0), inkBelow("o", 0));
    // A doubled mark draws one plain "~" without an underline, so its ink equals that of a single
    // "~" drawn with marks ignored.
    EXPECT_EQ(inkBelow("~~", 0), inkBelow("~", FNT_IGNORE_UNDERSCORE));
}

} // namespace

// ---- exclusive-or frames

class XorFrameTest : public HostDisplayTest {
protected:
    XorFrameTest() {
        // A child window over the middle of the window (library x 20..49, y 20..39), as the
        // host control of an object is.
        host::WindowDefinition definition;
        definition.className = "Plain";
        definition.parent = window_;
        definition.x = 20;
        definition.y = 60 - 40;
        definition.width = 30;
        definition.height = 20;
        definition.style = host::WS_VISIBLE;
        child_ = system_.CreateWindow(definition);
        const UI_PALETTE grey{0, 0, 0, 1, 7, 7, 0, 0, 0, 0};
        display_.DrawRectangle(window_, 0, 0, 99, 59, &grey, 0, true, false, nullptr);
        display_.DrawRectangle(child_, 0, 0, 29, 19, &grey, 0, true, false, nullptr);
        before_ = Snapshot();
    }
    std::vector<host::Color> Snapshot() const {
        std::vector<host::Color> pixels;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
                pixels.push_back(At(x, y));
        return pixels;
    }
    // Whether every pixel is inverted exactly where `inked` says and untouched elsewhere.
    template <typename INKED> void ExpectInverted(INKED inked) const {
        int count = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x) {
                const host::Color was = before_[static_cast<std::size_t>(y) * 100 + x];
                const bool ink = inked(x, y);
                EXPECT_EQ(At(x, y), ink ? (was ^ 0xFFFFFFu) : was) << x << "," << y;
                count += ink ? 1 : 0;
            }
        EXPECT_GT(count, 0);
    }

    host::Handle child_ = host::NO_WINDOW;
    std::vector<host::Color> before_;
};

bool OnFrame(int x, int y, const UI_REGION& r, int width) {
    const bool inside = x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
    return inside &&
           (x < r.left + width || x > r.right - width || y < r.top + width || y > r.bottom - width);
}

// The outline of an object that is a host control crosses that control: the children of the
// window drawn on do not hide it (they did, and a moved field showed no outline of its own).
TEST_F(XorFrameTest, TheOutlineShowsOverChildWindowsAndGoesAgain) {
    const UI_REGION region{30, 10, 70, 30};
    display_.DrawXorOutline(window_, nullptr, &region);
    ExpectInverted([&](int x, int y) { return OnFrame(x, y, region, 1); });
    EXPECT_NE(At(30, 25), before_[25 * 100 + 30]) << "the left edge crosses the child";
    const UI_REGION moved{32, 10, 72, 30};
    display_.DrawXorOutline(window_, &region, &moved);
    ExpectInverted([&](int x, int y) { return OnFrame(x, y, moved, 1); });
    display_.DrawXorOutline(window_, &moved, nullptr);
    EXPECT_EQ(Snapshot(), before_);
}

// Styles: widths inside the region, dots on the screen's even pixels, and the old choice of
// leaving children alone; each drawn twice leaves the screen as it was.
TEST_F(XorFrameTest, WidthsDotsAndChildrenFollowTheStyle) {
    const UI_REGION region{25, 8, 70, 33}; // its left and bottom edges cross the child
    const host::Point origin = system_.MapPoint(window_, host::DESKTOP, host::Point{0, 59});
    const int screenLeft = origin.x;
    const int screenTop = system_.ScreenSize().height - 1 - origin.y;
    const auto even = [&](int x, int y) { return ((x + screenLeft + y + screenTop) & 1) == 0; };
    const auto overChild = [](int x, int y) { return x >= 20 && x < 50 && y >= 20 && y < 40; };
    struct Case {
        const char* what;
        UI_OUTLINE_STYLE style;
        std::function<bool(int, int)> inked;
    } cases[] = {
        {"three wide", {3, false, true}, [&](int x, int y) { return OnFrame(x, y, region, 3); }},
        {"dotted",
         {1, true, true},
         [&](int x, int y) { return OnFrame(x, y, region, 1) && even(x, y); }},
        {"dotted, two wide",
         {2, true, true},
         [&](int x, int y) { return OnFrame(x, y, region, 2) && even(x, y); }},
        {"not over children",
         {1, false, false},
         [&](int x, int y) { return OnFrame(x, y, region, 1) && !overChild(x, y); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        display_.DrawXorFrame(window_, region, c.style);
        ExpectInverted(c.inked);
        display_.DrawXorFrame(window_, region, c.style);
        EXPECT_EQ(Snapshot(), before_);
    }
}
