// host-gallery: frame windows for the families of the host's standard controls, showing each in
// its states (normal, focused, pressed, disabled, default, checked, selected), and buttons that
// open the message box and the file dialog. The families are shown on pages, one page per run:
// a control that holds the mouse while open (a combo box's list, a menu) needs a page to itself.
// What the controls report goes to standard output, one line per notification, so that a
// script run can be checked.
//
// Only a showcase: nothing here is used by the library.
#pragma once

#include "host/window_system.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace gallery {

// The pages MakeGallery knows: 1 buttons, statics, bars and fields; 2 multi-line editors,
// combo boxes and the notebook (a combo box's list open); 3 menus (a cascade open).
inline constexpr int PAGE_COUNT = 3;

// The class of every frame's client (and of the notebook's pages): it paints the dialog
// background and reports what its controls notify.
inline constexpr const char* CLIENT_CLASS = "GalleryClient";

// Registers the gallery's client class; false when it cannot be registered.
bool RegisterGalleryClass(host::WindowSystem& system);
// Makes the frames and controls of one page (1..PAGE_COUNT); false when one cannot be made.
bool MakeGallery(host::WindowSystem& system, int page);

// The pages after the first (pages.cpp).
bool MakeEditors(host::WindowSystem& system);
bool MakeCombos(host::WindowSystem& system);
bool MakeNotebook(host::WindowSystem& system);
bool MakeMenus(host::WindowSystem& system);

// A visible frame (desktop coordinates, y up) with a client of the gallery class.
host::Handle MakeFrame(host::WindowSystem& system, const char* title, int x, int y, int width,
                       int height, std::uint32_t flags);
host::Handle ClientOf(const host::WindowSystem& system, host::Handle frame);
// A visible control in `parent`, placed by its top-left corner (from the parent's top left,
// y down) so that layouts read like the screen.
host::Handle Put(host::WindowSystem& system, host::Handle parent, std::string_view className,
                 int left, int top, int width, int height, std::uint32_t style,
                 std::string_view text, std::uint32_t id = 0);

void Report(const std::string& line);

} // namespace gallery
