// The container window: its record with children byte for byte, loading and storing by
// resource name with the code-generation objects, the three load failures, searches,
// navigation and placement.
#include "framework_test_support.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

namespace {

// Builds the bytes of the part that the records of these classes start with; a class's own fields
// follow it. The regions are written as left, top, right, bottom in 16 bits each, so the order
// here has to match the stored order exactly.
Bytes CommonRecord(std::uint16_t number, const std::string& name, std::uint16_t flags,
                   std::uint16_t advanced, UI_REGION r, const std::string& callback = "") {
    Bytes b;
    b.U16(number).Str(name).U16(flags).U16(advanced);
    b.U16(static_cast<std::uint16_t>(r.left)).U16(static_cast<std::uint16_t>(r.top));
    b.U16(static_cast<std::uint16_t>(r.right)).U16(static_cast<std::uint16_t>(r.bottom));
    // These tests leave three words at zero and one string empty. The callback name closes the
    // common part.
    b.U16(0).U16(0).U16(0).Str("").Str(callback);
    return b;
}

TEST(WindowRecord, CountsSupportAndClientObjectsAndWritesSupportFirst) {
    struct Case {
        const char* label;
        int supports;
        int clients;
        std::uint16_t windowFlags;
        const char* compareName;
    } cases[] = {
        {"3 support, 5 client", 3, 5, WF_NO_WRAP, ""},
        {"empty", 0, 0, 0, ""},
        {"sorted with a compare function", 0, 2, WF_AUTO_SORT | WF_MULTIPLE_SELECT, "SortNames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto table = TestObjectTable();
        UIW_WINDOW window(0, 0, 40, 10);
        window.windowFlags = c.windowFlags;
        window.SetCompareName(c.compareName);
        window.objectNumber = 1;
        window.StringID("MAIN");
        Bytes children;
        // The string is placed at column 1, row i, 10 wide and 1 high. Stored edges are inclusive,
        // so the record holds {1, i, 10, i}: 1 + 10 - 1 = 10 for the right edge.
        for (int i = 0; i < c.clients; ++i) {
            auto* object = new TEST_STRING(1, i, 10, 1);
            object->objectNumber = static_cast<std::uint16_t>(10 + i);
            window.AddObject(object);
            children.U16(ID_STRING).Append(
                CommonRecord(static_cast<std::uint16_t>(10 + i), "", 0, 0, {1, i, 10, i}));
        }
        Bytes supports;
        // The support objects are added after the clients although the record must hold them
        // first. That way the expected bytes can match only if storing sorts them by kind and not
        // by when they were added.
        for (int i = 0; i < c.supports; ++i) {
            auto* object = new TEST_TITLE(0, 0, 0, 0, OF_SUPPORT);
            object->objectNumber = static_cast<std::uint16_t>(0xFF00 + i);
            window.AddObject(object);
            supports.U16(ID_TITLE).Append(CommonRecord(static_cast<std::uint16_t>(0xFF00 + i), "",
                                                       OF_SUPPORT, 0, {0, 0, 0, 0}));
        }
        const auto bytes = StoredBytes([&](VSK_STORAGE* s, VSK_STORAGE_OBJECT* o) {
            EXPECT_EQ(window.StoreRecord(nullptr, s, o, table.data(), nullptr), 0);
        });
        Bytes expected = CommonRecord(1, "MAIN", 0, 0, {0, 0, 39, 9});
        // One count covers both kinds: 3 support and 5 client objects are stored as 8. The reader
        // has to tell them apart again by their OF_SUPPORT flag.
        expected.U16(static_cast<std::uint32_t>(c.supports + c.clients));
        expected.Append(supports).Append(children).U16(c.windowFlags).Str(c.compareName);
        EXPECT_EQ(bytes, expected.data);

        // And it reads back into the same window.
        StreamOf input(bytes);
        // Reads the bytes just written, with the same table supplying the classes by their
        // numbers.
        UIW_WINDOW loaded(nullptr, &input.storage, &input.stream, table.data(), nullptr);
        EXPECT_EQ(loaded.state & ST_READ_ERROR, 0);
        EXPECT_EQ(loaded.supportList.Count(), c.supports);
        EXPECT_EQ(loaded.UI_LIST::Count(), c.clients);
        EXPECT_EQ(loaded.windowFlags, c.windowFlags);
        EXPECT_STREQ(loaded.CompareName(), c.compareName);
        // The reader must stop exactly at the end. A field that is read too short or skipped would
        // leave bytes over even if the values above looked right.
        EXPECT_EQ(input.stream.position, bytes.size());
    }
}

TEST(WindowRecord, AnUnknownClassKeepsTheObjectsBeforeItAndMarksTheWindow) {
    auto table = TestObjectTable();
    Bytes record = CommonRecord(1, "W", 0, 0, {0, 0, 39, 9});
    record.U16(3);
    record.U16(ID_STRING).Append(CommonRecord(2, "A", 0, 0, {0, 0, 9, 0}));
    // No row of the table has the number 77, so nothing knows how long this record is and the
    // reader cannot skip it. That is why C is lost as well and the count below is 1, for A alone.
    record.U16(77).Append(CommonRecord(3, "B", 0, 0, {0, 1, 9, 1}));
    record.U16(ID_STRING).Append(CommonRecord(4, "C", 0, 0, {0, 2, 9, 2}));
    record.U16(0).Str("");
    StreamOf input(record.data);
    UIW_WINDOW window(nullptr, &input.storage, &input.stream, table.data(), nullptr);
    EXPECT_NE(window.state & ST_READ_ERROR, 0);
    EXPECT_EQ(window.UI_LIST::Count(), 1);
    EXPECT_EQ(window.ReadErrorText(), "Unknown window object.");
}

// The failure starts two levels down, in the string, and has to be carried up through INNER to
// OUTER.
TEST(WindowRecord, AChildThatEndsEarlyMarksEveryAncestor) {
    auto table = TestObjectTable();
    Bytes inner = CommonRecord(2, "INNER", 0, 0, {0, 0, 9, 4});
    inner.U16(1).U16(ID_STRING).U16(5); // the string's record ends after its number
    Bytes outer = CommonRecord(1, "OUTER", 0, 0, {0, 0, 39, 9});
    outer.U16(1).U16(ID_WINDOW).Append(inner);
    StreamOf input(outer.data);
    UIW_WINDOW window(nullptr, &input.storage, &input.stream, table.data(), nullptr);
    EXPECT_NE(window.state & ST_READ_ERROR, 0);
    // The damaged inner window stays in the list, marked, and is not thrown away. Fatal on failure
    // because First is followed next.
    ASSERT_EQ(window.UI_LIST::Count(), 1);
    EXPECT_NE(window.First()->state & ST_READ_ERROR, 0);
}

TEST(WindowRecord, DeepNestingIsRefused) {
    auto table = TestObjectTable();
    Bytes record;
    // Each round writes a window whose one child is again a window, so the 200 records are nested
    // and not side by side, and the reader goes one level deeper for each.
    for (int i = 0; i < 200; ++i)
        record.Append(CommonRecord(1, "", 0, 0, {0, 0, 1, 1})).U16(1).U16(ID_WINDOW);
    StreamOf input(record.data);
    UIW_WINDOW window(nullptr, &input.storage, &input.stream, table.data(), nullptr);
    EXPECT_NE(window.state & ST_READ_ERROR, 0);
}

class WindowFile : public ::testing::Test {
protected:
    // Each test gets a fresh table, because storing a window writes marks into the flags of its
    // rows.
    void SetUp() override { table = TestObjectTable(); }

    // A window MAIN with a title, a button calling "Exit" and a string.
    std::unique_ptr<UIW_WINDOW> MakeWindow() {
        // The window itself has no name or number; the store takes the object name from the
        // resource name. The numbers and string IDs given to the children turn up again in the
        // code-generation objects.
        auto window = std::make_unique<UIW_WINDOW>(0, 0, 40, 10);
        auto* title = new TEST_TITLE(0, 0, 0, 0, OF_SUPPORT);
        title->objectNumber = 0xFF02;
        title->StringID("TITLE");
        window->AddObject(title);
        auto* button = new TEST_BUTTON(1, 1, 10, 1);
        button->objectNumber = 3;
        button->StringID("ok_button");
        button->SetCallbackName("Exit");
        window->AddObject(button);
        auto* field = new TEST_STRING(1, 3, 20, 1);
        field->objectNumber = 4;
        field->StringID("NAME_FIELD");
        window->AddObject(field);
        return window;
    }

    // Opens the file again for reading, so it sees what was really saved and not what a writer
    // still holds in memory.
    std::vector<std::uint8_t> ObjectBytes(const std::string& file, const std::string& path) {
        VSK_STORAGE_READ_ONLY storage(file.c_str());
        VSK_STORAGE_OBJECT_READ_ONLY stream(&storage, path.c_str());
        std::vector<std::uint8_t> bytes(stream.Size());
        if (!bytes.empty())
            stream.ReadBytes(bytes.data(), 1, static_cast<int>(bytes.size()));
        return bytes;
    }

    std::vector<UI_ITEM> table;
    FrameworkTempDir dir;
    MetricsScope scope;
};

TEST_F(WindowFile, LoadsByEachNameForm) {
    const std::string file = dir / "demo";
    {
        // A store goes to "~UIW_WINDOW" unless the named directory exists.
        VSK_STORAGE storage((file + ".dat").c_str(), STORAGE_WRITE | STORAGE_CREATE);
        // Creating the directory beforehand is what lets the third store below go into it. The
        // block then ends, which closes this storage before StoreRecord opens the same file.
        ASSERT_EQ(storage.MakeDirectory("~DIALOGS"), 0);
        ASSERT_EQ(storage.Save(0), 0);
    }
    // Three stores into one file: without an object name the file's own name, demo, is used; ~main
    // goes into the default directory; the last one names its directory too.
    ASSERT_EQ(MakeWindow()->StoreRecord(file.c_str(), nullptr, nullptr, table.data(), nullptr), 0);
    ASSERT_EQ(MakeWindow()->StoreRecord((file + "~main").c_str(), nullptr, nullptr, table.data(),
                                        nullptr),
              0);
    ASSERT_EQ(MakeWindow()->StoreRecord((file + "~DIALOGS~main").c_str(), nullptr, nullptr,
                                        table.data(), nullptr),
              0);
    // The file may be given with or without its extension, and the loaded window takes the last
    // part of the name, or the file's name when there is none.
    struct Case {
        std::string name;
        const char* object;
    } cases[] = {{file, "demo"}, {file + ".dat~main", "main"}, {file + "~DIALOGS~main", "main"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIW_WINDOW window(c.name.c_str(), nullptr, nullptr, table.data(), nullptr);
        EXPECT_EQ(window.state & ST_READ_ERROR, 0) << window.ReadErrorText();
        EXPECT_STREQ(window.objectName, c.object);
        // The button and the string are clients and the title is a support object, hence 2 here
        // and 1 below.
        EXPECT_EQ(window.UI_LIST::Count(), 2);
        EXPECT_EQ(window.supportList.Count(), 1);
    }
    // The directories are where the names say.
    EXPECT_FALSE(ObjectBytes(file + ".dat", "~UIW_WINDOW~demo").empty());
    EXPECT_FALSE(ObjectBytes(file + ".dat", "~UIW_WINDOW~main").empty());
    EXPECT_FALSE(ObjectBytes(file + ".dat", "~DIALOGS~main").empty());
}

TEST_F(WindowFile, LoadFailuresMarkTheWindowWithTheirMessage) {
    const std::string file = dir / "demo";
    ASSERT_EQ(MakeWindow()->StoreRecord(file.c_str(), nullptr, nullptr, table.data(), nullptr), 0);
    auto few = TestObjectTable();
    // Works on a table of its own, so the fixture's table keeps its button row for the other
    // cases.
    few.erase(few.begin() + 1); // no row for the button
    struct Case {
        std::string name;
        UI_ITEM* objects;
        std::string message;
        int supports;
    } cases[] = {
        {dir / "missing", table.data(), "File " + (dir / "missing.dat") + " was not found.", 0},
        {file + "~nothing", table.data(), "Object nothing was not found.", 0},
        // The title before the button is kept.
        {file, few.data(), "Unknown window object.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIW_WINDOW window(c.name.c_str(), nullptr, nullptr, c.objects, nullptr);
        EXPECT_NE(window.state & ST_READ_ERROR, 0);
        EXPECT_EQ(window.ReadErrorText(), c.message);
        EXPECT_EQ(window.supportList.Count(), c.supports);
        EXPECT_EQ(window.UI_LIST::Count(), 0);
        // Only a file that cannot be opened makes the creation by name answer nothing; the
        // other failures answer the marked window.
        std::unique_ptr<UI_WINDOW_OBJECT> created(UI_WINDOW_OBJECT::CreateFromStorage(
            c.name.c_str(), nullptr, nullptr, c.objects, nullptr));
        // rfind with position 0 is a test for a beginning: it gives 0 only if the message starts
        // with File. Of the three messages only the one for the missing file does.
        EXPECT_EQ(created == nullptr, c.message.rfind("File", 0) == 0);
        if (created) {
            EXPECT_NE(created->state & ST_READ_ERROR, 0);
        }
    }
}

TEST_F(WindowFile, AStorageInErrorGivesNoWindowAndKeepsItsError) {
    const std::string file = dir / "demo";
    ASSERT_EQ(MakeWindow()->StoreRecord(file.c_str(), nullptr, nullptr, table.data(), nullptr), 0);
    // The first row is the control: the same load succeeds when the storage has no error, so the
    // failures in the other two come from the error and not from the name.
    struct Case {
        const char* what;
        std::string path;
        int error; // set on the storage before the load
        int expected;
    } cases[] = {
        {"a sound storage", file + ".dat", 0, 0},
        {"an earlier failure left in the storage", file + ".dat", VSK_ERROR_NOT_PERMITTED,
         VSK_ERROR_NOT_PERMITTED},
        {"a storage that failed to open", dir / "missing.dat", 0, ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VSK_STORAGE_READ_ONLY storage(c.path.c_str());
        if (c.error)
            storage.error = c.error;
        {
            // The caller supplies the storage here, so demo names an object within it and not a
            // file. This is why even the storage that failed to open leads to the message about
            // the object.
            UIW_WINDOW window("demo", &storage, nullptr, table.data(), nullptr);
            EXPECT_EQ((window.state & ST_READ_ERROR) != 0, c.expected != 0);
            EXPECT_EQ(window.UI_LIST::Count(), c.expected ? 0 : 2);
            if (c.expected) {
                EXPECT_EQ(window.ReadErrorText(), "Object demo was not found.");
            }
            // The error belongs to the caller's storage. A load that cleared or replaced it would
            // hide the first failure, such as ENOENT, from whoever opened it.
            EXPECT_EQ(storage.error, c.expected) << "the load leaves the storage's error alone";
        }
        // Creation by name differs from the constructor: with the storage in error it gives null,
        // where the constructor leaves a marked window.
        std::unique_ptr<UI_WINDOW_OBJECT> created(
            UI_WINDOW_OBJECT::CreateFromStorage("demo", &storage, nullptr, table.data(), nullptr));
        EXPECT_EQ(created == nullptr, c.expected != 0);
        EXPECT_EQ(storage.error, c.expected);
    }
}

TEST_F(WindowFile, MiniCellScaleOfZeroIsARefusedRead) {
    const std::string file = dir / "scale";
    {
        VSK_STORAGE storage((file + ".dat").c_str(), STORAGE_WRITE | STORAGE_OPEN_OR_CREATE);
        storage.MakeDirectory("~UIW_WINDOW");
        {
            // The stream has a block of its own, so it is closed before the storage is saved.
            VSK_STORAGE_OBJECT stream(&storage, "~UIW_WINDOW~scale", 1007,
                                      STORAGE_WRITE | STORAGE_CREATE);
            Bytes b;
            // Four 32-bit scale values stand ahead of the common record. The zero is the second of
            // them, and everything after the scale is a well-formed empty window, so the scale is
            // the reason for the refusal.
            b.I32(1).I32(0).I32(1).I32(10);
            b.Append(CommonRecord(1, "scale", 0, 0, {0, 0, 9, 9})).U16(0).U16(0).Str("");
            stream.WriteBytes(b.data.data(), 1, static_cast<int>(b.data.size()));
        }
        ASSERT_EQ(storage.Save(0), 0);
    }
    UIW_WINDOW window(file.c_str(), nullptr, nullptr, table.data(), nullptr);
    EXPECT_NE(window.state & ST_READ_ERROR, 0);
    // The metrics keep their 10, so the refused zero was not taken over, where a later division
    // would have met it.
    EXPECT_EQ(scope.metrics.miniDenominatorX, 10);
}

TEST_F(WindowFile, StoreWritesTheCodeGenerationObjects) {
    const std::string file = dir / "demo";
    ASSERT_EQ(MakeWindow()->StoreRecord(file.c_str(), nullptr, nullptr, table.data(), nullptr), 0);
    // Storing marks the row of each class that occurs, the window's own included, by making its
    // flags nonzero. All other rows must stay at zero.
    for (const UI_ITEM& row : table)
        EXPECT_EQ(row.flags != 0, row.value == ID_BUTTON || row.value == ID_STRING ||
                                      row.value == ID_TITLE || row.value == ID_WINDOW)
            << row.value;

    // One constant for each client with its number: ok_button is written in capitals and padded so
    // that the values line up. The title has a string ID too but gets no line, and an empty string
    // ends the list.
    Bytes hpp;
    hpp.Str("const VSK_NUMBERID OK_BUTTON                        = 0x0003;");
    hpp.Str("const VSK_NUMBERID NAME_FIELD                       = 0x0004;");
    hpp.Str("");
    EXPECT_EQ(ObjectBytes(file + ".dat", "~UI_HPP~demo"), hpp.data);
    Bytes ids;
    // The numbers of the classes used, ended by a zero. Their order is not the one in the window's
    // record, where the title comes first as a support object.
    ids.U16(ID_BUTTON).U16(ID_STRING).U16(ID_TITLE).U16(ID_WINDOW).U16(0);
    EXPECT_EQ(ObjectBytes(file + ".dat", "~UI_CPP~demo~OBJECTID"), ids.data);
    Bytes functions;
    functions.Str("Exit").Str("");
    EXPECT_EQ(ObjectBytes(file + ".dat", "~UI_CPP~demo~USER_FUNCTION"), functions.data);
    Bytes compares;
    // No window here names a compare function, so the object holds just the empty string that ends
    // the list.
    compares.Str("");
    EXPECT_EQ(ObjectBytes(file + ".dat", "~UI_CPP~demo~COMPARE_FUNCTION"), compares.data);
}

TEST_F(WindowFile, AChildWindowWritesNoCodeObjects) {
    const std::string file = dir / "child";
    UIW_WINDOW parent(0, 0, 40, 10);
    auto* child = new UIW_WINDOW(0, 0, 10, 5);
    parent.AddObject(child);
    // The child has a parent, and the code-generation objects are written for a top window only.
    // The record itself is still stored without an error.
    ASSERT_EQ(child->StoreRecord(file.c_str(), nullptr, nullptr, table.data(), nullptr), 0);
    VSK_STORAGE_READ_ONLY storage((file + ".dat").c_str());
    // Checked first, because a file that did not open would make ChangeDirectory fail as well and
    // the test would pass for the wrong reason.
    ASSERT_EQ(storage.error, 0);
    EXPECT_NE(storage.ChangeDirectory("~UI_HPP"), 0);
}

TEST_F(WindowFile, AStoreThatCannotOpenItsFileReportsFailure) {
    const std::string name = dir / "no-such-directory/demo";
    // The store fails and must not create the missing directory on its way.
    EXPECT_NE(MakeWindow()->StoreRecord(name.c_str(), nullptr, nullptr, table.data(), nullptr), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "no-such-directory"));
}

TEST(ResourceName, SplitsPathFileDirectoryAndObject) {
    // The extension is replaced by .dat whatever it was, and a dot in a directory such as x.y does
    // not count as one. Everything between the first and the last tilde is the directory:
    // demo.res~A~B~c gives ~A~B and c.
    struct Case {
        const char* name;
        UI_RESOURCE_NAME expected;
    } cases[] = {
        {"demo", {"demo.dat", "~UIW_WINDOW", "demo"}},
        {"demo~main", {"demo.dat", "~UIW_WINDOW", "main"}},
        {"demo~DIALOGS~main", {"demo.dat", "~DIALOGS", "main"}},
        {"/tmp/x.y/demo.res~A~B~c", {"/tmp/x.y/demo.dat", "~A~B", "c"}},
        {"dir/demo.txt", {"dir/demo.dat", "~UIW_WINDOW", "demo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UI_RESOURCE_NAME split = SplitResourceName(c.name);
        EXPECT_EQ(split.filePath, c.expected.filePath);
        EXPECT_EQ(split.directory, c.expected.directory);
        EXPECT_EQ(split.objectName, c.expected.objectName);
    }
}

// ---- searches, navigation, placement

class WindowTree : public ::testing::Test {
protected:
    // Three fields in a row and one below the first; a nested window holding number 42.
    void SetUp() override {
        // The window is in no manager, so the test sets the state that a front window would have.
        window.state |= ST_CURRENT;
        const UI_REGION regions[] = {{0, 0, 9, 0}, {20, 0, 29, 0}, {40, 0, 49, 0}, {0, 5, 9, 5}};
        for (int i = 0; i < 4; ++i) {
            fields[i] = new TEST_STRING(0, 0, 1, 1);
            fields[i]->objectNumber = static_cast<std::uint16_t>(i + 1);
            // The regions are set by hand, as nothing places the children here. The arrow tests
            // depend on these numbers: 0, 1 and 2 share row 0, and 3 lies in row 5 under field 0.
            fields[i]->actualRegion = regions[i];
            window.AddObject(fields[i]);
        }
        inner = new UIW_WINDOW(0, 10, 10, 5);
        // Keeps the nested window out of Tab and arrow movement, although it is the last client in
        // the list.
        inner->flags |= OF_NON_SELECTABLE;
        inner->objectNumber = 9;
        auto* deep = new TEST_STRING(0, 0, 1, 1);
        deep->objectNumber = 42;
        deep->StringID("DEEP");
        inner->AddObject(deep);
        window.AddObject(inner);
        auto* border = new TEST_OBJECT<ID_BORDER>(0, 0, 0, 0, OF_SUPPORT);
        // One high number directly in the window and, below, one in the nested window, so that the
        // search can be tested on both levels.
        border->objectNumber = 0xFFF0;
        window.AddObject(border);
        auto* innerBorder = new TEST_OBJECT<ID_BORDER>(0, 0, 0, 0, OF_SUPPORT);
        innerBorder->objectNumber = 0xFFF1;
        inner->AddObject(innerBorder);
    }

    // Gives -1 both when nothing is current and when the current object is not one of the four
    // fields.
    int CurrentIndex() const {
        for (int i = 0; i < 4; ++i)
            if (window.Current() == fields[i])
                return i;
        return -1;
    }

    UIW_WINDOW window{0, 0, 60, 20};
    TEST_STRING* fields[4] = {};
    UIW_WINDOW* inner = nullptr;
};

TEST_F(WindowTree, FindsByNumberAndName) {
    std::uint16_t number = 42;
    EXPECT_STREQ(
        static_cast<UI_WINDOW_OBJECT*>(window.Query(Q_FIND_NUMBER, &number, 0))->objectName,
        "DEEP");
    // Stored as DEEP and asked for as deep: the search ignores case and goes down into nested
    // windows.
    EXPECT_NE(window.Query(Q_FIND_NAME, const_cast<char*>("deep"), 0), nullptr);
    number = 0xFFF0;
    EXPECT_NE(window.Query(Q_FIND_NUMBER, &number, 0), nullptr);
    number = 0xFFF1; // fixed numbers are looked for among the direct children only
    EXPECT_EQ(window.Query(Q_FIND_NUMBER, &number, 0), nullptr);
    number = 77;
    EXPECT_EQ(window.Query(Q_FIND_NUMBER, &number, 0), nullptr);
}

TEST_F(WindowTree, TabAndShiftTabWrapUnlessTold) {
    constexpr int NONE = -1; // no current object: Tab starts before the first, Shift-Tab after
                             // the last (the nested window, which cannot be current)
    struct Case {
        std::uint16_t windowFlags;
        int from;
        EVENT_TYPE key;
        int to;
    } cases[] = {
        {0, 0, EV_NEXT, 1},
        {0, 3, EV_NEXT, 0},
        {0, 0, EV_PREVIOUS, 3},
        {WF_NO_WRAP, 3, EV_NEXT, 3},
        {WF_NO_WRAP, 0, EV_PREVIOUS, 0},
        {0, 2, EV_PREVIOUS, 1},
        {0, NONE, EV_NEXT, 0},
        {0, NONE, EV_PREVIOUS, 3},
        {WF_NO_WRAP, NONE, EV_NEXT, 0},
        {WF_NO_WRAP, NONE, EV_PREVIOUS, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowFlags << " " << c.from << " " << c.key);
        window.windowFlags = c.windowFlags;
        if (c.from == NONE) {
            // Both places must be cleared: the window's pointer to the current object and the bit
            // in each field. A bit left over would let the state check below pass without a move.
            window.SetCurrent(nullptr);
            for (TEST_STRING* field : fields)
                field->state &= ~ST_CURRENT;
        } else {
            // Adding a child that is already in the window makes it the current one, which is how
            // these tests choose the starting field.
            window.AddObject(fields[c.from]);
        }
        // Going back from field 0 wraps past the nested window to field 3, since the nested one
        // cannot be selected. Without wrapping the current field stays where it is, but from no
        // current object the first step is still made.
        window.HandleEvent(UI_EVENT(c.key));
        EXPECT_EQ(CurrentIndex(), c.to);
        EXPECT_NE(fields[c.to]->state & ST_CURRENT, 0);
    }
}

TEST_F(WindowTree, ArrowsMoveToTheNearestOverlappingObject) {
    // A candidate must share rows or columns with the starting field. Down from 0 finds 3 in the
    // same columns 0 to 9; down from 1 finds nothing in columns 20 to 29 and stays; down from 3
    // wraps round to 0.
    struct Case {
        std::uint16_t windowFlags;
        int from;
        EVENT_TYPE key;
        int to;
    } cases[] = {
        {0, 0, EV_RIGHT, 1}, {0, 1, EV_RIGHT, 2}, {0, 2, EV_RIGHT, 0}, {WF_NO_WRAP, 2, EV_RIGHT, 2},
        {0, 1, EV_LEFT, 0},  {0, 0, EV_DOWN, 3},  {0, 3, EV_UP, 0},    {0, 1, EV_DOWN, 1},
        {0, 3, EV_DOWN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.key);
        window.windowFlags = c.windowFlags;
        window.AddObject(fields[c.from]);
        window.HandleEvent(UI_EVENT(c.key));
        EXPECT_EQ(CurrentIndex(), c.to);
    }
}

TEST_F(WindowTree, HotKeysMakeTheMarkedObjectCurrent) {
    // Both marks are covered, the tilde and the ampersand. The texts are strings and not literals
    // because the call takes a pointer to writable characters.
    std::string open = "~Open", close = "&Close";
    fields[1]->SetAcceleratorFromText(open.data());
    fields[3]->SetAcceleratorFromText(close.data());
    window.AddObject(fields[0]);
    struct Case {
        char key;
        int current;
        EVENT_TYPE answer;
    } cases[] = {{'o', 1, EV_NOT_HANDLED}, {'c', 3, EV_NOT_HANDLED}, {'z', 3, EV_NOT_HANDLED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        UI_EVENT event(EV_KEY, -1);
        event.key = {0, static_cast<std::uint16_t>(c.key)};
        EXPECT_EQ(window.HandleEvent(event), c.answer);
        EXPECT_EQ(CurrentIndex(), c.current);
    }
}

TEST(WindowPlacement, FrameAreaChildrenShareTheClientArea) {
    UIW_WINDOW window(0, 0, 400, 300, OF_PIXEL);
    window.actualRegion = {0, 0, 399, 299};
    window.parentObject = nullptr;
    struct Child {
        std::uint16_t flags;
        UI_REGION cut;      // what the child takes of the frame
        UI_REGION expected; // its actual region
    } children[] = {
        // title along the top
        {OF_FRAME_AREA, {4, 4, 395, 23}, {4, 4, 395, 295}},
        // menu below the title
        {OF_FRAME_AREA, {4, 24, 395, 43}, {4, 24, 395, 295}},
        // a status bar at the bottom
        {OF_FRAME_AREA | OF_RIGHT_ALIGNED, {4, 276, 395, 295}, {4, 44, 395, 295}},
    };
    // What a border of 4 pixels leaves.
    window.freeRegions.Add(new UI_REGION_ELEMENT(0, {4, 4, 395, 295}));
    // Each child of the frame area is given all that is still free, and what it really takes is
    // cut off afterwards. The title gets 4 to 295, then its cut up to 23 leaves 24 for the menu,
    // whose cut leaves 44 for the status bar.
    for (const Child& c : children) {
        auto* child = new UI_WINDOW_OBJECT(0, 0, 1, 1, c.flags, 0);
        window.AddObject(child);
        window.PlaceChild(child);
        EXPECT_EQ(child->actualRegion, c.expected);
        // Done by hand, because plain objects stand in for the title, menu and status bar and take
        // nothing from the free area themselves.
        window.freeRegions.Subtract(c.cut, true);
    }
    auto* field = new UI_WINDOW_OBJECT(0, 0, 1, 1, OF_PIXEL, 0);
    field->storedRegion = {10, 5, 50, 20};
    window.AddObject(field);
    window.scrollY = -3;
    window.PlaceChild(field);
    EXPECT_EQ(field->clipRegion, (UI_REGION{4, 44, 395, 275}));
    // An ordinary child is counted from the corner of what is left, {4, 44}, plus the scroll
    // offset. Its left is 4 + 10 = 14, its top 44 + 5 - 3 = 46 and its bottom 44 + 20 - 3 = 61.
    EXPECT_EQ(field->actualRegion, (UI_REGION{14, 46, 54, 61}));
}

TEST(WindowSelection, SingleSelectionDeselectsTheOthers) {
    UIW_WINDOW window(0, 0, 40, 10);
    auto* a = new TEST_STRING(0, 0, 5, 1);
    auto* b = new TEST_STRING(0, 1, 5, 1);
    window.AddObject(a);
    window.AddObject(b);
    UI_EVENT event(EV_SELECT);
    a->CallUser(event, EV_SELECT);
    b->CallUser(event, EV_SELECT);
    // Selecting b has taken the mark from a, since the window does not allow several at once.
    EXPECT_EQ(a->state & ST_SELECTED, 0);
    EXPECT_NE(b->state & ST_SELECTED, 0);
    window.windowFlags |= WF_MULTIPLE_SELECT;
    // With multiple selection a call toggles just its own object: a was off and goes on, b was
    // still on from before and goes off.
    a->CallUser(event, EV_SELECT);
    b->CallUser(event, EV_SELECT);
    EXPECT_NE(a->state & ST_SELECTED, 0);
    EXPECT_EQ(b->state & ST_SELECTED, 0);
}

// An object that answers its text, as text fields and buttons do.
class TEXT_OBJECT : public UI_WINDOW_OBJECT {
public:
    // The pointer is kept and not copied, so the label must outlive the object. Null is allowed
    // and stands for an object without a text.
    explicit TEXT_OBJECT(const char* label) : UI_WINDOW_OBJECT(0, 0, 5, 1, 0, 0), text(label) {}
    // The text is returned as the result itself and data is left alone. Other requests go to the
    // base class.
    void* Query(int request, void* data, int classNumberWanted) override {
        if (request == Q_GET_TEXT)
            return const_cast<char*>(text);
        return UI_WINDOW_OBJECT::Query(request, data, classNumberWanted);
    }
    const char* text;
};

// Auto-sort orders clients by their texts in the host code page, byte by byte and case
// sensitively, a prefix first and an object without text before every other.
TEST(WindowSort, AutoSortOrdersClientsByHostCodePageText) {
    UIW_WINDOW window(0, 0, 40, 10);
    window.windowFlags = WF_AUTO_SORT;
    // Has to come before the first AddObject, as the objects are sorted in when they are added.
    window.Query(Q_INITIALIZE, nullptr, 0); // initialization installs the comparison
    // In ISO 8859-1 "\xC4" (A umlaut, 0xC4) sorts before "\xE9" (e acute, 0xE9); in code page
    // 850 they are 0x8E and 0x82, so e acute comes first.
    for (const char* label :
         {"b", "\xC4", "ab", "B", "a", "\xE9", static_cast<const char*>(nullptr)})
        window.AddObject(new TEXT_OBJECT(label));
    std::vector<std::string> order;
    for (UI_ELEMENT* e = window.UI_LIST::First(); e; e = e->Next()) {
        const char* text = static_cast<TEXT_OBJECT*>(e)->text;
        order.push_back(text ? text : "(none)");
    }
    // B (0x42) comes before a (0x61) because case counts, and a before ab as its prefix. The two
    // accented letters follow b (0x62), with 0x82 ahead of 0x8E, the reverse of their ISO order.
    EXPECT_EQ(order, (std::vector<std::string>{"(none)", "B", "a", "ab", "b", "\xE9", "\xC4"}));
}

} // namespace
