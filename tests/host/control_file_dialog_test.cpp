// The file dialog in a temporary directory, driven as a person would: typing a name, walking
// the list by keyboard into a subdirectory, double-clicking a file, changing the mask, and
// cancelling; plus the masks and the listing on their own.
#include "host/controls/controls.hpp"
#include "tests/host/control_entry_fixture.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include <unistd.h>

namespace host::testing {
namespace {

namespace fs = std::filesystem;

TEST(FileMaskTest, Wildcards) {
    struct Case {
        const char* name;
        const char* mask;
        bool matches;
    } cases[] = {
        {"a.txt", "*.txt", true},   {"a.txt", "*.dat", false},      {"a.txt", "?.txt", true},
        {"ab.txt", "?.txt", false}, {"a.txt", "*", true},           {"", "*", true},
        {"a.txt", "", true},        {"a.b.c", "*.c", true},         {"abc", "a*b*c", true},
        {"abc", "a*d", false},      {"x.dat", "*.txt;*.dat", true}, {"x.dat", ";", false},
        {"A.TXT", "*.txt", false}, // names compare as the file system spells them
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " " << c.mask;
    }
}

class FileDialogTest : public ControlTest {
protected:
    FileDialogTest() {
        RegisterStandardControls(system_);
        root = fs::temp_directory_path() /
               ("vesk-file-dialog-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "sub");
        for (const char* name : {"a.txt", "b.dat", "sub/c.txt"}) {
            std::ofstream(root / name) << "x";
        }
    }
    ~FileDialogTest() override {
        // The window system does not destroy its windows when it ends; the controls free
        // their state on MSG_DESTROY, so the test destroys what it made.
        for (Handle top : system_.QueryChildren(DESKTOP)) {
            system_.DestroyWindow(top);
        }
        std::error_code code;
        fs::remove_all(root, code);
    }

    FileDialogResult Run(FileDialogStyle style, const std::string& initial,
                         const std::string& source, bool mustExist = true) {
        Script script;
        std::string error;
        EXPECT_TRUE(ParseScript(source, "dialog.script", script, &error)) << error;
        system_.SetInputSource(std::make_unique<ScriptPlayer>(std::move(script)));
        FileDialogResult result =
            ShowFileDialog(system_, owner, {style, "Pick", initial, mustExist});
        system_.SetInputSource(nullptr);
        return result;
    }

    fs::path root;
};

TEST(FileListingTest, ParentThenDirectoriesThenMatchingFiles) {
    fs::path dir = fs::temp_directory_path() / ("vesk-listing-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "zdir");
    fs::create_directories(dir / "adir");
    // Hidden names (the working copy of an open file, a hidden folder) are not listed.
    fs::create_directories(dir / ".hidden");
    for (const char* name :
         {"b.txt", "a.txt", "c.dat", "we~ird\x01.txt", ".vsk-work-Ab12Cd", ".x.txt"}) {
        std::ofstream(dir / name) << "x";
    }
    std::vector<DirectoryEntry> entries;
    std::string error;
    ASSERT_TRUE(ListDirectory(dir.string(), "*.txt", entries, &error)) << error;
    std::vector<std::string> shown;
    for (const DirectoryEntry& e : entries) {
        shown.push_back(e.shown);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"[..]", "[adir]", "[zdir]", "a.txt", "b.txt",
                                               "we~ird?.txt"}));
    EXPECT_EQ(entries.back().name, "we~ird\x01.txt"); // chosen by its real bytes
    EXPECT_FALSE(ListDirectory((dir / "missing").string(), "*", entries, &error));
    EXPECT_NE(error.find("missing"), std::string::npos);
    ASSERT_TRUE(ListDirectory("/", "*", entries, &error));
    EXPECT_TRUE(entries.empty() || entries.front().name != "..");
    fs::remove_all(dir);
}

TEST_F(FileDialogTest, TypingANameChoosesIt) {
    FileDialogResult result =
        Run(FileDialogStyle::Open, root.string() + "/", "type \"a.txt\"\nkey Enter\n");
    EXPECT_TRUE(result.chosen);
    EXPECT_EQ(result.path, (root / "a.txt").string());
    EXPECT_TRUE(system_.IsEnabled(owner));
}

TEST_F(FileDialogTest, KeyboardIntoASubdirectoryWithAMask) {
    // The list holds [..], [sub], a.txt under *.txt; in sub: [..], c.txt.
    FileDialogResult result =
        Run(FileDialogStyle::Open, (root / "*.txt").string(),
            "key Tab\nkey Down\nkey Down\nkey Enter\nkey Down\nkey Down\nkey Enter\n");
    EXPECT_TRUE(result.chosen);
    EXPECT_EQ(result.path, (root / "sub" / "c.txt").string());
}

TEST_F(FileDialogTest, TypedMaskFiltersAndParentGoesUp) {
    // From sub: "..\n" goes up, "*.dat" narrows the list, then the only file is b.dat.
    FileDialogResult result = Run(FileDialogStyle::Open, (root / "sub").string(),
                                  "type \"..\"\nkey Enter\ntype \"*.dat\"\nkey Enter\nkey "
                                  "Tab\nkey End\nkey Enter\n");
    EXPECT_TRUE(result.chosen);
    EXPECT_EQ(result.path, (root / "b.dat").string());
}

TEST_F(FileDialogTest, DoubleClickOnAFileChoosesIt) {
    // Finds the dialog's list on the screen once it is up and double-clicks its third row.
    struct Clicker : InputSource {
        bool done = false;
        bool Step(WindowSystem& system) override {
            for (Handle top : system.QueryChildren(DESKTOP)) {
                Handle list = system.WindowFromId(system.WindowFromId(top, FID_CLIENT), 0x100);
                if (list == NO_WINDOW || done) {
                    continue;
                }
                const Font* font = ControlFont(system, list);
                int row = font->TextHeight() + 2;
                Point p = system.MapPoint(
                    list, DESKTOP, {20, system.QuerySize(list).height - 1 - (2 + 2 * row + 3)});
                for (InputKind kind : {InputKind::ButtonDown, InputKind::ButtonUp,
                                       InputKind::ButtonDown, InputKind::ButtonUp}) {
                    InputEvent event;
                    event.kind = kind;
                    event.position = {p.x, system.ScreenSize().height - 1 - p.y};
                    event.time = system.Now();
                    system.InjectInput(event);
                }
                done = true;
                return true;
            }
            return false;
        }
    };
    system_.SetInputSource(std::make_unique<Clicker>());
    FileDialogResult result =
        ShowFileDialog(system_, owner, {FileDialogStyle::Open, "", (root / "*.txt").string()});
    system_.SetInputSource(nullptr);
    EXPECT_TRUE(result.chosen);
    EXPECT_EQ(result.path, (root / "a.txt").string());
}

// Drives the dialog's list as a person does, one action a step once the dialog is up: each
// action gets the list's window.
struct ListDriver : InputSource {
    using Action = std::function<void(WindowSystem&, Handle list)>;
    std::vector<Action> actions;
    std::size_t next = 0;
    bool Step(WindowSystem& system) override {
        for (Handle top : system.QueryChildren(DESKTOP)) {
            Handle list = system.WindowFromId(system.WindowFromId(top, FID_CLIENT), 0x100);
            if (list != NO_WINDOW && next < actions.size()) {
                actions[next++](system, list);
                return true;
            }
        }
        return false;
    }
};

// Screen device point of a point of the list given from its top-left corner.
Point OnList(WindowSystem& system, Handle list, int x, int yFromTop) {
    Point p = system.MapPoint(list, DESKTOP, {x, system.QuerySize(list).height - 1 - yFromTop});
    return {p.x, system.ScreenSize().height - 1 - p.y};
}

void Press(WindowSystem& system, Point at, int clicks) {
    for (int i = 0; i < clicks; ++i) {
        for (InputKind kind : {InputKind::ButtonDown, InputKind::ButtonUp}) {
            InputEvent event;
            event.kind = kind;
            event.position = at;
            event.time = system.Now();
            system.InjectInput(event);
        }
    }
}

// Clicks (or double-clicks) the list's row `row` of those shown.
ListDriver::Action ClickRow(int row, int clicks) {
    return [=](WindowSystem& system, Handle list) {
        const int height = ControlFont(system, list)->TextHeight() + 2;
        Press(system, OnList(system, list, 20, 2 + row * height + height / 2), clicks);
    };
}

ListDriver::Action Type(std::string text) {
    return [=](WindowSystem& system, Handle) {
        for (char c : text) {
            const auto stroke = KeyForCharacter(static_cast<std::uint8_t>(c));
            ASSERT_TRUE(stroke.has_value());
            InputEvent event;
            event.kind = InputKind::Key;
            event.key = {stroke->scanCode, stroke->shift, static_cast<std::uint8_t>(c), false,
                         false};
            system.InjectInput(event);
            event.key.up = true;
            system.InjectInput(event);
        }
    };
}

ListDriver::Action Keys(std::uint8_t scanCode) {
    return [=](WindowSystem& system, Handle) {
        InputEvent event;
        event.kind = InputKind::Key;
        event.key.scanCode = scanCode;
        system.InjectInput(event);
        event.key.up = true;
        system.InjectInput(event);
    };
}

TEST_F(FileDialogTest, AfterDoubleClickingIntoAFolderTheTypedNameIsTaken) {
    auto driver = std::make_unique<ListDriver>();
    driver->actions = {ClickRow(1, 2), Type("c.txt"), Keys(SC_ENTER)}; // [..], [sub], a.txt
    system_.SetInputSource(std::move(driver));
    FileDialogResult result =
        ShowFileDialog(system_, owner, {FileDialogStyle::Open, "", (root / "*.txt").string()});
    system_.SetInputSource(nullptr);
    EXPECT_TRUE(result.chosen);
    EXPECT_EQ(result.path, (root / "sub" / "c.txt").string());
}

// A folder of more files than the list shows: its bar and the wheel move the rows, and a click
// then picks the row under the pointer.
TEST_F(FileDialogTest, TheListScrollsByItsBarAndByTheWheel) {
    char name[16];
    for (int i = 0; i < 40; ++i) {
        std::snprintf(name, sizeof name, "f%02d.txt", i);
        std::ofstream(root / name) << "x";
    }
    // The rows: [..], [sub], a.txt, f00.txt, f01.txt, ...
    const ListDriver::Action wheelDown = [](WindowSystem& system, Handle list) {
        InputEvent event;
        event.kind = InputKind::Wheel;
        event.position = OnList(system, list, 20, 20);
        event.wheel = -2; // towards the person: the rows below come into view
        system.InjectInput(event);
    };
    const ListDriver::Action barDown = [](WindowSystem& system, Handle list) {
        Handle bar = NO_WINDOW;
        for (Handle child : system.QueryChildren(list)) {
            bar = child;
        }
        ASSERT_NE(bar, NO_WINDOW) << "the list has its scroll bar";
        const Size size = system.QuerySize(bar);
        Point arrow = system.MapPoint(bar, DESKTOP, {size.width / 2, 3}); // its down arrow
        Press(system, {arrow.x, system.ScreenSize().height - 1 - arrow.y}, 1);
    };
    const ListDriver::Action wheelUp = [](WindowSystem& system, Handle list) {
        InputEvent event;
        event.kind = InputKind::Wheel;
        event.position = OnList(system, list, 20, 20);
        event.wheel = 1;
        system.InjectInput(event);
    };
    struct CASE {
        std::vector<ListDriver::Action> scrolls;
        const char* chosen;
    } cases[] = {
        {{wheelDown}, "f03.txt"},
        {{barDown, barDown, barDown, barDown}, "f01.txt"},
        {{wheelDown, wheelDown, wheelUp}, "f06.txt"},
        {{wheelUp}, "a.txt"}, // at the top already: the rows stay
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.chosen);
        auto driver = std::make_unique<ListDriver>();
        driver->actions = c.scrolls;
        driver->actions.push_back(ClickRow(c.chosen[0] == 'a' ? 2 : 0, 1));
        driver->actions.push_back(Keys(SC_ENTER));
        system_.SetInputSource(std::move(driver));
        FileDialogResult result =
            ShowFileDialog(system_, owner, {FileDialogStyle::Open, "", (root / "*.txt").string()});
        system_.SetInputSource(nullptr);
        EXPECT_TRUE(result.chosen);
        EXPECT_EQ(result.path, (root / c.chosen).string());
    }
}

// A caller's help: F1 (wherever the focus is) and the Help button ask for it while the dialog
// waits, and the dialog goes on afterwards.
TEST_F(FileDialogTest, F1AndTheHelpButtonAskTheCallersHelp) {
    int asked = 0;
    const ListDriver::Action helpButton = [](WindowSystem& system, Handle list) {
        Handle help = system.WindowFromId(system.QueryParent(list), 3);
        ASSERT_NE(help, NO_WINDOW) << "the dialog has its Help button";
        const Size size = system.QuerySize(help);
        Point middle = system.MapPoint(help, DESKTOP, {size.width / 2, size.height / 2});
        Press(system, {middle.x, system.ScreenSize().height - 1 - middle.y}, 1);
    };
    auto driver = std::make_unique<ListDriver>();
    driver->actions = {Keys(SC_F1),  Keys(SC_TAB),  Keys(SC_F1),   helpButton,
                       Keys(SC_TAB), Type("a.txt"), Keys(SC_ENTER)};
    system_.SetInputSource(std::move(driver));
    FileDialogResult result = ShowFileDialog(
        system_, owner, {FileDialogStyle::Open, "", root.string() + "/"}, [&] { ++asked; });
    system_.SetInputSource(nullptr);
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(result.chosen);
}

TEST_F(FileDialogTest, OpenRefusesAMissingFileSaveAsTakesANewName) {
    int beeps = headless_->Beeps();
    FileDialogResult open = Run(FileDialogStyle::Open, root.string() + "/",
                                "type \"new.txt\"\nkey Enter\nkey Escape\n");
    EXPECT_FALSE(open.chosen);
    EXPECT_EQ(headless_->Beeps(), beeps + 1);
    FileDialogResult save =
        Run(FileDialogStyle::SaveAs, (root / "new.txt").string(), "key Enter\n");
    EXPECT_TRUE(save.chosen);
    EXPECT_EQ(save.path, (root / "new.txt").string());
    EXPECT_FALSE(fs::exists(root / "new.txt")); // writing it is the caller's business
}

TEST_F(FileDialogTest, OpenTakesAMissingNameWhenTheCallerChecksItAndALongPath) {
    // The caller adds the extension and checks the name itself.
    FileDialogResult open = Run(FileDialogStyle::Open, root.string() + "/",
                                "type \"demo\"\nkey Enter\n", /*mustExist=*/false);
    EXPECT_TRUE(open.chosen);
    EXPECT_EQ(open.path, (root / "demo").string());
    // A name far longer than a short field would take arrives whole.
    const std::string longName(200, 'n');
    FileDialogResult save =
        Run(FileDialogStyle::SaveAs, root.string() + "/", "type \"" + longName + "\"\nkey Enter\n");
    EXPECT_TRUE(save.chosen);
    EXPECT_EQ(save.path, (root / longName).string());
}

TEST_F(FileDialogTest, EscapeAndClosingCancel) {
    EXPECT_FALSE(Run(FileDialogStyle::Open, root.string(), "type \"a.txt\"\nkey Escape\n").chosen);
    EXPECT_FALSE(Run(FileDialogStyle::SaveAs, root.string(), "key F4 alt\n").chosen);
    // Input running out ends the dialog too, and the quit is kept for the caller.
    EXPECT_FALSE(Run(FileDialogStyle::Open, root.string(), "").chosen);
    Message message;
    EXPECT_FALSE(system_.GetMessage(message));
}

} // namespace
} // namespace host::testing
