/*
 * Answers two density questions, each over a short-lived X connection that the unique pointer
 * closes on return. Both functions give 0 when there is no display or no usable value.
 */
#include "host/backend/x11_density.hpp"

#include <X11/Xlib.h>

#include <cstdlib>
#include <memory>

namespace host {
namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayConnection = std::unique_ptr<Display, DisplayCloser>;

// A connection of our own for one question: SDL's is not ours to use.
DisplayConnection Connect() {
    return DisplayConnection(XOpenDisplay(nullptr));
}

} // namespace

float X11DesktopDpi() {
    DisplayConnection display = Connect();
    if (display == nullptr) {
        return 0.0f;
    }
    // The string belongs to Xlib and is not freed here; it is read while the connection is still
    // open. Text that is not a number becomes 0.
    const char* value = XGetDefault(display.get(), "Xft", "dpi");
    const float dpi = value != nullptr ? std::strtof(value, nullptr) : 0.0f;
    return dpi > 0.0f ? dpi : 0.0f;
}

float X11ScreenDpi() {
    DisplayConnection display = Connect();
    if (display == nullptr) {
        return 0.0f;
    }
    const int screen = DefaultScreen(display.get());
    const int millimetres = DisplayWidthMM(display.get(), screen);
    if (millimetres <= 0) {
        return 0.0f;
    }
    constexpr float MILLIMETRES_PER_INCH = 25.4f;
    // 1920 pixels over 508 mm give 1920 * 25.4 / 508 = 96.
    return static_cast<float>(DisplayWidth(display.get(), screen)) * MILLIMETRES_PER_INCH /
           static_cast<float>(millimetres);
}

} // namespace host
