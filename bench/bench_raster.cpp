// The raster's hot paths on a 1280 x 800 screen: cached glyphs (goal: 2 million a second on one
// core), fills, copies, bitmaps and shapes. Items are glyphs, rectangles or shapes; bytes are
// pixels written.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "host/raster/painter.hpp"

namespace {

using namespace host;

// Shared by all the cases. Some coordinates below are plain numbers chosen to fit this size, so
// check them when changing it.
constexpr int WIDTH = 1280, HEIGHT = 800;

const Font& SystemFont() {
    // Opened on first use and kept until the program ends, so the text cases share one font and
    // its opening is not repeated. Without the font there is nothing to measure, so the program
    // stops.
    static std::unique_ptr<Font> font = [] {
        std::string error;
        auto f = Font::Open("DejaVu Sans", 13, &error);
        if (!f) {
            std::fprintf(stderr, "bench_raster: %s\n", error.c_str());
            std::exit(1);
        }
        return f;
    }();
    return *font;
}

// A line of ordinary dialog text, every glyph already in the cache.
void BM_CachedGlyphs(benchmark::State& state) {
    Framebuffer fb(WIDTH, HEIGHT, 0xFFFFFF);
    Painter p(fb);
    p.SetColor(0x000000);
    const std::string text =
        "The quick brown fox jumps over the lazy dog; Open, Save As..., 12,345";
    const Font& font = SystemFont();
    // Draws the line once before timing starts, so that the loop finds the glyphs already cached.
    p.Text({0, 20}, text, font);
    int y = 20;
    for (auto _ : state) {
        p.Text({10, y}, text, font);
        // Moves down 16 pixels a line: 20, 36 and so on to 788 and 804, then back to 20, which
        // makes 50 positions.
        y = y >= HEIGHT - 10 ? 20 : y + 16;
    }
    // The text is plain ASCII, so its 69 bytes are 69 characters, spaces included. Two million a
    // second means about 29,000 of these lines.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_CachedGlyphs);

// The same under a clip of 12 rectangles, as a partly covered window has.
void BM_CachedGlyphsClipped(benchmark::State& state) {
    Framebuffer fb(WIDTH, HEIGHT, 0xFFFFFF);
    Painter p(fb);
    Region clip(Rect{0, 0, WIDTH, HEIGHT});
    for (int i = 0; i < 6; ++i) {
        // Six holes of 120 x 80 run diagonally from (100, 50) to (1120, 630). No two share a row
        // or a column, so the text lines meet them at different places.
        clip.Subtract(Rect{100 + i * 180, 50 + i * 100, 220 + i * 180, 130 + i * 100});
    }
    p.SetClip(clip);
    const std::string text =
        "The quick brown fox jumps over the lazy dog; Open, Save As..., 12,345";
    const Font& font = SystemFont();
    int y = 20;
    for (auto _ : state) {
        p.Text({10, y}, text, font);
        y = y >= HEIGHT - 10 ? 20 : y + 16;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_CachedGlyphsClipped);

void BM_FillScreen(benchmark::State& state) {
    Framebuffer fb(WIDTH, HEIGHT);
    Painter p(fb);
    Color c = 0;
    for (auto _ : state) {
        // A new colour each time, so each fill really changes the pixels.
        p.SetColor(c += 0x010101);
        p.FillRectangle({0, 0, WIDTH, HEIGHT});
        benchmark::DoNotOptimize(fb.Data());
    }
    // One iteration writes 1280 x 800 x 4 = 4,096,000 bytes. The iteration count comes first and
    // is 64 bits wide, which keeps the product from overflowing an int.
    state.SetBytesProcessed(state.iterations() * WIDTH * HEIGHT * 4);
}
BENCHMARK(BM_FillScreen);

// Window-sized fills through a clip with a hole in it.
void BM_FillRectanglesClipped(benchmark::State& state) {
    Framebuffer fb(WIDTH, HEIGHT);
    Painter p(fb);
    Region clip(Rect{0, 0, WIDTH, HEIGHT});
    // Leaves four pieces around a 500 x 300 hole: above, left, right and below.
    clip.Subtract(Rect{400, 300, 900, 600});
    p.SetClip(clip);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            p.SetColor(static_cast<Color>(i * 0x030507));
            // Scatters 240 x 160 rectangles, the same ones in each iteration. The remainders keep
            // them on the screen, with right edges up to 1239 and bottom edges up to 759. For i =
            // 7 the result is {259, 371, 499, 531}, which cuts into the hole; others miss it.
            p.FillRectangle(
                {(i * 37) % 1000, (i * 53) % 600, (i * 37) % 1000 + 240, (i * 53) % 600 + 160});
        }
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_FillRectanglesClipped);

// Scrolling most of the screen by one line of text.
void BM_CopyAreaScroll(benchmark::State& state) {
    Framebuffer fb(WIDTH, HEIGHT, 0x808080);
    Painter p(fb);
    for (auto _ : state) {
        // Source and destination overlap in all but 16 rows, so the copy must not overwrite rows
        // it has yet to read. It moves 784 rows, hence HEIGHT - 16 in the byte count.
        p.CopyArea({0, 16, WIDTH, HEIGHT}, {0, 0});
        benchmark::DoNotOptimize(fb.Data());
    }
    state.SetBytesProcessed(state.iterations() * WIDTH * (HEIGHT - 16) * 4);
}
BENCHMARK(BM_CopyAreaScroll);

// Overlapping copy through a clip of several rectangles (the copy is staged).
void BM_CopyAreaClipped(benchmark::State& state) {
    Framebuffer fb(WIDTH, HEIGHT, 0x808080);
    Painter p(fb);
    Region clip(Rect{0, 0, WIDTH, HEIGHT});
    clip.Subtract(Rect{500, 200, 700, 400});
    p.SetClip(clip);
    for (auto _ : state) {
        // Moves a 1000 x 600 area up by 16 pixels, with the hole in the clip lying wholly inside
        // the destination.
        p.CopyArea({100, 116, 1100, 716}, {100, 100});
        benchmark::DoNotOptimize(fb.Data());
    }
    state.SetBytesProcessed(state.iterations() * 1000 * 600 * 4);
}
BENCHMARK(BM_CopyAreaClipped);

void BM_DrawIcons(benchmark::State& state) {
    Framebuffer fb(WIDTH, HEIGHT);
    Painter p(fb);
    IndexedBitmap icon(32, 32);
    for (int i = 0; i < 32 * 32; ++i) {
        // Each seventh pixel is transparent, so opaque runs are at most six pixels long. The
        // others cycle through indexes 0 to 15: pixel 14 is transparent, 15 has index 15 and 17
        // has index 1.
        icon.pixels[i] = static_cast<std::uint8_t>(i % 7 == 0 ? TRANSPARENT_INDEX : i % 16);
    }
    const Palette palette;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            // The remainders keep each 32 x 32 icon wholly on the screen, so no time is saved by
            // clipping.
            p.DrawBitmap(icon, Point{(i * 41) % 1240, (i * 67) % 760}, palette);
        }
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_DrawIcons);

void BM_WideLines(benchmark::State& state) {
    Framebuffer fb(WIDTH, HEIGHT);
    Painter p(fb);
    p.SetLineWidth(3);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            // Each line runs from the top edge to the bottom edge at its own slope; the first is
            // the full diagonal from (0, 0) to (1279, 799).
            p.Line({(i * 13) % WIDTH, 0}, {WIDTH - 1 - (i * 29) % WIDTH, HEIGHT - 1});
        }
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_WideLines);

void BM_FilledEllipses(benchmark::State& state) {
    Framebuffer fb(WIDTH, HEIGHT);
    Painter p(fb);
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            // Boxes of 400 x 300 that overlap heavily; the last one, {380, 190, 780, 490}, is
            // still on the screen.
            p.Ellipse({i * 20, i * 10, i * 20 + 400, i * 10 + 300}, Fill::Filled);
        }
    }
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_FilledEllipses);

// A dragged outline: removed and drawn again in exclusive-or.
void BM_XorDragOutline(benchmark::State& state) {
    Framebuffer fb(WIDTH, HEIGHT, 0xC0C0C0);
    Painter p(fb);
    p.SetMix(Mix::Xor);
    p.SetColor(0xFFFFFF);
    p.SetLineWidth(2);
    int x = 0;
    for (auto _ : state) {
        // Drawing the same outline twice in exclusive-or restores the pixels, so this call removes
        // what the previous iteration drew last. x must not change between the two.
        p.Rectangle({100 + x, 100, 600 + x, 500});
        x = (x + 1) % 400;
        p.Rectangle({100 + x, 100, 600 + x, 500});
    }
    // Two outlines an iteration, one removed and one drawn.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_XorDragOutline);

} // namespace

BENCHMARK_MAIN();
