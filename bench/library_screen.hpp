// The host with the library's display, event manager and window manager on the headless back
// end, as an application has them, for benchmarks that show stored windows: Pump runs what the
// main loop would until the host is idle.
//
// Not here: the windows shown, or timing them.
#pragma once

#include "framework/event_manager.hpp"
#include "framework/host_display.hpp"
#include "framework/host_event.hpp"
#include "framework/window_manager.hpp"
#include "host/backend/headless.hpp"
#include "host/window_system.hpp"

#include <memory>

struct LibraryScreen {
    LibraryScreen(int width, int height)
        : system(std::make_unique<host::HeadlessBackend>(), host::Size{width, height}),
          display(&system), events(&display),
          manager(std::make_unique<UI_WINDOW_MANAGER>(&display, &events)) {}
    ~LibraryScreen() { manager.reset(); }
    void Pump() {
        host::Message message;
        while (!system.IsIdle() && system.PeekMessage(message, host::Removal::Remove))
            manager->HandleEvent(EventFromHostMessage(message, system));
        UI_EVENT event;
        while (events.Get(event, Q_NO_BLOCK | Q_NO_POLL) == 0) {
        }
    }
    host::WindowSystem system;
    UI_HOST_DISPLAY display;
    UI_EVENT_MANAGER events;
    std::unique_ptr<UI_WINDOW_MANAGER> manager;
};
