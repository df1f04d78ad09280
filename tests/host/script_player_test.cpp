// Playing event scripts into the window system: the input each command makes, checks of the
// screen, screenshots, errors, and the end of a finished script.
#include "host/raster/png.hpp"
#include "host/script_player.hpp"
#include "tests/host/window_test_fixture.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace host::testing {
namespace {

// Feeds scripts to the window system as its input source and checks what reaches a window. Play
// parses the text, installs a ScriptPlayer and runs the message loop until quit; the tests then
// read the logged messages, the player's state, the screen and exitCode. SetUp gives the window
// the focus, lets the messages from that drain and clears the log last, so what is logged
// afterwards comes from the script. Script points count rows from the top of the 200-row screen,
// while messages count from the bottom, so row y arrives as 199 - y.
class ScriptPlayerTest : public WindowTest {
protected:
    void SetUp() override {
        // Screen (device) rows 100..199 are `window` (bottom-left at the desktop's 0, 0).
        window = Make(DESKTOP, 0, 0, 160, 100, 0x3366CC);
        system_.SetFocus(window);
        Pump();
        messages_.clear();
    }

    // Plays a script through the ordinary message loop; answers the exit code of the quit.
    ScriptPlayer* Play(const char* source) {
        Script script;
        std::string error;
        EXPECT_TRUE(ParseScript(source, "test.script", script, &error)) << error;
        auto player = std::make_unique<ScriptPlayer>(std::move(script));
        // Taken before the move below empties `player`. The pointer is good only while the window
        // system keeps this source, so use it before the next Play.
        ScriptPlayer* raw = player.get();
        system_.SetInputSource(std::move(player));
        Message message;
        int guard = 0;
        // The guard counts only messages that were fetched, so a loop that ends by quit leaves it
        // below 100000, and one that hits the cap fails the check below instead of hanging.
        while (system_.GetMessage(message) && ++guard < 100000) {
            system_.DispatchMessage(message);
        }
        EXPECT_LT(guard, 100000) << "the loop did not end";
        // GetMessage answered false for the quit message, whose param1 carries the exit code.
        exitCode = static_cast<int>(message.param1);
        return raw;
    }

    // Keeps the logged order and repeats, so a test can compare a whole run of messages and not
    // just their number.
    std::vector<std::uint32_t> Sequence(bool (*keep)(std::uint32_t)) const {
        std::vector<std::uint32_t> result;
        for (const Logged& logged : messages_) {
            if (keep(logged.message)) {
                result.push_back(logged.message);
            }
        }
        return result;
    }

    Handle window = NO_WINDOW;
    // Neither 0 nor 1, so a test cannot pass on a code that Play did not set.
    int exitCode = -1;
};

bool IsButton(std::uint32_t m) {
    return IsButtonMessage(m);
}

TEST_F(ScriptPlayerTest, ClicksLandInTheWindowUnderThePointAsAPersonSeesIt) {
    // The first two clicks hit the same point one after the other, the case in which they could be
    // taken for a double click.
    ScriptPlayer* player = Play("click 10 190\nclick 10 190\nclick 20 150 double\n");
    EXPECT_TRUE(player->Finished());
    EXPECT_FALSE(player->Failed());
    EXPECT_EQ(exitCode, 0);
    // Two separate clicks never merge; `double` makes one.
    EXPECT_EQ(Sequence(IsButton),
              (std::vector<std::uint32_t>{MSG_BUTTON1_DOWN, MSG_BUTTON1_UP, MSG_BUTTON1_DOWN,
                                          MSG_BUTTON1_UP, MSG_BUTTON1_DOWN, MSG_BUTTON1_UP,
                                          MSG_BUTTON1_DOUBLE_CLICK, MSG_BUTTON1_UP}));
    // Screen row 190 of a 200-row screen is window row 9 (bottom-left origin).
    EXPECT_EQ(UnpackPoint(Only(MSG_BUTTON1_DOWN)[0].param1), (Point{10, 9}));
    EXPECT_EQ(Only(MSG_BUTTON1_DOWN)[0].window, window);
}

TEST_F(ScriptPlayerTest, KeysPressTheirModifiersAroundThem) {
    Play("key F4 alt ctrl\n");
    std::vector<KeyInfo> keys;
    for (const Logged& logged : Only(MSG_KEY)) {
        keys.push_back(UnpackKey(logged.param1, logged.param2));
    }
    const std::uint32_t both = SHIFT_CONTROL | SHIFT_ALT;
    // Control goes down before Alt although the script names Alt first, and they come up in
    // reverse order. Each state already includes a modifier going down and no longer includes one
    // coming up: Alt down shows both, Alt up shows Control alone.
    const std::vector<KeyInfo> expected = {{SC_CONTROL, SHIFT_CONTROL, 0, false, false},
                                           {SC_ALT, both, 0, false, false},
                                           {SC_F4, both, 0, false, false},
                                           {SC_F4, both, 0, true, false},
                                           {SC_ALT, SHIFT_CONTROL, 0, true, false},
                                           {SC_CONTROL, SHIFT_NONE, 0, true, false}};
    EXPECT_EQ(keys, expected);
}

TEST_F(ScriptPlayerTest, TypedTextArrivesAsKeysAndCharactersIn850) {
    Play("type \"aB\xC3\xA9\"\n"); // "aBé"
    std::string typed;
    std::vector<std::uint8_t> scanCodes;
    for (const Logged& logged : Only(MSG_KEY)) {
        KeyInfo key = UnpackKey(logged.param1, logged.param2);
        // Leaves out releases and presses that carry no character, so each typed character is
        // counted once.
        if (!key.up && key.character != 0) {
            typed.push_back(static_cast<char>(key.character));
            scanCodes.push_back(key.scanCode);
        }
    }
    EXPECT_EQ(typed, "aB\x82");
    // The capital has the scan code of its key, SC_B. The accented letter arrives as a character
    // with SC_NONE.
    EXPECT_EQ(scanCodes, (std::vector<std::uint8_t>{SC_A, SC_B, SC_NONE}));
}

TEST_F(ScriptPlayerTest, ARightDragMovesInStepsAndBeginsADrag) {
    Play("drag 10 150 100 150 right\n");
    std::vector<Logged> moves = Only(MSG_MOUSE_MOVE);
    // Makes sure moves[1] exists, and that the drag did not jump from start to end.
    ASSERT_GE(moves.size(), 3u);
    // Row 150 from the top is row 49 from the bottom: 199 - 150.
    EXPECT_EQ(UnpackPoint(moves.back().param1), (Point{100, 49}));
    // The second move must already report button 2 as held, and no other button.
    EXPECT_EQ(moves[1].param2 & MOUSE_HELD_MASK, MOUSE_BUTTON2_HELD);
    EXPECT_EQ(Only(MSG_BUTTON2_DOWN).size(), 1u);
    EXPECT_EQ(Only(MSG_BUTTON2_UP).size(), 1u);
    EXPECT_EQ(Only(MSG_BEGIN_DRAG).size(), 1u);
}

// What the window heard of keys and the mouse, in order: for moves the held buttons and shift
// state they carried, for buttons the shift state, for keys the key and whether it went up.
struct Heard {
    std::uint32_t message;
    std::uint32_t detail;
    friend bool operator==(const Heard&, const Heard&) = default;
};
std::vector<Heard> KeysAndMouse(const std::vector<Logged>& logged) {
    std::vector<Heard> heard;
    for (const Logged& entry : logged) {
        if (entry.message == MSG_KEY) {
            const KeyInfo key = UnpackKey(entry.param1, entry.param2);
            heard.push_back({MSG_KEY, key.scanCode | (key.up ? 0x100u : 0u)});
        } else if (entry.message == MSG_MOUSE_MOVE) {
            heard.push_back({entry.message, static_cast<std::uint32_t>(entry.param2)});
        } else if (IsMouseMessage(entry.message)) {
            heard.push_back({entry.message, static_cast<std::uint32_t>(entry.param2) & SHIFT_MASK});
        }
    }
    return heard;
}

// A press holds its button and its modifiers across moves and other commands until its
// release; the modifier keys go down first and up last.
TEST_F(ScriptPlayerTest, PressMoveAndReleaseHoldTheButtonAndTheModifiers) {
    ScriptPlayer* player =
        Play("press 10 150 ctrl\nmove 40 150\nwait-idle\nexpect-pixel 5 150 3366CC\n"
             "release 60 150\nmove 70 150\n");
    ASSERT_FALSE(player->Failed()) << player->Error();
    const std::uint32_t held = std::uint32_t{MOUSE_BUTTON1_HELD} | SHIFT_CONTROL;
    const std::vector<Heard> expected = {
        {MSG_KEY, SC_CONTROL},
        {MSG_MOUSE_MOVE, SHIFT_CONTROL},
        {MSG_BUTTON1_DOWN, SHIFT_CONTROL},
        {MSG_MOUSE_MOVE, held},
        {MSG_MOUSE_MOVE, held},
        {MSG_BUTTON1_UP, SHIFT_CONTROL},
        {MSG_KEY, SC_CONTROL | 0x100u},
        {MSG_MOUSE_MOVE, SHIFT_NONE},
    };
    EXPECT_EQ(KeysAndMouse(messages_), expected);
    EXPECT_EQ(UnpackPoint(Only(MSG_BUTTON1_UP)[0].param1), (Point{60, 49}));
}

// Modifiers of a click or a drag are held around it; a release that lands where the pointer
// already is makes no move of its own.
TEST_F(ScriptPlayerTest, ClicksAndDragsCarryTheirModifiers) {
    Play("click 10 150 shift alt\npress 20 150 right\nrelease 20 150 right\n");
    const std::uint32_t both = SHIFT_SHIFT | SHIFT_ALT;
    const std::vector<Heard> expected = {
        {MSG_KEY, SC_ALT},
        {MSG_KEY, SC_SHIFT},
        {MSG_MOUSE_MOVE, both},
        {MSG_BUTTON1_DOWN, both},
        {MSG_BUTTON1_UP, both},
        {MSG_KEY, SC_SHIFT | 0x100u},
        {MSG_KEY, SC_ALT | 0x100u},
        {MSG_MOUSE_MOVE, SHIFT_NONE},
        {MSG_BUTTON2_DOWN, SHIFT_NONE},
        {MSG_BUTTON2_UP, SHIFT_NONE},
    };
    EXPECT_EQ(KeysAndMouse(messages_), expected);
}

TEST_F(ScriptPlayerTest, ExpectPixelChecksTheSettledScreen) {
    // Row 150 lies in the window and matches its colour. Row 5 is above the window, on the
    // desktop, so the second check fails and the move must not be played.
    ScriptPlayer* player = Play("expect-pixel 5 150 3366CC\nexpect-pixel 5 5 0000FF\nmove 1 1\n");
    EXPECT_TRUE(player->Failed());
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(player->Played(), 2u); // it stopped at the failing line
    char expected[96];
    // The found colour is read from the screen, so the test does not depend on what the desktop
    // looks like there.
    std::snprintf(expected, sizeof expected,
                  "test.script:2: expect-pixel 5 5: expected 0000FF, found %06X",
                  static_cast<unsigned>(system_.Screen().Pixel(5, 5)));
    EXPECT_EQ(player->Error(), expected);
    EXPECT_TRUE(Only(MSG_MOUSE_MOVE).empty());
}

TEST_F(ScriptPlayerTest, PointsOffTheScreenStopTheScript) {
    // Columns run from 0 to 319, so 320 is the first one outside. The parser accepts it, as its
    // own limit is 32767; the real screen size is checked during play.
    ScriptPlayer* player = Play("# start\nclick 320 10\n");
    EXPECT_EQ(player->Error(), "test.script:2: point 320 10 is outside the 320x200 screen");
    EXPECT_EQ(exitCode, 1);
}

TEST_F(ScriptPlayerTest, ScreenshotsWriteWhatTheScreenHolds) {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("script_player_" + std::to_string(::getpid()) + ".png"))
                           .string();
    // The path is quoted because a temporary directory may have blanks in its name.
    std::string source = "click 20 150\nscreenshot \"" + path + "\"\n";
    ScriptPlayer* player = Play(source.c_str());
    ASSERT_FALSE(player->Failed()) << player->Error();
    Framebuffer read;
    std::string error;
    ASSERT_TRUE(ReadPng(path, &read, &error)) << error;
    // The screenshot is the script's last command, so the screen is expected to be still as it was
    // written.
    EXPECT_EQ(read, system_.Screen());
    std::filesystem::remove(path);
    // A second script on the same window system; `player` is not used after this.
    ScriptPlayer* failing = Play("screenshot /nonexistent/dir/shot.png\n");
    EXPECT_EQ(failing->Error().rfind("test.script:1: screenshot: ", 0), 0u) << failing->Error();
}

TEST_F(ScriptPlayerTest, AFinishedScriptEndsTheBlockingGetWithQuit) {
    ScriptPlayer* player = Play("move 5 5\nwait-idle\n");
    EXPECT_TRUE(player->Finished());
    EXPECT_EQ(exitCode, 0);
    // And it stays that way: nothing more will come.
    Message message;
    EXPECT_FALSE(system_.GetMessage(message));
    EXPECT_EQ(message.message, MSG_QUIT);
}

} // namespace
} // namespace host::testing
