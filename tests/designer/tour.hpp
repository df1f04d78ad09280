// Tours: scripts in resources/tours/ that drive the headless designer as a user would, each
// the proof that a user can do one thing end to end. A tour NAME is played once per test
// process in an empty folder of that process's own (tests run as parallel processes, so no
// folder is shared), which must then hold NAME.dat (a sound resource file), NAME.cpp, NAME.hpp
// and the screenshots its script takes. The tour test keeps a copy as the build's
// tour/NAME/ for a person to look at (KeepTour). An editor's own tests ask PlayTour for the
// folder to check what its tour made.
#pragma once

#include "designer_test_support.hpp"

#include <map>
#include <string>

// What a tour left: the folder it ran in (kept after the run), the designer's exit status and
// what it wrote on its standard streams.
struct TourRun {
    std::string folder;
    RunResult result;
};

// The script resources/tours/NAME.script, played on first use in this process; the folders
// go when the process ends.
inline const TourRun& PlayTour(const std::string& name) {
    static DesignerTempDir tours;
    static std::map<std::string, TourRun> played;
    if (auto done = played.find(name); done != played.end())
        return done->second;
    TourRun& run = played[name];
    run.folder = tours / name;
    std::filesystem::create_directories(run.folder);
    // Each tour starts from no preferences and no recent files, whatever ran before it.
    const std::string config = tours / (name + ".config");
    std::filesystem::create_directories(config);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    DesignerTempDir scratch;
    run.result =
        RunProgramIn(run.folder,
                     {VESK_DESIGNER, "--headless", "--script",
                      std::string(VESK_SOURCE_DIR) + "/resources/tours/" + name + ".script",
                      "--screenshot", "end.png"},
                     scratch.path);
    return run;
}

// A copy of what the tour left, as the build's tour/NAME/ (replacing an older one); the copy is
// made beside it and renamed into place, so a reader never sees half of it.
inline void KeepTour(const std::string& name, const TourRun& run) {
    const std::filesystem::path kept = std::filesystem::path(VESK_TOUR_DIR) / name;
    const std::filesystem::path fresh =
        kept.string() + ".new-" + std::to_string(static_cast<long>(getpid()));
    std::error_code ignored;
    std::filesystem::create_directories(kept.parent_path(), ignored);
    std::filesystem::remove_all(fresh, ignored);
    std::filesystem::copy(run.folder, fresh, std::filesystem::copy_options::recursive, ignored);
    std::filesystem::remove_all(kept, ignored);
    std::filesystem::rename(fresh, kept, ignored);
}
