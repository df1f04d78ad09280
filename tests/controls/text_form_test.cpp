// The text form of windows holding controls: the committed fixture builds and dumps back to the
// same text and its objects load in the library without error; texts that cannot give back a
// record are refused with a sentence naming the field and where it is.
#include "controls/controls.hpp"
#include "controls/menus.hpp"
#include "tests/framework/framework_test_support.hpp"
#include "tools/textform/text_form.hpp"
#include "tools/textform/window_record.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using nlohmann::json;

json Fixture() {
    std::ifstream in(std::string(VESK_TEST_FIXTURES) + "/controls.json");
    return json::parse(in);
}

class ControlsTextForm : public ::testing::Test {
protected:
    FrameworkTempDir dir;
    MetricsScope scope;
};

TEST_F(ControlsTextForm, TheFixtureBuildsLoadsAndDumpsBackTheSame) {
    const json form = Fixture();
    const std::string file = dir / "built.dat";
    std::string error;
    {
        VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_TRUE(vesk::textform::Build(form, storage, &error)) << error;
        ASSERT_EQ(storage.Save(0), 0);
    }
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    json again;
    ASSERT_TRUE(vesk::textform::Dump(storage, &again, &error)) << error;
    EXPECT_EQ(again, form);
    std::vector<UI_ITEM> table = VSK_CopyObjectTable();
    UIW_WINDOW window((dir / "built~UIW_WINDOW~controls").c_str(), &storage, nullptr, table.data(),
                      nullptr);
    EXPECT_EQ(window.state & ST_READ_ERROR, 0) << window.ReadErrorText();
    EXPECT_EQ(window.supportList.Count(), 6);
}

TEST_F(ControlsTextForm, FormsThatCannotGiveARecordAreRefused) {
    const json fixture = Fixture();
    json window;
    for (const json& entry : fixture["entries"])
        if (entry["path"] == "~UIW_WINDOW~controls")
            window = entry["window"];
    ASSERT_TRUE(window.is_object());
    // Each sentence names the field and where it is: the window by its name, the object by
    // the steps to it in the text form, with its class and name.
    struct Case {
        const char* label;
        std::string pointer;
        json value; // null: the field is taken away
        std::string message;
    } cases[] = {
        {"a title whose text is a number", "/window/objects/1/text", 5,
         "\"text\" must be a Latin-1 text in window \"controls\" at objects[1] (UIW_TITLE)"},
        {"a menu with the host's system menu", "/window/objects/2/systemFlags",
         json::array({"SYF_GENERIC"}),
         "\"menu\" is not stored with SYF_GENERIC; leave it out in window \"controls\" at "
         "objects[2] (UIW_SYSTEM_BUTTON)"},
        {"an own system menu missing", "/window/objects/2/menu", nullptr,
         "\"menu\" is missing in window \"controls\" at objects[2] (UIW_SYSTEM_BUTTON)"},
        {"an unknown button flag", "/window/objects/6/buttonFlags", json::array({"BF_NOTHING"}),
         "\"buttonFlags\" names an unknown flag: \"BF_NOTHING\" in window \"controls\" at "
         "objects[6] (UIW_BUTTON \"OK\")"},
        {"an item flag out of range", "/window/objects/5/objects/0/submenu/objects/0/itemFlags",
         70000,
         "\"itemFlags\" is out of range (0 to 65535) in window \"controls\" at "
         "objects[5].objects[0].submenu.objects[0] (UIW_POP_UP_ITEM)"},
        {"a submenu that is no object", "/window/objects/5/objects/0/submenu", 3,
         "a window object must be a JSON object in window \"controls\" at "
         "objects[5].objects[0].submenu"},
        {"a length beyond 16 bits", "/window/objects/7/maxLength", 40000,
         "\"maxLength\" is out of range (-32768 to 32767) in window \"controls\" at objects[7] "
         "(UIW_STRING \"NAME\")"},
        {"a flag word given as a text", "/window/objects/6/flags", "OF_FRAMED",
         "\"flags\" must be a list of flag names or a number in window \"controls\" at objects[6] "
         "(UIW_BUTTON \"OK\")"},
        {"a field of the wrong type", "/window/objects/6/value", "three",
         "\"value\" must be an integer in window \"controls\" at objects[6] (UIW_BUTTON \"OK\")"},
        {"a region of three numbers", "/window/region", json::array({0, 0, 9}),
         "\"region\" must be four integers in window \"controls\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        json changed = window;
        const json::json_pointer at(c.pointer);
        ASSERT_TRUE(changed.contains(at)) << c.pointer;
        if (c.value.is_null())
            changed[at.parent_pointer()].erase(at.back());
        else
            changed[at] = c.value;
        std::vector<std::uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(vesk::textform::EncodeWindow(changed, &bytes, &error));
        EXPECT_EQ(error, c.message);
    }
}

// The bytes of the object `path` of `file`.
std::vector<std::uint8_t> ObjectBytes(const std::string& file, const char* path) {
    VSK_STORAGE_READ_ONLY storage(file.c_str());
    VSK_STORAGE_OBJECT_READ_ONLY stream(&storage, path);
    EXPECT_EQ(stream.error, 0) << path;
    std::vector<std::uint8_t> bytes(stream.Size());
    if (!bytes.empty())
        stream.ReadBytes(bytes.data(), 1, static_cast<int>(bytes.size()));
    return bytes;
}

// A window written by hand with only the fields that matter stores what the library stores for
// the same window made with the classes' ordinary constructors: every field left out (the
// scale, the window's class, the common fields, the button's depth, the string's flags, a spin
// control's delta) is what a new object of its class has.
TEST_F(ControlsTextForm, FieldsLeftOutTakeWhatANewObjectOfTheClassHas) {
    const json form = json::parse(R"({"format": "vesk-resource-file", "version": 1, "entries": [
        {"path": "~UIW_WINDOW", "directory": true},
        {"path": "~UIW_WINDOW~SHORT", "objectID": 1007, "window": {"window": {
          "objectName": "SHORT", "region": [2, 3, 30, 9],
          "objects": [
            {"class": "UIW_BORDER"},
            {"class": "UIW_TITLE", "text": "Short"},
            {"class": "UIW_STRING", "objectNumber": 1, "objectName": "NAME",
             "region": [1, 1, 20, 1], "maxLength": 12, "text": "Ann"},
            {"class": "UIW_BUTTON", "objectNumber": 2, "objectName": "OK",
             "region": [4, 3, 12, 3], "text": "~OK", "callbackName": "Exit"},
            {"class": "UIW_SPIN_CONTROL", "objectNumber": 3,
             "spinField": {"class": "UIW_STRING", "maxLength": 5}}]}}}]})");
    const std::string built = dir / "built.dat";
    {
        VSK_STORAGE storage(built.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        std::string error;
        ASSERT_TRUE(vesk::textform::Build(form, storage, &error)) << error;
        ASSERT_EQ(storage.Save(0), 0);
    }

    UIW_WINDOW window(0, 0, 1, 1);
    window.actualRegion = {2, 3, 30, 9};
    window.AddObject(new UIW_BORDER);
    window.AddObject(new UIW_TITLE("Short"));
    auto* name = new UIW_STRING(0, 0, 1, "Ann", 12);
    name->objectNumber = 1;
    name->StringID("NAME");
    name->storedRegion = {1, 1, 20, 1};
    window.AddObject(name);
    auto* ok = new UIW_BUTTON(0, 0, 1, "~OK");
    ok->objectNumber = 2;
    ok->StringID("OK");
    ok->storedRegion = {4, 3, 12, 3};
    ok->SetCallbackName("Exit");
    window.AddObject(ok);
    // A spin control over a string: the field takes a new string's fields, not those of the
    // field a new spin control holds.
    auto* spin = new UIW_SPIN_CONTROL(0, 0, 1, new UIW_STRING(0, 0, 1, "", 5));
    spin->objectNumber = 3;
    window.AddObject(spin);
    std::vector<UI_ITEM> table = VSK_CopyObjectTable();
    ASSERT_EQ(window.StoreRecord((dir / "library~SHORT").c_str(), nullptr, nullptr, table.data(),
                                 nullptr),
              0);
    EXPECT_EQ(ObjectBytes(built, "~UIW_WINDOW~SHORT"),
              ObjectBytes(dir / "library.dat", "~UIW_WINDOW~SHORT"));
}

// Menu items given a text and nothing else are the plain, selectable items a constructor
// makes with that text, not the separator an item without a text is.
TEST_F(ControlsTextForm, AMenuItemGivenOnlyItsTextIsAPlainItem) {
    const json form = json::parse(R"({"format": "vesk-resource-file", "version": 1, "entries": [
        {"path": "~UIW_WINDOW", "directory": true},
        {"path": "~UIW_WINDOW~MENU", "objectID": 1007, "window": {"window": {
          "objectName": "MENU", "region": [2, 3, 30, 9],
          "objects": [{"class": "UIW_PULL_DOWN_MENU", "objects": [
            {"class": "UIW_PULL_DOWN_ITEM", "text": "&File", "submenu": {"objects": [
              {"class": "UIW_POP_UP_ITEM", "text": "&Open"}]}}]}]}}}]})");
    const std::string built = dir / "built.dat";
    {
        VSK_STORAGE storage(built.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        std::string error;
        ASSERT_TRUE(vesk::textform::Build(form, storage, &error)) << error;
        ASSERT_EQ(storage.Save(0), 0);
    }
    // What the library loads: the item under File is a plain item, chosen by its letter.
    VSK_STORAGE_READ_ONLY storage(built.c_str());
    std::vector<UI_ITEM> table = VSK_CopyObjectTable();
    UIW_WINDOW window("MENU", &storage, nullptr, table.data(), nullptr);
    ASSERT_FALSE(window.state & ST_READ_ERROR);
    auto* bar = static_cast<UIW_PULL_DOWN_MENU*>(window.supportList.First());
    ASSERT_NE(bar, nullptr);
    auto* file = static_cast<UIW_PULL_DOWN_ITEM*>(bar->First());
    ASSERT_NE(file, nullptr);
    auto* open = static_cast<UIW_POP_UP_ITEM*>(file->submenu.First());
    ASSERT_NE(open, nullptr);
    EXPECT_STREQ(open->Text(), "~Open");
    EXPECT_FALSE(open->flags & OF_NON_SELECTABLE);
    EXPECT_FALSE(open->itemFlags & (MI_SEPARATOR | MI_DISABLED));
    EXPECT_FALSE(file->flags & OF_NON_SELECTABLE);
}

TEST_F(ControlsTextForm, CutOrOverlongWindowsAreNotModelled) {
    json window;
    const json fixture = Fixture();
    for (const json& entry : fixture["entries"])
        if (entry["path"] == "~UIW_WINDOW~controls")
            window = entry["window"];
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(vesk::textform::EncodeWindow(window, &bytes, &error)) << error;
    json form;
    ASSERT_TRUE(vesk::textform::DecodeWindow(bytes, &form));
    EXPECT_EQ(form, window);
    // Every cut near either end, and a sample in between: each class's own records are cut at
    // every byte in hostile_records_test.cpp, and decoding the whole window at every cut would
    // take time quadratic in its size.
    constexpr std::size_t EDGE = 256;
    constexpr std::size_t STRIDE = 13;
    for (std::size_t cut = 0; cut < bytes.size();
         cut += (cut < EDGE || cut + EDGE >= bytes.size()) ? 1 : STRIDE)
        EXPECT_FALSE(vesk::textform::DecodeWindow(
            {bytes.begin(), bytes.begin() + static_cast<long>(cut)}, &form))
            << cut;
    bytes.push_back(0);
    EXPECT_FALSE(vesk::textform::DecodeWindow(bytes, &form));
}

} // namespace
