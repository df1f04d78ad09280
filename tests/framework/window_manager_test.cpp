// The window manager with recording windows on the headless host: bringing windows to the
// front, temporary and modal windows, the close commands (locks included), the exit function,
// texts of unhandled requests, and the drag-and-drop rules.
#include "framework/device.hpp"
#include "framework/event_manager.hpp"
#include "framework/host_display.hpp"
#include "framework/host_event.hpp"
#include "framework/window_manager.hpp"

#include "host/backend/headless.hpp"
#include "host/controls/frame.hpp"
#include "host/window_system.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// One line of a log that several windows share, so the entries keep their order across windows and
// a test can ask what any one of them got by its name.
struct RECORD {
    std::string window;
    EVENT_TYPE event;
};

// A window that records every event it gets, and its deletion (as event 0).
class RECORDING_WINDOW : public UIW_WINDOW {
public:
    // The name is copied into a string, so a caller may pass the text of a temporary or of a
    // vector element that moves later. The log is only pointed to and must outlive the window,
    // because the destructor still writes to it.
    RECORDING_WINDOW(const char* recordName, std::vector<RECORD>* records, std::uint16_t advanced)
        : UIW_WINDOW(2, 2, 20, 6, OF_NO_FLAGS, advanced), name(recordName), log(records) {}
    ~RECORDING_WINDOW() override { log->push_back({name, 0}); }
    // Logs first, so an event counts as received whatever the base class answers. A nonzero
    // answerText claims a text request and keeps it from the base class; with 0 the request takes
    // the ordinary path.
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override {
        log->push_back({name, event.type});
        if (event.type == EV_TEXT_REQUEST_FIRST && answerText != 0)
            return answerText;
        return UIW_WINDOW::HandleEvent(event);
    }
    std::string name;
    std::vector<RECORD>* log;
    EVENT_TYPE answerText = 0;
};

// Globals, because the exit function is a plain function without a context pointer. They survive
// from test to test, so the fixture's constructor sets both again.
EVENT_TYPE exitAnswer = EV_EXIT;
int exitAsked = 0;
EVENT_TYPE AskToLeave(UI_DISPLAY*, UI_EVENT_MANAGER*, UI_WINDOW_MANAGER*) {
    ++exitAsked;
    return exitAnswer;
}

// Sets up a 640 by 480 host without a real screen, a display on it and a manager without an exit
// function. Tests that need the exit function replace manager_ with one that has it.
class WindowManagerTest : public ::testing::Test {
protected:
    // The backend's ownership goes to system_ through the unique_ptr, while headless_ stays as a
    // plain pointer for reading the beeps. It must not be deleted here.
    WindowManagerTest()
        : headless_(new host::HeadlessBackend),
          system_(std::unique_ptr<host::Backend>(headless_), host::Size{640, 480}),
          display_(&system_), manager_(std::make_unique<UI_WINDOW_MANAGER>(&display_, nullptr)) {
        exitAnswer = EV_EXIT;
        exitAsked = 0;
    }
    // records_ is declared last and so would be destroyed first. Resetting the manager here lets
    // windows it still holds log their deletion into a live vector, with the display and the host
    // still there too.
    ~WindowManagerTest() override { manager_.reset(); }

    // The window belongs to the test until it is added to the manager, and again after
    // SubtractObject, which is why tests delete what they take out.
    RECORDING_WINDOW* Make(const char* name, std::uint16_t advanced = 0) {
        return new RECORDING_WINDOW(name, &records_, advanced);
    }
    // The names of the windows in the manager, front first.
    std::vector<std::string> Order() const {
        // The cast is unchecked: a test that calls this may put only windows from Make into the
        // manager, otherwise the name is read from an object that has none.
        std::vector<std::string> names;
        for (UI_WINDOW_OBJECT* w = manager_->First(); w;
             w = static_cast<UI_WINDOW_OBJECT*>(w->Next()))
            names.push_back(static_cast<RECORDING_WINDOW*>(w)->name);
        return names;
    }
    // Asks the log and not the window, since the pointer may already be dangling. Names must
    // therefore be unique among the windows of one run.
    bool Deleted(const std::string& name) const {
        for (const RECORD& r : records_)
            if (r.window == name && r.event == 0)
                return true;
        return false;
    }
    bool Got(const std::string& name, EVENT_TYPE event) const {
        for (const RECORD& r : records_)
            if (r.window == name && r.event == event)
                return true;
        return false;
    }
    // Hands the host's messages to the manager, as the main loop does.
    void Pump() {
        // Both conditions are evaluated again after each message, so messages that are posted
        // while another one is handled are handled in the same call.
        host::Message message;
        while (!system_.IsIdle() && system_.PeekMessage(message, host::Removal::Remove))
            manager_->HandleEvent(EventFromHostMessage(message, system_));
    }
    // The release is a copy of the press, so the position and the button agree. Both are queued
    // before Pump starts, so the release is already waiting while the press is handled.
    void ClickAt(host::Point screen) {
        host::InputEvent press;
        press.kind = host::InputKind::ButtonDown;
        press.position = screen;
        system_.InjectInput(press);
        host::InputEvent release = press;
        release.kind = host::InputKind::ButtonUp;
        system_.InjectInput(release);
        Pump();
    }
    // A window has two handles: the frame, which the host reports as the active window, and
    // systemHandle, the client, which gets the focus. Comparisons with QueryActiveWindow need this
    // one.
    static host::Handle FrameOf(UI_WINDOW_OBJECT* window) {
        return static_cast<UIW_WINDOW*>(window)->frameHandle;
    }

    // Construction follows the order of declaration: system_ takes the backend, display_ the
    // address of system_, and manager_ the address of display_. Reordering these members would
    // hand out pointers to objects that do not exist yet.
    host::HeadlessBackend* headless_;
    host::WindowSystem system_;
    UI_HOST_DISPLAY display_;
    std::unique_ptr<UI_WINDOW_MANAGER> manager_;
    std::vector<RECORD> records_;
};

TEST_F(WindowManagerTest, AddingBringsToTheFrontShowsAndMovesTheCurrentState) {
    EXPECT_EQ(UI_WINDOW_OBJECT::rootManager, manager_.get());
    EXPECT_EQ(manager_->classChain[0], ID_WINDOW_MANAGER);
    EXPECT_EQ(manager_->classChain[1], ID_WINDOW);
    auto* main = Make("main");
    manager_->AddObject(main);
    EXPECT_TRUE(Got("main", EV_INITIALIZE));
    EXPECT_TRUE(Got("main", EV_CREATE));
    EXPECT_TRUE(Got("main", EV_CURRENT));
    // Fatal on failure, because the checks below compare handles and would mean nothing for a
    // window that was not created on the host.
    ASSERT_NE(main->systemHandle, 0u);
    EXPECT_TRUE(system_.IsVisible(FrameOf(main)));
    EXPECT_EQ(system_.QueryActiveWindow(), FrameOf(main));
    EXPECT_EQ(system_.QueryFocus(), main->systemHandle) << "keys go to the client";
    // The stored cells became pixels on the screen: 2 cells in, 20 cells wide.
    EXPECT_EQ(main->actualRegion.left, 2 * display_.cellWidth);
    // Right edges are inclusive. The window covers cells 2 to 21, so it ends one pixel before cell
    // 22: with cells 8 pixels wide it would run from 16 to 175.
    EXPECT_EQ(main->actualRegion.right, 22 * display_.cellWidth - 1);

    auto* other = Make("other");
    manager_->AddObject(other);
    EXPECT_EQ(Order(), (std::vector<std::string>{"other", "main"}));
    EXPECT_TRUE(Got("main", EV_NON_CURRENT));
    EXPECT_FALSE(main->state & ST_CURRENT);
    EXPECT_TRUE(other->state & ST_CURRENT);
    EXPECT_EQ(system_.QueryActiveWindow(), FrameOf(other));

    // Adding a window that is already in the manager moves it to the front. The order afterwards
    // has two names, not three, so no second entry is made.
    manager_->AddObject(main);
    EXPECT_EQ(Order(), (std::vector<std::string>{"main", "other"}));
    EXPECT_EQ(system_.QueryActiveWindow(), FrameOf(main));
    // Taken out: destroyed on the host, not deleted, and the next one is current.
    EXPECT_EQ(manager_->SubtractObject(main), other);
    EXPECT_EQ(main->systemHandle, 0u);
    EXPECT_FALSE(Deleted("main"));
    EXPECT_TRUE(other->state & ST_CURRENT);
    // After SubtractObject the manager no longer owns the window, so the test has to delete it.
    delete main;
}

TEST_F(WindowManagerTest, AnOrdinaryWindowToTheFrontClosesTheTemporaryWindowsInFront) {
    auto* main = Make("main");
    auto* other = Make("other");
    manager_->AddObject(main);
    manager_->AddObject(other);
    auto* menu = Make("menu", AF_TEMPORARY);
    // The same kind of window as the menu but with an owner of its own: when it is closed it
    // leaves the manager and loses its host window, while the object lives on until the test
    // deletes it.
    auto* kept = Make("kept", AF_TEMPORARY | AF_NO_DESTROY);
    manager_->AddObject(menu);
    manager_->AddObject(kept);
    EXPECT_EQ(Order(), (std::vector<std::string>{"kept", "menu", "other", "main"}));
    // The list is kept, menu, other, main at this point. The two temporary windows in front of the
    // first ordinary one go, then main moves ahead of other, which stays because it is not
    // temporary.
    manager_->AddObject(main);
    EXPECT_EQ(Order(), (std::vector<std::string>{"main", "other"}));
    EXPECT_TRUE(Deleted("menu"));
    EXPECT_FALSE(Deleted("kept")) << "AF_NO_DESTROY belongs to its owner";
    EXPECT_EQ(kept->systemHandle, 0u);
    delete kept;
}

// One run of the close test. The windows are named by their index, so w0 is the one at the back
// and the last entry of the list is the front window when the command arrives.
struct CLOSE_CASE {
    const char* what;
    std::vector<std::uint16_t> windows; // advanced flags, back first
    EVENT_TYPE command;
    std::vector<std::string> left; // front first
    EVENT_TYPE answer;
};

TEST_F(WindowManagerTest, CloseCommands) {
    // A close works from the front: it takes temporary windows until it has reached one ordinary
    // window. With {0, 0, temporary, temporary} it removes w3, w2 and then w1, which leaves w0. A
    // locked w1 stops it there, though the temporary w2 in front of it has gone.
    const CLOSE_CASE cases[] = {
        {"close with a temporary in front closes both",
         {0, 0, AF_TEMPORARY},
         EV_CLOSE,
         {"w0"},
         EV_CLOSE},
        {"close with two temporaries closes through to the first ordinary window",
         {0, 0, AF_TEMPORARY, AF_TEMPORARY},
         EV_CLOSE,
         {"w0"},
         EV_CLOSE},
        {"close temporary with an ordinary window in front does nothing",
         {0, 0},
         EV_CLOSE_TEMPORARY,
         {"w1", "w0"},
         EV_CLOSE_TEMPORARY},
        {"close temporary closes only the temporary",
         {0, AF_TEMPORARY},
         EV_CLOSE_TEMPORARY,
         {"w0"},
         EV_CLOSE_TEMPORARY},
        {"a locked front window is not closed", {0, AF_LOCKED}, EV_CLOSE, {"w1", "w0"}, EV_CLOSE},
        {"a locked window behind a temporary is not closed with it",
         {0, AF_LOCKED, AF_TEMPORARY},
         EV_CLOSE,
         {"w1", "w0"},
         EV_CLOSE},
        {"closing the last window answers -3", {0}, EV_CLOSE, {}, EV_NO_WINDOW},
    };
    for (const CLOSE_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // The new manager is built before the assignment destroys the old one. The log is cleared
        // after that, because the cases reuse the names w0, w1 and so on, and deletions from the
        // previous case would count for this one.
        manager_ = std::make_unique<UI_WINDOW_MANAGER>(&display_, nullptr);
        records_.clear();
        std::vector<std::string> names;
        for (std::size_t i = 0; i < c.windows.size(); ++i) {
            names.push_back("w" + std::to_string(i));
            manager_->AddObject(Make(names.back().c_str(), c.windows[i]));
        }
        EXPECT_EQ(manager_->HandleEvent(UI_EVENT(c.command)), c.answer);
        EXPECT_EQ(Order(), c.left);
        for (const std::string& name : names) {
            // Checks both directions: a window that is still in the list must not be deleted, and
            // one that has left it must be. This works because no case uses AF_NO_DESTROY.
            const bool left = std::find(c.left.begin(), c.left.end(), name) != c.left.end();
            EXPECT_EQ(Deleted(name), !left) << name;
        }
    }
}

TEST_F(WindowManagerTest, WithoutAnyWindowEventsAnswerNoWindow) {
    // The exit function is installed so that the counter at the end can show that none of these
    // events reached it.
    manager_ = std::make_unique<UI_WINDOW_MANAGER>(&display_, nullptr, AskToLeave);
    EXPECT_EQ(manager_->HandleEvent(UI_EVENT(EV_CLOSE)), EV_NO_WINDOW);
    EXPECT_EQ(manager_->HandleEvent(UI_EVENT(EV_CLOSE_TEMPORARY)), EV_NO_WINDOW);
    EXPECT_EQ(manager_->HandleEvent(UI_EVENT(EV_SELECT)), EV_NO_WINDOW);
    EXPECT_EQ(exitAsked, 0) << "nothing to close is not a request to leave";
}

TEST_F(WindowManagerTest, TheExitFunctionDecidesOnExitRequestsAndQuit) {
    // Without one, leaving is always allowed.
    EXPECT_EQ(manager_->HandleEvent(UI_EVENT(EV_EXIT_REQUEST)), EV_EXIT);
    manager_ = std::make_unique<UI_WINDOW_MANAGER>(&display_, nullptr, AskToLeave);
    // The host's quit message arrives wrapped in a system event, so the manager has to look at the
    // message field and not just at the event type.
    UI_EVENT quit(EV_SYSTEM);
    quit.message = host::MSG_QUIT;
    exitAnswer = EV_EXIT;
    EXPECT_EQ(manager_->HandleEvent(UI_EVENT(EV_EXIT_REQUEST)), EV_EXIT);
    EXPECT_EQ(manager_->HandleEvent(quit), EV_EXIT);
    exitAnswer = EV_STAY;
    // A refusal is answered differently on the two paths: the request comes back as
    // EV_EXIT_REQUEST, while the quit message gives the function's own answer, EV_STAY.
    EXPECT_EQ(manager_->HandleEvent(UI_EVENT(EV_EXIT_REQUEST)), EV_EXIT_REQUEST);
    EXPECT_EQ(manager_->HandleEvent(quit), EV_STAY);
    // Two requests and two quit messages make four questions. EV_EXIT itself is a decision already
    // taken, so it passes without a fifth.
    EXPECT_EQ(exitAsked, 4);
    EXPECT_EQ(manager_->HandleEvent(UI_EVENT(EV_EXIT)), EV_EXIT);
    EXPECT_EQ(exitAsked, 4);
}

TEST_F(WindowManagerTest, AModalDialogRefusesClicksBehindIt) {
    auto* main = Make("main");
    manager_->AddObject(main);
    auto* dialog = Make("dialog", AF_MODAL);
    // Set before the window is added, as its host window is created then. Columns 40 to 60 are
    // clear of main, which covers 2 to 21, so a click on main cannot hit the dialog.
    dialog->storedRegion = {40, 2, 60, 8};
    manager_->AddObject(dialog);
    Pump();
    const host::WindowRect mainRect = system_.QueryRect(FrameOf(main));
    // A point of the main window that the dialog does not cover (screen device coordinates).
    const host::Point onMain{mainRect.left + 3, 480 - mainRect.top + 3};

    ClickAt(onMain);
    EXPECT_EQ(headless_->Beeps(), 1) << "the dialog was active: the speaker beeps";
    EXPECT_EQ(system_.QueryActiveWindow(), FrameOf(dialog));
    EXPECT_EQ(Order(), (std::vector<std::string>{"dialog", "main"}));

    // Another program's window took the activation: the click activates the dialog instead.
    host::WindowDefinition stranger;
    // Created directly on the host and unknown to the manager, so it never appears in Order. Its
    // columns 600 to 629 keep it away from the point that is clicked.
    stranger.className = host::FRAME_CLASS;
    stranger.x = 600;
    stranger.width = 30;
    stranger.height = 30;
    stranger.style = host::WS_VISIBLE;
    const host::Handle strange = system_.CreateWindow(stranger);
    ASSERT_TRUE(system_.Activate(strange));
    ClickAt(onMain);
    // Still the one beep from before: a click that has to bring the dialog back gives no sound,
    // and it does not reach main either.
    EXPECT_EQ(headless_->Beeps(), 1);
    EXPECT_EQ(system_.QueryActiveWindow(), FrameOf(dialog));
    EXPECT_EQ(Order().front(), "dialog");

    // Without the modal window the click goes through and brings main to the front.
    manager_->SubtractObject(dialog);
    delete dialog;
    ClickAt(onMain);
    EXPECT_EQ(headless_->Beeps(), 1);
    EXPECT_EQ(system_.QueryActiveWindow(), FrameOf(main));
    // No window object owns this handle, so the test destroys it itself.
    system_.DestroyWindow(strange);
}

TEST_F(WindowManagerTest, TextsOfUnhandledRequestsAreFreed) {
    // Without a window the text is freed (the leak checker would see it otherwise).
    char* text = new char[6];
    // Five letters and the terminating zero fill the six bytes exactly.
    std::strcpy(text, "hello");
    EXPECT_EQ(manager_->HandleEvent(UI_EVENT(EV_TEXT_REQUEST_FIRST, 0, text)), EV_NO_WINDOW);
    auto* main = Make("main");
    manager_->AddObject(main);
    char* kept = new char[3];
    main->answerText = 1;
    EXPECT_EQ(manager_->HandleEvent(UI_EVENT(EV_TEXT_REQUEST_FIRST, 0, kept)), 1);
    delete[] kept; // handled: the handler owns it
    main->answerText = 0;
    char* unhandled = new char[3];
    // Nobody claimed the request, so the manager frees the text. Deleting it here as well would
    // free it twice.
    EXPECT_EQ(manager_->HandleEvent(UI_EVENT(EV_TEXT_REQUEST_FIRST, 0, unhandled)), EV_NOT_HANDLED);
}

TEST_F(WindowManagerTest, FindingByNumberLooksAtTheWindowsOnly) {
    auto* main = Make("main");
    main->NumberID(7);
    auto* child = new UIW_WINDOW(0, 0, 2, 2);
    // Number 9 sits one level below a window of the manager. The manager's search compares its own
    // windows and does not go down into them, so 9 is not found although main is.
    child->NumberID(9);
    main->AddObject(child);
    manager_->AddObject(main);
    std::uint16_t number = 7;
    EXPECT_EQ(manager_->Query(Q_FIND_NUMBER, &number, 0), main);
    number = 9;
    EXPECT_EQ(manager_->Query(Q_FIND_NUMBER, &number, 0), nullptr);
    std::uint32_t owner = 0;
    // The query writes the handle through the data pointer. It is a real host window that stays
    // hidden, so it can own menus without being seen.
    manager_->Query(Q_MENU_OWNER, &owner, 0);
    EXPECT_EQ(owner, manager_->menuOwner);
    EXPECT_TRUE(system_.IsWindow(owner));
    EXPECT_FALSE(system_.IsVisible(owner));
}

TEST_F(WindowManagerTest, CenterPutsTheWindowInTheMiddleOfTheScreen) {
    auto* big = Make("big");
    big->flags |= OF_PIXEL;
    // In pixels with inclusive edges this is 1000 by 100. The width is cut to the screen's 640,
    // giving 0 to 639, and the top becomes (480 - 100) / 2 = 190.
    big->storedRegion = {0, 0, 999, 99};
    manager_->Center(big);
    EXPECT_EQ(big->actualRegion.left, 0);
    EXPECT_EQ(big->actualRegion.right, 639) << "shrunk to the screen";
    EXPECT_EQ(big->actualRegion.top, (480 - 100) / 2);
    // Center places a window without adding it to the manager, so the test still owns it.
    delete big;
}

TEST_F(WindowManagerTest, DeletingAShownObjectTakesItsHostWindowsAlong) {
    auto* main = Make("main");
    auto* child = new UIW_WINDOW(1, 1, 5, 2);
    main->AddObject(child);
    manager_->AddObject(main);
    // Copied now, because the object that holds the handle is gone by the time the handle is
    // checked. The frame's handle below is saved for the same reason.
    const host::Handle childWindow = child->systemHandle;
    ASSERT_TRUE(system_.IsWindow(childWindow));
    main->SubtractObject(child);
    delete child;
    EXPECT_FALSE(system_.IsWindow(childWindow));
    // Messages for what is left still find live objects only.
    system_.Invalidate(main->systemHandle);
    Pump();
    const host::Handle frame = FrameOf(main);
    manager_->SubtractObject(main);
    EXPECT_FALSE(system_.IsWindow(frame));
    delete main;
}

// ---- drag and drop

// An object that answers drags as it is told, and records what it got.
class DROP_OBJECT : public UIW_WINDOW {
public:
    DROP_OBJECT(std::uint16_t advanced, EVENT_TYPE dragAnswer)
        : UIW_WINDOW(1, 1, 5, 2, OF_NO_FLAGS, advanced), answer(dragAnswer) {}
    EVENT_TYPE HandleEvent(const UI_EVENT& event) override {
        // Tests a range and not single codes: EV_DRAG_MOVE is its upper end and EV_DROP_DEFAULT
        // its lower one. Events in it are answered here and do not reach the base class.
        if (event.type <= EV_DRAG_MOVE && event.type >= EV_DROP_DEFAULT) {
            got.push_back(event.type);
            // Drops keep the whole event as well, because the tests check the position in its
            // region.
            if (event.type == EV_DROP_COPY || event.type == EV_DROP_MOVE ||
                event.type == EV_DROP_DEFAULT)
                drop = event;
            return answer;
        }
        return UIW_WINDOW::HandleEvent(event);
    }
    // The answer to drag and drop events: with 0 the target accepts, with -1 it says that it
    // cannot take the object now.
    EVENT_TYPE answer;
    std::vector<EVENT_TYPE> got;
    UI_EVENT drop;
};

TEST_F(WindowManagerTest, DragAndDropFollowsTheObjectsFlags) {
    auto* window = Make("main");
    auto* copyOnly = new DROP_OBJECT(AF_DRAG_COPY, 0);
    auto* both = new DROP_OBJECT(AF_DRAG_COPY | AF_DRAG_MOVE, 0);
    auto* target = new DROP_OBJECT(AF_DROP_TARGET, 0);
    auto* refusing = new DROP_OBJECT(AF_DROP_TARGET, -1);
    auto* plain = new DROP_OBJECT(0, 0);
    // The objects all have the same region and lie on top of each other. That does no harm, as
    // this test calls the drag functions with the object itself and no pointer position chooses
    // one.
    for (DROP_OBJECT* object : {copyOnly, both, target, refusing, plain})
        window->AddObject(object);
    manager_->AddObject(window);

    host::DragInfo drag;
    EXPECT_FALSE(MakeDragInformation(plain, &drag)) << "not draggable without the flags";
    // With both flags the choice is left open as Default; with just the copy flag the operation is
    // fixed. The call for copyOnly comes last, so drag describes copyOnly in the checks that
    // follow.
    ASSERT_TRUE(MakeDragInformation(both, &drag));
    EXPECT_EQ(drag.operation, host::DragOperation::Default);
    ASSERT_TRUE(MakeDragInformation(copyOnly, &drag));
    EXPECT_EQ(drag.operation, host::DragOperation::Copy);
    // One item after two successful calls shows that the information is replaced and not appended
    // to.
    ASSERT_EQ(drag.items.size(), 1u);
    EXPECT_EQ(drag.items[0].type, "DRT_VESK");
    EXPECT_EQ(drag.items[0].rendering, "<DRM_WINDOW_MANAGER, DRT_VESK_OBJECT>");
    EXPECT_EQ(drag.items[0].window, copyOnly->systemHandle);

    // Nothing is dragged: nobody takes part.
    EXPECT_EQ(DragOverObject(target, drag), host::DRAG_NEVER);
    manager_->dragObject = copyOnly;
    EXPECT_EQ(DragOverObject(target, drag), host::DRAG_ACCEPT);
    // A single entry: the earlier call, made while nothing was dragged, was turned down without
    // asking the target.
    EXPECT_EQ(target->got, (std::vector<EVENT_TYPE>{EV_DRAG_COPY}));
    EXPECT_EQ(DragOverObject(refusing, drag), host::DRAG_NOT_NOW);
    EXPECT_EQ(DragOverObject(plain, drag), host::DRAG_NEVER) << "not a drop target";
    EXPECT_TRUE(plain->got.empty());
    // A move the dragged object does not allow, and a foreign type, are never accepted.
    host::DragInfo move = drag;
    move.operation = host::DragOperation::Move;
    EXPECT_EQ(DragOverObject(target, move), host::DRAG_NEVER);
    host::DragInfo foreign = drag;
    foreign.items[0].type = "DRT_TEXT";
    EXPECT_EQ(DragOverObject(target, foreign), host::DRAG_NEVER);
    // Over itself.
    host::DragInfo self = drag;
    // dragObject is still copyOnly here, so the source handle alone is enough to recognise a
    // target that is dragged over itself.
    self.source = target->systemHandle;
    EXPECT_EQ(DragOverObject(target, self), host::DRAG_NEVER);

    // The designer's copy pointer asks for a copy.
    {
        UI_EVENT_MANAGER events(&display_);
        events.AddDevice(new UID_MOUSE);
        // The queue pointer is static and events lives just to the end of this block. It must be
        // put back before that, or later code would follow a pointer to a destroyed manager.
        UI_EVENT_MANAGER* saved = UI_WINDOW_OBJECT::eventQueue;
        UI_WINDOW_OBJECT::eventQueue = &events;
        events.DeviceState(EV_MOUSE, -1211);
        EXPECT_EQ(DragOverObject(target, drag), host::DRAG_ACCEPT_COPY);
        events.DeviceState(EV_MOUSE, DM_VIEW);
        EXPECT_EQ(DragOverObject(target, drag), host::DRAG_ACCEPT);
        UI_WINDOW_OBJECT::eventQueue = saved;
    }

    // Only the copy flag is set on the dragged object, so the default drop arrives as a copy. The
    // drop also ends the drag by clearing dragObject.
    DropOnObject(target, drag, host::Point{3, 4});
    EXPECT_EQ(target->got.back(), EV_DROP_COPY);
    EXPECT_EQ(manager_->dragObject, nullptr);
}

} // namespace

namespace {

TEST_F(WindowManagerTest, ADragWithTheRightButtonDropsOnATargetThroughTheHost) {
    auto* window = Make("main");
    window->storedRegion = {0, 0, 60, 15};
    auto* source = new DROP_OBJECT(AF_DRAG_COPY, 0);
    auto* target = new DROP_OBJECT(AF_DROP_TARGET, 0);
    target->storedRegion = {30, 5, 40, 8};
    window->AddObject(source);
    window->AddObject(target);
    manager_->AddObject(window);
    Pump();
    // Turns a point counted from an object's top left into screen input coordinates. The y is
    // flipped twice, first within the window and then on the screen: in a window 32 high, a local
    // y of 3 becomes 32 - 1 - 3 = 28 for MapPoint.
    const auto screenPoint = [&](UI_WINDOW_OBJECT* object, host::Point local) {
        const host::Size size = system_.QuerySize(object->systemHandle);
        const host::Point desktop = system_.MapPoint(object->systemHandle, host::DESKTOP,
                                                     {local.x, size.height - 1 - local.y});
        return host::Point{desktop.x, 480 - 1 - desktop.y};
    };
    host::InputEvent press;
    press.kind = host::InputKind::ButtonDown;
    // The move and the release are copied from this event, so they carry the same button.
    press.button = 2;
    press.position = screenPoint(source, {3, 3});
    host::InputEvent move = press;
    move.kind = host::InputKind::PointerMove;
    move.position = screenPoint(target, {6, 4});
    host::InputEvent release = move;
    release.kind = host::InputKind::ButtonUp;
    // The whole gesture is queued before Pump runs, so the move and the release are at hand once
    // the press has started the drag.
    system_.InjectInput(press);
    system_.InjectInput(move);
    system_.InjectInput(release);
    Pump();
    // Fatal, because front and back must not be called on an empty vector.
    ASSERT_FALSE(target->got.empty()) << "the drag never reached the target";
    EXPECT_EQ(target->got.front(), EV_DRAG_COPY);
    EXPECT_EQ(target->got.back(), EV_DROP_COPY);
    // The drop point: the target's left plus x, its top plus the flipped y.
    EXPECT_EQ(target->drop.region.left, target->actualRegion.left + 6);
    EXPECT_EQ(target->drop.region.top, target->actualRegion.top + 4);
    EXPECT_EQ(manager_->dragObject, nullptr);
    EXPECT_TRUE(source->got.empty()) << "a drag never offers itself its own drop";
}

} // namespace

namespace {

TEST_F(WindowManagerTest, KeysMappedForTheManagerGoToTheFrontWindowAsLogicalEvents) {
    auto* main = Make("main");
    manager_->AddObject(main);
    Pump();
    // Drops what creating and showing the window logged, so that EV_NEXT can come only from the
    // key.
    records_.clear();
    host::InputEvent tab;
    tab.kind = host::InputKind::Key;
    tab.key.scanCode = host::SC_TAB;
    tab.key.character = '\t';
    system_.InjectInput(tab);
    Pump();
    EXPECT_TRUE(Got("main", EV_NEXT)) << "Tab is the next field, for every class";
}

TEST_F(WindowManagerTest, AFrameDraggedByItsTitleBarMovesWithThePointer) {
    auto* main = Make("main");
    // The flags must be set before the window is added, because the frame is created then. The
    // query reads them through the pointer.
    std::uint32_t flags = host::FF_TITLE_BAR;
    main->Query(Q_SET_FRAME_FLAGS, &flags, 0);
    manager_->AddObject(main);
    Pump();
    const host::WindowRect before = system_.QueryRect(FrameOf(main));
    // A point on the title bar, in screen device coordinates, then 30 to the right, 20 down.
    const host::Point grab{before.left + 40, 480 - before.top + 6};
    host::InputEvent press;
    press.kind = host::InputKind::ButtonDown;
    press.position = grab;
    host::InputEvent move = press;
    move.kind = host::InputKind::PointerMove;
    move.position = {grab.x + 30, grab.y + 20};
    host::InputEvent release = move;
    release.kind = host::InputKind::ButtonUp;
    for (const host::InputEvent& input : {press, move, release})
        system_.InjectInput(input);
    Pump();
    const host::WindowRect after = system_.QueryRect(FrameOf(main));
    EXPECT_EQ(after.left, before.left + 30);
    // The pointer went 20 down in device coordinates, where y grows downward. The host counts
    // upward, so the frame's top falls by 20.
    EXPECT_EQ(after.top, before.top - 20);
}

} // namespace
