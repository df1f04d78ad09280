// The queue block's two lists over one array (invariants in queue.hpp).
#include "framework/queue.hpp"

// The array length comes from the member size, which is declared before elements and so
// initialised first.
UI_QUEUE_BLOCK::UI_QUEUE_BLOCK(int requested)
    : size(requested > 0 ? requested : 1), elements(new UI_QUEUE_ELEMENT[size]) {
    for (int i = 0; i < size; ++i)
        freeList.Add(&elements[i]);
}

// Both lists must be empty before the members go: elements is destroyed before freeList, whose
// destructor would otherwise delete pieces of an array that is already released.
UI_QUEUE_BLOCK::~UI_QUEUE_BLOCK() {
    DestroyAll();
    while (UI_ELEMENT* element = freeList.First())
        freeList.Remove(element);
}

void UI_QUEUE_BLOCK::DestroyAll() {
    while (UI_QUEUE_ELEMENT* element = Front())
        Drop(element);
}

UI_QUEUE_ELEMENT* UI_QUEUE_BLOCK::Take(bool atEnd) {
    auto* element = static_cast<UI_QUEUE_ELEMENT*>(freeList.First());
    if (!element)
        return nullptr;
    freeList.Remove(element);
    // On an empty queue first is null, so both cases append.
    InsertBefore(atEnd ? nullptr : first, element);
    return element;
}

void UI_QUEUE_BLOCK::Give(UI_QUEUE_ELEMENT* element) {
    Remove(element);
    freeList.Add(element);
}

void UI_QUEUE_BLOCK::Drop(UI_QUEUE_ELEMENT* element) {
    FreeEventText(element->event);
    Give(element);
}

bool UI_QUEUE_BLOCK::CheckInvariants() const {
    return CheckLinks() && freeList.CheckLinks() && Count() + freeList.Count() == size;
}
