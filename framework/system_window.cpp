// Invariants:
//   1. A library window is bound to its object from its MSG_CREATE to its MSG_DESTROY, and only
//      then: the binding goes before the object can be deleted, because the object destroys its
//      window first (EV_DESTROY), and a window destroyed by the host clears the object's handle.
//   2. The object of a window being created is `creating` until its MSG_CREATE binds it: the
//      host sends MSG_CREATE before CreateWindow answers.
//   3. A top-level window's frame is bound to the same object as its client, so that closing
//      and activating the frame reach the window manager.
#include "framework/system_window.hpp"

#include "framework/event_manager.hpp"
#include "framework/host_display.hpp"
#include "framework/host_event.hpp"
#include "framework/window.hpp"
#include "framework/window_manager.hpp"

#include "host/controls/button.hpp"
#include "host/controls/frame.hpp"
#include "host/window_system.hpp"
#include "intl/map_chars.hpp"

#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace {

// One entry per bound window; SystemWindowProcedure looks it up for each message it gets. The
// object pointer is borrowed, not owned. A top-level window has two entries with the same object,
// and `frame` tells them apart: messages of the frame go to FrameMessage, and its MSG_DESTROY
// leaves the object's handle alone.
struct BINDING {
    UI_WINDOW_OBJECT* object = nullptr;
    host::WindowProcedure base = nullptr; // the platform class's procedure, or null
    bool frame = false;
};

using BINDING_KEY = std::pair<const host::WindowSystem*, host::Handle>;

// The map is built on first use, so it does not depend on the order in which static objects are
// initialised. The key includes the host system, so equal handles of two systems stay separate
// entries.
std::map<BINDING_KEY, BINDING>& Bindings() {
    static std::map<BINDING_KEY, BINDING> bindings;
    return bindings;
}

// Hands the object over to the window procedure, which learns of a new window only through its
// handle. It is filled directly before CreateWindow and cleared directly after it; left filled, it
// would bind the next unbound window that gets a MSG_CREATE to the wrong object.
BINDING creating;

// The answer points into the map and dangles once that entry is erased, so a caller that runs
// other code in between must copy the entry first. Null means the window was not yet bound or is
// already destroyed.
const BINDING* Binding(const host::WindowSystem& system, host::Handle window) {
    const auto found = Bindings().find({&system, window});
    return found == Bindings().end() ? nullptr : &found->second;
}

bool RegisterLibraryClass(host::WindowSystem& system, const std::string& name,
                          const char* platformClass) {
    // A name that is already registered is accepted without comparing platform classes, so a class
    // name must be used with the same platform class each time.
    if (system.FindClass(name))
        return true;
    host::WindowClass windowClass;
    windowClass.name = name;
    windowClass.procedure = SystemWindowProcedure;
    if (platformClass) {
        const host::WindowClass* base = system.FindClass(platformClass);
        if (!base)
            return false;
        // The platform procedure will be chained to for windows of this class, so the class takes
        // over the style and window words which that procedure relies on.
        windowClass.style = base->style;
        windowClass.windowWords = base->windowWords;
    }
    return system.RegisterClass(windowClass);
}

// The host style of the object's systemStyle: the library's visible bit becomes the host's.
std::uint32_t HostStyle(const UI_WINDOW_OBJECT* object) {
    // The library's bit is masked out first, because its value need not mean "visible" to the
    // host.
    std::uint32_t style = object->systemStyle & ~WS_VISIBLE_STYLE;
    if (object->systemStyle & WS_VISIBLE_STYLE)
        style |= host::WS_VISIBLE;
    return style;
}

host::Handle ParentWindow(UI_WINDOW_OBJECT* object) {
    UI_WINDOW_OBJECT* parent = object->parentObject;
    if (!parent)
        return host::DESKTOP;
    if (object->flags & OF_SUPPORT) {
        // `frame` stays 0 when the parent does not answer the query; the support object is then
        // placed like any other child.
        std::uint32_t frame = 0;
        parent->Query(Q_SYSTEM_HANDLE, &frame, 0);
        if (frame)
            return frame;
    }
    // DrawingWindow climbs the ancestors, so a child of an object without a host window lands in
    // the nearest window above it.
    const host::Handle window = DrawingWindow(parent);
    return window ? window : host::DESKTOP;
}

// The frame of the window in front of `object` in the window manager's list, if any.
host::Handle FrameInFront(const UI_WINDOW_OBJECT* object) {
    if (!UI_WINDOW_OBJECT::rootManager)
        return host::NO_WINDOW;
    // The list runs from front to back, so the window in front is the one whose Next() is
    // `object`: with A, B, C in the list, C gets the frame of B. The front window, or one not in
    // the list, gets NO_WINDOW, and CreateTopLevel then puts it on top.
    for (UI_WINDOW_OBJECT* window = UI_WINDOW_OBJECT::rootManager->First(); window;
         window = static_cast<UI_WINDOW_OBJECT*>(window->Next()))
        if (window->Next() == object) {
            std::uint32_t frame = 0;
            window->Query(Q_SYSTEM_HANDLE, &frame, 0);
            return frame;
        }
    return host::NO_WINDOW;
}

// Makes and binds the frame first, then the client inside it, and answers the client's handle. The
// region describes the outer frame, so the client is given no place or size of its own.
host::Handle CreateTopLevel(host::WindowSystem& system, UI_WINDOW_OBJECT* object,
                            const std::string& className, const std::string& text,
                            host::Param controlData) {
    const UI_REGION& region = object->actualRegion;
    host::WindowDefinition frameDefinition;
    frameDefinition.className = host::FRAME_CLASS;
    frameDefinition.x = region.left;
    // Library rows count down from the top and host rows up from the bottom. On a screen 600 high,
    // a region with top 100 and bottom 299 gives y = 600 - 299 - 1 = 300 and a height of 299 - 100
    // + 1 = 200.
    frameDefinition.y = system.ScreenSize().height - region.bottom - 1;
    frameDefinition.width = region.right - region.left + 1;
    frameDefinition.height = region.bottom - region.top + 1;
    // Shown by the window manager when the window comes to the front.
    frameDefinition.style = object->systemFrameFlags & host::FF_MASK;
    frameDefinition.text = text;
    frameDefinition.behind = FrameInFront(object);
    frameDefinition.order = frameDefinition.behind ? host::ZOrder::Behind : host::ZOrder::Top;
    const host::Handle frame = system.CreateWindow(frameDefinition);
    if (!frame)
        return host::NO_WINDOW;
    // The frame is created with the platform's own frame class, so its creation messages never
    // pass through the library procedure. The procedure it had is kept as the base, which Chain
    // needs for whatever FrameMessage does not handle itself.
    const host::WindowProcedure frameProcedure =
        system.SubclassWindow(frame, SystemWindowProcedure);
    Bindings()[{&system, frame}] = {object, frameProcedure, true};

    host::WindowDefinition client;
    client.className = className;
    client.parent = frame;
    client.owner = frame;
    client.style = host::WS_VISIBLE;
    client.id = host::FID_CLIENT;
    client.createData = controlData;
    // The client has no platform procedure: what the object does not handle goes to the host's
    // default procedure, and PaintObject always lets the object paint.
    creating = {object, nullptr, false};
    const host::Handle handle = system.CreateWindow(client);
    creating = {};
    // A frame without a client is of no use. Destroying it also takes its entry out of the map,
    // through the MSG_DESTROY branch of the window procedure.
    if (!handle) {
        system.DestroyWindow(frame);
        return host::NO_WINDOW;
    }
    // The frame lays its client out when it is told its controls changed.
    system.SendMessage(frame, host::MSG_FRAME_UPDATE_CONTROLS);
    // ReadSystemRegion and DestroySystemWindow use frameHandle to act on the frame, while
    // systemHandle names the client.
    if (object->IsA(ID_WINDOW))
        static_cast<UIW_WINDOW*>(object)->frameHandle = frame;
    return handle;
}

// Places one of three kinds of window: one based on the platform's frame class, a pop-up menu
// without a parent, or an ordinary control inside `parent`.
host::Handle CreateChild(host::WindowSystem& system, UI_WINDOW_OBJECT* object,
                         const std::string& className, const char* platformClass,
                         const std::string& text, host::Param controlData, host::Handle parent) {
    const UI_REGION& region = object->actualRegion;
    host::WindowDefinition definition;
    definition.className = className;
    definition.parent = parent;
    definition.x = HostPosition(region.left);
    // y is measured from the parent's bottom edge: in a parent 200 high, a region with top 30 and
    // bottom 49 gives y = 200 - 49 - 1 = 150 and height 20. ReadSystemRegion does the reverse, so
    // the two must change together.
    definition.y = HostPosition(system.QuerySize(parent).height - region.bottom - 1);
    definition.width = HostSize(region.right - region.left + 1);
    definition.height = HostSize(region.bottom - region.top + 1);
    definition.text = text;
    definition.createData = controlData;
    if (platformClass && std::string(platformClass) == host::FRAME_CLASS) {
        definition.order = host::ZOrder::Top;
        definition.style = object->systemFrameFlags & host::FF_MASK;
    } else if (object->IsA(ID_POP_UP_MENU) && !object->parentObject) {
        definition.owner = UI_WINDOW_OBJECT::rootManager ? UI_WINDOW_OBJECT::rootManager->menuOwner
                                                         : host::NO_WINDOW;
        // The menu is created empty and hidden even when its style asks for visible, so nothing
        // appears until it is given a place and shown.
        definition.width = definition.height = 0;
        definition.x = definition.y = 0;
        definition.style = HostStyle(object) & ~host::WS_VISIBLE;
    } else {
        definition.owner = parent;
        // Each new child goes beneath its earlier siblings, so the stacking order follows the
        // order of creation.
        definition.order = host::ZOrder::Bottom;
        definition.style = HostStyle(object);
        definition.id = object->objectNumber;
    }
    // The base must be known before CreateWindow, because MSG_CREATE arrives during that call and
    // is already chained to it.
    const host::WindowProcedure base =
        platformClass ? system.QueryClassProcedure(platformClass) : nullptr;
    creating = {object, base, false};
    const host::Handle handle = system.CreateWindow(definition);
    creating = {};
    return handle;
}

} // namespace

// ReadSystemRegion recognises a position at exactly this limit as a clamped one, so both must use
// the same bound.
int HostPosition(int position) {
    return std::clamp(position, -host::WindowSystem::MAX_COORDINATE,
                      host::WindowSystem::MAX_COORDINATE);
}

// A region turned inside out gives size 0 rather than a negative one: left 10 and right 5 make 5 -
// 10 + 1 = -4, which becomes 0.
int HostSize(int size) {
    return std::clamp(size, 0, host::WindowSystem::MAX_COORDINATE);
}

void ReadSystemRegion(UI_WINDOW_OBJECT* object) {
    host::WindowSystem* system = ScreenHost();
    if (!object || !system || !system->IsWindow(object->systemHandle))
        return;
    // A top-level window's region was given to its frame, so it is the frame that must be
    // measured, not the client.
    host::Handle placed = object->systemHandle;
    if (object->IsA(ID_WINDOW) && static_cast<UIW_WINDOW*>(object)->frameHandle)
        placed = static_cast<UIW_WINDOW*>(object)->frameHandle;
    const host::WindowRect rect = system->QueryRect(placed);
    const auto atEdge = [](int position) {
        return std::abs(position) == host::WindowSystem::MAX_COORDINATE;
    };
    // A clamped position says nothing about where the child belongs; reading it back would
    // overwrite the true region. Windows without a parent object are exempt because CreateTopLevel
    // does not clamp.
    if (object->parentObject && (atEdge(rect.left) || atEdge(rect.bottom)))
        return;
    // Host rectangles exclude their right and top edges, while regions include all four. In a
    // parent 200 high, a rectangle with bottom 150 and top 170 becomes top 200 - 170 = 30 and
    // bottom 200 - 150 - 1 = 49.
    const int parentHeight = system->QuerySize(system->QueryParent(placed)).height;
    object->actualRegion = {rect.left, parentHeight - rect.top, rect.right - 1,
                            parentHeight - rect.bottom - 1};
}

// ---- creation

host::Handle CreateSystemWindow(UI_WINDOW_OBJECT* object, const char* className,
                                const char* platformClass, host::WindowProcedure* platformProcedure,
                                const char* text, host::Param controlData, host::Handle parent) {
    host::WindowSystem* system = ScreenHost();
    if (!object || !system || !className)
        return host::NO_WINDOW;
    // The IsWindow test lets an object with a stale handle get a new window instead of the dead
    // one.
    if (object->systemHandle && system->IsWindow(object->systemHandle)) {
        ReadSystemRegion(object);
        return object->systemHandle;
    }
    if (!RegisterLibraryClass(*system, className, platformClass))
        return host::NO_WINDOW;
    // Written before the window exists, so that code running during CreateWindow can already chain
    // to it. Without a platform class it is set to null.
    if (platformProcedure)
        *platformProcedure = platformClass ? system->QueryClassProcedure(platformClass) : nullptr;

    const std::string hostText = ToHostText(text);
    // Messages that reach the object during CreateWindow find it marked busy. The mark is removed
    // below before the handle is tested, so a failed creation does not leave it set.
    object->state |= ST_BUSY;
    host::Handle handle = host::NO_WINDOW;
    // Only an object without a parent that is no pop-up menu gets a frame; for it the `parent`
    // argument is not used. A parentless menu goes through CreateChild and lands on the desktop
    // unless a parent is given.
    if (!object->parentObject && !object->IsA(ID_POP_UP_MENU))
        handle = CreateTopLevel(*system, object, className, hostText, controlData);
    else
        handle = CreateChild(*system, object, className, platformClass, hostText, controlData,
                             parent ? parent : ParentWindow(object));
    object->state &= static_cast<std::uint16_t>(~ST_BUSY);
    if (!handle)
        return host::NO_WINDOW;
    object->systemHandle = handle;
    // This bit tells DestroySystemWindow that there is a window to destroy; without it that
    // function does nothing.
    object->state |= ST_OWNS_SYSTEM_WINDOW;

    // A font entry other than the system font (every window's default) becomes the window's
    // presentation font.
    if (auto* display = dynamic_cast<UI_HOST_DISPLAY*>(UI_WINDOW_OBJECT::screenDisplay)) {
        const UI_FONT_ENTRY& entry = display->FontEntry(object->fontIndex);
        if (entry.match && entry.font && entry.font != display->fontTable[0].font) {
            char font[96];
            // pointSize is divided by 10 in whole numbers, so 120 with the face "Mono" gives
            // "12.Mono", and 125 gives the same. A name too long for the buffer is cut off.
            std::snprintf(font, sizeof font, "%d.%s", entry.pointSize / 10, entry.faceName.c_str());
            system->SetPresentationFont(handle, font);
        }
    }
    return handle;
}

void DestroySystemWindow(UI_WINDOW_OBJECT* object) {
    host::WindowSystem* system = ScreenHost();
    if (!object || !(object->state & ST_OWNS_SYSTEM_WINDOW))
        return;
    // The handle is kept in a local because frameHandle is cleared before DestroyWindow, whose
    // messages come back through the window procedure while the object still exists.
    host::Handle window = object->systemHandle;
    if (object->IsA(ID_WINDOW) && static_cast<UIW_WINDOW*>(object)->frameHandle) {
        window = static_cast<UIW_WINDOW*>(object)->frameHandle;
        static_cast<UIW_WINDOW*>(object)->frameHandle = 0;
    }
    // The host may have destroyed the window already, or there may be no host left; the object's
    // fields are reset below in either case.
    if (system && window && system->IsWindow(window))
        system->DestroyWindow(window);
    object->systemHandle = 0;
    object->state &= static_cast<std::uint16_t>(~ST_OWNS_SYSTEM_WINDOW);
}

host::Handle DrawingWindow(const UI_WINDOW_OBJECT* object) {
    for (; object; object = object->parentObject)
        if (object->systemHandle)
            return object->systemHandle;
    return host::NO_WINDOW;
}

void RedisplayObject(UI_WINDOW_OBJECT* object) {
    host::WindowSystem* system = ScreenHost();
    if (!system || !object)
        return;
    if (object->systemHandle) {
        system->Invalidate(object->systemHandle);
        return;
    }
    const host::Handle window = DrawingWindow(object);
    if (!window)
        return;
    const int height = system->QuerySize(window).height;
    const UI_REGION& r = object->actualRegion;
    // The same conversion as in CreateChild, with the exclusive right and top edges of a host
    // rectangle: for height 200, the region 10, 30, 59, 49 becomes left 10, bottom 150, right 60,
    // top 170.
    const host::WindowRect area{r.left, height - r.bottom - 1, r.right + 1, height - r.top};
    system->Invalidate(window, &area);
}

UI_WINDOW_OBJECT* ObjectFromWindow(const host::WindowSystem& system, host::Handle window) {
    const BINDING* binding = Binding(system, window);
    return binding ? binding->object : nullptr;
}

// ---- events

host::Message HostMessageOf(const UI_EVENT& event, const host::WindowSystem& system) {
    host::Message message;
    message.window = event.window;
    message.message = event.message;
    message.param1 = event.param1;
    message.param2 = event.param2;
    message.time = system.Now();
    message.pointer = system.QueryPointerPosition();
    // The pointer may have moved since the event was queued, so a mouse message takes the position
    // from the event, turned back to host rows: on a screen 600 high, row 299 becomes 600 - 1 -
    // 299 = 300.
    if (host::IsMouseMessage(event.message))
        message.pointer = {event.point.x, system.ScreenSize().height - 1 - event.point.y};
    return message;
}

// ---- the window procedure

namespace {

host::Param Chain(host::WindowSystem& system, const BINDING& binding,
                  const host::Message& message) {
    // Needs only the copied binding and not the object, so it may still be called after a handler
    // has deleted the object.
    return binding.base ? binding.base(system, message) : system.DefaultProcedure(message);
}

// A frame's own messages: closing asks the window manager to close the window, activation
// brings the window to the front of the manager's list (unless a modal window keeps it
// behind, or the manager itself caused the activation).
host::Param FrameMessage(host::WindowSystem& system, const BINDING& binding,
                         const host::Message& message) {
    UI_WINDOW_OBJECT* object = binding.object;
    UI_WINDOW_MANAGER* manager = UI_WINDOW_OBJECT::rootManager;
    switch (message.message) {
    case host::MSG_CLOSE: {
        // A window outside the manager's list is not the manager's to close, so the platform
        // procedure decides.
        if (!manager || manager->IndexOf(object) < 0)
            return Chain(system, binding, message);
        // EV_CLOSE names no window, so the one whose frame was closed has to be in front before
        // the event is sent. The object may be deleted by it and must not be used afterwards.
        manager->AddObject(object);
        // A close that ends the program (the last window, or leaving confirmed) must reach
        // the main loop, which this procedure cannot answer: it goes there through the queue.
        const EVENT_TYPE answer = manager->HandleEvent(UI_EVENT(EV_CLOSE));
        if ((answer == EV_EXIT || answer == EV_NO_WINDOW) && UI_WINDOW_OBJECT::eventQueue)
            UI_WINDOW_OBJECT::eventQueue->Put(UI_EVENT(answer), Q_END);
        return 0;
    }
    case host::MSG_ACTIVATE: {
        // The host completes its own activation before the manager reorders its windows. The
        // Arranging test below stops the manager's own activations from leading back into
        // AddObject.
        const host::Param answer = Chain(system, binding, message);
        if (message.param1 == 1 && manager && !manager->Arranging() &&
            manager->IndexOf(object) >= 0 && manager->First() != object &&
            !manager->BehindModal(object))
            manager->AddObject(object);
        return answer;
    }
    default:
        return Chain(system, binding, message);
    }
}

// An owner-drawn host control asks its owner to draw it: the control's object paints itself
// on the control's paint context.
host::Param DrawItem(host::WindowSystem& system, const host::Message& message) {
    const auto* info = reinterpret_cast<const host::ButtonDrawInfo*>(message.param1);
    auto* display = dynamic_cast<UI_HOST_DISPLAY*>(UI_WINDOW_OBJECT::screenDisplay);
    // The message arrives at the owner's window, so the object to paint is found from the
    // control's handle, not from the binding of the receiving window.
    UI_WINDOW_OBJECT* object = info ? ObjectFromWindow(system, info->button) : nullptr;
    if (!object || !display || !info->context)
        return 0;
    display->PreparePaint(info->context, info->button);
    object->Paint(EventFromHostMessage(message, system), EV_REDISPLAY);
    // The context belongs to this message only; the display must let go of it before returning, or
    // later drawing would go to a context no longer in use.
    display->PreparePaint(nullptr, host::NO_WINDOW);
    return 1;
}

host::Param PaintObject(host::WindowSystem& system, const BINDING& binding,
                        const host::Message& message) {
    UI_WINDOW_OBJECT* object = binding.object;
    // A control with a platform procedure is painted by that procedure, unless ST_SHARED_WINDOW
    // marks its window as one the object paints too.
    if (binding.base && !(object->state & ST_SHARED_WINDOW))
        return Chain(system, binding, message);
    host::DrawingContext context = system.BeginPaint(message.window);
    auto* display = dynamic_cast<UI_HOST_DISPLAY*>(UI_WINDOW_OBJECT::screenDisplay);
    if (!display)
        return 0;
    display->PreparePaint(&context, message.window);
    object->Paint(EventFromHostMessage(message, system), EV_REDISPLAY);
    display->PreparePaint(nullptr, host::NO_WINDOW);
    return 0;
}

} // namespace

host::Param SystemWindowProcedure(host::WindowSystem& system, const host::Message& message) {
    // Binding comes before the lookup below, so that MSG_CREATE itself already finds its entry.
    // `creating` stays filled until CreateWindow returns, so the test for an existing entry keeps
    // a bound window from being bound again.
    if (message.message == host::MSG_CREATE && creating.object &&
        !Binding(system, message.window)) {
        Bindings()[{&system, message.window}] = creating;
        // Set here as well as in CreateSystemWindow, because code running during creation may
        // already need the handle.
        creating.object->systemHandle = message.window;
    }
    const BINDING* found = Binding(system, message.window);
    // Messages that come before MSG_CREATE or after MSG_DESTROY have no object and get the host's
    // default treatment.
    if (!found)
        return system.DefaultProcedure(message);
    // The handlers below may delete the object and unbind the window: work on a copy.
    const BINDING binding = *found;
    if (message.message == host::MSG_DESTROY) {
        // The platform procedure runs while the entry still exists; only then is it erased.
        const host::Param answer = Chain(system, binding, message);
        Bindings().erase({&system, message.window});
        UI_WINDOW_OBJECT* object = binding.object;
        // For a frame the test stops at its first part and does not touch the object. The handle
        // is compared so that an object which meanwhile has another window keeps it.
        if (!binding.frame && object->systemHandle == message.window) {
            object->systemHandle = 0;
            object->state &= static_cast<std::uint16_t>(~ST_OWNS_SYSTEM_WINDOW);
        }
        return answer;
    }
    if (binding.frame)
        return FrameMessage(system, binding, message);
    switch (message.message) {
    case host::MSG_CREATE:
        return Chain(system, binding, message);
    case host::MSG_PAINT:
        return PaintObject(system, binding, message);
    case host::MSG_BUTTON_DRAW:
        return DrawItem(system, message);
    case host::MSG_BEGIN_DRAG:
        // When the object starts no drag, the platform class gets the message as if the library
        // had not looked at it.
        return BeginObjectDrag(binding.object) ? 1 : Chain(system, binding, message);
    case host::MSG_DRAG_OVER:
        return DragOverObject(binding.object,
                              *reinterpret_cast<const host::DragInfo*>(message.param1));
    case host::MSG_DRAG_LEAVE:
        return 0;
    case host::MSG_DROP:
        DropOnObject(binding.object, *reinterpret_cast<const host::DragInfo*>(message.param1),
                     host::UnpackPoint(message.param2));
        return 0;
    default: {
        // Any answer but EV_NOT_HANDLED ends the message here with 0, and the platform class never
        // sees it.
        const EVENT_TYPE answer =
            binding.object->HandleEvent(EventFromHostMessage(message, system));
        if (answer != EV_NOT_HANDLED)
            return 0;
        // The object may be gone now; what it did not use goes to the platform class.
        return Chain(system, binding, message);
    }
    }
}
