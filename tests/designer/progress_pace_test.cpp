// The pace of progress steps: the first of a stage is shown, then one at most every 33 ms of
// the host clock, whose readings wrap.
#include "designer/files/progress_pace.hpp"

#include <gtest/gtest.h>

#include <cstdint>

TEST(ProgressPace, ShowsAStepAtMostEveryIntervalAndTheFirstOfEachStage) {
    const std::uint32_t nearWrap = 0xFFFFFFF0u;
    const struct {
        const char* what;
        bool restart;
        std::uint32_t now;
        bool shown;
    } steps[] = {
        {"first step", false, 1000, true},
        {"same moment", false, 1000, false},
        {"just too soon", false, 1032, false},
        {"one interval later", false, 1033, true},
        {"soon after that", false, 1040, false},
        {"new stage, same moment", true, 1040, true},
        {"soon in the new stage", false, 1041, false},
        {"long pause", false, 5000, true},
        {"before the clock wraps", false, nearWrap, true},
        {"across the wrap, too soon", false, nearWrap + 20, false},
        {"across the wrap, due", false, nearWrap + 33, true},
    };
    DGN_PROGRESS_PACE pace;
    for (const auto& step : steps) {
        if (step.restart)
            pace.Restart();
        EXPECT_EQ(pace.Due(step.now), step.shown) << step.what;
    }
}
