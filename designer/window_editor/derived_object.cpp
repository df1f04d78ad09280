/*
 * Makes, edits and draws the frame that stands in the designer for an object of an unknown class.
 * New picks what is built: the library's plain object in a test run, otherwise this class,
 * default-sized without a stream and read from it with one. Both constructors put the object in
 * edit mode, and its events go through DGN_EditEvent, which gets the base class's handler as a
 * callback. Having no host window, the object becomes visible through Paint alone.
 */
#include "designer/window_editor/derived_object.hpp"

#include "designer/service/designer_state.hpp"
#include "designer/window/edit_objects.hpp"
#include "framework/display.hpp"
#include "framework/system_window.hpp"

const char DGN_DERIVED_OBJECT::_className[] = "DGN_DERIVED_OBJECT";

DGN_DERIVED_OBJECT::DGN_DERIVED_OBJECT()
    : UI_WINDOW_OBJECT(0, 0, DEFAULT_WIDTH, DEFAULT_HEIGHT, OF_NO_FLAGS, AF_NO_FLAGS) {
    classNumber = static_cast<std::int16_t>(AddClassNumber(CLASS_NUMBER));
    state |= ST_EDIT_MODE;
}

DGN_DERIVED_OBJECT::DGN_DERIVED_OBJECT(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                       VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                       UI_ITEM* users)
    : UI_WINDOW_OBJECT(name, storage, stream, objects, users) {
    classNumber = static_cast<std::int16_t>(AddClassNumber(CLASS_NUMBER));
    state |= ST_EDIT_MODE;
}

UI_WINDOW_OBJECT* DGN_DERIVED_OBJECT::New(const char* name, VSK_STORAGE_READ_ONLY* storage,
                                          VSK_STORAGE_OBJECT_READ_ONLY* stream, UI_ITEM* objects,
                                          UI_ITEM* users) {
    // The flag is read at creation only, so an object made before it changes keeps its kind.
    if (_testMode)
        return stream ? new UI_WINDOW_OBJECT(name, storage, stream, objects, users)
                      : new UI_WINDOW_OBJECT(0, 0, DEFAULT_WIDTH, DEFAULT_HEIGHT, OF_NO_FLAGS,
                                             AF_NO_FLAGS);
    if (!stream)
        return new DGN_DERIVED_OBJECT();
    return new DGN_DERIVED_OBJECT(name, storage, stream, objects, users);
}

EVENT_TYPE DGN_DERIVED_OBJECT::HandleEvent(const UI_EVENT& event) {
    // No host window of its own: the parent's paint draws it (Paint below).
    if (event.type == EV_CREATE_SYSTEM_WINDOW) {
        // Returning here keeps the creation event from both DGN_EditEvent and the base handler.
        state |= ST_SHARED_WINDOW;
        return event.type;
    }
    return DGN_EditEvent(*this, ID_DERIVED_OBJECT, event, [this](const UI_EVENT& passed) {
        return UI_WINDOW_OBJECT::HandleEvent(passed);
    });
}

EVENT_TYPE DGN_DERIVED_OBJECT::Paint(const UI_EVENT&, EVENT_TYPE ccode) {
    if (!screenDisplay)
        return ccode;
    const UI_REGION& r = actualRegion;
    screenDisplay->DrawRectangle(DrawingWindow(this), r.left, r.top, r.right, r.bottom,
                                 PaletteFor(ccode, 0), 1, false, false, nullptr);
    return ccode;
}
