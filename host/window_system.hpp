// The host's window system: windows made from classes, the window tree with its z-order,
// showing, enabling, moving and sizing, activation of top-level windows, the keyboard focus,
// the mouse capture, the message queue with its paint and input messages, pointers, the clock,
// the speaker, system values and the screen. One instance per process; single-threaded.
//
// Coordinates of windows are window-relative with the origin at the bottom left, y up; screen
// positions of raw input and of drawing are device coordinates (top left, y down). Drawing
// itself is the raster's (host/raster/); what is shown where is the back end's.
//
// Rules the rest of the code relies on:
//   1. Messages come out of GetMessage in this order: posted messages (first in, first out),
//      then input (routed when it is taken, so focus and capture changes made by earlier
//      messages apply), then paints, which come only when nothing else waits.
//   2. Paints are made for dirty windows back to front (parents before children, siblings
//      bottom first); each paint is clipped to what can be seen of its window (an area marked
//      holds only what could be seen then, and is clipped again at the paint when windows
//      changed places since), so the window on top always wins, whatever was invalidated.
//   3. The active window is a shown, enabled top-level window or none; the focus is in the
//      active window (or in a top-level window that never activates) or none; the capture is a
//      shown window or none. Hiding, disabling or destroying repairs all three.
//   4. When no message, input or paint waits and no input can ever come (headless, script
//      finished), a blocking get answers MSG_QUIT instead of waiting forever.
//   5. Timers are messages on the one queue, never threads or signals: a timer whose due time
//      the host clock has passed is posted as MSG_TIMER once the input taken before it has
//      been routed, and before paints. A manual clock passes due times only when a test or a
//      script advances it; a real one by itself (the back end waits no longer than the next
//      due time). A key held down repeats, first after SystemValue::RepeatDelay and then every
//      RepeatInterval, as repeat key input made by the desktop's own timer, unless the back
//      end repeats keys itself; the repeat ends when the key goes up or the window it went
//      down in no longer takes the keys.
#pragma once

#include "host/backend/backend.hpp"
#include "host/click_tracker.hpp"
#include "host/clock.hpp"
#include "host/drag.hpp"
#include "host/drawing_context.hpp"
#include "host/input_event.hpp"
#include "host/message.hpp"
#include "host/message_queue.hpp"
#include "host/pointer.hpp"
#include "host/raster/framebuffer.hpp"
#include "host/system_values.hpp"
#include "host/timer_table.hpp"
#include "host/window_class.hpp"
#include "host/window_rect.hpp"
#include "host/window_tree.hpp"

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Something that feeds the program when it is idle: the event-script player. Step is called
// only when no message, input or paint waits; it may inject input or look at the screen.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Answers false once it has nothing more to give (then it is not called again).
    virtual bool Step(WindowSystem& system) = 0;
};

struct WindowDefinition {
    std::string_view className;
    Handle parent = DESKTOP;
    Handle owner = NO_WINDOW;
    int x = 0, y = 0, width = 0, height = 0; // in the parent's coordinates
    std::uint32_t style = 0;                 // OR-ed with the class's style
    std::uint32_t id = 0;
    std::string_view text;      // code page 850
    Param createData = 0;       // param1 of MSG_CREATE
    ZOrder order = ZOrder::Top; // where among its siblings
    Handle behind = NO_WINDOW;  // for ZOrder::Behind
};

enum class Removal { Remove, Keep };
enum class Presentation { Font, Foreground, Background };
enum class ChildWindows { Include, Exclude };

class WindowSystem {
public:
    // Coordinates are carried in 16-bit halves of message parameters; positions and sizes
    // beyond this are refused.
    static constexpr int MAX_COORDINATE = 32767;

    WindowSystem(std::unique_ptr<Backend> backend, Size screen);
    ~WindowSystem();
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    // ---- classes and procedures

    bool RegisterClass(const WindowClass& windowClass) { return classes_.Register(windowClass); }
    const WindowClass* FindClass(std::string_view name) const { return classes_.Find(name); }
    // The procedure of a class (to chain to when subclassing it), or null.
    WindowProcedure QueryClassProcedure(std::string_view name) const;
    // Replaces one window's procedure; answers the previous one (to chain to), or null when
    // the handle or the procedure is bad.
    WindowProcedure SubclassWindow(Handle window, WindowProcedure procedure);
    WindowProcedure QueryWindowProcedure(Handle window) const;
    // What happens to a message no procedure handles: paints are validated, button presses
    // activate the window's top-level window, MSG_CLOSE destroys the window; the rest answer 0.
    Param DefaultProcedure(const Message& message);

    // ---- creation and destruction

    // Makes a window and sends it MSG_CREATE before answering. NO_WINDOW when the class is
    // unknown, the parent or owner is not a live window, a size is negative, a coordinate is
    // out of range, or the window refused the creation.
    Handle CreateWindow(const WindowDefinition& definition);
    // Sends MSG_DESTROY to the window and then to its descendants (parents first), then frees
    // them all. The desktop cannot be destroyed; destroying a window that is already going away
    // (from inside its MSG_DESTROY) does nothing.
    bool DestroyWindow(Handle window);
    bool IsWindow(Handle window) const;

    // ---- the tree

    Handle QueryParent(Handle window) const;
    Handle QueryOwner(Handle window) const;
    bool SetOwner(Handle window, Handle owner);
    // Moves the window under another parent (on top of its new siblings), keeping its position
    // numbers, which are now relative to the new parent.
    bool SetParent(Handle window, Handle parent);
    // The children of a window, top of the z-order first.
    std::vector<Handle> QueryChildren(Handle window) const;
    // The sibling above (Direction::Above) or below a window, or NO_WINDOW at the end.
    enum class Direction { Above, Below };
    Handle QuerySibling(Handle window, Direction direction) const;
    bool IsDescendant(Handle window, Handle ancestor) const; // true for window == ancestor
    Handle QueryTopLevel(Handle window) const { return tree_.TopLevelOf(window); }
    // The first child with that id, or NO_WINDOW.
    Handle WindowFromId(Handle parent, std::uint32_t id) const;
    bool SetZOrder(Handle window, ZOrder order, Handle behind = NO_WINDOW);

    // ---- state and geometry

    bool Show(Handle window) { return SetShown(window, true); }
    bool Hide(Handle window) { return SetShown(window, false); }
    // Whether the window and all its ancestors are shown.
    bool IsVisible(Handle window) const { return tree_.IsVisible(window); }
    bool Enable(Handle window) { return SetEnabled(window, true); }
    bool Disable(Handle window) { return SetEnabled(window, false); }
    // Whether the window and all its ancestors are enabled.
    bool IsEnabled(Handle window) const { return tree_.IsEnabled(window); }
    std::uint32_t QueryStyle(Handle window) const;

    // Position of the bottom-left corner in the parent's coordinates, and size.
    bool SetPosition(Handle window, int x, int y, int width, int height);
    bool Move(Handle window, int x, int y);
    bool Resize(Handle window, int width, int height);
    // The window's area in its parent's coordinates; empty for a bad handle.
    WindowRect QueryRect(Handle window) const;
    Size QuerySize(Handle window) const;
    // Converts a point from one window's coordinates to another's (DESKTOP: the screen's).
    Point MapPoint(Handle from, Handle to, Point point) const;
    // The shown window under a point given in `parent`'s coordinates: an immediate child or
    // the deepest one, `parent` itself when none holds the point, NO_WINDOW outside `parent`.
    Handle WindowFromPoint(Handle parent, Point point, Depth depth = Depth::Deepest) const;

    // Presentation: a font ("size.Face", such as "10.DejaVu Sans") and foreground and
    // background colours for the window to draw with. A window without its own takes its
    // parent's, and so on up. Setting one sends MSG_PRESENTATION_CHANGED to the window and to
    // the descendants that inherit it; an empty font or ClearPresentationColor removes it.
    bool SetPresentationFont(Handle window, std::string_view font);
    std::string QueryPresentationFont(Handle window) const;
    bool SetPresentationColor(Handle window, Presentation which, Color color);
    bool ClearPresentationColor(Handle window, Presentation which);
    std::optional<Color> QueryPresentationColor(Handle window, Presentation which) const;

    bool SetText(Handle window, std::string_view text850);
    std::string QueryText(Handle window) const;
    std::uint32_t QueryId(Handle window) const;
    // Window words: 0..words-1 of the window's class. Setting a word out of range fails.
    bool SetWindowWord(Handle window, int index, Param value);
    Param QueryWindowWord(Handle window, int index) const;

    // ---- activation, focus, capture

    // Makes the window's top-level window the active one: it comes to the top, the previous
    // active window gets MSG_ACTIVATE(0), it gets MSG_ACTIVATE(1), and the focus goes to where
    // it was when the window lost it (or to the window itself). Refused for hidden, disabled
    // and never-activating windows.
    bool Activate(Handle window);
    Handle QueryActiveWindow() const { return active_; }
    // Gives the keyboard focus to a shown, enabled window, activating its top-level window
    // first (unless that one never activates). NO_WINDOW takes the focus away. The old focus
    // gets MSG_SET_FOCUS(new, 0), the new one MSG_SET_FOCUS(old, 1).
    bool SetFocus(Handle window);
    Handle QueryFocus() const { return focus_; }
    // Sends all mouse input to a shown window, wherever the pointer is; NO_WINDOW releases.
    // The window losing the capture gets MSG_CAPTURE_LOST.
    bool SetCapture(Handle window);
    bool ReleaseCapture() { return SetCapture(NO_WINDOW); }
    Handle QueryCapture() const { return capture_; }

    // ---- painting

    // Marks an area (window coordinates; null: the whole window) for repainting. The parts of
    // children in the area are marked too when asked, and always when the window does not clip
    // its children (its painting covers theirs).
    void Invalidate(Handle window, const WindowRect* area = nullptr,
                    ChildWindows children = ChildWindows::Include);
    // Removes an area (null: all) from the window's pending repaint.
    void Validate(Handle window, const WindowRect* area = nullptr);
    bool NeedsPaint(Handle window) const;
    // For MSG_PAINT: a context clipped to the visible part of the area to repaint, which is then
    // validated. Drawing outside paints: GetDrawingContext.
    DrawingContext BeginPaint(Handle window);
    DrawingContext GetDrawingContext(Handle window, ChildWindows children);
    // Moves the contents of an area (window coordinates; null: the whole window) by dx, dy
    // (window coordinates: positive dy moves them up), copying what can be copied and marking
    // the rest for repainting; pending repaints move along. With ChildWindows::Include the
    // children move too. The copy is exact: parts whose source was covered are repainted.
    bool ScrollWindow(Handle window, int dx, int dy, const WindowRect* area = nullptr,
                      ChildWindows children = ChildWindows::Include);
    // Switches painting of a window and its children off (their paints are held back and
    // their drawing contexts draw nothing) and on again (the window is then repainted whole).
    bool SetUpdateEnabled(Handle window, bool enabled);
    bool IsUpdateEnabled(Handle window) const;
    // Paints every dirty window now, back to front, by sending MSG_PAINT.
    void PaintAll();
    // Paints the window and its descendants now if they are dirty.
    void Update(Handle window);

    // ---- messages

    // Takes the next message, waiting when there is none; false for MSG_QUIT (rule 4).
    bool GetMessage(Message& message);
    // The next message, if there is one, without waiting; paints and input count.
    bool PeekMessage(Message& message, Removal removal);
    // Queues a message for a live window (or NO_WINDOW, for the program itself). False for a
    // dead window or a full queue.
    bool PostMessage(Handle window, std::uint32_t message, Param param1 = 0, Param param2 = 0);
    // Calls the window's procedure at once; 0 for a dead window.
    Param SendMessage(Handle window, std::uint32_t message, Param param1 = 0, Param param2 = 0);
    // Hands a message (from GetMessage) to its window's procedure.
    Param DispatchMessage(const Message& message);
    // Queues MSG_QUIT with an exit code.
    void PostQuit(int exitCode = 0);

    // ---- timers

    // Starts, or restarts with a new interval, the timer `id` of a live window: whenever the
    // host clock has passed `interval` milliseconds since the start or the last firing, the
    // window gets MSG_TIMER(id) through the queue (rule 5). False for a dead window or an
    // interval out of 1..TimerTable::MAX_INTERVAL. A window's timers end with the window. The
    // desktop's timers are the window system's own.
    bool StartTimer(Handle window, std::uint32_t id, std::uint32_t interval);
    // Stops the timer and takes back its MSG_TIMER if one waits in the queue; false when it was
    // not running.
    bool StopTimer(Handle window, std::uint32_t id);
    bool IsTimerRunning(Handle window, std::uint32_t id) const {
        return timers_.IsRunning(window, id);
    }
    // Host clock time at which the next timer is due, or none: what a script's wait steps to.
    std::optional<std::uint32_t> NextTimerDue() const;

    // ---- drag and drop

    // Runs a drag from `info.source` until a button goes up (a drop, when the window under the
    // pointer accepted) or Escape is pressed (cancelled). Windows under the pointer get
    // MSG_DRAG_OVER and answer a DragAnswer, MSG_DRAG_LEAVE when the pointer leaves them, and
    // the one dropped on MSG_DROP. The pointer shows the drag's image over a window that
    // accepts and the refusal elsewhere, unless the window set a pointer of its own while it
    // answered MSG_DRAG_OVER: that one stays. Other messages are dispatched as usual meanwhile; a
    // quit ends the drag and is queued again. Answers the window dropped on, or NO_WINDOW.
    Handle Drag(DragInfo& info);

    // ---- input

    // Raw input from a back end, a script or a test, routed when it is taken from the queue.
    void InjectInput(const InputEvent& event);
    // Sets what feeds the program when it is idle (the script player); null removes it.
    void SetInputSource(std::unique_ptr<InputSource> source);
    InputSource* QueryInputSource() const { return inputSource_.get(); }
    // Whether nothing waits: no posted message, no input, nothing to paint.
    bool IsIdle() const;

    // The pointer position in desktop coordinates (as of the input taken last).
    Point QueryPointerPosition() const { return pointer_; }
    // Moves the pointer (desktop coordinates); a mouse move follows as input.
    void SetPointerPosition(Point position);
    // The held-button and shift flags a mouse message to `window` would carry now.
    std::uint32_t QueryMouseFlags(Handle window) const;
    std::uint32_t QueryShiftState() const { return shift_; }

    PointerId CreatePointer(const std::vector<std::uint8_t>& indexes, int width, int height,
                            Point hotSpot, std::string* error) {
        return pointers_.Create(indexes, width, height, hotSpot, error);
    }
    bool DestroyPointer(PointerId id);
    bool SetPointer(PointerId id);
    bool SetPointer(SystemPointer pointer) { return SetPointer(SystemPointerId(pointer)); }
    PointerId QueryPointer() const { return currentPointer_; }
    const PointerShape* FindPointer(PointerId id) const { return pointers_.Find(id); }

    // ---- host services

    std::uint32_t Now() const { return clock_.Now(); }
    Clock& HostClock() { return clock_; }
    void Beep() { backend_->Beep(); }
    int QuerySystemValue(SystemValue value) const { return systemValues_.Get(value); }
    bool SetSystemValue(SystemValue value, int number) { return systemValues_.Set(value, number); }
    Size ScreenSize() const { return {screen_.Width(), screen_.Height()}; }
    const Framebuffer& Screen() const { return screen_; }
    // Gives the screen a new size (each axis MIN_SCREEN_SIZE..MAX_SCREEN_SIZE): the desktop
    // takes it, top-level windows keep their place below the screen's top edge, and one that
    // the screen no longer holds is moved in as far as it fits (top-left corner first, so its
    // title stays reachable). The pointer is kept on the screen, everything is painted again
    // and every top-level window gets MSG_SCREEN_SIZE. A resized live window comes here as
    // ScreenSize input.
    void ResizeScreen(Size screen);
    Backend& HostBackend() { return *backend_; }
    // Writes the screen as a PNG file, each pixel `scale` x `scale` times (what a person sees
    // at that scale). False with `error` set when the file cannot be written.
    bool Screenshot(const std::string& path, int scale, std::string* error) const;
    // Shows on the device what was drawn since the last time.
    void Present();

    bool CheckInvariants() const;

private:
    friend class DrawingContext;

    // ---- internals (window_system.cpp)
    bool SetShown(Handle window, bool shown);
    bool SetEnabled(Handle window, bool enabled);
    void ChangeArea(Handle window, const Rect& oldArea);
    void DestroyTree(Handle window);
    // Forgets the pending repaints of a window and its descendants (they are about to move or
    // go out of sight, and will be marked afresh).
    void ClearUpdates(Handle window);
    void SendDestroy(Handle window);
    Message MakeMessage(Handle window, std::uint32_t message, Param param1, Param param2) const;

    // ---- internals (window_focus.cpp)
    bool CanActivate(Handle topLevel) const;
    bool CanTakeFocus(Handle window) const;
    void ChangeFocus(Handle window);
    void Deactivate();
    // Rule 3 after a window was hidden, disabled, moved in the tree or is about to be destroyed
    // (`leaving`: that window's subtree counts as gone).
    void RepairInputState(Handle leaving);
    Handle NextActivationCandidate(Handle excluding) const;

    // ---- internals (window_paint.cpp)
    void AddUpdate(WindowRecord& record, const Rect& deviceRect, const Region& visible,
                   bool forceChildren);
    void InvalidateScreen(const Rect& deviceArea);
    // Any change of what covers what makes recorded updates possibly stale (see BeginPaint).
    void LayoutChanged() { ++layout_; }
    Handle FirstDirtyWindow() const;
    void SendPaint(Handle window);
    DrawingContext MakeContext(Handle window, const Region& clip);
    void NoteChanged(const Rect& deviceArea);
    bool UpdateHeldBack(Handle window) const;
    void TellPresentation(Handle window, Presentation which, bool self);

    // ---- internals (window_messages.cpp)
    enum class Wait { Block, Poll };
    bool NextMessage(Message& message, Removal removal, Wait wait);
    bool RouteInput(const InputEvent& event);
    void RouteMouse(const InputEvent& event);
    void RouteKey(const InputEvent& event);
    // Posts MSG_TIMER for every timer the clock has passed (the key repeat makes key input
    // instead); answers whether it did anything.
    bool PostDueTimers();
    // Follows the keys going down and up, for the key repeat (window_timers.cpp).
    void NoteHeldKey(const InputEvent& event);
    // The window keys go to now: the focus, else the active window.
    Handle KeyTarget() const { return focus_ != NO_WINDOW ? focus_ : active_; }

    std::unique_ptr<Backend> backend_;
    Clock clock_;
    Framebuffer screen_;
    SystemValues systemValues_;
    ClassRegistry classes_;
    WindowTree tree_;
    MessageQueue posted_;
    TimerTable timers_;
    std::optional<InputEvent> heldKey_; // the key the window system repeats while it is held
    Handle heldKeyTarget_ = NO_WINDOW;  // the window it went down in
    std::deque<InputEvent> rawInput_;
    std::deque<Message> inputMessages_; // routed input not yet taken
    std::unique_ptr<InputSource> inputSource_;
    bool sourceFinished_ = false;

    Handle active_ = NO_WINDOW;
    Handle focus_ = NO_WINDOW;
    Handle capture_ = NO_WINDOW;

    Point pointer_; // desktop coordinates
    std::uint32_t shift_ = SHIFT_NONE;
    std::array<Handle, BUTTON_COUNT> pressWindow_{}; // where each held button went down
    std::array<Point, BUTTON_COUNT> pressPoint_{};   // and where (desktop coordinates)
    bool dragStarted_ = false;
    ClickTracker clicks_;

    PointerTable pointers_;
    PointerId currentPointer_ = SystemPointerId(SystemPointer::Arrow);
    std::uint32_t pointerRequests_ = 0; // SetPointer calls that found their pointer

    Rect changed_;                      // drawn since the last Present (device coordinates)
    std::uint64_t layout_ = 1;          // generation of the windows' layout
    Handle paintingWindow_ = NO_WINDOW; // the window whose MSG_PAINT is being handled
    bool paintBegun_ = false;           // whether that handler called BeginPaint
};

} // namespace host
