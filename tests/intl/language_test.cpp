// Message tables and the language manager: the built-in English tables, MessageText, the
// record format (byte for byte, and damaged records), Acquire / Release / SelectName, named
// tables in resource files, and the start-up order driven by VESK_LANG.
#include "intl/language.hpp"
#include "intl/message_tables.hpp"
#include "intl/national_settings.hpp"
#include "intl_test_support.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace vesk::intltest;

// One message as the tests write it down. Its strings have no length limit of their own, so an
// entry can also break the limits of the format.
struct ENTRY {
    int number;
    std::string constantName;
    std::string text;
};

// A message-table record as the format describes it, written without our stream code.
Bytes TableRecord(const std::vector<ENTRY>& entries) {
    // The layout is a 16-bit count, then for each entry its number, constant name and text, both
    // strings preceded by a 16-bit length. One entry {7, 32 letters, "sieben"} takes 2 + 2 + 34 +
    // 8 = 46 bytes.
    Record record;
    record.U16(static_cast<unsigned>(entries.size()));
    for (const ENTRY& entry : entries)
        record.I16(entry.number).Str(entry.constantName).Str(entry.text);
    return record.bytes;
}

// Numbers 2 and 3 are left out on purpose of the lookups below, which check that no English text
// fills the gap. The second text is split because a hex escape takes every hex digit after it: the
// "e" would become part of \xE9.
const std::vector<ENTRY> frenchDate = {
    {1, "", "La date %s n'est pas valide."},
    {4, "",
     "Une date doit \xEAtre entr\xE9"
     "e."},
};

// An international file under construction; Open() gives it back read-only, as start-up has it.
class I18nFile {
public:
    // The file stays open for writing until Open(), so entries can be added in several steps.
    explicit I18nFile(const ScratchDir& dir, const char* name = "i18n.dat")
        : path(dir / name), storage(CreateStorage(path)) {}

    I18nFile& Put(const std::string& kind, const std::string& name, const char* className,
                  const Bytes& bytes) {
        // Kind "LANGUAGE", name "fr" and class "UIW_DATE" give object UIW_DATE in directory
        // "~VSK_INTERNATIONAL~LANGUAGE~fr". Returning the object itself lets calls be chained.
        PutObject(*storage, "~VSK_INTERNATIONAL~" + kind + "~" + name, className, bytes);
        return *this;
    }
    // Saves, closes the writer and only then opens the file again. This ends the building phase:
    // `storage` is null afterwards, so Put must not follow.
    std::unique_ptr<VSK_STORAGE_READ_ONLY> Open() {
        EXPECT_EQ(storage->Save(0), 0);
        storage.reset();
        return std::make_unique<VSK_STORAGE_READ_ONLY>(path.c_str());
    }

    // Must be declared before `storage`: members are initialised in this order, and the storage is
    // created from this path.
    std::string path;
    std::unique_ptr<VSK_STORAGE> storage;
};

// ---- built-in tables

TEST(BuiltInTables, EveryClassHasItsTable) {
    struct CASE {
        const char* className;
        // The number of entries the table must report; `number` and `text` below sample a single
        // lookup.
        int count;
        int number;
        const char* text;
    };
    // Three rows look into VSK_MONTH: numbers 17 and 29 share the text "May" but are separate
    // entries, so texts may repeat where numbers may not.
    const CASE cases[] = {
        {"UIW_WINDOW", 4, -1, "ERROR"},
        {"UIW_SYSTEM_BUTTON", 7, 1, ""},
        {"UI_ERROR_SYSTEM", 6, 5, "&Close\tAlt+F4"},
        {"UI_HELP_SYSTEM", 9, 8, "Type a word, or select one from the list."},
        {"VSK_DAY", 22, 17, "Tues."},
        {"VSK_MONTH", 37, 29, "May"},
        {"VSK_MONTH", 37, 17, "May"},
        {"VSK_MONTH", 37, 33, "Sept."},
        {"VSK_TIME", 4, 3, "xxxx"},
        {"DGN_MESSAGE_WINDOW", 8, 128, "&Help"},
        {"UIW_DATE", 7, 2, "The date %s has an ambiguous month name."},
        {"UIW_BIGNUM", 4, 4, "The number %s is greater than %s."},
        {"UIW_INTEGER", 4, 1, "The number %s is invalid."},
        {"UIW_REAL", 4, 2, "The number %s is not in the range %s."},
        {"UIW_TIME", 5, 5, "The time %s is after %s."},
    };
    for (const CASE& c : cases) {
        const VSK_MESSAGE_ENTRY* entries = VSK_BuiltInMessages(c.className);
        ASSERT_NE(entries, nullptr) << c.className;
        VSK_LANGUAGE table;
        // The array comes without a length, so the table has to find its end itself; the count is
        // checked next.
        table.UseStaticEntries(entries);
        EXPECT_EQ(table.messageCount, c.count) << c.className;
        // Text() turns a null answer into "(null)", which keeps a missing number apart from an
        // entry whose text is empty, such as number 1 of UIW_SYSTEM_BUTTON.
        EXPECT_EQ(Text(table.MessageText(static_cast<VSK_NUMBERID>(c.number))), c.text)
            << c.className << " " << c.number;
        std::set<int> numbers;
        for (int i = 0; i < table.messageCount; ++i) {
            // insert() reports false for a number already seen. MessageText looks up by number
            // alone, so a duplicate would leave one of the two entries out of reach.
            EXPECT_TRUE(numbers.insert(table.messages[i].number).second)
                << c.className << " repeats " << table.messages[i].number;
            EXPECT_STREQ(table.messages[i].constantName, "");
        }
        EXPECT_FALSE(table.ownsData);
    }
    // A class without messages of its own gets null rather than an empty table, and so does a null
    // class name.
    EXPECT_EQ(VSK_BuiltInMessages("UIW_BUTTON"), nullptr);
    EXPECT_EQ(VSK_BuiltInMessages(nullptr), nullptr);
}

TEST(MessageText, MissingNumbersAndEmptyTables) {
    VSK_LANGUAGE table;
    table.UseStaticEntries(UIW_DATE_MESSAGES);
    // Null tells the caller that the number is unknown; with the second argument true the first
    // entry answers instead, here number 1.
    EXPECT_EQ(table.MessageText(99), nullptr);
    EXPECT_STREQ(table.MessageText(99, true), "The date %s is invalid.");
    VSK_LANGUAGE empty;
    EXPECT_EQ(empty.MessageText(1), nullptr);
    EXPECT_EQ(empty.MessageText(1, true), nullptr) << "an empty table has no first entry";
}

// ---- the record

class MessageRecord : public ::testing::Test {
protected:
    ScratchDir dir;
};

TEST_F(MessageRecord, StoreAndLoadRoundTripByteForByte) {
    // The entries sit at the edges of the format: both ends of the signed 16-bit number, empty
    // strings, a name of the full 32 characters, bytes above 127 and a text of 3000 characters.
    const std::vector<ENTRY> entries = {
        {-1, "", ""},
        {1, "MSG_FIRST", "Erste Zeile\tmit Tab"},
        {32767, std::string(32, 'C'), "\xC4\xD6\xDC\xDF"},
        {-32768, "MSG_LAST", std::string(3000, 'x')},
    };
    // The same bytes serve as input and as expected output. Load and store must therefore each
    // agree with the layout; a mistake they shared would not cancel out.
    const Bytes expected = TableRecord(entries);
    I18nFile source(dir, "source.dat");
    source.Put("LANGUAGE", "de", "UIW_DATE", expected);
    auto sourceFile = source.Open();

    VSK_LANGUAGE table;
    // Class name and table name together choose the object, both for the load here and for the
    // store further down.
    table.SetClassName("UIW_DATE");
    table.SetName("de");
    ASSERT_EQ(table.LoadI18N(sourceFile.get()), 0);
    EXPECT_TRUE(table.ownsData);
    ASSERT_EQ(table.messageCount, 4);
    EXPECT_STREQ(table.messages[2].constantName, std::string(32, 'C').c_str());
    // Tables of the international file keep an empty text as "", unlike named tables, where it
    // reads as null.
    EXPECT_STREQ(table.MessageText(-1), "") << "an empty text reads as an empty text";

    auto target = CreateStorage(dir / "target.dat");
    ASSERT_EQ(table.StoreI18N(target.get()), 0);
    EXPECT_EQ(ObjectBytes(*target, "~VSK_INTERNATIONAL~LANGUAGE~de~UIW_DATE"), expected);
    {
        // The braces close this reader before the same object is stored again below.
        VSK_STORAGE_OBJECT_READ_ONLY stored(target.get(),
                                            "~VSK_INTERNATIONAL~LANGUAGE~de~UIW_DATE");
        // Tables in the international file carry object ID 0, while named tables are stored with
        // VSK_MESSAGE_TABLE_ID.
        EXPECT_EQ(stored.objectID, 0);
    }
    // The directories exist now: storing another class, and the same one again, still works.
    VSK_LANGUAGE second;
    second.SetClassName("UIW_TIME");
    second.SetName("de");
    second.UseStaticEntries(UIW_TIME_MESSAGES);
    EXPECT_EQ(second.StoreI18N(target.get()), 0);
    EXPECT_EQ(table.StoreI18N(target.get()), 0);
    // Equal bytes show that the second store replaced the object and did not append to it.
    EXPECT_EQ(ObjectBytes(*target, "~VSK_INTERNATIONAL~LANGUAGE~de~UIW_DATE"), expected);
    EXPECT_FALSE(ObjectBytes(*target, "~VSK_INTERNATIONAL~LANGUAGE~de~UIW_TIME").empty());
}

TEST_F(MessageRecord, DamagedRecordsFailWholeAndKeepTheOldTable) {
    Record countOnly;
    countOnly.U16(2).I16(1).Str("").Str("one"); // promises two entries, holds one
    Record longName;
    // The second entry is sound and the count is right, so only the 33rd character of the first
    // name can make this record fail.
    longName.U16(2).I16(1).Str(std::string(33, 'N')).Str("one").I16(2).Str("").Str("two");
    Record shortText;
    // The length promises 50 bytes where a single one follows.
    shortText.U16(1).I16(1).Str("").U16(50).U8('x');
    Record huge;
    // An entry takes at least 6 bytes, for its number and two string lengths, so 65535 of them
    // would need 393,210 bytes.
    huge.U16(65535).I16(1).Str("").Str("one");
    Record halfNumber;
    // The count is complete, but the record ends after the first of the number's two bytes.
    halfNumber.U16(1).U8(1);
    struct CASE {
        const char* what;
        Bytes record;
    };
    const CASE cases[] = {
        {"an empty object", {}},
        {"half a count", {0x01}},
        {"fewer entries than counted", countOnly.bytes},
        {"a constant name of 33 characters", longName.bytes},
        {"a text running past the end", shortText.bytes},
        {"a count the object cannot hold", huge.bytes},
        {"half a number", halfNumber.bytes},
    };
    // Each record goes under a name of its own, "bad0" to "bad6", so one file and one class name
    // serve all cases.
    I18nFile file(dir);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        file.Put("LANGUAGE", "bad" + std::to_string(i), "UIW_DATE", cases[i].record);
    auto storage = file.Open();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        VSK_LANGUAGE table;
        table.SetClassName("UIW_DATE");
        // The table starts with the built-in entries, which gives the failed load something to
        // lose.
        table.UseStaticEntries(UIW_DATE_MESSAGES);
        table.SetName(("bad" + std::to_string(i)).c_str());
        EXPECT_EQ(table.LoadI18N(storage.get()), VSK_ERROR_INVALID) << cases[i].what;
        // The pointer itself is compared: a load must finish reading the new entries before it
        // gives up the old ones. Replacing them entry by entry would leave a mixed table when the
        // record breaks off.
        EXPECT_EQ(table.messages, UIW_DATE_MESSAGES) << cases[i].what;
        EXPECT_EQ(table.messageCount, 7) << cases[i].what;
        EXPECT_FALSE(table.ownsData) << cases[i].what;
    }
}

TEST_F(MessageRecord, ConstantNamesOfThirtyTwoCharactersLoad) {
    I18nFile file(dir);
    // The longest name accepted, the counterpart of the 33 characters refused above.
    file.Put("LANGUAGE", "de", "UIW_DATE", TableRecord({{7, std::string(32, 'K'), "sieben"}}));
    auto storage = file.Open();
    VSK_LANGUAGE table;
    table.SetClassName("UIW_DATE");
    table.SetName("de");
    ASSERT_EQ(table.LoadI18N(storage.get()), 0);
    EXPECT_STREQ(table.MessageText(7), "sieben");
}

// ---- the manager

class LanguageManager : public ::testing::Test {
protected:
    void SetUp() override {
        I18nFile file(dir);
        file.Put("LANGUAGE", "fr", "UIW_DATE", TableRecord(frenchDate));
        // One byte is half of the 16-bit count. "fr" therefore has an object for this class, but
        // loading it fails, which is a different case from a class the file lacks.
        file.Put("LANGUAGE", "fr", "BROKEN", Bytes{0x05});
        storage = file.Open();
        ASSERT_EQ(storage->error, 0);
        // From here on the file is the process-wide international file, until the fixture is
        // destroyed.
        scope = std::make_unique<I18nFileScope>(storage.get());
    }

    // The order of the members matters at the end of a test: the manager goes first, then the
    // scope restores the old pointer, and only then are the file closed and the directory removed.
    ScratchDir dir;
    std::unique_ptr<VSK_STORAGE_READ_ONLY> storage;
    std::unique_ptr<I18nFileScope> scope;
    // A manager of the test's own, so the list of the process-wide one is left alone.
    VSK_LANGUAGE_MANAGER manager;
};

TEST_F(LanguageManager, WithoutAFileTheBuiltInTableServes) {
    // Hides the file SetUp has lent for the length of this test; the inner scope ends first and
    // puts that file back.
    I18nFileScope noFile(nullptr);
    manager.RegisterBuiltIn("UIW_DATE", UIW_DATE_MESSAGES);
    EXPECT_STREQ(manager.currentName, "en");
    VSK_LANGUAGE* table = manager.Acquire("UIW_DATE");
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(table->name, "en");
    // The element points at the static array itself rather than at a copy.
    EXPECT_EQ(table->messages, UIW_DATE_MESSAGES);
    EXPECT_EQ(table->MessageText(42), nullptr);
    EXPECT_STREQ(table->MessageText(42, true), "The date %s is invalid.");
    EXPECT_EQ(manager.Acquire("UIW_DATE", "fr"), table) << "no file: the current table";
    // Registering again adds nothing.
    manager.RegisterBuiltIn("UIW_DATE", UIW_DATE_MESSAGES);
    EXPECT_EQ(manager.Count(), 1);
}

TEST_F(LanguageManager, ATranslationReplacesTheBuiltInTableWhole) {
    manager.SelectName("fr"); // empty list: taken because the file has the directory
    ASSERT_STREQ(manager.currentName, "fr");
    manager.RegisterBuiltIn("UIW_DATE", UIW_DATE_MESSAGES);
    manager.RegisterBuiltIn("UIW_TIME", UIW_TIME_MESSAGES);
    // The table's own registration brought only English text; the French one has to come from the
    // file because the current name is "fr".
    VSK_LANGUAGE* date = manager.Acquire("UIW_DATE");
    VSK_LANGUAGE* time = manager.Acquire("UIW_TIME");
    ASSERT_NE(date, nullptr);
    ASSERT_NE(time, nullptr);
    EXPECT_STREQ(date->name, "fr");
    EXPECT_STREQ(date->MessageText(1), "La date %s n'est pas valide.");
    EXPECT_STREQ(date->MessageText(4), frenchDate[1].text.c_str());
    // Number 2 exists in English only. A translation replaces a table as a whole, so callers must
    // expect null for entries the translator left out.
    EXPECT_EQ(date->MessageText(2), nullptr) << "no English entry shows through";
    EXPECT_STREQ(time->name, "en") << "the file has no French UIW_TIME";
    // The English element stays in the list but is no longer the current one; a class has one
    // current table at a time.
    EXPECT_EQ(manager.Find("UIW_DATE", "en")->isCurrent, false);
    EXPECT_EQ(manager.FindCurrent("UIW_DATE"), date);
}

TEST_F(LanguageManager, SelectNameReloadsCurrentTablesInPlace) {
    manager.RegisterBuiltIn("UIW_DATE", UIW_DATE_MESSAGES);
    manager.RegisterBuiltIn("BROKEN", UIW_TIME_MESSAGES);
    // Both tables are acquired before the switch, so the test holds pointers that SelectName must
    // keep valid.
    VSK_LANGUAGE* date = manager.Acquire("UIW_DATE");
    VSK_LANGUAGE* broken = manager.Acquire("BROKEN");
    manager.SelectName("fr");
    EXPECT_STREQ(manager.currentName, "fr");
    // The element is refilled rather than replaced: same address, new name and new texts. Text
    // pointers taken from the old table are another matter, as the entries behind them change.
    EXPECT_EQ(manager.Acquire("UIW_DATE"), date) << "holders keep their element";
    EXPECT_STREQ(date->name, "fr");
    EXPECT_STREQ(date->MessageText(1), "La date %s n'est pas valide.");
    // BROKEN fails to load, yet the switch goes through for the other classes. Afterwards tables
    // of different languages can stand side by side under one current name.
    EXPECT_STREQ(broken->name, "en") << "a table that fails to load keeps its data";
    EXPECT_EQ(broken->messages, UIW_TIME_MESSAGES);
    // Registering again after the switch adds no second current table.
    manager.RegisterBuiltIn("UIW_DATE", UIW_DATE_MESSAGES);
    // One element per class. The date table is now called "fr", so no "en" element exists for it;
    // registration must still see that the class has a current table.
    EXPECT_EQ(manager.Count(), 2);
    EXPECT_EQ(manager.FindCurrent("UIW_DATE"), date);

    // A directory the file lacks, names containing the path separator, a name of 12 characters
    // where 11 is the limit, an empty name and a parent directory.
    const char* refused[] = {"xx", "a~b", "~", "twelve_chars", "", ".."};
    for (const char* name : refused) {
        manager.SelectName(name);
        EXPECT_STREQ(manager.currentName, "fr") << name;
        // A refused name must leave the loaded tables alone as well as the current name.
        EXPECT_STREQ(date->name, "fr") << name;
    }
}

TEST_F(LanguageManager, NamesTheFileLacksOrCannotHoldAreRefusedOnAnEmptyList) {
    // With no tables to reload, the file alone decides. "fr~UIW_DATE" is the tempting one: joined
    // to the path it would spell an existing object, but it is no language name.
    for (const char* name : {"xx", "fr~UIW_DATE", "~VSK_INTERNATIONAL", "longer_than11"}) {
        manager.SelectName(name);
        EXPECT_STREQ(manager.currentName, "") << name;
    }
}

TEST_F(LanguageManager, ReleaseDeletesOnlyUnusedTablesThatAreNotCurrent) {
    manager.RegisterBuiltIn("UIW_DATE", UIW_DATE_MESSAGES);
    // Asking for a name loads a second element beside the current one and does not make it
    // current.
    VSK_LANGUAGE* french = manager.Acquire("UIW_DATE", "fr");
    ASSERT_NE(french, nullptr);
    EXPECT_STREQ(french->name, "fr");
    EXPECT_FALSE(french->isCurrent);
    EXPECT_EQ(manager.Count(), 2);
    // The second Acquire counts as a second use, so it takes two releases before the element may
    // go.
    EXPECT_EQ(manager.Acquire("UIW_DATE", "fr"), french) << "the cached element";
    manager.Release(french);
    EXPECT_EQ(manager.Count(), 2);
    manager.Release(french);
    EXPECT_EQ(manager.Count(), 1) << "deleted with its last use";

    VSK_LANGUAGE* current = manager.Acquire("UIW_DATE");
    manager.AddReference(current);
    // Five releases meet two uses, one from Acquire and one from AddReference. The three surplus
    // calls must neither delete the table nor spoil its count.
    for (int i = 0; i < 5; ++i)
        manager.Release(current);
    EXPECT_EQ(manager.Count(), 1) << "the current table is never deleted";
    EXPECT_EQ(manager.Acquire("UIW_DATE"), current);

    // This object lives on the stack, so deleting it would be fatal; Release has to look for the
    // element in its list before acting on it.
    VSK_LANGUAGE stranger;
    manager.Release(&stranger); // not in the list: nothing happens
    EXPECT_EQ(manager.Count(), 1);
}

TEST_F(LanguageManager, BadNamesAndDamagedTablesFallBackToTheCurrentOne) {
    manager.RegisterBuiltIn("UIW_DATE", UIW_DATE_MESSAGES);
    manager.RegisterBuiltIn("BROKEN", UIW_TIME_MESSAGES);
    VSK_LANGUAGE* date = manager.Acquire("UIW_DATE");
    // Two names with the path separator, a parent directory and a name of 12 characters; each one
    // is answered with the current table instead of null.
    for (const char* name : {"f~r", "fr~UIW_DATE", "..", "languagename"})
        EXPECT_EQ(manager.Acquire("UIW_DATE", name), date) << name;
    // The French record for BROKEN is damaged, so asking for it gives the same element as asking
    // for no name at all.
    EXPECT_EQ(manager.Acquire("BROKEN", "fr"), manager.Acquire("BROKEN"));
    // Failed attempts leave no half-built elements in the list.
    EXPECT_EQ(manager.Count(), 2);
    // The fallback needs a registered table; without one the answer is null, which callers have to
    // check.
    EXPECT_EQ(manager.Acquire("NOT_REGISTERED"), nullptr);
}

TEST_F(LanguageManager, ADisabledManagerHandsOutNothing) {
    // Cleared before registration, because the flag stops RegisterBuiltIn from adding tables too.
    manager.enabled = 0;
    manager.RegisterBuiltIn("UIW_DATE", UIW_DATE_MESSAGES);
    EXPECT_EQ(manager.Count(), 0);
    EXPECT_EQ(manager.Acquire("UIW_DATE"), nullptr);
}

// ---- named tables

class NamedTable : public ::testing::Test {
protected:
    ScratchDir dir;
    // Entry 2 has an empty text, which named tables treat differently from the international file.
    const std::vector<ENTRY> entries = {
        {1, "MSG_OPEN", "Open"}, {2, "MSG_EMPTY", ""}, {3, "", "\xC9tat"}};
};

TEST_F(NamedTable, StoreAndLoadThroughReferences) {
    VSK_LANGUAGE table;
    {
        // This file only serves to fill the table. It is closed at the end of the block, so the
        // entries stored later must belong to the table.
        I18nFile source(dir, "source.dat");
        source.Put("LANGUAGE", "x", "T", TableRecord(entries));
        auto storage = source.Open();
        table.SetClassName("T");
        table.SetName("x");
        ASSERT_EQ(table.LoadI18N(storage.get()), 0);
    }
    // A reference is a file name, "~" and an object name. The file is written as app.dat, and the
    // object goes into "~UI_MESSAGE" because no directory is given.
    const std::string reference = dir / "app~MSG_TABLE";
    ASSERT_EQ(table.StoreTable(reference.c_str(), nullptr, nullptr), 0);
    // Stored again into the file that has "~UI_MESSAGE" now: replaced, not refused.
    ASSERT_EQ(table.StoreTable(reference.c_str(), nullptr, nullptr), 0);
    {
        // Reading the file afresh proves that StoreTable saved it when it opened the file itself.
        VSK_STORAGE_READ_ONLY saved((dir / "app.dat").c_str());
        ASSERT_EQ(saved.error, 0) << "the store was saved";
        EXPECT_EQ(ObjectBytes(saved, "~UI_MESSAGE~MSG_TABLE"), TableRecord(entries));
        VSK_STORAGE_OBJECT_READ_ONLY object(&saved, "~UI_MESSAGE~MSG_TABLE");
        EXPECT_EQ(object.objectID, VSK_MESSAGE_TABLE_ID);
    }
    // Four spellings of one object: without an extension, with another extension, with the
    // directory spelled out, and with a directory that does not exist. Only app.dat was written,
    // so each of them has to end up there.
    const std::string references[] = {dir / "app~MSG_TABLE", dir / "app.xyz~MSG_TABLE",
                                      dir / "app~~UI_MESSAGE~MSG_TABLE",
                                      dir / "app~~NO_SUCH_DIRECTORY~MSG_TABLE"};
    for (const std::string& name : references) {
        VSK_LANGUAGE loaded(name.c_str(), nullptr, nullptr);
        ASSERT_EQ(loaded.error, 0) << name;
        // Entry 2 is still counted although its text reads as null below, so the count is not the
        // number of usable texts.
        ASSERT_EQ(loaded.messageCount, 3) << name;
        EXPECT_STREQ(loaded.MessageText(1), "Open");
        EXPECT_EQ(loaded.MessageText(2), nullptr) << "an empty text stays absent in named tables";
        EXPECT_STREQ(loaded.MessageText(3), "\xC9tat");
    }
    // The file name serves as the object name when the reference has none.
    VSK_LANGUAGE bare;
    bare.UseStaticEntries(UIW_TIME_MESSAGES);
    // "bare" names both parts here: the file becomes bare.dat and the object "~UI_MESSAGE~bare".
    ASSERT_EQ(bare.StoreTable((dir / "bare").c_str(), nullptr, nullptr), 0);
    VSK_STORAGE_READ_ONLY saved((dir / "bare.dat").c_str());
    EXPECT_FALSE(ObjectBytes(saved, "~UI_MESSAGE~bare").empty());
}

TEST_F(NamedTable, GivenStorageIsWrittenAndLeftForTheCallerToSave) {
    // A storage passed in takes the place of the file named in the reference, so "given" is not
    // opened a second time.
    auto storage = CreateStorage(dir / "given.dat");
    VSK_LANGUAGE table;
    table.UseStaticEntries(VSK_TIME_MESSAGES);
    ASSERT_EQ(table.StoreTable("given~TIMES", storage.get(), nullptr), 0);
    // Reads from the storage that is still open, so the table is found although the test never
    // saves it.
    VSK_LANGUAGE loaded("given~TIMES", storage.get(), nullptr);
    EXPECT_EQ(loaded.messageCount, 4);
    EXPECT_STREQ(loaded.MessageText(2), "p.m.");
}

TEST_F(NamedTable, FailuresAreReportedAndLoseNothing) {
    VSK_LANGUAGE table;
    table.UseStaticEntries(UIW_TIME_MESSAGES);
    // The host refuses the name the save renames to: the store must not claim success.
    const std::string unsaveable = dir / (std::string(252, 'n') + "~T");
    EXPECT_NE(table.StoreTable(unsaveable.c_str(), nullptr, nullptr), 0);
    // The failure is also kept in the table, for callers that look there and not at the return
    // value.
    EXPECT_NE(table.error, 0);

    // An empty file is enough here, as the refusal depends on how the storage was opened and not
    // on its contents.
    I18nFile file(dir, "readonly.dat");
    auto readOnly = file.Open();
    EXPECT_EQ(table.StoreTable("readonly~T", readOnly.get(), nullptr), VSK_ERROR_NOT_PERMITTED);
    EXPECT_NE(table.StoreTable(nullptr, nullptr, nullptr), 0);

    VSK_LANGUAGE missing((dir / "absent~T").c_str(), nullptr, nullptr);
    // A constructor returns nothing, so `error` is the only sign that the load failed; the table
    // itself is left empty.
    EXPECT_NE(missing.error, 0);
    EXPECT_EQ(missing.messageCount, 0);
    EXPECT_EQ(missing.MessageText(1, true), nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir / "absent.dat")) << "loading creates nothing";
}

// ---- VESK_LANG and the start-up order

TEST(LanguageVariable, SplitsIntoLanguageLocaleAndCodeSet) {
    struct CASE {
        // The text of the variable, or null when it is not set at all; the three fields below are
        // the values expected afterwards.
        const char* value;
        const char* language;
        const char* locale;
        const char* codeSet;
    };
    // The first "_" ends the language and the "." after it ends the locale: "de_CH.IBM_850" gives
    // "de", "CH" and "IBM_850", whose own "_" separates nothing. In "de.IBM_850" the first "_"
    // comes after the ".", so the whole text is taken as the language.
    const CASE cases[] = {
        {nullptr, "B", "A", "C"},
        {"", "B", "A", "C"},
        {"de", "de", "A", "C"},
        {"de_CH", "de", "CH", "C"},
        {"de_CH.IBM_850", "de", "CH", "IBM_850"},
        {"de.IBM_850", "de.IBM_850", "A", "C"}, // no "_" before the ".": all language
        {"fr_", "fr", "A", "C"},
        {"_CH", "B", "CH", "C"},
        {"de_CH.", "de", "CH", "C"},
        {"a~b_CH", "B", "CH", "C"},                  // "~" is ignored
        {"de_C~H.IBM_850", "de", "A", "IBM_850"},    //
        {"de_CH.code~set", "de", "CH", "C"},         //
        {"averylonglanguage_CH", "B", "CH", "C"},    // longer than its field
        {"de_averylonglocale", "de", "A", "C"},      //
        {"de_CH.averylongcodeset", "de", "CH", "C"}, //
        {"elevenchars_ELEVENCHARS.ELEVENCHARS", "elevenchars", "ELEVENCHARS", "ELEVENCHARS"},
    };
    for (const CASE& c : cases) {
        // The letters B, A and C show which fields were left alone. Each array holds 11 characters
        // and the NUL, and each part is judged by itself: a language that is too long is dropped
        // while its locale still counts.
        char language[12] = "B", locale[12] = "A", codeSet[12] = "C";
        VSK_INTERNATIONAL::ApplyLanguageVariable(c.value, language, locale, codeSet);
        // A std::string must not be built from a null pointer, and one of the cases has a null
        // value.
        const std::string value = c.value ? c.value : "(null)";
        EXPECT_STREQ(language, c.language) << value;
        EXPECT_STREQ(locale, c.locale) << value;
        EXPECT_STREQ(codeSet, c.codeSet) << value;
    }
}

// A provider that answers false, as if the system had nothing to say; the built-in defaults then
// stand.
bool NoSettings(VSK_NATIONAL_SETTINGS&) {
    return false;
}

// Country 49 leads start-up to the locale name "DE" and the language "de"; the comma shows up as
// the decimal separator in its report.
bool GermanSettings(VSK_NATIONAL_SETTINGS& settings) {
    settings.country = 49;
    settings.decimalSeparator = ",";
    settings.thousandsSeparator = ".";
    return true;
}

// Locale record with a decimal separator of its own, to tell which locale is current.
Bytes LocaleRecord(const char* decimal) {
    // Unlike TableRecord this uses the library's own StoreData, so it supplies a loadable record
    // but does not check its layout.
    VSK_LOCALE locale;
    // Copies only the data part, which fills the remaining fields with the US values before one of
    // them is changed.
    static_cast<VSK_LOCALE_DATA&>(locale) = VSK_US_LOCALE;
    std::strcpy(locale.decimalSeparator, decimal);
    ScratchDir scratch;
    auto storage = CreateStorage(scratch / "l.dat");
    VSK_STORAGE_OBJECT out(storage.get(), "L", 0, STORAGE_WRITE | STORAGE_CREATE);
    locale.StoreData(&out);
    // Writing left the position at the end, so it goes back to the start before the bytes are
    // read.
    out.position = 0;
    Bytes bytes(out.Size());
    out.ReadBytes(bytes.data(), 1, static_cast<int>(bytes.size()));
    return bytes;
}

class StartUpOrder : public ::testing::Test {
protected:
    void SetUp() override {
        I18nFile file(dir);
        // Each date table has a different text for number 1, so the report shows which directory
        // was used. The file has the pair "de_CH" but no "fr_CH", and "CH" is its only locale.
        file.Put("LANGUAGE", "fr", "UIW_DATE", TableRecord(frenchDate))
            .Put("LANGUAGE", "de", "UIW_DATE", TableRecord({{1, "", "Das Datum %s ist falsch."}}))
            .Put("LANGUAGE", "de_CH", "UIW_DATE", TableRecord({{1, "", "Datum %s (CH)"}}))
            .Put("LOCALE", "CH", "LOCALE", LocaleRecord("'"));
        // Called for saving; the storage it returns is closed at once, because the child processes
        // open the file by name.
        file.Open();
        auto iso = CreateStorage(dir / "iso.dat");
        Record toHardware, toISO;
        toHardware.U8(0).U8(255);
        toISO.U8(0).U8(255);
        // The maps differ from the identity in one place each and are not inverse: "a" becomes "b"
        // on the way out, while a "b" that was there from the start comes back as "a".
        for (int c = 0; c < 256; ++c) {
            toHardware.U8(c == 'a' ? 'b' : c);
            toISO.U8(c == 'b' ? 'a' : c);
        }
        PutObject(*iso, "~VSK_INTERNATIONAL~ISO~TEST_SET", "toHardware", toHardware.bytes);
        PutObject(*iso, "~VSK_INTERNATIONAL~ISO~TEST_SET", "toISO", toISO.bytes);
        ASSERT_EQ(iso->Save(0), 0);
    }

    // Starts the library in a child under `variable` and reports what it chose.
    std::string Start(const char* variable, VSK_NATIONAL_PROVIDER provider = NoSettings) {
        // Start-up changes process-wide state and the environment, so it runs in a child and only
        // the text built at the end comes back.
        return RunIsolated([&] {
            // The child inherits the parent's state through fork, so that is emptied first; the
            // names and the variable must then be in place before StartUp reads them.
            ResetInternationalState(provider);
            VSK_INTERNATIONAL::i18nFileName = dir / "i18n.dat";
            VSK_MAP_CHARS::isoFileName = dir / "iso.dat";
            if (variable)
                setenv("VESK_LANG", variable, 1);
            else
                unsetenv("VESK_LANG");
            VSK_INTERNATIONAL::StartUp();
            // Acquired after start-up, so the table is the one that the chosen language leads to.
            VSK_LANGUAGE* date = VSK_AcquireMessages("UIW_DATE");
            VSK_LOCALE* locale = VSK_INTERNATIONAL::localeManager.Acquire();
            // The locale and the date table may be null and are reported as text then. date2 tells
            // whether the English table is in use, since the translations have no number 2.
            return "language=" + std::string(VSK_INTERNATIONAL::languageManager.currentName) +
                   " locale=" + VSK_INTERNATIONAL::localeManager.currentName +
                   " map=" + VSK_INTERNATIONAL::charMap->mapName +
                   " codeset=" + VSK_INTERNATIONAL::codeSetName +
                   " decimal=" + (locale ? locale->decimalSeparator : "(none)") +
                   " us=" + VSK_INTERNATIONAL::usLocale->name +
                   " date1=" + Text(date ? date->MessageText(1) : nullptr) +
                   " date2=" + Text(date ? date->MessageText(2) : nullptr);
        });
    }

    ScratchDir dir;
};

TEST_F(StartUpOrder, LanguageVariableChoosesLanguageLocaleAndCodeSet) {
    const std::string english = "date1=The date %s is invalid. date2=The date %s has an "
                                "ambiguous month name.";
    const std::string french = "date1=La date %s n'est pas valide. date2=(null)";
    const std::string german = "date1=Das Datum %s ist falsch. date2=(null)";
    const std::string swiss = "date1=Datum %s (CH) date2=(null)";
    struct CASE {
        const char* variable;
        VSK_NATIONAL_PROVIDER provider;
        // Language, locale, maps and separator in the order in which Start reports them.
        std::string choices;
        // A reference to one of the four strings above, which outlive the array.
        const std::string& texts;
    };
    // "de_CH" finds a directory for the pair and uses it instead of "de"; "fr_CH" finds none and
    // falls back to "fr". A locale missing from the file, as in "fr_XX", leaves the system's
    // locale, and a code set without a map, as in "de_CH.NO_SUCH", keeps its name while the
    // built-in map is used.
    const CASE cases[] = {
        // Nothing set: the built-in "US", English, the built-in code page 850 map.
        {nullptr, NoSettings, "language=en locale=US map=IBM_850 codeset=ISO8859-1 decimal=. us=US",
         english},
        {"fr", NoSettings, "language=fr locale=US map=IBM_850 codeset=ISO8859-1 decimal=. us=US",
         french},
        // The pair directory wins over the language; the locale comes from the file.
        {"de_CH", NoSettings,
         "language=de_CH locale=CH map=IBM_850 codeset=ISO8859-1 decimal=' us=CH", swiss},
        {"de_CH.TEST_SET", NoSettings,
         "language=de_CH locale=CH map=TEST_SET codeset=TEST_SET decimal=' us=CH", swiss},
        {"de_CH.IBM_850", NoSettings,
         "language=de_CH locale=CH map=IBM_850 codeset=IBM_850 decimal=' us=CH", swiss},
        {"de_CH.NO_SUCH", NoSettings,
         "language=de_CH locale=CH map=IBM_850 codeset=NO_SUCH decimal=' us=CH", swiss},
        // All language, which the file does not have.
        {"de.IBM_850", NoSettings,
         "language=en locale=US map=IBM_850 codeset=ISO8859-1 decimal=. us=US", english},
        // The system says Germany: its settings fill the built-in locale, renamed "DE".
        {nullptr, GermanSettings,
         "language=de locale=DE map=IBM_850 codeset=ISO8859-1 decimal=, us=DE", german},
        // The environment wins over the system, and its locale still loads from the file.
        {"fr_CH", GermanSettings,
         "language=fr locale=CH map=IBM_850 codeset=ISO8859-1 decimal=' us=CH", french},
        {"fr_XX", GermanSettings,
         "language=fr locale=DE map=IBM_850 codeset=ISO8859-1 decimal=, us=DE", french},
        {"x~y_C~H", NoSettings,
         "language=en locale=US map=IBM_850 codeset=ISO8859-1 decimal=. us=US", english},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(Start(c.variable, c.provider), c.choices + " " + c.texts)
            << (c.variable ? c.variable : "(unset)");
}

TEST_F(StartUpOrder, TheLoadedCodeSetConvertsFileText) {
    const std::string report = RunIsolated([&] {
        ResetInternationalState(NoSettings);
        VSK_INTERNATIONAL::i18nFileName = dir / "i18n.dat";
        VSK_MAP_CHARS::isoFileName = dir / "iso.dat";
        setenv("VESK_LANG", "en_US.TEST_SET", 1);
        VSK_INTERNATIONAL::StartUp();
        // Each "a" becomes "b", which turns "banana" into "bbnbnb"; the line below turns each "b"
        // into "a" and gives "aanana".
        const std::string hardware = VSK_INTERNATIONAL::charMap->TextToHardware("banana");
        const std::string iso = VSK_INTERNATIONAL::charMap->TextToISO("bbnbnb");
        VSK_INTERNATIONAL::ShutDown();
        // Both conversions were copied into strings before ShutDown. The map pointer has to be
        // usable afterwards too, as its name is read here.
        return hardware + " " + iso + " " + VSK_INTERNATIONAL::charMap->mapName;
    });
    EXPECT_EQ(report, "bbnbnb aanana IBM_850") << "ShutDown returns to the built-in map";
}

} // namespace
