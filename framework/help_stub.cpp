// The help interface without a help window.
#include "framework/help_stub.hpp"

#include "storage/storage.hpp"

UI_HELP_STUB::~UI_HELP_STUB() {
    if (ownsStorage)
        delete helpStorage;
}

void UI_HELP_STUB::DisplayHelp(UI_WINDOW_OBJECT*, int) {}

void UI_HELP_STUB::SetHelpStorage(VSK_STORAGE_READ_ONLY* storage, bool owned) {
    if (storage != helpStorage && ownsStorage)
        delete helpStorage;
    helpStorage = storage;
    // A null storage is recorded as not owned even when the caller passes true, so nothing is
    // deleted on its account.
    ownsStorage = storage && owned;
}
