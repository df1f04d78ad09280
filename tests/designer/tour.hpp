// Tours: scripts in resources/tours/ that drive the headless designer as a user would, each
// the proof that a user can do one thing end to end. A tour NAME is played once per test run
// in an empty folder, which must then hold NAME.dat (a sound resource file), NAME.cpp, NAME.hpp
// and the screenshots its script takes; the folder is kept as build/tour/NAME/ for a person to
// look at. An editor's own tests ask for the folder to check what its tour made.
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

// The script resources/tours/NAME.script, played on first use in this run.
inline const TourRun& PlayTour(const std::string& name) {
    static std::map<std::string, TourRun> played;
    if (auto done = played.find(name); done != played.end())
        return done->second;
    TourRun& run = played[name];
    run.folder = std::string(VESK_TOUR_DIR) + "/" + name;
    std::error_code ignored;
    std::filesystem::remove_all(run.folder, ignored);
    std::filesystem::create_directories(run.folder);
    DesignerTempDir scratch;
    run.result =
        RunProgramIn(run.folder,
                     {VESK_DESIGNER, "--headless", "--script",
                      std::string(VESK_SOURCE_DIR) + "/resources/tours/" + name + ".script",
                      "--screenshot", "end.png"},
                     scratch.path);
    return run;
}
