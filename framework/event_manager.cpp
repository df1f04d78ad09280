// The event queue with its devices (invariants in event_manager.hpp).
#include "framework/event_manager.hpp"

#include "framework/display.hpp"
#include "framework/host_event.hpp"
#include "host/window_system.hpp"
#include "intl/international.hpp"

namespace {

// The device list is sorted by device type.
int CompareDevices(void* listed, void* inserted) {
    auto* a = static_cast<UI_INPUT_DEVICE*>(static_cast<UI_ELEMENT*>(listed));
    auto* b = static_cast<UI_INPUT_DEVICE*>(static_cast<UI_ELEMENT*>(inserted));
    // Only the sign matters for the order: a key device (10) against a mouse device (30) gives
    // -20, and two devices of one type give 0.
    return a->deviceType - b->deviceType;
}

UI_INPUT_DEVICE* NextDevice(const UI_INPUT_DEVICE* device) {
    return static_cast<UI_INPUT_DEVICE*>(device->Next());
}

// Counts a Get for as long as it runs.
class BUSY {
public:
    BUSY(UI_EVENT_MANAGER& manager, int flags) : manager_(manager) {
        // Only the outermost Get stores its flags; one started inside a handler raises busy from 1
        // to 2 and leaves them alone.
        if (manager_.busy++ == 0)
            manager_.busyFlags = flags;
    }
    ~BUSY() { --manager_.busy; }
    BUSY(const BUSY&) = delete;
    BUSY& operator=(const BUSY&) = delete;

private:
    UI_EVENT_MANAGER& manager_;
};

} // namespace

UI_EVENT_MANAGER::UI_EVENT_MANAGER(UI_DISPLAY* screen, int queueSize)
    : UI_LIST(CompareDevices), display(screen), queueBlock(queueSize) {
    VSK_INTERNATIONAL::StartUp();
}

UI_EVENT_MANAGER::~UI_EVENT_MANAGER() {
    // The devices are destroyed while the international part is still up; the queue block, a
    // member, goes only after this body has run.
    DestroyAll();
    VSK_INTERNATIONAL::ShutDown();
}

host::WindowSystem* UI_EVENT_MANAGER::HostSystem() const {
    return display ? display->hostSystem : nullptr;
}

// ---- the queue

int UI_EVENT_MANAGER::Put(const UI_EVENT& event, int flags) {
    const bool atEnd = (flags & Q_END) != 0;
    UI_QUEUE_ELEMENT* element = queueBlock.Take(atEnd);
    // Only EV_EXIT gets a second try, after one queued event has been sacrificed for it.
    if (!element && event.type == EV_EXIT) {
        MakeRoomForExit();
        element = queueBlock.Take(atEnd);
    }
    if (!element) {
        // The event is const, so a copy is used to free the text. The caller's event still holds
        // the old pointer and must not use it after -1.
        UI_EVENT dropped = event;
        FreeEventText(dropped);
        return -1;
    }
    element->event = event;
    return 0;
}

void UI_EVENT_MANAGER::MakeRoomForExit() {
    // The back element is the fallback victim when the search towards the front finds nothing but
    // EV_EXIT. With A, EV_EXIT, EV_EXIT from front to back, A is dropped.
    UI_QUEUE_ELEMENT* victim = queueBlock.Back();
    for (UI_QUEUE_ELEMENT* element = victim; element;
         element = static_cast<UI_QUEUE_ELEMENT*>(element->Previous())) {
        if (element->event.type != EV_EXIT) {
            victim = element;
            break;
        }
    }
    if (victim)
        queueBlock.Drop(victim);
}

void UI_EVENT_MANAGER::TakeHostMessage(int flags) {
    host::WindowSystem* system = HostSystem();
    if (!system)
        return;
    host::Message message;
    // A blocking wait happens only with an empty queue, or events already queued would be held up
    // until the host had something to say.
    if (!(flags & Q_NO_BLOCK) && queueBlock.IsEmpty())
        system->GetMessage(message); // a quit comes back as a message like any other
    else if (queueBlock.IsFull() || (!queueBlock.IsEmpty() && system->IsIdle()) ||
             !system->PeekMessage(message, host::Removal::Remove))
        return;
    if (message.message == host::MSG_PAINT && PaintQueued(message.window))
        return;
    // Flags of 0 put the message at the front, ahead of events the library queued earlier.
    Put(EventFromHostMessage(message, *system), 0);
}

bool UI_EVENT_MANAGER::PaintQueued(std::uint32_t window) const {
    for (UI_QUEUE_ELEMENT* element = queueBlock.Front(); element;
         element = static_cast<UI_QUEUE_ELEMENT*>(element->Next())) {
        const UI_EVENT& queued = element->event;
        if (queued.type == EV_SYSTEM && queued.message == host::MSG_PAINT &&
            queued.window == window)
            return true;
    }
    return false;
}

int UI_EVENT_MANAGER::Get(UI_EVENT& event, int flags) {
    // A guard object, so that busy is counted down on every way out of the loop.
    BUSY busyGuard(*this, flags);
    const bool polling = !(flags & Q_NO_POLL);
    for (;;) {
        if (polling) {
            TakeHostMessage(flags);
            for (UI_INPUT_DEVICE* device = First(); device; device = NextDevice(device))
                device->Poll();
        }
        if (!queueBlock.IsEmpty()) {
            UI_QUEUE_ELEMENT* element = flags & Q_END ? queueBlock.Back() : queueBlock.Front();
            if (Filtered(element->event)) {
                // A key taken by a device is removed even under Q_NO_DESTROY, and the loop then
                // polls again for another event. A key left in the queue by Q_NO_DESTROY is
                // offered to the devices again at the next Get.
                queueBlock.Give(element);
                continue;
            }
            // Copied out before Give, which hands the element back to the queue block.
            event = element->event;
            if (!(flags & Q_NO_DESTROY))
                queueBlock.Give(element);
            return 0;
        }
        // Waiting is only ever done inside the host's GetMessage: with no host queue to wait
        // on, looping again could never find anything.
        if ((flags & Q_NO_BLOCK) || !polling || !HostSystem())
            return -2;
    }
}

bool UI_EVENT_MANAGER::Filtered(const UI_EVENT& event) {
    if (event.type != EV_SYSTEM || event.message != host::MSG_KEY)
        return false;
    // Devices that are disabled or in state DEVICE_OFF are passed over; the first one to take the
    // key ends the search.
    for (UI_INPUT_DEVICE* device = First(); device; device = NextDevice(device))
        if (device->enabled && device->deviceState != DEVICE_OFF && device->FilterKey(event))
            return true;
    return false;
}

// ---- devices

EVENT_TYPE UI_EVENT_MANAGER::SendToDevices(const UI_EVENT& event, int deviceType) {
    // A display change reaches every device whatever deviceType says. Each device gets the new
    // pointer before its command, so during EV_DESTROY its display is already null.
    if (event.type == EV_DISPLAY_CHANGED) {
        display = static_cast<UI_DISPLAY*>(event.data);
        const UI_EVENT command(display ? EV_INITIALIZE : EV_DESTROY);
        for (UI_INPUT_DEVICE* device = First(); device; device = NextDevice(device)) {
            device->display = display;
            device->Event(command);
        }
        return event.type;
    }
    EVENT_TYPE answer = EV_NOT_HANDLED;
    for (UI_INPUT_DEVICE* device = First(); device; device = NextDevice(device)) {
        if (deviceType == EV_ALL_DEVICES || device->deviceType == deviceType)
            answer = device->Event(event);
    }
    return answer;
}

void UI_EVENT_MANAGER::AddDevice(UI_INPUT_DEVICE* device) {
    if (!device || IndexOf(device) >= 0)
        return;
    // The display is set before EV_INITIALIZE so that the device can use it while handling that
    // event.
    device->display = display;
    Add(device);
    device->Event(UI_EVENT(EV_INITIALIZE));
}

void UI_EVENT_MANAGER::SubtractDevice(UI_INPUT_DEVICE* device) {
    if (!device || IndexOf(device) < 0)
        return;
    // Sent while the device is still listed and still has its display.
    device->Event(UI_EVENT(EV_DESTROY));
    Remove(device);
}

EVENT_TYPE UI_EVENT_MANAGER::DeviceState(int deviceType, EVENT_TYPE code) {
    // This first answer is discarded; the result is the state after the command. A code of
    // DEVICE_QUERY, as DragOverObject passes, simply asks twice and changes nothing by itself.
    SendToDevices(UI_EVENT(code), deviceType);
    return SendToDevices(UI_EVENT(DEVICE_QUERY), deviceType);
}

EVENT_TYPE UI_EVENT_MANAGER::DeviceImage(int deviceType, std::int32_t x, std::int32_t y) {
    return SendToDevices(UI_EVENT(EV_POSITION, 0, UI_EVENT::POINT{x, y}), deviceType);
}
