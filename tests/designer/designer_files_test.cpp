// The designer's own resource file "p_servic.vsk" as the build made it: every window, child
// number, name, event and message that the service manager and the exit confirmation look
// for is there, read back through the library as the designer reads it.
#include "designer_test_support.hpp"
#include "resource_file_fixture.hpp"

#include "designer/service/service_manager.hpp"
#include "designer/service/service_protocol.hpp"

#include "controls/button.hpp"
#include "controls/menus.hpp"
#include "controls/object_table.hpp"
#include "controls/text.hpp"
#include "framework/window.hpp"
#include "intl/format.hpp"
#include "intl/language.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Loads windows by name from the built file and looks up their children by name or number, mostly
// with the constants that DGN_SERVICE_MANAGER declares, so a rename on one side alone makes a test
// fail. Texts with arguments are run through the formatter itself, where a leftover '%' shows that
// a text wants more than it is given. The tests read through the fixture's storage_, whose current
// directory and error field carry over from one step to the next within a test.
const std::string SERVICE_FILE = std::string(VESK_DESIGNER_RESOURCES) + "/p_servic.vsk";

class ServiceFileTest : public ResourceFileTest {
protected:
    ServiceFileTest() : ResourceFileTest(SERVICE_FILE) {}

    // Whether `format` asks for more than `args`: the formatter writes a conversion it was
    // given no argument for as it is spelled, so a '%' is left over.
    static bool AsksForMore(const char* format, std::initializer_list<VSK_FORMAT_ARGUMENT> args) {
        // For example, "%d:%d" with one argument leaves the second "%d" in the result, and with
        // two leaves nothing. A literal '%' in the output would count as a missing argument too,
        // so this suits only texts without one.
        char text[1024];
        VSK_FormatText(text, sizeof text, format, args);
        return std::string(text).find('%') != std::string::npos;
    }
};

TEST_F(ServiceFileTest, TheManagersWindowHasAFileMenuAndAToolsItem) {
    // Checked first, so that a file that cannot be opened is reported by its path and not as a
    // missing window.
    ASSERT_EQ(storage_.error, 0) << SERVICE_FILE;
    auto window = Load("DGN_SERVICE_MANAGER");
    EXPECT_NE(Named(*window, DGN_SERVICE_MANAGER::FileMenuName()), nullptr);
    UI_WINDOW_OBJECT* tools = Named(*window, DGN_SERVICE_MANAGER::TOOLS_ITEM_NAME);
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->IsA(ID_PULL_DOWN_ITEM) || tools->IsA(ID_POP_UP_ITEM));
    // The file menu's commands: save, save as, and leaving.
    for (const auto& [name, event] :
         {std::pair{"SAVE", OPT_FILE_SAVE}, std::pair{"SAVE_AS", OPT_FILE_SAVE_AS},
          std::pair{"EXIT", EV_EXIT_REQUEST}}) {
        // A static_cast keeps a null pointer null, so the assertion below still catches a name
        // that is not there.
        auto* item = static_cast<UIW_BUTTON*>(Named(*window, name));
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->value, event) << name;
        EXPECT_TRUE(item->buttonFlags & BF_SEND_MESSAGE) << name;
    }
}

TEST_F(ServiceFileTest, TheExitQuestionHasItsTextAndItsThreeAnswers) {
    auto window = Load("SAVE_APPLICATION");
    UI_WINDOW_OBJECT* question = Child(*window, DGN_SERVICE_MANAGER::SAVE_APPLICATION_TEXT);
    ASSERT_NE(question, nullptr);
    const auto* format = static_cast<const char*>(question->Query(Q_GET_TEXT, nullptr, 0));
    ASSERT_NE(format, nullptr);
    char text[1024];
    VSK_FormatText(text, sizeof text, format, {"demo.dat"});
    // The two checks hold the count at one from both sides: a text without a conversion would not
    // show the name, and one with two would keep a '%'.
    EXPECT_NE(std::string(text).find("demo.dat"), std::string::npos) << "one %s: " << format;
    EXPECT_EQ(std::string(text).find('%'), std::string::npos) << "nothing but the one %s";
    // Counters rather than flags, so that a doubled button shows up as 2 and a missing one as 0.
    int answers[3] = {};
    // The walk follows the window's own children and does not go down into them, so a button
    // nested inside another object would not be counted.
    for (UI_WINDOW_OBJECT* object = window->First(); object;
         object = static_cast<UI_WINDOW_OBJECT*>(object->Next()))
        if (object->IsA(ID_BUTTON)) {
            auto* button = static_cast<UIW_BUTTON*>(object);
            EXPECT_TRUE(button->buttonFlags & BF_SEND_MESSAGE);
            answers[0] += button->value == DIALOG_YES;
            answers[1] += button->value == DIALOG_NO;
            answers[2] += button->value == DIALOG_CANCEL;
        }
    EXPECT_EQ(answers[0], 1) << "save";
    EXPECT_EQ(answers[1], 1) << "don't save";
    EXPECT_EQ(answers[2], 1) << "cancel";
}

TEST_F(ServiceFileTest, TheStatusWindowHasItsTextField) {
    auto window = Load("STATUS_WINDOW");
    UI_WINDOW_OBJECT* text = Child(*window, DGN_SERVICE_MANAGER::STATUS_TEXT);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->IsA(ID_TEXT));
    EXPECT_GE(static_cast<UIW_TEXT*>(text)->maxLength, 512) << "a status line holds 512";
}

TEST_F(ServiceFileTest, TheMessageTableHoldsEveryMessageTheDesignerAsksFor) {
    VSK_LANGUAGE table;
    ASSERT_EQ(table.LoadTable("p_servic~MSG_TABLE", &storage_, nullptr), 0);
    // Both ends are included, which makes eight messages. Only the time stamp may hold a '%'; in
    // another message it would be a conversion nobody expects.
    for (int number = 202; number <= 209; ++number) {
        const char* text = table.MessageText(static_cast<VSK_NUMBERID>(number));
        ASSERT_NE(text, nullptr) << number;
        EXPECT_GT(std::strlen(text), 0u) << number;
        if (number != DGN_SERVICE_MANAGER::MSG_TIME_STAMP) {
            EXPECT_EQ(std::string(text).find('%'), std::string::npos) << number;
        }
    }
    // The time stamp takes five integers and nothing else.
    const char* stamp = table.MessageText(DGN_SERVICE_MANAGER::MSG_TIME_STAMP);
    // Together these fix the number of conversions: five arguments leave nothing over, so there
    // are at most five, and four leave one over, so there are more than four.
    EXPECT_FALSE(AsksForMore(stamp, {1, 2, 3, 4, 5})) << stamp;
    EXPECT_TRUE(AsksForMore(stamp, {1, 2, 3, 4})) << stamp;
    // The display names of the tools menus, one per service.
    for (std::uint16_t id :
         {ID_SERVICE_MANAGER, ID_STORAGE_SERVICE, ID_DIRECTORY_SERVICE, ID_WINDOW_EDITOR,
          ID_IMAGE_EDITOR, ID_I18N_EDITOR, ID_HELP_EDITOR, ID_MESSAGE_EDITOR, ID_STRING_EDITOR})
        EXPECT_NE(table.MessageText(static_cast<VSK_NUMBERID>(id)), nullptr) << id;
}

TEST_F(ServiceFileTest, EveryWindowNamesAHelpContextTheFileHolds) {
    for (const char* name : {"DGN_SERVICE_MANAGER", "SAVE_APPLICATION", "STATUS_WINDOW"}) {
        auto window = Load(name);
        ASSERT_NE(window->helpTopic, 0) << name;
        // The help contexts are looked up with "~UI_HELP" as the current directory; the storage
        // goes back to "~" below, before the next window is loaded.
        storage_.ChangeDirectory("~UI_HELP");
        EXPECT_NE(storage_.FirstObjectWithID(static_cast<std::uint16_t>(window->helpTopic)),
                  nullptr)
            << name;
        // The same storage serves the next pass, so an error left by this lookup must not be taken
        // for one of the next load.
        storage_.error = 0;
        storage_.ChangeDirectory("~");
    }
}

} // namespace
