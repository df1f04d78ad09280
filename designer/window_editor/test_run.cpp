// The test run (event 6306): see test_run.hpp and window_editor.hpp.
#include "designer/window_editor/test_run.hpp"

#include "controls/object_table.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/window_editor/window_editor.hpp"
#include "framework/error_system.hpp"
#include "framework/event_manager.hpp"
#include "framework/help_stub.hpp"
#include "framework/window_manager.hpp"
#include "host/window_system.hpp"
#include "storage/scratch_file.hpp"
#include "storage/storage.hpp"

#include <memory>
#include <vector>

// Only classifies the event; TestRun acts on the answer. A second test-run event ends the run, so
// the same command starts and stops it. A quit message has its own answer because its exit code
// must be kept and posted again.
DGN_TEST_STEP DGN_TestRunStep(const UI_EVENT& event) {
    switch (event.type) {
    case DGN_WINDOW_EDITOR::E_TEST_RUN:
    case EV_EXIT:
    case EV_EXIT_REQUEST:
        return DGN_TEST_STEP::END;
    case EV_SYSTEM:
        return event.message == host::MSG_QUIT ? DGN_TEST_STEP::END_AND_QUIT : DGN_TEST_STEP::PASS;
    default:
        return DGN_TEST_STEP::PASS;
    }
}

namespace {

// The advanced flags a test window loses: kept by the window manager, modal.
constexpr std::uint16_t TEST_CLEARED_FLAGS = AF_NO_DESTROY | AF_MODAL;

} // namespace

// Runs copies of the edit windows in a nested event loop. The manager is emptied, the copies are
// loaded from a scratch file beside a control window, and events are served until the run ends;
// then the copies go and the former windows, tables and storage come back. The scratch file is
// declared first, so it outlives the windows loaded from it.
EVENT_TYPE DGN_WINDOW_EDITOR::TestRun() {
    UI_WINDOW_MANAGER* manager = rootManager;
    // A temporary file, removed when the run ends.
    VSK_STORAGE scratch(VSK_ScratchStorageName("vesk-test").c_str(),
                        STORAGE_WRITE | STORAGE_CREATE | STORAGE_TEMPORARY);
    if (scratch.error) {
        if (errorReporter)
            errorReporter->ReportError(manager, 0, Message(MSG_NO_TEST_FILE));
        return -1;
    }
    // Tested before any shared state is changed, so this return has nothing to undo.
    if (!manager || !eventQueue || !CurrentEditWindow())
        return -1;

    _testMode = 1;
    ShowPointer(DM_WAIT);
    VSK_STORAGE_READ_ONLY* savedStorage = defaultStorage;
    defaultStorage = CurrentFile();

    // Every window comes out, front to back; the edit windows are stored to be shown plain.
    std::vector<UI_WINDOW_OBJECT*> kept;
    std::vector<std::string> edited;
    // Takes the first window each time, since subtracting it moves the next one up; the loop ends
    // when the manager is empty.
    while (auto* window = static_cast<UI_WINDOW_OBJECT*>(manager->First())) {
        // An edit window without a name cannot be stored under one, so it is set aside but not
        // shown in the run.
        if (IsEditWindow(*window) && window->StringID()) {
            window->StoreRecord(window->StringID(), &scratch, nullptr, DesignerObjectTable(),
                                DesignerUserTable());
            edited.push_back(window->StringID());
        }
        manager->SubtractObject(window);
        kept.push_back(window);
    }
    // The global tables are swapped only for the run; the saved pointers restore them at the end.
    UI_ITEM* savedObjects = objectTable;
    UI_ITEM* savedUsers = userTable;
    objectTable = DesignerObjectTable();
    userTable = DesignerUserTable();

    auto control = std::make_unique<UIW_WINDOW>(TEST_WINDOW, serviceFile, nullptr,
                                                VSK_LibraryObjectTable(), nullptr);
    // The unique_ptr owns this window, so the flag keeps the clean-up loop below from deleting it
    // a second time.
    control->advancedFlags |= AF_NO_DESTROY;
    PlaceAtBottom(*control);
    for (const std::string& name : edited) {
        auto* window = new UIW_WINDOW(name.c_str(), &scratch, nullptr, DesignerObjectTable(),
                                      DesignerUserTable());
        // With AF_NO_DESTROY left on, the clean-up loop would not delete the copy; a modal copy
        // would keep the user from the control window.
        window->advancedFlags &= static_cast<std::uint16_t>(~TEST_CLEARED_FLAGS);
        if (window->state & ST_READ_ERROR)
            delete window;
        else
            manager->AddObject(window);
    }
    // Added last, so it stands in front of the copies.
    manager->AddObject(control.get());
    ShowPointer(DM_VIEW);
    if (helpProvider)
        helpProvider->SetHelpStorage(CurrentFile(), false);

    bool quit = false;
    int quitCode = 0;
    UI_EVENT event;
    // Closing the control window takes it out of the manager, which also ends the run.
    while (manager->IndexOf(control.get()) >= 0) {
        if (eventQueue->Get(event, 0) != 0)
            break; // nothing can ever come again
        const DGN_TEST_STEP step = DGN_TestRunStep(event);
        if (step == DGN_TEST_STEP::END_AND_QUIT) {
            quit = true;
            quitCode = static_cast<int>(event.param1);
        }
        if (step != DGN_TEST_STEP::PASS)
            break;
        manager->HandleEvent(event);
    }

    _testMode = 0;
    ShowPointer(DM_WAIT);
    while (auto* window = static_cast<UI_WINDOW_OBJECT*>(manager->First())) {
        manager->SubtractObject(window);
        if (!(window->advancedFlags & AF_NO_DESTROY))
            delete window;
    }
    control.reset();
    // Put back in reverse, as the window added last is in front: kept A, B, C is added as C, B, A,
    // leaving A in front again.
    for (auto back = kept.rbegin(); back != kept.rend(); ++back)
        manager->AddObject(*back);
    objectTable = savedObjects;
    userTable = savedUsers;
    ShowPointer(DM_VIEW);
    defaultStorage = savedStorage;
    if (helpProvider)
        helpProvider->SetHelpStorage(serviceFile, false);
    // The run took the quit message off the queue, so it is posted again with its code, once
    // everything is restored, for the outer loop to receive.
    if (quit)
        if (host::WindowSystem* system = ScreenHost())
            system->PostQuit(quitCode);
    return E_TEST_RUN;
}
