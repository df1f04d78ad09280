// The two list classes every collection of the library rests on: UI_ELEMENT, an element that
// can sit in one doubly linked list, and UI_LIST, the list that owns its elements and can keep
// them sorted with a compare function.
//
// This module knows nothing of what the elements are: window objects, paths, devices, regions
// and the rest derive from UI_ELEMENT and are found again through TypeName and Query. It does
// no locking (the library is single-threaded) and no allocation of its own.
#pragma once

class UI_ELEMENT;

// A compare function answers c(listed, inserted): negative when `listed` sorts before
// `inserted`, 0 when they are equal, positive when it sorts after. Both arguments are
// UI_ELEMENT pointers converted to void* (generated code declares compare functions as
// int f(void*, void*)), so a compare function must convert back through UI_ELEMENT* before
// casting to its own class: static_cast<MY_ITEM*>(static_cast<UI_ELEMENT*>(p)).
using UI_COMPARE = int (*)(void* listed, void* inserted);

// A match function answers 0 when `element` is the one sought; `data` is the caller's.
using UI_MATCH = int (*)(UI_ELEMENT* element, void* data);

class UI_ELEMENT {
public:
    UI_ELEMENT() = default;
    // A copy is a new element: it is in no list, whatever the original's links were.
    UI_ELEMENT(const UI_ELEMENT&) {}
    UI_ELEMENT& operator=(const UI_ELEMENT&) { return *this; }
    // An element must be off every list (or be deleted by its list) when it is destroyed:
    // it cannot unlink itself, since it does not know which list holds it.
    virtual ~UI_ELEMENT() = default;

    // The class name of a derived element; null for a plain element.
    virtual const char* TypeName() const;
    // A request answered by a derived element; null for a plain element (nothing answered).
    virtual void* Query(int request, void* data, int classNumber);

    UI_ELEMENT* Previous() const { return previous; }
    UI_ELEMENT* Next() const { return next; }
    // The number of elements before this one in its list (0 for the first or an unlinked one).
    int Position() const;

private:
    friend class UI_LIST;

    // Null at the ends of a list and while the element is in none; only UI_LIST changes them.
    UI_ELEMENT* previous = nullptr;
    UI_ELEMENT* next = nullptr;
};

// Invariants of a UI_LIST (CheckLinks tests them):
//   1. first and last are both null (empty) or both set; first->previous and last->next are
//      null.
//   2. Walking next from first reaches last, and every element's next->previous is itself.
//   3. current is null or an element of this list.
//   4. With a compare function, elements added by Add (or ordered by Sort) are in non-
//      decreasing order; InsertBefore may break the order and it is then the caller's.
class UI_LIST {
public:
    explicit UI_LIST(UI_COMPARE compareFunction = nullptr) : compare(compareFunction) {}
    UI_LIST(const UI_LIST&) = delete;
    UI_LIST& operator=(const UI_LIST&) = delete;
    // Deletes every element. A derived list's DestroyAll is not reached from here (its part of
    // the object is gone by then); a derived list that must do more overrides its destructor.
    virtual ~UI_LIST();

    // Deletes every element through its virtual destructor and leaves the list empty. The
    // elements are unlinked before the first is deleted, so a destructor that looks at the
    // list sees it empty.
    virtual void DestroyAll();
    // With a compare function and at least one element: takes every element off and adds them
    // again with Add, in their old order. Equal elements may change their relative order.
    virtual void Sort();

    // ---- insertion and removal

    // Inserts `element` in sorted order (bisecting, see list.cpp) or, without a compare
    // function, at the end. Returns `element` (null for a null element). The element must be
    // in no list.
    UI_ELEMENT* Add(UI_ELEMENT* element);
    // Inserts `element` before `position`, which must be null (append) or in this list.
    UI_ELEMENT* InsertBefore(UI_ELEMENT* position, UI_ELEMENT* element);
    // Unlinks `element` and answers the element that followed it (null at the end). An element
    // that is not in this list, or a null one, is answered unchanged and the list is untouched.
    UI_ELEMENT* Remove(UI_ELEMENT* element);

    // ---- looking up

    int Count() const;
    // The element at `index` (0-based); null for a negative index or one past the end.
    UI_ELEMENT* ItemAt(int index) const;
    // The index of `element`; -1 when it is null or not in this list.
    int IndexOf(const UI_ELEMENT* element) const;
    // Whether `element` is in this list. An element in no list is known at once by its empty
    // links (it is then only the sole element of this list if it is `first`), so adding fresh
    // elements costs nothing; a linked element is followed back to the front of its list.
    bool Contains(const UI_ELEMENT* element) const;
    // The first element for which `match` answers 0: the current element is tried first, then
    // the list from the start. Null when nothing matches or `match` is null.
    UI_ELEMENT* Find(UI_MATCH match, void* data) const;

    UI_ELEMENT* First() const { return first; }
    UI_ELEMENT* Last() const { return last; }
    UI_ELEMENT* Current() const { return current; }
    // `element` must be null or in this list (invariant 3).
    void SetCurrent(UI_ELEMENT* element) { current = element; }
    UI_COMPARE CompareFunction() const { return compare; }
    // Changing the compare function does not reorder the list; call Sort for that.
    void SetCompareFunction(UI_COMPARE compareFunction) { compare = compareFunction; }

    // Invariants 1 to 3; for assert() in code that manipulates lists, and for tests.
    bool CheckLinks() const;

protected:
    UI_COMPARE compare = nullptr;
    UI_ELEMENT* first = nullptr;
    UI_ELEMENT* last = nullptr;
    UI_ELEMENT* current = nullptr;

private:
    // Links `element` after `position`, or at the front when `position` is null.
    void LinkAfter(UI_ELEMENT* position, UI_ELEMENT* element);
    // The element after which `element` belongs, found by bisection between first and last.
    UI_ELEMENT* SortedPlace(UI_ELEMENT* element) const;
};
