// Every window of the gallery example, as its text form builds it, loaded and stored again
// unchanged is the same bytes: once through the designer's object table (edit-mode objects)
// and once through the library's own. A window that differs names the first differing byte
// and the object and field there.
#include "designer/window/designer_tables.hpp"
#include "designer/window/edit_window.hpp"

#include "designer_test_support.hpp"

#include "controls/object_table.hpp"
#include "intl/international.hpp"
#include "storage/object.hpp"
#include "storage/storage.hpp"
#include "tools/textform/text_form.hpp"
#include "tools/textform/window_record.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// ---- the built gallery

// The gallery's resource file as `vesk build examples/gallery/gallery.json` makes it, built
// once per test process into a scratch folder.
struct BuiltGallery {
    DesignerTempDir scratch;
    std::string file = scratch / "gallery.dat";
    std::string error;
    // The names of the windows the source lists, sorted.
    std::vector<std::string> windows;

    BuiltGallery() {
        // Every application has the international start-up run by its event manager; the
        // stored texts of dates, times and big numbers are read in its neutral locale.
        VSK_INTERNATIONAL::StartUp();
        const std::string source =
            (std::filesystem::path(__FILE__).parent_path() / "../../examples/gallery/gallery.json")
                .string();
        nlohmann::json form;
        VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        if (!vesk::textform::ParseForm(ReadWholeFile(source), &form, &error) ||
            !vesk::textform::Build(form, storage, &error))
            return;
        const std::string directory = std::string(UI_WINDOW_DIRECTORY) + "~";
        for (const nlohmann::json& entry : form["entries"])
            if (entry.contains("window") && entry["path"].get<std::string>().starts_with(directory))
                windows.push_back(entry["path"].get<std::string>().substr(directory.size()));
        std::sort(windows.begin(), windows.end());
        if (storage.Save(0) != 0)
            error = "the built gallery could not be saved";
    }
};

const BuiltGallery& Gallery() {
    static const BuiltGallery built;
    return built;
}

std::string WindowPath(const std::string& name) {
    return std::string(UI_WINDOW_DIRECTORY) + "~" + name;
}

// ---- where two records part

// "at byte 1234, in objects[3].objects[0] (UIW_STRING "NAME"), field text": the first byte in
// which `again` differs from `original`, with the object and field the text form finds there
// when both records decode (the first field whose value differs).
std::string FirstDifference(const Bytes& original, const Bytes& again) {
    const auto [left, right] =
        std::mismatch(original.begin(), original.end(), again.begin(), again.end());
    if (left == original.end() && right == again.end())
        return "";
    std::string where = "first difference at byte " + std::to_string(left - original.begin()) +
                        " of " + std::to_string(original.size()) +
                        " (stored again: " + std::to_string(again.size()) + " bytes)";
    nlohmann::json before;
    nlohmann::json after;
    if (!vesk::textform::DecodeWindow(original, &before) ||
        !vesk::textform::DecodeWindow(again, &after))
        return where + ", in a record the text form cannot read";
    const nlohmann::json patch = nlohmann::json::diff(before, after);
    if (patch.empty())
        return where;
    // A flag word or a region is named whole: the field is the list, not a place inside it.
    nlohmann::json::json_pointer field(patch.front().at("path").get<std::string>());
    while (!field.empty() && before.contains(field.parent_pointer()) &&
           before[field.parent_pointer()].is_array() &&
           (before[field.parent_pointer()].empty() ||
            !before[field.parent_pointer()].front().is_object()))
        field = field.parent_pointer();
    // The innermost object on the way to the field, named by its class and name.
    nlohmann::json::json_pointer object = field;
    while (!object.empty() && !(before.contains(object) && before[object].is_object() &&
                                before[object].contains("class")))
        object = object.parent_pointer();
    where += ", at " + field.to_string();
    if (!object.empty()) {
        const nlohmann::json& found = before[object];
        where += " in " + found["class"].dump();
        if (found.contains("objectName"))
            where += " " + found["objectName"].dump();
    }
    const auto valueAt = [&field](const nlohmann::json& record) {
        return record.contains(field) ? record[field].dump() : std::string("nothing");
    };
    return where + ": " + valueAt(before) + " became " + valueAt(after);
}

// ---- loading and storing again

enum class Table { designer, library };

// The bytes of window `name` of the gallery once loaded through `table` and stored unchanged
// under its name into a new storage file (a window's store writes its code objects too, more
// than a storage in memory holds).
Bytes StoredAgain(const std::string& name, Table table) {
    VSK_STORAGE_READ_ONLY gallery(Gallery().file.c_str());
    DesignerTempDir scratch;
    VSK_STORAGE copy((scratch / "again.dat").c_str(), STORAGE_WRITE | STORAGE_CREATE);
    if (table == Table::designer) {
        DGN_WINDOW window(name.c_str(), &gallery);
        EXPECT_FALSE(window.state & ST_READ_ERROR) << window.ReadErrorText();
        EXPECT_EQ(window.Store(name.c_str(), &copy), 0);
    } else {
        UIW_WINDOW window(name.c_str(), &gallery, nullptr, VSK_LibraryObjectTable(), nullptr);
        EXPECT_FALSE(window.state & ST_READ_ERROR);
        EXPECT_EQ(
            window.StoreRecord(name.c_str(), &copy, nullptr, VSK_LibraryObjectTable(), nullptr), 0);
    }
    return ObjectBytes(copy, WindowPath(name));
}

// ---- the windows

// Every window of the gallery; the first test keeps this table whole.
const std::vector<std::string> galleryWindows = {"LISTS", "gallery"};

TEST(GalleryRoundTrip, TableListsEveryWindowOfTheSource) {
    ASSERT_EQ(Gallery().error, "");
    EXPECT_EQ(Gallery().windows, galleryWindows);
}

struct RoundTripCase {
    std::string window;
    Table table;
};

void PrintTo(const RoundTripCase& test, std::ostream* out) {
    *out << test.window
         << (test.table == Table::designer ? " by the designer's table"
                                           : " by the library's table");
}

class StoredUnchanged : public testing::TestWithParam<RoundTripCase> {};

TEST_P(StoredUnchanged, IsTheSameBytes) {
    ASSERT_EQ(Gallery().error, "");
    VSK_STORAGE_READ_ONLY gallery(Gallery().file.c_str());
    const Bytes original = ObjectBytes(gallery, WindowPath(GetParam().window));
    ASSERT_FALSE(original.empty());
    const Bytes again = StoredAgain(GetParam().window, GetParam().table);
    EXPECT_EQ(FirstDifference(original, again), "");
}

std::vector<RoundTripCase> EveryWindowThroughBothTables() {
    std::vector<RoundTripCase> cases;
    for (const std::string& window : galleryWindows)
        for (const Table table : {Table::designer, Table::library})
            cases.push_back({window, table});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Gallery, StoredUnchanged,
                         testing::ValuesIn(EveryWindowThroughBothTables()),
                         [](const testing::TestParamInfo<RoundTripCase>& test) {
                             return test.param.window + (test.param.table == Table::designer
                                                             ? "_designerTable"
                                                             : "_libraryTable");
                         });

} // namespace
