// An editor's window holding a change not stored yet, closed as a person closes any window
// (its close box, its system menu's Close, Alt+F4), asks the editor's own question first: Yes
// stores the change into the open file and closes, No closes without it, Cancel keeps the
// window open with its change, and so does closing the question without an answer. An image, a
// message table, a help context and a language, each in the designer with the script clicking and
// typing.
#include "close_box.hpp"
#include "designer_session.hpp"

#include "designer/files/storage_service.hpp"
#include "designer/help/help_editor.hpp"
#include "designer/help/help_store.hpp"
#include "designer/help/help_window.hpp"
#include "designer/image/image_tools.hpp"
#include "designer/image_editor/image.hpp"
#include "designer/image_editor/image_editor.hpp"
#include "designer/image_editor/image_window.hpp"
#include "designer/intl/i18n_commands.hpp"
#include "designer/intl/i18n_editor.hpp"
#include "designer/intl/i18n_tables.hpp"
#include "designer/intl/language_window.hpp"
#include "designer/messages/message_editor.hpp"
#include "designer/messages/message_store.hpp"
#include "designer/messages/message_window.hpp"
#include "image/image.hpp"

#include <functional>
#include <string>

namespace {

// A window of one editor with an unstored change, and whether the open file holds the change.
struct CHANGED_WINDOW {
    // After a close the tests use this only as an address to look up in the window list.
    UIW_WINDOW* window = nullptr;
    // Reads the open file at the moment it is called, so it must be called after the script has
    // run. It holds the object's name by value and needs nothing from the window.
    std::function<bool()> stored;
};

class CloseEditorWindows : public ::testing::Test {
public:
    CloseEditorWindows() : session_({"demo.dat"}) {
        // The file exists before the designer opens it, so that it is not the untitled one.
        {
            // The inner scope ends this handle before the session starts and opens the same file.
            VSK_STORAGE file((session_.scratch / "demo.dat").c_str(),
                             STORAGE_WRITE | STORAGE_CREATE);
            EXPECT_EQ(file.Save(0), 0);
        }
        session_.Start();
    }

    // ---- one changed window of each editor
    CHANGED_WINDOW ChangedImage() {
        // The change is one pixel, (1, 1) drawn in colour 4. The window is asked for only after
        // Settle, once the event for the new bitmap has been worked through.
        auto* editor = static_cast<DGN_IMAGE_EDITOR*>(session_.Service(ID_IMAGE_EDITOR));
        editor->HandleEvent(UI_EVENT(DGN_IMAGE_EDITOR::E_NEW_BITMAP));
        session_.Settle();
        DGN_IMAGE_WINDOW* window = editor->CurrentImageWindow();
        window->EditImage()->Change([](DGN_IMAGE_BUFFER& cells) { DGN_Pencil(cells, {1, 1}, 4); });
        const std::string name = window->ImageName();
        return {window, [this, name] {
                    VSK_IMAGE record;
                    // Only a starting value, which FromImage replaces. The chain below stops at
                    // the first failure, so a record that is not in the file counts as not stored
                    // and the pixel is not looked at.
                    DGN_IMAGE_BUFFER cells = DGN_IMAGE_BUFFER::NewImage(IMAGE_BITMAP);
                    const char* directory = DirectoryOfKind(IMAGE_BITMAP);
                    return ReadImageRecord(File(), directory, name, &record) == 0 &&
                           DGN_IMAGE_BUFFER::FromImage(ImageForDirectory(record, directory),
                                                       &cells) == 0 &&
                           cells.Pixel(1, 1) == 4;
                }};
    }
    CHANGED_WINDOW ChangedMessageTable() {
        auto* editor = static_cast<DGN_MESSAGE_EDITOR*>(session_.Service(ID_MESSAGE_EDITOR));
        auto* window = static_cast<UIW_MESSAGE_WINDOW*>(editor->NewObject());
        // The single added entry is the change, so the table in the file has to count exactly one.
        // A table that cannot be loaded counts as not stored.
        EXPECT_TRUE(window->AddEntry());
        const std::string name = window->objectName;
        return {window, [this, name] {
                    const auto table = DGN_LoadMessageTable(File(), name);
                    return table && table->Count() == 1;
                }};
    }
    CHANGED_WINDOW ChangedHelpContext() {
        auto* editor = static_cast<DGN_HELP_EDITOR*>(session_.Service(ID_HELP_EDITOR));
        auto* window = static_cast<UIW_HELP_WINDOW*>(editor->NewObject());
        // The text set here and the text compared below have to stay the same, or the check
        // reports a stored change as missing.
        window->Field(UIW_HELP_WINDOW::FIELD_TEXT)
            ->Query(Q_SET_TEXT, const_cast<char*>("What the person wrote."), 0);
        const std::string name = window->objectName;
        return {window, [this, name] {
                    const auto stored = DGN_LoadHelpContext(File(), name);
                    return stored && stored->text == "What the person wrote.";
                }};
    }
    CHANGED_WINDOW ChangedLanguage() {
        auto* editor = static_cast<DGN_I18N_EDITOR*>(session_.Service(ID_I18N_EDITOR));
        editor->HandleEvent(UI_EVENT(I18N_NEW_LANGUAGE));
        session_.Settle();
        auto* window = dynamic_cast<DGN_LANGUAGE_WINDOW*>(DGN_I18N_EDITOR::FrontWindow());
        EXPECT_TRUE(window->SetPageText("VSK_DAY", 2, "Montag"));
        const std::string name = window->Name();
        // Reads the day table back from the file under this language's name. The entry is looked
        // up once to rule out null before its text is compared.
        return {window, [this, name] {
                    DGN_TEXT_TABLE table;
                    return DGN_ReadTableOf(File(), name.c_str(), "VSK_DAY", table) &&
                           DGN_FindEntry(table, 2) && DGN_FindEntry(table, 2)->text == "Montag";
                }};
    }

    // Goes through the storage service on each call, so the checks look at the file the designer
    // itself has open and not at a second handle on it.
    VSK_STORAGE& File() {
        auto* storage = static_cast<DGN_STORAGE_SERVICE*>(
            session_.manager->FindService(DGN_STORAGE_SERVICE::_className));
        return *storage->storage;
    }
    // A negative index means the window is no longer in the list.
    bool IsOpen(UI_WINDOW_OBJECT* window) { return session_.Windows().IndexOf(window) >= 0; }
    void Run(const std::string& script) {
        session_.Play(script);
        session_.application->RunEventLoop();
        session_.Settle();
    }

    DesignerSession session_;
};

using MAKE_CHANGED = CHANGED_WINDOW (CloseEditorWindows::*)();

// One row for each editor: the label, which also becomes part of the test's name, and the fixture
// method that makes its changed window.
struct EDITOR {
    const char* what;
    MAKE_CHANGED make;
};

// GoogleTest finds this by argument-dependent lookup and prints the label in place of the struct's
// raw bytes.
void PrintTo(const EDITOR& editor, std::ostream* out) {
    *out << editor.what;
}

// Adds the parameter to the plain fixture, which stays usable for the TEST_F cases at the end.
class CloseEditorWindow : public CloseEditorWindows,
                          public ::testing::WithParamInterface<EDITOR> {};

TEST_P(CloseEditorWindow, AsksTheEditorsQuestionYesStoresNoDiscardsCancelKeepsTheWindow) {
    // `open` and `stored` are what must hold once the keys are played. Closing the question with
    // Alt+F4 has to end like Cancel.
    struct ANSWER {
        const char* what;
        const char* keys;
        bool open, stored;
    } answers[] = {
        {"Cancel", "key C alt\n", true, false},
        {"No", "key N alt\n", false, false},
        {"Yes", "key Y alt\n", false, true},
        {"the question closed unanswered", "key F4 alt\n", true, false},
    };
    host::WindowSystem& system = *session_.application->hostSystem;
    for (const char* route : {"close box", "system menu", "Alt+F4"})
        for (const ANSWER& answer : answers) {
            // Twelve rounds, three routes by four answers, share one session. A window that an
            // earlier round kept open is still there, so each round makes a new one and first
            // asserts that it stands in front.
            SCOPED_TRACE(std::string(route) + ", " + answer.what);
            const CHANGED_WINDOW changed = (this->*GetParam().make)();
            ASSERT_NE(changed.window, nullptr);
            ASSERT_EQ(session_.Windows().First(), changed.window);
            // The first letter tells the routes apart: 'c', 's', or else the 'A' of Alt+F4. The
            // click point is worked out in each round from the new window's own frame.
            const std::string close =
                route[0] == 'c'   ? "click " + CloseBoxPoint(system, changed.window->frameHandle)
                : route[0] == 's' ? "key Space alt\nwait-idle\nkey C"
                                  : "key F4 alt";
            // The wait between the two parts lets the question come up before its answer is typed.
            // For Alt+F4 and No the script reads "key F4 alt", "wait-idle", "key N alt",
            // "wait-idle".
            Run(close + "\nwait-idle\n" + answer.keys + "wait-idle\n");
            EXPECT_EQ(IsOpen(changed.window), answer.open);
            EXPECT_EQ(changed.stored(), answer.stored);
            if (answer.open) {
                EXPECT_EQ(session_.Windows().First(), changed.window) << "kept in front";
            }
        }
}

INSTANTIATE_TEST_SUITE_P(
    Editors, CloseEditorWindow,
    ::testing::Values(EDITOR{"image", &CloseEditorWindows::ChangedImage},
                      EDITOR{"message table", &CloseEditorWindows::ChangedMessageTable},
                      EDITOR{"help context", &CloseEditorWindows::ChangedHelpContext},
                      EDITOR{"language", &CloseEditorWindows::ChangedLanguage}),
    [](const ::testing::TestParamInfo<EDITOR>& editor) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "message
        // table" becomes "message_table".
        std::string name = editor.param.what;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

TEST_F(CloseEditorWindows, AnImageWithoutUnstoredChangesClosesWithoutAQuestion) {
    const CHANGED_WINDOW changed = ChangedImage();
    auto* window = static_cast<DGN_IMAGE_WINDOW*>(changed.window);
    // Storing straight into the open file leaves the window with nothing unstored, without going
    // through the question.
    ASSERT_EQ(window->Store(File()), 0);
    // Nothing to answer: a question would take the script's next key and stay open.
    Run("key F4 alt\nwait-idle\n");
    EXPECT_FALSE(IsOpen(window));
}

TEST_F(CloseEditorWindows, ALanguageWhoseStoreFailsStaysOpenAfterTheReport) {
    const CHANGED_WINDOW changed = ChangedLanguage();
    // An object stands where the language's directory must go: no table can be stored.
    const std::string name = static_cast<DGN_I18N_WINDOW*>(changed.window)->Name();
    PutStrings(File(), "~VSK_INTERNATIONAL~LANGUAGE~" + name, {"in the way"});
    // Alt+F4 brings up the question, Alt+Y answers Yes, and Enter dismisses the report of the
    // failed store.
    Run("key F4 alt\nwait-idle\nkey Y alt\nwait-idle\nkey Enter\nwait-idle\n");
    EXPECT_TRUE(IsOpen(changed.window)) << "nothing of the change is lost";
    EXPECT_FALSE(changed.stored());
}

} // namespace
