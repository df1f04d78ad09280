// The help contexts of a window imported from another resource file: each context the window
// and its objects name is copied into the receiving file under a fresh number (above every
// context that file holds), and the objects are given the new numbers. A context the source
// file does not hold becomes 0 (no help), so an imported window never shows another window's
// help by accident. The source file is only read.
//
// Not here: loading and storing the window (the window editor's import).
#pragma once

#include <cstdint>
#include <map>

class UI_WINDOW_OBJECT;
class VSK_STORAGE;
class VSK_STORAGE_READ_ONLY;

class DGN_HELP_COPY {
public:
    // The receiving file gets "~UI_HELP" when it has none. Both files' current directories are
    // "~UIW_WINDOW" afterwards, as the import expects.
    DGN_HELP_COPY(VSK_STORAGE_READ_ONLY& source, VSK_STORAGE& target);

    // Renumbers the help contexts of `window` and of everything in it, copying each context
    // the first time it is met. 0, or the first error of the receiving file (the rest is still
    // renumbered; a context that could not be copied becomes 0).
    int Copy(UI_WINDOW_OBJECT& window);

    // The number the context `old` of the source was given (0: none yet, or none in it).
    std::uint16_t Mapped(std::uint16_t old) const;

private:
    // The context's new number: copied on first use; 0 when the source has none.
    std::uint16_t NewNumber(std::uint16_t old);
    // Copies the help object `name` of the source, byte for byte, as `number`. 0 or the error.
    int CopyObject(const char* name, std::uint16_t number);

    VSK_STORAGE_READ_ONLY& source;
    VSK_STORAGE& target;
    // The last number given, at least the largest the receiving file held.
    std::uint16_t running = 1;
    std::map<std::uint16_t, std::uint16_t> mapped;
    int error = 0;
};
