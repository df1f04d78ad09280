// The designer's start to its first frame, headless, with the window editor's resource file
// "p_window" loaded and its control window shown (goal: under 100 ms): the application object
// (host, display, event and window managers), every service the main routine makes, the window
// editor brought to the front, and the whole screen painted once. The designer's own resource
// files stay open for the life of a process, as in the program; the first start (which opens
// them) is reported apart as first_start_ms.
#include <benchmark/benchmark.h>

#include "designer/app/application.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/service_manager.hpp"
#include "designer/service/service_protocol.hpp"
#include "host/window_system.hpp"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The arguments of a headless designer whose program lies beside the built resource files.
class ARGUMENTS {
public:
    ARGUMENTS() {
        words_ = {std::string(VESK_DESIGNER_RESOURCES) + "/vesk-designer", "--headless", "--screen",
                  "1024x768"};
        for (std::string& word : words_)
            pointers_.push_back(word.data());
        pointers_.push_back(nullptr);
    }
    int Count() const { return static_cast<int>(words_.size()); }
    char** Vector() { return pointers_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

// One start: up to the first frame on the screen, then everything ended again. False when the
// designer did not come up with its window editor.
bool StartOnce(ARGUMENTS& arguments) {
    _exitState = 0;
    _fileModified = 0;
    auto application = std::make_unique<UI_APPLICATION>(arguments.Count(), arguments.Vector());
    if (!application->Started())
        return false;
    DGN_SERVICE_MANAGER* manager = application->StartServices();
    std::uint16_t id = ID_WINDOW_EDITOR;
    auto* editor = static_cast<UI_WINDOW_OBJECT*>(manager->Query(I_GET_SERVICE_BY_ID, &id, 0));
    if (editor)
        editor->Query(I_ACTIVATE_SERVICE, nullptr, 0);
    application->hostSystem->PaintAll();
    application->StopServices(manager);
    return editor != nullptr;
}

void BM_DesignerStartToFirstFrame(benchmark::State& state) {
    // The untitled file is made in the working directory: a scratch one, removed afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "vesk-bench-XXXXXX").string();
    const std::string scratch = mkdtemp(pattern.data());
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(scratch);
    ARGUMENTS arguments;
    const auto first = std::chrono::steady_clock::now();
    const bool started = StartOnce(arguments);
    const std::chrono::duration<double, std::milli> firstStart =
        std::chrono::steady_clock::now() - first;
    if (!started)
        state.SkipWithError("the designer did not start with its window editor");
    for (auto _ : state)
        if (!started || !StartOnce(arguments))
            break;
    state.counters["first_start_ms"] = firstStart.count();
    std::filesystem::current_path(saved);
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

BENCHMARK(BM_DesignerStartToFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
