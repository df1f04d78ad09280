// The window editor's preferences window in a running designer: its fields filled from the
// storage service and the display, values out of range refused (a mini-cell scale of 0 above
// all, which every later conversion divides by), accepted values handed on, and the difference
// file chosen and dropped.
#include "designer/window_editor/preferences_window.hpp"

#include "designer/window_editor/delta_file.hpp"
#include "designer/window_editor/derive_messages.hpp"

#include "controls/object_table.hpp"

#include "designer_session.hpp"
#include "framework/display.hpp"
#include "intl/language.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Kept outside the fixture because the store hook is set to a plain function, which has no test
// object to count in.
int storeCalls = 0;
void CountStore() {
    ++storeCalls;
}

// Runs the preferences window against a live designer session. The tests type into fields by
// number, send the window its option events, and then read the results back from the storage
// service, the display and the difference file.
class PreferencesWindow : public ::testing::Test {
protected:
    void SetUp() override {
        session = std::make_unique<DesignerSession>();
        session->Start();
        // The file the preferences window itself is loaded from, separate from the resource file
        // open in the session.
        ownFile = std::make_unique<VSK_STORAGE_READ_ONLY>(VESK_DESIGNER_RESOURCES "/p_window.vsk");
        ASSERT_EQ(ownFile->error, 0);
        storage = session->Service(ID_STORAGE_SERVICE);
        ASSERT_NE(storage, nullptr);
        storeCalls = 0;
        // The hook is static and shared by all windows of the class. Putting a counter there lets
        // the tests see whether accepting asked for a store.
        DGN_WINDOW_PREFERENCES::storePreferences = CountStore;
    }
    // The hook and the difference file are globals that outlive the test, so both are reset here
    // for the next one. Deleting is harmless when no file was chosen, since the pointer is then
    // null.
    void TearDown() override {
        DGN_WINDOW_PREFERENCES::storePreferences = nullptr;
        delete _deltaFile;
        _deltaFile = nullptr;
    }

    std::unique_ptr<DGN_WINDOW_PREFERENCES> Open() {
        auto window = std::make_unique<DGN_WINDOW_PREFERENCES>(ownFile.get());
        // A read error is recorded without ending the test, because a fatal assertion cannot be
        // used in a function that returns a value.
        EXPECT_FALSE(window->state & ST_READ_ERROR) << window->ReadErrorText();
        return window;
    }
    static UI_WINDOW_OBJECT* Field(UIW_WINDOW& window, std::uint16_t number) {
        auto* field = static_cast<UI_WINDOW_OBJECT*>(window.Query(Q_FIND_NUMBER, &number, 0));
        EXPECT_NE(field, nullptr) << "field " << number;
        return field;
    }
    static std::string Text(UIW_WINDOW& window, std::uint16_t number) {
        UI_WINDOW_OBJECT* field = Field(window, number);
        const char* text =
            field ? static_cast<const char*>(field->Query(Q_GET_TEXT, nullptr, 0)) : nullptr;
        return text ? text : "";
    }
    static void Type(UIW_WINDOW& window, std::uint16_t number, const std::string& text) {
        // The text is set directly through the field's query, not played as keystrokes. The cast
        // is there because the query takes its data as a non-const pointer.
        if (UI_WINDOW_OBJECT* field = Field(window, number))
            field->Query(Q_SET_TEXT, const_cast<char*>(text.c_str()), 0);
    }
    int Ask(int request) {
        // A value none of the tests expects, so a request that the service leaves unanswered shows
        // up as a mismatch instead of passing for a real 0.
        int value = -99;
        storage->Query(request, &value, 0);
        return value;
    }
    void Tell(int request, int value) { storage->Query(request, &value, 0); }
    std::string Extension() {
        const char* text = nullptr;
        // Here the service hands back a pointer to its text through the data argument, so the
        // address of a pointer is passed, unlike the int requests in Ask.
        storage->Query(I_GET_DEFAULT_EXTENSION, &text, 0);
        return text ? text : "";
    }
    static UI_DISPLAY_METRICS::MINI_SCALE Scale() {
        return UI_WINDOW_OBJECT::screenDisplay->MiniScale();
    }
    std::string NoFileText() const {
        return session->manager->Message(DGN_SERVICE_MANAGER::MSG_NO_FILE_NAME);
    }

    std::unique_ptr<DesignerSession> session;
    std::unique_ptr<VSK_STORAGE_READ_ONLY> ownFile;
    // Borrowed from the session, which owns the service; it must not be deleted here.
    UI_WINDOW_OBJECT* storage = nullptr;
};

} // namespace

TEST_F(PreferencesWindow, ShowsTheServicesAndTheDisplaysSettings) {
    Tell(I_SET_BACKUPS, 3);
    Tell(I_SET_GENERATE_HEADER, 0);
    Tell(I_SET_GENERATE_SOURCE, 1);
    storage->Query(I_SET_DEFAULT_EXTENSION, const_cast<char*>(".res"), 0);
    // The settings are made before the window opens, as it fills its fields from them. The four
    // values go to fields 55, 57, 59 and 61 as two fractions: 2/0 is shown as 2 and 1, 3/7 as 3
    // and 7.
    UI_WINDOW_OBJECT::screenDisplay->SetMiniScale({{2, 0, 3, 7}});
    auto window = Open();
    EXPECT_EQ(Text(*window, 48), "3");
    EXPECT_EQ(Text(*window, 50), ".res");
    EXPECT_FALSE(Field(*window, 51)->state & ST_SELECTED);
    EXPECT_TRUE(Field(*window, 52)->state & ST_SELECTED);
    // A denominator of 0 is shown as 1.
    EXPECT_EQ(Text(*window, 55), "2");
    EXPECT_EQ(Text(*window, 57), "1");
    EXPECT_EQ(Text(*window, 59), "3");
    EXPECT_EQ(Text(*window, 61), "7");
    EXPECT_EQ(Text(*window, 68), NoFileText());
}

TEST_F(PreferencesWindow, RefusesValuesOutOfRangeAndChangesNothing) {
    struct Case {
        std::uint16_t field;
        const char* text;
        DGN_PREFERENCE_FAULT fault;
    };
    // Each case spoils one field and leaves the others as the window filled them, so the fault and
    // field number reported can come from that field alone. Mini-scale cases cover zero, a
    // negative, a number too large and an empty text.
    const Case cases[] = {
        {55, "0", DGN_PREFERENCE_FAULT::MINI_SCALE},
        {57, "0", DGN_PREFERENCE_FAULT::MINI_SCALE},
        {59, "-4", DGN_PREFERENCE_FAULT::MINI_SCALE},
        {61, "1001", DGN_PREFERENCE_FAULT::MINI_SCALE},
        {61, "", DGN_PREFERENCE_FAULT::MINI_SCALE},
        {48, "10", DGN_PREFERENCE_FAULT::BACKUPS},
        {48, "-1", DGN_PREFERENCE_FAULT::BACKUPS},
        {50, "dat", DGN_PREFERENCE_FAULT::EXTENSION},
        {50, ".", DGN_PREFERENCE_FAULT::EXTENSION},
        {50, ".a/b", DGN_PREFERENCE_FAULT::EXTENSION},
    };
    Tell(I_SET_BACKUPS, 2);
    UI_WINDOW_OBJECT::screenDisplay->SetMiniScale({{1, 10, 1, 10}});
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.field) + " = \"" + test.text + "\"");
        // Opened anew for each case, so the bad text of the case before is not carried along.
        auto window = Open();
        Type(*window, test.field, test.text);
        const DGN_PREFERENCE_CHECK check = DGN_CheckPreferenceValues(window->FieldValues());
        EXPECT_EQ(check.fault, test.fault);
        EXPECT_EQ(check.field, test.field);
        EXPECT_FALSE(dgn_derive_messages::Text(ownFile.get(), check.fault).empty());
        // The values were checked directly above; this sends them through the window's own accept
        // path. It must return -1 and not OPT_CLOSE, and leave the service, the display and the
        // store count untouched.
        EXPECT_EQ(window->HandleEvent(UI_EVENT(DGN_WINDOW_PREFERENCES::OPT_ACCEPT)), -1);
        EXPECT_EQ(Ask(I_GET_BACKUPS), 2);
        EXPECT_EQ(Extension(), ".dat");
        const UI_DISPLAY_METRICS::MINI_SCALE scale = Scale();
        // Copied into vectors so that the four numbers are compared by value; comparing the raw
        // arrays would compare addresses.
        EXPECT_EQ(std::vector<int>(scale.values, scale.values + 4),
                  (std::vector<int>{1, 10, 1, 10}));
        EXPECT_EQ(storeCalls, 0);
    }
}

TEST_F(PreferencesWindow, AcceptedValuesGoToTheServiceTheDisplayAndThePreferencesFile) {
    auto window = Open();
    Type(*window, 48, "4");
    Type(*window, 50, ".rsc");
    // The complement is computed as an int, so it is cast back to the 16-bit type of the state.
    // Only the header box is cleared; the source box stays as it was, which is why 1 is expected
    // for it below.
    Field(*window, 51)->state &= static_cast<std::uint16_t>(~ST_SELECTED);
    Type(*window, 55, "1");
    Type(*window, 57, "4");
    Type(*window, 59, "1");
    Type(*window, 61, "8");
    EXPECT_EQ(window->HandleEvent(UI_EVENT(DGN_WINDOW_PREFERENCES::OPT_ACCEPT)),
              DGN_WINDOW_PREFERENCES::OPT_CLOSE);
    EXPECT_EQ(Ask(I_GET_BACKUPS), 4);
    EXPECT_EQ(Extension(), ".rsc");
    EXPECT_EQ(Ask(I_GET_GENERATE_HEADER), 0);
    EXPECT_EQ(Ask(I_GET_GENERATE_SOURCE), 1);
    const UI_DISPLAY_METRICS::MINI_SCALE scale = Scale();
    EXPECT_EQ(std::vector<int>(scale.values, scale.values + 4), (std::vector<int>{1, 4, 1, 8}));
    // One accept changes several settings but asks for a single store.
    EXPECT_EQ(storeCalls, 1);
}

TEST_F(PreferencesWindow, ChoosesAndDropsTheDifferenceFile) {
    auto window = Open();
    // The open file is refused as its own difference file.
    auto* open = static_cast<VSK_STORAGE_READ_ONLY*>(storage->Query(I_GET_STORAGE, nullptr, 0));
    ASSERT_NE(open, nullptr);
    Type(*window, 64, open->HostPath());
    window->HandleEvent(UI_EVENT(DGN_WINDOW_PREFERENCES::OPT_CHOOSE_DELTA));
    EXPECT_EQ(_deltaFile, nullptr);
    EXPECT_EQ(Text(*window, 68), NoFileText());

    Type(*window, 64, session->scratch / "german.dat");
    window->HandleEvent(UI_EVENT(DGN_WINDOW_PREFERENCES::OPT_CHOOSE_DELTA));
    ASSERT_NE(_deltaFile, nullptr);
    EXPECT_EQ(Text(*window, 68), session->scratch / "german.dat");

    // What was stored into it since its last save reaches the disk before it is let go.
    auto* variant = new UIW_WINDOW(0, 0, 20, 5);
    std::unique_ptr<UIW_WINDOW> owned(variant);
    // The query gives the read-only base type, while storing a difference needs the writable one.
    // The cast is valid only because the session's open file is a VSK_STORAGE.
    auto* openFile = static_cast<VSK_STORAGE*>(open);
    ASSERT_TRUE(DGN_StoreDeltaWindow(*variant, "VARIANT", *openFile, *_deltaFile,
                                     VSK_LibraryObjectTable(), nullptr));
    // The test does not save the difference file itself, so the window stored above can reach the
    // disk only through this drop.
    window->HandleEvent(UI_EVENT(DGN_WINDOW_PREFERENCES::OPT_DROP_DELTA));
    EXPECT_EQ(_deltaFile, nullptr);
    EXPECT_EQ(Text(*window, 68), NoFileText());
    // Opened afresh from its path after the drop, so what is read comes from the disk and not from
    // the memory of the file object just let go.
    VSK_STORAGE_READ_ONLY saved((session->scratch / "german.dat").c_str());
    EXPECT_FALSE(ObjectBytes(saved, std::string(DGN_DELTA_DIRECTORY) + "~" +
                                        DGN_DeltaWriteDirectory() + "~UIW_WINDOW~VARIANT")
                     .empty());
}
