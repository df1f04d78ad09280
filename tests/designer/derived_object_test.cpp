// DGN_DERIVED_OBJECT and the designer's own derived rows: a new placeholder's place and size, its
// record (UI_WINDOW_OBJECT's, byte for byte), the plain object a test run makes, and an object of
// a class the file's derive table does not fill, which loads as the placeholder and keeps its
// number.
#include "designer/window_editor/derived_object.hpp"

#include "designer/service/designer_state.hpp"
#include "designer/window_editor/derive_table.hpp"

#include "framework/window.hpp"
#include "storage/object.hpp"

#include "designer_test_support.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Looks at the placeholder object from three sides: how a new one is set up, what bytes it writes,
// and what a load produces for a class number without a filled row. RecordOf stores one object
// alone in a memory storage and returns the bytes, so that two objects can be compared by their
// records. The tests work on process-wide state, _testMode and the table from
// DGN_DesignerDerivedClasses(), and a change left in either would reach later tests.
std::vector<std::uint8_t> RecordOf(UI_WINDOW_OBJECT& object) {
    MemoryStorage storage;
    {
        // The stream has its own block so that it is destroyed before ObjectBytes reads the same
        // name.
        VSK_STORAGE_OBJECT stream(&storage, "~object", 0, STORAGE_WRITE | STORAGE_CREATE);
        EXPECT_EQ(object.StoreRecord(nullptr, &storage, &stream, nullptr, nullptr), 0);
    }
    return ObjectBytes(storage, "~object");
}

} // namespace

TEST(DerivedObject, ANewPlaceholderIsTwentyCellsByOneAtTheOrigin) {
    std::unique_ptr<UI_WINDOW_OBJECT> made(DGN_DERIVED_OBJECT::New());
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->TypeName(), DGN_DERIVED_OBJECT::_className);
    EXPECT_EQ(made->classNumber, ID_DERIVED_OBJECT);
    EXPECT_TRUE(made->state & ST_EDIT_MODE);
    const UI_REGION region = made->StoredRecordRegion();
    EXPECT_EQ(region.left, 0);
    EXPECT_EQ(region.top, 0);
    // The region's edges are inclusive, hence the + 1: from left 0, a width of 20 ends at right
    // 19.
    EXPECT_EQ(region.right - region.left + 1, DGN_DERIVED_OBJECT::DEFAULT_WIDTH);
    EXPECT_EQ(region.bottom - region.top + 1, DGN_DERIVED_OBJECT::DEFAULT_HEIGHT);
}

TEST(DerivedObject, StoresThePlainObjectsRecordAndATestRunMakesThePlainObject) {
    DGN_DERIVED_OBJECT placeholder;
    placeholder.StringID("MY_THING");
    placeholder.NumberID(4);
    placeholder.helpTopic = 7;
    UI_WINDOW_OBJECT plain(0, 0, DGN_DERIVED_OBJECT::DEFAULT_WIDTH,
                           DGN_DERIVED_OBJECT::DEFAULT_HEIGHT, OF_NO_FLAGS, AF_NO_FLAGS);
    plain.StringID("MY_THING");
    plain.NumberID(4);
    plain.helpTopic = 7;
    EXPECT_EQ(RecordOf(placeholder), RecordOf(plain));

    // The mode goes back to 0 before the assertion, because a failing ASSERT_NE returns from the
    // test at once and would leave it on.
    _testMode = 1;
    std::unique_ptr<UI_WINDOW_OBJECT> inTest(DGN_DERIVED_OBJECT::New());
    _testMode = 0;
    ASSERT_NE(inTest, nullptr);
    EXPECT_STREQ(inTest->TypeName(), UI_WINDOW_OBJECT::_className);
    EXPECT_FALSE(inTest->state & ST_EDIT_MODE);
}

TEST(DerivedObject, AnObjectOfAnUnfilledRowLoadsAsThePlaceholder) {
    DGN_DERIVED_CLASSES& classes = DGN_DesignerDerivedClasses();
    MemoryStorage storage;
    {
        UIW_WINDOW window(0, 0, 30, 5);
        auto* thing = new UI_WINDOW_OBJECT(1, 1, 10, 1, OF_NO_FLAGS, AF_NO_FLAGS);
        thing->StringID("THING");
        thing->NumberID(1);
        // The object is still a plain UI_WINDOW_OBJECT; only its number is changed, so the record
        // carries 3505 without a class of that number.
        thing->classNumber = 3505;
        window.AddObject(thing);
        ASSERT_EQ(window.StoreRecord("MAIN", &storage, nullptr, DGN_DesignerObjectTable(),
                                     DGN_DesignerUserTable()),
                  0);
    }
    // A derive table naming 3505 on a base no row has: the record is skipped.
    {
        VSK_STORAGE_OBJECT stream(&storage, DGN_DERIVE_TABLE_PATH, 0,
                                  STORAGE_WRITE | STORAGE_CREATE);
        // A record is the class number, its base's number and a name; the -1 stands where the next
        // class number would be.
        stream.WriteInt16(3505);
        stream.WriteInt16(4242);
        stream.WriteString("MY_THING");
        stream.WriteInt16(-1);
    }
    // One entry comes back for the one skipped record, and 3505 is still free afterwards.
    ASSERT_EQ(classes.Fill(&storage).size(), 1u);
    EXPECT_TRUE(classes.IsFree(3505));
    UIW_WINDOW window("~UIW_WINDOW~MAIN", &storage, nullptr, DGN_DesignerObjectTable(),
                      DGN_DesignerUserTable());
    ASSERT_FALSE(window.state & ST_READ_ERROR) << window.ReadErrorText();
    std::uint16_t number = 1;
    auto* thing = static_cast<UI_WINDOW_OBJECT*>(window.Query(Q_FIND_NUMBER, &number, 0));
    ASSERT_NE(thing, nullptr);
    EXPECT_STREQ(thing->TypeName(), DGN_DERIVED_OBJECT::_className);
    EXPECT_EQ(thing->classNumber, 3505);
    EXPECT_STREQ(thing->objectName, "THING");
    classes.Reset();
}
