// DGN_WINDOW's events and queries: the editing commands, selection, placement and undo; see
// edit_window.hpp.
#include "designer/window/edit_window.hpp"

#include "designer/window/designer_tables.hpp"
#include "designer/window/edit_objects.hpp"

#include "designer/service/service_protocol.hpp"

void* DGN_WINDOW::Query(int request, void* data, int classNumberWanted) {
    switch (request) {
    case Q_INITIALIZE:
        UIW_WINDOW::Query(request, data, classNumberWanted);
        Initialize();
        return this;
    case Q_ALLOWED_CHILDREN:
        return const_cast<std::int16_t*>(
            DGN_AllowedChildren(ID_WINDOW, parentObject && parentObject->IsA(ID_NOTEBOOK)));
    case I_RECORD_EDIT:
        RecordEdit();
        return this;
    default:
        return UIW_WINDOW::Query(request, data, classNumberWanted);
    }
}

EVENT_TYPE DGN_WINDOW::HandleEvent(const UI_EVENT& event) {
    if (event.type >= OPT_EDIT_FIRST && event.type <= OPT_EDIT_LAST)
        return Command(event);
    return UIW_WINDOW::HandleEvent(event);
}

EVENT_TYPE DGN_WINDOW::Command(const UI_EVENT& event) {
    return event.type;
}

bool DGN_WINDOW::Restore(const DGN_SNAPSHOT& snapshot) {
    (void)snapshot;
    return false;
}
