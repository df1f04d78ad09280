// The window system's paint pass: a full repaint of a 1280 x 800 screen holding 200
// overlapping windows (goal: under 4 ms on one core), each drawing a framed window with a
// title bar and its title; and the same with plain fills, and invalidation alone, to see
// where the time goes. Windows are placed by a fixed pseudo-random sequence.
//
// And the library on top: a stored window of N buttons loaded by name and shown on the
// headless screen until the host is idle (goal: the time per button stays within 1.5x from
// 1,000 to 32,000), and closing it again, reported beside as close_ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <chrono>
#include <stdlib.h>

#include "bench/library_screen.hpp"
#include "controls/button.hpp"
#include "controls/object_table.hpp"
#include "host/raster/font.hpp"
#include "host/raster/painter.hpp"
#include "host/window_system.hpp"
#include "storage/storage.hpp"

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

// ---- a stored window of many buttons, loaded and shown

constexpr int BUTTON_COLUMNS = 100;

// A scratch resource file holding "~UIW_WINDOW~big": one window of `buttons` buttons in rows
// of BUTTON_COLUMNS, 10 cells wide, one row apart.
struct StoredWindow {
    explicit StoredWindow(int buttons) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vesk-bench-XXXXXX").string();
        directory = mkdtemp(pattern.data());
        path = directory + "/big.dat";
        UI_DISPLAY metrics{0, "", ""};
        UI_DISPLAY* saved = std::exchange(UI_WINDOW_OBJECT::screenDisplay, &metrics);
        auto* window = new UIW_WINDOW(0, 0, 80, 20);
        for (int i = 0; i < buttons; ++i) {
            std::string text = "B" + std::to_string(i);
            window->AddObject(
                new UIW_BUTTON((i % BUTTON_COLUMNS) * 10, i / BUTTON_COLUMNS, 10, text.c_str()));
        }
        VSK_STORAGE storage(path.c_str(), STORAGE_CREATE | STORAGE_WRITE);
        window->StoreRecord("big", &storage, nullptr, VSK_LibraryObjectTable(), nullptr);
        storage.Save(0);
        delete window;
        UI_WINDOW_OBJECT::screenDisplay = saved;
    }
    ~StoredWindow() {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
    std::string directory, path;
};

void BM_LoadAndShowWindow(benchmark::State& state) {
    const int buttons = static_cast<int>(state.range(0));
    StoredWindow stored(buttons);
    LibraryScreen screen(WIDTH, HEIGHT);
    double closeSeconds = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto start = Clock::now();
        VSK_STORAGE_READ_ONLY storage(stored.path.c_str());
        auto* window = new UIW_WINDOW("big", &storage, nullptr, VSK_LibraryObjectTable());
        if (window->state & ST_READ_ERROR) {
            state.SkipWithError("the stored window did not load");
            delete window;
            break;
        }
        screen.manager->AddObject(window);
        screen.Pump();
        const auto shown = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
        screen.manager->SubtractObject(window);
        delete window;
        screen.Pump();
        closeSeconds += std::chrono::duration<double>(Clock::now() - shown).count();
    }
    state.SetItemsProcessed(state.iterations() * buttons);
    state.counters["close_ms"] =
        benchmark::Counter(closeSeconds * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoadAndShowWindow)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(32000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
