// The SDL back end: one resizable SDL2 window shows the framebuffer, scaled to fit the window
// (host/backend/window_fit.hpp says how); when the user resizes the window the screen takes the
// size the window holds at the starting scale, given to the window system as ScreenSize input
// ahead of the input that speaks of the new size; the real keyboard and mouse become raw input (scan codes
// translated to the host's table, typed UTF-8 to code page 850); closing the window asks the
// program to quit.
//
// Everything SDL stays in sdl.cpp, which is built as its own module (vesk-sdl.so) with SDL
// linked to it; the host loads it only when a program chooses this back end
// (host/backend/live_backend.hpp), so programs that never show a window never load SDL.
#pragma once

#include "host/backend/backend.hpp"
#include "host/message.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace host {

class SdlBackend : public Backend {
public:
    // Opens the window at `scale` (0: the display's own, from its density), made smaller where
    // that does not fit the display; null with `error` set when there is no display or SDL
    // fails.
    static std::unique_ptr<SdlBackend> Open(Size screen, int scale, const std::string& title,
                                            std::string* error);
    ~SdlBackend() override;

    std::string_view Name() const override { return "sdl"; }
    Clock::Mode ClockMode() const override { return Clock::Mode::Real; }
    // The whole scale nearest to the one the window shows the screen at now.
    int Scale() const override;
    bool RepeatsKeys() const override { return true; }
    bool Poll(std::vector<InputEvent>& input, std::uint32_t wait, const Clock& clock) override;
    void Present(const Framebuffer& screen, const Rect& changed) override;
    void Beep() override;
    void ShowPointer(const PointerShape& shape) override;
    void MovePointer(Point position) override;

private:
    struct State;
    SdlBackend(std::unique_ptr<State> state, Size screen);
    // Draws the whole screen again, with dark margins where the window's shape differs.
    void PresentWhole(const Framebuffer& screen);

    std::unique_ptr<State> state_;
    Size screen_;
    PointerShape shownPointer_; // made again at the new scale when the window is resized
};

} // namespace host
