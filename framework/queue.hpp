// The event queue's storage: UI_QUEUE_BLOCK, a fixed number of UI_QUEUE_ELEMENTs allocated
// once, each on one of two lists: the queue (in delivery order, the next event first) or the
// free list. Taking and giving back elements never allocates.
//
// What goes where in the queue, and what happens when it is full, is the event manager's
// (event_manager.hpp); this module only moves elements between the two lists.
#pragma once

#include "framework/event.hpp"
#include "base/list.hpp"

#include <memory>

class UI_QUEUE_ELEMENT : public UI_ELEMENT {
public:
    UI_EVENT event;
};

// Invariants:
//   1. Every element of the array is on exactly one of the two lists, so
//      Count() + freeList.Count() == size.
//   2. Elements are never deleted through a list: the array owns them, and the destructor
//      takes them off both lists first.
class UI_QUEUE_BLOCK : public UI_LIST {
public:
    // At least one element, whatever `size` asks.
    explicit UI_QUEUE_BLOCK(int size);
    ~UI_QUEUE_BLOCK() override;

    // Empties the queue: every element goes back to the free list (texts of events that own
    // one are freed).
    void DestroyAll() override;

    // An element off the free list, linked at the end of the queue (`atEnd`) or at its front;
    // null when none is free.
    UI_QUEUE_ELEMENT* Take(bool atEnd);
    // Gives an element of the queue back to the free list. Its event was delivered: a text it
    // carries now belongs to whoever received the event.
    void Give(UI_QUEUE_ELEMENT* element);
    // Gives an element back whose event is dropped undelivered: a text it carries is freed.
    void Drop(UI_QUEUE_ELEMENT* element);

    UI_QUEUE_ELEMENT* Front() const { return static_cast<UI_QUEUE_ELEMENT*>(first); }
    UI_QUEUE_ELEMENT* Back() const { return static_cast<UI_QUEUE_ELEMENT*>(last); }
    bool IsEmpty() const { return first == nullptr; }
    bool IsFull() const { return freeList.First() == nullptr; }
    int Size() const { return size; }

    bool CheckInvariants() const;

    UI_LIST freeList;

private:
    int size;
    std::unique_ptr<UI_QUEUE_ELEMENT[]> elements;
};
