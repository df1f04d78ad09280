// The resource files of the file services as the build makes them ("p_store.vsk" and
// "p_direct.vsk" beside the designer): every window, child, event, message, picture, icon and
// user function the storage and directory services look for is there, in the layout they read.
#include "controls/button.hpp"
#include "controls/lists.hpp"
#include "controls/object_table.hpp"
#include "designer/files/storage_service.hpp"
#include "framework/window.hpp"
#include "intl/format.hpp"
#include "intl/language.hpp"
#include "storage/object.hpp"
#include "storage/storage.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The folder is fixed when the tests are compiled, so the result does not depend on the directory
// they are run from.
std::string Resource(const char* name) {
    return std::string(VESK_DESIGNER_RESOURCES) + "/" + name;
}

// The bytes of object `path` of `file`; empty when it cannot be read.
std::vector<std::uint8_t> Bytes(VSK_STORAGE_READ_ONLY& file, const std::string& path,
                                std::uint16_t* objectID = nullptr) {
    // An object that cannot be opened gives a size of 0 and skips the read. A read that returns
    // fewer bytes than the size empties the buffer, so a caller sees the whole object or nothing.
    VSK_STORAGE_OBJECT_READ_ONLY object(&file, path.c_str());
    std::vector<std::uint8_t> bytes(object.error ? 0 : object.Size());
    if (!bytes.empty() && object.ReadBytes(bytes.data(), 1, static_cast<int>(bytes.size())) !=
                              static_cast<int>(bytes.size()))
        bytes.clear();
    if (objectID)
        *objectID = object.objectID;
    // Clears what a failed lookup left behind, so that the next object can be read from the same
    // open file.
    file.error = 0;
    return bytes;
}

// Counts the "%s" and "%d" conversions of a message text.
int Conversions(const char* text, char kind) {
    int count = 0;
    // The test of c[1] ends the loop at the last character, so the pair never reaches past the
    // terminator. A null text counts 0. For "%s: error %d" the answer is 1 for 's' and 1 for 'd'.
    for (const char* c = text; c && c[0] && c[1]; ++c)
        if (c[0] == '%' && c[1] == kind)
            ++count;
    return count;
}

// `number` is a copy, which gives the query an address to read from. The result is null when no
// child has the number, so callers check it first.
UI_WINDOW_OBJECT* Child(UIW_WINDOW& window, std::uint16_t number) {
    return static_cast<UI_WINDOW_OBJECT*>(window.Query(Q_FIND_NUMBER, &number, 0));
}

TEST(StorageFilesTest, TheStoreWindowHasTheChildrenEventsAndFunctionsTheServiceUses) {
    VSK_STORAGE_READ_ONLY file(Resource("p_store.vsk").c_str());
    ASSERT_EQ(file.error, 0) << Resource("p_store.vsk");
    // The window is built from the file with two tables: the library's for its object classes and
    // the service's for the user functions the file names.
    UIW_WINDOW window("DGN_STORAGE_SERVICE", &file, nullptr, VSK_LibraryObjectTable(),
                      DGN_StorageUserTable());
    // Stops here on a read error, because the checks below would otherwise look into a half-read
    // window.
    ASSERT_FALSE(window.state & ST_READ_ERROR) << window.ReadErrorText();

    UI_WINDOW_OBJECT* name = Child(window, DGN_STORAGE_SERVICE::FIELD_NAME);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->TypeName(), "UIW_STRING");
    // The name is what the file stores and the pointer is what the table made of it. Checking both
    // tells a wrong name in the file from a function missing in the table.
    EXPECT_STREQ(name->CallbackName(), "ObjectNameCallback");
    EXPECT_NE(name->callback, nullptr) << "resolved through the service's user table";
    ASSERT_NE(Child(window, DGN_STORAGE_SERVICE::FIELD_PATH), nullptr);
    EXPECT_NE(Child(window, DGN_STORAGE_SERVICE::FIELD_PATH)->Query(Q_GET_TEXT, nullptr, 0),
              nullptr);
    for (std::uint16_t number :
         {DGN_STORAGE_SERVICE::LIST_OBJECTS, DGN_STORAGE_SERVICE::LIST_DIRECTORIES}) {
        // The cast comes before the type is known; the checks on null and on the type name follow
        // before CompareName is used.
        auto* list = static_cast<UIW_WINDOW*>(Child(window, number));
        ASSERT_NE(list, nullptr) << number;
        EXPECT_STREQ(list->TypeName(), "UIW_VT_LIST") << number;
        EXPECT_STREQ(list->CompareName(), "DirectoryCompare") << number;
        EXPECT_NE(list->CompareFunction(), nullptr) << number;
    }

    // OK and Cancel send the accept and cancel events to the window.
    std::vector<std::int32_t> sent;
    // Walks the direct children of the window, so OK and Cancel must not sit inside a nested
    // group.
    for (UI_WINDOW_OBJECT* object = window.First(); object;
         object = static_cast<UI_WINDOW_OBJECT*>(object->Next()))
        if (object->IsA(ID_BUTTON)) {
            auto* button = static_cast<UIW_BUTTON*>(object);
            EXPECT_TRUE(button->buttonFlags & BF_SEND_MESSAGE) << button->Text();
            sent.push_back(button->value);
        }
    // Only the presence of the two events is asked for. The order of the buttons and further ones,
    // such as Help, do not matter.
    EXPECT_NE(std::find(sent.begin(), sent.end(), DGN_STORAGE_SERVICE::S_ACCEPT), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), DGN_STORAGE_SERVICE::S_CANCEL), sent.end());
}

TEST(StorageFilesTest, TheMessageTablesHoldEveryNumberWithItsArguments) {
    // `numbers` are the messages that must exist; `withText` repeats those of them that are
    // formatted with a string.
    struct Case {
        const char* file;
        const char* reference;
        std::vector<int> numbers;
        int texts; // how many "%s" each of `withText` takes
        std::vector<int> withText;
    };
    const Case cases[] = {
        {"p_store.vsk",
         "p_store~MSG_TABLE",
         {0,   1,   3,   4,   5,   10,  11,  101, 103, 104, 105, 110, 111, 207, 208,
          300, 301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312, 313, 314},
         1,
         {101, 103, 104, 105, 110, 111, 207, 208, 301, 303, 304, 305, 307, 308, 310, 311, 313}},
        {"p_direct.vsk",
         "p_direct~MSG_TABLE",
         {0, 1, 3, 8, 10, 100, 101, 103, 108, 110, 206},
         1,
         {100, 101, 103, 108, 110, 206}},
    };
    for (const Case& c : cases) {
        VSK_STORAGE_READ_ONLY file(Resource(c.file).c_str());
        ASSERT_EQ(file.error, 0) << c.file;
        VSK_LANGUAGE table;
        // The reference names the file without its extension, then the object:
        // "p_store~MSG_TABLE". Zero means the table was loaded.
        ASSERT_EQ(table.LoadTable(c.reference, &file, nullptr), 0) << c.file;
        for (int number : c.numbers) {
            const char* text = table.MessageText(static_cast<VSK_NUMBERID>(number));
            ASSERT_NE(text, nullptr) << c.file << " " << number;
            // An entry with an empty text is as bad as a missing one, since the user would get a
            // blank message.
            EXPECT_GT(std::strlen(text), 0u) << c.file << " " << number;
        }
        // The count must be exact. A missing "%s" would drop the name, and an extra one would make
        // the formatting read an argument that was not passed.
        for (int number : c.withText)
            EXPECT_EQ(Conversions(table.MessageText(static_cast<VSK_NUMBERID>(number)), 's'),
                      c.texts)
                << c.file << " " << number;
    }
    // The save failure names the file and the error number.
    VSK_STORAGE_READ_ONLY file(Resource("p_store.vsk").c_str());
    // The tables of the loop ended with it, so the store's is loaded again.
    VSK_LANGUAGE table;
    ASSERT_EQ(table.LoadTable("p_store~MSG_TABLE", &file, nullptr), 0);
    EXPECT_EQ(Conversions(table.MessageText(DGN_STORAGE_SERVICE::MSG_SAVE_FAILED), 'd'), 1);
    EXPECT_EQ(Conversions(table.MessageText(DGN_STORAGE_SERVICE::MSG_REMOVE_FAILED), 'd'), 1);
}

TEST(StorageFilesTest, PicturesAndIconsAreImageRecordsOfTheirSize) {
    VSK_STORAGE_READ_ONLY file(Resource("p_store.vsk").c_str());
    ASSERT_EQ(file.error, 0);
    struct Case {
        const char* path;
        std::uint16_t objectID;
    };
    // The object ID does two jobs: it is the type expected of the record and it picks the
    // directory, "~UI_BITMAP~" or "~UI_ICON~", in which the name is looked up.
    std::vector<Case> cases;
    for (const char* kind : {"parentDirectory", "childDirectory", "currentDirectory", "UIW_WINDOW",
                             "UI_BITMAP", "UI_MOUSE", "UI_ICON", "UI_HELP", "UI_MESSAGE", "object"})
        cases.push_back({kind, UI_BITMAP_OBJECT_ID});
    for (const char* icon : {"APPLICATION", "ASTERISK", "EXCLAMATION", "HAND", "QUESTION"})
        cases.push_back({icon, UI_ICON_OBJECT_ID});
    for (const Case& c : cases) {
        const std::string path =
            std::string(c.objectID == UI_BITMAP_OBJECT_ID ? "~UI_BITMAP~" : "~UI_ICON~") + c.path;
        std::uint16_t objectID = 0;
        const std::vector<std::uint8_t> bytes = Bytes(file, path, &objectID);
        // The four header bytes are read by index below, so a shorter or missing record has to
        // stop the test here.
        ASSERT_GE(bytes.size(), 4u) << path;
        EXPECT_EQ(objectID, c.objectID) << path;
        // A 16-bit width and height (little-endian), then one colour byte per cell.
        const std::size_t width = bytes[0] | (bytes[1] << 8);
        const std::size_t height = bytes[2] | (bytes[3] << 8);
        EXPECT_GT(width, 0u) << path;
        // Bytes 32, 0, 16, 0 mean 32 by 16 cells, which makes a record of 4 + 512 = 516 bytes. A
        // truncated record or one with extra data fails.
        EXPECT_EQ(bytes.size(), 4 + width * height) << path;
    }
}

TEST(StorageFilesTest, HelpContextsAreThereForBothServices) {
    for (const char* name : {"p_store.vsk", "p_direct.vsk"}) {
        VSK_STORAGE_READ_ONLY file(Resource(name).c_str());
        ASSERT_EQ(file.error, 0) << name;
        // The search below runs in the current directory, so this step limits it to the help
        // contexts.
        ASSERT_EQ(file.ChangeDirectory("~UI_HELP"), 0) << name;
        int contexts = 0;
        // The search keeps its place in `file`, so nothing else may search that file during the
        // loop. The entries "." and ".." are directories and add 0 to the count.
        for (const char* entry = file.FirstObjectMatching("*"); entry;
             entry = file.NextObjectMatching())
            contexts += std::strcmp(entry, ".") != 0 && std::strcmp(entry, "..") != 0;
        EXPECT_GE(contexts, 1) << name;
    }
}

} // namespace
