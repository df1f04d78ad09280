// The process clipboard: the text (code page 850) that cut and copy in the entry field, the
// multi-line editor and the combo box leave for a later paste. One per process, like the window
// system; it is not shared with other programs.
//
// Not here: what a control copies (its selection) or how much of a paste it takes (its limit).
#pragma once

#include <string>
#include <string_view>

namespace host {

class Clipboard {
public:
    static void SetText(std::string_view text850);
    static const std::string& Text();
    static bool HasText() { return !Text().empty(); }
    static void Clear() { SetText({}); }
};

} // namespace host
