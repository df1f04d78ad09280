// The window editor's part of "p_window.vsk" as the build made it: the control window with
// every child the editor finds by number or name, the test run's window with its end button,
// the messages the editor shows with the arguments it passes, a display name and a palette
// picture for every class, and the help contexts its windows name.
#include "designer_test_support.hpp"
#include "resource_file_fixture.hpp"

#include "controls/button.hpp"
#include "controls/object_table.hpp"
#include "designer/service/service_protocol.hpp"
#include "designer/window/designer_tables.hpp"
#include "designer/window/object_numbering.hpp"
#include "designer/window_editor/window_editor.hpp"
#include "framework/window.hpp"
#include "image/image.hpp"
#include "intl/format.hpp"
#include "intl/language.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

// Opens the built resource file and checks it against the constants and tables compiled into the
// editor. The two sides meet only through numbers and names, so a renumbered field, a dropped
// message or a missing picture would compile and show up only at run time. The fixture holds the
// open storage, from which the tests load windows, message tables and bitmaps. Lookups share that
// storage's current directory and error state, so a helper that changes either has to put it back.
const std::string WINDOW_FILE = std::string(VESK_DESIGNER_RESOURCES) + "/p_window.vsk";

class WindowEditorFileTest : public ResourceFileTest {
protected:
    WindowEditorFileTest() : ResourceFileTest(WINDOW_FILE) {}

    // The help context `number` exists.
    bool HasHelp(std::int16_t number) {
        // The lookup works in the current directory, so this enters the help directory and returns
        // to the root afterwards; later loads depend on that.
        storage_.ChangeDirectory("~UI_HELP");
        const bool found = storage_.FirstObjectWithID(static_cast<std::uint16_t>(number));
        // A number that isn't found is an answer here, so the error is cleared before it can
        // affect the next use of the storage.
        storage_.error = 0;
        storage_.ChangeDirectory("~");
        return found;
    }
};

using EDITOR = DGN_WINDOW_EDITOR;

TEST_F(WindowEditorFileTest, TheControlWindowHoldsTheFieldsAndMenuItemsTheEditorUses) {
    ASSERT_EQ(storage_.error, 0) << WINDOW_FILE;
    auto window = Load(EDITOR::CONTROL_WINDOW);
    EXPECT_EQ(window->objectNumber, ID_WINDOW_EDITOR);
    EXPECT_TRUE(HasHelp(window->helpTopic));
    for (std::uint16_t field : {EDITOR::FIELD_CLASS, EDITOR::FIELD_NAME, EDITOR::FIELD_POSITION,
                                EDITOR::FIELD_SIZE, EDITOR::FIELD_TOOL}) {
        UI_WINDOW_OBJECT* child = Child(*window, field);
        // Stops here on a missing field, since the next line calls through the pointer.
        ASSERT_NE(child, nullptr) << field;
        EXPECT_TRUE(child->IsA(ID_STRING)) << field << ": read and written as text";
    }
    // The items whose selectability follows the editing state, each sending its command.
    const std::pair<std::uint16_t, EVENT_TYPE> items[] = {
        {EDITOR::ITEM_EDIT_OBJECT, 6204}, {EDITOR::ITEM_CUT, 6200},
        {EDITOR::ITEM_PASTE, 6202},       {EDITOR::ITEM_COPY, 6201},
        {EDITOR::ITEM_STORE, 6302},       {EDITOR::ITEM_STORE_AS, 6303},
        {EDITOR::ITEM_TEST, 6306},        {EDITOR::ITEM_CLOSE, 6307},
        {EDITOR::ITEM_CLOSE_ALL, 6308},
    };
    for (const auto& [number, command] : items) {
        // The cast leaves a null pointer null, so the assertion below still catches a missing
        // item.
        auto* item = static_cast<UIW_BUTTON*>(Child(*window, number));
        ASSERT_NE(item, nullptr) << number;
        EXPECT_TRUE(item->IsA(ID_POP_UP_ITEM)) << number;
        EXPECT_EQ(item->value, command) << number;
        // The value alone isn't enough: without this flag the item would not send it as a command.
        EXPECT_TRUE(item->buttonFlags & BF_SEND_MESSAGE) << number;
    }
    // TOOLS is looked up by name, not by number, so renaming it in the resource breaks the lookup.
    // The const_cast only satisfies Query's parameter type.
    EXPECT_NE(window->Query(Q_FIND_NAME, const_cast<char*>("TOOLS"), 0), nullptr);
}

TEST_F(WindowEditorFileTest, NoTwoItemsOfAMenuShareAHotKeyAndEveryItemIsSelectableAsStored) {
    auto window = Load(EDITOR::CONTROL_WINDOW);
    // The items the editor greys itself.
    const std::set<std::uint16_t> greyed = {
        EDITOR::ITEM_EDIT_OBJECT, EDITOR::ITEM_CUT,   EDITOR::ITEM_PASTE,
        EDITOR::ITEM_COPY,        EDITOR::ITEM_STORE, EDITOR::ITEM_STORE_AS,
        EDITOR::ITEM_TEST,        EDITOR::ITEM_CLOSE, EDITOR::ITEM_CLOSE_ALL};
    // Keys are grouped by parent, so the same letter may appear in two different menus but not
    // twice in one.
    std::map<const UI_WINDOW_OBJECT*, std::map<char, std::string>> keys;
    DGN_ForEachNumberedObject(window.get(), [&](UI_WINDOW_OBJECT& object) {
        // Pull-down items sit on the bar and pop-up items in the menus; other objects carry no hot
        // key to compare.
        if (!object.IsA(ID_POP_UP_ITEM) && !object.IsA(ID_PULL_DOWN_ITEM))
            return;
        const auto& item = static_cast<const UIW_BUTTON&>(object);
        const std::string text = item.Text();
        if (text.empty())
            return; // a separator
        // An item the editor doesn't grey itself would stay unselectable if it were stored that
        // way. The greyed ones may be stored in either state.
        EXPECT_TRUE(greyed.count(object.objectNumber) || !(object.flags & OF_NON_SELECTABLE))
            << text;
        const std::size_t marker = text.find_first_of("&~");
        // Inside the lambda a failed assertion leaves only this call, so the walk goes on and
        // reports the other items too.
        ASSERT_NE(marker, std::string::npos) << text << ": no hot key";
        // Both "&Open" and "~open" give 'O', so keys that differ only in case count as the same.
        // The cast to unsigned char keeps toupper defined for characters above 127.
        const char key =
            static_cast<char>(std::toupper(static_cast<unsigned char>(text[marker + 1])));
        // emplace doesn't replace an existing entry, so on a clash `place` still holds the item
        // that took the key first and the message can name both.
        auto [place, fresh] = keys[object.parentObject].emplace(key, text);
        EXPECT_TRUE(fresh) << text << " and " << place->second << " share " << key;
    });
    // Guards against a walk that finds no items, which would pass every check above. A parent gets
    // an entry only through an item with a hot key.
    EXPECT_GE(keys.size(), 6u) << "the bar and its five menus";
}

TEST_F(WindowEditorFileTest, TheTestRunWindowEndsTheRun) {
    auto window = Load(EDITOR::TEST_WINDOW);
    EXPECT_TRUE(HasHelp(window->helpTopic));
    // Only the window's direct children are searched. A button counts if it both holds E_TEST_RUN
    // and has the flag that sends it.
    bool ends = false;
    for (auto* child = static_cast<UI_WINDOW_OBJECT*>(window->First()); child;
         child = static_cast<UI_WINDOW_OBJECT*>(child->Next()))
        if (child->IsA(ID_BUTTON) && static_cast<UIW_BUTTON*>(child)->value == EDITOR::E_TEST_RUN)
            ends = (static_cast<UIW_BUTTON*>(child)->buttonFlags & BF_SEND_MESSAGE) != 0;
    EXPECT_TRUE(ends) << "a button sends 6306";
}

TEST_F(WindowEditorFileTest, EveryMessageTakesTheArgumentsItIsGiven) {
    VSK_LANGUAGE messages;
    messages.LoadTable("p_window~MSG_TABLE", &storage_, nullptr);
    struct Case {
        int number;
        // The arrays behind these lists live as long as `cases`, because the lists are initialised
        // in place with it. Assigning a braced list to a Case later would leave it pointing at a
        // dead array.
        std::initializer_list<VSK_FORMAT_ARGUMENT> arguments;
    };
    // Each row repeats the arguments the editor passes with that message, so a change to a call in
    // the editor needs the same change here.
    const Case cases[] = {
        {EDITOR::MSG_SERVICE_NAME, {}},
        {EDITOR::MSG_PIXELS, {}},
        {EDITOR::MSG_MINICELLS, {}},
        {EDITOR::MSG_CELLS, {}},
        {EDITOR::MSG_NO_TEST_FILE, {}},
        {EDITOR::MSG_SAVE_TITLE, {}},
        {EDITOR::MSG_SAVE_QUESTION, {"a.dat"}},
        {EDITOR::MSG_LOAD_FAILED, {"W"}},
        {EDITOR::MSG_BAD_NAME, {"1x"}},
        {EDITOR::MSG_IMPORT_OPEN, {"a.dat"}},
        {EDITOR::MSG_IMPORT_FAILED, {"a.dat"}},
        {EDITOR::MSG_STORE_FAILED, {"W", 9}},
    };
    for (const Case& c : cases) {
        const char* format = messages.MessageText(static_cast<VSK_NUMBERID>(c.number));
        ASSERT_NE(format, nullptr) << c.number;
        EXPECT_NE(*format, '\0') << c.number;
        char text[1024];
        VSK_FormatText(text, sizeof text, format, c.arguments);
        // A '%' left after formatting is a placeholder that got no matching argument, such as a
        // second one in a message given only "W".
        EXPECT_EQ(std::string(text).find('%'), std::string::npos) << c.number << ": " << format;
    }
}

TEST_F(WindowEditorFileTest, EveryClassHasANameAndEveryPaletteClassAPicture) {
    VSK_LANGUAGE names;
    names.LoadTable("p_window~OBJ_TABLE", &storage_, nullptr);
    // The table has no count; the row with ID_END closes it and is not itself checked.
    for (const DGN_CLASS_ENTRY* row = DGN_ClassTable(); row->classID != ID_END; ++row) {
        const char* name = names.MessageText(static_cast<VSK_NUMBERID>(row->classID));
        // The class ID doubles as the message number in OBJ_TABLE, so a new class needs a message
        // under its own ID.
        EXPECT_TRUE(name && *name) << row->className;
        if (!row->onPalette)
            continue;
        // The class name is passed as the button's bitmap name, so the picture must be stored
        // under exactly that name.
        UIW_BUTTON button(0, 0, 1, "", 0, OF_NO_FLAGS, nullptr, 0, row->className);
        // Stops before the bitmap data is read if no picture was loaded.
        ASSERT_TRUE(button.LoadBitmap(&storage_)) << row->className;
        EXPECT_EQ(button.bitmapWidth, 16) << row->className;
        EXPECT_EQ(button.bitmapHeight, 16) << row->className;
        // A picture, not a blank: at least two colours among its cells.
        int first = button.bitmapData[0], differing = 0;
        for (int i = 0; i < 16 * 16; ++i)
            differing += button.bitmapData[i] != first;
        // Of the 256 cells more than 16 must differ from the first one. A single full row in
        // another colour gives exactly 16 and still fails.
        EXPECT_GT(differing, 16) << row->className;
    }
}

} // namespace
