// The text form of resource files: dump -> build -> dump gives the same text, build -> dump ->
// build the same objects byte for byte, objects the form does not model survive raw, and bad
// texts are refused without writing.
#include "framework_test_support.hpp"
#include "intl/language.hpp"
#include "tools/textform/text_form.hpp"
#include "tools/textform/window_record.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

namespace {

using nlohmann::json;

// Every object of a file: path -> (object ID, bytes).
std::map<std::string, std::pair<std::uint16_t, std::vector<std::uint8_t>>>
Objects(const std::string& file) {
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    json form;
    std::string error;
    EXPECT_TRUE(vesk::textform::Dump(storage, &form, &error)) << error;
    std::map<std::string, std::pair<std::uint16_t, std::vector<std::uint8_t>>> objects;
    for (const json& entry : form["entries"]) {
        if (entry.value("directory", false))
            continue;
        const std::string path = entry["path"];
        VSK_STORAGE_OBJECT_READ_ONLY stream(&storage, path.c_str());
        std::vector<std::uint8_t> bytes(stream.Size());
        if (!bytes.empty())
            stream.ReadBytes(bytes.data(), 1, static_cast<int>(bytes.size()));
        objects[path] = {entry["objectID"].get<std::uint16_t>(), bytes};
    }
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

bool BuildFile(const json& form, const std::string& file, std::string* error) {
    VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
    if (!vesk::textform::Build(form, storage, error))
        return false;
    return storage.Save(0) == 0;
}

class TextForm : public ::testing::Test {
protected:
    // A file with a window of every modelled class, a geometry manager, Latin-1 text, the
    // code-generation objects and an object of a class the form does not know.
    std::string Fixture(const std::string& name) {
        const std::string file = dir / name;
        auto table = TestObjectTable();
        UIW_WINDOW window(0, 0, 40, 10, OF_NO_FLAGS, AF_ROOT_BOUNDARY);
        window.windowFlags = WF_AUTO_SORT | 0x4000; // a bit without a name stays a number
        auto* field = new UI_WINDOW_OBJECT(1, 1, 10, 1, OF_FRAMED | OF_MINICELL, 0);
        field->objectNumber = 2;
        field->StringID("CAF\xC9");
        field->SetCallbackName("Exit");
        window.AddObject(field);
        auto* manager = new UI_GEOMETRY_MANAGER;
        window.AddObject(manager);
        manager->AddConstraint(new UI_ATTACHMENT(field, AT_RIGHT | AT_STRETCH, 1));
        manager->AddConstraint(new UI_DIMENSION_CONSTRAINT(field, DM_WIDTH, 2, 30));
        manager->AddConstraint(new UI_RELATIVE_CONSTRAINT(field, RC_CENTER_X, 1, 3, -1));
        auto* inner = new UIW_WINDOW(1, 3, 20, 5);
        inner->AddObject(new UI_WINDOW_OBJECT(0, 0, 5, 1, 0, 0));
        window.AddObject(inner);
        EXPECT_EQ(window.StoreRecord(file.c_str(), nullptr, nullptr, table.data(), nullptr), 0);

        // A button (class 2) is not modelled yet: its window goes raw.
        UIW_WINDOW other(0, 0, 10, 4);
        other.AddObject(new TEST_BUTTON(0, 0, 5, 1));
        EXPECT_EQ(
            other.StoreRecord((file + "~raw").c_str(), nullptr, nullptr, table.data(), nullptr), 0);
        VSK_STORAGE storage((file + ".dat").c_str(), STORAGE_WRITE);
        EXPECT_EQ(storage.MakeDirectory("~EMPTY"), 0);
        EXPECT_EQ(storage.MakeDirectory("~UI_MESSAGE"), 0);
        {
            VSK_STORAGE_OBJECT odd(&storage, "~UI_MESSAGE~odd", 4100,
                                   STORAGE_WRITE | STORAGE_CREATE);
            const std::uint8_t bytes[] = {0, 1, 2, 0xFF, 0x80};
            odd.WriteBytes(bytes, 1, 5);
        }
        // A message table as the language classes write it.
        static const VSK_MESSAGE_ENTRY greetings[] = {
            {"Hello", 1, "MSG_HELLO"}, {"Gr\xFC\xDF Gott", 2, ""}, {nullptr, -1, ""}};
        VSK_LANGUAGE language;
        language.UseStaticEntries(greetings);
        EXPECT_EQ(language.StoreTable((file + "~GREETINGS").c_str(), &storage, nullptr), 0);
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
            EXPECT_EQ(window["windowFlags"], json(WF_AUTO_SORT | 0x4000));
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
            EXPECT_EQ(entry["messages"][1]["text"], "Gr\xC3\xBC\xC3\x9F Gott");
        }
    }
    EXPECT_TRUE(sawWindow);
    EXPECT_TRUE(sawRaw);
    EXPECT_TRUE(sawStrings);

    std::string error;
    const std::string rebuilt = dir / "rebuilt.dat";
    ASSERT_TRUE(BuildFile(first, rebuilt, &error)) << error;
    EXPECT_EQ(DumpFile(rebuilt), first);
    EXPECT_EQ(Objects(rebuilt), Objects(original));

    // Build -> dump -> build: the second file has the same objects as the first.
    const std::string again = dir / "again.dat";
    ASSERT_TRUE(BuildFile(DumpFile(rebuilt), again, &error)) << error;
    EXPECT_EQ(Objects(again), Objects(rebuilt));

    // The rebuilt window loads like the original.
    auto table = TestObjectTable();
    UIW_WINDOW loaded((dir / "rebuilt~demo").c_str(), nullptr, nullptr, table.data(), nullptr);
    EXPECT_EQ(loaded.state & ST_READ_ERROR, 0) << loaded.ReadErrorText();
    EXPECT_EQ(loaded.UI_LIST::Count(), 2);
    VSK_LANGUAGE messages;
    EXPECT_EQ(messages.LoadTable((dir / "rebuilt~GREETINGS").c_str(), nullptr, nullptr), 0);
    EXPECT_STREQ(messages.MessageText(2), "Gr\xFC\xDF Gott");
}

TEST_F(TextForm, EditedFieldsAndFlagNamesAreWritten) {
    json form = DumpFile(Fixture("demo"));
    for (json& entry : form["entries"])
        if (entry["path"] == "~UIW_WINDOW~demo") {
            json& field = entry["window"]["window"]["objects"][1];
            field["flags"] = json::array({"OF_PIXEL"});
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
        std::string pointer; // a JSON pointer into the first window entry, or "" for the form
        json value;
        const char* message;
    } cases[] = {
        {"unknown flag name", "/window/window/flags", json::array({"OF_NOTHING"}), "unknown flag"},
        {"number out of range", "/window/window/objectNumber", 70000, "out of range"},
        {"text beyond Latin-1", "/window/window/objectName", "\xE2\x82\xAC", "Latin-1"},
        {"odd raw bytes", "/bytes", "abc", "hexadecimal"},
        {"unknown class", "/window/window/objects/0/class", "UIW_NOTHING", "unknown class"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        json form = good;
        for (json& entry : form["entries"]) {
            const bool target = c.pointer == "/bytes" ? entry.contains("bytes")
                                                      : entry["path"] == "~UIW_WINDOW~demo";
            if (target) {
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
    ASSERT_TRUE(vesk::textform::DecodeWindow(bytes, &form));
    for (std::size_t cut = 0; cut < bytes.size(); cut += 3) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(vesk::textform::DecodeWindow(
            {bytes.begin(), bytes.begin() + static_cast<long>(cut)}, &form));
    }
    bytes.push_back(0);
    EXPECT_FALSE(vesk::textform::DecodeWindow(bytes, &form));
}

TEST_F(TextForm, TheToolDumpsAndBuildsAFileWithUnknownObjects) {
    const std::string tool = VESK_TOOL;
    if (tool.empty())
        GTEST_SKIP() << "the vesk tool is not built";
    const std::string file = dir / "put.dat";
    const std::string payload = dir / "payload";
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
    EXPECT_NE(std::system((tool + " build " + (dir / "broken.json") + " -o " + (dir / "no.dat") +
                           " 2>/dev/null")
                              .c_str()),
              0);
    EXPECT_FALSE(std::filesystem::exists(dir / "no.dat"));
}

} // namespace
