// UI_EVENT_MANAGER: the library's one event queue and its input devices. Get hands out the
// next event, taking host messages (converted by host_event.hpp) into the queue and waiting
// on the host when asked to; Put queues events of the library's own; the device list (sorted
// by device type) receives device commands.
//
// Not here: mapping events to logical ones (event_map.hpp) and dispatching them to windows
// (the window manager). At construction the manager runs the international start-up, and
// its destructor the shut-down, since the application makes exactly one manager.
#pragma once

#include "base/list.hpp"
#include "framework/device.hpp"
#include "framework/event.hpp"
#include "framework/queue.hpp"

class UI_DISPLAY;

namespace host {
class WindowSystem;
}

// Flags of Get and Put.
constexpr int Q_NO_BLOCK = 0x01;   // Get: answer -2 instead of waiting
constexpr int Q_END = 0x02;        // Get: the newest event; Put: at the end of the queue
constexpr int Q_NO_DESTROY = 0x04; // Get: leave the event in the queue
constexpr int Q_NO_POLL = 0x08;    // Get: neither the host's queue nor the devices

// The queue size the application asks for.
constexpr int QUEUE_SIZE = 100;

// Invariants:
//   1. The queue block keeps its invariants; a queue holds at most its size.
//   2. An EV_EXIT given to Put is always queued: a full queue makes room for it by dropping
//      the event that would be delivered last (the back of the queue) that is not itself an
//      EV_EXIT. Any other event given to a full queue is dropped and Put answers -1.
//   3. An event that owns a text (CarriesText) and is dropped has its text freed: the one
//      given to a full queue, the one dropped to make room, and those left at destruction.
//      A text handed out by Get belongs to the receiver; with Q_NO_DESTROY the queue keeps it.
//   4. Get never spins: with nothing to wait on (no host, or Q_NO_POLL) an empty queue
//      answers -2 as with Q_NO_BLOCK. (A headless host with nothing more to give answers
//      its quit message even to a look without waiting: Get then hands out that quit.)
//   5. The queue holds at most one host paint message per window.
//   6. While the queue holds events, the host is looked at only when something waits there
//      (a posted message, input, a paint): an idle host would otherwise make up its quit
//      (headless) or run its script at every look, ahead of the library's own events.
//   7. A host key event is offered to the devices' FilterKey (in device order) before Get
//      hands it out; one taken by a device is removed from the queue and never handed out.
class UI_EVENT_MANAGER : public UI_LIST {
public:
    // The host's queue is `display->hostSystem`; a null display or host system means there is
    // none, and Get reads only the library's queue.
    explicit UI_EVENT_MANAGER(UI_DISPLAY* display, int queueSize = QUEUE_SIZE);
    ~UI_EVENT_MANAGER() override;

    // Gives the event to every device of `deviceType` (EV_ALL_DEVICES: every device) and
    // answers the last answer, -2 when no device had the type. EV_DISPLAY_CHANGED with a
    // display in the data installs it and gives every device EV_INITIALIZE; without one every
    // device gets EV_DESTROY and the manager is left without a display (and host queue).
    virtual EVENT_TYPE SendToDevices(const UI_EVENT& event, int deviceType);
    // Fills `event` and answers 0, or answers -2 when nothing was there and the caller does
    // not wait (see the flags and invariant 4). Unless Q_NO_POLL: when the queue is empty and
    // waiting is allowed the next host message is waited for, otherwise a waiting host message
    // is taken while the queue has room; it goes to the front. Then the devices are polled.
    virtual int Get(UI_EVENT& event, int flags);
    // Copies the event into the queue: at the end with Q_END, else at the front (delivered
    // next). Answers 0 when it was stored, -1 when the queue was full and it was dropped (a
    // dropped event's text is freed: the queue owns a given text from here on).
    virtual int Put(const UI_EVENT& event, int flags);

    // ---- devices
    // Takes ownership and gives the device EV_INITIALIZE; a device already listed is left.
    void AddDevice(UI_INPUT_DEVICE* device);
    // Gives the device EV_DESTROY and takes it off the list; the caller owns it again.
    void SubtractDevice(UI_INPUT_DEVICE* device);
    // Gives every device of the type `code`, then DEVICE_QUERY; answers the last answer.
    EVENT_TYPE DeviceState(int deviceType, EVENT_TYPE code);
    // Gives the devices of the type EV_POSITION with the two words as the point (x, y) in the
    // data: the mouse moves the host pointer there, the cursor takes it as its position.
    EVENT_TYPE DeviceImage(int deviceType, std::int32_t x, std::int32_t y);

    UI_INPUT_DEVICE* First() const { return static_cast<UI_INPUT_DEVICE*>(first); }
    host::WindowSystem* HostSystem() const;
    const UI_QUEUE_BLOCK& QueueBlock() const { return queueBlock; }

    // How many Gets are running (a handler may read events from inside one), and the flags
    // of the outermost.
    int busy = 0;
    int busyFlags = 0;
    UI_DISPLAY* display;

private:
    // Drops the back-most event that is not EV_EXIT (or the back one when every event is).
    void MakeRoomForExit();
    void TakeHostMessage(int flags);
    // The host makes a paint message for a window again at every look until the window is
    // painted, so a paint already queued for it is not queued twice.
    bool PaintQueued(std::uint32_t window) const;
    // Whether a device takes the event (invariant 7).
    bool Filtered(const UI_EVENT& event);

    UI_QUEUE_BLOCK queueBlock;
};
