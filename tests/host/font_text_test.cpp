// Drawing text: placement by advances, antialiased blending, the hot-key underline, and the
// thresholded exclusive-or.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "host/raster/painter.hpp"

namespace host {
namespace {

// Draws text through Painter into small framebuffers and compares the pixels with a second drawing
// or with values worked out from the glyph's coverage. The point given to Text is the pen on the
// baseline: a glyph's cell begins at x + left and y - top, and the pen then moves on by the
// advance. One font is opened for the whole suite and shared through font(), which hands it out as
// const, so the tests cannot affect each other through it.
class TextTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // release() passes ownership from the unique_ptr to the static pointer, so
        // TearDownTestSuite has to delete it.
        font_ = Font::Open("DejaVu Sans", 15, &error).release();
        ASSERT_NE(font_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }
    static const Font& font() { return *font_; }

    static Font* font_;
};

Font* TextTest::font_ = nullptr;

// Background and ink share no channel, so even the faintest coverage shows: 1 of 255 turns
// 0x0000FF into 0x0100FE.
constexpr Color BACKGROUND = 0x0000FF;
constexpr Color INK = 0xFF0000;

TEST_F(TextTest, TextIsItsCharactersPlacedByTheirAdvances) {
    const std::string text = "Wave, jolly fox!";
    Framebuffer whole(300, 40, BACKGROUND), pieces(300, 40, BACKGROUND);
    Painter a(whole), b(pieces);
    a.SetColor(INK);
    b.SetColor(INK);
    a.Text({10, 25}, text, font());
    int x = 10;
    // Draws the same string one character at a time, moving the pen by hand. Equal framebuffers
    // mean that neighbours have no influence on each other's position.
    for (char c : text) {
        b.Text({x, 25}, std::string(1, c), font());
        x += font().Advance(static_cast<std::uint8_t>(c));
    }
    EXPECT_EQ(whole, pieces);
    EXPECT_EQ(x - 10, font().TextWidth(text));
}

TEST_F(TextTest, InkStaysInTheLineBox) {
    const std::string text = "Hg\x8F\x99jy|"; // Å and Ö in code page 850 stand above capitals
    Framebuffer fb(200, 60, BACKGROUND);
    Painter p(fb);
    p.SetColor(INK);
    p.Text({20, 30}, text, font());
    const FontMetrics& m = font().Metrics();
    // Without this count a painter that drew nothing would pass every bound below.
    int inked = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (fb.Pixel(x, y) != BACKGROUND) {
                ++inked;
                EXPECT_GE(y, 30 - m.maxAscender);
                EXPECT_LT(y, 30 + m.maxDescender);
                // Ink may overhang the advance box a little, so two pixels are allowed on either
                // side; the rows get no such margin.
                EXPECT_GE(x, 20 - 2);
                EXPECT_LT(x, 20 + font().TextWidth(text) + 2);
            }
        }
    }
    EXPECT_GT(inked, 50);
}

// Every pixel of a glyph is round(ink * a + background * (1 - a)) per channel, a its coverage.
TEST_F(TextTest, CoverageBlendsTheColourOverThePixels) {
    const Color ink = 0x30C0F0, back = 0xE01040;
    Framebuffer fb(40, 40, back);
    Painter p(fb);
    p.SetColor(ink);
    p.Text({10, 25}, "&", font());
    const Glyph& g = font().GlyphFor('&');
    int partial = 0;
    for (int gy = 0; gy < g.height; ++gy) {
        for (int gx = 0; gx < g.width; ++gx) {
            const int a = g.coverage[gy * g.width + gx];
            partial += a > 0 && a < 255;
            auto channel = [&](int shift) {
                // For red with a = 128, 48 * 128 / 255 + 224 * 127 / 255 is about 135.65, so 136
                // is expected; a blend that truncated would give 135 and fail.
                const double mixed = ((ink >> shift) & 0xFF) * a / 255.0 +
                                     ((back >> shift) & 0xFF) * (255 - a) / 255.0;
                return static_cast<Color>(std::lround(mixed)) << shift;
            };
            const Color expected = channel(16) | channel(8) | channel(0);
            EXPECT_EQ(fb.Pixel(10 + g.left + gx, 25 - g.top + gy), expected) << gx << "," << gy;
        }
    }
    EXPECT_GT(partial, 0) << "text is not antialiased";
}

TEST_F(TextTest, HotKeyUnderlinesItsCharacter) {
    const std::string text = "File";
    const int x0 = 10, baseline = 25;
    Framebuffer plain(120, 40, BACKGROUND), marked(120, 40, BACKGROUND);
    Painter a(plain), b(marked);
    a.SetColor(INK);
    b.SetColor(INK);
    a.Text({x0, baseline}, text, font());
    // The index counts from zero, so 1 marks the 'i'.
    b.Text({x0, baseline}, text, font(), 1);
    const int from = x0 + font().Advance('F'), to = from + font().Advance('i');
    const int top = baseline + font().UnderlineOffset();
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 120; ++x) {
            // The line spans the character's whole advance, not just its ink, and is solid ink
            // even where the glyph crosses it.
            const bool underline =
                x >= from && x < to && y >= top && y < top + font().UnderlineThickness();
            EXPECT_EQ(marked.Pixel(x, y), underline ? INK : plain.Pixel(x, y)) << x << "," << y;
        }
    }
    // Indexes outside the text underline nothing.
    for (int index : {-1, 4, 1000}) {
        // Index 4 is one past the end of "File". Comparing with the plain drawing also shows that
        // the text itself is still drawn.
        Framebuffer fb(120, 40, BACKGROUND);
        Painter p(fb);
        p.SetColor(INK);
        p.Text({x0, baseline}, text, font(), index);
        EXPECT_EQ(fb, plain) << index;
    }
}

// Under Xor a pixel is inverted when its coverage is at least half, and only then.
TEST_F(TextTest, XorInvertsThePixelsOfAtLeastHalfCoverage) {
    Framebuffer fb(40, 40, 0x102030);
    Painter p(fb);
    p.SetMix(Mix::Xor);
    p.SetColor(0xFFFFFF);
    p.Text({10, 25}, "g", font(), 0); // with the underline crossing the descender
    const Glyph& g = font().GlyphFor('g');
    const int top = 25 + font().UnderlineOffset();
    const int under = font().UnderlineThickness();
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Turns the screen pixel into a cell of the glyph. The range checks come before the
            // lookup, so coverage is not read outside its array.
            const int gx = x - (10 + g.left), gy = y - (25 - g.top);
            const bool inGlyph = gx >= 0 && gx < g.width && gy >= 0 && gy < g.height &&
                                 g.coverage[gy * g.width + gx] >= 128;
            const bool inUnderline = x >= 10 && x < 10 + g.advance && y >= top && y < top + under;
            // 0x102030 inverted is 0xEFDFCF. Where glyph and underline overlap the pixel must be
            // inverted once; a second inversion would bring the background back.
            EXPECT_EQ(fb.Pixel(x, y), inGlyph || inUnderline ? 0xEFDFCFu : 0x102030u)
                << x << "," << y;
        }
    }
}

TEST_F(TextTest, TextFarOutsideTheClipCostsNothingAndDrawsNothing) {
    Framebuffer fb(50, 20, BACKGROUND);
    const Framebuffer before = fb;
    Painter p(fb);
    p.SetColor(INK);
    // The three calls miss the 50 by 20 framebuffer on different sides: past the right edge, far
    // to the left, and below the bottom.
    const std::string longText(100000, 'W');
    p.Text({60, 15}, longText, font());
    p.Text({-10000000, 15}, "far left", font());
    p.Text({0, 500}, longText, font());
    EXPECT_EQ(fb, before);
}

} // namespace
} // namespace host
