// DGN_CONSTRAINT_LIST: the class page of a window's geometry manager shows its constraints in
// the order they are applied, one entry per constraint named after the object it places, and
// lets the user move the current entry up (6013) or down (6014). Writing back puts the
// manager's constraints in the list's order; an untouched list changes nothing.
#pragma once

#include "controls/lists.hpp"
#include "framework/geometry.hpp"

#include <vector>

class DGN_CONSTRAINT_LIST : public UIW_VT_LIST {
public:
    static const char _className[]; // "DGN_CONSTRAINT_LIST"

    // A list at `region` (cells) of `manager`'s constraints.
    DGN_CONSTRAINT_LIST(const UI_REGION& region, UI_GEOMETRY_MANAGER* manager);

    const char* TypeName() const override { return _className; }
    // 6013 and 6014 move the current entry; -1 when it has no neighbour that way.
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override;

    // Moves the constraint of the current entry one place: false when it cannot.
    bool Move(bool up);
    // The constraints in the list's order.
    const std::vector<UI_LAYOUT_CONSTRAINT*>& Order() const { return order_; }
    bool Changed() const { return changed_; }
    // Puts the manager's constraints in the list's order: true when that changed it.
    bool StoreOrder();

private:
    void Fill(std::size_t chosen);

    UI_GEOMETRY_MANAGER* manager_;
    std::vector<UI_LAYOUT_CONSTRAINT*> order_;
    bool changed_ = false;
};
