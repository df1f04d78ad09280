// The directory service on the headless host: a script types into the host's file dialog and
// answers the designer's questions as a person would, and the requester keeps what it is sent.
#include "service_screen.hpp"

#include "designer/files/directory_service.hpp"

#include "controls/help_system.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/service_protocol.hpp"
#include "framework/error_system.hpp"
#include "framework/event_manager.hpp"
#include "framework/host_display.hpp"
#include "framework/window_manager.hpp"
#include "host/backend/headless.hpp"
#include "host/controls/controls.hpp"
#include "host/script.hpp"
#include "host/script_player.hpp"
#include "host/window_system.hpp"
#include "storage/path.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Each test plays one or more whole file interactions: Run hands the service a starting name, the
// requester and a mode, then activates it while a scripted player feeds keys to the dialog. Names
// that come out land in requester_.sent, and an accepted one is followed by "<end>"; failures land
// in errors_.reports. The tests also follow the global _exitState, which a cancel clears and an
// accepted save turns into an EV_EXIT event. The pure test at the end needs no host and checks the
// static name and mode helpers directly.
class DirectoryServiceTest : public ServiceScreenTest {
protected:
    DirectoryServiceTest() { service_ = std::make_unique<DGN_DIRECTORY_SERVICE>(); }
    ~DirectoryServiceTest() override {
        // The service goes first, while the window system still has its windows; what is left on
        // the desktop is then destroyed so the next test starts empty. A test that has already
        // reset the service is fine, as a second reset does nothing.
        service_.reset();
        for (host::Handle top : system_.QueryChildren(host::DESKTOP))
            system_.DestroyWindow(top);
    }

    // One file command as an editor sends it, with a script playing the person.
    void Run(int mode, const std::string& initial, const std::string& script) {
        host::Script parsed;
        std::string error;
        // A failed ASSERT leaves only Run, not the calling test, which goes on to its own checks.
        ASSERT_TRUE(host::ParseScript(script, "person.script", parsed, &error)) << error;
        // Counted before the move below, which leaves parsed without a dependable content.
        const std::size_t commands = parsed.commands.size();
        // A borrowed pointer: the next line gives ownership to the window system. Failed, Error
        // and Played are therefore read before the source is replaced by null.
        player_ = new host::ScriptPlayer(std::move(parsed));
        system_.SetInputSource(std::unique_ptr<host::InputSource>(player_));
        // Name, requester and mode must be in place before activation. The whole dialog runs
        // inside the I_ACTIVATE_SERVICE call, which is why the script can be checked as fully
        // played right after it.
        service_->Query(6100, const_cast<char*>(initial.c_str()), 0);
        service_->Query(I_SET_REQUESTER, &requester_, 0);
        service_->Query(I_SET_MODE, &mode, 0);
        service_->Query(I_ACTIVATE_SERVICE, nullptr, 0);
        EXPECT_FALSE(player_->Failed()) << player_->Error();
        EXPECT_EQ(player_->Played(), commands) << "everything the person did was seen";
        system_.SetInputSource(nullptr);
        // An unanswered dialog leaves the end of input queued as a quit.
        host::Message message;
        // The loop removes the quit but does not dispatch it, so a second Run in the same test
        // does not meet it. Without a quit it stops at an empty queue.
        while (system_.PeekMessage(message, host::Removal::Remove) &&
               message.message != host::MSG_QUIT)
            system_.DispatchMessage(message);
    }
    std::string MakeFile(const std::string& name) {
        std::ofstream(dir_ / name) << "x";
        return dir_ / name;
    }

    REQUESTER requester_{-6110, -6100};
    host::ScriptPlayer* player_ = nullptr;
    std::unique_ptr<DGN_DIRECTORY_SERVICE> service_;
};

TEST_F(DirectoryServiceTest, ANewFileGetsTheDefaultExtensionAndGoesToTheRequester) {
    Run(6100, dir_.path + "/", "type \"fresh\"\nkey Enter\n");
    // The typed "fresh" is joined to the starting directory and, having no extension, becomes
    // fresh.dat.
    EXPECT_EQ(requester_.sent, (std::vector<std::string>{dir_ / "fresh.dat", "<end>"}));
    EXPECT_EQ(service_->chosenName, dir_ / "fresh.dat");
    EXPECT_TRUE(errors_.reports.empty());
    EXPECT_FALSE(std::filesystem::exists(dir_ / "fresh.dat")) << "making it is the editor's";
}

TEST_F(DirectoryServiceTest, ANewFileWithAnExistingNameAsksFirstAndNoShowsTheDialogAgain) {
    MakeFile("old.dat");
    // No: the dialog comes back, and the person gives up.
    Run(6100, dir_.path + "/", "type \"old.dat\"\nkey Enter\nkey Tab\nkey Space\nkey Escape\n");
    // Tab moves from Yes to No and Space presses it; Escape then leaves the second dialog. Not
    // even "<end>" is sent.
    EXPECT_TRUE(requester_.sent.empty());
    EXPECT_EQ(service_->mode, 0) << "a cancel ends the interaction";
    // Yes: the name is sent.
    Run(6100, dir_.path + "/", "type \"old.dat\"\nkey Enter\nkey Enter\n");
    EXPECT_EQ(requester_.sent, (std::vector<std::string>{dir_ / "old.dat", "<end>"}));
}

// F1 in the file dialog shows help in front of it while it waits; Escape takes the help away
// and the dialog goes on: the name typed then is taken.
TEST_F(DirectoryServiceTest, F1InTheFileDialogShowsHelpUntilEscape) {
    UI_HELP_SYSTEM help(nullptr);
    UI_HELP_STUB* saved = UI_WINDOW_OBJECT::helpProvider;
    UI_WINDOW_OBJECT::helpProvider = &help;
    Run(6100, dir_.path + "/", "key F1\nkey Escape\ntype \"fresh\"\nkey Enter\n");
    UI_WINDOW_OBJECT::helpProvider = saved;
    EXPECT_FALSE(help.ShowingTopic()) << "the service has no context of its own: the index";
    EXPECT_LT(manager_.IndexOf(&help), 0) << "Escape took it off the screen";
    EXPECT_EQ(requester_.sent, (std::vector<std::string>{dir_ / "fresh.dat", "<end>"}));
}

TEST_F(DirectoryServiceTest, OpeningANameWhoseFileIsMissingReportsItAndShowsTheDialogAgain) {
    // "plain" exists, so the dialog takes it; "plain.dat", what is opened, does not.
    MakeFile("plain");
    const std::string other = MakeFile("other.dat");
    Run(6101, dir_.path + "/", "type \"plain\"\nkey Enter\ntype \"other.dat\"\nkey Enter\n");
    ASSERT_EQ(errors_.reports.size(), 1u);
    // The report gives the bare file name with the added extension, without its directory.
    EXPECT_EQ(errors_.reports[0], "The file \"plain.dat\" cannot be found or read.");
    EXPECT_EQ(requester_.sent, (std::vector<std::string>{other, "<end>"}));
}

TEST_F(DirectoryServiceTest, ARefusedNameIsReportedAndACancelClearsThePendingExit) {
    const std::string file = MakeFile("taken.dat");
    // The requester now refuses: the name is still recorded in sent, but no "<end>" follows it.
    requester_.answer = -1;
    _exitState = EV_EXIT;
    Run(6101, dir_.path + "/", "type \"taken.dat\"\nkey Enter\nkey Escape\n");
    EXPECT_EQ(requester_.sent, (std::vector<std::string>{file}));
    ASSERT_EQ(errors_.reports.size(), 1u);
    EXPECT_NE(errors_.reports[0].find("taken.dat"), std::string::npos);
    EXPECT_EQ(_exitState, 0);
}

TEST_F(DirectoryServiceTest, AnAcceptedSaveAsEndsTheProgramWhenLeavingWasConfirmed) {
    _exitState = EV_EXIT;
    // The starting name is already a full path with an extension, so Enter alone accepts it and
    // nothing is appended.
    Run(6103, dir_ / "saved.dat", "key Enter\n");
    EXPECT_EQ(requester_.sent, (std::vector<std::string>{dir_ / "saved.dat", "<end>"}));
    UI_EVENT event;
    // With these flags Get returns at once when the queue is empty, so a missing exit event fails
    // the test instead of hanging it.
    ASSERT_EQ(events_.Get(event, Q_NO_BLOCK | Q_NO_POLL), 0);
    EXPECT_EQ(event.type, EV_EXIT);
    // The state is global and would otherwise carry over into later tests.
    _exitState = 0;
}

TEST_F(DirectoryServiceTest, NamesOfAnyLengthAndTheStartDirectoryComeBack) {
    // A full name longer than any fixed buffer of old reaches the requester whole.
    const std::string deep = dir_ / std::string(150, 'd');
    ASSERT_TRUE(std::filesystem::create_directory(deep));
    Run(6103, deep + "/", "type \"saved\"\nkey Enter\n");
    EXPECT_EQ(requester_.sent, (std::vector<std::string>{deep + "/saved.dat", "<end>"}));

    // Copied, because the service is destroyed before the comparison. Moving to another directory
    // first makes the return visible: destroying the service must bring the process back to where
    // it started.
    const std::string start = service_->startDirectory;
    ASSERT_EQ(::chdir(dir_.path.c_str()), 0);
    service_.reset();
    char now[4096] = {};
    ASSERT_NE(::getcwd(now, sizeof now), nullptr);
    EXPECT_EQ(std::string(now), start);
}

TEST(DirectoryServicePureTest, ExtensionsAndWriteModes) {
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"/a/demo", "/a/demo.dat"},
        {"/a/demo.res", "/a/demo.res"},
        {"/a.b/demo", "/a.b/demo.dat"},
        {"demo", "demo.dat"},
    };
    // Only a dot after the last slash counts as an extension: "/a.b/demo" still gets ".dat", while
    // "/a/demo.res" keeps its own.
    for (const Case& c : cases)
        EXPECT_EQ(DGN_DIRECTORY_SERVICE::WithExtension(c.name, ".dat"), c.expected);
    for (int mode : {6100, 6103, 6108})
        EXPECT_TRUE(DGN_DIRECTORY_SERVICE::IsWriteMode(mode)) << mode;
    for (int mode : {0, 6101, 6102, 6104, 6110})
        EXPECT_FALSE(DGN_DIRECTORY_SERVICE::IsWriteMode(mode)) << mode;
}

} // namespace
