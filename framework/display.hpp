// UI_DISPLAY: the one object through which the library draws and measures. It carries the
// screen metrics cell and mini-cell coordinates rest on (UI_DISPLAY_METRICS), the names of the
// system it runs on, and the host window system it is bound to.
//
// The drawing operations are virtual with no effect here, so that a display without a screen
// (tests, loading windows headless) is this class itself; the host display overrides them.
#pragma once

#include "framework/display_metrics.hpp"

namespace host {
class WindowSystem;
}

class UI_DISPLAY : public UI_DISPLAY_METRICS {
public:
    UI_DISPLAY(int textMode, const char* operatingSystemName, const char* windowingSystemName)
        : operatingSystem(operatingSystemName), windowingSystem(windowingSystemName) {
        isText = textMode;
    }
    virtual ~UI_DISPLAY() = default;
    UI_DISPLAY(const UI_DISPLAY&) = delete;
    UI_DISPLAY& operator=(const UI_DISPLAY&) = delete;

    int installed = 0;
    const char* operatingSystem;
    const char* windowingSystem;
    // The host window system this display draws on (the platform anchor); null when the
    // display is not bound to a screen.
    host::WindowSystem* hostSystem = nullptr;
};
