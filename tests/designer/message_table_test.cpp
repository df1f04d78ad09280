// The message editor's tables apart from windows: numbering and naming of new entries, the
// checks on an entry, moving, sorting and finding, the header constants (checked by the code
// generator's own line check), and tables with their constants in a resource file.
#include "designer_test_support.hpp"

#include "designer/files/code_names.hpp"
#include "designer/messages/message_store.hpp"
#include "designer/messages/message_table.hpp"
#include "designer/text/text_storage.hpp"

#include "intl/language.hpp"
#include "storage/object.hpp"
#include "storage/storage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Entry = DGN_MESSAGE_TABLE::Entry;

std::vector<int> Numbers(const DGN_MESSAGE_TABLE& table) {
    std::vector<int> numbers;
    for (const Entry& entry : table.Entries())
        numbers.push_back(entry.number);
    return numbers;
}

std::vector<std::string> Names(const DGN_MESSAGE_TABLE& table) {
    std::vector<std::string> names;
    for (const Entry& entry : table.Entries())
        names.push_back(entry.constantName);
    return names;
}

// The strings of object `path` up to the empty one that ends them; "(none)" when unreadable.
std::vector<std::string> StringList(VSK_STORAGE_READ_ONLY& storage, const std::string& path) {
    VSK_STORAGE_OBJECT_READ_ONLY stream(&storage, path.c_str());
    storage.error = 0;
    if (stream.error)
        return {"(none)"};
    std::vector<std::string> strings;
    for (;;) {
        char text[300] = {};
        if (stream.ReadString(text, sizeof text - 1) < 0 || stream.error)
            return strings;
        if (!*text)
            return strings;
        strings.emplace_back(text);
    }
}

std::uint16_t ObjectID(VSK_STORAGE_READ_ONLY& storage, const std::string& path) {
    VSK_STORAGE_OBJECT_READ_ONLY stream(&storage, path.c_str());
    storage.error = 0;
    return stream.error ? 0 : stream.objectID;
}

} // namespace

// ---- new entries

TEST(MessageTable, NewEntriesTakeTheNextNumberAndAName) {
    DGN_MESSAGE_TABLE table;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(table.AddEntry("Message"));
    EXPECT_EQ(Numbers(table), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Names(table), (std::vector<std::string>{"VMSG_1", "VMSG_2", "VMSG_3"}));

    // Numbers go on from the largest, wherever it stands; a name taken already gets a suffix.
    DGN_MESSAGE_TABLE loaded({{40, "VMSG_41", "a"}, {7, "B", "b"}});
    const auto added = loaded.AddEntry("c");
    ASSERT_TRUE(added);
    EXPECT_EQ(loaded.At(*added).number, 41);
    EXPECT_EQ(loaded.At(*added).constantName, "VMSG_41_2");
    EXPECT_EQ(loaded.At(*added).text, "c");

    // Past the largest number a header constant can hold, nothing is added.
    DGN_MESSAGE_TABLE full({{DGN_MESSAGE_TABLE::MOST_NUMBER, "LAST", "x"}});
    EXPECT_FALSE(full.AddEntry("y"));
    EXPECT_EQ(full.Count(), 1u);
}

TEST(MessageTable, EntryChecks) {
    const DGN_MESSAGE_TABLE table({{1, "FIRST", "a"}, {2, "SECOND", "b"}});
    const struct {
        Entry entry;
        std::size_t index;
        bool accepted;
    } cases[] = {
        {{1, "FIRST", "changed text"}, 0, true},
        {{5, "", "no constant"}, 0, true},
        {{9, "THIRD", "new"}, SIZE_MAX, true},
        {{1, "SECOND", "a"}, 0, false},         // the other entry's name
        {{9, "FIRST", "new"}, SIZE_MAX, false}, // a new entry may not repeat a name either
        {{1, "2ND", "a"}, 0, false},            // not an identifier
        {{1, "HAS SPACE", "a"}, 0, false},
        {{1, "EOF", "a"}, 0, false}, // a macro the header would meet
        {{1, "_RESERVED", "a"}, 0, false},
        {{1, "NAME_OF_MORE_THAN_THIRTY_TWO_CHARS", "a"}, 0, false},
        {{-1, "FIRST", "a"}, 0, false}, // the header's 0x%04X would not fit VSK_NUMBERID
    };
    for (const auto& c : cases)
        EXPECT_EQ(!table.CheckEntry(c.entry, c.index), c.accepted)
            << c.entry.constantName << " " << c.entry.number;

    DGN_MESSAGE_TABLE edited = table;
    EXPECT_TRUE(edited.SetEntry(1, {2, "FIRST", "b"}));
    EXPECT_EQ(edited.At(1).constantName, "SECOND"); // refused: nothing changed
    EXPECT_FALSE(edited.SetEntry(1, {3, "OTHER", "c"}));
    EXPECT_EQ(edited.At(1).number, 3);
}

// ---- moving, sorting, finding

TEST(MessageTable, DeleteMoveAndSort) {
    DGN_MESSAGE_TABLE table({{3, "c_name", "x"}, {1, "B_NAME", "y"}, {2, "a_name", "z"}});
    EXPECT_TRUE(table.MoveEntry(2, -1));
    EXPECT_EQ(Numbers(table), (std::vector<int>{3, 2, 1}));
    EXPECT_FALSE(table.MoveEntry(0, -1));
    EXPECT_FALSE(table.MoveEntry(2, 1));
    EXPECT_EQ(Numbers(table), (std::vector<int>{3, 2, 1}));

    table.Sort(DGN_MESSAGE_TABLE::SortKey::NUMBER);
    EXPECT_EQ(Numbers(table), (std::vector<int>{1, 2, 3}));
    table.Sort(DGN_MESSAGE_TABLE::SortKey::NAME); // case ignored
    EXPECT_EQ(Names(table), (std::vector<std::string>{"a_name", "B_NAME", "c_name"}));

    table.DeleteEntry(1);
    EXPECT_EQ(Names(table), (std::vector<std::string>{"a_name", "c_name"}));
    table.DeleteEntry(7); // past the end: nothing
    EXPECT_EQ(table.Count(), 2u);
}

TEST(MessageTable, FindWrapsAndIgnoresCase) {
    const DGN_MESSAGE_TABLE table(
        {{1, "OPEN", "Open a file"}, {2, "SAVE", "Save the file"}, {30, "QUIT", "Leave"}});
    const struct {
        std::string wanted;
        std::size_t after;
        std::optional<std::size_t> found;
    } cases[] = {
        {"file", SIZE_MAX, 0},
        {"file", 0, 1},
        {"FILE", 1, 0}, // wraps round
        {"quit", SIZE_MAX, 2},
        {"30", SIZE_MAX, 2}, // name and number
        {"absent", SIZE_MAX, std::nullopt},
        {"", SIZE_MAX, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.Find(c.wanted, c.after), c.found) << c.wanted << " after " << c.after;
}

// ---- header constants

TEST(MessageTable, HeaderLinesPassTheGeneratorsCheck) {
    const DGN_MESSAGE_TABLE table(
        {{1, "MSG_HELLO", "Hello"}, {0x7FFF, "MSG_LAST", "x"}, {5, "", "left out"}});
    const std::vector<std::string> lines = table.HeaderLines();
    ASSERT_EQ(lines, (std::vector<std::string>{
                         "const VSK_NUMBERID MSG_HELLO                        = 0x0001;",
                         "const VSK_NUMBERID MSG_LAST                         = 0x7FFF;"}));
    for (const std::string& line : lines)
        EXPECT_EQ(vesk::codegen::CheckHeaderLine(line, nullptr), "") << line;
}

// ---- in a resource file

TEST(MessageStore, StoresTheTableAndItsConstants) {
    MemoryStorage file;
    DGN_MESSAGE_TABLE table;
    for (int i = 0; i < 3; ++i)
        table.AddEntry("Text " + std::to_string(i + 1));
    file.ChangeDirectory("~");
    ASSERT_EQ(DGN_StoreMessageTable(file, "MSGS", table), 0);
    char where[256] = {};
    file.CurrentDirectory(where, sizeof where);
    EXPECT_STREQ(where, "~");

    EXPECT_EQ(ObjectID(file, "~UI_MESSAGE~MSGS"), VSK_MESSAGE_TABLE_ID);
    EXPECT_EQ(ObjectID(file, "~UI_HPP~MSGS"), vesk::textfile::HEADER_OBJECT_ID);
    EXPECT_EQ(StringList(file, "~UI_HPP~MSGS"), table.HeaderLines());
    const auto loaded = DGN_LoadMessageTable(file, "MSGS");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Names(*loaded), Names(table));
    EXPECT_EQ(loaded->At(1).text, "Text 2");

    // An emptied table keeps its object, and its constants are the ending string alone.
    ASSERT_EQ(DGN_StoreMessageTable(file, "MSGS", DGN_MESSAGE_TABLE()), 0);
    EXPECT_EQ(StringList(file, "~UI_HPP~MSGS"), std::vector<std::string>{});
    EXPECT_EQ(ObjectBytes(file, "~UI_HPP~MSGS"), (std::vector<std::uint8_t>{0, 0}));

    // Deleting the table takes its constants with it.
    ASSERT_EQ(DGN_DeleteMessageTable(file, "MSGS"), 0);
    EXPECT_FALSE(DGN_LoadMessageTable(file, "MSGS"));
    EXPECT_EQ(StringList(file, "~UI_HPP~MSGS"), std::vector<std::string>{"(none)"});
    EXPECT_NE(DGN_DeleteMessageTable(file, "MSGS"), 0);
}

TEST(MessageStore, RefusesNamesOfOtherKindsSections) {
    MemoryStorage file;
    PutStrings(file, "~UIW_WINDOW~MAIN", {"window record"});
    PutStrings(file, "~UI_HPP~MAIN", {"const VSK_NUMBERID FIELD = 0x0001;", ""});
    PutStrings(file, "~UI_HPP~HELP_CONTEXTS", {"const VSK_NUMBERID H_ONE = 0x0001;", ""});
    PutStrings(file, "~UIW_WINDOW~NOT_STORED_YET", {"window record"});
    const DGN_MESSAGE_TABLE table({{1, "ONE", "one"}});
    ASSERT_EQ(DGN_StoreMessageTable(file, "OWN", table), 0);
    const struct {
        std::string name;
        bool refused;
    } cases[] = {
        {"OWN", false}, // the table's own constants
        {"FRESH", false},
        {"MAIN", true},            // a window's
        {"NOT_STORED_YET", true},  // a window whose constants are not written yet
        {"HELP_CONTEXTS", true},   // another kind's constants
        {"DERIVED_OBJECTS", true}, // the code generator's
        {"BAD-NAME", true},        // no header section name
    };
    for (const auto& c : cases) {
        std::string reason;
        const int error = DGN_StoreMessageTable(file, c.name, table, &reason);
        EXPECT_EQ(error != 0, c.refused) << c.name;
        EXPECT_EQ(reason.empty(), !c.refused) << c.name << ": " << reason;
    }
    // The window's constants are untouched.
    EXPECT_EQ(StringList(file, "~UI_HPP~MAIN"),
              std::vector<std::string>{"const VSK_NUMBERID FIELD = 0x0001;"});
}

// ---- the text import, as the designer and `vesk import` both do it

TEST(MessageImport, ImportedEntriesReachTheHeaderAndOtherKindsNamesAreRefused) {
    MemoryStorage file;
    file.MakeDirectory(VSK_MESSAGE_DIRECTORY);
    file.error = 0;
    const auto done = vesk::textfile::ImportMessageTables(
        file, "NEWTABLE\r\n{\r\n    FIRST = \"One\"\r\n    SECOND = \"Two\"\r\n}\r\n");
    ASSERT_EQ(done.error, "");
    EXPECT_EQ(StringList(file, "~UI_HPP~NEWTABLE"),
              (std::vector<std::string>{
                  "const VSK_NUMBERID FIRST                            = 0x0001;",
                  "const VSK_NUMBERID SECOND                           = 0x0002;"}));

    // A block for a window's name would let the table's constants replace the window's.
    PutStrings(file, "~UIW_WINDOW~MAIN", {"window"});
    PutStrings(file, "~UI_HPP~MAIN", {"const VSK_NUMBERID FIELD = 0x0001;", ""});
    const auto refused = vesk::textfile::ImportMessageTables(
        file, "NEWTABLE\r\n{\r\n    THIRD = \"Three\"\r\n}\r\nMAIN\r\n{\r\n    X = \"x\"\r\n}\r\n");
    EXPECT_NE(refused.error, "");
    EXPECT_EQ(StringList(file, "~UI_HPP~MAIN"),
              std::vector<std::string>{"const VSK_NUMBERID FIELD = 0x0001;"});
    EXPECT_FALSE(DGN_LoadMessageTable(file, "MAIN"));
    EXPECT_EQ(DGN_LoadMessageTable(file, "NEWTABLE")->Count(), 2u); // nothing of it was taken
}
