// Constraints of removed objects; see constraint_cleanup.hpp.
#include "designer/window/constraint_cleanup.hpp"

#include "designer/window/object_numbering.hpp"

#include "framework/geometry.hpp"
#include "framework/window.hpp"

namespace {

// The object's own number counts while the target is resolved; the stored targetNumber is read
// only when the pointer is null.
std::uint16_t TargetNumber(const UI_LAYOUT_CONSTRAINT& constraint) {
    return constraint.target ? constraint.target->objectNumber : constraint.targetNumber;
}

// Same rule for the object an attachment is measured from: pointer first, stored number otherwise.
std::uint16_t ReferenceNumber(const UI_ATTACHMENT& attachment) {
    return attachment.reference ? attachment.reference->objectNumber : attachment.referenceNumber;
}

} // namespace

DGN_CONSTRAINT_CLEANUP DGN_RemoveConstraintsOf(UI_GEOMETRY_MANAGER& manager,
                                               const std::set<std::uint16_t>& removedNumbers) {
    DGN_CONSTRAINT_CLEANUP cleanup;
    // Number 0 never matches, even if the set holds it, so a constraint that names no object
    // stays.
    auto removed = [&](std::uint16_t number) {
        return number != 0 && removedNumbers.contains(number);
    };
    UI_LAYOUT_CONSTRAINT* next = nullptr;
    for (UI_LAYOUT_CONSTRAINT* constraint = manager.First(); constraint; constraint = next) {
        // Read before the constraint can be deleted, since a deleted one can no longer give its
        // successor.
        next = constraint->Next();
        if (removed(TargetNumber(*constraint))) {
            delete manager.SubtractConstraint(constraint);
            ++cleanup.removed;
            continue;
        }
        // The class number guards the cast below: only an attachment has a reference.
        if (constraint->constraintClass != ID_ATTACHMENT)
            continue;
        auto* attachment = static_cast<UI_ATTACHMENT*>(constraint);
        if (removed(ReferenceNumber(*attachment))) {
            // Both fields are cleared, because with a null pointer ReferenceNumber would fall back
            // to the old number and match again.
            attachment->reference = nullptr;
            attachment->referenceNumber = 0;
            ++cleanup.retargeted;
        }
    }
    return cleanup;
}

DGN_CONSTRAINT_CLEANUP DGN_CleanConstraints(UI_WINDOW_OBJECT* container,
                                            UI_WINDOW_OBJECT* removed) {
    if (!container || !removed || !container->IsA(ID_WINDOW))
        return {};
    // The first support object numbered as the manager ends the search.
    for (UI_ELEMENT* element = static_cast<UIW_WINDOW*>(container)->supportList.First(); element;
         element = element->Next())
        if (static_cast<UI_WINDOW_OBJECT*>(element)->objectNumber ==
            UI_GEOMETRY_MANAGER::NUMID_GEOMETRY)
            return DGN_RemoveConstraintsOf(*static_cast<UI_GEOMETRY_MANAGER*>(element),
                                           DGN_NumbersInUse(removed));
    return {};
}
