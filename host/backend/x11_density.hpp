// The density an X display states, for the live back end to choose its scale on X, where SDL
// knows only what the display's outputs report (nothing on many servers). Apart from
// sdl.cpp so that Xlib's macros stay out of everything else.
#pragma once

namespace host {

// The dots per inch the desktop asks every program to draw at (the "Xft.dpi" resource, which
// desktops set to scale the whole screen), or 0 when it sets none or there is no X display.
float X11DesktopDpi();

// The dots per inch of the X screen's stated size in millimetres, or 0 when it states none.
float X11ScreenDpi();

} // namespace host
