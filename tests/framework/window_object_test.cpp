// The window-object base: its common record byte for byte, loads that fail part-way, region
// conversions, class chains, hot keys and the user function.
#include "framework_test_support.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Answers one more than it was given, so a caller that passes 5 and gets 6 back knows both that
// the function ran and that its result was handed on.
EVENT_TYPE Exit(UI_WINDOW_OBJECT*, UI_EVENT&, EVENT_TYPE ccode) {
    return ccode + 1;
}
// Only the address matters: it is what a loaded object's appData must point to again.
int appObject = 0;

struct RecordCase {
    const char* label;
    std::uint16_t flags;
    std::uint16_t advancedFlags;
    // Written in place of advancedFlags when the object is in edit mode; the other cases leave it
    // 0.
    std::uint16_t designAdvancedFlags;
    bool editMode;
    const char* name;
    // The one flag word that can differ from what the constructor was given, which is why it has
    // its own expected value.
    std::uint16_t expectedAdvanced;
};

TEST(CommonRecord, StoresFieldsInOrderForEveryFlagVariant) {
    const RecordCase cases[] = {
        {"plain", 0, 0, 0, false, "", 0},
        {"support, non-current", OF_SUPPORT, AF_NON_CURRENT, 0, false, "OK", AF_NON_CURRENT},
        {"edit mode stores the designed flags", OF_NON_SELECTABLE, AF_NON_CURRENT, AF_ROOT_BOUNDARY,
         true, "FIELD", AF_ROOT_BOUNDARY},
        {"all object flags", 0x1FFF & ~OF_PIXEL, 0xFFFF, 0, false,
         "A_NAME_OF_EXACTLY_32_CHARACTERS_", 0xFFFF},
    };
    MetricsScope scope;
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The arguments are left, top, width and height, while the record holds inclusive edges:
        // left 2 and width 20 give a right edge of 2 + 20 - 1 = 21, and height 1 leaves bottom
        // equal to top.
        UI_WINDOW_OBJECT object(2, 1, 20, 1, c.flags, c.advancedFlags);
        object.objectNumber = 0x1234;
        object.StringID(c.name);
        object.designAdvancedFlags = c.designAdvancedFlags;
        if (c.editMode)
            object.state |= ST_EDIT_MODE;
        // A negative topic shows that the field is written as 16-bit two's complement: -5 becomes
        // 0xFFFB.
        object.helpTopic = -5;
        object.appFlags = 0xBEEF;
        object.appStatus = 7;
        // Only the name is set, not the callback pointer, and the store below gets no user table,
        // so the name must reach the record by itself.
        object.SetCallbackName("Exit");
        const auto bytes = StoredBytes([&](VSK_STORAGE* s, VSK_STORAGE_OBJECT* o) {
            EXPECT_EQ(object.StoreRecord(nullptr, s, o, nullptr, nullptr), 0);
        });
        Bytes expected;
        // The order is the file format: object number, name, flags, advanced flags, four region
        // edges, help topic, application flags, status and two strings, the callback name last.
        // Loading reads the same order, so a swap here would mean that stored files no longer
        // load.
        expected.U16(0x1234).Str(c.name).U16(c.flags).U16(c.expectedAdvanced);
        expected.U16(2).U16(1).U16(21).U16(1).U16(0xFFFB).U16(0xBEEF).U16(7).Str("").Str("Exit");
        EXPECT_EQ(bytes, expected.data);
    }
}

TEST(CommonRecord, NamesComeFromTheUserTableAndGoBack) {
    UI_ITEM users[] = {{0, VSK_VOIDF(Exit), "Exit", 0},
                       {0, &appObject, "APP_OBJECT", 0},
                       {ID_END, nullptr, nullptr, 0}};
    UI_WINDOW_OBJECT object(0, 0, 10, 1, 0, 0);
    // The pointers are set without any names, so StoreRecord has to find the names by looking the
    // pointers up in the user table.
    object.callback = Exit;
    object.appData = &appObject;
    const auto bytes = StoredBytes([&](VSK_STORAGE* s, VSK_STORAGE_OBJECT* o) {
        object.StoreRecord(nullptr, s, o, nullptr, users);
    });
    StreamOf input(bytes);
    // Names are looked up without regard to case.
    UI_ITEM lowerUsers[] = {{0, VSK_VOIDF(Exit), "exit", 0},
                            {0, &appObject, "app_object", 0},
                            {ID_END, nullptr, nullptr, 0}};
    // The loading constructor goes the other way, from the stored names to the pointers in the
    // table.
    UI_WINDOW_OBJECT loaded(nullptr, &input.storage, &input.stream, nullptr, lowerUsers);
    EXPECT_EQ(loaded.state & ST_READ_ERROR, 0);
    EXPECT_EQ(loaded.callback, &Exit);
    EXPECT_EQ(loaded.appData, &appObject);
    // The spelling comes from the record ("Exit"), not from the matching row ("exit"), so storing
    // again does not change the file.
    EXPECT_STREQ(loaded.CallbackName(), "Exit");
    UI_EVENT event(EV_SELECT);
    EXPECT_EQ(loaded.CallUser(event, 5), 6);

    // A name the table does not hold leaves the pointer null and is written back.
    StreamOf again(bytes);
    // Without a table no name can be resolved, yet both names must be kept with the object.
    UI_WINDOW_OBJECT unknown(nullptr, &again.storage, &again.stream, nullptr, nullptr);
    EXPECT_EQ(unknown.callback, nullptr);
    const auto back = StoredBytes([&](VSK_STORAGE* s, VSK_STORAGE_OBJECT* o) {
        unknown.StoreRecord(nullptr, s, o, nullptr, nullptr);
    });
    // Byte equality proves that a program that lacks the user's functions can load and store a
    // window without losing their names.
    EXPECT_EQ(back, bytes);
}

TEST(CommonRecord, ShortOrOverlongRecordsAreReadErrors) {
    // Here each number differs from its neighbour where it can, and the last string is the
    // callback name, so the record ends in a field that can itself be cut short.
    Bytes whole;
    whole.U16(9).Str("NAME").U16(0).U16(0).U16(1).U16(2).U16(3).U16(4).U16(0).U16(0).U16(0);
    whole.Str("").Str("CB");
    // Tries every proper prefix, from no bytes to all but the last one. The full length is left
    // out of the loop because it must succeed and is checked after it.
    for (std::size_t cut = 0; cut < whole.data.size(); ++cut) {
        SCOPED_TRACE(cut);
        // The stream gets only the first cut bytes, so each field in turn is the one where the
        // data runs out.
        StreamOf input({whole.data.begin(), whole.data.begin() + static_cast<long>(cut)});
        UI_WINDOW_OBJECT object(nullptr, &input.storage, &input.stream, nullptr, nullptr);
        EXPECT_NE(object.state & ST_READ_ERROR, 0);
    }
    StreamOf complete(whole.data);
    UI_WINDOW_OBJECT object(nullptr, &complete.storage, &complete.stream, nullptr, nullptr);
    EXPECT_EQ(object.state & ST_READ_ERROR, 0);
    // A good load stops exactly at the end of the record; reading further would eat into whatever
    // follows it, such as the next child of a window.
    EXPECT_EQ(complete.stream.position, whole.data.size());

    Bytes overlong;
    // 33 characters is one more than a name may have. The loader refuses it rather than shortening
    // it.
    overlong.U16(9).Str(std::string(33, 'N')).U16(0).U16(0).U16(1).U16(2).U16(3).U16(4);
    StreamOf input(overlong.data);
    UI_WINDOW_OBJECT refused(nullptr, &input.storage, &input.stream, nullptr, nullptr);
    EXPECT_NE(refused.state & ST_READ_ERROR, 0);
    // The name stays empty and the region stays zero, so neither a shortened name nor any field
    // after it is taken over.
    EXPECT_STREQ(refused.objectName, "");
    EXPECT_EQ(refused.storedRegion, (UI_REGION{0, 0, 0, 0}));
}

TEST(CommonRecord, NameIsBoundedWhenSet) {
    UI_WINDOW_OBJECT object(0, 0, 1, 1, 0, 0);
    // Setting a name in the program is more lenient than loading one: 40 characters are cut to the
    // first 32 and no error is raised.
    object.StringID(std::string(40, 'X').c_str());
    EXPECT_EQ(std::string(object.objectName), std::string(32, 'X'));
}

TEST(CreateFromStorage, UsesTheFirstMatchingRowAndRefusesUnknownClasses) {
    auto table = TestObjectTable();
    Bytes button;
    // The class number comes before the common record. It selects the table row, and the row's
    // function then reads the rest, starting with object number 4.
    button.U16(ID_BUTTON).U16(4).Str("OK").U16(0).U16(0).U16(0).U16(0).U16(9).U16(0);
    button.U16(0).U16(0).U16(0).Str("").Str("");
    StreamOf input(button.data);
    UI_WINDOW_OBJECT* object = UI_WINDOW_OBJECT::CreateFromStorage(
        nullptr, &input.storage, &input.stream, table.data(), nullptr);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->classNumber, ID_BUTTON);
    EXPECT_TRUE(object->IsA(ID_BUTTON));
    EXPECT_STREQ(object->objectName, "OK");
    // The caller owns what CreateFromStorage returns.
    delete object;

    for (int number : {99, int{ID_ATTACHMENT}, int{ID_RELATIVE_CONSTRAINT}}) {
        SCOPED_TRACE(number);
        Bytes unknown;
        // The second word is there to be left alone: if it were read, the position checked below
        // would be 4 instead of 2.
        unknown.U16(static_cast<std::uint32_t>(number)).U16(0);
        StreamOf bad(unknown.data);
        EXPECT_EQ(UI_WINDOW_OBJECT::CreateFromStorage(nullptr, &bad.storage, &bad.stream,
                                                      table.data(), nullptr),
                  nullptr);
        EXPECT_EQ(bad.stream.position, 2u); // nothing read after the class number
    }
}

TEST(CreateFromStorage, APlainObjectReadsItsRecordNotAnotherClassNumber) {
    // Row 18's creation function is CreateFromStorage itself; a stream of nothing but 18s
    // must give one plain object, not one nested call per two bytes.
    auto table = TestObjectTable();
    Bytes eighteens;
    // 1000 class numbers make 2000 bytes, plenty for a chain of nested calls to run through if
    // each one took two bytes and started again.
    for (int i = 0; i < 1000; ++i)
        eighteens.U16(ID_WINDOW_OBJECT);
    StreamOf input(eighteens.data);
    std::unique_ptr<UI_WINDOW_OBJECT> object(UI_WINDOW_OBJECT::CreateFromStorage(
        nullptr, &input.storage, &input.stream, table.data(), nullptr));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->classNumber, ID_WINDOW_OBJECT);
    // The first 18 is taken as the class number and the second as the object's own number, which
    // is how the common record begins.
    EXPECT_EQ(object->objectNumber, ID_WINDOW_OBJECT);
    // The bound only has to tell one record from the whole 2000 bytes, so it is loose on purpose
    // of the exact length.
    EXPECT_LT(input.stream.position, 100u);
}

TEST(Regions, CellsArePlacedAndStoredBackAsInTheExamples) {
    MetricsScope scope;
    UIW_WINDOW window(0, 0, 40, 10);
    auto* field = new UI_WINDOW_OBJECT(2, 1, 20, 1, 0, 0);
    window.AddObject(field);
    UI_REGION region = field->storedRegion;
    EXPECT_EQ(region, (UI_REGION{2, 1, 21, 1}));
    // Converts in place with cells of 8 x 20 pixels. Across, 2 * 8 = 16 and (21 + 1) * 8 - 1 =
    // 175. Down, the row spans 20 to 39 and the object keeps 2 pixels clear at each end, which
    // gives 22 to 37.
    field->ConvertRegion(region, false);
    EXPECT_EQ(region, (UI_REGION{16, 22, 175, 37}));
    // ConvertRegion has marked the object as being in pixels, so the stored region must hold
    // pixels too before the record region is asked for.
    field->storedRegion = region;
    // Storing undoes the placement, so a window that was shown and then stored keeps its cell
    // coordinates.
    EXPECT_EQ(field->StoredRecordRegion(), (UI_REGION{2, 1, 21, 1}));

    UI_WINDOW_OBJECT top(0, 0, 640, 480, OF_NO_FLAGS, 0);
    // The state is set by hand because ConvertRegion is not called here. 640 / 8 gives 80 columns
    // and 480 / 20 gives 24 rows, so the last ones are 79 and 23.
    top.state |= ST_PIXELS;
    EXPECT_EQ(top.StoredRecordRegion(), (UI_REGION{0, 0, 79, 23}));
}

TEST(Regions, MiniCellsAndPixels) {
    MetricsScope scope;
    struct Case {
        const char* label;
        std::uint16_t flags;
        // The region as a record would hold it, in the unit that flags selects. For mini-cells the
        // right edge is (59 + 1) * 0.8 - 1 = 47 and the bottom edge (19 + 1) * 2 - 1 = 39.
        UI_REGION stored;
        // In pixels. For the negative case the screen of 640 x 480 supplies the far edge: 640 - 10
        // * 8 = 560 on the left, and 480 - 2 * 20 + 2 = 442 at the top.
        UI_REGION placed;
    } cases[] = {
        // 1/10 of an 8 x 20 cell: 0.8 x 2 pixels per mini-cell, rounded.
        {"mini-cells", OF_MINICELL, {10, 10, 59, 19}, {8, 20, 47, 39}},
        {"pixels keep their values", OF_PIXEL, {5, 6, 100, 50}, {5, 6, 100, 50}},
        {"negative cells count from the far edge", 0, {-10, -2, -1, -1}, {560, 442, 639, 477}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UI_WINDOW_OBJECT object(0, 0, 1, 1, c.flags, 0);
        UI_REGION region = c.stored;
        object.ConvertRegion(region, false);
        EXPECT_EQ(region, c.placed);
        // The mark is set for every unit, also for regions that were pixels from the start, so
        // later code can tell that no conversion is due.
        EXPECT_NE(object.state & ST_PIXELS, 0);
    }
}

TEST(ClassChain, AddClassNumberShiftsAndIgnoresRepeats) {
    UI_WINDOW_OBJECT object(0, 0, 1, 1, 0, 0);
    // A new number goes to the front and pushes the others back: the chain of 18s becomes 13, 18,
    // ... and after the next call 15, 13, 18, ...
    EXPECT_EQ(object.AddClassNumber(13), 13);
    EXPECT_EQ(object.AddClassNumber(15), 15);
    const std::int16_t chain[] = {15, 13, 18, 18, 18};
    EXPECT_TRUE(std::equal(chain, chain + 5, object.classChain));
    // A number already in the chain is answered as it is and the chain does not move, so a
    // repeated call cannot push older classes out.
    EXPECT_EQ(object.AddClassNumber(13), 13);
    EXPECT_TRUE(std::equal(chain, chain + 5, object.classChain));
    // Passing 0 asks for the front of the chain, the most derived class.
    EXPECT_EQ(object.AddClassNumber(0), 15);
    EXPECT_TRUE(object.IsA(18));
    EXPECT_FALSE(object.IsA(2));
}

TEST(HotKey, TakesTheMarkedCharacterInLowerCase) {
    struct Case {
        const char* text;
        // The text after the call: an ampersand marker is rewritten as a tilde, everything else
        // stays.
        const char* after;
        // 0 means no hot key, as for a doubled marker, a marker at the end or no marker. The value
        // is unsigned, so the byte 0xC9 must give 0xE9 and not a sign-extended number.
        std::uint32_t key;
    } cases[] = {
        {"E&xit", "E~xit", 'x'},
        {"A~~B", "A~~B", 0},
        {"~Open", "~Open", 'o'},
        {"\xC9t\xE9", "\xC9t\xE9", 0},
        {"~\xC9t\xE9", "~\xC9t\xE9", 0xE9},
        {"end~", "end~", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // SetAcceleratorFromText edits its argument, so it needs a writable copy and not the
        // literal.
        std::string text = c.text;
        UI_WINDOW_OBJECT object(0, 0, 1, 1, 0, 0);
        EXPECT_EQ(object.SetAcceleratorFromText(text.data()), c.key);
        EXPECT_EQ(text, c.after);
    }
}

TEST(UserFunction, EditModeAndBusyObjectsNeverRunIt) {
    UI_WINDOW_OBJECT object(0, 0, 1, 1, 0, 0);
    object.callback = Exit;
    UI_EVENT event(EV_SELECT);
    object.state |= ST_EDIT_MODE;
    // A blocked call answers 0, neither the 5 passed in nor the 6 that Exit would return.
    EXPECT_EQ(object.CallUser(event, 5), 0);
    // Assigned rather than added, so edit mode is gone and the busy mark alone must block the
    // call.
    object.state = ST_BUSY;
    EXPECT_EQ(object.CallUser(event, 5), 0);
    object.state = 0;
    EXPECT_EQ(object.CallUser(event, 5), 6);
    // The busy mark set for the length of the call must be cleared again, or the object would
    // never run its function a second time.
    EXPECT_EQ(object.state & ST_BUSY, 0);
    object.flags |= OF_NON_SELECTABLE;
    // A non-selectable object also skips the function but hands the code back unchanged, 5 instead
    // of 0.
    EXPECT_EQ(object.CallUser(event, 5), 5);
}

// A user function that deletes its own object, as one that closes the object's window does.
EVENT_TYPE DeleteItself(UI_WINDOW_OBJECT* object, UI_EVENT&, EVENT_TYPE ccode) {
    delete object;
    // The parameter is a copy, so it can still be used after the object is gone.
    return ccode + 1;
}

TEST(UserFunction, AnObjectItsUserFunctionDeletedIsNotTouchedAfterwards) {
    // Under the sanitizers a write to the deleted object's state would be reported here.
    auto* object = new UI_WINDOW_OBJECT(0, 0, 1, 1, 0, 0);
    object->callback = DeleteItself;
    UI_EVENT event(EV_SELECT);
    // The function's answer still has to come through even though the object no longer exists when
    // it returns.
    EXPECT_EQ(object->CallUser(event, 5), 6);
}

TEST(Requests, ConstantLinesOnlyForNamedNumberedObjects) {
    struct Case {
        const char* name;
        std::uint16_t number;
        // An empty list means that not a single byte is written, not that an empty line is.
        std::vector<std::string> lines;
    } cases[] = {
        {"ok", 5, {"const VSK_NUMBERID OK                               = 0x0005;"}},
        {"", 5, {}},
        {"BORDER", 0xFF00, {}},
        // Names that are not C++ identifiers never reach the generated header.
        {"TWO WORDS", 5, {}},
        {"9LIVES", 5, {}},
        {"CAF\xC9", 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_WINDOW_OBJECT object(0, 0, 1, 1, 0, 0);
        object.StringID(c.name);
        object.objectNumber = c.number;
        const auto bytes = StoredBytes(
            [&](VSK_STORAGE*, VSK_STORAGE_OBJECT* o) { object.Query(Q_WRITE_CONSTANTS, o, 0); });
        Bytes expected;
        // The name is written in capitals and the number as four hexadecimal digits, so "ok" with
        // 5 gives OK and 0x0005.
        for (const std::string& line : c.lines)
            expected.Str(line);
        EXPECT_EQ(bytes, expected.data);
    }
}

} // namespace
