// A failure the services report without a question: through the error system when there is
// one (a format expanded, a ready message shown as it is), else the speaker alone.
#include "designer/service/report_or_beep.hpp"

#include "service_screen.hpp"

namespace {

class ReportOrBeep : public ServiceScreenTest {};

TEST_F(ReportOrBeep, ReportsThroughTheErrorSystemWhenThereIsOne) {
    const int beeps = headless_->Beeps();
    DGN_ReportOrBeep("The file \"%s\" has %d windows.", {"a%s.dat", 3});
    DGN_ReportOrBeep("100% of \"%s\" is kept.");
    DGN_ReportOrBeep("");
    EXPECT_EQ(errors_.reports, (std::vector<std::string>{"The file \"a%s.dat\" has 3 windows.",
                                                         "100% of \"%s\" is kept."}));
    EXPECT_EQ(headless_->Beeps(), beeps + 1) << "an empty message beeps";
}

TEST_F(ReportOrBeep, BeepsWithoutAnErrorSystem) {
    UI_WINDOW_OBJECT::errorReporter = nullptr;
    const int beeps = headless_->Beeps();
    DGN_ReportOrBeep("The file \"%s\" cannot be read.", {"a.dat"});
    DGN_ReportOrBeep("Nothing to save.");
    EXPECT_EQ(headless_->Beeps(), beeps + 2);
    EXPECT_TRUE(errors_.reports.empty());
}

} // namespace
