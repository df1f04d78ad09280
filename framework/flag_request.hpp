// The get / set / clear pattern of the flag requests (3 to 5, 7 to 9 and the style requests)
// over any flag word of a window object or constraint (object flags, state, styles; window,
// button, item, string, icon, system and constraint flags, button status). Only the arithmetic
// lives here; which word a request means, and for which class number, is each class's choice.
#pragma once

// `operation` 0 gets (a null `data` answers the word itself), 1 ORs in, 2 clears the bits that
// `data` points at. Answers `data`, or the word for a get without data.
template <typename WORD> void* FlagWordRequest(int operation, WORD& word, void* data) {
    if (operation == 0) {
        if (!data)
            return &word;
        *static_cast<WORD*>(data) = word;
    } else if (data && operation == 1) {
        word = static_cast<WORD>(word | *static_cast<const WORD*>(data));
    } else if (data) {
        word = static_cast<WORD>(word & ~*static_cast<const WORD*>(data));
    }
    return data;
}
