// The host windows of window objects: CreateSystemWindow makes the host window that shows an
// object (a frame with a client for a top-level window, a child window otherwise), the window
// procedure brings every message of such a window to its object (paints through Paint on the
// display, the rest as events to HandleEvent, drag and drop to the drag protocol), and the
// helpers below destroy, redisplay and find them.
//
// Not here: what an object does with its events (its class), drawing operations (the
// display), which window is in front (the window manager).
#pragma once

#include "host/message.hpp"
#include "host/window_class.hpp"

class UI_WINDOW_OBJECT;
struct UI_EVENT;

namespace host {
class WindowSystem;
}

// Makes the host window of `object` once (a second call only reads the window's region back)
// and answers its handle, NO_WINDOW when there is no host or the host refused. `className` is
// the library class, registered on first use: over `platformClass` (a host class whose
// procedure is chained to and written to `platformProcedure` when given) or, without one, as a
// plain class. `text` is ISO 8859-1; `parent` NO_WINDOW means the parent object's window (its
// frame for a support object), or the desktop.
host::Handle CreateSystemWindow(UI_WINDOW_OBJECT* object, const char* className,
                                const char* platformClass, host::WindowProcedure* platformProcedure,
                                const char* text, host::Param controlData = 0,
                                host::Handle parent = host::NO_WINDOW);

// The object's actual region read back from where its host window (a top-level window's
// frame) stands now, in library coordinates; nothing without a host window, nor for a child
// that stands at the edge of the host's range (see HostPosition), whose region is its own.
void ReadSystemRegion(UI_WINDOW_OBJECT* object);

// A host window position or size for a library one. The host takes coordinates up to
// WindowSystem::MAX_COORDINATE only; a child placed farther out (a long window's last rows)
// stands at the edge of that range instead, which keeps it outside its parent's client as it
// truly is, and is put in its place when scrolling brings it within reach.
int HostPosition(int position);
int HostSize(int size);

// Destroys the host window the object made (its frame for a top-level window) and forgets it.
void DestroySystemWindow(UI_WINDOW_OBJECT* object);

// Marks the object's area for repainting: its own host window, or its region of the host
// window of the nearest ancestor that has one.
void RedisplayObject(UI_WINDOW_OBJECT* object);

// The host window an object draws on (its own, else its nearest ancestor's), or NO_WINDOW.
host::Handle DrawingWindow(const UI_WINDOW_OBJECT* object);

// The object a library window (or a top-level window's frame) shows, or null.
UI_WINDOW_OBJECT* ObjectFromWindow(const host::WindowSystem& system, host::Handle window);

// The library's window procedure.
host::Param SystemWindowProcedure(host::WindowSystem& system, const host::Message& message);

// The host message a platform event came from, for dispatching it on: the window, message and
// parameters, and for mouse messages the pointer position the event carries.
host::Message HostMessageOf(const UI_EVENT& event, const host::WindowSystem& system);
