// DGN_TITLE_WATCH: keeps the window editor's title true to the open file. The title names the
// file and marks unsaved changes, but the file is switched by the storage service and the
// changed flag is set by every editor; none of them tells the window editor. So this device,
// polled by the event manager before each event is handed out, has the editor rebuild its
// title, which costs a comparison of two short texts when nothing changed.
//
// The event manager owns the device once added; the window editor takes it out again before
// it goes.
#pragma once

#include "framework/device.hpp"

class DGN_WINDOW_EDITOR;

class DGN_TITLE_WATCH : public UI_INPUT_DEVICE {
public:
    static constexpr int DEVICE_TYPE = 97;

    explicit DGN_TITLE_WATCH(DGN_WINDOW_EDITOR* editor);
    void Poll() override;

private:
    DGN_WINDOW_EDITOR* editor;
};
