// Closing the designer's windows as a person does: the main window's close box, its system
// menu's Close and Alt+F4 end the program when it is the last window, through the same leaving
// path as the File menu's Exit (which asks about unsaved changes); Alt+F9 minimizes, as the
// system menu says.
#include "close_box.hpp"
#include "designer_session.hpp"

#include "designer/files/storage_service.hpp"

#include "host/backend/headless.hpp"
#include "host/system_values.hpp"
#include "storage/object.hpp"
#include "storage/storage.hpp"

#include <filesystem>

namespace {

std::string NoteOf(const std::string& path) {
    VSK_STORAGE_READ_ONLY storage(path.c_str());
    VSK_STORAGE_OBJECT_READ_ONLY note(&storage, "~NOTE");
    char text[64] = {};
    if (storage.error || note.error || note.ReadString(text, 63) < 0)
        return "(no note)";
    return text;
}

class ClosingTest : public ::testing::Test {
protected:
    // The designer on "mine.dat" (holding the note "old"), changed to "new" when `change`.
    void Start(bool change) {
        session_ = std::make_unique<DesignerSession>(std::vector<std::string>{"mine.dat"});
        {
            VSK_STORAGE file(Mine().c_str(), STORAGE_WRITE | STORAGE_CREATE);
            {
                VSK_STORAGE_OBJECT note(&file, "~NOTE", 1, STORAGE_WRITE | STORAGE_CREATE);
                note.WriteString("old");
            }
            ASSERT_EQ(file.Save(0), 0);
        }
        session_->Start();
        if (change) {
            auto* storage =
                static_cast<DGN_STORAGE_SERVICE*>(session_->Service(ID_STORAGE_SERVICE));
            VSK_STORAGE_OBJECT note(storage->storage, "~NOTE", 1, STORAGE_WRITE | STORAGE_CREATE);
            note.WriteString("new");
            _fileModified = 1;
        }
    }
    std::string Mine() const { return session_->scratch / "mine.dat"; }
    host::WindowSystem& System() { return *session_->application->hostSystem; }
    host::Handle MainFrame() { return session_->manager->frameHandle; }
    // The middle of the main window's close box, in screen coordinates (top left, y down).
    std::string CloseBox() { return CloseBoxPoint(System(), MainFrame()); }
    // Plays `script` through the designer's main loop; answers how many of its commands were
    // played before the loop ended.
    std::size_t Run(const std::string& script) {
        host::Script parsed;
        std::string error;
        EXPECT_TRUE(host::ParseScript(script, "person.script", parsed, &error)) << error;
        commands_ = parsed.commands.size();
        auto player = std::make_unique<host::ScriptPlayer>(std::move(parsed));
        host::ScriptPlayer* playing = player.get();
        System().SetInputSource(std::move(player));
        session_->application->RunEventLoop();
        return playing->Played();
    }
    int Beeps() { return static_cast<host::HeadlessBackend&>(System().HostBackend()).Beeps(); }

    std::unique_ptr<DesignerSession> session_;
    std::size_t commands_ = 0;
};

// After the close, the person would go on with the File menu: a program that kept running
// would play it.
const char AFTERWARDS[] = "wait-idle\nkey F alt\nwait-idle\nkey Escape\nwait-idle\n";

TEST_F(ClosingTest, ClosingTheLastWindowEndsTheProgram) {
    struct CASE {
        const char* name;
        std::string close;
    };
    Start(false);
    const CASE cases[] = {
        {"the close box", "click " + CloseBox() + "\n"},
        {"the system menu's Close", "key Space alt\nwait-idle\nkey C\n"},
        {"Alt+F4", "key F4 alt\n"},
    };
    for (const CASE& c : cases) {
        if (!session_)
            Start(false);
        const int beeps = Beeps();
        const std::size_t played = Run(c.close + AFTERWARDS);
        EXPECT_LT(played, commands_) << c.name << ": the program went on";
        EXPECT_EQ(_exitState, EV_EXIT) << c.name << ": left through the leaving path";
        EXPECT_EQ(Beeps(), beeps) << c.name << ": nothing to ask";
        session_.reset();
    }
}

TEST_F(ClosingTest, ClosingTheLastWindowAsksAboutUnsavedChangesFirst) {
    Start(true);
    const int beeps = Beeps();
    // Alt+F4, Cancel: the designer stays with its window; Alt+F4 again, Don't save: it ends.
    const std::size_t played =
        Run("key F4 alt\nwait-idle\nkey C alt\nwait-idle\nkey F4 alt\nwait-idle\nkey D alt\n" +
            std::string(AFTERWARDS));
    EXPECT_EQ(played, 7u) << "ended at the second answer";
    EXPECT_EQ(Beeps(), beeps + 2) << "asked twice";
    EXPECT_EQ(_exitState, EV_EXIT);
    EXPECT_EQ(NoteOf(Mine()), "old") << "not saved";
}

TEST_F(ClosingTest, ClosingTheLastWindowAndSavingSavesFirst) {
    Start(true);
    // The close box, then Save (the question's default button).
    Run("click " + CloseBox() + "\nwait-idle\nkey Enter\n" + AFTERWARDS);
    EXPECT_EQ(NoteOf(Mine()), "new");
    EXPECT_EQ(_fileModified, 0);
}

TEST_F(ClosingTest, AltF4OnAnotherWindowClosesOnlyIt) {
    Start(false);
    auto* storage = static_cast<DGN_STORAGE_SERVICE*>(session_->Service(ID_STORAGE_SERVICE));
    storage->Query(I_ACTIVATE_SERVICE, nullptr, 0); // the object chooser comes to the front
    session_->Settle();
    ASSERT_EQ(session_->Windows().First(), storage);
    const std::size_t played =
        Run("wait-idle\nkey F4 alt\nwait-idle\nkey F4 alt\n" + std::string(AFTERWARDS));
    EXPECT_EQ(played, 4u) << "the first Alt+F4 closed the chooser, the second the designer";
    EXPECT_EQ(session_->Windows().IndexOf(storage), -1);
}

TEST_F(ClosingTest, AltF9MinimizesTheWindow) {
    Start(false);
    ASSERT_EQ(static_cast<host::FrameShowState>(
                  System().SendMessage(MainFrame(), host::MSG_FRAME_QUERY_STATE)),
              host::FrameShowState::Normal);
    Run("wait-idle\nkey F9 alt\nwait-idle\n");
    EXPECT_EQ(static_cast<host::FrameShowState>(
                  System().SendMessage(MainFrame(), host::MSG_FRAME_QUERY_STATE)),
              host::FrameShowState::Minimized);
}

} // namespace
