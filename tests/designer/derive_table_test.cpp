// The derived rows of the designer object table: filled from a file's "DERIVE_TABLE" (hostile
// records skipped with a refusal each), field 233's assignments, the mapping of an import
// file's numbers, and a derived button that survives a store, the code generator and a reload.
#include "designer/window_editor/derive_table.hpp"

#include "designer/files/code_generator.hpp"
#include "designer/window/edit_objects.hpp"
#include "designer/window_editor/derived_object.hpp"

#include "controls/controls.hpp"
#include "controls/object_table.hpp"

#include "designer_test_support.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The library's rows, then DGN_DERIVED_OBJECT and the 30 derived rows, as the designer object
// table ends.
std::vector<UI_ITEM> DesignerLikeTable() {
    // A copy for each test, because filling and assigning rewrite the derived rows in place.
    std::vector<UI_ITEM> table = VSK_CopyObjectTable();
    // The library's end row goes first and a new one is added last. Left in the middle, it would
    // end a search before the derived rows.
    table.pop_back();
    table.push_back(
        {ID_DERIVED_OBJECT, VSK_VOIDF(DGN_DERIVED_OBJECT::New), DGN_DERIVED_OBJECT::_className, 0});
    // Numbers 3500 to 3529, each starting as a free row that makes the placeholder object.
    for (int i = 0; i < DGN_DERIVED_ROW_COUNT; ++i)
        table.push_back({ID_FIRST_DERIVED_ROW + i, VSK_VOIDF(DGN_DERIVED_OBJECT::New),
                         DGN_DERIVED_OBJECT::_className, 0});
    // The classes under test get a bare pointer without a length, so this row is what marks the
    // end.
    table.push_back({ID_END, nullptr, nullptr, 0});
    return table;
}

const UI_ITEM& Row(const std::vector<UI_ITEM>& table, std::int32_t number) {
    for (const UI_ITEM& row : table)
        if (row.value == number)
            return row;
    // Static, so that the returned reference outlives the call. Its null creator keeps a missing
    // row from passing for a filled one.
    static const UI_ITEM none{ID_END, nullptr, nullptr, 0};
    return none;
}

void* CreatorOf(const std::vector<UI_ITEM>& table, std::int32_t number) {
    return Row(table, number).data;
}

// One record as raw words, so that hostile records can be written as they would lie in a file.
struct RawRecord {
    std::int16_t number;
    std::int16_t base;
    std::string name;
};

// Writes the layout that Fill reads: number, base and name for each record, then -1 in place of a
// further number. Nothing is checked here, so that bad records reach the reader as they are.
void PutDeriveTable(VSK_STORAGE& storage, const std::vector<RawRecord>& records,
                    bool endMark = true) {
    VSK_STORAGE_OBJECT stream(&storage, DGN_DERIVE_TABLE_PATH, 0, STORAGE_WRITE | STORAGE_CREATE);
    for (const RawRecord& record : records) {
        stream.WriteInt16(record.number);
        stream.WriteInt16(record.base);
        stream.WriteString(record.name.c_str());
    }
    if (endMark)
        stream.WriteInt16(-1);
}

// `faults` leaves out TABLE_TOO_LONG, which the loop of the test adds itself when a case has more
// records than are read.
struct HostileCase {
    const char* what;
    std::vector<RawRecord> records;
    // The rows expected afterwards (number, base, name), and the faults reported in order.
    std::vector<DGN_DERIVE_RECORD> rows;
    std::vector<DGN_DERIVE_FAULT> faults;
};

// One character over the limit and made of letters alone, so the length is the sole reason to
// refuse it.
const std::string LONG_NAME(DGN_MAX_DERIVED_NAME + 1, 'A');

} // namespace

// ---- filling

TEST(DeriveTable, FillsTheRowOfEachRecordFromTheBaseRow) {
    MemoryStorage storage;
    PutDeriveTable(storage, {{3501, ID_WINDOW, "MY_WINDOW"}});
    auto table = DesignerLikeTable();
    // `rows` works on the vector's own memory, which is why its changes are seen through `table`.
    // The vector must not grow while `rows` is in use.
    DGN_DERIVED_CLASSES rows(table.data());
    EXPECT_TRUE(rows.Fill(&storage).empty());
    // A derived class has no code of its own in the designer: its row borrows the creator of the
    // base row, so number 3501 makes a plain window.
    EXPECT_EQ(CreatorOf(table, 3501), CreatorOf(table, ID_WINDOW));
    EXPECT_STREQ(Row(table, 3501).text, "MY_WINDOW");
    EXPECT_EQ(rows.BaseOf(3501), ID_WINDOW);
    for (std::int16_t number = ID_FIRST_DERIVED_ROW; number <= DGN_LAST_DERIVED_CLASS; ++number)
        if (number != 3501) {
            EXPECT_TRUE(rows.IsFree(number)) << number;
            // This compares pointers, not characters: a free row holds the placeholder's own name
            // and not a copy of it.
            EXPECT_EQ(Row(table, number).text, DGN_DERIVED_OBJECT::_className);
            EXPECT_EQ(CreatorOf(table, number), VSK_VOIDF(DGN_DERIVED_OBJECT::New));
        }
    // Refilled from a file without a table: every row free again, the name no longer held.
    // The file's current directory and error are left as they were.
    MemoryStorage empty;
    // A directory other than the root is made current, so that a Fill that moved and did not come
    // back would show.
    ASSERT_EQ(empty.MakeDirectory("~UIW_WINDOW"), 0);
    ASSERT_EQ(empty.ChangeDirectory("~UIW_WINDOW"), 0);
    EXPECT_TRUE(rows.Fill(&empty).empty());
    char directory[64] = {};
    ASSERT_EQ(empty.CurrentDirectory(directory, sizeof directory), 0);
    EXPECT_STREQ(directory, "~UIW_WINDOW");
    EXPECT_EQ(empty.error, 0);
    EXPECT_TRUE(rows.IsFree(3501));
    EXPECT_EQ(CreatorOf(table, 3501), VSK_VOIDF(DGN_DERIVED_OBJECT::New));
}

TEST(DeriveTable, SkipsHostileRecordsWithAReasonEach) {
    std::vector<RawRecord> tooMany;
    // With a limit of N this gives N + 1 records of one number. The first fills row 3500, the next
    // N - 1 are refused as NUMBER_TWICE, and the last is not judged at all but reported once as
    // TABLE_TOO_LONG.
    for (int i = 0; i < DGN_MAX_DERIVE_RECORDS + 1; ++i)
        tooMany.push_back({3500, ID_BUTTON, "B"});
    // Each case pairs the bad record with what must survive it. Number 3530 is the first past the
    // 30 rows (3500 + 30), and where a number or name comes twice, the earlier record keeps its
    // row.
    const std::vector<HostileCase> cases = {
        {"a number past the 30 rows does not overwrite row 3500",
         {{3500, ID_BUTTON, "MY_BUTTON"}, {3530, ID_STRING, "MY_STRING"}},
         {{3500, ID_BUTTON, "MY_BUTTON"}},
         {DGN_DERIVE_FAULT::NUMBER_OUT_OF_RANGE}},
        {"a number far past them",
         {{32767, ID_STRING, "MY_STRING"}},
         {},
         {DGN_DERIVE_FAULT::NUMBER_OUT_OF_RANGE}},
        {"a base no row holds", {{3501, 999, "MY_THING"}}, {}, {DGN_DERIVE_FAULT::UNKNOWN_BASE}},
        {"a derived base",
         {{3500, ID_BUTTON, "MY_BUTTON"}, {3501, 3500, "MY_OTHER"}},
         {{3500, ID_BUTTON, "MY_BUTTON"}},
         {DGN_DERIVE_FAULT::UNKNOWN_BASE}},
        {"a constraint, which no object is",
         {{3501, ID_ATTACHMENT, "MY_ATTACHMENT"}},
         {},
         {DGN_DERIVE_FAULT::UNKNOWN_BASE}},
        {"a name that is no identifier",
         {{3501, ID_BUTTON, "1ST BUTTON"}},
         {},
         {DGN_DERIVE_FAULT::BAD_NAME}},
        {"a name of the library's prefixes",
         {{3501, ID_BUTTON, "UIW_BUTTON"}},
         {},
         {DGN_DERIVE_FAULT::BAD_NAME}},
        {"an empty name", {{3501, ID_BUTTON, ""}}, {}, {DGN_DERIVE_FAULT::BAD_NAME}},
        {"a name too long", {{3501, ID_BUTTON, LONG_NAME}}, {}, {DGN_DERIVE_FAULT::BAD_NAME}},
        {"one number twice",
         {{3502, ID_BUTTON, "FIRST"}, {3502, ID_STRING, "SECOND"}},
         {{3502, ID_BUTTON, "FIRST"}},
         {DGN_DERIVE_FAULT::NUMBER_TWICE}},
        {"one name twice, in other case",
         {{3500, ID_BUTTON, "MY_BUTTON"}, {3501, ID_BUTTON, "My_Button"}},
         {{3500, ID_BUTTON, "MY_BUTTON"}},
         {DGN_DERIVE_FAULT::NAME_TWICE}},
        {"records after the end mark are not read",
         {{3500, ID_BUTTON, "MY_BUTTON"}, {-1, 0, ""}, {3501, ID_BUTTON, "AFTER"}},
         {{3500, ID_BUTTON, "MY_BUTTON"}},
         {}},
        {"a table longer than any file needs",
         tooMany,
         {{3500, ID_BUTTON, "B"}},
         std::vector<DGN_DERIVE_FAULT>(DGN_MAX_DERIVE_RECORDS - 1, DGN_DERIVE_FAULT::NUMBER_TWICE)},
    };
    for (const HostileCase& test : cases) {
        SCOPED_TRACE(test.what);
        MemoryStorage storage;
        PutDeriveTable(storage, test.records);
        auto table = DesignerLikeTable();
        DGN_DERIVED_CLASSES rows(table.data());
        std::vector<DGN_DERIVE_FAULT> faults;
        for (const DGN_DERIVE_REFUSAL& refusal : rows.Fill(&storage))
            faults.push_back(refusal.fault);
        std::vector<DGN_DERIVE_FAULT> expected = test.faults;
        // The refusal for the length comes last, after those of the records that were read.
        if (test.records.size() > static_cast<std::size_t>(DGN_MAX_DERIVE_RECORDS))
            expected.push_back(DGN_DERIVE_FAULT::TABLE_TOO_LONG);
        EXPECT_EQ(faults, expected);
        EXPECT_EQ(rows.Records(), test.rows);
        // Every row a skipped record would have named stays a working placeholder.
        for (const RawRecord& record : test.records) {
            // Numbers such as 3530, 32767 or the end mark -1 have no derived row to look at.
            if (DGN_DERIVED_CLASSES::IsDerivedNumber(record.number)) {
                EXPECT_NE(CreatorOf(table, record.number), nullptr);
            }
        }
    }
}

TEST(DeriveTable, ARecordCutShortIsDropped) {
    MemoryStorage storage;
    {
        // Written by hand, because PutDeriveTable writes whole names. The block ends the stream
        // before Fill opens the same object.
        VSK_STORAGE_OBJECT stream(&storage, DGN_DERIVE_TABLE_PATH, 0,
                                  STORAGE_WRITE | STORAGE_CREATE);
        stream.WriteInt16(3500);
        stream.WriteInt16(ID_BUTTON);
        stream.WriteString("MY_BUTTON");
        stream.WriteInt16(3501);
        stream.WriteInt16(ID_STRING);
        stream.WriteInt16(40); // a name of 40 characters, of which 3 are there
        stream.WriteBytes("MY_", 1, 3);
    }
    auto table = DesignerLikeTable();
    DGN_DERIVED_CLASSES rows(table.data());
    // The cut record ends the reading without a refusal, and the whole record before it is kept.
    EXPECT_TRUE(rows.Fill(&storage).empty());
    EXPECT_EQ(rows.Records(), (std::vector<DGN_DERIVE_RECORD>{{3500, ID_BUTTON, "MY_BUTTON"}}));
}

// ---- field 233

TEST(DeriveTable, AssignsAndRemovesDerivedClasses) {
    auto table = DesignerLikeTable();
    DGN_DERIVED_CLASSES rows(table.data());
    // The text that stands for "no derived class". It is passed along with each call, and Assign
    // takes both it and an empty name as a wish to remove the class.
    const std::string none = "(none)";
    UIW_BUTTON button(0, 0, 10, "OK");
    UIW_BUTTON second(0, 1, 10, "Cancel");
    UIW_STRING string(0, 2, 10, "text");

    EXPECT_EQ(rows.FieldText(button, none), none);
    EXPECT_TRUE(rows.Assign(button, "MY_BUTTON", none));
    // The first new name takes the first free row, 3500.
    EXPECT_EQ(button.classNumber, 3500);
    EXPECT_EQ(CreatorOf(table, 3500), CreatorOf(table, ID_BUTTON));
    EXPECT_EQ(rows.FieldText(button, none), "MY_BUTTON");

    // The same name on another button gives the same class; on a string it is refused.
    EXPECT_TRUE(rows.Assign(second, "MY_BUTTON", none));
    // An exact name on an object of the same base joins the existing class and uses up no second
    // row.
    EXPECT_EQ(second.classNumber, 3500);
    // CheckAssignment gives the reason, while Assign answers just true or false and leaves a
    // refused object with the number it had.
    EXPECT_EQ(rows.CheckAssignment(string, "MY_BUTTON", none).fault, DGN_DERIVE_FAULT::OTHER_BASE);
    EXPECT_FALSE(rows.Assign(string, "MY_BUTTON", none));
    EXPECT_EQ(string.classNumber, ID_STRING);

    // Names that cannot reach C++, or that another class has in other case.
    for (const char* bad : {"MY BUTTON", "int", "ID_SOMETHING", "_Reserved", "UIW_OWN"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(rows.CheckAssignment(string, bad, none).fault, DGN_DERIVE_FAULT::BAD_NAME);
        EXPECT_FALSE(rows.Assign(string, bad, none));
    }
    // The string's base differs too, but a name that differs only in case is not the same class,
    // so the clash of names is what gets reported.
    EXPECT_EQ(rows.CheckAssignment(string, "my_button", none).fault, DGN_DERIVE_FAULT::NAME_TWICE);

    // A window store clears every row's flags (the store marks): the base is kept apart.
    ClearItemMarks(table.data());
    // False also means that nothing changed: the button has this class already. The row is still
    // known after its flags were cleared.
    EXPECT_FALSE(rows.Assign(button, "MY_BUTTON", none));
    EXPECT_TRUE(rows.Assign(button, none, none));
    EXPECT_EQ(button.classNumber, ID_BUTTON);
    EXPECT_TRUE(rows.Assign(second, "", none));
    EXPECT_EQ(second.classNumber, ID_BUTTON);
    // The class was removed just before, so there is nothing left to remove.
    EXPECT_FALSE(rows.Assign(second, "", none));
}

TEST(DeriveTable, RemovingTheClassOfABuiltRowGivesItsBaseBack) {
    MemoryStorage storage;
    PutDeriveTable(storage, {{3502, ID_BUTTON, "MY_BUTTON"}});
    auto table = DesignerLikeTable();
    DGN_DERIVED_CLASSES rows(table.data());
    rows.Fill(&storage);
    UIW_BUTTON button(0, 0, 10, "OK");
    // Set directly, as a loaded object would carry it. Its base has to come from the row that Fill
    // built, not from an earlier Assign.
    button.classNumber = 3502;
    EXPECT_TRUE(rows.Assign(button, "", "(none)"));
    EXPECT_EQ(button.classNumber, ID_BUTTON);
    // An object of a row the file's table did not fill loaded as the placeholder.
    DGN_DERIVED_OBJECT placeholder;
    // Row 3510 is free, so no base is known for it and the object goes back to the placeholder's
    // own number.
    placeholder.classNumber = 3510;
    EXPECT_TRUE(rows.Assign(placeholder, "", "(none)"));
    EXPECT_EQ(placeholder.classNumber, ID_DERIVED_OBJECT);
}

TEST(DeriveTable, ThirtyClassesAtMost) {
    auto table = DesignerLikeTable();
    DGN_DERIVED_CLASSES rows(table.data());
    for (int i = 0; i < DGN_DERIVED_ROW_COUNT; ++i) {
        // The button is gone at the end of each turn, yet its class keeps the row; rows are not
        // given back when an object dies.
        UIW_BUTTON button(0, 0, 10, "OK");
        ASSERT_TRUE(rows.Assign(button, "CLASS_" + std::to_string(i), ""));
    }
    UIW_BUTTON button(0, 0, 10, "OK");
    // Rows 3500 to 3529 are all held and the name is new, so neither a free row nor an existing
    // class can serve.
    EXPECT_EQ(rows.CheckAssignment(button, "ONE_MORE", "").fault, DGN_DERIVE_FAULT::NO_FREE_ROW);
    EXPECT_FALSE(rows.Assign(button, "ONE_MORE", ""));
    EXPECT_EQ(button.classNumber, ID_BUTTON);
}

// ---- import

TEST(DeriveTable, MapsAnImportFilesNumbersOntoTheOpenFiles) {
    MemoryStorage current;
    // The two files give MY_BUTTON different numbers on purpose: classes are matched by name, and
    // the number is translated.
    PutDeriveTable(current, {{3504, ID_BUTTON, "MY_BUTTON"}});
    MemoryStorage source;
    PutDeriveTable(source, {{3500, ID_BUTTON, "MY_BUTTON"}, {3501, ID_STRING, "MY_STRING"}});
    auto table = DesignerLikeTable();
    DGN_DERIVED_CLASSES rows(table.data());
    rows.Fill(&current);

    DGN_DERIVED_IMPORT import(rows, &source);
    EXPECT_TRUE(import.Refusals().empty());
    // The import's own table makes its numbers with its own rows.
    EXPECT_EQ(Row(std::vector<UI_ITEM>(import.Table(), import.Table() + table.size()), 3501).data,
              CreatorOf(table, ID_STRING));
    // The import's 3500 is MY_BUTTON, which the open file keeps at 3504.
    EXPECT_EQ(import.Mapped(3500), 3504);
    EXPECT_EQ(import.Mapped(3501), 3500); // unknown to the open file: its first free row
    // A number without a record in the import file passes unchanged, as does a library number.
    EXPECT_EQ(import.Mapped(3502), 3502);
    EXPECT_EQ(import.Mapped(ID_BUTTON), ID_BUTTON);
    EXPECT_EQ(rows.NameOf(3500), "MY_STRING");
    EXPECT_EQ(rows.BaseOf(3500), ID_STRING);

    UIW_WINDOW window(0, 0, 40, 10);
    auto* button = new UIW_BUTTON(1, 1, 10, "OK");
    button->classNumber = 3500;
    // A group inside the window, to show that the mapping also reaches objects below the first
    // level.
    auto* group = new UIW_WINDOW(1, 3, 20, 4);
    auto* string = new UIW_STRING(1, 1, 10, "text");
    string->classNumber = 3501;
    group->AddObject(string);
    window.AddObject(button);
    window.AddObject(group);
    import.MapWindow(&window);
    EXPECT_EQ(button->classNumber, 3504);
    // The string went from 3501 to 3500, which is itself a number the import maps, to 3504. Each
    // object must therefore be mapped once; a second pass would turn the string into a MY_BUTTON.
    EXPECT_EQ(string->classNumber, 3500);
}

TEST(DeriveTable, AnImportBeyondTheFreeRowsKeepsItsNumbers) {
    auto table = DesignerLikeTable();
    DGN_DERIVED_CLASSES rows(table.data());
    // Take returns a refusal, so false is the success here. It claims the row by number, without
    // an object.
    for (int i = 0; i < DGN_DERIVED_ROW_COUNT; ++i)
        ASSERT_FALSE(rows.Take(static_cast<std::int16_t>(ID_FIRST_DERIVED_ROW + i), ID_BUTTON,
                               "CLASS_" + std::to_string(i)));
    MemoryStorage source;
    // NEWCOMER finds no row and keeps 3507. CLASS_3 needs none, as the open file has it at 3503,
    // so a full table does not stop a match by name.
    PutDeriveTable(source, {{3507, ID_BUTTON, "NEWCOMER"}, {3508, ID_BUTTON, "CLASS_3"}});
    DGN_DERIVED_IMPORT import(rows, &source);
    EXPECT_EQ(import.Mapped(3507), 3507);
    EXPECT_EQ(import.Mapped(3508), 3503);
}

// ---- a whole round

TEST(DeriveTable, ADerivedButtonReopensAsAButtonFromTheStoredTable) {
    DesignerTempDir dir;
    const std::string name = dir / "derived.dat";
    auto table = DesignerLikeTable();
    {
        // The block closes the writing storage before the file is opened again for reading.
        VSK_STORAGE storage(name.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(storage.error, 0);
        DGN_DERIVED_CLASSES rows(table.data());
        // The new file has no table yet, so all rows start free and MY_BUTTON will get 3500.
        rows.Fill(&storage);
        UIW_WINDOW window(0, 0, 40, 10);
        auto* button = new UIW_BUTTON(1, 1, 10, "OK");
        button->StringID("OK_BUTTON");
        button->NumberID(1);
        window.AddObject(button);
        ASSERT_TRUE(rows.Assign(*button, "MY_BUTTON", ""));
        // The window's record holds the derived number alone. What 3500 means lies in the derive
        // table, which the generator writes next; without it the button could not be made again as
        // a button.
        ASSERT_EQ(window.StoreRecord("MAIN", &storage, nullptr, table.data(), nullptr), 0);
        // Source generation off: the generator still writes the derive table, as on every save.
        DGN_CODE_GENERATOR generator(&storage, table.data(), dir / "derived");
        ASSERT_EQ(generator.GenerateSource(0), 0) << generator.ErrorText();
        ASSERT_EQ(storage.Save(0), 0);
    }
    VSK_STORAGE_READ_ONLY storage(name.c_str());
    ASSERT_EQ(storage.error, 0);
    // Words are stored low byte first: 0xAC + 0x0D * 256 = 3500, then base 2, then length 9 and
    // the nine letters without a closing zero. 0xFF 0xFF is the end mark -1.
    const std::vector<std::uint8_t> expected = {0xAC, 0x0D, 0x02, 0x00, 0x09, 0x00, 'M',  'Y', '_',
                                                'B',  'U',  'T',  'T',  'O',  'N',  0xFF, 0xFF};
    EXPECT_EQ(ObjectBytes(storage, DGN_DERIVE_TABLE_PATH), expected);

    // A fresh table, so that what is known about 3500 can come from the file alone.
    auto reopened = DesignerLikeTable();
    DGN_DERIVED_CLASSES rows(reopened.data());
    EXPECT_TRUE(rows.Fill(&storage).empty());
    UIW_WINDOW window("~UIW_WINDOW~MAIN", &storage, nullptr, reopened.data(), nullptr);
    ASSERT_FALSE(window.state & ST_READ_ERROR) << window.ReadErrorText();
    std::uint16_t number = 1;
    auto* button = static_cast<UI_WINDOW_OBJECT*>(window.Query(Q_FIND_NUMBER, &number, 0));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->classNumber, 3500);
    // The object is a real button by type, and just its class number tells that it is derived.
    EXPECT_STREQ(button->TypeName(), UIW_BUTTON::_className);
    EXPECT_STREQ(static_cast<const char*>(button->Query(Q_GET_TEXT, nullptr, 0)), "OK");
}

// The same through the designer's own object table, as the window editor loads and stores: the
// button comes back as the designer's button, carrying the derived number.
TEST(DeriveTable, ThroughTheDesignerTableTheButtonReopensAsTheDesignersButton) {
    DesignerTempDir dir;
    const std::string name = dir / "derived.dat";
    // Shared by the whole program, unlike the tables the other tests build, so this test has to
    // leave it as free as it was.
    DGN_DERIVED_CLASSES& classes = DGN_DesignerDerivedClasses();
    UI_ITEM* table = DGN_DesignerObjectTable();
    {
        VSK_STORAGE storage(name.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(storage.error, 0);
        // Filling from the new, empty file also clears what an earlier user of the shared rows
        // left in them.
        classes.Fill(&storage);
        // Made the way the designer makes a new object, so that its own kind of button is stored,
        // not the library's.
        std::unique_ptr<UI_WINDOW_OBJECT> made(DGN_NewDefaultObject(ID_BUTTON));
        ASSERT_NE(made, nullptr);
        made->StringID("OK_BUTTON");
        made->NumberID(1);
        ASSERT_TRUE(classes.Assign(*made, "MY_BUTTON", ""));
        UIW_WINDOW window(0, 0, 40, 10);
        // The window takes the button over; release keeps the pointer from deleting it a second
        // time.
        window.AddObject(made.release());
        ASSERT_EQ(window.StoreRecord("MAIN", &storage, nullptr, table, DGN_DesignerUserTable()), 0);
        DGN_CODE_GENERATOR generator(&storage, table, dir / "derived");
        ASSERT_EQ(generator.GenerateSource(0), 0) << generator.ErrorText();
        ASSERT_EQ(storage.Save(0), 0);
    }
    // Forgets MY_BUTTON, so that the Fill below has to find it in the file again.
    classes.Reset();
    VSK_STORAGE_READ_ONLY storage(name.c_str());
    const std::vector<DGN_DERIVE_REFUSAL> refusals = classes.Fill(&storage);
    EXPECT_TRUE(refusals.empty());
    EXPECT_EQ(classes.Records(), (std::vector<DGN_DERIVE_RECORD>{{3500, ID_BUTTON, "MY_BUTTON"}}));
    UIW_WINDOW window("~UIW_WINDOW~MAIN", &storage, nullptr, table, DGN_DesignerUserTable());
    ASSERT_FALSE(window.state & ST_READ_ERROR) << window.ReadErrorText();
    std::uint16_t number = 1;
    auto* button = static_cast<UI_WINDOW_OBJECT*>(window.Query(Q_FIND_NUMBER, &number, 0));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->classNumber, 3500);
    EXPECT_TRUE(button->IsA(ID_BUTTON));
    EXPECT_TRUE(button->state & ST_EDIT_MODE);
    // The creator is the designer's for a button: the derived row copied it from the designer
    // table's button row, not from the library's.
    EXPECT_EQ(button->CreatorFunction(), DGN_DesignerNew(ID_BUTTON));
    // The rows are shared, so they are freed for whatever runs next.
    classes.Reset();
}
