// The geometry manager: the layout arithmetic of the three constraints, their records, and
// records that cannot be trusted.
#include "framework_test_support.hpp"

#include <gtest/gtest.h>

namespace {

// Runs layout constraints against a 400 x 300 client area and compares the resulting pixel
// regions, the stored bytes and the pointers left after a target goes. The fixture gives a window
// one geometry manager and one target numbered 5; a test sets the target's storedRegion, adds
// constraints to the manager, triggers the layout and reads storedRegion back. Constraints read
// and overwrite that same field, so the result of one layout is the input of the next. Records
// name a target by its number, so the 5 here must match the expected bytes.
class Geometry : public ::testing::Test {
protected:
    void SetUp() override {
        window.actualRegion = {0, 0, 399, 299}; // a 400 x 300 client area
        manager = new UI_GEOMETRY_MANAGER;
        window.AddObject(manager);
        target = new TEST_STRING(0, 0, 1, 1);
        target->objectNumber = 5;
        window.AddObject(target);
    }
    void Place(UI_REGION region) { target->storedRegion = region; }

    // Declared before the window because members are built in this order and destroyed in reverse:
    // the metrics are in place before the window is made and stay until it is gone.
    MetricsScope scope; // cells of 8 x 20
    UIW_WINDOW window{0, 0, 50, 15};
    UI_GEOMETRY_MANAGER* manager = nullptr;
    TEST_STRING* target = nullptr;
};

// Edges are inclusive and offsets count cells. Without AT_STRETCH an attached edge carries the
// other one along, so the size stays: right becomes 399 - 8 = 391, and the 80 pixel width puts
// left at 312. With AT_OPPOSITE the top is measured from the window's bottom, 299 - 20 = 279.
// Centring leaves 160 pixels on both sides of an 80 pixel target.
TEST_F(Geometry, ConstraintsMoveAndSizeTheStoredRegion) {
    struct Case {
        const char* label;
        UI_LAYOUT_CONSTRAINT* (*make)(UI_WINDOW_OBJECT* target);
        UI_REGION before;
        UI_REGION after;
    } cases[] = {
        {"right edge at one cell from the window's",
         [](UI_WINDOW_OBJECT* t) -> UI_LAYOUT_CONSTRAINT* {
             return new UI_ATTACHMENT(t, AT_RIGHT, 1);
         },
         {0, 0, 79, 19},
         {312, 0, 391, 19}},
        {"left and right stretched between two offsets",
         [](UI_WINDOW_OBJECT* t) -> UI_LAYOUT_CONSTRAINT* {
             return new UI_ATTACHMENT(t, AT_LEFT | AT_RIGHT | AT_STRETCH, 2);
         },
         {100, 0, 179, 19},
         {16, 0, 383, 19}},
        {"top and bottom moved from the opposite side",
         [](UI_WINDOW_OBJECT* t) -> UI_LAYOUT_CONSTRAINT* {
             return new UI_ATTACHMENT(t, AT_TOP | AT_OPPOSITE, 1);
         },
         {0, 0, 9, 19},
         {0, 279, 9, 298}},
        {"centred horizontally",
         [](UI_WINDOW_OBJECT* t) -> UI_LAYOUT_CONSTRAINT* {
             return new UI_RELATIVE_CONSTRAINT(t, RC_CENTER_X, 50, 100);
         },
         {0, 0, 79, 19},
         {160, 0, 239, 19}},
        {"bottom at a third of the height",
         [](UI_WINDOW_OBJECT* t) -> UI_LAYOUT_CONSTRAINT* {
             return new UI_RELATIVE_CONSTRAINT(t, AT_BOTTOM, 1, 3);
         },
         {0, 0, 9, 19},
         {0, 81, 9, 100}},
        {"widened to the minimum",
         [](UI_WINDOW_OBJECT* t) -> UI_LAYOUT_CONSTRAINT* {
             // Limits are in cells, so 10 to 20 means 80 to 160 pixels. The 40 pixel width grows
             // to 80 by moving right from 47 to 87; left stays at 8.
             return new UI_DIMENSION_CONSTRAINT(t, DM_WIDTH, 10, 20);
         },
         {8, 4, 47, 23},
         {8, 4, 87, 23}},
        {"narrowed to the maximum",
         [](UI_WINDOW_OBJECT* t) -> UI_LAYOUT_CONSTRAINT* {
             return new UI_DIMENSION_CONSTRAINT(t, DM_WIDTH, 10, 20);
         },
         {8, 4, 207, 23},
         {8, 4, 167, 23}},
        {"height limits leave the width",
         [](UI_WINDOW_OBJECT* t) -> UI_LAYOUT_CONSTRAINT* {
             return new UI_DIMENSION_CONSTRAINT(t, DM_HEIGHT, 0, 2);
         },
         {8, 4, 207, 203},
         {8, 4, 207, 43}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Place(c.before);
        // Cleared first, so the check below proves that this layout set the flag and not an
        // earlier one.
        target->state &= static_cast<std::uint16_t>(~ST_REBUILD);
        UI_LAYOUT_CONSTRAINT* constraint = manager->AddConstraint(c.make(target));
        manager->HandleEvent(UI_EVENT(EV_CREATE));
        EXPECT_EQ(target->storedRegion, c.after);
        EXPECT_NE(target->state & ST_REBUILD, 0);
        // SubtractConstraint hands the constraint back for the caller to delete. Left in the
        // manager, it would act on the next case's region too.
        delete manager->SubtractConstraint(constraint);
    }
}

TEST_F(Geometry, AttachmentToAnotherObject) {
    auto* other = new TEST_STRING(0, 0, 1, 1);
    other->objectNumber = 6;
    other->storedRegion = {100, 40, 179, 59};
    window.AddObject(other);
    Place({0, 0, 39, 19});
    // The left edge is measured from the other object's right edge: 179 + 8 = 187, and the 40
    // pixel width gives 226.
    manager->AddConstraint(new UI_ATTACHMENT(target, other, AT_LEFT | AT_OPPOSITE, 1));
    manager->ApplyAll();
    EXPECT_EQ(target->storedRegion, (UI_REGION{187, 0, 226, 19}));
}

TEST_F(Geometry, StoredManagerWritesEachConstraintAfterItsClass) {
    auto table = TestObjectTable();
    auto* attachment = new UI_ATTACHMENT(target, AT_LEFT | AT_STRETCH, 3);
    manager->AddConstraint(attachment);
    manager->AddConstraint(new UI_RELATIVE_CONSTRAINT(target, RC_CENTER_Y, 1, 4, -2));
    const auto bytes = StoredBytes([&](VSK_STORAGE* s, VSK_STORAGE_OBJECT* o) {
        manager->StoreRecord(nullptr, s, o, table.data(), nullptr);
    });
    Bytes expected;
    expected.U16(0xFFF7).Str("NUMID_GEOMETRY").U16(OF_SUPPORT | OF_NON_SELECTABLE);
    expected.U16(AF_NON_CURRENT).U16(0).U16(0).U16(0).U16(0).U16(0).U16(0).U16(0).Str("").Str("");
    expected.U16(2);
    // After the class number come the target's number, a 0 where no other object was named, the
    // flags and the offset. The relative record lacks that second number; its numerator and
    // denominator precede the offset -2, which is 0xFFFE in 16 bits.
    expected.U16(ID_ATTACHMENT).U16(5).U16(0).U16(AT_LEFT | AT_STRETCH).U16(3);
    expected.U16(ID_RELATIVE_CONSTRAINT).U16(5).U16(RC_CENTER_Y).U16(1).U16(4).U16(0xFFFE);
    EXPECT_EQ(bytes, expected.data);
    // Storing marks the rows of the classes it wrote. The string's row stays 0, because the target
    // is recorded by number and not as an object.
    for (const UI_ITEM& row : table)
        EXPECT_EQ(row.flags != 0, row.value == ID_GEOMETRY_MANAGER || row.value == ID_ATTACHMENT ||
                                      row.value == ID_RELATIVE_CONSTRAINT)
            << row.value;

    // Loaded into a window, the constraints find their target again by number.
    StreamOf input(bytes);
    UIW_WINDOW other(0, 0, 50, 15);
    auto* loaded = static_cast<UI_GEOMETRY_MANAGER*>(
        UI_GEOMETRY_MANAGER::New(nullptr, &input.storage, &input.stream, table.data(), nullptr));
    ASSERT_EQ(loaded->state & ST_READ_ERROR, 0);
    other.AddObject(loaded);
    auto* copy = new TEST_STRING(0, 0, 1, 1);
    copy->objectNumber = 5;
    other.AddObject(copy);
    // The target joined the window after the manager did, so its number can be resolved at this
    // point but not while loading.
    loaded->HandleEvent(UI_EVENT(EV_INITIALIZE));
    ASSERT_EQ(loaded->Count(), 2);
    EXPECT_EQ(loaded->First()->target, copy);
    EXPECT_EQ(loaded->First()->constraintClass, ID_ATTACHMENT);
}

TEST(GeometryRecord, UntrustworthyConstraintsAreReadErrors) {
    auto table = TestObjectTable();
    auto withoutRelative = TestObjectTable();
    // Row 8, counted from 0, is the relative constraint; a change to the row order in
    // TestObjectTable must be followed here.
    withoutRelative.erase(withoutRelative.begin() + 8);
    const auto manager = [](std::uint16_t constraintClass) {
        Bytes b;
        b.U16(0xFFF7).Str("").U16(0).U16(0).U16(0).U16(0).U16(0).U16(0).U16(0).U16(0).U16(0);
        b.Str("").Str("").U16(1).U16(constraintClass);
        return b;
    };
    struct Case {
        const char* label;
        Bytes bytes;
        UI_ITEM* objects;
    } cases[] = {
        {"zero denominator",
         manager(ID_RELATIVE_CONSTRAINT).U16(5).U16(AT_LEFT).U16(1).U16(0).U16(0), table.data()},
        {"constraint class without a row",
         manager(ID_RELATIVE_CONSTRAINT).U16(5).U16(AT_LEFT).U16(1).U16(2).U16(0),
         withoutRelative.data()},
        {"a window object where a constraint belongs", manager(ID_STRING).U16(5), table.data()},
        {"constraint that ends early", manager(ID_ATTACHMENT).U16(5).U16(0), table.data()},
        {"negative count", manager(0).U16(0), table.data()},
    };
    cases[4].bytes.data[cases[4].bytes.data.size() - 4] = 0xFF; // count -1
    cases[4].bytes.data[cases[4].bytes.data.size() - 3] = 0xFF;
    for (Case& c : cases) {
        SCOPED_TRACE(c.label);
        StreamOf input(c.bytes.data);
        std::unique_ptr<UI_WINDOW_OBJECT> loaded(
            UI_GEOMETRY_MANAGER::New(nullptr, &input.storage, &input.stream, c.objects, nullptr));
        // A failed load still answers an object: the error shows in its state, and no constraint
        // stays in its list.
        EXPECT_NE(loaded->state & ST_READ_ERROR, 0);
        EXPECT_EQ(static_cast<UI_GEOMETRY_MANAGER*>(loaded.get())->Count(), 0);
    }
}

TEST_F(Geometry, ARemovedOrDestroyedTargetLeavesNoPointer) {
    auto* other = new TEST_STRING(0, 0, 1, 1);
    window.AddObject(other);
    auto* attachment = new UI_ATTACHMENT(target, other, AT_LEFT, 1);
    manager->AddConstraint(attachment);
    window.SubtractObject(other);
    delete other;
    EXPECT_EQ(attachment->reference, nullptr);
    EXPECT_EQ(attachment->target, target);
    manager->ApplyAll(); // falls back to the window
    EXPECT_EQ(target->storedRegion.left, 8);
    // Destroys the target but has to spare the manager, which is used again below with its
    // constraint. The fixture's target pointer must not be used from here on.
    window.DestroyClients();
    EXPECT_EQ(attachment->target, nullptr);
    manager->ApplyAll();
}

TEST_F(Geometry, ZeroDenominatorSetLaterLeavesTheTargetAlone) {
    auto* relative = new UI_RELATIVE_CONSTRAINT(target, AT_LEFT, 1, 2);
    manager->AddConstraint(relative);
    std::int16_t zero = 0;
    // The constructor was given a valid 1/2, so the zero first appears here and the layout itself
    // must cope with it. The value is passed by address as a 16-bit integer.
    relative->Query(Q_SET_DENOMINATOR, &zero, 0);
    Place({3, 4, 5, 6});
    manager->ApplyAll();
    EXPECT_EQ(target->storedRegion, (UI_REGION{3, 4, 5, 6}));
}

} // namespace

namespace {

// Fractions and offsets a file may hold at their extremes, applied again and again (as every
// layout does), keep the region within the coordinate bound: no sum or cell multiple made from
// it can overflow (the sanitizer build checks the arithmetic itself).
TEST_F(Geometry, ExtremeConstraintsKeepTheRegionBounded) {
    window.actualRegion = {0, 0, 32766, 32766};
    Place({0, 0, 32767, 32767});
    // 32767/1 of an extent of 32767 is 1,073,676,289 before the offset is added, far outside the
    // region's coordinates.
    manager->AddConstraint(
        new UI_RELATIVE_CONSTRAINT(target, AT_LEFT | AT_TOP | AT_STRETCH, 32767, 1, 32767));
    manager->AddConstraint(new UI_ATTACHMENT(target, AT_RIGHT | AT_OPPOSITE, -32768));
    manager->AddConstraint(
        new UI_RELATIVE_CONSTRAINT(target, RC_CENTER_X | RC_CENTER_Y, -32768, 1, -32768));
    // A round starts from the region the previous one left, so growth that builds up step by step
    // shows as well.
    for (int round = 0; round < 20; ++round)
        manager->ApplyAll();
    const UI_REGION& r = target->storedRegion;
    for (const std::int32_t value : {r.left, r.top, r.right, r.bottom}) {
        EXPECT_LE(value, REGION_COORDINATE_LIMIT);
        EXPECT_GE(value, -REGION_COORDINATE_LIMIT);
    }
    UI_REGION placed = r;
    target->ConvertRegion(placed, false);
}

} // namespace
