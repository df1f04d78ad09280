// The geometry page's slots against a window's geometry manager: what filling shows, that
// accepting an untouched page leaves the manager's stored bytes alone, and what each change
// of one slot does to the constraints.
#include "designer/objects/geometry_slots.hpp"

#include "controls/controls.hpp"
#include "tests/controls/record_checks.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace {

// These numbers are set by hand so that the tests can name an object in a slot or a constraint by
// number and compare it afterwards. They must differ from one another and from 0, which a case
// below expects on an attachment that refers to none of them.
constexpr std::uint16_t BUTTON = 1;
constexpr std::uint16_t FIELD = 2;
constexpr std::uint16_t TWIN = 3; // a second client with the field's name
constexpr std::uint16_t BAR = 4;  // a support object

// A window of 40 x 10 cells holding a button (the edited object), a field, a second client
// with the field's name and a tool bar; `constrained` gives it a geometry manager with
// constraints of every kind on the button.
struct GEOMETRY_WINDOW {
    // The objects are numbered and named before anything is added to the window. They are handed
    // over as raw pointers and the fixture deletes none of them; it keeps the pointers only to
    // compare and edit.
    explicit GEOMETRY_WINDOW(bool constrained) {
        window = std::make_unique<UIW_WINDOW>(0, 0, 40, 10);
        button = new UIW_BUTTON(2, 1, 10, "Button", BF_NO_TOGGLE, OF_NO_FLAGS);
        field = new UIW_STRING(2, 3, 10, "", 20);
        twin = new UIW_STRING(2, 5, 10, "", 20);
        bar = new UIW_TOOL_BAR(0, 0, 40, 1);
        button->objectNumber = BUTTON;
        field->objectNumber = FIELD;
        twin->objectNumber = TWIN;
        bar->objectNumber = BAR;
        // The same name on both makes a lookup by name ambiguous. Only the number tells them
        // apart, which the last case of the table relies on.
        field->StringID("SAME");
        twin->StringID("SAME");
        window->AddObject(bar);
        window->AddObject(button);
        window->AddObject(field);
        window->AddObject(twin);
        // Without constraints the window gets no manager at all, so a test can see whether storing
        // slots creates one.
        if (!constrained)
            return;
        manager = new UI_GEOMETRY_MANAGER;
        window->AddObject(manager);
        // Left and right in one attachment; 1/3 of the height; the bottom on the tool bar; at
        // least 10 cells wide.
        manager->AddConstraint(new UI_ATTACHMENT(button, AT_LEFT | AT_RIGHT | AT_STRETCH, 1));
        manager->AddConstraint(new UI_RELATIVE_CONSTRAINT(button, AT_TOP, 1, 3, 0));
        manager->AddConstraint(new UI_ATTACHMENT(button, bar, AT_BOTTOM | AT_OPPOSITE, 2));
        manager->AddConstraint(new UI_DIMENSION_CONSTRAINT(button, DM_WIDTH, 10, 0));
        // A constraint on another object is not the button's.
        manager->AddConstraint(new UI_ATTACHMENT(field, AT_RIGHT, 4));
    }

    // Writes the manager out as a record at the moment of the call, so two calls can be compared
    // byte for byte. Without a manager the result is empty, and a test must rule that out first,
    // since two empty results would also compare equal.
    std::vector<std::uint8_t> ManagerBytes() {
        UI_GEOMETRY_MANAGER* held = GeometryManagerOf(window.get());
        if (!held)
            return {};
        // A local copy of the table, which has to outlive the RecordBytes call because that gets a
        // pointer into it.
        std::vector<UI_ITEM> table = VSK_CopyObjectTable();
        return RecordBytes(held, table.data());
    }

    std::unique_ptr<UIW_WINDOW> window;
    UIW_BUTTON* button = nullptr;
    UIW_STRING* field = nullptr;
    UIW_STRING* twin = nullptr;
    UIW_TOOL_BAR* bar = nullptr;
    // Stays null when the fixture is built unconstrained, even after storing slots has made a
    // manager. Such tests ask GeometryManagerOf instead.
    UI_GEOMETRY_MANAGER* manager = nullptr;
};

// The button's constraints in the manager's order, as (class, flags).
std::vector<std::pair<int, int>> ButtonConstraints(UIW_WINDOW* window) {
    std::vector<std::pair<int, int>> found;
    UI_GEOMETRY_MANAGER* manager = GeometryManagerOf(window);
    if (!manager)
        return found;
    for (UI_LAYOUT_CONSTRAINT* c = manager->First(); c; c = c->Next()) {
        // A constraint counts as the button's if either its target number or its target pointer
        // says so, so one that carries just one of the two is still found.
        if (c->targetNumber != BUTTON && !(c->target && c->target->objectNumber == BUTTON))
            continue;
        // Each constraint class keeps its flags in a member of its own, hence the casts. A class
        // that is none of the three is still listed, with flags 0, so an unexpected constraint
        // makes the comparison fail.
        int flagWord = 0;
        if (auto* a = dynamic_cast<UI_ATTACHMENT*>(c))
            flagWord = a->attachFlags;
        else if (auto* r = dynamic_cast<UI_RELATIVE_CONSTRAINT*>(c))
            flagWord = r->relativeFlags;
        else if (auto* d = dynamic_cast<UI_DIMENSION_CONSTRAINT*>(c))
            flagWord = d->dimensionFlags;
        found.emplace_back(c->constraintClass, flagWord);
    }
    return found;
}

// ---- filling

TEST(GeometrySlots, FillingShowsEachSideOfTheObject) {
    GEOMETRY_WINDOW given(true);
    const GEOMETRY_SLOTS slots = FillGeometrySlots(given.button);
    // Left and right in one attachment: shown under the left side only.
    EXPECT_EQ(slots[SLOT_LEFT].kind, SLOT_KIND::ATTACHMENT);
    EXPECT_EQ(slots[SLOT_LEFT].value, 1);
    EXPECT_TRUE(slots[SLOT_LEFT].stretch);
    EXPECT_EQ(slots[SLOT_RIGHT].kind, SLOT_KIND::NONE);
    EXPECT_EQ(slots[SLOT_TOP].kind, SLOT_KIND::RELATIVE);
    // The fraction 1/3 appears as a whole percentage: 100 * 1 / 3 is 33, with the remainder
    // dropped.
    EXPECT_EQ(slots[SLOT_TOP].value, 33);
    EXPECT_EQ(slots[SLOT_BOTTOM].kind, SLOT_KIND::ATTACHMENT);
    EXPECT_EQ(slots[SLOT_BOTTOM].referenceNumber, BAR);
    EXPECT_TRUE(slots[SLOT_BOTTOM].opposite);
    EXPECT_EQ(slots[SLOT_WIDTH].kind, SLOT_KIND::DIMENSION);
    EXPECT_EQ(slots[SLOT_WIDTH].minimum, 10);
    EXPECT_EQ(slots[SLOT_WIDTH].maximum, 0);
    // No height limit: its limits are the button's height in cells.
    EXPECT_EQ(slots[SLOT_HEIGHT].kind, SLOT_KIND::NONE);
    // The slot is filled even though its kind is NONE: the button is one cell high, so the minimum
    // starts at 1.
    EXPECT_EQ(slots[SLOT_HEIGHT].minimum, 1);
}

// ---- writing back

TEST(GeometrySlots, AcceptingAnUntouchedPageKeepsEveryConstraintByte) {
    GEOMETRY_WINDOW given(true);
    // Taken before filling, so the comparison at the end would also catch a change made by
    // FillGeometrySlots itself.
    const std::vector<std::uint8_t> before = given.ManagerBytes();
    ASSERT_FALSE(before.empty());
    const GEOMETRY_SLOTS loaded = FillGeometrySlots(given.button);
    // The same slots are passed as loaded and as edited. With no difference between them nothing
    // may be rewritten, not even the 1/3 that the page can only show as 33.
    const GEOMETRY_STORE stored = StoreGeometrySlots(given.button, loaded, loaded);
    EXPECT_FALSE(stored.changed);
    EXPECT_TRUE(stored.refused.empty());
    EXPECT_EQ(given.ManagerBytes(), before);
}

TEST(GeometrySlots, NoSideSetMakesNoManager) {
    GEOMETRY_WINDOW given(false);
    const GEOMETRY_SLOTS loaded = FillGeometrySlots(given.button);
    GEOMETRY_SLOTS edited = loaded;
    edited[SLOT_LEFT].value = 5; // typed, but the side stays "none"
    EXPECT_FALSE(StoreGeometrySlots(given.button, loaded, edited).changed);
    EXPECT_EQ(GeometryManagerOf(given.window.get()), nullptr);
}

// One row of the table: `edit` alters a copy of the filled slots, `expected` is compared with
// ButtonConstraints, and `check` looks at values that class and flags don't show. `check` may be
// null.
struct SLOT_CASE {
    const char* name;
    bool constrained;
    std::function<void(GEOMETRY_SLOTS&)> edit;
    // The button's constraints afterwards, as (class, flags) in the manager's order.
    std::vector<std::pair<int, int>> expected;
    std::function<void(GEOMETRY_WINDOW&)> check;
};

// Also the expected list of cases that change just a value or a reference, as those leave class,
// flags and order alone. It must stay above SLOT_CASES, which copies it during static
// initialisation in order of definition.
const std::vector<std::pair<int, int>> UNTOUCHED = {
    {ID_ATTACHMENT, AT_LEFT | AT_RIGHT | AT_STRETCH},
    {ID_RELATIVE_CONSTRAINT, AT_TOP},
    {ID_ATTACHMENT, AT_BOTTOM | AT_OPPOSITE},
    {ID_DIMENSION_CONSTRAINT, DM_WIDTH}};

// Counts from 0 and matches by target pointer alone. `n` goes down only on a match: with n = 1 the
// first match compares 1 and leaves 0, and the second is returned. The window must have a manager;
// null means too few matches.
UI_LAYOUT_CONSTRAINT* NthOfButton(GEOMETRY_WINDOW& given, int n) {
    for (UI_LAYOUT_CONSTRAINT* c = GeometryManagerOf(given.window.get())->First(); c; c = c->Next())
        if (c->target == given.button && n-- == 0)
            return c;
    return nullptr;
}

const SLOT_CASE SLOT_CASES[] = {
    {"the first constraint makes the window's manager",
     false,
     [](GEOMETRY_SLOTS& s) {
         s[SLOT_RIGHT].kind = SLOT_KIND::ATTACHMENT;
         s[SLOT_RIGHT].value = 1;
     },
     {{ID_ATTACHMENT, AT_RIGHT}},
     [](GEOMETRY_WINDOW& given) {
         UI_GEOMETRY_MANAGER* manager = GeometryManagerOf(given.window.get());
         EXPECT_EQ(manager->objectNumber, UI_GEOMETRY_MANAGER::NUMID_GEOMETRY);
         auto* attachment = static_cast<UI_ATTACHMENT*>(manager->First());
         EXPECT_EQ(attachment->offset, 1);
         // No object of the fixture has number 0, so the new attachment refers to none of them.
         EXPECT_EQ(attachment->referenceNumber, 0);
         EXPECT_EQ(attachment->targetNumber, BUTTON);
     }},
    {"changing the left side rewrites it with the left bit alone",
     true,
     [](GEOMETRY_SLOTS& s) { s[SLOT_LEFT].value = 2; },
     {{ID_ATTACHMENT, AT_LEFT | AT_STRETCH},
      {ID_RELATIVE_CONSTRAINT, AT_TOP},
      {ID_ATTACHMENT, AT_BOTTOM | AT_OPPOSITE},
      {ID_DIMENSION_CONSTRAINT, DM_WIDTH}},
     [](GEOMETRY_WINDOW& given) {
         // The loaded attachment served left and right together. Editing it through the left slot
         // drops the right bit, keeps the stretch the slot was loaded with, and leaves the
         // constraint at its old place, index 0.
         EXPECT_EQ(static_cast<UI_ATTACHMENT*>(NthOfButton(given, 0))->offset, 2);
     }},
    {"a changed share is written in percent", true,
     [](GEOMETRY_SLOTS& s) { s[SLOT_TOP].value = 50; }, UNTOUCHED,
     [](GEOMETRY_WINDOW& given) {
         // The new value 50 is stored as 50/100, in place of the 1/3 that was there.
         auto* relative = static_cast<UI_RELATIVE_CONSTRAINT*>(NthOfButton(given, 1));
         EXPECT_EQ(relative->numerator, 50);
         EXPECT_EQ(relative->denominator, 100);
     }},
    {"another flag of a share keeps its fraction",
     true,
     [](GEOMETRY_SLOTS& s) { s[SLOT_TOP].stretch = true; },
     {{ID_ATTACHMENT, AT_LEFT | AT_RIGHT | AT_STRETCH},
      {ID_RELATIVE_CONSTRAINT, AT_TOP | AT_STRETCH},
      {ID_ATTACHMENT, AT_BOTTOM | AT_OPPOSITE},
      {ID_DIMENSION_CONSTRAINT, DM_WIDTH}},
     [](GEOMETRY_WINDOW& given) {
         // The shown value is 33 before and after the edit, so the exact 1/3 has to survive;
         // writing 33/100 would lose precision through a change of an unrelated flag.
         auto* relative = static_cast<UI_RELATIVE_CONSTRAINT*>(NthOfButton(given, 1));
         EXPECT_EQ(relative->numerator, 1);
         EXPECT_EQ(relative->denominator, 3);
     }},
    {"none removes the side's constraint",
     true,
     [](GEOMETRY_SLOTS& s) { s[SLOT_BOTTOM].kind = SLOT_KIND::NONE; },
     {{ID_ATTACHMENT, AT_LEFT | AT_RIGHT | AT_STRETCH},
      {ID_RELATIVE_CONSTRAINT, AT_TOP},
      {ID_DIMENSION_CONSTRAINT, DM_WIDTH}},
     nullptr},
    {"another kind replaces the constraint at the end",
     true,
     [](GEOMETRY_SLOTS& s) {
         // A constraint of another class can't take over the old object. The relative one goes and
         // the attachment is added last, so the bottom and width constraints each move up one
         // place.
         s[SLOT_TOP].kind = SLOT_KIND::ATTACHMENT;
         s[SLOT_TOP].value = 3;
     },
     {{ID_ATTACHMENT, AT_LEFT | AT_RIGHT | AT_STRETCH},
      {ID_ATTACHMENT, AT_BOTTOM | AT_OPPOSITE},
      {ID_DIMENSION_CONSTRAINT, DM_WIDTH},
      {ID_ATTACHMENT, AT_TOP}},
     nullptr},
    {"unchecking the width removes its limit",
     true,
     [](GEOMETRY_SLOTS& s) { s[SLOT_WIDTH].kind = SLOT_KIND::NONE; },
     {{ID_ATTACHMENT, AT_LEFT | AT_RIGHT | AT_STRETCH},
      {ID_RELATIVE_CONSTRAINT, AT_TOP},
      {ID_ATTACHMENT, AT_BOTTOM | AT_OPPOSITE}},
     nullptr},
    {"checking the height gives a height limit",
     true,
     [](GEOMETRY_SLOTS& s) {
         s[SLOT_HEIGHT].kind = SLOT_KIND::DIMENSION;
         s[SLOT_HEIGHT].minimum = 10;
         s[SLOT_HEIGHT].maximum = 0;
     },
     {{ID_ATTACHMENT, AT_LEFT | AT_RIGHT | AT_STRETCH},
      {ID_RELATIVE_CONSTRAINT, AT_TOP},
      {ID_ATTACHMENT, AT_BOTTOM | AT_OPPOSITE},
      {ID_DIMENSION_CONSTRAINT, DM_WIDTH},
      {ID_DIMENSION_CONSTRAINT, DM_HEIGHT}},
     [](GEOMETRY_WINDOW& given) {
         // Index 4 is the fifth constraint, added behind the four the fixture made.
         auto* limit = static_cast<UI_DIMENSION_CONSTRAINT*>(NthOfButton(given, 4));
         EXPECT_EQ(limit->minimum, 10);
         EXPECT_EQ(limit->maximum, 0);
     }},
    {"a reference is the object of that number, not the first of its name", true,
     [](GEOMETRY_SLOTS& s) { s[SLOT_BOTTOM].referenceNumber = TWIN; }, UNTOUCHED,
     [](GEOMETRY_WINDOW& given) {
         // Number and pointer are both checked. The field was added before the twin and has the
         // same name, so a search by name could stop at the field while the stored number still
         // looked right.
         auto* attachment = static_cast<UI_ATTACHMENT*>(NthOfButton(given, 2));
         EXPECT_EQ(attachment->referenceNumber, TWIN);
         EXPECT_EQ(attachment->reference, given.twin);
     }},
};

// googletest finds this overload through the argument's namespace and prints the case's name in
// messages instead of the raw bytes of the struct.
void PrintTo(const SLOT_CASE& given, std::ostream* out) {
    *out << given.name;
}

class GeometrySlotChange : public testing::TestWithParam<SLOT_CASE> {};

// Each case builds its own window, so no edit carries over. The filled slots are kept unedited
// beside the copy, because StoreGeometrySlots takes both and works from their difference.
TEST_P(GeometrySlotChange, ChangesOnlyThatSide) {
    const SLOT_CASE& given = GetParam();
    GEOMETRY_WINDOW window(given.constrained);
    const GEOMETRY_SLOTS loaded = FillGeometrySlots(window.button);
    GEOMETRY_SLOTS edited = loaded;
    given.edit(edited);
    const GEOMETRY_STORE stored = StoreGeometrySlots(window.button, loaded, edited);
    EXPECT_TRUE(stored.changed);
    EXPECT_TRUE(stored.refused.empty());
    EXPECT_EQ(ButtonConstraints(window.window.get()), given.expected);
    if (given.check)
        given.check(window);
    // The field's own constraint is never touched.
    if (given.constrained) {
        // Stays null if the constraint is gone or is no longer an attachment; the ASSERT then ends
        // the test before the pointer is used.
        const UI_ATTACHMENT* fieldRight = nullptr;
        for (UI_LAYOUT_CONSTRAINT* c = window.manager->First(); c; c = c->Next())
            if (c->target == window.field)
                fieldRight = dynamic_cast<const UI_ATTACHMENT*>(c);
        ASSERT_NE(fieldRight, nullptr);
        EXPECT_EQ(fieldRight->attachFlags, AT_RIGHT);
        EXPECT_EQ(fieldRight->offset, 4);
    }
}

INSTANTIATE_TEST_SUITE_P(GeometrySlots, GeometrySlotChange, testing::ValuesIn(SLOT_CASES),
                         [](const testing::TestParamInfo<SLOT_CASE>& tested) {
                             // Test names may hold only letters, digits and underscores, so "a
                             // changed share is written in percent" becomes
                             // "a_changed_share_is_written_in_percent". Two case names that differ
                             // only in punctuation or spaces would collide.
                             std::string name = tested.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// A window that takes no geometry manager (as an edit window may refuse an object).
class REFUSING_WINDOW : public UIW_WINDOW {
public:
    REFUSING_WINDOW() : UIW_WINDOW(0, 0, 40, 10) {}
    // Turns down each EV_ADD_OBJECT event and passes the others on, so the window otherwise
    // behaves as usual.
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override {
        if (event.type == EV_ADD_OBJECT)
            return EV_NOT_HANDLED;
        return UIW_WINDOW::HandleEvent(event);
    }
};

TEST(GeometrySlots, AParentThatRefusesTheManagerIsReportedAndKeepsNothing) {
    REFUSING_WINDOW window;
    auto* button = new UIW_BUTTON(2, 1, 10, "Button", BF_NO_TOGGLE, OF_NO_FLAGS);
    button->objectNumber = BUTTON;
    window.AddObject(button);
    const GEOMETRY_SLOTS loaded = FillGeometrySlots(button);
    GEOMETRY_SLOTS edited = loaded;
    // Changing the kind alone is enough to ask for a constraint, and so for a manager, which this
    // window lacks.
    edited[SLOT_LEFT].kind = SLOT_KIND::ATTACHMENT;
    const GEOMETRY_STORE stored = StoreGeometrySlots(button, loaded, edited);
    // A refusal has to show in `refused` and not count as a change, and no half-added manager may
    // be left on the window.
    EXPECT_FALSE(stored.changed);
    EXPECT_FALSE(stored.refused.empty());
    EXPECT_EQ(GeometryManagerOf(&window), nullptr);
}

} // namespace
