// The window system's paint pass: a full repaint of a 1280 x 800 screen holding 200
// overlapping windows (goal: under 4 ms on one core), each drawing a framed window with a
// title bar and its title; and the same with plain fills, and invalidation alone, to see
// where the time goes. Windows are placed by a fixed pseudo-random sequence.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "host/backend/headless.hpp"
#include "host/raster/font.hpp"
#include "host/raster/painter.hpp"
#include "host/window_system.hpp"

namespace {

using namespace host;

constexpr int WIDTH = 1280, HEIGHT = 800, WINDOWS = 200;

const Font* font = nullptr;
bool withTitles = true;

Param BenchProcedure(WindowSystem& system, const Message& message) {
    if (message.message != MSG_PAINT) {
        return system.DefaultProcedure(message);
    }
    DrawingContext context = system.BeginPaint(message.window);
    Painter& painter = context.painter();
    int width = context.WindowWidth();
    int height = context.WindowHeight();
    painter.SetColor(static_cast<Color>(system.QueryWindowWord(message.window, 0)));
    if (!withTitles) {
        painter.FillRectangle({0, 0, width, height});
        return 0;
    }
    painter.FillRectangle({1, 23, width - 1, height - 1});
    painter.SetColor(0x404040);
    painter.Rectangle({0, 0, width, height});
    painter.SetColor(0x2C5A9A);
    painter.FillRectangle({1, 1, width - 1, 23});
    painter.SetColor(0xFFFFFF);
    painter.Text({8, 17}, system.QueryText(message.window), *font);
    return 0;
}

struct Screen {
    Screen() : system(std::make_unique<HeadlessBackend>(), Size{WIDTH, HEIGHT}) {
        WindowClass windowClass;
        windowClass.name = "Bench";
        windowClass.procedure = BenchProcedure;
        system.RegisterClass(windowClass);
        std::uint32_t seed = 12345;
        auto next = [&seed](int range) {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
        };
        for (int i = 0; i < WINDOWS; ++i) {
            WindowDefinition definition;
            definition.className = "Bench";
            definition.width = 120 + next(380);
            definition.height = 80 + next(280);
            definition.x = next(WIDTH - definition.width);
            definition.y = next(HEIGHT - definition.height);
            definition.style = WS_VISIBLE;
            std::string title = "Window " + std::to_string(i);
            definition.text = title;
            Handle window = system.CreateWindow(definition);
            system.SetWindowWord(window, 0, 0x808080 + static_cast<Color>(next(0x7F7F7F)));
        }
        system.PaintAll();
    }
    WindowSystem system;
};

void Setup() {
    if (font == nullptr) {
        std::string error;
        static std::unique_ptr<Font> opened = Font::Open("DejaVu Sans", 13, &error);
        if (opened == nullptr) {
            std::fprintf(stderr, "bench_window: %s\n", error.c_str());
            std::exit(1);
        }
        font = opened.get();
    }
}

void FullRepaint(benchmark::State& state, bool titles) {
    Setup();
    withTitles = titles;
    Screen screen;
    for (auto _ : state) {
        screen.system.Invalidate(DESKTOP);
        screen.system.PaintAll();
    }
    state.SetItemsProcessed(state.iterations() * WINDOWS);
    state.SetBytesProcessed(state.iterations() * WIDTH * HEIGHT * 4);
}

// The goal: 200 framed, titled windows repainted back to front, clipped.
void BM_FullRepaint200Windows(benchmark::State& state) {
    FullRepaint(state, true);
}
BENCHMARK(BM_FullRepaint200Windows)->Unit(benchmark::kMillisecond);

// The same windows filled with one colour each: the cost of the window system and clipping.
void BM_FullRepaint200PlainWindows(benchmark::State& state) {
    FullRepaint(state, false);
}
BENCHMARK(BM_FullRepaint200PlainWindows)->Unit(benchmark::kMillisecond);

// Marking the whole screen dirty without painting: the visible-region work alone.
void BM_Invalidate200Windows(benchmark::State& state) {
    Setup();
    Screen screen;
    for (auto _ : state) {
        screen.system.Invalidate(DESKTOP);
        benchmark::DoNotOptimize(screen.system.NeedsPaint(DESKTOP));
        state.PauseTiming();
        for (Handle window : screen.system.QueryChildren(DESKTOP)) {
            screen.system.Validate(window);
        }
        screen.system.Validate(DESKTOP);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Invalidate200Windows)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
