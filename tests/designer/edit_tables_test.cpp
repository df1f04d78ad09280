// The designer's class and object tables, and windows loaded through them: a stored window
// comes back as edit-mode objects and stores the same bytes.
#include "designer/window/designer_tables.hpp"
#include "designer/window/edit_objects.hpp"
#include "designer/window/edit_window.hpp"

#include "designer/objects/object_editor.hpp"

#include "designer_test_support.hpp"

#include "controls/object_table.hpp"
#include "storage/object.hpp"
#include "storage/storage.hpp"
#include "tools/textform/text_form.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(DesignerTables, ClassTableRowsInPaletteOrder) {
    const std::vector<std::int16_t> expected = {
        13,   4,    15,   3,    16,   24,   6,    12,   2,  26,   25,   1005, 3000, 3001,
        1008, 1017, 1011, 1010, 1009, 1004, 1003, 1002, 19, 11,   23,   5,    1015, 1018,
        1013, 1023, 1014, 1007, 1,    7,    8,    1006, 17, 2003, 3009, 3010};
    std::vector<std::int16_t> numbers;
    for (const DGN_CLASS_ENTRY* row = DGN_ClassTable(); row->classID != -1; ++row)
        numbers.push_back(row->classID);
    EXPECT_EQ(numbers, expected);
}

TEST(DesignerTables, LookUpByNameIgnoringCaseAndByNumber) {
    ASSERT_NE(DGN_FindClass("uiw_vt_scroll_bar"), nullptr);
    EXPECT_EQ(DGN_FindClass("uiw_vt_scroll_bar")->classID, 3001);
    EXPECT_EQ(DGN_FindClass("UIW_NOTHING"), nullptr);
    ASSERT_NE(DGN_FindClass(std::int32_t{1018}), nullptr);
    EXPECT_STREQ(DGN_FindClass(std::int32_t{1018})->className, "UIW_NOTEBOOK");
    EXPECT_EQ(DGN_FindClass(std::int32_t{9999}), nullptr);
}

// The object editors offer the sub-object class of the class table's row once an edit window
// exists (the window layer installs the table into the editors).
TEST(DesignerTables, ObjectEditorsAddTheClassTablesDefaultSubObject) {
    DGN_WINDOW window(0, 0, 30, 6);
    ASSERT_NE(DGN_OBJECT_EDITOR::defaultChildOf, nullptr);
    for (const std::int16_t container : {ID_COMBO_BOX, ID_NOTEBOOK, ID_STATUS_BAR, ID_BUTTON})
        EXPECT_EQ(DGN_OBJECT_EDITOR::defaultChildOf(container),
                  DGN_FindClass(std::int32_t{container})->defaultChildClassID)
            << container;
    EXPECT_EQ(DGN_OBJECT_EDITOR::defaultChildOf(ID_COMBO_BOX), ID_BUTTON);
}

TEST(DesignerTables, ObjectTableSortedByNameThenConstraintsGroupDerived) {
    std::vector<std::string> builtIn;
    const UI_ITEM* row = DGN_DesignerObjectTable();
    for (; row->value != ID_GEOMETRY_MANAGER; ++row) {
        builtIn.emplace_back(row->text);
        EXPECT_NE(row->data, nullptr) << row->text;
    }
    EXPECT_EQ(builtIn.size(), 37u);
    EXPECT_TRUE(std::is_sorted(builtIn.begin(), builtIn.end()));
    const std::vector<std::int32_t> after = {2003, 1020, 1021, 1022, 3010, 3009};
    for (std::int32_t number : after)
        EXPECT_EQ((row++)->value, number);
    std::int32_t derived = 3500;
    for (const UI_ITEM& rowOfDerived : DGN_DerivedRows()) {
        EXPECT_EQ(&rowOfDerived, row++);
        EXPECT_EQ(rowOfDerived.value, derived++);
        EXPECT_STREQ(rowOfDerived.text, "DGN_DERIVED_OBJECT");
    }
    EXPECT_EQ(derived, 3530);
    EXPECT_EQ(row->value, ID_END);
}

// ---- windows through the table

std::string GalleryForm() {
    // The example's own source, beside the tests in the repository.
    return (std::filesystem::path(__FILE__).parent_path() / "../../examples/gallery/gallery.json")
        .string();
}

// The offset of the first byte in which `a` and `b` differ (their common length when one is a
// prefix of the other); -1 when they are equal.
long FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    const auto [left, right] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (left == a.end() && right == b.end())
        return -1;
    return static_cast<long>(left - a.begin());
}

std::vector<std::string> WindowsOf(VSK_STORAGE& storage) {
    std::vector<std::string> names;
    storage.ChangeDirectory(UI_WINDOW_DIRECTORY);
    for (const char* name = storage.FirstObjectMatching("*"); name;
         name = storage.NextObjectMatching())
        if (std::strcmp(name, ".") && std::strcmp(name, ".."))
            names.emplace_back(name);
    storage.ChangeDirectory("~");
    storage.error = 0;
    return names;
}

// The bytes of window `name` of `from` once loaded (with the designer object table, or the
// library's) and stored into the new file `file`, which is saved.
std::vector<std::uint8_t> StoredAgain(VSK_STORAGE& from, const std::string& name,
                                      const std::string& file, bool designer) {
    VSK_STORAGE copy(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
    if (designer) {
        DGN_WINDOW window(name.c_str(), &from);
        EXPECT_FALSE(window.state & ST_READ_ERROR) << window.ReadErrorText();
        EXPECT_TRUE(window.state & ST_EDIT_MODE);
        EXPECT_EQ(window.Store(name.c_str(), &copy), 0);
    } else {
        UIW_WINDOW window(name.c_str(), &from, nullptr, VSK_LibraryObjectTable(), nullptr);
        EXPECT_EQ(
            window.StoreRecord(name.c_str(), &copy, nullptr, VSK_LibraryObjectTable(), nullptr), 0);
    }
    EXPECT_EQ(copy.Save(0), 0);
    return ObjectBytes(copy, std::string(UI_WINDOW_DIRECTORY) + "~" + name);
}

// Loading with the designer object table and storing unchanged writes what the library's own
// classes write, byte for byte: the edit-mode classes add nothing to the records and keep
// the designed advanced flags. (That both give back the built file's bytes is
// gallery_round_trip_test.cpp.)
TEST(EditWindowLoad, GalleryWindowsStoreWhatTheLibraryStores) {
    nlohmann::json form;
    std::string error;
    ASSERT_TRUE(vesk::textform::ParseForm(ReadWholeFile(GalleryForm()), &form, &error)) << error;
    DesignerTempDir scratch;
    VSK_STORAGE original((scratch / "gallery.dat").c_str(), STORAGE_WRITE | STORAGE_CREATE);
    ASSERT_TRUE(vesk::textform::Build(form, original, &error)) << error;
    const std::vector<std::string> names = WindowsOf(original);
    ASSERT_GE(names.size(), 2u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto library = StoredAgain(original, name, scratch / (name + "-library.dat"), false);
        const auto designer = StoredAgain(original, name, scratch / (name + "-designer.dat"), true);
        ASSERT_FALSE(library.empty());
        EXPECT_EQ(FirstDifference(designer, library), -1);
        // A window the library has stored once comes back from the designer byte for byte.
        VSK_STORAGE once((scratch / (name + "-library.dat")).c_str(), STORAGE_WRITE);
        const auto again = StoredAgain(once, name, scratch / (name + "-again.dat"), true);
        EXPECT_EQ(FirstDifference(again, library), -1);
    }
}

} // namespace
