// The tracking loop on the headless screen, driven by event scripts as a person drives it: a
// press on a field that is a host control starts a move whose exclusive-or outline follows the
// pointer over that control; paints, quits, commands and the deletion of the field meanwhile.
#include "framework/display_outline.hpp"
#include "framework/event_manager.hpp"
#include "framework/host_display.hpp"
#include "framework/system_window.hpp"
#include "framework/tracking_loop.hpp"
#include "framework/window_manager.hpp"

#include "host/backend/headless.hpp"
#include "host/controls/entry_field.hpp"
#include "host/raster/png.hpp"
#include "host/script_player.hpp"
#include "host/window_system.hpp"

#include "tests/framework/framework_test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 240;
// A command of the kind the loop holds back, and one of the kind it passes to the manager.
constexpr EVENT_TYPE DELETE_COMMAND = 6204;
constexpr EVENT_TYPE PASSED_ON = 10001;

// The outline of a region moved by the pointer's way since the press, drawn on the parent's
// window; a release accepts, Esc cancels. `onMove` runs at every move (tests put events or
// invalidate windows there).
class MOVE_LOOP : public UI_TRACKING_LOOP {
public:
    MOVE_LOOP(UI_WINDOW_OBJECT* object, const UI_EVENT& press)
        : UI_TRACKING_LOOP(object), start_(press.point), region_(object->actualRegion),
          outline_(UI_WINDOW_OBJECT::screenDisplay, DrawingWindow(object->parentObject)) {
        CaptureMouse(DrawingWindow(object));
        FollowWith(&outline_);
        ShowPointer(DM_MOVE);
        outline_.MoveTo(region_);
    }
    std::function<void()> onMove;
    std::function<void()> onRelease;
    std::vector<EVENT_TYPE> inputs; // the logical events Input saw
    UI_REGION shown;                // where the outline was last put
    bool passKeys = false;          // keys that are no command go to the window manager
    bool putBackRelease = false;    // the release is left for the main loop

protected:
    TRACK_STEP Input(const UI_EVENT& event, EVENT_TYPE logical) override {
        inputs.push_back(logical);
        if (passKeys && event.message == host::MSG_KEY && logical == EV_SYSTEM) {
            PassOn(event);
            return TRACK_STEP::CONTINUE;
        }
        if (logical == EV_END_SELECT && putBackRelease)
            PutBack(event);
        if (logical == EV_END_SELECT) {
            if (onRelease)
                onRelease();
            return TRACK_STEP::ACCEPT;
        }
        if (logical == EV_CANCEL)
            return TRACK_STEP::CANCEL;
        if (logical == EV_CONTINUE_SELECT) {
            const int dx = event.point.x - start_.x;
            const int dy = event.point.y - start_.y;
            shown = {region_.left + dx, region_.top + dy, region_.right + dx, region_.bottom + dy};
            outline_.MoveTo(shown);
            if (onMove)
                onMove();
        }
        return TRACK_STEP::CONTINUE;
    }

private:
    UI_EVENT::POINT start_;
    UI_REGION region_;
    UI_XOR_OUTLINE outline_;
};

// A field whose host window is an entry field; a press on it runs a MOVE_LOOP.
class FIELD : public UI_WINDOW_OBJECT {
public:
    FIELD(int left, int top, int width) : UI_WINDOW_OBJECT(left, top, width, 1, 0, 0) {}
    const char* TypeName() const override { return "TEST_FIELD"; }
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override {
        if (event.type == EV_CREATE_SYSTEM_WINDOW) {
            CreateSystemWindow(this, "TEST_FIELD", host::ENTRY_FIELD_CLASS.data(), nullptr,
                               "a field");
            return event.type;
        }
        if (event.type == EV_SYSTEM && event.message == host::MSG_BUTTON1_DOWN && onPress &&
            *onPress) {
            (*onPress)(event);
            return event.type; // this may be gone now
        }
        return UI_WINDOW_OBJECT::HandleEvent(event);
    }
    // Kept by the test, so that it outlives the field.
    std::function<void(const UI_EVENT&)>* onPress = nullptr;
};

// A window that records the events it gets and deletes its field on PASSED_ON.
class WINDOW : public UIW_WINDOW {
public:
    WINDOW() : UIW_WINDOW(2, 2, 30, 8) {}
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override {
        got.push_back(event.type);
        if (event.type == PASSED_ON && field) {
            SubtractObject(field);
            delete field;
            field = nullptr;
            return event.type;
        }
        return UIW_WINDOW::HandleEvent(event);
    }
    FIELD* field = nullptr;
    std::vector<EVENT_TYPE> got;
};

class TrackingLoopTest : public ::testing::Test {
protected:
    TrackingLoopTest()
        : system_(std::make_unique<host::HeadlessBackend>(),
                  host::Size{SCREEN_WIDTH, SCREEN_HEIGHT}),
          display_(&system_), events_(&display_), manager_(&display_, &events_) {
        host::RegisterEntryFieldClass(system_);
        window_ = new WINDOW;
        window_->field = new FIELD(2, 2, 14);
        window_->field->onPress = &onPress_;
        window_->AddObject(window_->field);
        manager_.AddObject(window_);
        Settle();
        client_ = DrawingWindow(window_);
    }

    // Hands out what the host has until it is idle, as the main loop does.
    void Settle() {
        UI_EVENT event;
        while (!system_.IsIdle() && events_.Get(event, Q_NO_BLOCK) == 0)
            manager_.HandleEvent(event);
    }
    // Plays a script through the main loop until the program leaves; answers the player.
    host::ScriptPlayer* Play(const std::string& source) {
        host::Script script;
        std::string error;
        EXPECT_TRUE(host::ParseScript(source, "drag.script", script, &error)) << error;
        auto player = std::make_unique<host::ScriptPlayer>(std::move(script));
        host::ScriptPlayer* raw = player.get();
        system_.SetInputSource(std::move(player));
        UI_EVENT event;
        int guard = 0;
        while (events_.Get(event, 0) == 0 && ++guard < 100000)
            if (manager_.HandleEvent(event) == EV_EXIT)
                break;
        EXPECT_LT(guard, 100000) << "the main loop did not end";
        return raw;
    }
    // Runs a MOVE_LOOP from every press on the field.
    void TrackPresses(std::function<void(MOVE_LOOP&)> prepare = nullptr) {
        onPress_ = [this, prepare](const UI_EVENT& press) {
            MOVE_LOOP loop(window_->field, press);
            if (prepare)
                prepare(loop);
            ends.push_back(loop.Run());
            paintPendingAtEnd = window_->field && system_.NeedsPaint(window_->field->systemHandle);
            inputs = loop.inputs;
            shown = loop.shown;
            captureAfter = system_.QueryCapture();
        };
    }
    // The screen point of a point of the client window (library coordinates).
    host::Point OnScreen(int x, int y) const {
        const host::Size size = system_.QuerySize(client_);
        const host::Point desktop =
            system_.MapPoint(client_, host::DESKTOP, host::Point{x, size.height - 1 - y});
        return {desktop.x, SCREEN_HEIGHT - 1 - desktop.y};
    }
    std::string Point(int x, int y) const {
        const host::Point p = OnScreen(x, y);
        return std::to_string(p.x) + " " + std::to_string(p.y);
    }
    host::Framebuffer Read(const std::string& path) const {
        host::Framebuffer picture;
        std::string error;
        EXPECT_TRUE(host::ReadPng(path, &picture, &error)) << error;
        return picture;
    }

    host::WindowSystem system_;
    UI_HOST_DISPLAY display_;
    UI_EVENT_MANAGER events_;
    UI_WINDOW_MANAGER manager_;
    WINDOW* window_ = nullptr;
    host::Handle client_ = host::NO_WINDOW;
    FrameworkTempDir dir_;
    std::function<void(const UI_EVENT&)> onPress_;

    std::vector<TRACK_END> ends;
    std::vector<EVENT_TYPE> inputs;
    std::vector<EVENT_TYPE> got;
    UI_REGION shown;
    host::Handle captureAfter = host::NO_WINDOW;
    bool paintPendingAtEnd = false;
};

// The acceptance case: press, move, move and release over a field that is a host control.
// Mid-drag the outline shows over the control (every pixel of the frame inverted, nothing else
// touched), paints the moves cause are dispatched meanwhile, and after the release the screen
// is as it was and the script has finished.
TEST_F(TrackingLoopTest, ScriptedDragDrawsTheOutlineOverAHostControlAndErasesIt) {
    int painted = 0;
    TrackPresses([&](MOVE_LOOP& loop) {
        // Each move leaves the field to be repainted: paints are pending all through the drag.
        loop.onMove = [&] {
            system_.Invalidate(window_->field->systemHandle);
            ++painted;
        };
        // And the release leaves it to be repainted too: the loop ends with a paint pending.
        loop.onRelease = [&] { system_.Invalidate(window_->field->systemHandle); };
    });
    const UI_REGION field = window_->field->actualRegion;
    const int x = (field.left + field.right) / 2;
    const int y = (field.top + field.bottom) / 2;
    const std::string before = dir_ / "before.png";
    const std::string middle = dir_ / "middle.png";
    const std::string after = dir_ / "after.png";
    host::ScriptPlayer* player =
        Play("screenshot \"" + before + "\"\npress " + Point(x, y) + "\nmove " + Point(x + 4, y) +
             "\nmove " + Point(x + 7, y + 3) + "\nscreenshot \"" + middle + "\"\nrelease " +
             Point(x + 7, y + 3) + "\nscreenshot \"" + after + "\"\n");
    EXPECT_TRUE(player->Finished());
    EXPECT_FALSE(player->Failed()) << player->Error();
    ASSERT_EQ(ends, std::vector<TRACK_END>{TRACK_END::ACCEPTED});
    EXPECT_GE(painted, 2);
    EXPECT_TRUE(paintPendingAtEnd);
    EXPECT_EQ(captureAfter, host::NO_WINDOW);

    const host::Framebuffer start = Read(before);
    const host::Framebuffer drag = Read(middle);
    const host::Framebuffer end = Read(after);
    const UI_REGION expected = {field.left + 7, field.top + 3, field.right + 7, field.bottom + 3};
    EXPECT_EQ(shown, expected);
    int overControl = 0;
    for (int cy = expected.top - 2; cy <= expected.bottom + 2; ++cy)
        for (int cx = expected.left - 2; cx <= expected.right + 2; ++cx) {
            const host::Point p = OnScreen(cx, cy);
            const bool onFrame = (cx == expected.left || cx == expected.right) ||
                                 (cy == expected.top || cy == expected.bottom);
            const bool inside = cx >= expected.left && cx <= expected.right && cy >= expected.top &&
                                cy <= expected.bottom;
            const host::Color was = start.Pixel(p.x, p.y);
            if (onFrame && inside) {
                EXPECT_EQ(drag.Pixel(p.x, p.y), was ^ 0xFFFFFFu) << cx << "," << cy;
                if (cx <= field.right && cy <= field.bottom)
                    ++overControl;
            } else {
                EXPECT_EQ(drag.Pixel(p.x, p.y), was) << cx << "," << cy;
            }
        }
    EXPECT_GT(overControl, 10); // the frame crossed the control
    EXPECT_EQ(end, start);
}

// A script that ends while the button is held gives the loop a quit: the loop ends and the
// quit is back in the queue for the main loop, which leaves.
TEST_F(TrackingLoopTest, AQuitEndsTheLoopAndIsPutBack) {
    TrackPresses();
    const UI_REGION field = window_->field->actualRegion;
    host::ScriptPlayer* player = Play("press " + Point(field.left + 3, field.top + 3) + "\nmove " +
                                      Point(field.left + 20, field.top + 3) + "\n");
    EXPECT_TRUE(player->Finished());
    EXPECT_EQ(ends, std::vector<TRACK_END>{TRACK_END::LEFT});
    // The main loop left on that same quit (Play returned), and the capture is given back.
    EXPECT_EQ(captureAfter, host::NO_WINDOW);
}

// EV_EXIT put in the queue ends the loop too, and stays for the main loop.
TEST_F(TrackingLoopTest, AnExitEndsTheLoopAndIsPutBack) {
    TrackPresses(
        [&](MOVE_LOOP& loop) { loop.onMove = [&] { events_.Put(UI_EVENT(EV_EXIT), Q_END); }; });
    const UI_REGION field = window_->field->actualRegion;
    Play("press " + Point(field.left + 3, field.top + 3) + "\nmove " +
         Point(field.left + 9, field.top + 3) + "\nrelease " +
         Point(field.left + 9, field.top + 3) + "\n");
    EXPECT_EQ(ends, std::vector<TRACK_END>{TRACK_END::LEFT});
    // The main loop took the exit (Play ended on it) before the script's release came.
    EXPECT_EQ(std::count(inputs.begin(), inputs.end(), EV_END_SELECT), 0);
}

// Commands put during the drag wait until the loop has ended and then come in their order;
// events of 10000 and above go to the window manager at once.
TEST_F(TrackingLoopTest, CommandsAreHeldBackUntilTheEndAndPassedOnAbove9999) {
    std::vector<EVENT_TYPE> seenDuringDrag;
    bool put = false;
    TrackPresses([&](MOVE_LOOP& loop) {
        loop.onMove = [&] {
            if (put)
                return;
            put = true;
            events_.Put(UI_EVENT(EV_CLOSE), Q_END);
            events_.Put(UI_EVENT(DELETE_COMMAND), Q_END);
            events_.Put(UI_EVENT(PASSED_ON + 1), Q_END);
        };
    });
    onPress_ = [this, inner = onPress_](const UI_EVENT& press) {
        window_->got.clear();
        inner(press);
        got = window_->got; // what the window had while the loop ran
    };
    const UI_REGION field = window_->field->actualRegion;
    Play("press " + Point(field.left + 3, field.top + 3) + "\nmove " +
         Point(field.left + 9, field.top + 3) + "\nmove " + Point(field.left + 12, field.top + 3) +
         "\nrelease " + Point(field.left + 12, field.top + 3) + "\n");
    EXPECT_EQ(ends, std::vector<TRACK_END>{TRACK_END::ACCEPTED});
    EXPECT_EQ(std::count(got.begin(), got.end(), PASSED_ON + 1), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), DELETE_COMMAND), 0);
    // The close came after the loop: it closed the window, the program's last, so it ended.
    EXPECT_EQ(manager_.First(), nullptr);
}

// The field deleted while the loop runs (by an event the loop passes on): the loop ends at
// once without touching it, gives the capture back and erases its outline.
TEST_F(TrackingLoopTest, TheLoopSurvivesTheDeletionOfTheTrackedObject) {
    bool put = false;
    TrackPresses([&](MOVE_LOOP& loop) {
        loop.onMove = [&] {
            if (!put)
                events_.Put(UI_EVENT(PASSED_ON), Q_END);
            put = true;
        };
    });
    const UI_REGION field = window_->field->actualRegion;
    Play("press " + Point(field.left + 3, field.top + 3) + "\nmove " +
         Point(field.left + 9, field.top + 3) + "\nmove " + Point(field.left + 12, field.top + 3) +
         "\nrelease " + Point(field.left + 12, field.top + 3) + "\n");
    EXPECT_EQ(ends, std::vector<TRACK_END>{TRACK_END::GONE});
    EXPECT_EQ(window_->field, nullptr);
    EXPECT_EQ(std::count(inputs.begin(), inputs.end(), EV_CONTINUE_SELECT), 1);
    EXPECT_EQ(captureAfter, host::NO_WINDOW);
}

// Keys the loop passes on reach the focus as they would from the main loop; a release it puts
// back comes to the main loop after the loop has ended.
TEST_F(TrackingLoopTest, InputPassedOnOrPutBackReachesItsWindows) {
    TrackPresses([&](MOVE_LOOP& loop) {
        loop.passKeys = true;
        loop.putBackRelease = true;
    });
    std::vector<std::uint32_t> afterLoop;
    onPress_ = [this, inner = onPress_, &afterLoop](const UI_EVENT& press) {
        inner(press);
        // What the main loop hands out next, before anything else reaches the field.
        UI_EVENT next;
        ASSERT_EQ(events_.Get(next, Q_NO_BLOCK | Q_NO_DESTROY), 0);
        afterLoop.push_back(next.message);
    };
    system_.SetFocus(window_->field->systemHandle);
    const std::string designed = system_.QueryText(window_->field->systemHandle);
    const UI_REGION field = window_->field->actualRegion;
    Play("press " + Point(field.left + 3, field.top + 3) + "\nmove " +
         Point(field.left + 9, field.top + 3) + "\ntype \"q\"\nrelease " +
         Point(field.left + 9, field.top + 3) + "\n");
    EXPECT_EQ(ends, std::vector<TRACK_END>{TRACK_END::ACCEPTED});
    EXPECT_NE(system_.QueryText(window_->field->systemHandle), designed);
    EXPECT_EQ(afterLoop, std::vector<std::uint32_t>{host::MSG_BUTTON1_UP});
}

// Esc maps to EV_CANCEL for the tracked object and cancels; keys never reach the control.
TEST_F(TrackingLoopTest, EscapeCancels) {
    TrackPresses();
    const UI_REGION field = window_->field->actualRegion;
    const std::string before = dir_ / "before.png";
    const std::string after = dir_ / "after.png";
    Play("screenshot \"" + before + "\"\npress " + Point(field.left + 3, field.top + 3) +
         "\nmove " + Point(field.left + 9, field.top + 3) + "\nkey Esc\nscreenshot \"" + after +
         "\"\nrelease " + Point(field.left + 9, field.top + 3) + "\n");
    EXPECT_EQ(ends, std::vector<TRACK_END>{TRACK_END::CANCELLED});
    EXPECT_EQ(inputs.back(), EV_CANCEL);
    EXPECT_EQ(Read(after), Read(before));
}

} // namespace
