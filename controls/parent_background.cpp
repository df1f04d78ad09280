#include "controls/parent_background.hpp"

#include "framework/display.hpp"
#include "framework/palette.hpp"

const UI_PALETTE* ParentBackgroundPalette(UI_WINDOW_OBJECT* object) {
    if (!object || !object->parentObject || !UI_WINDOW_OBJECT::screenDisplay)
        return nullptr;
    // Drawn in no particular state: the parent's client is filled so whether current or not.
    return object->parentObject->PaletteFor(0, 0);
}

void SetHostBackground(UI_WINDOW_OBJECT* object, host::Handle window, const UI_PALETTE* palette) {
    host::WindowSystem* system = ScreenHost();
    if (!system || !object || !window || !palette || !UI_WINDOW_OBJECT::screenDisplay)
        return;
    system->SetPresentationColor(window, host::Presentation::Background,
                                 UI_WINDOW_OBJECT::screenDisplay->MapColor(palette, false));
}
