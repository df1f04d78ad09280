// What the object editors' tour left, read back by `vesk dump`: the first button with the text,
// help context and flags its editor gave it, the string's right side attached one cell from the
// window's edge, and the three buttons aligned on their left edges, the others as they were placed.
#include "tour.hpp"

#include "controls/button.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

const nlohmann::json* Entry(const nlohmann::json& dump, const std::string& path) {
    for (const nlohmann::json& entry : dump["entries"])
        if (entry.value("path", "") == path)
            return &entry;
    return nullptr;
}

// The stored objects of the dumped window NAME (support objects included).
nlohmann::json WindowObjects(const nlohmann::json& dump, const std::string& name) {
    const nlohmann::json* entry = Entry(dump, "~UIW_WINDOW~" + name);
    return entry ? (*entry)["window"]["window"]["objects"] : nlohmann::json::array();
}

const nlohmann::json* Named(const nlohmann::json& objects, const std::string& name) {
    for (const nlohmann::json& object : objects)
        if (object.value("objectName", "") == name)
            return &object;
    return nullptr;
}

TEST(ObjectEditorTour, StoresTheEditedButtonTheAttachedStringAndTheAlignedButtons) {
    const TourRun& run = PlayTour("object-editor");
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    DesignerTempDir scratch;
    const RunResult dumped =
        RunProgram({VESK_TOOL, "dump", run.folder + "/object-editor.dat"}, scratch.path);
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    const nlohmann::json dump = nlohmann::json::parse(dumped.out);
    const nlohmann::json objects = WindowObjects(dump, "WINDOW_1");

    const nlohmann::json* ok = Named(objects, "FIELD_1");
    ASSERT_NE(ok, nullptr) << objects.dump(1);
    // The text as a button keeps it (its hot-key mark as the library writes it).
    const UIW_BUTTON reference(0, 0, 10, "&OK");
    EXPECT_EQ(ok->value("text", ""), reference.Text());
    // The help context the help editor made, by its number.
    const nlohmann::json* help = Entry(dump, "~UI_HELP~HELP_1");
    ASSERT_NE(help, nullptr);
    EXPECT_NE((*help)["objectID"], 0);
    EXPECT_EQ((*ok)["helpTopic"], (*help)["objectID"]);
    const int okFlags = ok->value("buttonFlags", 0);
    for (const int flag : {BF_DEFAULT, BF_SEND_MESSAGE, BF_NO_TOGGLE})
        EXPECT_TRUE(okFlags & flag) << flag;
    struct Placed {
        const char* name;
        int left; // the three buttons, aligned on the first one's left edge
    };
    for (const Placed& button :
         {Placed{"FIELD_1", 3}, Placed{"FIELD_2", 3}, Placed{"FIELD_3", 3}}) {
        const nlohmann::json* object = Named(objects, button.name);
        ASSERT_NE(object, nullptr) << button.name;
        EXPECT_EQ((*object)["region"][0], button.left) << button.name;
        if (object != ok) {
            EXPECT_EQ(object->value("text", ""), "button") << button.name;
            EXPECT_EQ((*object)["helpTopic"], 0) << button.name;
            EXPECT_FALSE(object->value("buttonFlags", 0) & (BF_DEFAULT | BF_SEND_MESSAGE))
                << button.name;
        }
    }
    // Placed one cell lower each: the alignment moved them across only.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ((*Named(objects, "FIELD_" + std::to_string(row + 1)))["region"][1], row);

    const nlohmann::json* string = Named(objects, "FIELD_4");
    ASSERT_NE(string, nullptr);
    const nlohmann::json* geometry = Named(objects, "NUMID_GEOMETRY");
    ASSERT_NE(geometry, nullptr) << "the string's attachment makes the window's manager";
    const nlohmann::json expected = {{"attachFlags", {"AT_RIGHT"}},
                                     {"class", "UI_ATTACHMENT"},
                                     {"offset", 1},
                                     {"referenceNumber", 0},
                                     {"targetNumber", (*string)["objectNumber"]}};
    EXPECT_EQ((*geometry)["constraints"], nlohmann::json::array({expected}));
}

} // namespace
