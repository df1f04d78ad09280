// The string editor as a person drives it in the designer: F12 in a string field opens it on
// the field's text, a click in the character table puts the character in, OK writes the text
// back and marks the file changed; and OK after the field's window was closed only closes.
// Checked by state and by the pixels of the headless screen.
#include "designer_session.hpp"
#include "screen_points.hpp"

#include "controls/help_system.hpp"
#include "controls/string.hpp"
#include "designer/intl/edit_string.hpp"
#include "designer/intl/font_window.hpp"
#include "designer/intl/hex_integer.hpp"
#include "designer/intl/string_driver.hpp"
#include "designer/intl/string_editor.hpp"
#include "host/backend/headless.hpp"
#include "host/raster/png.hpp"

#include <string>

namespace {

class StringEditorSession : public ::testing::Test {
protected:
    StringEditorSession() {
        session_.Start();
        editor_ = static_cast<DGN_STRING_EDITOR*>(session_.Service(ID_STRING_EDITOR));
    }
    ~StringEditorSession() override {
        if (owner_ && session_.Windows().IndexOf(owner_) >= 0)
            session_.Windows().SubtractObject(owner_);
        delete owner_;
    }
    // A window in front holding one string field with `text`, the field current.
    void OpenField(const char* text, std::int32_t maxLength = 40) {
        owner_ = new UIW_WINDOW(2, 2, 40, 6);
        field_ = new UIW_STRING(1, 1, 30, text, maxLength);
        owner_->AddObject(field_);
        session_.Windows().AddObject(owner_);
        session_.Settle();
    }
    void CloseField() {
        session_.Windows().SubtractObject(owner_);
        delete owner_;
        owner_ = nullptr;
        field_ = nullptr;
    }
    // Plays `script` through the designer's main loop until it ends.
    void Run(const std::string& script) {
        host::Script parsed;
        std::string error;
        ASSERT_TRUE(host::ParseScript(script, "person.script", parsed, &error)) << error;
        System().SetInputSource(std::make_unique<host::ScriptPlayer>(std::move(parsed)));
        session_.application->RunEventLoop();
        session_.Settle();
    }
    host::WindowSystem& System() { return *session_.application->hostSystem; }
    int Beeps() { return static_cast<host::HeadlessBackend&>(System().HostBackend()).Beeps(); }
    host::Point OnScreen(host::Handle window, int x, int y) {
        return ScreenPoint(System(), window, x, y);
    }
    static std::string At(host::Point point) { return ScriptPoint(point); }
    // The middle of the table's cell for `code`, on the screen.
    host::Point CellMiddle(int code) {
        const host::Size size = System().QuerySize(editor_->Table()->systemHandle);
        const int column = code / UIW_FONT_WINDOW::CELLS;
        const int row = code % UIW_FONT_WINDOW::CELLS;
        return OnScreen(editor_->Table()->systemHandle,
                        (2 * column + 1) * size.width / (2 * UIW_FONT_WINDOW::CELLS),
                        (2 * row + 1) * size.height / (2 * UIW_FONT_WINDOW::CELLS));
    }
    host::Point ButtonMiddle(std::uint16_t number) {
        auto* button = static_cast<UI_WINDOW_OBJECT*>(editor_->Query(Q_FIND_NUMBER, &number, 0));
        EXPECT_NE(button, nullptr);
        return MiddleOf(System(), button->systemHandle);
    }
    // The person clicks into the field first, as before typing.
    std::string ClickField() {
        return "click " + At(MiddleOf(System(), field_->systemHandle)) + "\nwait-idle\n";
    }
    // A pixel of the focus outline inside the cell for `code`: the middle of its left side.
    host::Point FocusPixel(int code) {
        const host::Size size = System().QuerySize(editor_->Table()->systemHandle);
        const int cells = UIW_FONT_WINDOW::CELLS;
        const int column = code / cells;
        const int row = code % cells;
        const int top = row * (size.height - 1) / cells;
        const int bottom = (row + 1) * (size.height - 1) / cells;
        return OnScreen(editor_->Table()->systemHandle, column * (size.width - 1) / cells + 1,
                        (top + bottom) / 2);
    }
    host::Color PixelOf(const char* shot, host::Point point) {
        host::Framebuffer image;
        std::string error;
        EXPECT_TRUE(host::ReadPng(session_.scratch / shot, &image, &error)) << error;
        return image.Width() ? image.Pixel(point.x, point.y) : host::Color{};
    }
    bool EditorShown() { return session_.Windows().IndexOf(editor_) >= 0; }

    // Screenshots stay where VESK_STRING_SHOTS names a folder, for a person to look at (with
    // the screen as it is now at scale 2); the checks never need them.
    void Keep(const char* name) {
        const char* folder = std::getenv("VESK_STRING_SHOTS");
        if (!folder)
            return;
        std::filesystem::copy_file(session_.scratch / name, std::string(folder) + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
        std::string error;
        EXPECT_TRUE(System().Screenshot(std::string(folder) + "/now-x2-" + name, 2, &error))
            << error;
    }
    DesignerSession session_;
    DGN_STRING_EDITOR* editor_ = nullptr;
    UIW_WINDOW* owner_ = nullptr;
    UIW_STRING* field_ = nullptr;
};

constexpr std::uint16_t OK_BUTTON = 3;
constexpr std::uint16_t CANCEL_BUTTON = 4;
constexpr std::uint16_t HELP_BUTTON = 5;

TEST_F(StringEditorSession, F12ThenColumn4Row1ThenOkPutsAnAIntoTheField) {
    ASSERT_NE(editor_, nullptr);
    OpenField("BC");
    Run(ClickField() + "key F12\nwait-idle\nscreenshot opened.png\n");
    ASSERT_TRUE(EditorShown()) << "F12 in a string field opens the editor";
    EXPECT_EQ(session_.Windows().First(), editor_);
    EXPECT_EQ(editor_->Target(), field_);
    EXPECT_STREQ(editor_->TextField()->text, "BC");

    const host::Point cell = CellMiddle(0x41);
    Run("click " + At(cell) + "\nwait-idle\nscreenshot chosen.png\n");
    EXPECT_EQ(editor_->CurrentCode(), 0x41) << "column 4, row 1";
    EXPECT_STREQ(editor_->TextField()->text, "ABC") << "put in at the caret";

    // The chosen cell is drawn selected (white on blue), the others black on white.
    host::Framebuffer shot;
    std::string error;
    ASSERT_TRUE(host::ReadPng(session_.scratch / "chosen.png", &shot, &error)) << error;
    const host::Color chosen = shot.Pixel(cell.x - 6, cell.y - 4);
    const host::Color other = shot.Pixel(CellMiddle(0x42).x - 6, CellMiddle(0x42).y - 4);
    EXPECT_NE(chosen, other);
    EXPECT_LT(host::Red(chosen), 100) << "a dark (blue) cell";
    EXPECT_GT(host::Blue(chosen), 100);
    EXPECT_GT(host::Red(other), 200) << "a white cell";
    Keep("opened.png");
    Keep("chosen.png");

    ASSERT_EQ(_fileModified, 0);
    Run("click " + At(ButtonMiddle(OK_BUTTON)) + "\nwait-idle\nscreenshot closed.png\n");
    EXPECT_STREQ(field_->text, "ABC");
    EXPECT_TRUE(field_->state & ST_CHANGED);
    EXPECT_EQ(_fileModified, 1) << "OK marks the file changed";
    EXPECT_FALSE(EditorShown()) << "OK closes the editor";
    EXPECT_EQ(editor_->Target(), nullptr) << "and forgets the field";
}

TEST_F(StringEditorSession, AChosenCharacterGoesWhereThePersonWasTyping) {
    OpenField("BC");
    Run(ClickField() + "key F12\nwait-idle\n");
    ASSERT_TRUE(EditorShown());
    // Into the text field, to its end, a letter typed; then a character from the table.
    Run("click " + At(MiddleOf(System(), editor_->TextField()->systemHandle)) +
        "\nkey End\ntype \"D\"\nwait-idle\nclick " + At(CellMiddle(0x41)) + "\nwait-idle\n");
    EXPECT_STREQ(editor_->TextField()->text, "BCDA");
}

TEST_F(StringEditorSession, CancelLeavesTheFieldAsItWas) {
    OpenField("BC");
    Run(ClickField() + "key F12\nwait-idle\n");
    ASSERT_TRUE(EditorShown());
    Run("click " + At(CellMiddle(0x41)) + "\nwait-idle\nclick " + At(ButtonMiddle(CANCEL_BUTTON)) +
        "\nwait-idle\n");
    EXPECT_STREQ(field_->text, "BC");
    EXPECT_EQ(_fileModified, 0);
    EXPECT_FALSE(EditorShown());
}

TEST_F(StringEditorSession, OkAfterTheFieldsWindowWasClosedOnlyCloses) {
    OpenField("BC");
    Run(ClickField() + "key F12\nwait-idle\n");
    ASSERT_TRUE(EditorShown());
    ASSERT_EQ(editor_->Target(), field_);
    CloseField(); // the field and its window are deleted while the editor is open
    EXPECT_EQ(editor_->Target(), nullptr) << "the editor forgot the field when it went";
    session_.Windows().AddObject(editor_);
    session_.Settle();
    Run("click " + At(ButtonMiddle(OK_BUTTON)) + "\nwait-idle\n");
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(_fileModified, 0) << "no field, nothing changed";
}

TEST_F(StringEditorSession, ACodeTypedInTheCodeFieldIsChosenWhenTheFieldIsLeft) {
    OpenField("");
    Run(ClickField() + "key F12\nwait-idle\n");
    ASSERT_TRUE(EditorShown());
    // Text field, back to the table, back to the code field; 1ff keeps its low byte.
    Run("key Tab shift\nkey Tab shift\nwait-idle\nkey End\nkey Backspace\ntype \"1ff\"\n"
        "key Tab\nwait-idle\n");
    EXPECT_EQ(editor_->CurrentCode(), 0xff);
    EXPECT_EQ(editor_->Table()->Code(), 0xff);
    EXPECT_STREQ(editor_->CodeField()->text, "ff");
    // The Down key steps the code down, as the spin arrow does.
    Run("key Tab shift\nwait-idle\nkey Down\nwait-idle\n");
    EXPECT_EQ(editor_->CurrentCode(), 0xfe);
}

TEST_F(StringEditorSession, HelpShowsTheEditorsOwnHelpText) {
    OpenField("");
    Run(ClickField() + "key F12\nwait-idle\n");
    ASSERT_TRUE(EditorShown());
    Run("click " + At(ButtonMiddle(HELP_BUTTON)) + "\nwait-idle\nscreenshot help.png\n");
    auto* front = static_cast<UI_WINDOW_OBJECT*>(session_.Windows().First());
    ASSERT_NE(front, nullptr);
    EXPECT_NE(front, editor_) << "a help window in front";
    auto* help = dynamic_cast<UI_HELP_SYSTEM*>(front);
    ASSERT_NE(help, nullptr) << front->TypeName();
    EXPECT_EQ(help->TopicTitle(), "Editing a string") << "from p_string";
    EXPECT_NE(std::string(help->TopicText()).find("0x"), std::string::npos);
    Keep("help.png");
}

TEST_F(StringEditorSession, ShownWithoutAFieldItTakesTheFocusedFieldBehindIt) {
    OpenField("behind");
    Run(ClickField());
    editor_->Query(I_ACTIVATE_SERVICE, nullptr, 0); // as the tools menu shows a service
    session_.Settle();
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(editor_->Target(), field_);
    EXPECT_STREQ(editor_->TextField()->text, "behind");
}

TEST_F(StringEditorSession, TheDriverSwitchedOffLeavesF12Alone) {
    OpenField("BC");
    UI_EVENT_MANAGER& events = *session_.application->eventManager;
    EXPECT_EQ(events.DeviceState(STRING_DRIVER::DEVICE_TYPE, DEVICE_OFF), DEVICE_OFF);
    const int beeps = Beeps();
    Run(ClickField() + "key F12\nwait-idle\n");
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(Beeps(), beeps) << "the key went on as any other";
    EXPECT_EQ(events.DeviceState(STRING_DRIVER::DEVICE_TYPE, DEVICE_ON), DEVICE_ON);
    Run("key F12\nwait-idle\n");
    EXPECT_TRUE(EditorShown());
}

TEST_F(StringEditorSession, F12OverAnythingButAStringFieldBeepsAndOpensNothing) {
    const int beeps = Beeps();
    Run("key F12\nwait-idle\n");
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(Beeps(), beeps + 1);
}

TEST_F(StringEditorSession, TheEditorIsReachedByKeyboard) {
    OpenField("");
    Run(ClickField() + "key F12\nwait-idle\n");
    ASSERT_TRUE(EditorShown());
    // From the text field, Shift+Tab goes back to the table; the arrows move its cell, and
    // Space puts the character in.
    Run("key Tab shift\nwait-idle\nkey Right\nkey Right\nkey Right\nkey Right\nkey Down\n"
        "wait-idle\nscreenshot focus.png\nkey Space\nwait-idle\nscreenshot typed.png\n");
    Keep("focus.png");
    Keep("typed.png");
    // The focus shows: a white outline inside the blue cell while the table has it, none once
    // the text field has it again.
    const host::Color focused = PixelOf("focus.png", FocusPixel(0x41));
    const host::Color unfocused = PixelOf("typed.png", FocusPixel(0x41));
    EXPECT_GT(host::Red(focused), 200);
    EXPECT_LT(host::Red(unfocused), 100);
    EXPECT_GT(host::Blue(unfocused), 100);
    EXPECT_EQ(editor_->CurrentCode(), 0x41);
    EXPECT_STREQ(editor_->TextField()->text, "A");
}

} // namespace
