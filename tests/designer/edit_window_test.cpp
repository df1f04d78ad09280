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

#include "designer/objects/object_editor.hpp"
#include "designer/service/service_manager.hpp"
#include "framework/geometry.hpp"
#include "framework/host_event.hpp"
#include "host/script.hpp"
#include "host/script_player.hpp"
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
        // The flag is set before AddObject(), so the editor already carries it when the service
        // manager receives it.
        editor_->advancedFlags |= DGN_SERVICE_MANAGER::AF_HIDDEN_AT_START;
        services_->AddObject(editor_);
    }
    // The windows have to go first. Members are destroyed after this body has run, so without the
    // clear() the windows in windows_ would outlive the service manager and be torn down with it
    // already gone.
    ~EditWindowTest() override {
        windows_.clear();
        delete services_;
    }

    // The returned pointer is borrowed: windows_ owns the window. Later calls may make the vector
    // grow, but that moves the unique_ptrs and not the windows, so pointers handed out earlier
    // stay valid until windows_ is cleared.
    DGN_WINDOW* NewWindow() {
        windows_.push_back(std::make_unique<DGN_WINDOW>(0, 0, 40, 10));
        return windows_.back().get();
    }

    // Places an object of `className` at cell (column, line) of `window`, as a press on the
    // window's free area with the tool chosen does: the press selects the window, and the
    // object lands in it.
    UI_WINDOW_OBJECT* Place(DGN_WINDOW* window, const char* className, int column, int line) {
        // Selecting the window first also gives the return value its meaning. If nothing gets
        // placed, SelectedObject() is still the window, which is why callers compare the result
        // with the window before they use it as a new object.
        window->HandleEvent(UI_EVENT(DGN_SELECT_OBJECT, 0, window));
        editor_->tool = className;
        UI_EVENT press(DGN_PLACE_OBJECT, DGN_PLACE_BUTTON1);
        // Cells become pixels here, counted from the top left of the client area: column 2 with
        // cells 8 pixels wide gives x = 16.
        press.point = {column * display_.cellWidth, line * display_.cellHeight};
        // On the screen the press comes as a screen point.
        if (window->systemHandle) {
            // HostPointToScreen() is given y counted from the bottom of the host window, so the
            // line is turned over. In a window 160 pixels high, y = 32 from the top becomes 160 -
            // 1 - 32 = 127. A window without a system handle skips this and keeps the client
            // point.
            const host::Size size = system_.QuerySize(window->systemHandle);
            press.point = HostPointToScreen(window->systemHandle,
                                            {press.point.x, size.height - 1 - press.point.y});
        }
        window->HandleEvent(press);
        return window->SelectedObject();
    }

    // Returns the window's stored record as a snapshot that can be compared across edits. The
    // window is stored under its own name into a scratch file, and the bytes are read back while
    // that storage is still open. Comparing bytes instead of objects lets the undo tests work
    // without trusting object pointers.
    std::vector<std::uint8_t> StoredBytes(DGN_WINDOW* window) {
        const std::string file = dir_ / (std::string(window->objectName) + "-bytes.dat");
        VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        EXPECT_EQ(window->Store(window->objectName, &storage), 0);
        return ObjectBytes(storage, std::string(UI_WINDOW_DIRECTORY) + "~" + window->objectName);
    }

    // Owned by the fixture and deleted in the destructor, after the windows.
    DGN_SERVICE_MANAGER* services_ = nullptr;
    // Handed to services_, so it is not deleted separately. Tests steer it through `tool`, the
    // class name to place, and `numberFrom`, the window that numbers a new object before it lands.
    STAND_IN_WINDOW_EDITOR* editor_ = nullptr;
    std::vector<std::unique_ptr<DGN_WINDOW>> windows_;
};

// How often each number occurs in the window's tree (its own, its next free number, aside).
std::map<std::uint16_t, int> NumberCounts(DGN_WINDOW* window) {
    std::map<std::uint16_t, int> counts;
    DGN_ForEachNumberedObject(window, [&](UI_WINDOW_OBJECT& object) {
        // The window is skipped because its objectNumber is a counter and not an identity: after
        // one placement it holds 2 while the placed object holds 1. Zero is skipped because
        // unnumbered objects, such as the edit group, would otherwise be counted as sharing a
        // number.
        if (&object != window && object.objectNumber)
            ++counts[object.objectNumber];
    });
    return counts;
}

// A fresh window's counter starts at 1. The placed string takes that value, its name is built from
// the same number, and the counter moves on to 2. The stored region is in cells, so it repeats the
// column and line given to Place().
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

// Follows two strings through a band, a cut, a paste into another window, a store and a reload.
// The second window already has an object numbered 1, so the pasted strings, which were 1 and 2 in
// the source, cannot both keep their numbers.
TEST_F(EditWindowTest, BandTwoFieldsCutAndPasteIntoASecondWindow) {
    DGN_WINDOW* source = NewWindow();
    Place(source, "UIW_STRING", 1, 1);
    Place(source, "UIW_STRING", 1, 3);
    UI_WINDOW_OBJECT* stays = Place(source, "UIW_BUTTON", 1, 6);
    ASSERT_TRUE(source->GroupBand({0, 0, 30, 3}));
    EXPECT_EQ(source->SelectedObject(), source->EditGroup());
    // OPT_EDIT_FIRST + 0 is the cut. A command that was carried out returns its own number, and
    // one that was refused returns -1, so comparing the result with the command checks that it
    // really ran.
    ASSERT_EQ(source->HandleEvent(UI_EVENT(OPT_EDIT_FIRST + 0)), OPT_EDIT_FIRST + 0);
    EXPECT_EQ(source->Count(), 1);
    EXPECT_EQ(source->First(), stays);

    DGN_WINDOW* target = NewWindow();
    Place(target, "UIW_STRING", 0, 0);
    // OPT_EDIT_FIRST + 2 is the paste. Several pasted objects arrive inside the edit group, which
    // becomes the selection.
    ASSERT_EQ(target->HandleEvent(UI_EVENT(OPT_EDIT_FIRST + 2)), OPT_EDIT_FIRST + 2);
    EXPECT_EQ(target->SelectedObject(), target->EditGroup());
    for (const auto& [number, count] : NumberCounts(target)) {
        EXPECT_EQ(count, 1) << number;
        EXPECT_LT(number, DGN_FIRST_FIXED_NUMBER);
    }
    // One string placed here and two pasted make three distinct numbers. The group itself has
    // number 0 and is left out of the counts.
    EXPECT_EQ(NumberCounts(target).size(), 3u);

    const std::string file = dir_ / "pasted.dat";
    {
        // The inner block closes this storage before the file is checked and reopened below, so
        // both work on what Save() wrote and not on a file still open for writing.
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
    // The reload shows that grouping lives in the editor and not in the record. Had the group been
    // stored, the window would have two children, the first string and the group, instead of
    // three.
    DGN_WINDOW reloaded("TARGET", &stored);
    EXPECT_EQ(reloaded.Count(), 3);
    for (UI_WINDOW_OBJECT* client = reloaded.First(); client;
         client = static_cast<UI_WINDOW_OBJECT*>(client->Next()))
        EXPECT_NE(client->classNumber, ID_EDIT_GROUP);
}

// Numbers from DGN_FIRST_FIXED_NUMBER upwards are not for pasted objects. When the counter has
// reached its last usable value, the next paste has to find a free number lower down instead of
// counting on.
TEST_F(EditWindowTest, PastedNumbersStopBelowTheFixedNumbers) {
    DGN_WINDOW* window = NewWindow();
    Place(window, "UIW_STRING", 0, 0);
    window->HandleEvent(UI_EVENT(OPT_EDIT_FIRST + 1)); // copy the string
    window->objectNumber = DGN_LAST_FREE_NUMBER;
    // The window is selected before each paste so that the copy goes into the window and not to
    // whatever was selected last.
    window->HandleEvent(UI_EVENT(DGN_SELECT_OBJECT, 0, window));
    window->HandleEvent(UI_EVENT(OPT_EDIT_FIRST + 2));
    EXPECT_EQ(window->SelectedObject()->objectNumber, DGN_LAST_FREE_NUMBER);
    window->HandleEvent(UI_EVENT(DGN_SELECT_OBJECT, 0, window));
    window->HandleEvent(UI_EVENT(OPT_EDIT_FIRST + 2));
    // The first paste used up the last free number, and 1 still belongs to the original string, so
    // the lowest number not in use is 2.
    EXPECT_EQ(window->SelectedObject()->objectNumber, 2);
    for (const auto& [number, count] : NumberCounts(window))
        EXPECT_LT(number, DGN_FIRST_FIXED_NUMBER);
}

// Placing leaves the new string selected, so the delete acts on it without another select.
// Afterwards the selection must fall back to the window, as the deleted object may no longer be
// referred to.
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

// Undo and redo are checked on stored bytes, from the untouched window to the last edit and back.
// The edits mix placing, grouping and cutting, so steps that add and steps that remove both have
// to be reversible.
TEST_F(EditWindowTest, UndoGivesTheOpenedBytesAndRedoTheEditedOnes) {
    DGN_WINDOW* window = NewWindow();
    const std::vector<std::uint8_t> opened = StoredBytes(window);
    Place(window, "UIW_STRING", 1, 1);
    Place(window, "UIW_BUTTON", 1, 3);
    window->HandleEvent(UI_EVENT(OPT_EDIT_SELECT_ALL));
    window->HandleEvent(UI_EVENT(OPT_EDIT_FIRST + 0));
    Place(window, "UIW_PROMPT", 2, 2);
    const std::vector<std::uint8_t> edited = StoredBytes(window);
    // Guards the comparisons that follow: if the edits had left the record unchanged, undoing them
    // would prove nothing.
    ASSERT_NE(edited, opened);
    int undone = 0;
    while (window->History().CanUndo()) {
        ASSERT_EQ(window->HandleEvent(UI_EVENT(OPT_EDIT_UNDO)), OPT_EDIT_UNDO);
        ++undone;
    }
    // Two placements, the cut and the third placement are four steps. The bound is a lower one, so
    // the test would also accept a step for the grouping done by select all.
    EXPECT_GE(undone, 4);
    EXPECT_EQ(StoredBytes(window), opened);
    // With nothing left to undo the command is refused with -1 and changes nothing that the redo
    // loop depends on.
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
    // The unique_ptr owns the record, while plainRecord stays as a typed view of the same object
    // because Count() is called through it at the end.
    std::unique_ptr<UI_WINDOW_OBJECT> record(plainRecord);
    for (std::int16_t bar : {DGN_ID_HZ_SCROLL_BAR, DGN_ID_VT_SCROLL_BAR}) {
        UI_WINDOW_OBJECT* made = DGN_NewDefaultObject(bar);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->classNumber, ID_SCROLL_BAR);
        EXPECT_NE(record->HandleEvent(UI_EVENT(EV_ADD_OBJECT, 0, made)), -1) << bar;
    }
    EXPECT_EQ(plainRecord->Count(), 2);
}

// A refused add returns -1 and leaves the object without a parent. It therefore still belongs to
// the caller, who deletes it here. An accepted object such as inGroup is the container's and must
// not be deleted by the test.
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

// ---- the mouse on the screen

class EditDragTest : public EditWindowTest {
protected:
    // The window is handed to manager_ and not kept in windows_. Settle() then works off the
    // events that this raises, so each test starts with a window that is on the screen and has a
    // system handle.
    EditDragTest() {
        window_ = new DGN_WINDOW(1, 1, 60, 16);
        manager_.AddObject(window_);
        Settle();
    }

    // Hands out what the host and the library queue hold, as the main loop does.
    void Settle() {
        // Get() returns 0 while it delivers an event, and Q_NO_BLOCK makes it return at once when
        // none is waiting. The guard ends the loop after 10000 events, so handlers that keep
        // queueing new ones cannot hang the test.
        UI_EVENT event;
        for (int guard = 0; guard < 10000 && events_.Get(event, Q_NO_BLOCK) == 0; ++guard)
            manager_.HandleEvent(event);
    }
    // Plays `source` through the main loop until the script is done.
    void Play(const std::string& source) {
        // A script that does not parse ends this helper through ASSERT_TRUE, but not the calling
        // test, which runs on with the failure recorded.
        host::Script script;
        std::string error;
        ASSERT_TRUE(host::ParseScript(source, "drag.script", script, &error)) << error;
        system_.SetInputSource(std::make_unique<host::ScriptPlayer>(std::move(script)));
        UI_EVENT event;
        int guard = 0;
        // Unlike Settle(), this asks without Q_NO_BLOCK, since the scripted input arrives through
        // the input source and is not all queued beforehand. The loop ends when Get() fails, when
        // EV_EXIT comes back or when the guard runs out, and the Settle() below handles what is
        // still waiting.
        while (events_.Get(event, 0) == 0 && ++guard < 100000)
            if (manager_.HandleEvent(event) == EV_EXIT)
                break;
        Settle();
    }
    // "X Y" of the screen point at (x, y) of `object`'s own coordinates.
    std::string At(const UI_WINDOW_OBJECT* object, int x, int y) const {
        const UI_EVENT::POINT screen = ObjectToScreen(object, {x, y});
        return std::to_string(screen.x) + " " + std::to_string(screen.y);
    }
    // Drags `object` by (dx, dy) pixels from (x, y) of its region (from its top left corner),
    // with `between` script lines before the release.
    void Drag(UI_WINDOW_OBJECT* object, int x, int y, int dx, int dy,
              const std::string& between = "") {
        // `x` and `y` come in as offsets into the object and leave as coordinates in the system of
        // its actualRegion, which is what At() expects. All the screen points are worked out while
        // the script text is built, before anything moves, so the later moves and the release do
        // not shift along with the dragged object.
        x += object->actualRegion.left;
        y += object->actualRegion.top;
        Play("press " + At(object, x, y) + "\nmove " + At(object, x + dx / 2, y + dy / 2) +
             "\nmove " + At(object, x + dx, y + dy) + "\n" + between + "release " +
             At(object, x + dx, y + dy) + "\n");
    }

    // Drags `object` by (dx, dy) from a point 20 pixels into it, half way down: clear of the
    // zones at its edges, so the drag moves it.
    void DragBody(UI_WINDOW_OBJECT* object, int dx, int dy, const std::string& between = "") {
        // Half the height keeps the press off the top and bottom edges as well as the left one. On
        // a field 16 rows high, bottom - top is 15 and the press falls 7 pixels down.
        Drag(object, 20, (object->actualRegion.bottom - object->actualRegion.top) / 2, dx, dy,
             between);
    }

    DGN_WINDOW* window_ = nullptr;
};

// Each case drags a new field by a fraction of a cell and checks where it lands. 1.4 cells round
// to 1, 1.5 to 2 and -1.4 to -1, so the negative case also shows that rounding is to the nearest
// cell and not always downwards.
TEST_F(EditDragTest, DragsSnapToWholeCellsRoundingHalfAway) {
    const int cell = display_.cellWidth;
    const struct {
        const char* name;
        int tenths; // of a cell, along x
        int cells;  // where the field lands
    } cases[] = {
        {"1.4 cells", 14, 1},
        {"1.5 cells", 15, 2},
        {"-1.4 cells", -14, -1},
    };
    int line = 1;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        UI_WINDOW_OBJECT* field = Place(window_, "UIW_STRING", 10, line);
        line += 2;
        Settle();
        const UI_REGION before = field->actualRegion;
        const int middle = (before.bottom - before.top) / 2;
        // The distance is whole pixels, cut towards zero. With cells 8 wide the cases give 11, 12
        // and -11 pixels. The middle case is exactly one and a half cells only when the cell width
        // is even.
        Drag(field, (before.right - before.left) / 2, middle, row.tenths * cell / 10, 0);
        EXPECT_EQ(field->actualRegion.left - before.left, row.cells * cell);
        // Both edges must shift by the same amount. A press that landed in a sizing zone would
        // have moved one edge and left the other.
        EXPECT_EQ(field->actualRegion.right - before.right, row.cells * cell);
        EXPECT_EQ(field->actualRegion.top, before.top);
        EXPECT_EQ(window_->SelectedObject(), field);
    }
}

// Escape is played while the button is still down with the pointer at its final place, so the
// whole distance has been covered when the drag is abandoned. The release that follows must not
// complete it.
TEST_F(EditDragTest, EscapeDuringADragLeavesTheFieldWhereItWas) {
    UI_WINDOW_OBJECT* field = Place(window_, "UIW_STRING", 10, 2);
    Settle();
    const UI_REGION before = field->actualRegion;
    const std::vector<std::uint8_t> bytes = StoredBytes(window_);
    DragBody(field, 5 * display_.cellWidth, 2 * display_.cellHeight, "key Escape\n");
    EXPECT_EQ(field->actualRegion.left, before.left);
    EXPECT_EQ(field->actualRegion.top, before.top);
    EXPECT_EQ(StoredBytes(window_), bytes);
    // The same drag without Escape moves it.
    DragBody(field, 5 * display_.cellWidth, 2 * display_.cellHeight);
    EXPECT_EQ(field->actualRegion.left, before.left + 5 * display_.cellWidth);
    EXPECT_EQ(field->actualRegion.top, before.top + 2 * display_.cellHeight);
}

TEST_F(EditDragTest, AWindowIsNeverSizedBelowItsMinimum) {
    UI_WINDOW_OBJECT* child = Place(window_, "UIW_WINDOW", 2, 1);
    Settle();
    const UI_REGION before = child->actualRegion;
    // The right edge, dragged to leave the window 5 cells wide: fewer than its 10.
    const int right = before.right - before.left - 1;
    // `right` is the offset of the last pixel column, so the press grabs the right edge. The size
    // asked for is refused outright and not cut down to the minimum: the edge stays where it was.
    Drag(child, right, (before.bottom - before.top) / 2, -15 * display_.cellWidth, 0);
    EXPECT_EQ(child->actualRegion.right, before.right);
    EXPECT_EQ(child->actualRegion.left, before.left);
    // To 12 cells it goes.
    Drag(child, right, (before.bottom - before.top) / 2, -8 * display_.cellWidth, 0);
    // Regions include their last pixel, hence the + 1 on both sides. From 20 cells, 8 fewer leaves
    // 12, which is above the minimum of 10.
    EXPECT_EQ(child->actualRegion.right - child->actualRegion.left + 1,
              before.right - before.left + 1 - 8 * display_.cellWidth);
}

// The screen point of the client point (x, y) of `window`.
std::string ClientPoint(const DGN_WINDOW* window, int x, int y) {
    // The conversion goes through the window's first child, because a child's coordinates are
    // those of the client area. The window must therefore hold at least one object when this is
    // called.
    const UI_EVENT::POINT screen = ObjectToScreen(window->First(), {x, y});
    return std::to_string(screen.x) + " " + std::to_string(screen.y);
}

TEST_F(EditDragTest, ABandOverTwoFieldsGroupsThemAndTheGroupMovesAsOne) {
    UI_WINDOW_OBJECT* first = Place(window_, "UIW_STRING", 2, 1);
    UI_WINDOW_OBJECT* second = Place(window_, "UIW_STRING", 2, 3);
    UI_WINDOW_OBJECT* outside = Place(window_, "UIW_BUTTON", 2, 8);
    Settle();
    const UI_REGION a = first->actualRegion, b = second->actualRegion;
    const UI_REGION c = outside->actualRegion;
    // From the free area left of the fields to the middle of the second one.
    Play("press " + ClientPoint(window_, 1, a.top - 4) + "\nmove " +
         ClientPoint(window_, 30, b.top + 2) + "\nrelease " + ClientPoint(window_, 30, b.top + 2) +
         "\n");
    // The band ended two pixels below the second field's top edge, so touching a field is enough
    // to group it; it need not be enclosed.
    ASSERT_EQ(window_->SelectedObject(), window_->EditGroup());
    EXPECT_EQ(first->parentObject, window_->EditGroup());
    EXPECT_EQ(second->parentObject, window_->EditGroup());
    EXPECT_EQ(outside->parentObject, window_);
    // Dragging a member moves the group: both fields, not the button.
    const int cell = display_.cellWidth;
    Play("press " + ClientPoint(window_, a.left + 30, a.top + 5) + "\nmove " +
         ClientPoint(window_, a.left + 30 + 3 * cell, a.top + 5) + "\nrelease " +
         ClientPoint(window_, a.left + 30 + 3 * cell, a.top + 5) + "\n");
    EXPECT_EQ(first->actualRegion.left, a.left + 3 * cell);
    EXPECT_EQ(second->actualRegion.left, b.left + 3 * cell);
    EXPECT_EQ(outside->actualRegion.left, c.left);
    // Cut, the fields leave the screen with the group; pasted, the group takes no number.
    const std::uint16_t next = window_->objectNumber;
    Play("key X ctrl\n");
    // The cut takes the fields off the screen but does not destroy them at once, since they are
    // still read through the old pointers here. A zero systemHandle means there is no host window
    // behind the object.
    EXPECT_EQ(first->systemHandle, 0u);
    EXPECT_EQ(second->systemHandle, 0u);
    EXPECT_EQ(window_->Count(), 1);
    Play("key V ctrl\n");
    ASSERT_EQ(window_->SelectedObject(), window_->EditGroup());
    EXPECT_EQ(window_->EditGroup()->objectNumber, 0);
    // The two pasted fields take one number each, and the group takes none, so the counter moves
    // on by exactly 2.
    EXPECT_EQ(window_->objectNumber, next + 2);
    for (UI_WINDOW_OBJECT* member = window_->EditGroup()->First(); member;
         member = static_cast<UI_WINDOW_OBJECT*>(member->Next()))
        EXPECT_NE(member->systemHandle, 0u);
}

// The click selects the field, and only the arrow key may change the design. A single undo then
// has to give the earlier bytes back, which would fail if the typing had been recorded as a step
// of its own.
TEST_F(EditDragTest, KeysUndoRedoAndNudge) {
    UI_WINDOW_OBJECT* field = Place(window_, "UIW_STRING", 4, 2);
    Settle();
    const UI_REGION placed = field->actualRegion;
    const std::vector<std::uint8_t> before = StoredBytes(window_);
    // Typing into the selected field leaves the design alone; the arrows move it.
    Play("click " + At(field, placed.left + 20, placed.top + 4) + "\ntype \"abc\"\nkey Right\n");
    EXPECT_EQ(field->actualRegion.left, placed.left + display_.cellWidth);
    EXPECT_STREQ(static_cast<UIW_STRING*>(field)->Text(), "string");
    Play("key Z ctrl\n");
    EXPECT_EQ(StoredBytes(window_), before);
    // Delete works straight after the redo without another click, so a selection must still be in
    // place once the step has been redone.
    Play("key Y ctrl\nkey Delete\n");
    EXPECT_EQ(window_->Count(), 0);
}

// Alignment takes the leftmost edge in the group: with fields at columns 2 and 6, the second moves
// to 2, the first stays, and the lines do not change.
TEST_F(EditDragTest, AlignLeftLinesTheGroupUpAndUndoPutsItBack) {
    UI_WINDOW_OBJECT* first = Place(window_, "UIW_STRING", 2, 1);
    UI_WINDOW_OBJECT* second = Place(window_, "UIW_STRING", 6, 3);
    Settle();
    const UI_REGION a = first->actualRegion, b = second->actualRegion;
    window_->HandleEvent(UI_EVENT(OPT_EDIT_SELECT_ALL));
    ASSERT_EQ(window_->SelectedObject(), window_->EditGroup());
    ASSERT_EQ(window_->HandleEvent(UI_EVENT(OPT_ALIGN_LEFT)), OPT_ALIGN_LEFT);
    EXPECT_EQ(first->actualRegion.left, a.left);
    EXPECT_EQ(second->actualRegion.left, a.left);
    EXPECT_EQ(second->actualRegion.top, b.top);
    // Stored, both sit at column 2.
    const std::vector<std::uint8_t> aligned = StoredBytes(window_);
    window_->HandleEvent(UI_EVENT(OPT_EDIT_UNDO));
    // Checks bytes and not `first` or `second`, so the test does not depend on those objects
    // surviving an undo.
    EXPECT_NE(StoredBytes(window_), aligned);
    window_->HandleEvent(UI_EVENT(OPT_EDIT_REDO));
    EXPECT_EQ(StoredBytes(window_), aligned);
    // Alignment needs a group.
    window_->HandleEvent(UI_EVENT(DGN_SELECT_OBJECT, 0, window_));
    // With the window itself selected there is no group to line up, and the command is refused
    // with -1.
    EXPECT_EQ(window_->HandleEvent(UI_EVENT(OPT_ALIGN_LEFT)), -1);
}

TEST_F(EditDragTest, ADoubleClickOpensTheObjectEditorAndDeletingClosesIt) {
    UI_WINDOW_OBJECT* field = Place(window_, "UIW_STRING", 3, 2);
    Settle();
    const UI_REGION r = field->actualRegion;
    Play("click " + At(field, r.left + 20, r.top + 4) + " double\n");
    ASSERT_EQ(DGN_OBJECT_EDITOR::OpenEditors().size(), 1u);
    EXPECT_EQ(DGN_OBJECT_EDITOR::OpenEditors().front()->EditedObject(), field);
    window_->HandleEvent(UI_EVENT(DGN_SELECT_OBJECT, 0, field));
    window_->HandleEvent(UI_EVENT(OPT_EDIT_FIRST + 3));
    // The editor's closing is complete once the waiting events have been handled, so the list of
    // open editors is read after this.
    Settle();
    EXPECT_TRUE(DGN_OBJECT_EDITOR::OpenEditors().empty());
}

TEST_F(EditWindowTest, ClosingTheWindowLetsGoOfItsObjectsEditors) {
    DGN_WINDOW* window = NewWindow();
    UI_WINDOW_OBJECT* field = Place(window, "UIW_STRING", 0, 0);
    window->HandleEvent(UI_EVENT(DGN_EDIT_OBJECT_EVENT, 0, field));
    ASSERT_EQ(DGN_OBJECT_EDITOR::OpenEditors().size(), 1u);
    DGN_OBJECT_EDITOR* editor = DGN_OBJECT_EDITOR::OpenEditors().front();
    EXPECT_EQ(editor->EditedObject(), field);
    // Destroys the window and the field while the object editor is still open. The editor stays
    // alive but must drop its pointer, or it would go on referring to a deleted object.
    windows_.clear();
    EXPECT_EQ(editor->EditedObject(), nullptr);
}

// A Shift click toggles membership: the first two clicks gather the string and the button, and a
// third on the button takes it out again. A group of one member is allowed to remain.
TEST_F(EditDragTest, ShiftClicksAddToTheEditGroupAndTakeOut) {
    UI_WINDOW_OBJECT* first = Place(window_, "UIW_STRING", 2, 1);
    UI_WINDOW_OBJECT* second = Place(window_, "UIW_BUTTON", 2, 4);
    Settle();
    const UI_REGION a = first->actualRegion, b = second->actualRegion;
    Play("click " + At(first, a.left + 20, a.top + 4) + " shift\nclick " +
         At(second, b.left + 20, b.top + 4) + " shift\n");
    ASSERT_EQ(window_->SelectedObject(), window_->EditGroup());
    EXPECT_EQ(first->parentObject, window_->EditGroup());
    EXPECT_EQ(second->parentObject, window_->EditGroup());
    // Members keep coordinates relative to the window when they move into the group, so regions
    // saved before grouping are still good for aiming clicks.
    EXPECT_EQ(first->actualRegion.left, a.left);
    // Again with Shift: the button leaves; the string alone is still grouped.
    Play("click " + At(second, b.left + 20, b.top + 4) + " shift\n");
    EXPECT_EQ(second->parentObject, window_);
    EXPECT_EQ(first->parentObject, window_->EditGroup());
    const std::vector<std::uint8_t> grouped = StoredBytes(window_);
    window_->HandleEvent(UI_EVENT(OPT_EDIT_FIRST + 8));
    EXPECT_EQ(first->parentObject, window_);
    // OPT_EDIT_FIRST + 8 breaks the group up. The bytes match those taken while it existed because
    // a group leaves no trace in the stored window.
    EXPECT_EQ(StoredBytes(window_), grouped);
}

TEST_F(EditDragTest, APaletteClassDroppedOnAContainerIsPlacedWhereItFalls) {
    UIW_BUTTON button(0, 0, 10, "String");
    button.StringID("UIW_STRING");
    // The palette entry is a local button whose StringID names the class to create. manager_
    // outlives it, so the pointer has to be reset before the test returns.
    manager_.dragObject = &button;
    // The drop point, in the window's own coordinates (the screen's, for a window without a
    // parent): cell 4 of line 2 of its client area.
    const host::Size size = system_.QuerySize(window_->systemHandle);
    // Three pixels into cell 4 is still cell 4, and the placed field must start at that cell's
    // left edge, not at the drop point. The y is turned over for the same reason as in Place().
    const UI_EVENT::POINT at =
        HostPointToScreen(window_->systemHandle, {4 * display_.cellWidth + 3,
                                                  size.height - 1 - 2 * display_.cellHeight - 3});
    // The answer to the drag event tells whether a drop would be taken: 0 for yes and -1 for no,
    // as the tool bar answers further down.
    EXPECT_EQ(window_->HandleEvent(UI_EVENT(EV_DRAG_MOVE, 0, &button)), 0);
    UI_EVENT drop(EV_DROP_MOVE);
    // The drop point travels in the left and top of the event's region; the other two values are
    // left at zero.
    drop.region = {at.x, at.y, 0, 0};
    ASSERT_EQ(window_->HandleEvent(drop), EV_DROP_MOVE);
    UI_WINDOW_OBJECT* placed = window_->SelectedObject();
    ASSERT_NE(placed, window_);
    EXPECT_EQ(placed->classNumber, ID_STRING);
    EXPECT_EQ(placed->actualRegion.left, 4 * display_.cellWidth);
    // A tool bar takes no text field: the drag shows the refusal and the drop leaves nothing.
    button.StringID("UIW_TEXT");
    UI_WINDOW_OBJECT* bar = Place(window_, "UIW_TOOL_BAR", 0, 0);
    ASSERT_NE(bar, window_);
    const int before = static_cast<UIW_WINDOW*>(bar)->Count();
    EXPECT_EQ(bar->HandleEvent(UI_EVENT(EV_DRAG_MOVE, 0, &button)), -1);
    EXPECT_EQ(bar->HandleEvent(drop), -1);
    EXPECT_EQ(static_cast<UIW_WINDOW*>(bar)->Count(), before);
    manager_.dragObject = nullptr;
}

// The constraints of the window's geometry manager: kept while objects are grouped, gone with
// the objects they place when those are deleted, and measured from the window when the object
// they were measured from goes.
TEST_F(EditWindowTest, RemovedObjectsTakeTheirConstraintsAndGroupingKeepsThem) {
    DGN_WINDOW* window = NewWindow();
    UI_WINDOW_OBJECT* a = Place(window, "UIW_STRING", 1, 1);
    UI_WINDOW_OBJECT* b = Place(window, "UIW_STRING", 1, 3);
    auto* manager = new UI_GEOMETRY_MANAGER;
    window->AddObject(manager);
    // The first constraint places `a` and has no reference object. The second places `b` and is
    // measured from `a`, so deleting `a` touches both: it is the target of one and the reference
    // of the other.
    manager->AddConstraint(new UI_ATTACHMENT(a, AT_LEFT, 1));
    manager->AddConstraint(new UI_ATTACHMENT(b, a, AT_TOP | AT_OPPOSITE, 1));
    const auto count = [&] {
        int n = 0;
        for (UI_LAYOUT_CONSTRAINT* c = manager->First(); c; c = c->Next())
            ++n;
        return n;
    };
    ASSERT_TRUE(window->GroupBand({0, 0, 30, 5}));
    // Grouping changes the parent of both strings, which must not be taken for their removal, or
    // their constraints would be lost here.
    EXPECT_EQ(count(), 2);
    window->HandleEvent(UI_EVENT(OPT_EDIT_FIRST + 8));
    window->HandleEvent(UI_EVENT(DGN_SELECT_OBJECT, 0, a));
    ASSERT_EQ(window->HandleEvent(UI_EVENT(OPT_EDIT_FIRST + 3)), OPT_EDIT_FIRST + 3);
    ASSERT_EQ(count(), 1);
    auto* left = static_cast<UI_ATTACHMENT*>(manager->First());
    EXPECT_EQ(left->target, b);
    // The surviving constraint still places `b`, but its reference to the deleted string is
    // cleared together with the number, so it neither points at a dead object nor finds another
    // one by number.
    EXPECT_EQ(left->reference, nullptr);
    EXPECT_EQ(left->referenceNumber, 0);
}

TEST_F(EditWindowTest, ANotebookAddedToANotebookAddsAPage) {
    DGN_WINDOW* window = NewWindow();
    auto* notebook = static_cast<UIW_NOTEBOOK*>(Place(window, "UIW_NOTEBOOK", 1, 1));
    ASSERT_TRUE(notebook->IsA(ID_NOTEBOOK));
    ASSERT_EQ(notebook->pageCount, 1);
    const std::uint16_t next = window->objectNumber;
    // The object returned is not a notebook although one was passed in, so the checks go on with
    // the returned page. Its number comes from the edit window's counter, not from the notebook.
    UI_WINDOW_OBJECT* added = DGN_AddChild(*notebook, DGN_NewDefaultObject(ID_NOTEBOOK));
    ASSERT_NE(added, nullptr);
    EXPECT_FALSE(added->IsA(ID_NOTEBOOK));
    EXPECT_TRUE(added->IsA(ID_WINDOW));
    EXPECT_EQ(notebook->pageCount, 2);
    EXPECT_EQ(notebook->PageIndex(added), 1);
    EXPECT_EQ(added->objectNumber, next);
    EXPECT_EQ(window->objectNumber, next + 1);
    // A page goes only while another is left.
    EXPECT_NE(notebook->HandleEvent(UI_EVENT(EV_SUBTRACT_OBJECT, 0, added)), -1);
    // Once subtracted, the page no longer belongs to the notebook, and the test has to delete it.
    delete added;
    // Page 0 is now the last one left, so the notebook refuses to give it up.
    EXPECT_EQ(notebook->HandleEvent(UI_EVENT(EV_SUBTRACT_OBJECT, 0, notebook->Page(0))), -1);
}

TEST_F(EditWindowTest, AHundredStepsCanBeUndone) {
    DGN_WINDOW* window = NewWindow();
    UI_WINDOW_OBJECT* field = Place(window, "UIW_STRING", 0, 1);
    window->HandleEvent(UI_EVENT(DGN_SELECT_OBJECT, 0, field));
    // 105 nudges to the right, each a step: the oldest five are let go.
    for (int i = 0; i < 105; ++i)
        ASSERT_EQ(window->HandleEvent(UI_EVENT(EV_RIGHT)), EV_RIGHT);
    // The field starts at column 0 and moves one column a step. It ends well past the window's 40
    // columns, so nudging is not stopped at the right edge.
    EXPECT_EQ(window->SelectedObject()->storedRegion.left, 105);
    EXPECT_EQ(window->History().UndoSteps(), 100u);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(window->HandleEvent(UI_EVENT(OPT_EDIT_UNDO)), OPT_EDIT_UNDO);
    // The placement and the first five nudges have dropped out of the 100 steps kept, so undoing
    // goes back from column 105 to column 5 and no further.
    EXPECT_EQ(window->SelectedObject()->storedRegion.left, 5);
    EXPECT_EQ(window->HandleEvent(UI_EVENT(OPT_EDIT_UNDO)), -1);
}

TEST_F(EditWindowTest, APlacedObjectIsNumberedByTheWindowItLandsIn) {
    DGN_WINDOW* front = NewWindow();
    DGN_WINDOW* target = NewWindow();
    front->objectNumber = 40;
    editor_->numberFrom = front;
    UI_WINDOW_OBJECT* placed = Place(target, "UIW_STRING", 0, 0);
    ASSERT_NE(placed, target);
    EXPECT_EQ(placed->objectNumber, 1);
    EXPECT_STREQ(placed->objectName, "FIELD_1");
    EXPECT_EQ(target->objectNumber, 2);
    // Numbered by the window it lands in already, it keeps its number and takes no second.
    editor_->numberFrom = target;
    UI_WINDOW_OBJECT* second = Place(target, "UIW_STRING", 0, 2);
    EXPECT_EQ(second->objectNumber, 2);
    EXPECT_STREQ(second->objectName, "FIELD_2");
    // The counter goes from 2 to 3 and not to 4, which shows that the second object was not
    // numbered twice.
    EXPECT_EQ(target->objectNumber, 3);
}

TEST_F(EditDragTest, AFieldDraggedPastItsParentsLeftEdgeStopsOnIt) {
    UI_WINDOW_OBJECT* field = Place(window_, "UIW_STRING", 3, 2);
    Settle();
    const UI_REGION before = field->actualRegion;
    // Four pixels past the window's left edge (the pointer stays on the screen).
    DragBody(field, -(20 + before.left + 4), 0);
    EXPECT_EQ(field->actualRegion.left, 0);
    EXPECT_EQ(field->actualRegion.right - field->actualRegion.left, before.right - before.left);
}

TEST_F(EditDragTest, TheMoveAndSizeCommandsFollowTheArrowKeys) {
    UI_WINDOW_OBJECT* field = Place(window_, "UIW_STRING", 4, 2);
    Settle();
    const UI_REGION before = field->actualRegion;
    // The keys are made ready before the command is sent, because the move and size commands read
    // their input until Enter or Escape before HandleEvent() returns. Playing them afterwards
    // would be too late.
    const auto queue = [&](const std::string& source) {
        host::Script script;
        std::string error;
        ASSERT_TRUE(host::ParseScript(source, "keys.script", script, &error)) << error;
        system_.SetInputSource(std::make_unique<host::ScriptPlayer>(std::move(script)));
    };
    // Move: two cells right and a line down, Enter accepts.
    queue("key Right\nkey Right\nkey Down\nkey Enter\n");
    ASSERT_EQ(window_->HandleEvent(UI_EVENT(OPT_EDIT_FIRST + 5)), OPT_EDIT_FIRST + 5);
    EXPECT_EQ(field->actualRegion.left, before.left + 2 * display_.cellWidth);
    EXPECT_EQ(field->actualRegion.top, before.top + display_.cellHeight);
    // Size: three cells wider, Escape would have kept it; Enter accepts.
    queue("key Right\nkey Right\nkey Right\nkey Enter\n");
    ASSERT_EQ(window_->HandleEvent(UI_EVENT(OPT_EDIT_FIRST + 6)), OPT_EDIT_FIRST + 6);
    // Sizing by keys moves the right edge: three presses add three cells to the width and leave
    // the height alone.
    EXPECT_EQ(field->actualRegion.right - field->actualRegion.left,
              before.right - before.left + 3 * display_.cellWidth);
    EXPECT_EQ(field->actualRegion.bottom - field->actualRegion.top, before.bottom - before.top);
}

// Changing an object directly does not record anything by itself. The step comes from the
// I_RECORD_EDIT query sent to the root window after the change, so the new text is what the step
// captures.
TEST_F(EditWindowTest, AnObjectEditorsChangeIsAStepToUndo) {
    DGN_WINDOW* window = NewWindow();
    auto* field = static_cast<UIW_STRING*>(Place(window, "UIW_STRING", 0, 0));
    const std::size_t steps = window->History().UndoSteps();
    // What an object editor's OK does: the object changes, then its window is told.
    field->Query(Q_SET_TEXT, const_cast<char*>("changed"), 0);
    field->Root()->Query(I_RECORD_EDIT, nullptr, 0);
    EXPECT_EQ(window->History().UndoSteps(), steps + 1);
    ASSERT_EQ(window->HandleEvent(UI_EVENT(OPT_EDIT_UNDO)), OPT_EDIT_UNDO);
    // The string is fetched from the window again, because undo may rebuild the objects and
    // `field` need not point at a live one any more.
    auto* restored = static_cast<UIW_STRING*>(window->First());
    ASSERT_NE(restored, nullptr);
    EXPECT_STREQ(restored->Text(), "string");
    ASSERT_EQ(window->HandleEvent(UI_EVENT(OPT_EDIT_REDO)), OPT_EDIT_REDO);
    EXPECT_STREQ(static_cast<UIW_STRING*>(window->First())->Text(), "changed");
}

// The drag passes through a halfway point before its end, yet one undo must bring back the
// starting bytes: a drag counts as one step, not one for each move of the pointer.
TEST_F(EditDragTest, ADragIsAStepToUndo) {
    UI_WINDOW_OBJECT* field = Place(window_, "UIW_STRING", 4, 2);
    Settle();
    const std::vector<std::uint8_t> placed = StoredBytes(window_);
    DragBody(field, 3 * display_.cellWidth, 0);
    ASSERT_NE(StoredBytes(window_), placed);
    Play("key Z ctrl\n");
    EXPECT_EQ(StoredBytes(window_), placed);
}

TEST_F(EditDragTest, ANewTableHasItsHeadersAndBarsAndCopiesWhole) {
    UI_WINDOW_OBJECT* table = Place(window_, "UIW_TABLE", 2, 2);
    Settle();
    ASSERT_TRUE(table->IsA(ID_TABLE));
    int headers = 0, bars = 0;
    // Headers and scroll bars are looked for in the support list, which is separate from the
    // children that Count() reports.
    for (UI_ELEMENT* element = static_cast<UIW_WINDOW*>(table)->supportList.First(); element;
         element = element->Next()) {
        headers += static_cast<UI_WINDOW_OBJECT*>(element)->IsA(ID_TABLE_HEADER);
        bars += static_cast<UI_WINDOW_OBJECT*>(element)->IsA(ID_SCROLL_BAR);
    }
    EXPECT_EQ(headers, 3);
    EXPECT_EQ(bars, 3);
    const std::vector<std::uint8_t> stored = StoredBytes(window_);
    window_->HandleEvent(UI_EVENT(OPT_EDIT_FIRST + 1)); // copy
    window_->HandleEvent(UI_EVENT(OPT_EDIT_FIRST + 2)); // paste: a second table
    // The paste puts the copy beside the first table and not inside it, so the window now has two
    // children. It is a single step, headers and bars included, and one undo gives the earlier
    // bytes back.
    EXPECT_EQ(window_->Count(), 2);
    window_->HandleEvent(UI_EVENT(OPT_EDIT_UNDO));
    EXPECT_EQ(StoredBytes(window_), stored);
}
