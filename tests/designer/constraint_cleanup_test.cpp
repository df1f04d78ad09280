// The constraints of objects that leave a window: those that place a removed object go with
// it, attachments measured from one are measured from the window, and nothing is left that a
// later object with a removed number would be caught by.
#include "designer/window/constraint_cleanup.hpp"

#include "designer/window/object_numbering.hpp"

#include "framework/display.hpp"
#include "framework/geometry.hpp"
#include "framework/window.hpp"

#include <gtest/gtest.h>

namespace {

// Cell metrics for the window's initialization, restored afterwards.
class ConstraintCleanup : public ::testing::Test {
protected:
    ConstraintCleanup() : saved(UI_WINDOW_OBJECT::screenDisplay) {
        UI_WINDOW_OBJECT::screenDisplay = &display;
        window.AddObject(manager);
        for (auto [object, number] : {std::pair{a, 7}, std::pair{b, 8}, std::pair{c, 9}}) {
            object->NumberID(static_cast<std::uint16_t>(number));
            window.AddObject(object);
        }
        inner->NumberID(10);
        a->AddObject(inner);
    }
    ~ConstraintCleanup() override { UI_WINDOW_OBJECT::screenDisplay = saved; }

    // What each constraint names, in list order: target, then the reference of an attachment
    // (-1 for other kinds).
    std::vector<std::pair<int, int>> Names() const {
        std::vector<std::pair<int, int>> names;
        for (UI_LAYOUT_CONSTRAINT* constraint = manager->First(); constraint;
             constraint = constraint->Next()) {
            int target =
                constraint->target ? constraint->target->objectNumber : constraint->targetNumber;
            int reference = -1;
            if (constraint->constraintClass == ID_ATTACHMENT) {
                auto* attachment = static_cast<UI_ATTACHMENT*>(constraint);
                reference = attachment->reference ? attachment->reference->objectNumber
                                                  : attachment->referenceNumber;
            }
            names.emplace_back(target, reference);
        }
        return names;
    }

    UI_DISPLAY display{0, "", ""};
    UI_DISPLAY* saved;
    UIW_WINDOW window{0, 0, 50, 15};
    UI_GEOMETRY_MANAGER* manager = new UI_GEOMETRY_MANAGER;
    UIW_WINDOW* a = new UIW_WINDOW(0, 0, 20, 4);
    UIW_WINDOW* b = new UIW_WINDOW(0, 5, 10, 1);
    UIW_WINDOW* c = new UIW_WINDOW(0, 7, 10, 1);
    UIW_WINDOW* inner = new UIW_WINDOW(0, 0, 5, 1); // inside a
};

TEST_F(ConstraintCleanup, ConstraintsOfRemovedObjectsGoAndTheirReferencesBecomeTheWindow) {
    manager->AddConstraint(new UI_ATTACHMENT(a, AT_RIGHT, 1));
    manager->AddConstraint(new UI_ATTACHMENT(b, a, AT_TOP | AT_OPPOSITE, 1));
    manager->AddConstraint(new UI_DIMENSION_CONSTRAINT(a, DM_WIDTH, 10, 20));
    manager->AddConstraint(new UI_ATTACHMENT(c, b, AT_TOP | AT_OPPOSITE, 1));
    manager->AddConstraint(new UI_RELATIVE_CONSTRAINT(a, RC_CENTER_X));
    manager->AddConstraint(new UI_DIMENSION_CONSTRAINT(c, DM_WIDTH, 5, 0));
    // Read from a file and not resolved yet: numbers only.
    auto* unresolved = new UI_ATTACHMENT(nullptr, AT_LEFT, 2);
    unresolved->targetNumber = 7;
    manager->AddConstraint(unresolved);
    auto* referenceByNumber = new UI_ATTACHMENT(c, AT_LEFT, 2);
    referenceByNumber->referenceNumber = 10;
    manager->AddConstraint(referenceByNumber);
    manager->AddConstraint(new UI_ATTACHMENT(b, AT_LEFT, 3)); // from the window: number 0

    // Cutting a takes the object inside it (10) along.
    const std::set<std::uint16_t> removed = DGN_NumbersInUse(a);
    ASSERT_EQ(removed, (std::set<std::uint16_t>{7, 10}));
    EXPECT_EQ(DGN_RemoveConstraintsOf(*manager, removed), (DGN_CONSTRAINT_CLEANUP{4, 2}));
    EXPECT_EQ(Names(), (std::vector<std::pair<int, int>>{{8, 0}, {9, 8}, {9, -1}, {9, 0}, {8, 0}}));

    // The window no longer holds a; a new object takes number 7 again (the gap a deletion
    // left) and the window is prepared for display, so that constraints look numbers up again.
    window.SubtractObject(a);
    delete a;
    auto* newcomer = new UIW_WINDOW(0, 10, 10, 1);
    newcomer->NumberID(7);
    window.AddObject(newcomer);
    window.HandleEvent(UI_EVENT(EV_INITIALIZE));
    for (UI_LAYOUT_CONSTRAINT* constraint = manager->First(); constraint;
         constraint = constraint->Next()) {
        EXPECT_NE(constraint->target, newcomer);
        if (constraint->constraintClass == ID_ATTACHMENT) {
            EXPECT_NE(static_cast<UI_ATTACHMENT*>(constraint)->reference, newcomer);
        }
    }
}

TEST_F(ConstraintCleanup, NothingNamedNothingChanges) {
    manager->AddConstraint(new UI_ATTACHMENT(b, a, AT_TOP | AT_OPPOSITE, 1));
    manager->AddConstraint(new UI_ATTACHMENT(c, AT_LEFT, 3));
    const auto before = Names();
    struct Case {
        const char* label;
        std::set<std::uint16_t> removed;
    } cases[] = {
        {"no numbers", {}},
        {"the window's own 0", {0}},
        {"numbers the window does not hold", {1, 2, 0xFEFF}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.label);
        EXPECT_EQ(DGN_RemoveConstraintsOf(*manager, each.removed), (DGN_CONSTRAINT_CLEANUP{0, 0}));
        EXPECT_EQ(Names(), before);
    }
}

} // namespace
