// Starting the designer as a person does: with no file, with files, with file names as long
// as the host allows, and with one of its own resource files missing (the program itself, in
// a scratch folder). Then the preferences, stored and loaded back.
#include "designer_session.hpp"

#include "controls/help_system.hpp"
#include "designer/app/preferences.hpp"
#include "designer/files/storage_service.hpp"
#include "designer/service/confirm_exit.hpp"

#include "storage/object.hpp"
#include "storage/path.hpp"
#include "storage/storage.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Makes a storage with the single object "~NOTE" holding `note`. The inner block ends the object
// before Save, so nothing is still open on the storage when it is saved. A failed ASSERT returns
// from this helper only; the calling test runs on.
void MakeFile(const std::string& path, const char* note) {
    VSK_STORAGE storage(path.c_str(), STORAGE_WRITE | STORAGE_CREATE);
    ASSERT_EQ(storage.error, 0) << path;
    {
        VSK_STORAGE_OBJECT object(&storage, "~NOTE", 1, STORAGE_WRITE | STORAGE_CREATE);
        object.WriteString(note);
    }
    ASSERT_EQ(storage.Save(0), 0);
}

// A storage that does not open, a missing object and a failed read all give "(none)", so a test
// comparing with the expected note fails with a readable value instead of stopping.
std::string NoteOf(const std::string& path) {
    VSK_STORAGE_READ_ONLY storage(path.c_str());
    VSK_STORAGE_OBJECT_READ_ONLY note(&storage, "~NOTE");
    // Zero-filled and read with a limit of 63, so the last byte stays zero and the text is
    // terminated.
    char text[64] = {};
    if (storage.error || note.error || note.ReadString(text, 63) < 0)
        return "(none)";
    return text;
}

// The storage stays the service's own; callers must not delete it. Null means the service is not
// there or has no file, which is why the tests assert on the result before using it.
VSK_STORAGE* OpenFile(DesignerSession& session) {
    auto* storage = static_cast<DGN_STORAGE_SERVICE*>(session.Service(ID_STORAGE_SERVICE));
    return storage ? storage->storage : nullptr;
}

TEST(DesignerStart, WithoutAFileTheFileIsUntitledAndTheManagerIsInFront) {
    DesignerSession session;
    DGN_SERVICE_MANAGER* manager = session.Start();
    VSK_STORAGE* file = OpenFile(session);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->HostFileName(), manager->Message(DGN_SERVICE_MANAGER::MSG_UNTITLED));
    EXPECT_EQ(session.Windows().First(), manager);
    EXPECT_EQ(manager->actualRegion.top, 0) << "against the top of the screen";
    // A negative index means the window is not in the list, although Service() does find it: the
    // service exists without being shown.
    EXPECT_LT(session.Windows().IndexOf(session.Service(ID_STORAGE_SERVICE)), 0)
        << "the chooser waits until an editor asks for it";
    EXPECT_EQ(session.Windows().exitFunction, ConfirmExit);
    for (std::uint16_t id : {ID_STORAGE_SERVICE, ID_DIRECTORY_SERVICE})
        EXPECT_NE(session.Service(id), nullptr) << id;
    EXPECT_EQ(manager->Query(I_GET_SERVICE_BY_NAME, const_cast<char*>("dgn_storage_service"), 0),
              session.Service(ID_STORAGE_SERVICE));
}

TEST(DesignerStart, HelpOnTheManagersWindowShowsItsContextFromTheServiceFile) {
    DesignerSession session;
    DGN_SERVICE_MANAGER* manager = session.Start();
    // The key is handed to the session before the loop runs, because the checks can only look at
    // the help system once RunEventLoop has returned.
    session.Play("key F1\nwait-idle\n");
    session.application->RunEventLoop();
    ASSERT_NE(manager->HelpSystem(), nullptr);
    EXPECT_TRUE(manager->HelpSystem()->ShowingTopic());
    EXPECT_EQ(manager->HelpSystem()->TopicTitle(), "Vesk");
}

TEST(DesignerStart, TheTourMakesAFileAndItsCodeAndLeavesItsScreenshots) {
    DesignerTempDir folder;
    const RunResult run = RunProgramIn(folder.path,
                                       {VESK_DESIGNER, "--headless", "--script",
                                        std::string(VESK_SOURCE_DIR) + "/resources/tour.script",
                                        "--screenshot", "end.png"},
                                       folder.path);
    // An assertion, since the files looked for below say nothing about a run that failed.
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* name : {"tour.dat", "tour.cpp", "tour.hpp", "01-start.png", "end.png"})
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    EXPECT_NE(ReadWholeFile(folder / "tour.cpp").find("#include \"tour.hpp\""), std::string::npos);
    VSK_STORAGE_READ_ONLY saved((folder / "tour.dat").c_str());
    EXPECT_EQ(saved.error, 0) << "a resource file the library opens";
}

TEST(DesignerStart, OnlyTheFirstFileNamedIsOpened) {
    // The session comes first because it owns the scratch folder the files are made in; Start
    // comes last because it opens the file. Both files exist, so the second is not passed over
    // merely for being absent.
    DesignerSession session({"first.dat", "second.dat"});
    MakeFile(session.scratch / "first.dat", "first");
    MakeFile(session.scratch / "second.dat", "second");
    session.Start();
    VSK_STORAGE* file = OpenFile(session);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->HostFileName(), "first.dat");
}

TEST(DesignerStart, FileNamesOfAnyLengthTheHostAllowsAreOpenedAndSaved) {
    // A folder path far beyond 128 characters and a name near the host's 255.
    DesignerTempDir base;
    // Six parts of 61 characters (a slash and 60 letters) add 366, and the slash, the 240 letters
    // and ".dat" add 245. That is 611 before the base folder is counted, so the check for more
    // than 600 holds wherever the scratch folder lies. The file name alone has 244 characters.
    std::string folder = base.path;
    for (int i = 0; i < 6; ++i)
        folder += "/" + std::string(60, static_cast<char>('a' + i));
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + std::string(240, 'n') + ".dat";
    ASSERT_GT(path.size(), 600u);
    MakeFile(path, "old");
    DesignerSession session({path});
    session.Start();
    VSK_STORAGE* file = OpenFile(session);
    ASSERT_NE(file, nullptr);
    // The whole path is compared, not just the file name, so a cut anywhere in it would show.
    EXPECT_EQ(file->HostPath(), path);
    {
        VSK_STORAGE_OBJECT note(file, "~NOTE", 1, STORAGE_WRITE | STORAGE_CREATE);
        note.WriteString("new");
    }
    // Writing straight to the storage goes past the editors, so the test sets the flag itself;
    // without it ConfirmExit would leave without asking and the Enter below would answer nothing.
    _fileModified = 1;
    session.Play("key Enter\n"); // save
    EXPECT_EQ(ConfirmExit(nullptr, nullptr, &session.Windows()), EV_EXIT);
    // EV_EXIT is also the answer when the changes are dropped, so only the note on disk proves
    // that the save took place.
    EXPECT_EQ(NoteOf(path), "new");
}

TEST(DesignerStart, AMissingDesignerFileIsACriticalErrorOnTheScreenAndOnStandardError) {
    struct CASE {
        std::vector<std::string> present; // the designer's files beside the program
        const char* missing;
        bool errorSystem; // whether it exists by then, to show the error on the screen
    };
    // The last case lacks "p_string.vsk" as well, yet the message must name "p_servic.vsk": that
    // file is the first to be missed, before there is an error system to show a box.
    const CASE cases[] = {
        {{"p_servic.vsk", "p_string.vsk", "p_direct.vsk"}, "p_store.vsk", true},
        {{"p_servic.vsk", "p_store.vsk", "p_direct.vsk"}, "p_string.vsk", true},
        {{"p_store.vsk", "p_direct.vsk"}, "p_servic.vsk", false},
    };
    namespace fs = std::filesystem;
    for (const CASE& c : cases) {
        // The program alone in a folder with some of its files: the missing one is nowhere.
        DesignerTempDir folder;
        DesignerTempDir scratch;
        // The program is copied rather than run from where it was built, so that the folder it
        // lies in holds just the files of the case.
        fs::copy_file(VESK_DESIGNER, folder / "vesk-designer");
        for (const std::string& name : c.present)
            fs::copy_file(std::string(VESK_DESIGNER_RESOURCES) + "/" + name, folder / name);
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the program starts.
        std::ofstream(folder / "look.script") << "screenshot box.png\n";
        const RunResult run = RunProgramIn(folder.path,
                                           {folder / "vesk-designer", "--headless", "--script",
                                            "look.script", "--screenshot", "end.png"},
                                           scratch.path);
        EXPECT_EQ(run.status, 255) << c.missing << ": " << run.err;
        const std::string text =
            std::string("Critical Error!  The file \"") + c.missing + "\" cannot be located.";
        EXPECT_NE(run.err.find(text + "\n"), std::string::npos) << run.err;
        // The headless host writes what its message box shows: the error system's box.
        EXPECT_EQ(run.err.find("message box: Error: " + text) != std::string::npos, c.errorSystem)
            << run.err;
        EXPECT_EQ(fs::exists(folder / "box.png"), c.errorSystem) << "the script saw the box";
        EXPECT_TRUE(fs::exists(folder / "end.png")) << "the screenshot asked for is written";
        // "ready" is what a successful start prints, as the next test checks.
        EXPECT_EQ(run.out.find("ready"), std::string::npos) << "nothing started";
    }
}

TEST(DesignerStart, TheProgramStartsAndLeavesWithNothingToAsk) {
    DesignerTempDir folder;
    const RunResult run = RunProgramIn(folder.path, {VESK_DESIGNER, "--headless"}, folder.path);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("ready\n"), std::string::npos) << run.out;
    // A command line the host cannot use is refused before anything starts.
    const RunResult bad =
        RunProgramIn(folder.path, {VESK_DESIGNER, "--headless", "--scale", "x"}, folder.path);
    // A refused command line ends with 2, apart from the 255 of a missing designer file.
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("--scale"), std::string::npos) << bad.err;
}

// ---- preferences

TEST(DesignerPreferences, SurviveAStoreAndALoad) {
    DesignerSession session({}, true);
    session.Start();
    UI_WINDOW_OBJECT* storage = session.Service(ID_STORAGE_SERVICE);
    // Header and source get opposite values, so a mix-up of the two would show after the load.
    int backups = 3, header = 0, source = 1;
    storage->Query(I_SET_BACKUPS, &backups, 0);
    storage->Query(I_SET_GENERATE_HEADER, &header, 0);
    storage->Query(I_SET_GENERATE_SOURCE, &source, 0);
    storage->Query(I_SET_DEFAULT_EXTENSION, const_cast<char*>(".res"), 0);
    UI_DISPLAY& display = *session.application->display;
    const UI_DISPLAY_METRICS::MINI_SCALE original = display.MiniScale();
    // Four different numbers, so values stored or loaded in the wrong order are noticed.
    display.SetMiniScale({{2, 9, 3, 11}});
    StorePreferences();
    // Into the configuration folder (a scratch one for the tests), not beside the program.
    const std::string stored = PreferencesFolder() + "/vesk.cfg";
    EXPECT_TRUE(std::filesystem::exists(stored)) << stored;
    EXPECT_FALSE(std::filesystem::exists(session.scratch / "bin/vesk.cfg"));

    // Every setting is moved away from what was stored; otherwise a load that did nothing would
    // pass.
    int other = 7;
    storage->Query(I_SET_BACKUPS, &other, 0);
    other = 1;
    storage->Query(I_SET_GENERATE_HEADER, &other, 0);
    other = 0;
    storage->Query(I_SET_GENERATE_SOURCE, &other, 0);
    storage->Query(I_SET_DEFAULT_EXTENSION, const_cast<char*>(".dat"), 0);
    display.SetMiniScale(original);
    LoadPreferences();

    // One variable serves all three queries, but a query that wrote nothing would still fail: it
    // would leave -1 where 3 is expected, then 3 for 0, then 0 for 1.
    int value = -1;
    storage->Query(I_GET_BACKUPS, &value, 0);
    EXPECT_EQ(value, 3);
    storage->Query(I_GET_GENERATE_HEADER, &value, 0);
    EXPECT_EQ(value, 0);
    storage->Query(I_GET_GENERATE_SOURCE, &value, 0);
    EXPECT_EQ(value, 1);
    const char* extension = nullptr;
    storage->Query(I_GET_DEFAULT_EXTENSION, &extension, 0);
    EXPECT_STREQ(extension, ".res");
    const UI_DISPLAY_METRICS::MINI_SCALE loaded = display.MiniScale();
    EXPECT_EQ(loaded.values[0], 2);
    EXPECT_EQ(loaded.values[1], 9);
    EXPECT_EQ(loaded.values[2], 3);
    EXPECT_EQ(loaded.values[3], 11);
    // The display gets its scale back and the stored file goes, so neither outlives this test.
    display.SetMiniScale(original);
    std::filesystem::remove(stored);
}

// Little-endian bytes as the stream primitives write them, built apart from them.
struct Bytes {
    std::vector<std::uint8_t> data;
    // Only the low 16 bits are kept, low byte first: 30000 (0x7530) becomes 30 75, and 0xFFFF
    // becomes FF FF, which is -1 when read as a signed number. Returning the object lets a record
    // be written as one chain.
    Bytes& U16(std::uint32_t v) {
        data.push_back(static_cast<std::uint8_t>(v & 0xFF));
        data.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
        return *this;
    }
    // A 16-bit length and then the characters, with no terminator: ".dat" becomes 04 00 2E 64 61
    // 74.
    Bytes& Str(const std::string& s) {
        U16(static_cast<std::uint32_t>(s.size()));
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
};

// Writes a preferences object of the given bytes into "vesk.cfg" in the working directory.
void WriteRawPreferences(const Bytes& bytes) {
    VSK_STORAGE storage("vesk.cfg", STORAGE_WRITE | STORAGE_CREATE);
    storage.MakeDirectory("~CONFIG");
    VSK_STORAGE_OBJECT object(&storage, "~CONFIG~DGN_WINDOW_EDITOR", 0,
                              STORAGE_WRITE | STORAGE_CREATE);
    // With no bytes the object is still created but stays empty, which is the "empty" case below.
    if (!bytes.data.empty())
        object.WriteBytes(bytes.data.data(), 1, static_cast<int>(bytes.data.size()));
    storage.Save(0);
}

// `read` is what ReadPreferences must return, and `miniScale` is what the preferences must hold
// afterwards, whether or not the read succeeded.
struct HOSTILE_CASE {
    const char* name;
    Bytes bytes;
    bool read;
    int miniScale[4];
};

TEST(DesignerPreferences, AHostileFileChangesNothingItShouldNot) {
    // The part the first four cases share: three numbers and the default extension. Each case
    // copies it and adds the scale as two pairs of numerator and denominator.
    const Bytes start = Bytes().U16(2).U16(1).U16(1).Str(".dat");
    // The pairs are judged one by one: 30000 over 0xFFFF is refused and leaves 1 over 10, while
    // the 1 over 9 after it is taken, and the read still succeeds. A record that ends early is
    // refused whole, so the 1 over 8 in the short one is not used.
    const std::vector<HOSTILE_CASE> cases = {
        {"whole", Bytes(start).U16(1).U16(8).U16(1).U16(12), true, {1, 8, 1, 12}},
        {"zero denominators are refused",
         Bytes(start).U16(1).U16(0).U16(1).U16(0),
         true,
         {1, 10, 1, 10}},
        {"huge and negative values are refused",
         Bytes(start).U16(30000).U16(0xFFFF).U16(1).U16(9),
         true,
         {1, 10, 1, 9}},
        {"short record", Bytes(start).U16(1).U16(8), false, {1, 10, 1, 10}},
        {"over-long extension",
         Bytes().U16(2).U16(1).U16(1).Str(std::string(300, 'x')),
         false,
         {1, 10, 1, 10}},
        {"empty", Bytes(), false, {1, 10, 1, 10}},
    };
    DesignerTempDir folder;
    // The preferences are written under a bare file name, so the process must be in the scratch
    // folder before the loop starts.
    WorkingDirectory cwd(folder.path);
    // The search path is shared by the whole process and is put back on the last line. The checks
    // in between are EXPECTs, which do not return early; an ASSERT here could leave it null for
    // later tests.
    UI_PATH* saved = UI_PATH::searchPath;
    UI_PATH::searchPath = nullptr;
    for (const HOSTILE_CASE& c : cases) {
        WriteRawPreferences(c.bytes);
        // A new object for each case, so that nothing read in one case can pass for a default in
        // the next.
        DGN_PREFERENCES preferences;
        EXPECT_EQ(ReadPreferences(preferences), c.read) << c.name;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(preferences.miniScale[i], c.miniScale[i]) << c.name << " " << i;
        // The short record begins with a backup count of 2, yet 0 must remain: values read before
        // the failure are not handed over.
        if (!c.read) {
            EXPECT_EQ(preferences.backups, 0) << c.name << ": unchanged";
        }
    }
    std::filesystem::remove("vesk.cfg");
    DGN_PREFERENCES missing;
    EXPECT_FALSE(ReadPreferences(missing)) << "a missing file is normal";
    UI_PATH::searchPath = saved;
}

} // namespace
