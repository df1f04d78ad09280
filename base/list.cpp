#include "base/list.hpp"

#include <cassert>

// ---- UI_ELEMENT

const char* UI_ELEMENT::TypeName() const {
    return nullptr;
}

void* UI_ELEMENT::Query(int, void*, int) {
    return nullptr;
}

int UI_ELEMENT::Position() const {
    int position = 0;
    for (const UI_ELEMENT* element = previous; element; element = element->previous)
        ++position;
    return position;
}

// ---- UI_LIST: destruction and sorting

UI_LIST::~UI_LIST() {
    UI_LIST::DestroyAll();
}

void UI_LIST::DestroyAll() {
    UI_ELEMENT* element = first;
    first = last = current = nullptr;
    while (element) {
        UI_ELEMENT* following = element->next;
        element->previous = element->next = nullptr;
        delete element;
        element = following;
    }
}

void UI_LIST::Sort() {
    if (!first || !compare)
        return;
    UI_ELEMENT* element = first;
    first = last = nullptr;
    while (element) {
        UI_ELEMENT* following = element->next;
        element->previous = element->next = nullptr;
        Add(element);
        element = following;
    }
}

// ---- UI_LIST: insertion and removal

void UI_LIST::LinkAfter(UI_ELEMENT* position, UI_ELEMENT* element) {
    element->previous = position;
    element->next = position ? position->next : first;
    if (element->next)
        element->next->previous = element;
    else
        last = element;
    if (position)
        position->next = element;
    else
        first = element;
}

// Bisection between low and high, which always bracket the new element: low sorts before it
// and high after it (steps 2 and 3 of Add established this for first and last). The middle is
// found by walking inwards from both ends, high first, so that for neighbours it is low. A
// compare function that contradicts itself can end the walk with low == high; the element then
// goes after low, and the list stays well formed whatever the function answers.
UI_ELEMENT* UI_LIST::SortedPlace(UI_ELEMENT* element) const {
    UI_ELEMENT* low = first;
    UI_ELEMENT* high = last;
    while (low != high) {
        UI_ELEMENT* middle = low;
        UI_ELEMENT* upper = high;
        while (middle != upper) {
            upper = upper->previous;
            if (middle == upper)
                break;
            middle = middle->next;
        }
        const int result = compare(middle, element);
        if (result == 0)
            return middle;
        if (result > 0)
            high = middle;
        else if (middle == low)
            return low;
        else
            low = middle;
    }
    return low;
}

UI_ELEMENT* UI_LIST::Add(UI_ELEMENT* element) {
    if (!element)
        return nullptr;
    assert(!element->previous && !element->next && element != first);
    if (!first || !compare || compare(last, element) <= 0)
        LinkAfter(last, element);
    else if (compare(first, element) >= 0)
        LinkAfter(nullptr, element);
    else
        LinkAfter(SortedPlace(element), element);
    return element;
}

UI_ELEMENT* UI_LIST::InsertBefore(UI_ELEMENT* position, UI_ELEMENT* element) {
    if (!element)
        return nullptr;
    assert(!element->previous && !element->next && element != first);
    LinkAfter(position ? position->previous : last, element);
    return element;
}

bool UI_LIST::Contains(const UI_ELEMENT* element) const {
    if (!element || !first)
        return false;
    if (!element->previous && !element->next)
        return element == first;
    const UI_ELEMENT* start = element;
    while (start->previous)
        start = start->previous;
    return start == first;
}

UI_ELEMENT* UI_LIST::Remove(UI_ELEMENT* element) {
    if (!Contains(element))
        return element;
    UI_ELEMENT* following = element->next;
    if (element->previous)
        element->previous->next = following;
    else
        first = following;
    if (following)
        following->previous = element->previous;
    else
        last = element->previous;
    if (current == element)
        current = nullptr;
    element->previous = element->next = nullptr;
    return following;
}

// ---- UI_LIST: looking up

int UI_LIST::Count() const {
    int count = 0;
    for (const UI_ELEMENT* element = first; element; element = element->next)
        ++count;
    return count;
}

UI_ELEMENT* UI_LIST::ItemAt(int index) const {
    if (index < 0)
        return nullptr;
    UI_ELEMENT* element = first;
    while (element && index-- > 0)
        element = element->next;
    return element;
}

int UI_LIST::IndexOf(const UI_ELEMENT* element) const {
    if (!element)
        return -1;
    int index = 0;
    for (const UI_ELEMENT* candidate = first; candidate; candidate = candidate->next, ++index)
        if (candidate == element)
            return index;
    return -1;
}

UI_ELEMENT* UI_LIST::Find(UI_MATCH match, void* data) const {
    if (!match)
        return nullptr;
    if (current && match(current, data) == 0)
        return current;
    for (UI_ELEMENT* element = first; element; element = element->next)
        if (match(element, data) == 0)
            return element;
    return nullptr;
}

bool UI_LIST::CheckLinks() const {
    if (!first || !last)
        return !first && !last && !current;
    if (first->previous || last->next)
        return false;
    bool currentSeen = !current;
    // `ahead` moves two steps per element: it meets `element` only if the links form a cycle.
    const UI_ELEMENT* ahead = first;
    for (const UI_ELEMENT* element = first; element; element = element->next) {
        ahead = (ahead && ahead->next) ? ahead->next->next : nullptr;
        if (ahead && ahead == element->next)
            return false;
        if (element->next && element->next->previous != element)
            return false;
        if (!element->next && element != last)
            return false;
        if (element == current)
            currentSeen = true;
    }
    return currentSeen;
}
