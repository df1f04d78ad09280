// A window opened from the keyboard (a menu item, F12) takes the keys at once: what the person
// types right after opening it lands in its current field, without a click into it; so does a
// window added with a current field (the one F12 is pressed in).
#include "designer_session.hpp"
#include "screen_points.hpp"

#include "controls/string.hpp"
#include "designer/files/storage_service.hpp"
#include "designer/intl/edit_string.hpp"
#include "designer/intl/string_editor.hpp"
#include "designer/messages/message_editor.hpp"

#include <string>

namespace {

class FocusNewWindow : public ::testing::Test {
protected:
    FocusNewWindow() { session_.Start(); }
    void Run(const std::string& script) {
        session_.Play(script);
        session_.application->RunEventLoop();
        session_.Settle();
    }
    static std::string TextOf(UI_WINDOW_OBJECT* object) {
        const char* text =
            object ? static_cast<const char*>(object->Query(Q_GET_TEXT, nullptr, 0)) : nullptr;
        return text ? text : "(none)";
    }
    DesignerSession session_;
};

TEST_F(FocusNewWindow, TheChooserOpenedFromAMenuItemTakesTheTypedName) {
    session_.Service(ID_MESSAGE_EDITOR)->Query(I_ACTIVATE_SERVICE, nullptr, 0);
    session_.Settle();
    Run("key T alt\nwait-idle\nkey O\nwait-idle\ntype \"ABC\"\nwait-idle\n");
    auto* storage = static_cast<DGN_STORAGE_SERVICE*>(
        session_.manager->FindService(DGN_STORAGE_SERVICE::_className));
    ASSERT_EQ(session_.Windows().First(), storage) << "the chooser is in front";
    std::uint16_t number = DGN_STORAGE_SERVICE::FIELD_NAME;
    EXPECT_EQ(TextOf(static_cast<UI_WINDOW_OBJECT*>(storage->Query(Q_FIND_NUMBER, &number, 0))),
              "ABC");
}

TEST_F(FocusNewWindow, TheStringEditorOpenedByF12TakesTheTypedText) {
    auto* owner = new UIW_WINDOW(2, 2, 40, 6);
    auto* field = new UIW_STRING(1, 1, 30, "BC", 40);
    owner->AddObject(field);
    owner->SetCurrent(field);
    session_.Windows().AddObject(owner);
    session_.Settle();
    auto* editor = static_cast<DGN_STRING_EDITOR*>(session_.Service(ID_STRING_EDITOR));
    Run("key F12\nwait-idle\nkey Home\ntype \"A\"\nwait-idle\n");

    ASSERT_EQ(session_.Windows().First(), editor);
    EXPECT_EQ(editor->TextField()->EditedText(), "ABC") << "typed without a click into it";
    session_.Windows().SubtractObject(owner);
    delete owner;
}

} // namespace
