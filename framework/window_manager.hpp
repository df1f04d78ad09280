// UI_WINDOW_MANAGER: the root of the object tree. Its client list holds the top-level windows,
// the front window first; it brings windows to the front and takes them out, keeps temporary
// windows (menus, pop-ups) in front of the window they belong to, keeps modal windows modal,
// closes windows (asking each first, EV_ASK_CLOSE), asks the application's exit function
// before the program ends, and owns the invisible host window that owns pop-up menus. Keys typed in
// an object in edit mode never reach its host control: typing into a designed field does not change
// the design. The drag-and-drop protocol between window objects (drag_drop.cpp) uses its
// `dragObject`.
//
// Not here: reading events (the event manager), drawing (the display), host windows of
// objects (system_window.hpp).
#pragma once

#include "framework/window.hpp"

#include "host/drag.hpp"
#include "host/message.hpp"

#include <vector>

class UI_WINDOW_MANAGER;
namespace host {
class WindowSystem;
}

// ---- advanced flags of top-level windows and drag and drop
constexpr std::uint16_t AF_TEMPORARY = 0x0004;
constexpr std::uint16_t AF_NO_DESTROY = 0x0010;
constexpr std::uint16_t AF_MODAL = 0x0100;
constexpr std::uint16_t AF_LOCKED = 0x0200;
constexpr std::uint16_t AF_DRAG_COPY = 0x0400;
constexpr std::uint16_t AF_DROP_TARGET = 0x1000;
constexpr std::uint16_t AF_DRAG_MOVE = 0x2000;

constexpr std::int16_t ID_WINDOW_MANAGER = 2002;
// Request: the handle of the invisible window that owns pop-up menus.
constexpr int Q_MENU_OWNER = 118;

// What a drag carries between the application's windows.
inline constexpr const char* DRAG_TYPE = "DRT_VESK";
inline constexpr const char* DRAG_RENDERING = "<DRM_WINDOW_MANAGER, DRT_VESK_OBJECT>";

using UI_EXIT_FUNCTION = EVENT_TYPE (*)(UI_DISPLAY* display, UI_EVENT_MANAGER* eventManager,
                                        UI_WINDOW_MANAGER* windowManager);

class UI_WINDOW_MANAGER : public UIW_WINDOW {
public:
    static const char _className[];

    // Becomes rootManager; the display and event manager become screenDisplay and eventQueue.
    UI_WINDOW_MANAGER(UI_DISPLAY* display, UI_EVENT_MANAGER* eventManager,
                      UI_EXIT_FUNCTION exit = nullptr);
    // Takes every window out from the front, deleting those without AF_NO_DESTROY, and clears
    // the statics it set.
    ~UI_WINDOW_MANAGER() override;

    const char* TypeName() const override { return _className; }
    void* Query(int request, void* data, int classNumberWanted) override;
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;
    // Brings the window to the front (showing it); answers it.
    UI_WINDOW_OBJECT* AddObject(UI_WINDOW_OBJECT* object) override;
    // Shows a window of the list: made (EV_INITIALIZE, EV_CREATE) when it has no host window,
    // its frame shown; the front window also gets EV_CURRENT, and its frame is activated with
    // the keyboard in its current object (without one, in its client). AddObject ends with it; a
    // window whose host windows a flag change tore down is built again with it.
    void ShowChild(UI_WINDOW_OBJECT* window) override;
    // Takes the window out (not deleting it); answers the new front window.
    UI_WINDOW_OBJECT* SubtractObject(UI_WINDOW_OBJECT* object) override;
    // Converts the window's stored region to pixels, shrinks it to the screen and centres it.
    void Center(UI_WINDOW_OBJECT* object);

    // True while the manager itself changes its list: the host's activations it causes then
    // must not reorder the list again.
    bool Arranging() const { return arranging_ > 0; }
    // Held while the host windows of listed windows change (made, destroyed, activated): the
    // host's own activations then leave the list's order alone.
    struct ARRANGING {
        explicit ARRANGING(UI_WINDOW_MANAGER& manager) : count(manager.arranging_) { ++count; }
        ~ARRANGING() { --count; }
        ARRANGING(const ARRANGING&) = delete;
        ARRANGING& operator=(const ARRANGING&) = delete;
        int& count;
    };
    // True when a modal window stands in front of `window` in the list.
    bool BehindModal(const UI_WINDOW_OBJECT* window) const;

    UI_EXIT_FUNCTION exitFunction = nullptr;
    UI_WINDOW_OBJECT* dragObject = nullptr;
    // The invisible host window over the screen that owns pop-up menus.
    host::Handle menuOwner = host::NO_WINDOW;

private:
    int arranging_ = 0;
    // What the statics pointed at before this manager replaced them.
    UI_DISPLAY* previousDisplay_ = nullptr;
    UI_EVENT_MANAGER* previousQueue_ = nullptr;

    EVENT_TYPE AskExit(EVENT_TYPE otherwise);
    EVENT_TYPE Close(EVENT_TYPE command);
    // Asks `window` (EV_ASK_CLOSE) whether a close may remove it: false when it refused, or
    // when it is no longer in the list to be removed.
    bool AgreesToClose(UI_WINDOW_OBJECT* window);
    // True when EV_CLOSE would leave no window.
    bool ClosesLastWindow() const;
    EVENT_TYPE PlatformEvent(const UI_EVENT& event);
    // The logical event of a key typed in `keyed` (null: no object has the focus); EV_SYSTEM
    // when the key stays a platform event for the host control.
    EVENT_TYPE MapKey(const UI_EVENT& event, const UI_WINDOW_OBJECT* keyed) const;
    EVENT_TYPE HotKey(const UI_EVENT& event, UI_WINDOW_OBJECT* keyed);
    // The object whose host window (or a window inside it) is `window`, when it or one of its
    // ancestors is in edit mode (ST_EDIT_MODE); null otherwise.
    UI_WINDOW_OBJECT* EditedObjectOf(host::Handle window) const;
    // A key typed in an edited object: mapped by the manager's own table (then handled as
    // usual), else given to the object as an EV_KEY library event; never to its host control.
    EVENT_TYPE EditModeKey(const UI_EVENT& event, UI_WINDOW_OBJECT* edited);
    // True when the message is a press on a window behind the front modal window (it was
    // then refused: a beep, or the modal window activated).
    bool RefusedByModal(const UI_EVENT& event);
    // Removes the window and deletes it unless AF_NO_DESTROY.
    void Discard(UI_WINDOW_OBJECT* object);
    // The top-level window that shows host window `window`, or null.
    UI_WINDOW_OBJECT* WindowOfHandle(host::Handle window) const;
};

// ---- drag and drop (drag_drop.cpp)

// The selected items of a list (or of a combo box's list), in list order: the items from the
// one the list answers to Q_FIRST on.
std::vector<UI_WINDOW_OBJECT*> SelectedItems(UI_WINDOW_OBJECT& list);
// The object a drag that starts on `object` drags (the window manager's dragObject): the
// object itself when it has AF_DRAG_MOVE or AF_DRAG_COPY (a list only while one of its items
// is selected); for a list without them, its current item when that item has them; else null.
UI_WINDOW_OBJECT* DraggedObject(UI_WINDOW_OBJECT* object);
// What a drag of `object` carries, or false when the object may not be dragged: one item per
// dragged object (every selected item of a dragged list), and the image of the objects.
bool MakeDragInformation(UI_WINDOW_OBJECT* object, host::DragInfo* information);
// The pointer that follows several dragged items: one file pointer per item, each 10 pixels
// further right and down than the one before, at most 10, the tenth the multiple-files pointer
// when more than ten are dragged. NO_POINTER for fewer than two items (the host's file pointer
// shows one) or when the host has no file pointers. The caller destroys it.
host::PointerId MultipleItemsImage(host::WindowSystem& system, int count);
// Runs the drag of `object` (the host's MSG_BEGIN_DRAG); false when it may not be dragged.
bool BeginObjectDrag(UI_WINDOW_OBJECT* object);
// The answer of `object` to something dragged over it.
host::Param DragOverObject(UI_WINDOW_OBJECT* object, const host::DragInfo& information);
// Gives `object` the drop at `point` (host coordinates of its window).
void DropOnObject(UI_WINDOW_OBJECT* object, const host::DragInfo& information, host::Point point);
