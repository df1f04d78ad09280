// A window holding one object of every class of the library: it stores, loads back through the
// library object table and stores again to identical bytes, with its images; the text form
// models it field by field (no raw fallback) and builds it back to identical objects.
#include "controls/controls.hpp"
#include "framework/geometry.hpp"
#include "tests/framework/framework_test_support.hpp"
#include "tests/intl/value_test_support.hpp"
#include "tools/textform/text_form.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

using nlohmann::json;

// Item arrays have no length, so the ID_END entry closes each one. The MI_CLOSE item sits at index
// 2, counting the separator, and the text form test reads it back at that index.
const UI_ITEM systemItems[] = {{0, nullptr, "&Restore", MI_RESTORE},
                               {0, nullptr, "", MI_SEPARATOR},
                               {0, nullptr, "&Close", MI_CLOSE},
                               {ID_END, nullptr, nullptr, 0}};
const UI_ITEM fileItems[] = {
    {0, nullptr, "&File", 0}, {0, nullptr, "&Edit", WF_AUTO_SORT}, {ID_END, nullptr, nullptr, 0}};
// Used twice: as the submenu of the "&View" item and as the pop-up menu added directly to the
// window. The disabled item makes sure a non-zero flag word is stored in both.
const UI_ITEM editItems[] = {
    {1, nullptr, "Cu&t", 0}, {2, nullptr, "&Grey", MI_DISABLED}, {ID_END, nullptr, nullptr, 0}};

// Reads a whole storage object into memory and, when asked, hands back its object ID. It returns a
// value, so it cannot use ASSERT: an open error is recorded with the path and the function carries
// on.
std::vector<std::uint8_t> ObjectBytes(VSK_STORAGE_READ_ONLY& storage, const char* path,
                                      std::uint16_t* objectID = nullptr) {
    VSK_STORAGE_OBJECT_READ_ONLY stream(&storage, path);
    EXPECT_EQ(stream.error, 0) << path;
    std::vector<std::uint8_t> bytes(stream.Size());
    // The data pointer of an empty vector may be null, so an object of size zero is not read at
    // all.
    if (!bytes.empty())
        stream.ReadBytes(bytes.data(), 1, static_cast<int>(bytes.size()));
    if (objectID)
        *objectID = stream.objectID;
    return bytes;
}

// Each test gets a new fixture and so its own directory, which is why every test stores the window
// again. Storages opened in a test body are destroyed before the directory member is.
class EveryClassWindow : public ::testing::Test {
protected:
    // Dates, times and big numbers are written through the locales.
    static void SetUpTestSuite() { vesk::test::StartInternational(); }
    // Stores the window under "~UIW_WINDOW~every" of `file` (".dat" added).
    void StoreEvery(const std::string& file) {
        UIW_WINDOW window(0, 0, 40, 10);
        // The order of the AddObject calls matters: the text form test expects the title at index
        // 1 and the system button at index 2 of the window's objects. Add new decorations after
        // these.
        window.AddObject(new UIW_BORDER);
        window.AddObject(new UIW_TITLE("Every class"));
        window.AddObject(new UIW_SYSTEM_BUTTON(systemItems));
        window.AddObject(new UIW_MINIMIZE_BUTTON);
        window.AddObject(new UIW_MAXIMIZE_BUTTON);
        // The menu goes several levels deep: the bar holds "&View", which holds "&More", which
        // holds "&Deeper". Children are added to their parent before the parent joins the window,
        // so the recursion into submenus is covered.
        auto* bar = new UIW_PULL_DOWN_MENU(0, fileItems);
        auto* edit = new UIW_PULL_DOWN_ITEM("&View", WF_NO_FLAGS, editItems);
        auto* cascade = new UIW_POP_UP_ITEM("&More");
        cascade->AddObject(new UIW_POP_UP_ITEM("&Deeper", MI_CHECK_MARK));
        edit->AddObject(cascade);
        bar->AddObject(edit);
        window.AddObject(bar);
        auto* manager = new UI_GEOMETRY_MANAGER;
        window.AddObject(manager);

        auto* button =
            new UIW_BUTTON(1, 1, 8, "&Picture", BF_NO_TOGGLE, OF_NO_FLAGS, nullptr, 3, "LOGO");
        // Six cells for a picture 3 wide and 2 high. The values all differ, so a lost, moved or
        // swapped cell shows up in the comparisons.
        const std::uint8_t cells[] = {1, 2, 3, 4, 5, 6};
        button->SetBitmap(3, 2, cells);
        // The reload test finds the button again by this number, so it must stay 10 there too and
        // be unique in the window.
        button->objectNumber = 10;
        button->StringID("PICTURE");
        window.AddObject(button);
        // The constraint takes a pointer to the button, so it is made once the button exists and
        // already has its number and string ID.
        manager->AddConstraint(new UI_ATTACHMENT(button, AT_RIGHT, 2));
        window.AddObject(new UIW_BUTTON(1, 2, 8, "Check", BF_CHECK_BOX));
        auto* icon = new UIW_ICON(10, 1, "APP", "Ca&ption");
        const std::uint8_t iconCells[] = {7, 8, 9, 10};
        icon->SetIcon(2, 2, iconCells);
        window.AddObject(icon);
        // The last character is the single byte 0xE9, outside ASCII, so the text form also has to
        // carry such a byte through JSON and back unchanged.
        window.AddObject(new UIW_STRING(1, 3, 10, "Caf\xE9", 20, STRING_FORCE_CAPITAL));
        // The two masks match position by position, 14 characters each: every L stands over a
        // literal such as the bracket or the dash, every N over an underscore.
        window.AddObject(
            new UIW_FORMATTED_STRING(1, 4, 14, "555", "LNNNLLNNNLNNNN", "(___) ___-____"));
        auto* text = new UIW_TEXT(1, 5, 20, 3, "Two\r\nlines", 200);
        auto* support = new UI_WINDOW_OBJECT(0, 0, 1, 1, OF_SUPPORT, 0);
        text->AddObject(support);
        window.AddObject(text);
        window.AddObject(new UIW_POP_UP_MENU(30, 1, WF_NO_FLAGS, editItems));
        window.AddObject(new UI_WINDOW_OBJECT(1, 8, 5, 1, OF_FRAMED, 0));
        window.AddObject(new UIW_SCROLL_BAR(0, 0, 2, 6, SBF_VERTICAL, OF_SUPPORT | OF_FRAME_AREA));
        window.AddObject(new UIW_PROMPT(22, 1, "&Label:"));
        auto* group = new UIW_GROUP(22, 2, 16, 3, "&Group", WF_AUTO_SELECT);
        group->AddObject(new UIW_STRING(1, 1, 6, "inside"));
        window.AddObject(group);
        // The negative value checks that signed numbers survive the round trip.
        const UI_SCROLL_INFORMATION range{3, -2, 12, 1, 1};
        window.AddObject(new UIW_SCROLL_BAR(22, 6, 10, 1, range, SBF_SLIDER | SBF_HORIZONTAL,
                                            OF_NO_FLAGS, AF_NO_FLAGS, nullptr));
        const UI_ITEM fruit[] = {{1, nullptr, "Pear", 0},
                                 {2, nullptr, "Fig", STRING_HIDDEN},
                                 {ID_END, nullptr, nullptr, 0}};
        // One list has a compare function and the other has none, so both forms are stored.
        window.AddObject(new UIW_VT_LIST(1, 9, 10, 3, UIW_WINDOW::CompareTexts, 1, fruit));
        window.AddObject(new UIW_HZ_LIST(12, 9, 20, 2, nullptr, 0, fruit));
        auto* combo = new UIW_COMBO_BOX(22, 8, 12, 4, nullptr, WF_OWNER_DRAW);
        combo->AddObject(new UIW_STRING(0, 0, 12, "Plum"));
        window.AddObject(combo);
        window.AddObject(
            new UIW_SPIN_CONTROL(22, 7, 8, new UIW_STRING(0, 0, 8, "10", 4), 5, WF_NO_WRAP));
        // This value and those of the fields below are locals of the function, not of an inner
        // block, so the pointers given to the constructors stay valid until StoreRecord has run.
        // Each value lies inside its field's range: 7 is in 1..10, the first of two ranges.
        std::int32_t count = 7;
        auto* spun = new UIW_INTEGER(0, 0, 8, &count, "1..10/20..30");
        window.AddObject(new UIW_SPIN_CONTROL(32, 7, 8, spun, 5));
        double ratio = 0.25;
        window.AddObject(new UIW_REAL(32, 8, 8, &ratio, "0..1", 0x0300));
        VSK_BIGNUM money("1234.5");
        window.AddObject(new UIW_BIGNUM(32, 9, 12, &money, "0..", NUMBER_GROUPING));
        VSK_DATE day(1996, 3, 1);
        window.AddObject(new UIW_DATE(32, 10, 12, &day, "1995-1-1..1996-12-31", DATE_ORDER_MDY));
        VSK_TIME noon(12, 30, 0, 0);
        window.AddObject(new UIW_TIME(32, 11, 8, &noon, "8:00..17:00", TIME_24_HOUR));
        auto* tools = new UIW_TOOL_BAR(1, 12, 30, 1, WF_NO_WRAP);
        tools->AddObject(new UIW_BUTTON(0, 0, 6, "&Run"));
        window.AddObject(tools);
        auto* status = new UIW_STATUS_BAR(1);
        status->AddObject(new UIW_PROMPT(0, 0, 8, "Ready"));
        window.AddObject(status);
        auto* notebook = new UIW_NOTEBOOK;
        // Each page is a window of its own, and its title is repeated in a string field, so the
        // two pages differ in content.
        for (const char* title : {"First", "Second"}) {
            auto* page = new UIW_WINDOW(0, 0, 20, 4);
            page->AddObject(new UIW_TITLE(title));
            page->AddObject(new UIW_STRING(1, 1, 8, title));
            notebook->AddObject(page);
        }
        window.AddObject(notebook);
        auto* grid = new UIW_TABLE(1, 13, 30, 4, 3, 6, 0, nullptr, 0, TF_FRAMED);
        auto* cell = new UIW_TABLE_RECORD(8, 1);
        cell->AddObject(new UIW_STRING(0, 0, 8, "", 6));
        grid->AddObject(cell);
        grid->AddObject(new UIW_TABLE_HEADER(TH_COLUMN, 6, 3));
        window.AddObject(grid);
        auto* inner = new UIW_WINDOW(20, 5, 10, 3);
        inner->AddObject(new UIW_STRING(0, 0, 5, "in"));
        window.AddObject(inner);
        // Each store or load in these tests works on its own copy of the table, so nothing written
        // to one copy can reach another call. The vector must outlive the call that gets its data
        // pointer.
        std::vector<UI_ITEM> table = VSK_CopyObjectTable();
        ASSERT_EQ(
            window.StoreRecord((file + "~every").c_str(), nullptr, nullptr, table.data(), nullptr),
            0);
    }

    FrameworkTempDir dir;
    MetricsScope scope;
};

TEST_F(EveryClassWindow, StoresLoadsAndStoresAgainToIdenticalBytes) {
    const std::string first = dir / "first";
    StoreEvery(first);
    VSK_STORAGE_READ_ONLY stored((first + ".dat").c_str());
    // A failed ASSERT inside StoreEvery leaves only that helper, so this check is what stops the
    // test when there is no readable file.
    ASSERT_EQ(stored.error, 0);

    std::vector<UI_ITEM> table = VSK_CopyObjectTable();
    UIW_WINDOW loaded((first + "~every").c_str(), &stored, nullptr, table.data(), nullptr);
    ASSERT_EQ(loaded.state & ST_READ_ERROR, 0) << loaded.ReadErrorText();
    // The images came back with the buttons and icons that name them.
    std::uint16_t pictureNumber = 10;
    // The query takes the address of the number, hence the variable.
    auto* picture = static_cast<UIW_BUTTON*>(loaded.Query(Q_FIND_NUMBER, &pictureNumber, 0));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->bitmapData, nullptr);
    EXPECT_EQ(picture->bitmapWidth, 3);
    // Index 5 is the last of the 3 x 2 cells, so the whole picture must have been read.
    EXPECT_EQ(picture->bitmapData[5], 6);

    // The second store goes to another file, leaving the first one open and unchanged for the
    // comparison.
    const std::string second = dir / "second";
    std::vector<UI_ITEM> again = VSK_CopyObjectTable();
    ASSERT_EQ(
        loaded.StoreRecord((second + "~every").c_str(), nullptr, nullptr, again.data(), nullptr),
        0);
    VSK_STORAGE_READ_ONLY restored((second + ".dat").c_str());
    for (const char* path : {"~UIW_WINDOW~every", "~UI_BITMAP~LOGO", "~UI_ICON~APP",
                             "~UI_HPP~every", "~UI_CPP~every~OBJECTID"}) {
        SCOPED_TRACE(path);
        std::uint16_t firstID = 0;
        std::uint16_t secondID = 0;
        // The object ID is kept apart from the bytes, so equal content alone would not reveal a
        // wrong ID.
        EXPECT_EQ(ObjectBytes(stored, path, &firstID), ObjectBytes(restored, path, &secondID));
        EXPECT_EQ(firstID, secondID);
    }
    std::uint16_t id = 0;
    Bytes image;
    // Two files could agree and both be wrong, so the layout is also checked against bytes built
    // by hand: width, height, then the six cells, 10 bytes in all.
    image.U16(3).U16(2).data.insert(image.data.end(), {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(ObjectBytes(stored, "~UI_BITMAP~LOGO", &id), image.data);
    EXPECT_EQ(id, UI_BITMAP_OBJECT_ID);
    // Only the ID is wanted here, so the returned bytes are dropped.
    ObjectBytes(stored, "~UI_ICON~APP", &id);
    EXPECT_EQ(id, UI_ICON_OBJECT_ID);

    // Every class of the window is listed for the generated object table.
    const std::vector<std::uint8_t> ids = ObjectBytes(stored, "~UI_CPP~every~OBJECTID");
    std::vector<std::int16_t> listed;
    // The numbers are 16 bits wide, low byte first: bytes 0x2C 0x01 give 0x012C, or 300. Testing i
    // + 1 keeps a single trailing byte from being read as a pair.
    for (std::size_t i = 0; i + 1 < ids.size(); i += 2)
        listed.push_back(static_cast<std::int16_t>(ids[i] | (ids[i + 1] << 8)));
    // Kept by hand: a class added to StoreEvery needs its number here as well. Classes found only
    // inside other objects count too, such as the integer field in its spin control.
    const std::int16_t everyClass[] = {ID_BORDER,
                                       ID_TITLE,
                                       ID_SYSTEM_BUTTON,
                                       ID_MINIMIZE_BUTTON,
                                       ID_MAXIMIZE_BUTTON,
                                       ID_PULL_DOWN_MENU,
                                       ID_PULL_DOWN_ITEM,
                                       ID_POP_UP_ITEM,
                                       ID_BUTTON,
                                       ID_ICON,
                                       ID_STRING,
                                       ID_FORMATTED_STRING,
                                       ID_TEXT,
                                       ID_POP_UP_MENU,
                                       ID_WINDOW_OBJECT,
                                       ID_WINDOW,
                                       ID_GEOMETRY_MANAGER,
                                       ID_PROMPT,
                                       ID_GROUP,
                                       ID_SCROLL_BAR,
                                       ID_VT_LIST,
                                       ID_HZ_LIST,
                                       ID_COMBO_BOX,
                                       ID_SPIN_CONTROL,
                                       ID_TOOL_BAR,
                                       ID_STATUS_BAR,
                                       ID_NOTEBOOK,
                                       ID_TABLE,
                                       ID_TABLE_RECORD,
                                       ID_TABLE_HEADER,
                                       ID_INTEGER,
                                       ID_REAL,
                                       ID_BIGNUM,
                                       ID_DATE,
                                       ID_TIME};
    // Order, repeats and extra numbers in the stored list do not matter, only that each class is
    // present.
    for (std::int16_t number : everyClass)
        EXPECT_NE(std::find(listed.begin(), listed.end(), number), listed.end()) << number;
}

TEST_F(EveryClassWindow, TheTextFormModelsItAndBuildsIdenticalObjects) {
    const std::string first = dir / "first";
    StoreEvery(first);
    VSK_STORAGE_READ_ONLY stored((first + ".dat").c_str());
    json form;
    std::string error;
    ASSERT_TRUE(vesk::textform::Dump(stored, &form, &error)) << error;
    // Without this flag the test would pass when the dump has no entry for the window, since the
    // checks in the loop would never run.
    bool modelled = false;
    for (const json& entry : form["entries"])
        if (entry["path"] == "~UIW_WINDOW~every") {
            // This must stop the test: indexing a const json object with a key it lacks is
            // undefined behaviour.
            ASSERT_TRUE(entry.contains("window")) << entry.dump();
            modelled = true;
            const json& objects = entry["window"]["window"]["objects"];
            EXPECT_EQ(objects[1]["class"], "UIW_TITLE");
            EXPECT_EQ(objects[1]["text"], "Every class");
            // The item was created with MI_CLOSE alone, yet the stored flags also hold
            // MI_SEND_MESSAGE, so the form shows the object's final flags and not the constructor
            // argument.
            EXPECT_EQ(objects[2]["menu"]["objects"][2]["itemFlags"],
                      json::array({"MI_CLOSE", "MI_SEND_MESSAGE"}));
        }
    EXPECT_TRUE(modelled);

    const std::string built = dir / "built.dat";
    {
        // The inner block destroys the writing storage before the same file is opened for reading
        // below.
        VSK_STORAGE storage(built.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_TRUE(vesk::textform::Build(form, storage, &error)) << error;
        ASSERT_EQ(storage.Save(0), 0);
    }
    VSK_STORAGE_READ_ONLY rebuilt(built.c_str());
    // Just the window and its images are compared here, not the UI_HPP and UI_CPP entries that the
    // first test covers.
    for (const char* path : {"~UIW_WINDOW~every", "~UI_BITMAP~LOGO", "~UI_ICON~APP"}) {
        SCOPED_TRACE(path);
        std::uint16_t a = 0;
        std::uint16_t b = 0;
        EXPECT_EQ(ObjectBytes(stored, path, &a), ObjectBytes(rebuilt, path, &b));
        EXPECT_EQ(a, b);
    }
}

TEST_F(EveryClassWindow, TheToolDumpsItFieldByFieldAndBuildsItBack) {
    // An empty tool path means the build has no tool, so the test is skipped instead of failing.
    const std::string tool = VESK_TOOL;
    if (tool.empty())
        GTEST_SKIP() << "the vesk tool is not built";
    const std::string first = dir / "first";
    StoreEvery(first);
    const std::string text = dir / "every.json";
    const std::string built = dir / "built.dat";
    // The dump must succeed first because the build command reads the file it writes. StoreEvery
    // adds ".dat" itself, so the extension is added here by hand.
    ASSERT_EQ(std::system((tool + " dump " + first + ".dat -o " + text).c_str()), 0);
    ASSERT_EQ(std::system((tool + " build " + text + " -o " + built).c_str()), 0);
    std::ifstream in(text);
    const json form = json::parse(in);
    for (const json& entry : form["entries"]) {
        if (entry["path"] == "~UIW_WINDOW~every") {
            EXPECT_TRUE(entry.contains("window")) << "the window was dumped raw";
        }
    }
    VSK_STORAGE_READ_ONLY stored((first + ".dat").c_str());
    VSK_STORAGE_READ_ONLY rebuilt(built.c_str());
    EXPECT_EQ(ObjectBytes(stored, "~UIW_WINDOW~every"), ObjectBytes(rebuilt, "~UIW_WINDOW~every"));
}

} // namespace
