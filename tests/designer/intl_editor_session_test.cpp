// The languages, locales and defaults editor in the designer: new languages and locales start
// as the designer's defaults under names no other holds, what their pages show is stored over
// the tables read afresh, the library reads what was stored (`vesk date`, `vesk number`), the
// shared save and file-switch paths take the open windows along, a language or locale comes
// over from another file, and the locale pages' choice boxes exclude each other when clicked.
#include "designer_session.hpp"
#include "intl_test_support.hpp"
#include "screen_points.hpp"

#include "controls/button.hpp"
#include "designer/files/storage_service.hpp"
#include "designer/intl/i18n_commands.hpp"
#include "designer/intl/i18n_editor.hpp"
#include "designer/intl/language_classes.hpp"
#include "designer/intl/language_window.hpp"
#include "designer/intl/locale_fields.hpp"
#include "designer/intl/locale_window.hpp"
#include "intl/date_text.hpp"

#include <cstring>
#include <fstream>

namespace {

// Starts a designer session for each test and hands commands straight to the editor, in place of
// the menus and dialogs that would send them. GoogleTest builds a new fixture per test, so the
// untitled file and the default names start afresh each time.
class IntlEditorSession : public ::testing::Test {
protected:
    // The session has to be started before its services are asked for. The pointers are checked in
    // SetUp and not here, because ASSERT cannot be used in a constructor.
    IntlEditorSession() {
        session_.Start();
        editor_ = static_cast<DGN_I18N_EDITOR*>(session_.Service(ID_I18N_EDITOR));
        storage_ = static_cast<DGN_STORAGE_SERVICE*>(session_.Service(ID_STORAGE_SERVICE));
    }
    // A failed ASSERT here keeps the test body from running, so the helpers below can use the
    // editor, the storage service and the open file without checking them again.
    void SetUp() override {
        ASSERT_NE(editor_, nullptr);
        ASSERT_NE(storage_, nullptr);
        ASSERT_NE(editor_->OpenFile(), nullptr) << "the designer starts on an untitled file";
    }
    // The editor's command `type`, with `name` as a chooser or dialog answers it.
    void Command(EVENT_TYPE type, const char* name = nullptr) {
        // The event carries a plain pointer, hence the cast. A negated type is the answer to the
        // command of that type: -I18N_STORE_AS brings the name asked for by I18N_STORE_AS, and a
        // null name ends the interaction.
        editor_->HandleEvent(UI_EVENT(type, 0, const_cast<char*>(name)));
        session_.Settle();
    }
    // A menu item's command: the item's name chooses the kind.
    void KindCommand(EVENT_TYPE type, const char* kind) {
        // The event holds the address of this item, so it has to live until the command has been
        // handled. Its text stays empty; the StringID alone carries the kind.
        UIW_BUTTON item(0, 0, 5, "");
        item.StringID(kind);
        editor_->HandleEvent(UI_EVENT(type, 0, &item));
        session_.Settle();
    }
    // Opens `name` as the chooser's answer does: the name, then the end of the interaction.
    void OpenNamed(const char* kind, const char* name) {
        // The order counts: the command opens the chooser, the chooser is cancelled because no one
        // will click in it, and then the two answers it would have sent are given by hand.
        KindCommand(I18N_OPEN, kind);
        DGN_STORAGE_SERVICE& storage = Storage();
        storage.HandleEvent(UI_EVENT(DGN_STORAGE_SERVICE::S_CANCEL)); // the chooser goes
        Command(-I18N_OPEN, name);
        Command(-I18N_OPEN);
    }
    DGN_STORAGE_SERVICE& Storage() { return *storage_; }
    VSK_STORAGE& File() { return *editor_->OpenFile(); }
    // Null when no editor window is open or the front one edits a locale, so tests check the
    // result before they use it. Locale() works the same way for the other kind.
    DGN_LANGUAGE_WINDOW* Language() {
        return dynamic_cast<DGN_LANGUAGE_WINDOW*>(DGN_I18N_EDITOR::FrontWindow());
    }
    DGN_LOCALE_WINDOW* Locale() {
        return dynamic_cast<DGN_LOCALE_WINDOW*>(DGN_I18N_EDITOR::FrontWindow());
    }
    // The open file saved as `name` in the scratch folder.
    void SaveAs(const char* name) {
        // In a helper ASSERT leaves just the helper: after a failed save the test is marked as
        // failed but still goes on.
        ASSERT_EQ(Storage().SaveEverything((session_.scratch / name).c_str()), 0);
    }
    // A missing object or text comes out as "(none)", so the comparison fails with a readable
    // message and no string is built from a null pointer.
    static std::string TextOf(UI_WINDOW_OBJECT* object) {
        const char* text =
            object ? static_cast<const char*>(object->Query(Q_GET_TEXT, nullptr, 0)) : nullptr;
        return text ? text : "(none)";
    }

    // Declared first and so destroyed last; the two pointers below are borrowed from it and are
    // not deleted here.
    DesignerSession session_;
    DGN_I18N_EDITOR* editor_ = nullptr;
    DGN_STORAGE_SERVICE* storage_ = nullptr;
};

TEST_F(IntlEditorSession, ANewLanguageDEWithMondayChangedStoresThirteenTablesTheLibraryReads) {
    Command(I18N_NEW_LANGUAGE);
    DGN_LANGUAGE_WINDOW* window = Language();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(_fileModified, 1);
    EXPECT_EQ(TextOf(window->MessageObject("VSK_DAY", 2)), "Monday") << "the defaults";
    // The leading star marks a text that still equals the default. It goes once the page holds
    // another text, as the check after SetPageText shows.
    EXPECT_EQ(window->DefaultShown("VSK_DAY", 2), "* Monday") << "marked: not translated";
    ASSERT_TRUE(window->SetPageText("VSK_DAY", 2, "Montag"));
    EXPECT_EQ(window->DefaultShown("VSK_DAY", 2), "Monday") << "translated now";
    Command(-I18N_STORE_AS, "DE");
    EXPECT_EQ(window->Name(), "DE");
    SaveAs("i18n.dat");

    // Reads the saved file through a storage of its own, so the check covers what reached the disk
    // and not what the editor still holds.
    VSK_STORAGE_READ_ONLY stored((session_.scratch / "i18n.dat").c_str());
    ASSERT_EQ(stored.error, 0);
    ExpectDefaultsButMonday(stored, "DE", "Montag");
    const RunResult date =
        VeskUnder(session_.scratch.path, "DE", {"date", "2027-01-04", "--flags", "4"});
    EXPECT_EQ(date.status, 0) << date.err;
    // 4 January 2027 is a Monday. The spaces on both sides make sure the name stands as a whole
    // word.
    EXPECT_NE(date.out.find(" Montag "), std::string::npos) << date.out;
}

TEST_F(IntlEditorSession, DefaultNamesAreUniqueInTheFileAndAmongTheOpenWindows) {
    // Written straight into the file with no window open, so this name is taken in the file alone.
    // LANG_2 below is the opposite case, taken by a window alone.
    ASSERT_EQ(DGN_WriteTable(File(), "LANG_1", "VSK_DAY", BuiltInTable("VSK_DAY")), 0);
    Command(I18N_NEW_LANGUAGE);
    ASSERT_NE(Language(), nullptr);
    EXPECT_EQ(Language()->Name(), "LANG_2") << "LANG_1 is in the file";
    Command(I18N_NEW_LANGUAGE);
    EXPECT_EQ(Language()->Name(), "LANG_3") << "LANG_2 is open, not stored yet";
    Command(I18N_NEW_LOCALE);
    ASSERT_NE(Locale(), nullptr);
    EXPECT_EQ(Locale()->Name(), "LOCALE_1");
}

TEST_F(IntlEditorSession, OpeningShowsTheFilesLanguageOverTheDefaults) {
    DGN_TEXT_TABLE french = BuiltInTable("VSK_DAY");
    DGN_FindEntry(french, 2)->text = "Lundi";
    // FR gets just this one class, so the month checked further down has to come from the
    // defaults.
    ASSERT_EQ(DGN_WriteTable(File(), "FR", "VSK_DAY", french), 0);
    OpenNamed("LANGUAGE", "FR");
    ASSERT_NE(Language(), nullptr);
    EXPECT_EQ(Language()->Name(), "FR");
    EXPECT_EQ(TextOf(Language()->MessageObject("VSK_DAY", 2)), "Lundi");
    EXPECT_EQ(Language()->DefaultShown("VSK_DAY", 2), "Monday");
    EXPECT_EQ(TextOf(Language()->MessageObject("VSK_MONTH", 1)), "January")
        << "a class the file lacks comes from the defaults";
    // A name the file lacks shows the defaults, wherever the file stood.
    ASSERT_EQ(File().ChangeDirectory("~VSK_INTERNATIONAL~LANGUAGE~FR"), 0);
    // The file now stands inside FR's directory. A lookup of XX that went on from there would find
    // FR's table and show "Lundi".
    OpenNamed("LANGUAGE", "XX");
    ASSERT_NE(Language(), nullptr);
    EXPECT_EQ(Language()->Name(), "XX");
    EXPECT_EQ(TextOf(Language()->MessageObject("VSK_DAY", 2)), "Monday");
    // Opening a name that is open brings its window to the front instead.
    OpenNamed("LANGUAGE", "FR");
    EXPECT_EQ(Language()->Name(), "FR");
    // The front window's name cannot tell one FR window from two, so the session's windows are
    // counted. The name is compared after the kind test, and the window XX, still open, does not
    // count.
    int frenchWindows = 0;
    for (auto* w = static_cast<UI_WINDOW_OBJECT*>(session_.Windows().First()); w;
         w = static_cast<UI_WINDOW_OBJECT*>(w->Next()))
        frenchWindows +=
            DGN_I18N_WINDOW::IsEditingWindow(*w) && std::strcmp(w->objectName, "FR") == 0;
    EXPECT_EQ(frenchWindows, 1);
}

TEST_F(IntlEditorSession, ALocaleWithADotBetweenThousandsMakesVeskNumberReadThem) {
    Command(I18N_NEW_LOCALE);
    DGN_LOCALE_WINDOW* window = Locale();
    ASSERT_NE(window, nullptr);
    const struct {
        int page;
        std::uint16_t number;
        const char* text;
    } typed[] = {{LOCALE_NUMBER_PAGE, 4, ","},
                 {LOCALE_NUMBER_PAGE, 6, "."},
                 {LOCALE_CURRENCY_PAGE, 43, ","},
                 {LOCALE_CURRENCY_PAGE, 45, "."}};
    for (const auto& field : typed) {
        UI_WINDOW_OBJECT* object = window->PageObject(field.page, field.number);
        ASSERT_NE(object, nullptr) << field.number;
        object->Query(Q_SET_TEXT, const_cast<char*>(field.text), 0);
    }
    Command(-I18N_STORE_AS, "DE");
    SaveAs("i18n.dat");
    // The locale was stored as DE, and the run is under de_DE.
    const RunResult number = VeskUnder(session_.scratch.path, "de_DE", {"number", "1.234,5"});
    EXPECT_EQ(number.status, 0) << number.err;
    // With a dot between thousands and a decimal comma, 1.234,5 is read as 1234.5. The output is
    // compared up to its first space; if it had none, find would give npos and the whole output
    // would be compared.
    EXPECT_EQ(number.out.substr(0, number.out.find(' ')), "1234.5") << number.out;
}

TEST_F(IntlEditorSession, ClickingBox492ClearsBoxes491And498) {
    Command(I18N_NEW_LOCALE);
    DGN_LOCALE_WINDOW* window = Locale();
    ASSERT_NE(window, nullptr);
    session_.Settle();
    UI_WINDOW_OBJECT* own = window->PageObject(LOCALE_DATE_PAGE, 491);
    UI_WINDOW_OBJECT* dashes = window->PageObject(LOCALE_DATE_PAGE, 492);
    UI_WINDOW_OBJECT* slashes = window->PageObject(LOCALE_DATE_PAGE, 498);
    ASSERT_TRUE(own && dashes && slashes);
    EXPECT_TRUE(own->state & ST_SELECTED) << "the defaults use neither dashes nor slashes";
    slashes->state |= ST_SELECTED; // two at once, as a damaged page might hold them
    // Without a handle the box has no window on the host, and the script below would have no place
    // to click.
    ASSERT_NE(dashes->systemHandle, 0u);
    host::WindowSystem& system = *session_.application->hostSystem;
    // The click goes in through the host's window system, so the box's own handling of a selection
    // runs. Play sets the script up, and RunEventLoop carries it out.
    session_.Play("click " + ScriptPoint(MiddleOf(system, dashes->systemHandle)) + "\nwait-idle\n");
    session_.application->RunEventLoop();
    session_.Settle();
    EXPECT_TRUE(dashes->state & ST_SELECTED);
    EXPECT_FALSE(own->state & ST_SELECTED);
    EXPECT_FALSE(slashes->state & ST_SELECTED);
    // Stored, the word holds the dashes and nothing of the other two.
    Command(-I18N_STORE_AS, "DASHES");
    DGN_LOCALE_VALUES stored;
    ASSERT_TRUE(DGN_ReadLocaleOf(File(), "DASHES", stored));
    // The whole word is compared, so a slashes bit left over would fail. The month-day-year order
    // is untouched by the click and comes from the defaults.
    EXPECT_EQ(stored.fixed.defaultDateFlags, DATE_ORDER_MDY | DATE_DASHES);
}

TEST_F(IntlEditorSession, TheSavePathStoresEveryOpenWindowAndTheFileSwitchClosesThem) {
    Command(I18N_NEW_LANGUAGE);
    ASSERT_NE(Language(), nullptr);
    // The text is changed on the page but never stored by a command, so it can reach the file just
    // through the save path. The table is then found under the window's default name, LANG_1.
    Language()->SetPageText("UIW_WINDOW", 2, "Objekt %s fehlt.");
    SaveAs("saved.dat");
    VSK_STORAGE_READ_ONLY saved((session_.scratch / "saved.dat").c_str());
    DGN_TEXT_TABLE table;
    ASSERT_TRUE(DGN_ReadTableOf(saved, "LANG_1", "UIW_WINDOW", table));
    EXPECT_EQ(DGN_FindEntry(table, 2)->text, "Objekt %s fehlt.");
    EXPECT_EQ(_fileModified, 0);
    session_.manager->CloseEditorWindows(nullptr);
    EXPECT_EQ(DGN_I18N_EDITOR::FrontWindow(), nullptr);
}

// The other file of an import: language FR whose January is "janvier".
std::string OtherFile(const DesignerTempDir& scratch) {
    const std::string other = scratch / "other.dat";
    VSK_STORAGE file(other.c_str(), STORAGE_WRITE | STORAGE_CREATE);
    DGN_TEXT_TABLE french = BuiltInTable("VSK_MONTH");
    DGN_FindEntry(french, 1)->text = "janvier";
    // EXPECT is used here because ASSERT cannot stand in a function that returns a value. One
    // class is written, so FR lacks the others in this file.
    EXPECT_EQ(DGN_WriteTable(file, "FR", "VSK_MONTH", french), 0);
    EXPECT_EQ(file.Save(0), 0);
    return other;
}

TEST_F(IntlEditorSession, ALanguageComesOverFromAnotherFile) {
    const std::string other = OtherFile(session_.scratch);
    KindCommand(I18N_IMPORT, "LANGUAGE");
    // The file dialog's answer, then the chooser's over the other file.
    Command(-I18N_IMPORT, other.c_str());
    Command(-I18N_IMPORT_CHOOSE, "FR");
    Command(-I18N_IMPORT_CHOOSE);
    DGN_TEXT_TABLE table;
    ASSERT_TRUE(DGN_ReadTableOf(File(), "FR", "VSK_MONTH", table));
    EXPECT_EQ(DGN_FindEntry(table, 1)->text, "janvier");
    // The other file holds VSK_MONTH alone for FR, so this table can come just from the defaults
    // laid under it.
    ASSERT_TRUE(DGN_ReadTableOf(File(), "FR", "VSK_DAY", table)) << "every class comes along";
    EXPECT_EQ(_fileModified, 1);
    EXPECT_EQ(DGN_I18N_EDITOR::FrontWindow(), nullptr) << "no window is left open";
}

TEST_F(IntlEditorSession, AnImportOverAnExistingLanguageAsksFirst) {
    const std::string other = OtherFile(session_.scratch);
    DGN_TEXT_TABLE mine = BuiltInTable("VSK_MONTH");
    DGN_FindEntry(mine, 1)->text = "Janvier!";
    ASSERT_EQ(DGN_WriteTable(File(), "FR", "VSK_MONTH", mine), 0);
    // The order of the cases matters: the refusal has to come first, while the file still holds
    // "Janvier!". After the second case the text is replaced, and a refusal could no longer show
    // that anything was kept.
    const struct {
        const char* answer;
        const char* january;
    } cases[] = {{"key N alt\n", "Janvier!"}, {"key Enter\n", "janvier"}};
    for (const auto& c : cases) {
        KindCommand(I18N_IMPORT, "LANGUAGE");
        Command(-I18N_IMPORT, other.c_str());
        // Played in before the name is given, because the question comes up while that command is
        // being handled.
        session_.Play(c.answer);
        Command(-I18N_IMPORT_CHOOSE, "FR");
        Command(-I18N_IMPORT_CHOOSE);
        DGN_TEXT_TABLE table;
        ASSERT_TRUE(DGN_ReadTableOf(File(), "FR", "VSK_MONTH", table));
        EXPECT_EQ(DGN_FindEntry(table, 1)->text, c.january) << c.answer;
    }
}

TEST_F(IntlEditorSession, ALanguageGoesToATextFileAndComesBackFromOne) {
    Command(I18N_NEW_LANGUAGE);
    ASSERT_NE(Language(), nullptr);
    const std::string text = session_.scratch / "lang.txt";
    Command(-I18N_EXPORT_TEXT, text.c_str());
    std::string exported = ReadWholeFile(text);
    const std::string monday = "    MESSAGE_2 = \"Monday\"";
    const std::size_t at = exported.find(monday);
    ASSERT_NE(at, std::string::npos) << exported;
    // A translator changes one text; the file comes back into a new window.
    exported.replace(at, monday.size(), "    MESSAGE_2 = \"Montag\"");
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // import reads it. Binary mode keeps the line ends as they were exported.
    std::ofstream(text, std::ios::binary) << exported;
    Command(I18N_NEW_LANGUAGE);
    Command(-I18N_IMPORT_TEXT, text.c_str());
    EXPECT_EQ(TextOf(Language()->MessageObject("VSK_DAY", 2)), "Montag");
    EXPECT_EQ(TextOf(Language()->MessageObject("VSK_DAY", 3)), "Tuesday");
    // A file naming a message no class has is refused whole.
    std::ofstream(text, std::ios::binary) << "VSK_DAY\n{\n    MESSAGE_3 = \"Dienstag\"\n"
                                             "    MESSAGE_99 = \"x\"\n}\n";
    // MESSAGE_3 is valid and stands before the bad name. Had the texts been applied one by one as
    // they were read, the page would now show "Dienstag".
    Command(-I18N_IMPORT_TEXT, text.c_str());
    EXPECT_EQ(TextOf(Language()->MessageObject("VSK_DAY", 3)), "Tuesday");
}

TEST_F(IntlEditorSession, TheMenuItemsFollowTheFrontWindowsKind) {
    // An item that is not found counts as not selectable, so the EXPECT_TRUE checks also prove
    // that the item exists.
    const auto selectable = [&](std::uint16_t number) {
        auto* item = static_cast<UI_WINDOW_OBJECT*>(editor_->Query(Q_FIND_NUMBER, &number, 0));
        return item && !(item->flags & OF_NON_SELECTABLE);
    };
    EXPECT_FALSE(selectable(77));
    EXPECT_FALSE(selectable(84));
    Command(I18N_NEW_LANGUAGE);
    // The update is sent by hand with the front window as its argument; the items are then read
    // back by number. With a language in front 77 is on and 84 off, and with a locale in front 77
    // is off again.
    editor_->Query(I_UPDATE_OBJECT_COMMANDS, Language(), 0);
    EXPECT_TRUE(selectable(77));
    EXPECT_TRUE(selectable(104));
    EXPECT_FALSE(selectable(84));
    Command(I18N_NEW_LOCALE);
    editor_->Query(I_UPDATE_OBJECT_COMMANDS, Locale(), 0);
    EXPECT_FALSE(selectable(77));
    EXPECT_TRUE(selectable(106));
}

} // namespace
