// Static controls: text (left, centred or right, vertically centred, with a hot-key mark), the
// group box (an etched frame with its text in the top edge, placed behind its siblings so the
// controls it frames stay on top), and the static icon (an icon made as a pointer shape, or one
// of the system icons). The system icons are drawn here for the message box too.
//
// Not here: anything that takes input; statics never take the focus, and clicks on them go to
// the window system's default handling.
#pragma once

#include "host/controls/control_paint.hpp"
#include "host/pointer.hpp"

namespace host {

class WindowSystem;

inline constexpr const char* STATIC_CLASS = "Static";

inline constexpr std::uint32_t SS_TEXT = 0;
inline constexpr std::uint32_t SS_GROUP_BOX = 0x00010000;
inline constexpr std::uint32_t SS_ICON = 0x00020000;
inline constexpr std::uint32_t SS_CENTER =
    0x00100000; // text centred (left when neither this nor SS_RIGHT)
inline constexpr std::uint32_t SS_RIGHT = 0x00200000;
inline constexpr std::uint32_t SS_VCENTER =
    0x00400000; // text vertically centred (at the top otherwise)

enum class SystemIcon : std::uint8_t { None, Information, Question, Warning, Error, Application };

enum StaticMessage : std::uint32_t {
    // param1 = a PointerId made by CreatePointer: the icon shown (NO_POINTER: none).
    MSG_STATIC_SET_ICON = MSG_STATIC_FIRST,
    // param1 = a SystemIcon.
    MSG_STATIC_SET_SYSTEM_ICON,
    // Answers the PointerId shown, or NO_POINTER.
    MSG_STATIC_QUERY_ICON,
};

bool RegisterStaticClasses(WindowSystem& system);

struct IconPicture;
// Draws a picture filling `box`, each pixel the nearest cell (a box of a whole multiple of the
// picture's size keeps it sharp); transparent cells keep what is under them.
void DrawIconPicture(Painter& painter, const Rect& box, const IconPicture& picture);
// Draws a system icon's picture (icon_pictures.hpp) filling `box`. The pictures carry their
// signs, so the font is not used; it stays for the callers that pass one.
void DrawSystemIcon(Painter& painter, const Rect& box, SystemIcon icon, const Font* font);

} // namespace host
