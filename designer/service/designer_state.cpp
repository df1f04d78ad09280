// The designer's process-wide state and the opening of its own resource files.
#include "designer/service/designer_state.hpp"

#include "designer/service/report_or_beep.hpp"
#include "framework/window_manager.hpp"
#include "storage/storage.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

DGN_SERVICE_MANAGER* _serviceManager = nullptr;
int _exitState = 0;
int _fileModified = 0;
int _testMode = 0;
int _deferredEvent = 0;
VSK_STORAGE* _deltaFile = nullptr;
DGN_CRITICAL_HOOK _criticalErrorHook = nullptr;

VSK_STORAGE_READ_ONLY* OpenDesignerFile(VSK_STORAGE_READ_ONLY*& slot, const char* baseName) {
    if (slot)
        return slot;
    // Only the graphical files exist on this host: there is no text-mode display to want the
    // ".v_t" variants.
    const std::string name = std::string(baseName ? baseName : "") + ".vsk";
    auto storage = std::make_unique<VSK_STORAGE_READ_ONLY>(name.c_str());
    if (!storage->error) {
        slot = storage.release();
        return slot;
    }
    // Nothing can work without the file: say so where the user looks (the screen) and where a
    // script or a log looks (standard error), then end.
    char text[1024];
    VSK_FormatText(text, sizeof text, DGN_CRITICAL_ERROR_TEXT, {name.c_str()});
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
    DGN_ReportOrBeep(text);
    if (_criticalErrorHook)
        _criticalErrorHook();
    std::exit(DGN_CRITICAL_EXIT_STATUS);
}
