// DGN_GEOMETRY_MANAGER: the geometry page of an object editor. It shows one side of the
// object at a time (left, top, right, bottom: buttons 5 to 8) with what holds it (none, an
// attachment or a share of the window: options 10 to 12), the object it is attached to (14),
// the offset or share (20) and the side's flags (22 to 25), and the width and height limits
// (checks 54 and 55 with their minimum and maximum 29, 34, 31, 36).
//
// The page moves values between its controls and the slots of geometry_slots.hpp; writing
// back changes only the sides the user changed. Not here: the constraint arithmetic.
#pragma once

#include "designer/objects/geometry_slots.hpp"

#include "framework/window.hpp"

#include <string>
#include <vector>

class DGN_GEOMETRY_MANAGER : public UIW_WINDOW {
public:
    static const char _className[]; // "DGN_GEOMETRY_MANAGER"
    // The page's controls by number.
    static constexpr int SIDE_FIRST = 5; // 5 left, 6 top, 7 right, 8 bottom
    static constexpr int KIND_NONE = 10;
    static constexpr int KIND_ATTACHMENT = 11;
    static constexpr int KIND_RELATIVE = 12;
    static constexpr int REFERENCE = 14;
    static constexpr int VALUE = 20;
    static constexpr int STRETCH = 22;
    static constexpr int OPPOSITE = 23;
    static constexpr int CENTRE_X = 24;
    static constexpr int CENTRE_Y = 25;
    static constexpr int WIDTH_LIMIT = 54;
    static constexpr int HEIGHT_LIMIT = 55;
    static constexpr int WIDTH_MINIMUM = 29;
    static constexpr int WIDTH_MAXIMUM = 34;
    static constexpr int HEIGHT_MINIMUM = 31;
    static constexpr int HEIGHT_MAXIMUM = 36;

    // The page window "DGN_GEOMETRY_MANAGER" of `file`, with the editor's user functions.
    DGN_GEOMETRY_MANAGER(VSK_STORAGE_READ_ONLY* file, UI_ITEM* users);

    const char* TypeName() const override { return _className; }

    // Shows the constraints that hold `object` (which has a parent window).
    void FillGeometryPage(UI_WINDOW_OBJECT* object);
    // Writes back the sides the user changed: true when a constraint was made, changed or
    // removed. `refused` gets the reason when the window would not take its first constraint.
    bool StoreGeometryPage(std::string* refused = nullptr);
    // Shows side `slot` (SLOT_LEFT to SLOT_BOTTOM), keeping what the shown side holds.
    void ShowSide(int slot);
    int ShownSide() const { return shown_; }
    // The slots as the controls hold them now.
    GEOMETRY_SLOTS EditedSlots();

private:
    UI_WINDOW_OBJECT* Control(int number);
    void SaveShownSide();
    // The entry text of the object numbered `number` among the references (0: the window).
    std::string ReferenceText(std::uint16_t number) const;

    UI_WINDOW_OBJECT* object_ = nullptr;
    GEOMETRY_SLOTS loaded_{};
    GEOMETRY_SLOTS slots_{};
    int shown_ = -1;
    // The reference entries: their text and the object number each stands for.
    std::vector<std::pair<std::string, std::uint16_t>> references_;
};
