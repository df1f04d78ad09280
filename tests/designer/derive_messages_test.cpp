// What the window editor's resource file must hold for the derived classes, the preferences and
// the difference file: a message for every refusal, the preferences window with each field the
// code reads of the kind it reads, and the help contexts its objects name.
#include "designer/window_editor/derive_messages.hpp"

#include "controls/controls.hpp"
#include "controls/object_table.hpp"
#include "storage/object.hpp"

#include "designer_test_support.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

// The file is opened at the first call and then shared by the tests of one run, with its current
// directory and its error. The tests therefore name their windows by full paths from "~".
VSK_STORAGE_READ_ONLY& OwnFile() {
    static VSK_STORAGE_READ_ONLY file(VESK_DESIGNER_RESOURCES "/p_window.vsk");
    return file;
}

} // namespace

TEST(DeriveMessages, EveryRefusalHasItsMessage) {
    ASSERT_EQ(OwnFile().error, 0);
    using dgn_derive_messages::Text;
    for (DGN_PREFERENCE_FAULT fault :
         {DGN_PREFERENCE_FAULT::BACKUPS, DGN_PREFERENCE_FAULT::EXTENSION,
          DGN_PREFERENCE_FAULT::MINI_SCALE})
        EXPECT_FALSE(Text(&OwnFile(), fault).empty()) << static_cast<int>(fault);
    // The loop walks the enumeration by value, so it covers a new fault as long as that lies
    // between these two ends and the values have no gaps.
    for (int fault = static_cast<int>(DGN_DELTA_FAULT::OWN_FILE);
         fault <= static_cast<int>(DGN_DELTA_FAULT::CANNOT_SAVE); ++fault) {
        DGN_DELTA_RESULT result;
        result.fault = static_cast<DGN_DELTA_FAULT>(fault);
        result.name = "MAIN";
        const std::string text = Text(&OwnFile(), result);
        // A refusal about a difference file has to name the window it concerns, so a text that is
        // merely not empty is not enough.
        EXPECT_NE(text.find("MAIN"), std::string::npos) << fault << ": " << text;
    }
    for (int fault = static_cast<int>(DGN_DERIVE_FAULT::NUMBER_OUT_OF_RANGE);
         fault <= static_cast<int>(DGN_DERIVE_FAULT::TABLE_TOO_LONG); ++fault) {
        DGN_DERIVE_REFUSAL refusal;
        refusal.fault = static_cast<DGN_DERIVE_FAULT>(fault);
        // The fields are all filled, since the messages differ in which of them they show. A '%'
        // left in the text then means a placeholder that was not replaced.
        refusal.derivedNumber = 3531;
        refusal.name = "MY_BUTTON";
        refusal.reason = "it is a keyword";
        const std::string text = Text(&OwnFile(), refusal);
        EXPECT_FALSE(text.empty()) << fault;
        EXPECT_EQ(text.find('%'), std::string::npos) << fault << ": " << text;
    }
    // The loop proves that no placeholder is left; these two prove that the number and the reason
    // really arrive in the text.
    DGN_DERIVE_REFUSAL range{DGN_DERIVE_FAULT::NUMBER_OUT_OF_RANGE, 3531, "X", ""};
    EXPECT_NE(Text(&OwnFile(), range).find("3531"), std::string::npos);
    DGN_DERIVE_REFUSAL bad{DGN_DERIVE_FAULT::BAD_NAME, 0, "int", "it is a keyword"};
    EXPECT_NE(Text(&OwnFile(), bad).find("it is a keyword"), std::string::npos);
}

TEST(DeriveMessages, ThePreferencesWindowHoldsTheFieldsTheCodeReads) {
    ASSERT_EQ(OwnFile().error, 0);
    // Read with the library's own object table, so the window has to load without the designer's
    // classes.
    UIW_WINDOW window("~UIW_WINDOW~DGN_WINDOW_PREFERENCES", &OwnFile(), nullptr,
                      VSK_LibraryObjectTable(), nullptr);
    ASSERT_FALSE(window.state & ST_READ_ERROR) << window.ReadErrorText();
    struct Field {
        std::uint16_t number;
        const char* className;
    };
    const Field fields[] = {
        {48, UIW_INTEGER::_className}, {50, UIW_STRING::_className},  {51, UIW_BUTTON::_className},
        {52, UIW_BUTTON::_className},  {55, UIW_INTEGER::_className}, {57, UIW_INTEGER::_className},
        {59, UIW_INTEGER::_className}, {61, UIW_INTEGER::_className}, {64, UIW_STRING::_className},
        {68, UIW_STRING::_className},
    };
    // A set, because objects may share a help context; the window's own is checked with them.
    std::set<int> helpContexts = {window.helpTopic};
    for (const Field& field : fields) {
        // The query takes the address of a number it could write to, so it gets a copy of the
        // constant field.
        std::uint16_t number = field.number;
        auto* object = static_cast<UI_WINDOW_OBJECT*>(window.Query(Q_FIND_NUMBER, &number, 0));
        ASSERT_NE(object, nullptr) << field.number;
        EXPECT_STREQ(object->TypeName(), field.className) << field.number;
        helpContexts.insert(object->helpTopic);
    }
    // The buttons send the events the window answers.
    std::set<std::int32_t> sent;
    // This walks the window's direct children; a button inside a group would not be met here.
    for (UI_WINDOW_OBJECT* object = window.First(); object;
         object = static_cast<UI_WINDOW_OBJECT*>(object->Next()))
        if (object->IsA(ID_BUTTON) &&
            (static_cast<UIW_BUTTON*>(object)->buttonFlags & BF_SEND_MESSAGE))
            sent.insert(static_cast<UIW_BUTTON*>(object)->value);
    // Compared as a whole set: an event that no button sends fails, and so does a button that
    // sends one not listed. Two buttons with the same event count once.
    EXPECT_EQ(sent, (std::set<std::int32_t>{6000, 6001, 6002, 6101, 6104}));
    // The lookup by number below takes no path, so the help directory has to be the current one
    // first.
    ASSERT_EQ(OwnFile().ChangeDirectory("~UI_HELP"), 0);
    for (int context : helpContexts) {
        SCOPED_TRACE(context);
        EXPECT_GE(context, 200);
        EXPECT_LE(context, 299);
        EXPECT_NE(OwnFile().FirstObjectWithID(static_cast<std::uint16_t>(context)), nullptr);
    }
}
