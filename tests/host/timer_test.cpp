// Host timers: the table's rules (restart, one firing per jump of the clock, order, the wrap of
// the clock), MSG_TIMER through the window system's queue as the clock is driven, the end of a
// window's timers with the window, and scripts whose `wait` steps the clock timer by timer.
#include "host/script_player.hpp"
#include "host/timer_table.hpp"
#include "tests/host/window_test_fixture.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace host::testing {
namespace {

using Fired = std::vector<std::pair<Handle, std::uint32_t>>;

// Keeps the order the timers were taken in, so comparing with an expected list checks which fires
// first as well as which fire.
Fired Ids(const std::vector<TimerTable::Timer>& timers) {
    Fired ids;
    for (const TimerTable::Timer& timer : timers) {
        ids.emplace_back(timer.window, timer.id);
    }
    return ids;
}

// The steps of a case share one table, and each taking moves the due times that the next step
// depends on. In the third case the taking at 130 makes (8, 2) due at 160 and (7, 1) at 230, not
// at 150 and 200 as a fixed beat from the start would.
TEST(TimerTableTest, TimersFallDueByTheirIntervalsOnlyOncePerTaking) {
    struct Step {
        std::uint32_t now;
        Fired due;
    };
    // In the wrap case the clock starts 16 ms before it returns to 0, so 30 ms later it reads 14
    // and 100 ms later 84. A plain comparison of clock values would take 14 as earlier than the
    // start.
    struct Case {
        const char* label;
        std::uint32_t start; // clock at the start of timers (7, 1) every 100 and (8, 2) every 30
        std::vector<Step> steps;
    } cases[] = {
        {"each at its interval, the one due first first",
         0,
         {{29, {}}, {30, {{8, 2}}}, {60, {{8, 2}}}, {100, {{8, 2}, {7, 1}}}}},
        {"a jump fires each once, the longest overdue first",
         0,
         {{1000, {{8, 2}, {7, 1}}}, {1029, {}}, {1030, {{8, 2}}}}},
        {"due again an interval after it was taken, however late",
         0,
         {{130, {{8, 2}, {7, 1}}}, {159, {}}, {160, {{8, 2}}}, {229, {{8, 2}}}, {230, {{7, 1}}}}},
        {"across the wrap of the clock",
         0xFFFFFFF0u,
         {{0xFFFFFFFFu, {}}, {14, {{8, 2}}}, {43, {}}, {84, {{8, 2}, {7, 1}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new table for each case, as due times left from one case would spoil the next.
        TimerTable table;
        ASSERT_TRUE(table.Start(7, 1, 100, c.start));
        ASSERT_TRUE(table.Start(8, 2, 30, c.start));
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.now);
            EXPECT_EQ(Ids(table.TakeDue(step.now)), step.due);
        }
    }
}

TEST(TimerTableTest, StartingAgainRestartsAndStoppingEnds) {
    TimerTable table;
    // Both refusals, of 0 and of one more than the maximum, must leave nothing behind, which the
    // empty answer of UntilNext shows.
    EXPECT_FALSE(table.Start(5, 1, 0, 0)) << "an interval of 0 would fire without end";
    EXPECT_FALSE(table.Start(5, 1, TimerTable::MAX_INTERVAL + 1, 0));
    EXPECT_EQ(table.UntilNext(0), std::nullopt);
    ASSERT_TRUE(table.Start(5, 1, 100, 0));
    ASSERT_TRUE(table.Start(5, 1, 40, 90)); // restarted: due at 130, not at 100
    // UntilNext answers the time left, not a clock time: 130 - 90 = 40.
    EXPECT_EQ(table.UntilNext(90), 40u);
    // 100 was the due time before the restart; a second entry for the same window and id would
    // fire here.
    EXPECT_TRUE(table.TakeDue(100).empty());
    EXPECT_EQ(Ids(table.TakeDue(130)), (Fired{{5, 1}}));
    // Timer (5, 1) still runs after being taken, so window 5 now has two timers and window 6 one
    // that shares the id 1. StopAll must go by window alone.
    ASSERT_TRUE(table.Start(5, 2, 10, 130));
    ASSERT_TRUE(table.Start(6, 1, 10, 130));
    table.StopAll(5);
    EXPECT_FALSE(table.IsRunning(5, 2));
    EXPECT_TRUE(table.Stop(6, 1));
    // Stop answers whether there was a timer to stop, so the second call for the same one is
    // false.
    EXPECT_FALSE(table.Stop(6, 1));
    // Also shows that (5, 1) went with StopAll, since a timer still running would give a time
    // here.
    EXPECT_EQ(table.UntilNext(200), std::nullopt);
    // The table is empty at this point, so exactly CAPACITY timers fit. Ids 0 to CAPACITY - 1 are
    // then in use: the next id needs a new entry and is refused, while id 3 reuses its own.
    for (std::uint32_t id = 0; id < TimerTable::CAPACITY; ++id) {
        ASSERT_TRUE(table.Start(9, id, 50, 0));
    }
    EXPECT_FALSE(table.Start(9, TimerTable::CAPACITY, 50, 0)) << "the table is bounded";
    EXPECT_TRUE(table.Start(9, 3, 20, 0)) << "a running timer can still be restarted";
}

class WindowTimerTest : public WindowTest {
protected:
    // Handles the messages that creating the window causes and then empties the log, so that tests
    // see just what they bring about themselves.
    void SetUp() override {
        window = Make(DESKTOP, 0, 0, 100, 100, 0x3366CC);
        Pump();
        messages_.clear();
    }
    // Advances the manual clock in steps of `step` ms up to `total`, handling what comes after
    // each; answers the clock times at which the window got MSG_TIMER with that id.
    std::vector<std::uint32_t> Drive(std::uint32_t total, std::uint32_t step, std::uint32_t id) {
        std::vector<std::uint32_t> times;
        // Times are as fine as `step`: a timer due between two steps is noted at the later one. A
        // `total` that is not a multiple of `step` is passed by the last step.
        for (std::uint32_t passed = 0; passed < total; passed += step) {
            system_.HostClock().Advance(step);
            // Without clearing the log here, a message from an earlier step would be counted again
            // with a later time.
            messages_.clear();
            Pump();
            for (const Logged& logged : Only(MSG_TIMER)) {
                if (logged.window == window && logged.param1 == id) {
                    times.push_back(system_.Now());
                }
            }
        }
        return times;
    }

    Handle window = NO_WINDOW;
};

TEST_F(WindowTimerTest, ATimerPostsMessagesAsTheClockPassesItsTimes) {
    EXPECT_FALSE(system_.StartTimer(window, 1, 0));
    EXPECT_FALSE(system_.StartTimer(0x7777, 1, 50)) << "no timer for a window that is not there";
    ASSERT_TRUE(system_.StartTimer(window, 1, 50));
    // A running timer that is not yet due does not count as work, so a loop may sleep until
    // NextTimerDue.
    EXPECT_TRUE(system_.IsIdle());
    // Unlike UntilNext of the table, this is a clock time, not a time left.
    EXPECT_EQ(system_.NextTimerDue(), system_.Now() + 50);
    EXPECT_EQ(Drive(200, 10, 1), (std::vector<std::uint32_t>{50, 100, 150, 200}));
    // A clock that jumps fires it once; it is then due a whole interval later.
    system_.HostClock().Advance(500);
    EXPECT_FALSE(system_.IsIdle()) << "a due timer is work waiting";
    messages_.clear();
    Pump();
    // The clock went from 200 to 700, past ten due times (250 to 700), yet one message comes. The
    // next is due at 750.
    EXPECT_EQ(Only(MSG_TIMER).size(), 1u);
    EXPECT_EQ(system_.NextTimerDue(), system_.Now() + 50);
    ASSERT_TRUE(system_.StopTimer(window, 1));
    EXPECT_TRUE(Drive(200, 10, 1).empty());
    EXPECT_FALSE(system_.StopTimer(window, 1));
}

TEST_F(WindowTimerTest, StoppingTakesBackAMessageAlreadyQueued) {
    ASSERT_TRUE(system_.StartTimer(window, 4, 20));
    ASSERT_TRUE(system_.StartTimer(window, 5, 20));
    // Both timers fall due at the same moment, so both messages are in the queue before either is
    // taken.
    system_.HostClock().Advance(20);
    Message message;
    // Peeking posts both due timers; the first is timer 4.
    ASSERT_TRUE(system_.PeekMessage(message, Removal::Keep));
    EXPECT_EQ(message.message, MSG_TIMER);
    EXPECT_EQ(message.param1, 4u);
    // Timer 4's message was only peeked at with Keep and is still queued; stopping has to remove
    // it as well as the timer.
    system_.StopTimer(window, 4);
    messages_.clear();
    // The clock has not moved since the peek and timer 5 is next due at 40, so its message here is
    // the one already queued.
    Pump();
    ASSERT_EQ(Only(MSG_TIMER).size(), 1u);
    EXPECT_EQ(Only(MSG_TIMER)[0].param1, 5u);
}

// `child` lies inside `window` and must lose its timer with it; `other` is a window of the desktop
// and must keep its own.
TEST_F(WindowTimerTest, TimersEndWithTheirWindowAndItsChildren) {
    const Handle child = Make(window, 10, 10, 20, 20, 0xFF0000);
    const Handle other = Make(DESKTOP, 150, 0, 50, 50, 0x00FF00);
    ASSERT_TRUE(system_.StartTimer(window, 1, 30));
    ASSERT_TRUE(system_.StartTimer(child, 1, 30));
    ASSERT_TRUE(system_.StartTimer(other, 1, 300));
    system_.HostClock().Advance(30);
    Message message;
    ASSERT_TRUE(system_.PeekMessage(message, Removal::Keep)); // both posted, not yet taken
    ASSERT_TRUE(system_.DestroyWindow(window));
    EXPECT_FALSE(system_.IsTimerRunning(window, 1));
    EXPECT_FALSE(system_.IsTimerRunning(child, 1));
    EXPECT_TRUE(system_.IsTimerRunning(other, 1));
    EXPECT_EQ(system_.NextTimerDue(), 300u) << "only the other window's timer is left";
    messages_.clear();
    Pump();
    // The clock reaches 330, past the 300 at which the other window's timer is due. The log is not
    // cleared between the two pumps, so a message left over from the destroyed windows would raise
    // the count above 1.
    system_.HostClock().Advance(300);
    Pump();
    ASSERT_EQ(Only(MSG_TIMER).size(), 1u);
    EXPECT_EQ(Only(MSG_TIMER)[0].window, other);
    // A handle reused by a later window does not inherit the old window's timers.
    const Handle later = Make(DESKTOP, 0, 0, 10, 10, 0);
    EXPECT_FALSE(system_.IsTimerRunning(later, 1));
}

// ---- the key repeat

class KeyRepeatTest : public WindowTimerTest {
protected:
    // Sends one key event through the ordinary input path and handles it at once, without moving
    // the clock. A key going up carries no character.
    void Key(std::uint8_t scanCode, bool up, std::uint32_t shift = SHIFT_NONE) {
        InputEvent event;
        event.kind = InputKind::Key;
        event.time = system_.Now();
        event.key.scanCode = scanCode;
        event.key.shift = shift;
        event.key.character = up ? 0 : LayoutCharacter(scanCode, shift);
        event.key.up = up;
        system_.InjectInput(event);
        Pump();
    }
    // Counts over the whole log, which neither Key nor Hold clears, so the numbers a test expects
    // add up from its start.
    int Repeats(Handle to) {
        int count = 0;
        for (const Logged& logged : Only(MSG_KEY)) {
            count += logged.window == to && (logged.param1 & KEY_REPEAT) != 0 ? 1 : 0;
        }
        return count;
    }
    // Moves in small steps and handles messages after each, because one long jump could merge
    // several repeats into one. The time is rounded up to a multiple of 5: Hold(12) moves the
    // clock by 15.
    void Hold(int milliseconds) {
        for (int passed = 0; passed < milliseconds; passed += 5) {
            system_.HostClock().Advance(5);
            Pump();
        }
    }
};

TEST_F(KeyRepeatTest, AHeldKeyRepeatsAfterTheDelayAtEveryIntervalUntilItGoesUp) {
    // Taken from the system values, so that the test does not depend on particular settings.
    const int delay = system_.QuerySystemValue(SystemValue::RepeatDelay);
    const int interval = system_.QuerySystemValue(SystemValue::RepeatInterval);
    system_.SetFocus(window);
    Key(SC_DOWN, false);
    Hold(delay - 5);
    EXPECT_EQ(Repeats(window), 0) << "not before the delay";
    Hold(5);
    EXPECT_EQ(Repeats(window), 1);
    // The first repeat came at the delay; three more intervals make four.
    Hold(3 * interval);
    EXPECT_EQ(Repeats(window), 4) << "then at every interval";
    // Shift pressed meanwhile: the repeats carry it; the modifier itself never repeats.
    Key(SC_SHIFT, false, SHIFT_SHIFT);
    Hold(interval);
    ASSERT_EQ(Repeats(window), 5);
    EXPECT_EQ(Only(MSG_KEY).back().param1 & SHIFT_MASK, SHIFT_SHIFT);
    Key(SC_DOWN, true, SHIFT_SHIFT);
    Hold(3 * delay);
    EXPECT_EQ(Repeats(window), 5) << "the key went up; Shift, still held, does not repeat";
    Key(SC_SHIFT, true);

    // The window it went down in loses the keys: the repeat is not for the next window.
    const Handle other = Make(DESKTOP, 150, 0, 50, 50, 0x00FF00);
    Key(SC_A, false);
    // The focus moves before the delay has passed, so no repeat of this key has come yet and the
    // count for `window` must stay at 5.
    system_.SetFocus(other);
    Hold(3 * delay);
    EXPECT_EQ(Repeats(window), 5);
    EXPECT_EQ(Repeats(other), 0);
    // The repeat has ended altogether; one that was merely held back from `other` would still have
    // a due time.
    EXPECT_EQ(system_.NextTimerDue(), std::nullopt);
    Key(SC_A, true);
}

// The key is never released, so if the host did the repeating, a due time would be pending once
// the messages are handled.
TEST(KeyRepeatBackendTest, ABackEndThatRepeatsKeysItselfGetsNoRepeatsOfTheHost) {
    struct Repeating : HeadlessBackend {
        bool RepeatsKeys() const override { return true; }
    };
    WindowSystem system(std::make_unique<Repeating>(), Size{100, 100});
    InputEvent down;
    down.kind = InputKind::Key;
    down.key.scanCode = SC_DOWN;
    system.InjectInput(down);
    Message message;
    // MSG_QUIT has to end the loop too, as it arrives when the back end has no more input.
    while (system.PeekMessage(message, Removal::Remove) && message.message != MSG_QUIT) {
        system.DispatchMessage(message);
    }
    EXPECT_EQ(system.NextTimerDue(), std::nullopt);
    EXPECT_FALSE(system.StartTimer(DESKTOP, 1, 10)) << "the desktop's timers are the host's";
}

// ---- scripts

TEST(ScriptWaitTest, WaitTakesMillisecondsFrom1To32767) {
    // 0 can stand for a refused line because it is itself outside the allowed range; the test for
    // it is also the expected result of parsing.
    struct Case {
        const char* line;
        int milliseconds; // 0: refused
    } cases[] = {
        {"wait 1", 1},     {"wait 32767", 32767}, {"wait 0", 0},   {"wait", 0},     {"wait -5", 0},
        {"wait 32768", 0}, {"wait \"5\"", 0},     {"wait 5 6", 0}, {"wait 5ms", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Script script;
        std::string error;
        const bool parsed = ParseScript(c.line, "s", script, &error);
        ASSERT_EQ(parsed, c.milliseconds != 0) << error;
        if (parsed) {
            ASSERT_EQ(script.commands.size(), 1u);
            EXPECT_EQ(script.commands[0].op, ScriptOp::Wait);
            EXPECT_EQ(script.commands[0].milliseconds, c.milliseconds);
        } else {
            // The forms refused share one message: out of range, missing, quoted, with a unit or
            // with a second number. Its start is the script's name, "s", and the line.
            EXPECT_EQ(error, "s:1: wait needs a number of milliseconds from 1 to 32767");
        }
    }
}

class ScriptWaitPlayTest : public WindowTimerTest {
protected:
    // Plays the script through the ordinary message loop, noting the clock at each MSG_TIMER.
    std::vector<std::uint32_t> Play(const char* source) {
        Script script;
        std::string error;
        EXPECT_TRUE(ParseScript(source, "wait.script", script, &error)) << error;
        // The player becomes the source of input, so a `wait` moves the clock while the loop below
        // asks for messages.
        system_.SetInputSource(std::make_unique<ScriptPlayer>(std::move(script)));
        std::vector<std::uint32_t> times;
        Message message;
        // Bounds the loop, so that a script that never ends fails the test instead of hanging it.
        int guard = 0;
        while (system_.GetMessage(message) && ++guard < 100000) {
            if (message.message == MSG_TIMER) {
                times.push_back(system_.Now());
            }
            system_.DispatchMessage(message);
        }
        EXPECT_LT(guard, 100000) << "the loop did not end";
        return times;
    }
};

TEST_F(ScriptWaitPlayTest, AWaitFiresEachTimerAtItsTimeAndEndsOnTime) {
    ASSERT_TRUE(system_.StartTimer(window, 1, 100));
    // The first wait ends at 450, halfway through an interval, and the timer keeps its beat: it
    // fires at 500, 50 ms into the second wait, which ends at 510. Moving the clock by a whole
    // wait at once would give one message per wait.
    const std::vector<std::uint32_t> times = Play("wait 450\nwait 60\n");
    EXPECT_EQ(times, (std::vector<std::uint32_t>{100, 200, 300, 400, 500}));
    EXPECT_EQ(system_.Now(), 510u);
}

// With no due time to stop at, the wait must still end at exactly 250 and post no timer message.
TEST_F(ScriptWaitPlayTest, AWaitWithoutTimersOnlyMovesTheClock) {
    const std::vector<std::uint32_t> times = Play("wait 250\n");
    EXPECT_TRUE(times.empty());
    EXPECT_EQ(system_.Now(), 250u);
}

} // namespace
} // namespace host::testing
