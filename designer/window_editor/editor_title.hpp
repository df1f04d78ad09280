// The window editor's title: the designer's name, the service's and the open file's (without
// its folder), with " (D)" while a difference file is chosen and a mark while the file has
// changes that are not saved. Pure text: the editor fills in the parts.
//
// Not here: where the parts come from (the service manager's messages, the storage service).
#pragma once

#include <string>

// The mark that follows the file name while it has unsaved changes.
inline constexpr const char* DGN_CHANGED_MARK = " *";

struct DGN_TITLE_PARTS {
    std::string programTitle; // service-manager message 202
    std::string serviceName;
    std::string filePath;   // the open file's path; empty: no file
    std::string noFileText; // service-manager message 204, shown for a missing file
    bool deltaFile = false;
    bool changed = false;
};

// "program - service - file", then " (D)" and the changed mark as they apply.
std::string DGN_EditorTitle(const DGN_TITLE_PARTS& parts);
