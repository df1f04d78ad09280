// Object numbers of edited windows; see object_numbering.hpp.
#include "designer/window/object_numbering.hpp"

#include "controls/requests.hpp"
#include "framework/window_object.hpp"
#include "intl/map_chars.hpp"

#include <vector>

namespace {

// Searches both ends inclusive and answers 0 for none, which is unambiguous because the callers
// start at 1 or above. The 32-bit counter cannot wrap around within a 16-bit range.
std::uint16_t FirstFree(std::uint32_t from, std::uint32_t to,
                        const std::set<std::uint16_t>& inUse) {
    for (std::uint32_t number = from; number <= to; ++number)
        if (!inUse.contains(static_cast<std::uint16_t>(number)))
            return static_cast<std::uint16_t>(number);
    return 0;
}

UI_WINDOW_OBJECT* FirstOf(UI_WINDOW_OBJECT& object, int request) {
    auto* element = static_cast<UI_ELEMENT*>(object.Query(request, nullptr, 0));
    return static_cast<UI_WINDOW_OBJECT*>(element);
}

} // namespace

DGN_NUMBER_GRANT DGN_GrantNumber(std::uint16_t rootNext, const std::set<std::uint16_t>& inUse) {
    // A next number of 0, or one in the fixed range such as 0xFF00, restarts the search at 1.
    const std::uint32_t from = rootNext == 0 || rootNext > DGN_LAST_FREE_NUMBER ? 1 : rootNext;
    std::uint16_t number = FirstFree(from, DGN_LAST_FREE_NUMBER, inUse);
    // The second pass covers just the part the first one skipped: with `from` 5 and 5 to 0xFEFF
    // all taken, it tries 1 to 4. With `from` 1 there is nothing left to try.
    if (number == 0 && from > 1)
        number = FirstFree(1, from - 1, inUse);
    if (number == 0)
        return {0, rootNext};
    // A grant of 7 makes the root's next number 8, while 0xFEFF wraps to 1 so that the counter
    // stays out of the fixed range.
    return {number, static_cast<std::uint16_t>(number == DGN_LAST_FREE_NUMBER ? 1 : number + 1)};
}

std::string DGN_FieldName(std::uint16_t number) {
    return "FIELD_" + std::to_string(number);
}

bool DGN_IsFieldName(const char* name, std::uint16_t number) {
    return name && VSK_MAP_CHARS::CompareNoCase(name, DGN_FieldName(number).c_str()) == 0;
}

void DGN_ForEachNumberedObject(UI_WINDOW_OBJECT* root,
                               const std::function<void(UI_WINDOW_OBJECT&)>& visit) {
    // A list of pending objects rather than recursion: a hostile file may nest deeply, and
    // the set of seen objects stops a menu that names its own owner from looping.
    std::vector<UI_WINDOW_OBJECT*> pending{root};
    std::set<const UI_WINDOW_OBJECT*> seen;
    while (!pending.empty()) {
        UI_WINDOW_OBJECT* object = pending.back();
        pending.pop_back();
        // The null test covers a null root as well as an object that answers request 28 with
        // nothing. Skipping happens before the children are gathered, which is what keeps the
        // contents of a fixed-number object out of the walk.
        if (!object || object->objectNumber >= DGN_FIRST_FIXED_NUMBER ||
            !seen.insert(object).second)
            continue;
        // The number was tested before this call and the children are gathered after it, so a
        // visitor may change the object's number without cutting the walk short.
        visit(*object);
        // Pushed in reverse so that support objects come out first, then clients, then the
        // menu of request 28.
        std::vector<UI_WINDOW_OBJECT*> children;
        for (int request : {Q_FIRST_SUPPORT, Q_FIRST})
            for (UI_WINDOW_OBJECT* child = FirstOf(*object, request); child;
                 child = static_cast<UI_WINDOW_OBJECT*>(child->Next()))
                children.push_back(child);
        children.push_back(
            static_cast<UI_WINDOW_OBJECT*>(object->Query(Q_GET_SUBMENU, nullptr, 0)));
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

std::set<std::uint16_t> DGN_NumbersInUse(UI_WINDOW_OBJECT* root) {
    std::set<std::uint16_t> numbers;
    DGN_ForEachNumberedObject(root, [&](UI_WINDOW_OBJECT& object) {
        if (object.objectNumber != 0)
            numbers.insert(object.objectNumber);
    });
    return numbers;
}

std::set<std::uint16_t> DGN_NumbersInside(UI_WINDOW_OBJECT* root) {
    std::set<std::uint16_t> numbers;
    DGN_ForEachNumberedObject(root, [&](UI_WINDOW_OBJECT& object) {
        // The root is left out by address, not by number, so a child whose number happens to equal
        // the root's next number still counts as in use.
        if (&object != root && object.objectNumber != 0)
            numbers.insert(object.objectNumber);
    });
    return numbers;
}

void DGN_RenumberCopy(UI_WINDOW_OBJECT* copy) {
    DGN_ForEachNumberedObject(copy, [](UI_WINDOW_OBJECT& object) {
        // The name has to be compared while the number is still there. "FIELD_12" on object 12 is
        // cleared; on object 13 it is kept like a name of the user's.
        if (DGN_IsFieldName(object.objectName, object.objectNumber))
            object.objectName[0] = '\0';
        object.objectNumber = 0;
    });
}

int DGN_NumberInto(UI_WINDOW_OBJECT* root, UI_WINDOW_OBJECT* object) {
    if (!root || !object)
        return 0;
    std::set<std::uint16_t> inUse = DGN_NumbersInside(root);
    int numbered = 0;
    DGN_ForEachNumberedObject(object, [&](UI_WINDOW_OBJECT& each) {
        // The root is passed over because its number is a counter, even when the walk reaches it
        // with 0.
        if (each.objectNumber != 0 || &each == root)
            return;
        // The counter is read afresh for each object, so grants follow on: with next number 5 and
        // 5 and 6 in use, the object gets 7 and the root moves to 8.
        const DGN_NUMBER_GRANT grant = DGN_GrantNumber(root->objectNumber, inUse);
        if (!grant.number)
            return;
        each.objectNumber = grant.number;
        if (!each.objectName[0])
            each.StringID(DGN_FieldName(grant.number).c_str());
        // Without this, a search that has wrapped round to 1 could hand the same number out twice
        // in one walk.
        inUse.insert(grant.number);
        root->objectNumber = grant.rootNext;
        ++numbered;
    });
    return numbered;
}

void DGN_ReleaseNumbersTakenIn(UI_WINDOW_OBJECT* root, UI_WINDOW_OBJECT* object) {
    if (!root || !object)
        return;
    const std::set<std::uint16_t> inUse = DGN_NumbersInside(root);
    const std::uint16_t next = root->objectNumber ? root->objectNumber : 1;
    DGN_ForEachNumberedObject(object, [&](UI_WINDOW_OBJECT& each) {
        const std::uint16_t number = each.objectNumber;
        // With next number 10 and 3 in use, a 3 is cleared as taken and a 12 as still to be handed
        // out, but a 7 is kept.
        if (number == 0 || (!inUse.contains(number) && number < next))
            return;
        if (DGN_IsFieldName(each.objectName, number))
            each.objectName[0] = '\0';
        each.objectNumber = 0;
    });
}
