// The text form of resource files: dump -> build -> dump gives the same text, build -> dump ->
// build the same objects byte for byte, objects the form does not model survive raw, and bad
// texts are refused without writing.
#include "framework_test_support.hpp"
#include "image/image.hpp"
#include "intl/language.hpp"
#include "intl/locale.hpp"
#include "storage/directory.hpp"
#include "tools/textform/text_form.hpp"
#include "tools/textform/window_record.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>

namespace {

using nlohmann::json;

using OBJECTS = std::map<std::string, std::pair<std::uint16_t, std::vector<std::uint8_t>>>;

// Every object of a file: path -> (object ID, bytes), found by walking its directories (not
// through the dump, which leaves out what a build makes).
void AddObjects(VSK_STORAGE_READ_ONLY& storage, const std::string& directory, OBJECTS* objects) {
    std::vector<std::pair<std::string, std::uint16_t>> names;
    {
        std::unique_ptr<VSK_STORAGE_DIRECTORY> listing(
            storage.OpenDirectoryListing(directory.empty() ? "~." : directory.c_str()));
        ASSERT_NE(listing, nullptr) << directory;
        while (listing->ReadEntry())
            if (std::string(listing->name) != "." && std::string(listing->name) != "..")
                names.emplace_back(listing->name, listing->objectID);
    }
    for (const auto& [name, objectID] : names) {
        const std::string path = directory + "~" + name;
        VSK_STORAGE_OBJECT_READ_ONLY stream(&storage, path.c_str());
        ASSERT_EQ(stream.error, 0) << path;
        if (stream.IsDirectory()) {
            AddObjects(storage, path, objects);
            continue;
        }
        std::vector<std::uint8_t> bytes(stream.Size());
        if (!bytes.empty())
            stream.ReadBytes(bytes.data(), 1, static_cast<int>(bytes.size()));
        (*objects)[path] = {objectID, bytes};
    }
}

OBJECTS Objects(const std::string& file) {
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    EXPECT_EQ(storage.error, 0) << file;
    OBJECTS objects;
    AddObjects(storage, "", &objects);
    return objects;
}

json DumpFile(const std::string& file) {
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    EXPECT_EQ(storage.error, 0);
    json form;
    std::string error;
    EXPECT_TRUE(vesk::textform::Dump(storage, &form, &error)) << error;
    return form;
}

// Save is reached only after Build has accepted the whole form; BadTextsAreRefusedAndWriteNothing
// relies on that order when it expects no file. A failing Save also gives false, but adds nothing
// to *error here.
bool BuildFile(const json& form, const std::string& file, std::string* error) {
    VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
    if (!vesk::textform::Build(form, storage, error))
        return false;
    return storage.Save(0) == 0;
}

// GoogleTest makes a new object of this class for each test, so no test sees files from another,
// and Fixture builds the sample file anew wherever it is called.
class TextForm : public ::testing::Test {
protected:
    // A file with a window of every modelled class, a geometry manager, Latin-1 text, the
    // code-generation objects and an object of a class the form does not know.
    std::string Fixture(const std::string& name) {
        // The name has no extension: StoreRecord takes "demo" as both file and record name and
        // writes demo.dat, and "demo~raw" puts a second record named raw into the same file.
        const std::string file = dir / name;
        auto table = TestObjectTable();
        UIW_WINDOW window(0, 0, 40, 10, OF_NO_FLAGS, AF_ROOT_BOUNDARY);
        window.windowFlags = WF_AUTO_SORT | 0x4000; // a bit without a name stays a number
        auto* field = new UI_WINDOW_OBJECT(1, 1, 10, 1, OF_FRAMED | OF_MINICELL, 0);
        field->objectNumber = 2;
        // \xC9 is a single Latin-1 byte; the form has to carry it as two UTF-8 bytes and turn it
        // back when building.
        field->StringID("CAF\xC9");
        field->SetCallbackName("Exit");
        window.AddObject(field);
        auto* manager = new UI_GEOMETRY_MANAGER;
        window.AddObject(manager);
        // The constraints point at field, so the field is created first. One of each kind is added
        // so that all three appear in the record.
        manager->AddConstraint(new UI_ATTACHMENT(field, AT_RIGHT | AT_STRETCH, 1));
        manager->AddConstraint(new UI_DIMENSION_CONSTRAINT(field, DM_WIDTH, 2, 30));
        manager->AddConstraint(new UI_RELATIVE_CONSTRAINT(field, RC_CENTER_X, 1, 3, -1));
        auto* inner = new UIW_WINDOW(1, 3, 20, 5);
        inner->AddObject(new UI_WINDOW_OBJECT(0, 0, 5, 1, 0, 0));
        window.AddObject(inner);
        EXPECT_EQ(window.StoreRecord(file.c_str(), nullptr, nullptr, table.data(), nullptr), 0);

        // A stand-in stored as class 2 without a button's fields does not decode as a button:
        // its window goes raw.
        UIW_WINDOW other(0, 0, 10, 4);
        other.AddObject(new TEST_BUTTON(0, 0, 5, 1));
        EXPECT_EQ(
            other.StoreRecord((file + "~raw").c_str(), nullptr, nullptr, table.data(), nullptr), 0);
        // Opened without STORAGE_CREATE: the file exists since the StoreRecord calls above, and
        // what follows is added to it.
        VSK_STORAGE storage((file + ".dat").c_str(), STORAGE_WRITE);
        // No object implies an empty directory, so it survives only if the form lists directories
        // themselves.
        EXPECT_EQ(storage.MakeDirectory("~EMPTY"), 0);
        EXPECT_EQ(storage.MakeDirectory("~UI_MESSAGE"), 0);
        {
            // This object sits among the message tables without being one, so the directory alone
            // must not decide how an object is decoded.
            VSK_STORAGE_OBJECT odd(&storage, "~UI_MESSAGE~odd", 4100,
                                   STORAGE_WRITE | STORAGE_CREATE);
            const std::uint8_t bytes[] = {0, 1, 2, 0xFF, 0x80};
            odd.WriteBytes(bytes, 1, 5);
        }
        // A message table as the language classes write it.
        static const VSK_MESSAGE_ENTRY greetings[] = {
            {"Hello", 1, "MSG_HELLO"}, {"Gr\xFC\xDF Gott", 2, ""}, {nullptr, -1, ""}};
        VSK_LANGUAGE language;
        // Only a pointer is passed, so the entry with the null text marks the end of the table.
        language.UseStaticEntries(greetings);
        EXPECT_EQ(language.StoreTable((file + "~GREETINGS").c_str(), &storage, nullptr), 0);
        // A translation and a locale with an era, where the international classes keep them.
        VSK_LANGUAGE german;
        german.SetName("de");
        german.SetClassName("UI_ERROR_SYSTEM");
        german.UseStaticEntries(greetings);
        EXPECT_EQ(german.StoreI18N(&storage), 0);
        static const VSK_ERA eras[] = {{1, 1989, 2447535, 2458604, "H", "%E%Y"}};
        VSK_LOCALE locale;
        // The cast assigns the data part only, so the US values serve as a base and the members
        // that VSK_LOCALE adds keep their own state.
        static_cast<VSK_LOCALE_DATA&>(locale) = VSK_US_LOCALE;
        locale.eras = eras;
        locale.eraCount = 1;
        std::strcpy(locale.decimalSeparator, ",");
        locale.SetName("de");
        EXPECT_EQ(locale.StoreI18N(&storage), 0);
        // The era array is static and not the locale's own, so the pointer is dropped before the
        // locale is destroyed.
        locale.eras = nullptr;
        // A help context: its number is the object ID, its title and text two strings.
        EXPECT_EQ(storage.MakeDirectory("~UI_HELP"), 0);
        {
            VSK_STORAGE_OBJECT help(&storage, "~UI_HELP~SAVING", 12,
                                    STORAGE_WRITE | STORAGE_CREATE);
            help.WriteString("Saving a file");
            help.WriteString("Choose Save.\r\nThe old version becomes a backup.");
        }
        // An icon and a pointer: only the pointer's record keeps a hot spot.
        VSK_IMAGE image = MakeImage(3, 2, 4);
        // Cells run row by row, so index 1 of the 3 by 2 image is the middle of the top row; it
        // dumps as the dot in "4.4".
        image.cells[1] = IMAGE_TRANSPARENT;
        image.hotSpotX = 2;
        image.hotSpotY = 1;
        EXPECT_EQ(WriteImageRecord(storage, IMAGE_ICON_DIRECTORY, "DOT", image), 0);
        EXPECT_EQ(WriteImageRecord(storage, IMAGE_MOUSE_DIRECTORY, "ARROW", image), 0);
        EXPECT_EQ(storage.Save(0), 0);
        return file + ".dat";
    }

    FrameworkTempDir dir;
    MetricsScope scope;
};

TEST_F(TextForm, RoundTripsTextAndObjects) {
    const std::string original = Fixture("demo");
    const json first = DumpFile(original);

    // The window with known classes is modelled, with names for flags.
    bool sawWindow = false, sawRaw = false, sawStrings = false;
    for (const json& entry : first["entries"]) {
        if (entry["path"] == "~UIW_WINDOW~demo") {
            sawWindow = entry.contains("window");
            const json& window = entry["window"]["window"];
            EXPECT_EQ(window["advancedFlags"], json::array({"AF_ROOT_BOUNDARY"}));
            // One unnamed bit turns the whole value into a number, WF_AUTO_SORT included, while
            // advancedFlags above is a list of names.
            EXPECT_EQ(window["windowFlags"], json(WF_AUTO_SORT | 0x4000));
            // The manager was added after the field but comes first in the record, so the field is
            // objects[1] here and in the editing test.
            EXPECT_EQ(window["objects"][0]["class"], "UI_GEOMETRY_MANAGER");
            EXPECT_EQ(window["objects"][1]["objectName"], "CAF\xC3\x89");
            EXPECT_EQ(window["objects"][1]["flags"], json::array({"OF_FRAMED", "OF_MINICELL"}));
        }
        if (entry["path"] == "~UIW_WINDOW~raw" || entry["path"] == "~UI_MESSAGE~odd")
            sawRaw = entry.contains("bytes");
        if (entry["path"] == "~UI_HPP~demo")
            sawStrings = entry.contains("strings");
        if (entry["path"] == "~UI_MESSAGE~GREETINGS") {
            ASSERT_TRUE(entry.contains("messages"));
            EXPECT_EQ(entry["messages"][0]["constantName"], "MSG_HELLO");
            // The Latin-1 bytes FC and DF come out as the UTF-8 pairs C3 BC and C3 9F.
            EXPECT_EQ(entry["messages"][1]["text"], "Gr\xC3\xBC\xC3\x9F Gott");
        }
    }
    EXPECT_TRUE(sawWindow);
    EXPECT_TRUE(sawRaw);
    EXPECT_TRUE(sawStrings);
    // Returns a copy, or a null value if the path is missing. contains() is false on null, so the
    // ASSERT lines below stop the test before fields are read that are not there.
    const auto entry = [&first](const std::string& path) {
        for (const json& e : first["entries"])
            if (e["path"] == path)
                return e;
        return json();
    };
    const json german = entry("~VSK_INTERNATIONAL~LANGUAGE~de~UI_ERROR_SYSTEM");
    ASSERT_TRUE(german.contains("messages")) << german.dump();
    EXPECT_EQ(german["messages"][0]["text"], "Hello");
    const json locale = entry("~VSK_INTERNATIONAL~LOCALE~de~LOCALE");
    ASSERT_TRUE(locale.contains("locale")) << locale.dump();
    EXPECT_EQ(locale["locale"]["decimalSeparator"], ",");
    EXPECT_EQ(locale["locale"]["eras"][0]["firstYear"], 1989);
    EXPECT_EQ(locale["locale"]["eras"][0]["pattern"], "%E%Y");
    EXPECT_EQ(locale["locale"]["grouping"].size(), 10u);
    const json help = entry("~UI_HELP~SAVING");
    ASSERT_TRUE(help.contains("help")) << help.dump();
    EXPECT_EQ(help["objectID"], 12);
    EXPECT_EQ(help["help"]["text"], "Choose Save.\r\nThe old version becomes a backup.");
    const json icon = entry("~UI_ICON~DOT");
    ASSERT_TRUE(icon.contains("image")) << icon.dump();
    EXPECT_EQ(icon["image"]["rows"], json::array({"4.4", "444"}));
    EXPECT_FALSE(icon["image"].contains("hotSpot"));
    EXPECT_EQ(entry("~UI_MOUSE~ARROW")["image"]["hotSpot"], json::array({2, 1}));

    std::string error;
    const std::string rebuilt = dir / "rebuilt.dat";
    ASSERT_TRUE(BuildFile(first, rebuilt, &error)) << error;
    EXPECT_EQ(DumpFile(rebuilt), first);
    // Equal text alone would not show a loss that Dump itself hides, so the stored bytes and IDs
    // are compared as well.
    EXPECT_EQ(Objects(rebuilt), Objects(original));

    // Build -> dump -> build: the second file has the same objects as the first.
    const std::string again = dir / "again.dat";
    ASSERT_TRUE(BuildFile(DumpFile(rebuilt), again, &error)) << error;
    EXPECT_EQ(Objects(again), Objects(rebuilt));

    // The rebuilt window loads like the original.
    auto table = TestObjectTable();
    UIW_WINDOW loaded((dir / "rebuilt~demo").c_str(), nullptr, nullptr, table.data(), nullptr);
    EXPECT_EQ(loaded.state & ST_READ_ERROR, 0) << loaded.ReadErrorText();
    // Fixture added three objects, the geometry manager among them, yet the list itself counts 2.
    EXPECT_EQ(loaded.UI_LIST::Count(), 2);
    VSK_LANGUAGE messages;
    EXPECT_EQ(messages.LoadTable((dir / "rebuilt~GREETINGS").c_str(), nullptr, nullptr), 0);
    EXPECT_STREQ(messages.MessageText(2), "Gr\xFC\xDF Gott");
    VSK_STORAGE_READ_ONLY rebuiltStorage(rebuilt.c_str());
    VSK_LOCALE reloaded;
    reloaded.SetName("de");
    ASSERT_EQ(reloaded.LoadI18N(&rebuiltStorage), 0);
    EXPECT_STREQ(reloaded.decimalSeparator, ",");
    ASSERT_EQ(reloaded.eraCount, 1);
    EXPECT_EQ(reloaded.eras[0].firstDay, 2447535u);
}

// The committed fixtures are texts as dump writes them: building one and dumping the file gives
// the same text, and building that dump again gives the same objects.
TEST_F(TextForm, EveryCommittedFixtureRoundTrips) {
    // Without the count, a directory with no fixtures would let the test pass having checked
    // nothing.
    int checked = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(std::string(VESK_TEST_FIXTURES) + "/textform")) {
        if (file.path().extension() != ".json")
            continue;
        SCOPED_TRACE(file.path().filename().string());
        std::ifstream in(file.path());
        const json fixture = json::parse(in);
        std::string error;
        const std::string first = dir / "first.dat", second = dir / "second.dat";
        ASSERT_TRUE(BuildFile(fixture, first, &error)) << error;
        const json dumped = DumpFile(first);
        EXPECT_EQ(dumped, fixture) << dumped.dump(2);
        ASSERT_TRUE(BuildFile(dumped, second, &error)) << error;
        EXPECT_EQ(Objects(second), Objects(first));
        // The same names serve the next fixture, which must start without the objects of this one.
        std::filesystem::remove(first);
        std::filesystem::remove(second);
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no fixture was found";
}

TEST_F(TextForm, EditedFieldsAndFlagNamesAreWritten) {
    json form = DumpFile(Fixture("demo"));
    for (json& entry : form["entries"])
        if (entry["path"] == "~UIW_WINDOW~demo") {
            json& field = entry["window"]["window"]["objects"][1];
            // The list replaces the old flags as a whole, so OF_FRAMED and OF_MINICELL must be
            // gone after loading.
            field["flags"] = json::array({"OF_PIXEL"});
            // 300 is more than one byte holds, so a coordinate cut to eight bits would show.
            field["region"] = json::array({1, 2, 300, 4});
        }
    std::string error;
    const std::string file = dir / "edited.dat";
    ASSERT_TRUE(BuildFile(form, file, &error)) << error;
    auto table = TestObjectTable();
    UIW_WINDOW loaded((dir / "edited~demo").c_str(), nullptr, nullptr, table.data(), nullptr);
    ASSERT_EQ(loaded.state & ST_READ_ERROR, 0);
    std::uint16_t number = 2;
    auto* field = static_cast<UI_WINDOW_OBJECT*>(loaded.Query(Q_FIND_NUMBER, &number, 0));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->flags, OF_PIXEL);
    EXPECT_EQ(field->storedRegion, (UI_REGION{1, 2, 300, 4}));
}

TEST_F(TextForm, BadTextsAreRefusedAndWriteNothing) {
    const json good = DumpFile(Fixture("demo"));
    struct Case {
        const char* label;
        std::string pointer; // a JSON pointer into the entry of `path` (or the first raw one)
        json value;
        const char* message;
        const char* path = "~UIW_WINDOW~demo";
    } cases[] = {
        {"unknown flag name", "/window/window/flags", json::array({"OF_NOTHING"}), "unknown flag"},
        {"number out of range", "/window/window/objectNumber", 70000, "out of range"},
        {"text beyond Latin-1", "/window/window/objectName", "\xE2\x82\xAC", "Latin-1"},
        {"path beyond Latin-1", "/path", "~\xE2\x82\xAC", "not Latin-1"},
        {"odd raw bytes", "/bytes", "abc", "hexadecimal"},
        {"unknown class", "/window/window/objects/0/class", "UIW_NOTHING", "unknown class"},
        {"separator too long", "/locale/decimalSeparator", "....", "at most 3 characters",
         "~VSK_INTERNATIONAL~LOCALE~de~LOCALE"},
        {"grouping not ten bytes", "/locale/grouping", json::array({3}), "a list of 10",
         "~VSK_INTERNATIONAL~LOCALE~de~LOCALE"},
        {"era year beyond 16 bits", "/locale/eras/0/firstYear", 40000, "from -32768",
         "~VSK_INTERNATIONAL~LOCALE~de~LOCALE"},
        {"field missing", "/locale/digits", nullptr, "\"digits\" is missing",
         "~VSK_INTERNATIONAL~LOCALE~de~LOCALE"},
        {"help title not a text", "/help/title", 7, "\"title\" and \"text\"", "~UI_HELP~SAVING"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        json form = good;
        for (json& entry : form["entries"]) {
            const bool target =
                c.pointer == "/bytes" ? entry.contains("bytes") : entry["path"] == c.path;
            if (target) {
                if (c.value.is_null())
                    entry[json::json_pointer(c.pointer).parent_pointer()].erase(
                        json::json_pointer(c.pointer).back());
                else
                    entry[json::json_pointer(c.pointer)] = c.value;
                break;
            }
        }
        std::string error;
        const std::string file = dir / "bad.dat";
        EXPECT_FALSE(BuildFile(form, file, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

bool InCodeDirectory(const json& entry) {
    const std::string path = entry["path"];
    return path.rfind("~UI_HPP", 0) == 0 || path.rfind("~UI_CPP", 0) == 0;
}

// A build makes each window's code-generation objects with the window's own store: a text that
// lists none of them, or stale ones, gives the objects the library's store writes. A window
// entry with "codeObjects": "as listed" keeps the listed ones instead, and the dump of such a
// file says so and builds the same file again.
TEST_F(TextForm, BuildMakesTheCodeObjectsTheWindowsOwnStoreWrites) {
    auto table = TestObjectTable();
    UIW_WINDOW window(0, 0, 40, 10);
    auto* field = new UI_WINDOW_OBJECT(1, 1, 10, 1, OF_NO_FLAGS, 0);
    field->objectNumber = 4;
    field->StringID("FIELD");
    field->SetCallbackName("Pick");
    window.AddObject(field);
    auto* inner = new UIW_WINDOW(1, 3, 20, 5);
    inner->SetCompareName("ByName");
    window.AddObject(inner);
    ASSERT_EQ(
        window.StoreRecord((dir / "library~MAIN").c_str(), nullptr, nullptr, table.data(), nullptr),
        0);
    const OBJECTS library = Objects(dir / "library.dat");
    ASSERT_EQ(library.count("~UI_CPP~MAIN~COMPARE_FUNCTION"), 1u);

    // The dump leaves out what a build makes: here every code object and their directories.
    const json dumped = DumpFile(dir / "library.dat");
    for (const json& entry : dumped["entries"])
        EXPECT_FALSE(InCodeDirectory(entry)) << entry.dump();
    // Stale ones, in the order a dump lists entries: the root's, then each directory's.
    json stale = dumped;
    json& entries = stale["entries"];
    ASSERT_EQ(entries[0]["path"], "~UIW_WINDOW");
    const json directories = json::parse(R"([
        {"path": "~UI_HPP", "directory": true},
        {"path": "~UI_CPP", "directory": true}])");
    entries.insert(entries.begin() + 1, directories.begin(), directories.end());
    for (const json& entry : json::parse(R"([
        {"path": "~UI_HPP~MAIN", "objectID": 1007,
         "strings": ["const VSK_NUMBERID OLD = 0x0001;"]},
        {"path": "~UI_CPP~MAIN", "directory": true},
        {"path": "~UI_CPP~MAIN~OBJECTID", "objectID": 0, "bytes": "12000000"}])"))
        entries.push_back(entry);
    json kept = stale;
    for (json& entry : kept["entries"])
        if (entry["path"] == "~UIW_WINDOW~MAIN")
            entry["codeObjects"] = "as listed";

    std::string error;
    for (const auto& [label, form] :
         {std::pair{"none listed", dumped}, {"stale ones listed", stale}}) {
        SCOPED_TRACE(label);
        const std::string file = dir / "built.dat";
        ASSERT_TRUE(BuildFile(form, file, &error)) << error;
        EXPECT_EQ(Objects(file), library);
        std::filesystem::remove(file);
    }
    const std::string file = dir / "kept.dat";
    ASSERT_TRUE(BuildFile(kept, file, &error)) << error;
    const OBJECTS objects = Objects(file);
    EXPECT_EQ(objects.at("~UI_CPP~MAIN~OBJECTID").second,
              (std::vector<std::uint8_t>{0x12, 0x00, 0x00, 0x00}));
    EXPECT_EQ(objects.count("~UI_CPP~MAIN~USER_FUNCTION"), 0u);
    EXPECT_EQ(DumpFile(file), kept);
}

// A window far larger than a storage's block cache (its record and its constants take some 20
// KB) gets its code objects as well: the window is stored in a scratch file, not in memory.
TEST_F(TextForm, ALargeWindowGetsItsCodeObjectsToo) {
    auto table = TestObjectTable();
    UIW_WINDOW window(0, 0, 40, 250);
    for (int i = 0; i < 240; ++i) {
        auto* field = new UI_WINDOW_OBJECT(1, i, 10, 1, OF_NO_FLAGS, 0);
        field->objectNumber = static_cast<std::uint16_t>(i + 1);
        field->StringID(("BUTTON_NUMBER_" + std::to_string(i)).c_str());
        field->SetCallbackName(("PickNumber" + std::to_string(i)).c_str());
        window.AddObject(field);
    }
    ASSERT_EQ(
        window.StoreRecord((dir / "large~MAIN").c_str(), nullptr, nullptr, table.data(), nullptr),
        0);
    const OBJECTS library = Objects(dir / "large.dat");
    ASSERT_GT(library.at("~UI_HPP~MAIN").second.size(), 10000u);
    // The dump leaves the code objects out only when a build makes them again exactly.
    const json dumped = DumpFile(dir / "large.dat");
    for (const json& entry : dumped["entries"])
        EXPECT_FALSE(InCodeDirectory(entry)) << entry["path"];
    std::string error;
    const std::string file = dir / "built.dat";
    ASSERT_TRUE(BuildFile(dumped, file, &error)) << error;
    EXPECT_EQ(Objects(file), library);
}

TEST_F(TextForm, TruncatedWindowsFallBackToRawBytes) {
    auto table = TestObjectTable();
    std::vector<std::uint8_t> bytes;
    {
        const std::string file = Fixture("demo");
        VSK_STORAGE_READ_ONLY storage(file.c_str());
        VSK_STORAGE_OBJECT_READ_ONLY stream(&storage, "~UIW_WINDOW~demo");
        bytes.resize(stream.Size());
        stream.ReadBytes(bytes.data(), 1, static_cast<int>(bytes.size()));
    }
    json form;
    // The complete record must decode first; otherwise the failures below would prove nothing
    // about cutting.
    ASSERT_TRUE(vesk::textform::DecodeWindow(bytes, &form));
    // The first cut leaves no bytes at all, and the full size is never reached. Steps of 3 save
    // time and still fall inside fields of two or four bytes.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 3) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(vesk::textform::DecodeWindow(
            {bytes.begin(), bytes.begin() + static_cast<long>(cut)}, &form));
    }
    // One byte too many is refused too: a decoder that ignored it would lose it when the file is
    // built again.
    bytes.push_back(0);
    EXPECT_FALSE(vesk::textform::DecodeWindow(bytes, &form));
}

TEST_F(TextForm, NamesAreLatin1InTheFileAndUtf8InTheText) {
    const std::string file = dir / "names.dat";
    {
        VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(storage.MakeDirectory("~caf\xE9"), 0);
        VSK_STORAGE_OBJECT object(&storage, "~caf\xE9~\xFF", 7, STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(object.error, 0);
        ASSERT_EQ(storage.Save(0), 0);
    }
    const json form = DumpFile(file);
    // The text a dump writes is UTF-8 (a stored byte 0xFF used to stop the writing of it).
    const json again = json::parse(form.dump(2));
    std::vector<std::string> paths;
    for (const json& entry : again["entries"])
        paths.push_back(entry["path"]);
    EXPECT_EQ(paths, (std::vector<std::string>{"~caf\xC3\xA9", "~caf\xC3\xA9~\xC3\xBF"}));
    std::string error;
    ASSERT_TRUE(BuildFile(again, dir / "back.dat", &error)) << error;
    EXPECT_EQ(Objects(dir / "back.dat"), Objects(file));
}

TEST_F(TextForm, TheToolDumpsAndBuildsAFileWithUnknownObjects) {
    const std::string tool = VESK_TOOL;
    if (tool.empty())
        GTEST_SKIP() << "the vesk tool is not built";
    const std::string file = dir / "put.dat";
    const std::string payload = dir / "payload";
    // The length is given because the payload holds a zero byte, where a plain C string would end.
    // The temporary stream closes with the statement, so the tool finds the complete file.
    std::ofstream(payload, std::ios::binary) << std::string("\x01\x02\x00\xFE", 4);
    ASSERT_EQ(
        std::system((tool + " put " + file + " ~STRANGE~thing --id 4242 < " + payload).c_str()), 0);
    ASSERT_EQ(std::system((tool + " dump " + file + " -o " + (dir / "put.json")).c_str()), 0);
    ASSERT_EQ(
        std::system((tool + " build " + (dir / "put.json") + " -o " + (dir / "back.dat")).c_str()),
        0);
    EXPECT_EQ(Objects(dir / "back.dat"), Objects(file));
    EXPECT_EQ(Objects(file).at("~STRANGE~thing").first, 4242);
    // A text that is not JSON fails and writes nothing.
    std::ofstream(dir / "broken.json") << "{";
    // Standard error is discarded because a message is expected here; what counts is the non-zero
    // result and the absent file.
    EXPECT_NE(std::system((tool + " build " + (dir / "broken.json") + " -o " + (dir / "no.dat") +
                           " 2>/dev/null")
                              .c_str()),
              0);
    EXPECT_FALSE(std::filesystem::exists(dir / "no.dat"));
}

} // namespace
