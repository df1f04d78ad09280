// DGN_MESSAGE_PREFERENCES: the dialog of the storage service's two settings that the text
// editors show: the number of backups a save keeps (FIELD_BACKUPS, an integer field) and
// whether a save also writes the header (FIELD_HEADER, a check box). It reads them from the
// storage service when it opens (6302, 6304) and gives them back on OK (6303, 6305); Cancel
// changes nothing. Designer window "DGN_MESSAGE_PREFERENCES" of the file given.
#pragma once

#include "framework/window.hpp"

#include <cstdint>

class DGN_MESSAGE_PREFERENCES : public UIW_WINDOW {
public:
    static const char _className[]; // "DGN_MESSAGE_PREFERENCES"

    static constexpr std::uint16_t FIELD_BACKUPS = 442;
    static constexpr std::uint16_t FIELD_HEADER = 462;

    DGN_MESSAGE_PREFERENCES(VSK_STORAGE_READ_ONLY* designerFile, UI_WINDOW_OBJECT* storageService);

    const char* TypeName() const override { return _className; }

    // Runs the dialog modally; true when OK gave the settings back.
    bool Run();

    UI_WINDOW_OBJECT* Field(std::uint16_t number);

private:
    UI_WINDOW_OBJECT* storageService_;
};
