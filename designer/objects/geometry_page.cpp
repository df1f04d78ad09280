// The geometry page window: slots shown in its controls and read back from them.
#include "designer/objects/geometry_page.hpp"

#include "designer/objects/editor_fields.hpp"

#include "controls/controls.hpp"

// Shows the constraints that hold one object and turns the user's edits back into constraint
// changes. Filling the page takes two copies of the object's slots: a baseline that stays as it
// was read, and a working copy that receives the controls of a side whenever another side is
// shown. Storing collects the side on show and the size limits, then has the slot code write the
// differences from the baseline. The page must be filled before it can store anything. The four
// sides share one set of controls, so the index of the shown side decides where their contents go.
const char DGN_GEOMETRY_MANAGER::_className[] = "DGN_GEOMETRY_MANAGER";

namespace {

// The side each kind option stands for, in option order.
constexpr SLOT_KIND OPTION_KINDS[] = {SLOT_KIND::NONE, SLOT_KIND::ATTACHMENT, SLOT_KIND::RELATIVE};

// The class is checked before the cast, so a missing control or one of another class gives null
// and the caller leaves the list alone.
UIW_COMBO_BOX* AsCombo(UI_WINDOW_OBJECT* object) {
    return object && object->IsA(ID_COMBO_BOX) ? static_cast<UIW_COMBO_BOX*>(object) : nullptr;
}

// An object's name for the reference list; a nameless object is shown by its number.
std::string NameOf(const UI_WINDOW_OBJECT* object) {
    // An empty name counts as nameless: object 12 without a name is listed as "FIELD_12".
    if (object->objectName[0])
        return object->objectName;
    return "FIELD_" + std::to_string(object->objectNumber);
}

// The width and height slots with their check and limit fields.
struct LIMIT_CONTROLS {
    // `slot` indexes the slot array; the other three are control numbers on the page.
    int slot, check, minimum, maximum;
};
// Filling and reading back both walk this table, so a limit is read from the same control it was
// shown in.
constexpr LIMIT_CONTROLS LIMITS[] = {
    {SLOT_WIDTH, DGN_GEOMETRY_MANAGER::WIDTH_LIMIT, DGN_GEOMETRY_MANAGER::WIDTH_MINIMUM,
     DGN_GEOMETRY_MANAGER::WIDTH_MAXIMUM},
    {SLOT_HEIGHT, DGN_GEOMETRY_MANAGER::HEIGHT_LIMIT, DGN_GEOMETRY_MANAGER::HEIGHT_MINIMUM,
     DGN_GEOMETRY_MANAGER::HEIGHT_MAXIMUM}};

} // namespace

// Until FillGeometryPage runs, the page has no object and no shown side, and StoreGeometryPage
// returns false.
DGN_GEOMETRY_MANAGER::DGN_GEOMETRY_MANAGER(VSK_STORAGE_READ_ONLY* file, UI_ITEM* users)
    : UIW_WINDOW(_className, file, nullptr, VSK_LibraryObjectTable(), users) {}

// The callers test the result for null, so each value is moved only when its control was found.
UI_WINDOW_OBJECT* DGN_GEOMETRY_MANAGER::Control(int number) {
    return PageField(this, number);
}

std::string DGN_GEOMETRY_MANAGER::ReferenceText(std::uint16_t number) const {
    for (const auto& [text, referenced] : references_)
        if (referenced == number)
            return text;
    // The first entry is the window, so a number that matches no entry is shown as the window;
    // before the first fill the text is empty.
    return references_.empty() ? std::string() : references_.front().first;
}

void DGN_GEOMETRY_MANAGER::FillGeometryPage(UI_WINDOW_OBJECT* object) {
    // Only the pointer is kept, for StoreGeometryPage to use later, so the object must outlive its
    // use by this page.
    object_ = object;
    loaded_ = slots_ = FillGeometrySlots(object);
    // With no side shown, the ShowSide call below neither returns early nor saves the previous
    // object's controls into the new slots.
    shown_ = -1;
    // The references: the window, then every other client of the window. Two objects of
    // one name are told apart by their numbers, so that a choice names exactly one.
    references_.clear();
    // A parent that is not a window leaves the list with a single entry of empty text.
    auto* parent = dynamic_cast<UIW_WINDOW*>(object->parentObject);
    references_.emplace_back(parent ? NameOf(parent) : std::string(), 0);
    std::vector<UI_WINDOW_OBJECT*> referable;
    if (parent)
        for (UI_WINDOW_OBJECT* client = parent->First(); client;
             client = static_cast<UI_WINDOW_OBJECT*>(client->Next()))
            if (client != object && client->objectNumber != 0)
                referable.push_back(client);
    // A side may hold on to a support object (a tool bar): it stays a choice of its own.
    for (const GEOMETRY_SLOT& slot : slots_)
        if (slot.referenceNumber != 0 && parent)
            for (UI_ELEMENT* e = parent->supportList.First(); e; e = e->Next()) {
                auto* support = static_cast<UI_WINDOW_OBJECT*>(e);
                if (support->objectNumber == slot.referenceNumber)
                    referable.push_back(support);
            }
    for (UI_WINDOW_OBJECT* candidate : referable) {
        // The count includes the candidate itself, so only a count above 1 means a shared name.
        // Clients 3 and 7 both named "OK" become "OK (3)" and "OK (7)"; a client named like the
        // window gets its number too.
        int sameName = 0;
        for (UI_WINDOW_OBJECT* other : referable)
            sameName += NameOf(other) == NameOf(candidate);
        std::string text = NameOf(candidate);
        if (sameName > 1 || text == references_.front().first)
            text += " (" + std::to_string(candidate->objectNumber) + ")";
        references_.emplace_back(text, candidate->objectNumber);
    }
    if (UIW_COMBO_BOX* combo = AsCombo(Control(REFERENCE))) {
        // Entries of an earlier fill are removed first, so that the list matches `references_`.
        combo->comboList.DestroyClients();
        for (const auto& [text, number] : references_)
            combo->AddObject(
                new UIW_BUTTON(0, 0, 30, text.c_str(), BF_NO_TOGGLE, OF_NO_FLAGS, nullptr, number));
    }
    // This comes after the references are complete, because ShowSide looks up the entry text of
    // the side's reference there.
    ShowSide(SLOT_LEFT);
    for (const LIMIT_CONTROLS& limit : LIMITS) {
        const GEOMETRY_SLOT& slot = slots_[limit.slot];
        // The check is selected only for a real dimension; without one the limit fields still show
        // the object's present size as a starting point.
        if (UI_WINDOW_OBJECT* check = Control(limit.check))
            SetControlSelected(check, slot.kind == SLOT_KIND::DIMENSION);
        if (UI_WINDOW_OBJECT* field = Control(limit.minimum))
            SetControlNumber(field, slot.minimum);
        if (UI_WINDOW_OBJECT* field = Control(limit.maximum))
            SetControlNumber(field, slot.maximum);
    }
}

void DGN_GEOMETRY_MANAGER::SaveShownSide() {
    // This also covers -1, the state before any side has been shown.
    if (shown_ < SLOT_LEFT || shown_ > SLOT_BOTTOM)
        return;
    GEOMETRY_SLOT& slot = slots_[shown_];
    // The option controls are numbered in the order of OPTION_KINDS, so control 11 gives
    // ATTACHMENT. If none is selected, the slot keeps its kind.
    for (int option = 0; option < 3; ++option)
        if (UI_WINDOW_OBJECT* control = Control(KIND_NONE + option);
            control && ControlSelected(control))
            slot.kind = OPTION_KINDS[option];
    if (UI_WINDOW_OBJECT* combo = Control(REFERENCE)) {
        const std::string text = ControlText(combo);
        // A text that names no entry is the window.
        slot.referenceNumber = 0;
        for (const auto& [entry, number] : references_)
            if (entry == text) {
                slot.referenceNumber = number;
                break;
            }
    }
    // A field that yields no number leaves the slot's earlier value in place.
    if (UI_WINDOW_OBJECT* value = Control(VALUE))
        if (const auto number = ControlNumber(value))
            slot.value = static_cast<int>(*number);
    const auto checked = [this](int number) {
        UI_WINDOW_OBJECT* control = Control(number);
        return control && ControlSelected(control);
    };
    slot.stretch = checked(STRETCH);
    slot.opposite = checked(OPPOSITE);
    slot.centreX = checked(CENTRE_X);
    slot.centreY = checked(CENTRE_Y);
}

void DGN_GEOMETRY_MANAGER::ShowSide(int slotIndex) {
    if (slotIndex < SLOT_LEFT || slotIndex > SLOT_BOTTOM || slotIndex == shown_)
        return;
    // The controls still hold the old side here, so they must be saved before `shown_` moves on;
    // otherwise their contents would land in the new side's slot.
    SaveShownSide();
    shown_ = slotIndex;
    // Side buttons follow slot order from 5, so SLOT_TOP (1) is button 6.
    for (int side = SLOT_LEFT; side <= SLOT_BOTTOM; ++side)
        if (UI_WINDOW_OBJECT* button = Control(SIDE_FIRST + side))
            SetControlSelected(button, side == slotIndex);
    const GEOMETRY_SLOT& slot = slots_[slotIndex];
    for (int option = 0; option < 3; ++option)
        if (UI_WINDOW_OBJECT* control = Control(KIND_NONE + option))
            SetControlSelected(control, slot.kind == OPTION_KINDS[option]);
    if (UI_WINDOW_OBJECT* combo = Control(REFERENCE))
        SetControlText(combo, ReferenceText(slot.referenceNumber));
    if (UI_WINDOW_OBJECT* value = Control(VALUE))
        SetControlNumber(value, slot.value);
    const struct {
        int number;
        bool on;
    } checks[] = {{STRETCH, slot.stretch},
                  {OPPOSITE, slot.opposite},
                  {CENTRE_X, slot.centreX},
                  {CENTRE_Y, slot.centreY}};
    for (const auto& check : checks)
        if (UI_WINDOW_OBJECT* control = Control(check.number))
            SetControlSelected(control, check.on);
}

GEOMETRY_SLOTS DGN_GEOMETRY_MANAGER::EditedSlots() {
    SaveShownSide();
    // The limits go into a copy only: their controls are always on the page and are read afresh at
    // each call, unlike the sides, which need the working slots.
    GEOMETRY_SLOTS edited = slots_;
    for (const LIMIT_CONTROLS& limit : LIMITS) {
        GEOMETRY_SLOT& slot = edited[limit.slot];
        // Clearing the check turns the slot to NONE, which removes the dimension on storing.
        // Limits typed while it is clear are returned but lead to no constraint.
        if (UI_WINDOW_OBJECT* check = Control(limit.check))
            slot.kind = ControlSelected(check) ? SLOT_KIND::DIMENSION : SLOT_KIND::NONE;
        if (UI_WINDOW_OBJECT* field = Control(limit.minimum))
            if (const auto number = ControlNumber(field))
                slot.minimum = static_cast<int>(*number);
        if (UI_WINDOW_OBJECT* field = Control(limit.maximum))
            if (const auto number = ControlNumber(field))
                slot.maximum = static_cast<int>(*number);
    }
    return edited;
}

bool DGN_GEOMETRY_MANAGER::StoreGeometryPage(std::string* refused) {
    if (!object_)
        return false;
    const GEOMETRY_SLOTS edited = EditedSlots();
    const GEOMETRY_STORE stored = StoreGeometrySlots(object_, loaded_, edited);
    // Assigned on success too, so a reason from an earlier attempt does not remain.
    if (refused)
        *refused = stored.refused;
    if (stored.changed) {
        // The refill also renews the constraint pointers. With the old baseline, a side just given
        // an attachment would still count as having none, and the next store would add a second
        // one; a removed constraint would leave its old pointer behind.
        state |= ST_CHANGED;
        // What is written is what the page now starts from.
        loaded_ = slots_ = FillGeometrySlots(object_);
    }
    return stored.changed;
}
