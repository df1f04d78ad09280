// A headless screen for tests that drive menus and decorations with raw input, as a person
// does: the host with its display, the event manager and the window manager, input injected
// into the host, and a pump that runs the main loop's work. The library's own events that come
// out of the queue are handed to Queued, which each test decides on.
#pragma once

#include "framework/event_manager.hpp"
#include "framework/host_display.hpp"
#include "framework/host_event.hpp"
#include "framework/window_manager.hpp"

#include "host/backend/headless.hpp"
#include "host/keyboard.hpp"
#include "host/window_system.hpp"

#include <gtest/gtest.h>

#include <memory>

class InputScreenTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 640;
    static constexpr int HEIGHT = 480;

    InputScreenTest()
        : headless_(new host::HeadlessBackend),
          system_(std::unique_ptr<host::Backend>(headless_), host::Size{WIDTH, HEIGHT}),
          display_(&system_), events_(&display_),
          manager_(std::make_unique<UI_WINDOW_MANAGER>(&display_, &events_)) {}
    ~InputScreenTest() override { manager_.reset(); }

    // An event the library put into the queue while the host's messages were handled.
    virtual void Queued(const UI_EVENT& event) = 0;

    // Hands the host's messages to the window manager as the main loop does, then the queued
    // events to Queued, until nothing more comes.
    void Pump() {
        for (int round = 0; round < 8; ++round) {
            host::Message message;
            while (!system_.IsIdle() && system_.PeekMessage(message, host::Removal::Remove))
                manager_->HandleEvent(EventFromHostMessage(message, system_));
            UI_EVENT event;
            bool any = false;
            while (events_.Get(event, Q_NO_BLOCK | Q_NO_POLL) == 0) {
                any = true;
                Queued(event);
            }
            if (!any)
                return;
        }
    }
    void Input(host::InputEvent input) {
        input.time = system_.HostClock().Now();
        system_.InjectInput(input);
        Pump();
    }
    void Mouse(host::InputKind kind, host::Point screen) {
        host::InputEvent input;
        input.kind = kind;
        input.position = screen;
        Input(input);
    }
    void Click(host::Point screen) {
        Mouse(host::InputKind::ButtonDown, screen);
        Mouse(host::InputKind::ButtonUp, screen);
    }
    void Key(std::uint8_t scanCode, char character = 0, std::uint32_t shift = host::SHIFT_NONE) {
        host::InputEvent input;
        input.kind = host::InputKind::Key;
        input.key = {scanCode, shift, static_cast<std::uint8_t>(character), false, false};
        Input(input);
        input.key.up = true;
        Input(input);
    }
    // Alt held down around a hot key, as a person chooses from a menu bar.
    void AltKey(std::uint8_t scanCode, char character) {
        host::InputEvent alt;
        alt.kind = host::InputKind::Key;
        alt.key = {host::SC_ALT, host::SHIFT_ALT, 0, false, false};
        Input(alt);
        Key(scanCode, character, host::SHIFT_ALT);
        alt.key.up = true;
        Input(alt);
    }
    // The window's rectangle on the screen (top-left origin, y down, right and bottom out).
    host::Rect ScreenRect(host::Handle window) const {
        const host::Size size = system_.QuerySize(window);
        const host::Point bottomLeft = system_.MapPoint(window, host::DESKTOP, {0, 0});
        return {bottomLeft.x, HEIGHT - bottomLeft.y - size.height, bottomLeft.x + size.width,
                HEIGHT - bottomLeft.y};
    }

    host::HeadlessBackend* headless_;
    host::WindowSystem system_;
    UI_HOST_DISPLAY display_;
    UI_EVENT_MANAGER events_;
    std::unique_ptr<UI_WINDOW_MANAGER> manager_;
};
