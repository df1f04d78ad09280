// The geometry manager's constraint list.
#include "designer/objects/constraint_list.hpp"

#include "designer/objects/object_editor.hpp"

#include "controls/controls.hpp"

#include <algorithm>

// Lists a geometry manager's constraints as buttons and lets them be reordered without touching
// the manager until the order is stored. The constructor copies the manager's constraint pointers
// into order_, and Fill builds one button per element with the element's index as its value.
// HandleEvent passes the two move codes to Move, which reads that index back, swaps two elements
// and refills the list. The manager sees the new order only when StoreOrder is called after a
// move.
const char DGN_CONSTRAINT_LIST::_className[] = "DGN_CONSTRAINT_LIST";

namespace {

// The width of an entry, in cells.
constexpr int ENTRY_WIDTH = 30;

// The picture of a constraint's kind, an image of the window editor's file.
const char* PictureOf(const UI_LAYOUT_CONSTRAINT* constraint) {
    switch (constraint->constraintClass) {
    case ID_ATTACHMENT:
        return "attach_absolute";
    case ID_RELATIVE_CONSTRAINT:
        return "attach_relative";
    case ID_DIMENSION_CONSTRAINT:
        return "attach_dimension";
    default:
        return "attach_none";
    }
}

std::string EntryText(const UI_LAYOUT_CONSTRAINT* constraint) {
    // An unnamed target, or a constraint with no target object, is shown by number: number 12
    // gives "FIELD_12".
    if (constraint->target && constraint->target->objectName[0])
        return constraint->target->objectName;
    return "FIELD_" + std::to_string(constraint->target ? constraint->target->objectNumber
                                                        : constraint->targetNumber);
}

} // namespace

DGN_CONSTRAINT_LIST::DGN_CONSTRAINT_LIST(const UI_REGION& region, UI_GEOMETRY_MANAGER* manager)
    : UIW_VT_LIST(region.left, region.top, region.right - region.left + 1,
                  region.bottom - region.top + 1),
      manager_(manager) {
    if (manager_)
        for (UI_LAYOUT_CONSTRAINT* constraint = manager_->First(); constraint;
             constraint = constraint->Next())
            order_.push_back(constraint);
    Fill(0);
}

void DGN_CONSTRAINT_LIST::Fill(std::size_t chosen) {
    DestroyClients();
    // The entries' pictures come from the editor's own file.
    VSK_STORAGE_READ_ONLY* const formerDefault = defaultStorage;
    // The default storage is not this class's own, so it is switched only while the buttons are
    // built. A return added inside the loop would leave it on the editor's file.
    defaultStorage = DGN_ObjectEditorFile();
    for (std::size_t k = 0; k < order_.size(); ++k) {
        auto* entry = new UIW_BUTTON(0, 0, ENTRY_WIDTH, EntryText(order_[k]).c_str(), BF_NO_TOGGLE,
                                     OF_NO_FLAGS, nullptr, static_cast<std::int32_t>(k),
                                     PictureOf(order_[k]));
        AddObject(entry);
        if (k == chosen)
            SetCurrent(entry);
    }
    defaultStorage = formerDefault;
}

bool DGN_CONSTRAINT_LIST::Move(bool up) {
    UI_WINDOW_OBJECT* entry = Current();
    if (!entry || !entry->IsA(ID_BUTTON))
        return false;
    const auto at = static_cast<std::size_t>(static_cast<UIW_BUTTON*>(entry)->value);
    // With three entries, entry 0 cannot go up and entry 2 cannot go down. A negative value turns
    // into a huge index in the cast and fails the first test.
    if (at >= order_.size() || (up && at == 0) || (!up && at + 1 == order_.size()))
        return false;
    const std::size_t to = up ? at - 1 : at + 1;
    std::swap(order_[at], order_[to]);
    // Fill replaces the buttons, so `entry` must not be used after this. The moved constraint
    // becomes current again, which lets repeated moves carry the same one along.
    Fill(to);
    Query(Q_REDISPLAY, nullptr, 0);
    changed_ = true;
    return true;
}

EVENT_TYPE DGN_CONSTRAINT_LIST::HandleEvent(const UI_EVENT& event) {
    if (event.type == OPT_SUBOBJECT_UP || event.type == OPT_SUBOBJECT_DOWN)
        return Move(event.type == OPT_SUBOBJECT_UP) ? event.type : -1;
    return UIW_VT_LIST::HandleEvent(event);
}

bool DGN_CONSTRAINT_LIST::StoreOrder() {
    if (!changed_ || !manager_)
        return false;
    // The manager's constraints now, in the list's order: one removed meanwhile (by another
    // editor) is not the list's to put back, one added meanwhile goes last.
    std::vector<UI_LAYOUT_CONSTRAINT*> held;
    for (UI_LAYOUT_CONSTRAINT* constraint = manager_->First(); constraint;
         constraint = constraint->Next())
        held.push_back(constraint);
    // A constraint that is not in order_ ranks as order_.size(), behind the listed ones. With
    // order_ B, A and the manager holding A, C, B, the ranks are 1, 2, 0 and the result is B, A,
    // C. Pointers in order_ are only compared here, not followed, since a constraint may have been
    // removed meanwhile.
    const auto rank = [this](const UI_LAYOUT_CONSTRAINT* constraint) {
        return std::find(order_.begin(), order_.end(), constraint) - order_.begin();
    };
    // Constraints added meanwhile all share one rank; the stable sort keeps them in the manager's
    // own order.
    std::stable_sort(held.begin(), held.end(),
                     [&](const UI_LAYOUT_CONSTRAINT* a, const UI_LAYOUT_CONSTRAINT* b) {
                         return rank(a) < rank(b);
                     });
    // Everything is taken out before anything is put back, so the order of the additions alone
    // decides the new order.
    for (UI_LAYOUT_CONSTRAINT* constraint : held)
        manager_->HandleEvent(UI_EVENT(EV_SUBTRACT_OBJECT, 0, constraint));
    for (UI_LAYOUT_CONSTRAINT* constraint : held)
        manager_->HandleEvent(UI_EVENT(EV_ADD_OBJECT, 0, constraint));
    changed_ = false;
    return true;
}
