// Help context numbers: the one allocator every part of the designer asks for a new number
// (the help editor's contexts, the window editor's objects, the imports), through request 832
// to the help editor. Numbers go on from the largest identifier in "~UI_HELP" of the open
// file and are never handed out twice while the file stays open, even when the context that
// had one is deleted; a file switch starts the count afresh.
#pragma once

#include <cstdint>

class VSK_STORAGE_READ_ONLY;

// To the help editor: a new help context number. Data: a std::uint16_t* filled with it, or
// null; the answer points at the number, null when none is left (all 65535 are taken).
constexpr int I_NEW_HELP_NUMBER = 832;

class DGN_HELP_NUMBERS {
public:
    // The next number for `file`: on the first call since Reset, the count starts at the
    // largest object identifier in its "~UI_HELP" (0 without one). 0 when 65535 is passed.
    std::uint16_t Next(VSK_STORAGE_READ_ONLY& file);
    // Another file is open: the count starts again.
    void Reset() { lastHelpNumber_ = 0; }
    // The last number handed out, 0 before the first.
    std::uint16_t Last() const { return lastHelpNumber_; }

private:
    std::uint16_t lastHelpNumber_ = 0;
};

// The largest object identifier in "~UI_HELP" of `file`, 0 when it has none.
std::uint16_t DGN_LargestHelpNumber(VSK_STORAGE_READ_ONLY& file);
