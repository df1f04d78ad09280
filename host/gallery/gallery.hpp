// host-gallery: one frame window per family of the host's standard controls, showing each in
// its states (normal, focused, pressed, disabled, default, selected), and buttons that open the
// message box and the file dialog. What the controls report goes to standard output, one line
// per notification, so that a script run can be checked.
//
// Only a showcase: nothing here is used by the library.
#pragma once

#include "host/window_system.hpp"

#include <string>

namespace gallery {

// Registers the gallery's client class; false when it cannot be registered.
bool RegisterGalleryClass(host::WindowSystem& system);
// Makes the gallery's frames and their controls.
bool MakeGallery(host::WindowSystem& system);

void Report(const std::string& line);

} // namespace gallery
