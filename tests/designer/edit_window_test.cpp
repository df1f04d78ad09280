// The edit window's commands against a stand-in window editor: placing, grouping, cut and
// paste between windows, the numbers pasted objects take, and undo back to the opened bytes.
#include "designer/window/designer_tables.hpp"
#include "designer/window/edit_classes.hpp"
#include "designer/window/edit_mouse.hpp"
#include "designer/window/edit_window.hpp"
#include "designer/window/move_size_rules.hpp"
#include "designer/window/object_numbering.hpp"

#include "service_screen.hpp"
#include "stand_in_window_editor.hpp"

#include "designer/service/service_manager.hpp"
#include "storage/check.hpp"
#include "storage/object.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

class EditWindowTest : public ServiceScreenTest {
protected:
    EditWindowTest() {
        services_ = new DGN_SERVICE_MANAGER;
        editor_ = new STAND_IN_WINDOW_EDITOR;
        editor_->advancedFlags |= DGN_SERVICE_MANAGER::AF_HIDDEN_AT_START;
        services_->AddObject(editor_);
    }
    ~EditWindowTest() override {
        windows_.clear();
        delete services_;
    }

    DGN_WINDOW* NewWindow() {
        windows_.push_back(std::make_unique<DGN_WINDOW>(0, 0, 40, 10));
        return windows_.back().get();
    }

    // Places an object of `className` at cell (column, line) of `window`, as a press on the
    // window's free area with the tool chosen does: the press selects the window, and the
    // object lands in it.
    UI_WINDOW_OBJECT* Place(DGN_WINDOW* window, const char* className, int column, int line) {
        window->HandleEvent(UI_EVENT(DGN_SELECT_OBJECT, 0, window));
        editor_->tool = className;
        UI_EVENT press(DGN_PLACE_OBJECT, DGN_PLACE_BUTTON1);
        press.point = {column * display_.cellWidth, line * display_.cellHeight};
        window->HandleEvent(press);
        return window->SelectedObject();
    }

    std::vector<std::uint8_t> StoredBytes(DGN_WINDOW* window) {
        const std::string file = dir_ / (std::string(window->objectName) + "-bytes.dat");
        VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        EXPECT_EQ(window->Store(window->objectName, &storage), 0);
        return ObjectBytes(storage, std::string(UI_WINDOW_DIRECTORY) + "~" + window->objectName);
    }

    DGN_SERVICE_MANAGER* services_ = nullptr;
    STAND_IN_WINDOW_EDITOR* editor_ = nullptr;
    std::vector<std::unique_ptr<DGN_WINDOW>> windows_;
};

// How often each number occurs in the window's tree (its own, its next free number, aside).
std::map<std::uint16_t, int> NumberCounts(DGN_WINDOW* window) {
    std::map<std::uint16_t, int> counts;
    DGN_ForEachNumberedObject(window, [&](UI_WINDOW_OBJECT& object) {
        if (&object != window && object.objectNumber)
            ++counts[object.objectNumber];
    });
    return counts;
}

TEST_F(EditWindowTest, PlacedObjectsTakeTheWindowsNextNumbers) {
    DGN_WINDOW* window = NewWindow();
    UI_WINDOW_OBJECT* first = Place(window, "UIW_STRING", 2, 1);
    ASSERT_NE(first, window);
    EXPECT_EQ(first->objectNumber, 1);
    EXPECT_STREQ(first->objectName, "FIELD_1");
    EXPECT_EQ(window->objectNumber, 2);
    EXPECT_EQ(first->storedRegion.left, 2);
    EXPECT_EQ(first->storedRegion.top, 1);
    EXPECT_TRUE(first->state & ST_EDIT_MODE);
}

TEST_F(EditWindowTest, BandTwoFieldsCutAndPasteIntoASecondWindow) {
    DGN_WINDOW* source = NewWindow();
    Place(source, "UIW_STRING", 1, 1);
    Place(source, "UIW_STRING", 1, 3);
    UI_WINDOW_OBJECT* stays = Place(source, "UIW_BUTTON", 1, 6);
    ASSERT_TRUE(source->GroupBand({0, 0, 30, 3}));
    EXPECT_EQ(source->SelectedObject(), source->EditGroup());
    ASSERT_EQ(source->HandleEvent(UI_EVENT(OPT_EDIT_FIRST + 0)), OPT_EDIT_FIRST + 0);
    EXPECT_EQ(source->Count(), 1);
    EXPECT_EQ(source->First(), stays);

    DGN_WINDOW* target = NewWindow();
    Place(target, "UIW_STRING", 0, 0);
    ASSERT_EQ(target->HandleEvent(UI_EVENT(OPT_EDIT_FIRST + 2)), OPT_EDIT_FIRST + 2);
    EXPECT_EQ(target->SelectedObject(), target->EditGroup());
    for (const auto& [number, count] : NumberCounts(target)) {
        EXPECT_EQ(count, 1) << number;
        EXPECT_LT(number, DGN_FIRST_FIXED_NUMBER);
    }
    EXPECT_EQ(NumberCounts(target).size(), 3u);

    const std::string file = dir_ / "pasted.dat";
    {
        VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        ASSERT_EQ(source->Store("SOURCE", &storage), 0);
        ASSERT_EQ(target->Store("TARGET", &storage), 0);
        ASSERT_EQ(storage.Save(0), 0);
    }
    std::vector<std::string> problems;
    EXPECT_EQ(VSK_CheckStorageFile(file.c_str(), &problems), 0);
    EXPECT_TRUE(problems.empty());
    // The stored target holds the pasted fields at their places and no group.
    VSK_STORAGE_READ_ONLY stored(file.c_str());
    DGN_WINDOW reloaded("TARGET", &stored);
    EXPECT_EQ(reloaded.Count(), 3);
    for (UI_WINDOW_OBJECT* client = reloaded.First(); client;
         client = static_cast<UI_WINDOW_OBJECT*>(client->Next()))
        EXPECT_NE(client->classNumber, ID_EDIT_GROUP);
}

TEST_F(EditWindowTest, PastedNumbersStopBelowTheFixedNumbers) {
    DGN_WINDOW* window = NewWindow();
    Place(window, "UIW_STRING", 0, 0);
    window->HandleEvent(UI_EVENT(OPT_EDIT_FIRST + 1)); // copy the string
    window->objectNumber = DGN_LAST_FREE_NUMBER;
    window->HandleEvent(UI_EVENT(DGN_SELECT_OBJECT, 0, window));
    window->HandleEvent(UI_EVENT(OPT_EDIT_FIRST + 2));
    EXPECT_EQ(window->SelectedObject()->objectNumber, DGN_LAST_FREE_NUMBER);
    window->HandleEvent(UI_EVENT(DGN_SELECT_OBJECT, 0, window));
    window->HandleEvent(UI_EVENT(OPT_EDIT_FIRST + 2));
    EXPECT_EQ(window->SelectedObject()->objectNumber, 2);
    for (const auto& [number, count] : NumberCounts(window))
        EXPECT_LT(number, DGN_FIRST_FIXED_NUMBER);
}

TEST_F(EditWindowTest, DeleteResetsTheSelection) {
    DGN_WINDOW* window = NewWindow();
    UI_WINDOW_OBJECT* string = Place(window, "UIW_STRING", 0, 0);
    ASSERT_EQ(window->SelectedObject(), string);
    ASSERT_EQ(window->HandleEvent(UI_EVENT(OPT_EDIT_FIRST + 3)), OPT_EDIT_FIRST + 3);
    EXPECT_EQ(window->SelectedObject(), window);
    EXPECT_EQ(window->Count(), 0);
    // The window itself cannot be deleted.
    EXPECT_EQ(window->HandleEvent(UI_EVENT(OPT_EDIT_FIRST + 3)), -1);
}

TEST_F(EditWindowTest, UndoGivesTheOpenedBytesAndRedoTheEditedOnes) {
    DGN_WINDOW* window = NewWindow();
    const std::vector<std::uint8_t> opened = StoredBytes(window);
    Place(window, "UIW_STRING", 1, 1);
    Place(window, "UIW_BUTTON", 1, 3);
    window->HandleEvent(UI_EVENT(OPT_EDIT_SELECT_ALL));
    window->HandleEvent(UI_EVENT(OPT_EDIT_FIRST + 0));
    Place(window, "UIW_PROMPT", 2, 2);
    const std::vector<std::uint8_t> edited = StoredBytes(window);
    ASSERT_NE(edited, opened);
    int undone = 0;
    while (window->History().CanUndo()) {
        ASSERT_EQ(window->HandleEvent(UI_EVENT(OPT_EDIT_UNDO)), OPT_EDIT_UNDO);
        ++undone;
    }
    EXPECT_GE(undone, 4);
    EXPECT_EQ(StoredBytes(window), opened);
    EXPECT_EQ(window->HandleEvent(UI_EVENT(OPT_EDIT_UNDO)), -1);
    while (window->History().CanRedo())
        ASSERT_EQ(window->HandleEvent(UI_EVENT(OPT_EDIT_REDO)), OPT_EDIT_REDO);
    EXPECT_EQ(StoredBytes(window), edited);
}

// ---- edit-mode objects

TEST_F(EditWindowTest, ATableRecordTakesTheScrollBarsItsListNames) {
    // The palette's bars are library scroll bars (1005) once made; the record's list names
    // them as 3000 and 3001.
    auto* plainRecord = new DGN_TABLE_RECORD(20, 1);
    std::unique_ptr<UI_WINDOW_OBJECT> record(plainRecord);
    for (std::int16_t bar : {DGN_ID_HZ_SCROLL_BAR, DGN_ID_VT_SCROLL_BAR}) {
        UI_WINDOW_OBJECT* made = DGN_NewDefaultObject(bar);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->classNumber, ID_SCROLL_BAR);
        EXPECT_NE(record->HandleEvent(UI_EVENT(EV_ADD_OBJECT, 0, made)), -1) << bar;
    }
    EXPECT_EQ(plainRecord->Count(), 2);
}

TEST_F(EditWindowTest, ContainersRefuseWhatTheirListsDoNotName) {
    std::unique_ptr<UI_WINDOW_OBJECT> toolBar(DGN_NewDefaultObject(ID_TOOL_BAR));
    UI_WINDOW_OBJECT* text = DGN_NewDefaultObject(ID_TEXT);
    EXPECT_EQ(toolBar->HandleEvent(UI_EVENT(EV_ADD_OBJECT, 0, text)), -1);
    EXPECT_EQ(text->parentObject, nullptr);
    delete text;
    std::unique_ptr<UI_WINDOW_OBJECT> group(DGN_NewDefaultObject(ID_GROUP));
    UI_WINDOW_OBJECT* inGroup = DGN_NewDefaultObject(ID_TEXT);
    EXPECT_NE(group->HandleEvent(UI_EVENT(EV_ADD_OBJECT, 0, inGroup)), -1);
    EXPECT_EQ(inGroup->storedRegion.top, 1); // below the caption line
}

} // namespace
