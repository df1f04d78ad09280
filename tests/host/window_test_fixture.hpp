// A window system on the headless back end with one test window class: each window fills
// what it is asked to paint with the colour in its window word 1, and every message it gets is
// logged, so tests can check both pixels and message order.
#pragma once

#include "host/backend/headless.hpp"
#include "host/window_system.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace host::testing {

struct Logged {
    Handle window;
    std::uint32_t message;
    Param param1;
    Param param2;
};

// Window word 0 is free for tests; word 1 holds the fill colour. A creation colour with a
// non-zero top byte makes the window refuse its creation; MSG_USER answers param1 + param2.
constexpr int WORD_COLOR = 1;

class WindowTest : public ::testing::Test {
protected:
    static constexpr int SCREEN_WIDTH = 320;
    static constexpr int SCREEN_HEIGHT = 200;

    WindowTest()
        : headless_(new HeadlessBackend),
          system_(std::unique_ptr<Backend>(headless_), Size{SCREEN_WIDTH, SCREEN_HEIGHT}) {
        log_ = &messages_;
        WindowClass windowClass;
        windowClass.name = "Test";
        windowClass.procedure = Procedure;
        windowClass.windowWords = 3;
        system_.RegisterClass(windowClass);
    }
    ~WindowTest() override { log_ = nullptr; }

    // A shown window filled with `color`; `x`, `y` are its bottom-left corner in the parent.
    Handle Make(Handle parent, int x, int y, int width, int height, Color color,
                std::uint32_t style = WS_VISIBLE) {
        WindowDefinition definition;
        definition.className = "Test";
        definition.parent = parent;
        definition.x = x;
        definition.y = y;
        definition.width = width;
        definition.height = height;
        definition.style = style;
        definition.createData = color; // the procedure stores it as the fill colour
        return system_.CreateWindow(definition);
    }

    // Runs the message loop until the program is idle; answers the messages taken.
    int Pump() {
        int taken = 0;
        Message message;
        while (!system_.IsIdle() && system_.PeekMessage(message, Removal::Remove)) {
            system_.DispatchMessage(message);
            ++taken;
        }
        return taken;
    }

    // The logged messages of one number, in order.
    std::vector<Logged> Only(std::uint32_t number) const {
        std::vector<Logged> result;
        for (const Logged& logged : messages_) {
            if (logged.message == number) {
                result.push_back(logged);
            }
        }
        return result;
    }

    InputEvent Mouse(InputKind kind, int x, int y, int button = 1) {
        InputEvent event;
        event.kind = kind;
        event.position = {x, y};
        event.button = button;
        event.time = system_.Now();
        return event;
    }
    void Click(int x, int y, int button = 1) {
        system_.InjectInput(Mouse(InputKind::ButtonDown, x, y, button));
        system_.InjectInput(Mouse(InputKind::ButtonUp, x, y, button));
        Pump();
    }

public:
    // The test class's procedure, for other test classes to chain to.
    static Param Procedure(WindowSystem& system, const Message& message) {
        if (log_ != nullptr) {
            log_->push_back({message.window, message.message, message.param1, message.param2});
        }
        switch (message.message) {
        case MSG_CREATE:
            system.SetWindowWord(message.window, WORD_COLOR, message.param1 & 0xFFFFFF);
            return message.param1 >> 24; // a colour with a top byte refuses the creation
        case MSG_PAINT: {
            DrawingContext context = system.BeginPaint(message.window);
            context.painter().SetColor(
                static_cast<Color>(system.QueryWindowWord(message.window, WORD_COLOR)));
            context.painter().FillRectangle(context.ClipBounds());
            return 0;
        }
        case MSG_USER:
            return message.param1 + message.param2;
        default:
            return system.DefaultProcedure(message);
        }
    }

protected:
    HeadlessBackend* headless_; // owned by system_
    WindowSystem system_;
    std::vector<Logged> messages_;
    static inline std::vector<Logged>* log_ = nullptr;
};

} // namespace host::testing
