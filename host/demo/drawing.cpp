/*
 * Draws three fixed pictures in pixels, x to the right and y downward, anew on each call and
 * without keeping anything between calls. The painter holds the mix, colour and line width until
 * they are set again, so a section that widens its lines or turns on Xor puts width 1 and
 * Overpaint back before the next one. Label sets mix and colour for itself. Later steps build on
 * earlier pixels: the Xor boxes need their ground, and the area copy needs the finished faces.
 */
#include "host/demo/drawing.hpp"

#include "host/raster/bitmap.hpp"
#include "host/raster/color.hpp"
#include "host/raster/painter.hpp"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace demo {
namespace {

using host::Color;
using host::Fill;
using host::Painter;
using host::Point;
using host::Rect;

// Cells of the shapes frame: two columns, three rows.
constexpr int CELL_WIDTH = 135;
constexpr int CELL_HEIGHT = 90;

// The point is the left end of the baseline, not a top corner. The window text colour stays set
// afterwards, so the next shape has to choose its own.
void Label(Painter& painter, const host::Font& font, Point at, const char* text) {
    painter.SetMix(host::Mix::Overpaint);
    painter.SetColor(host::Theme::Get(host::SystemColor::WindowText));
    painter.Text(at, text, font);
}

// Columns stand 10 pixels apart and rows touch: Cell(1, 2) is {10 + 145, 8 + 180}, that is {155,
// 188}.
Point Cell(int column, int row) {
    return {10 + column * (CELL_WIDTH + 10), 8 + row * CELL_HEIGHT};
}

// A 16 x 16 face: colour indexes, '.' transparent.
host::IndexedBitmap Face() {
    // Each row must hold 16 characters, as the loop reads them without looking at the length.
    // Anything but '.' and 'E' comes out black.
    static const char* rows[16] = {
        ".....EEEEEE.....", "...EEEEEEEEEE...", "..EEEEEEEEEEEE..", ".EEEEEEEEEEEEEE.",
        ".EEE00EEEE00EEE.", "EEEE00EEEE00EEEE", "EEEEEEEEEEEEEEEE", "EEEEEEEEEEEEEEEE",
        "EEEEEEEEEEEEEEEE", "EE0EEEEEEEEEE0EE", "EEE0EEEEEEEE0EEE", ".EEE00EEEE00EEE.",
        ".EEEEE0000EEEEE.", "..EEEEEEEEEEEE..", "...EEEEEEEEEE...", ".....EEEEEE....."};
    host::IndexedBitmap face(16, 16, host::TRANSPARENT_INDEX);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            char c = rows[y][x];
            face.pixels[y * 16 + x] =
                c == '.' ? host::TRANSPARENT_INDEX
                         : static_cast<std::uint8_t>(c == 'E' ? host::YELLOW : host::BLACK);
        }
    }
    return face;
}

} // namespace

void DrawShapes(Painter& painter, const host::Font& font) {
    // Lines of widths 1 to 4.
    Point p = Cell(0, 0);
    const Color lineColors[4] = {0x1F4E9A, 0x2E8B57, 0xC0392B, 0x8E44AD};
    for (int k = 0; k < 4; ++k) {
        painter.SetColor(lineColors[k]);
        painter.SetLineWidth(k + 1);
        painter.Line({p.x + 4, p.y + 8 + k * 15}, {p.x + 128, p.y + 16 + k * 15});
    }
    painter.SetLineWidth(1);
    Label(painter, font, {p.x, p.y + 84}, "Lines 1-4 px");

    // Rectangles: outline and filled.
    p = Cell(1, 0);
    painter.SetColor(0x1F4E9A);
    painter.SetLineWidth(2);
    painter.Rectangle({p.x + 4, p.y + 6, p.x + 62, p.y + 66});
    painter.SetColor(0xE67E22);
    painter.FillRectangle({p.x + 72, p.y + 6, p.x + 130, p.y + 66});
    painter.SetLineWidth(1);
    Label(painter, font, {p.x, p.y + 84}, "Rectangles");

    // Ellipses: outline and filled.
    p = Cell(0, 1);
    painter.SetColor(0x2E8B57);
    painter.SetLineWidth(2);
    painter.Ellipse({p.x + 4, p.y + 6, p.x + 62, p.y + 66}, Fill::Outline);
    painter.SetColor(0x16A085);
    painter.Ellipse({p.x + 72, p.y + 6, p.x + 130, p.y + 66}, Fill::Filled);
    painter.SetLineWidth(1);
    Label(painter, font, {p.x, p.y + 84}, "Ellipses");

    // Arcs: an open arc and a pie slice.
    p = Cell(1, 1);
    painter.SetColor(0xC0392B);
    painter.SetLineWidth(3);
    painter.Arc({p.x + 4, p.y + 6, p.x + 62, p.y + 66}, 0, 270, Fill::Outline);
    painter.SetColor(0xF1C40F);
    painter.Arc({p.x + 72, p.y + 6, p.x + 130, p.y + 66}, 30, 300, Fill::Filled);
    painter.SetLineWidth(1);
    Label(painter, font, {p.x, p.y + 84}, "Arcs");

    // Polygons: a filled star and an outlined triangle.
    p = Cell(0, 2);
    std::vector<Point> star;
    for (int k = 0; k < 10; ++k) {
        // Starts straight up, because y grows downward, and turns 36 degrees a step; even steps
        // are tips at radius 30, odd ones notches at 12. Step 1 is at -54 degrees, offset (7.05,
        // -9.71), rounded to (7, -10); a plain cast would cut it to (7, -9) and make the star
        // uneven.
        double angle = -M_PI / 2 + k * M_PI / 5;
        double radius = k % 2 == 0 ? 30 : 12;
        star.push_back({p.x + 34 + static_cast<int>(std::lround(radius * std::cos(angle))),
                        p.y + 36 + static_cast<int>(std::lround(radius * std::sin(angle)))});
    }
    painter.SetColor(0x8E44AD);
    painter.Polygon(star, Fill::Filled);
    painter.SetColor(0x1F4E9A);
    painter.SetLineWidth(2);
    painter.Polygon({{p.x + 76, p.y + 64}, {p.x + 102, p.y + 8}, {p.x + 128, p.y + 64}},
                    Fill::Outline);
    painter.SetLineWidth(1);
    Label(painter, font, {p.x, p.y + 84}, "Polygons");

    // Exclusive-or: overlapping boxes invert each other; the middle comes back.
    p = Cell(1, 2);
    painter.SetColor(0x34495E);
    painter.FillRectangle({p.x + 4, p.y + 6, p.x + 130, p.y + 66});
    // White flips all 24 colour bits: the ground 0x34495E becomes 0xCBB6A1 under one box and
    // 0x34495E again where both cover it, from x 54 to 80 within the cell.
    painter.SetMix(host::Mix::Xor);
    painter.SetColor(0xFFFFFF);
    painter.FillRectangle({p.x + 20, p.y + 16, p.x + 80, p.y + 56});
    painter.FillRectangle({p.x + 54, p.y + 16, p.x + 114, p.y + 56});
    painter.Ellipse({p.x + 40, p.y + 22, p.x + 94, p.y + 50}, Fill::Outline);
    painter.SetMix(host::Mix::Overpaint);
    Label(painter, font, {p.x, p.y + 84}, "Exclusive or");
}

void DrawText(Painter& painter, const host::Font& font, const host::Font& fixed) {
    painter.SetColor(host::Theme::Get(host::SystemColor::WindowText));
    const int line = font.TextHeight() + font.Metrics().externalLeading + 5;
    // Text is placed by its baseline, so the first one lies an ascender below the top margin of 8.
    int y = 8 + font.Metrics().maxAscender;
    painter.Text({10, y}, "DejaVu Sans: The quick brown fox.", font);
    y += line;
    painter.Text({10, y}, "Mono: 0123456789 {}[] -> ==", fixed);
    y += line;
    // Code page 850: a-umlaut, o-umlaut, u-umlaut, sharp s, e-acute, c-cedilla, n-tilde, 1/2.
    painter.Text({10, y}, "850: \x84\x94\x81 \x8E\x99\x9A \xE1 \x82\x8A \x87 \xA4 \xAB \xF1", font);
    y += line;
    // Hot keys: the marked character is underlined.
    int x = 10;
    for (const char* item : {"File", "Edit", "View", "Help"}) {
        painter.Text({x, y}, item, font, 0);
        x += font.TextWidth(item) + 18;
    }
    painter.SetColor(0x8C8C8C);
    painter.Text({x, y}, "Options", font, 1);
    y += line;
    const host::FontMetrics& m = font.Metrics();
    char metrics[128];
    // pointSize counts tenths of a point: 95 prints as 9.5.
    std::snprintf(metrics, sizeof metrics, "avg %d  asc %d  desc %d  lead %d  %d.%d pt",
                  m.averageCharWidth, m.maxAscender, m.maxDescender, m.externalLeading,
                  m.pointSize / 10, m.pointSize % 10);
    painter.SetColor(0x505050);
    painter.Text({10, y}, metrics, fixed);
}

void DrawBitmaps(Painter& painter, const host::Font& font) {
    // The sixteen standard colours.
    for (int i = 0; i < host::STANDARD_COLOR_COUNT; ++i) {
        painter.SetColor(host::StandardColor(i));
        painter.FillRectangle({10 + i * 16, 8, 10 + i * 16 + 14, 24});
    }
    painter.SetColor(0x404040);
    // One pixel outside the swatches, which run from 10 to 264 across; the 15 multiplied here is
    // the index of the last of sixteen.
    painter.Rectangle({9, 7, 10 + 15 * 16 + 15, 25});
    Label(painter, font, {10, 42}, "Standard colours");

    // A checked ground, so the transparent cells of the bitmaps show.
    for (int cy = 0; cy < 6; ++cy) {
        for (int cx = 0; cx < 16; ++cx) {
            // Cells of 8 pixels fill 10 to 138 across and 52 to 100 down, exactly the area
            // CopyArea takes below.
            painter.SetColor((cx + cy) % 2 == 0 ? 0xD0D8E0 : 0xA8B4C4);
            painter.FillRectangle({10 + cx * 8, 52 + cy * 8, 18 + cx * 8, 60 + cy * 8});
        }
    }
    host::IndexedBitmap face = Face();
    host::Palette palette;
    // A Point draws the face pixel for pixel; the Rect in the next call sets the size drawn, 48 x
    // 48, three times the face.
    painter.DrawBitmap(face, Point{16, 68}, palette);
    painter.DrawBitmap(face, Rect{44, 52, 92, 100}, palette);
    // The same face with a mask that hides its right half.
    host::IndexedBitmap masked = face;
    // The mask needs an entry for each pixel before it is indexed; 0 shows a pixel and 1 hides it,
    // here columns 8 to 15.
    masked.mask.assign(16 * 16, 0);
    for (int y = 0; y < 16; ++y) {
        for (int x = 8; x < 16; ++x) {
            masked.mask[y * 16 + x] = 1;
        }
    }
    painter.DrawBitmap(masked, Point{104, 68}, palette);
    Label(painter, font, {10, 118}, "Plain, wide, masked");

    // A copy of an area within the window: the checked ground with its faces.
    painter.CopyArea({10, 52, 138, 100}, {150, 52});
    Label(painter, font, {176, 118}, "Area copy");

    // An exclusive-or outline, as dragged outlines are drawn.
    painter.SetMix(host::Mix::Xor);
    painter.SetColor(0xFFFFFF);
    painter.SetLineWidth(2);
    painter.Rectangle({6, 130, 274, 176});
    painter.SetLineWidth(1);
    // Needed here because the text below goes straight to the painter rather than through Label;
    // under Xor it would mix with the ground.
    painter.SetMix(host::Mix::Overpaint);
    painter.SetColor(host::Theme::Get(host::SystemColor::WindowText));
    painter.Text({16, 158}, "Drag a title bar; click; type.", font);
}

} // namespace demo
