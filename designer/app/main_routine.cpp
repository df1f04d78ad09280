// The designer's main routine.
//
// The services join in a fixed order, which is the order of the tools menus: the directory
// service, the storage service and the string editor, then the image editor, the help editor,
// the message editor, the languages and locales editor and the window editor. Each is made and
// added here.
#include "designer/app/application.hpp"
#include "designer/app/preferences.hpp"

#include "designer/files/directory_service.hpp"
#include "designer/files/storage_service.hpp"
#include "designer/image_editor/image_editor.hpp"
#include "designer/help/help_editor.hpp"
#include "designer/intl/i18n_editor.hpp"
#include "designer/intl/string_editor.hpp"
#include "designer/messages/message_editor.hpp"
#include "designer/service/designer_state.hpp"
#include "designer/service/service_manager.hpp"
#include "designer/window_editor/preferences_window.hpp"
#include "designer/window_editor/window_editor.hpp"

#include "framework/event_manager.hpp"

DGN_SERVICE_MANAGER* UI_APPLICATION::StartServices() {
    _exitState = 0;
    auto* manager = new DGN_SERVICE_MANAGER;
    // Made before the storage service, so that its driver sees the keys from the start.
    auto* stringEditor = new DGN_STRING_EDITOR();
    stringEditor->advancedFlags |= DGN_SERVICE_MANAGER::AF_HIDDEN_AT_START;
    auto* storage = new DGN_STORAGE_SERVICE(argc, argv.data());
    auto* directory = new DGN_DIRECTORY_SERVICE();
    // The chooser opens when an editor asks for it, not at start.
    storage->advancedFlags |= DGN_SERVICE_MANAGER::AF_HIDDEN_AT_START;
    manager->AddObject(directory);
    manager->AddObject(storage);
    manager->AddObject(stringEditor);
    manager->AddObject(new DGN_IMAGE_EDITOR());
    manager->AddObject(new DGN_HELP_EDITOR());
    manager->AddObject(new DGN_MESSAGE_EDITOR());
    manager->AddObject(new DGN_I18N_EDITOR());
    // Shown from the Tools menu, like every editor. The preferences are read as it starts (they
    // go to the storage service and the display) and written when its preferences window is
    // accepted.
    DGN_WINDOW_EDITOR::readRecentFiles = ReadRecentFiles;
    DGN_WINDOW_EDITOR::writeRecentFiles = WriteRecentFiles;
    auto* windowEditor = new DGN_WINDOW_EDITOR();
    windowEditor->advancedFlags |= DGN_SERVICE_MANAGER::AF_HIDDEN_AT_START;
    manager->AddObject(windowEditor);
    LoadPreferences();
    DGN_WINDOW_PREFERENCES::storePreferences = StorePreferences;
    manager->BuildToolsMenus();
    return manager;
}

void UI_APPLICATION::StopServices(DGN_SERVICE_MANAGER* manager) {
    delete manager;
}

int UI_APPLICATION::Main() {
    DGN_SERVICE_MANAGER* manager = StartServices();
    // The mouse shows the wait pointer from its start until the designer is ready.
    eventManager->DeviceState(EV_MOUSE, DM_VIEW);
    hostSystem->PaintAll();
    host::ReportLine("ready");
    RunEventLoop();
    WriteScreenshot();
    StopServices(manager);
    return 0;
}
