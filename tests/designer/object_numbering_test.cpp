// The numbers of new and pasted objects: the number a receiving root window hands out (never
// 0xFF00 or above, never one in use), the default "FIELD_n" name, and a pasted copy that
// comes without the numbers of what it was copied from.
#include "designer/window/object_numbering.hpp"

#include "framework/display.hpp"
#include "framework/geometry.hpp"
#include "framework/window.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds the full set from 1 to DGN_LAST_FREE_NUMBER, both ends included, for the case where
// nothing is left to grant. 0 stays out because a grant uses it to mean "no number".
std::set<std::uint16_t> AllFreeNumbers() {
    std::set<std::uint16_t> all;
    for (std::uint32_t number = 1; number <= DGN_LAST_FREE_NUMBER; ++number)
        all.insert(static_cast<std::uint16_t>(number));
    return all;
}

TEST(ObjectNumbering, TheReceivingRootHandsOutItsNextFreeNumber) {
    // `grant` holds the number handed out, then the counter the root keeps. With counter 5 and {5,
    // 6} in use, the search passes both, grants 7 and leaves 8. With counter 0xFEFF and {0xFEFF,
    // 1, 2} in use, it wraps to 1, passes 1 and 2, and grants 3. When the whole range is taken the
    // number is 0 and the counter stays at 10.
    struct Case {
        const char* label;
        std::uint16_t rootNext;
        std::set<std::uint16_t> inUse;
        DGN_NUMBER_GRANT grant;
    } cases[] = {
        {"a new window counts from 1", 0, {}, {1, 2}},
        {"the root's number is the next one", 7, {1, 2, 3}, {7, 8}},
        {"numbers in use are passed over", 5, {5, 6}, {7, 8}},
        {"the last free number, then 1 again", 0xFEFF, {}, {0xFEFF, 1}},
        {"never 0xFF00: back to 1", 0xFF00, {}, {1, 2}},
        {"a root number among the fixed ones counts from 1", 0xFFF7, {1, 2}, {3, 4}},
        {"past the last free number, the gaps left by deletions", 0xFEFF, {0xFEFF, 1, 2}, {3, 4}},
        {"every number in use: none, and the root unchanged", 10, AllFreeNumbers(), {0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(DGN_GrantNumber(c.rootNext, c.inUse), c.grant);
    }
}

TEST(ObjectNumbering, DefaultNamesAreFieldAndTheNumber) {
    EXPECT_EQ(DGN_FieldName(1), "FIELD_1");
    EXPECT_EQ(DGN_FieldName(0xFEFF), "FIELD_65279");
    // A name counts as default only if the prefix matches in any case and the digits are exactly
    // those of the number, so a leading zero, a trailing letter or missing digits fail. A null
    // name is a valid argument and gives false.
    struct Case {
        const char* name;
        std::uint16_t number;
        bool isDefault;
    } cases[] = {
        {"FIELD_12", 12, true},   {"field_12", 12, true},  {"Field_12", 12, true},
        {"FIELD_012", 12, false}, {"FIELD_13", 12, false}, {"FIELD_12X", 12, false},
        {"FIELD_", 0, false},     {"FIELD_0", 0, true},    {"OK_BUTTON", 12, false},
        {"", 12, false},          {nullptr, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        EXPECT_EQ(DGN_IsFieldName(c.name, c.number), c.isDefault);
    }
}

// A window object numbered and named by hand; `owner` takes it.
UI_WINDOW_OBJECT* Named(UIW_WINDOW& owner, std::uint16_t number, const char* name) {
    auto* object = new UIW_WINDOW(0, 0, 10, 1);
    object->NumberID(number);
    object->StringID(name);
    owner.AddObject(object);
    return object;
}

TEST(ObjectNumbering, APastedCopyLosesItsNumbersAndItsDefaultNames) {
    UIW_WINDOW copy(0, 0, 40, 10);
    copy.NumberID(3);
    copy.StringID("FIELD_3");
    auto* manager = new UI_GEOMETRY_MANAGER;
    copy.AddObject(manager);
    // The last row's name does match its number, 0xFF01 being 65281, so only the number's range
    // keeps it from being cleared.
    struct Case {
        const char* label;
        std::uint16_t number;
        const char* name;
        const char* nameAfter;
        std::uint16_t numberAfter;
    } cases[] = {
        {"a default name goes", 4, "FIELD_4", "", 0},
        {"whatever its case", 6, "field_6", "", 0},
        {"a name of its own stays", 5, "OK_BUTTON", "OK_BUTTON", 0},
        {"a default name of another number stays", 7, "FIELD_9", "FIELD_9", 0},
        {"a decoration keeps its fixed number and name", 0xFF01, "FIELD_65281", "FIELD_65281",
         0xFF01},
    };
    // Kept in the order of `cases`, since the checks pair the two by index and the nested objects
    // below are added to rows 2 and 4. The windows stay owned by `copy`.
    std::vector<UI_WINDOW_OBJECT*> objects;
    for (const Case& c : cases)
        objects.push_back(Named(copy, c.number, c.name));
    // Inside a window inside the copy.
    auto* inner = static_cast<UIW_WINDOW*>(objects[2]);
    // Sits one level further down, so it is cleared only if the renumbering descends into ordinary
    // child windows.
    UI_WINDOW_OBJECT* deep = Named(*inner, 8, "FIELD_8");
    UI_WINDOW_OBJECT* insideDecoration = Named(*static_cast<UIW_WINDOW*>(objects[4]), 9, "FIELD_9");

    // Must run before the renumbering. The copy's own 3 and the nested 8 count, while the manager,
    // the decoration 0xFF01 and the 9 inside it do not.
    EXPECT_EQ(DGN_NumbersInUse(&copy), (std::set<std::uint16_t>{3, 4, 5, 6, 7, 8}));
    DGN_RenumberCopy(&copy);

    EXPECT_EQ(copy.objectNumber, 0);
    EXPECT_STREQ(copy.objectName, "");
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        SCOPED_TRACE(cases[index].label);
        // A cleared name has to be an empty string, as EXPECT_STREQ treats null as different from
        // "".
        EXPECT_STREQ(objects[index]->objectName, cases[index].nameAfter);
        EXPECT_EQ(objects[index]->objectNumber, cases[index].numberAfter);
    }
    EXPECT_EQ(deep->objectNumber, 0);
    EXPECT_STREQ(deep->objectName, "");
    EXPECT_EQ(insideDecoration->objectNumber, 9) << "what a decoration holds is its own";
    EXPECT_EQ(manager->objectNumber, UI_GEOMETRY_MANAGER::NUMID_GEOMETRY);
    // Objects reset to 0 no longer count as in use, nor do the numbers that were kept.
    EXPECT_TRUE(DGN_NumbersInUse(&copy).empty());
}

TEST(ObjectNumbering, PastedObjectsNumberedFromTheReceivingWindowAreAllDistinct) {
    // A window whose objects hold 1 to 4 and next number 3 (a stale counter, as a window
    // pasted into from another edit window leaves it): three pasted objects take 5, 6, 7.
    UIW_WINDOW root(0, 0, 40, 10);
    root.NumberID(3);
    for (std::uint16_t number = 1; number <= 4; ++number)
        Named(root, number, "");
    // The root's own objectNumber serves as its counter for the next grant.
    std::uint16_t next = root.objectNumber;
    std::set<std::uint16_t> inUse = DGN_NumbersInside(&root);
    EXPECT_EQ(inUse, (std::set<std::uint16_t>{1, 2, 3, 4}));
    std::vector<std::uint16_t> granted;
    // The first pass starts at 3, skips 3 and 4, and grants 5 with 6 as the next; the later passes
    // grant 6 and 7, leaving 8.
    for (int pasted = 0; pasted < 3; ++pasted) {
        DGN_NUMBER_GRANT grant = DGN_GrantNumber(next, inUse);
        granted.push_back(grant.number);
        // Each grant has to be recorded by the caller, or a counter that wraps round could reach
        // the same number again.
        inUse.insert(grant.number);
        next = grant.rootNext;
    }
    EXPECT_EQ(granted, (std::vector<std::uint16_t>{5, 6, 7}));
    EXPECT_EQ(next, 8);
}

} // namespace
