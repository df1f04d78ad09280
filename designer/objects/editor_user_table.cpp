// The object editor pages' user functions.
#include "designer/objects/editor_user_table.hpp"

#include "designer/objects/editor_fields.hpp"
#include "designer/objects/geometry_page.hpp"
#include "designer/objects/object_editor.hpp"

#include "controls/controls.hpp"

#include <vector>

namespace {

// Each function looks at the logical code its object passes (EV_SELECT when chosen), not at
// the raw event (a click, a key) that chose it.

// The siblings of `object` in its parent's client list, in order.
std::vector<UI_WINDOW_OBJECT*> Siblings(UI_WINDOW_OBJECT* object) {
    std::vector<UI_WINDOW_OBJECT*> siblings;
    auto* parent = dynamic_cast<UIW_WINDOW*>(object->parentObject);
    if (!parent)
        return siblings;
    for (UI_WINDOW_OBJECT* sibling = parent->First(); sibling;
         sibling = static_cast<UI_WINDOW_OBJECT*>(sibling->Next()))
        siblings.push_back(sibling);
    return siblings;
}

// A unit option: its number fields (the integers right after it) become editable, every other
// integer among its siblings does not, and the other options lose their selection.
EVENT_TYPE CheckCoordinates(UI_WINDOW_OBJECT* object, UI_EVENT&, EVENT_TYPE ccode) {
    if (ccode != EV_SELECT)
        return 0;
    object->state |= ST_SELECTED;
    bool following = false;
    for (UI_WINDOW_OBJECT* sibling : Siblings(object)) {
        if (sibling == object) {
            following = true;
            continue;
        }
        const bool integer = sibling->classNumber == ID_INTEGER;
        if (!integer)
            following = false;
        if (integer)
            SetControlOffered(sibling, following);
        else if (sibling->IsA(ID_BUTTON) && (sibling->state & ST_SELECTED) &&
                 static_cast<UIW_BUTTON*>(sibling)->callback == object->callback)
            SetControlSelected(sibling, false);
    }
    return 0;
}

// One option of a row of exclusive options: the options of the same class right before and
// after it lose their selection and count as changed, so that writing back sees them. A page
// keeps other objects of that class away from a row (CheckPageWindow sees to it).
EVENT_TYPE CheckFlagSelection(UI_WINDOW_OBJECT* object, UI_EVENT&, EVENT_TYPE ccode) {
    if (ccode != EV_SELECT)
        return 0;
    object->state |= ST_SELECTED;
    const std::vector<UI_WINDOW_OBJECT*> siblings = Siblings(object);
    std::size_t at = 0;
    while (at < siblings.size() && siblings[at] != object)
        ++at;
    const auto clear = [&](std::size_t index) {
        UI_WINDOW_OBJECT* sibling = siblings[index];
        if (sibling->classNumber != object->classNumber)
            return false;
        if (sibling->state & ST_SELECTED) {
            SetControlSelected(sibling, false);
            sibling->state |= ST_CHANGED;
        }
        return true;
    };
    for (std::size_t k = at; k-- > 0 && clear(k);)
        ;
    for (std::size_t k = at + 1; k < siblings.size() && clear(k); ++k)
        ;
    return 0;
}

// A side button of the geometry page: shows its side (chosen again, it stays chosen).
EVENT_TYPE GeometrySide(UI_WINDOW_OBJECT* object, UI_EVENT&, EVENT_TYPE ccode) {
    if (ccode != EV_SELECT)
        return 0;
    object->state |= ST_SELECTED;
    UI_WINDOW_OBJECT* root = object->Root();
    auto* page = root ? static_cast<DGN_GEOMETRY_MANAGER*>(static_cast<UI_WINDOW_OBJECT*>(
                            root->Query(I_GET_GEOMETRY_PAGE, nullptr, 0)))
                      : nullptr;
    if (page)
        page->ShowSide(object->objectNumber - DGN_GEOMETRY_MANAGER::SIDE_FIRST);
    return 0;
}

UI_ITEM userTable[] = {
    {0, VSK_VOIDF(CheckCoordinates), "CheckCoordinates", 0},
    {0, VSK_VOIDF(CheckFlagSelection), "CheckFlagSelection", 0},
    {0, VSK_VOIDF(GeometrySide), "GeometrySide", 0},
    {ID_END, nullptr, nullptr, 0},
};

} // namespace

UI_ITEM* DGN_ObjectEditorUserTable() {
    return userTable;
}
