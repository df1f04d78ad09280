// The message box: a modal dialog owned by a window, showing a text (wrapped to lines) with a
// title, an icon and one of the standard button sets, optionally with a Help button. It runs
// its own message loop until a button is chosen and answers which one. On the headless back end
// the box's title and text also go to stderr, so that a person reading a test log or a script
// run sees what was asked; a script or test answers it with clicks or keys like any window.
//
// Not here: the library's error system (which decides when to ask), and help (the Help button
// only tells the owner, MBN_HELP, and the box stays).
#pragma once

#include "host/controls/control_paint.hpp"
#include "host/controls/static.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace host {

class WindowSystem;

enum class MessageBoxButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

// The answers; the numbers are also the ids of the box's buttons. None: the box could not be
// shown, or the program is quitting (the quit is queued again for the caller's loop).
enum class MessageBoxAnswer : std::uint16_t {
    None = 0,
    Ok = 1,
    Cancel = 2,
    Yes = 3,
    No = 4,
    Retry = 5,
    Abort = 6,
    Ignore = 7,
    Help = 8, // the Help button's id; never an answer
};

struct MessageBoxRequest {
    std::string text;  // code page 850; '\n' breaks lines
    std::string title; // code page 850
    MessageBoxButtons buttons = MessageBoxButtons::Ok;
    SystemIcon icon = SystemIcon::None;
    bool help = false;
};

// Notification to the owner when Help is pressed (MSG_CONTROL from the box's client window,
// whose id is FID_CLIENT).
inline constexpr std::uint16_t MBN_HELP = 1;

// Shows the box and waits for the answer. The owner's top-level window is disabled meanwhile
// and enabled (when it was) and activated again afterwards. Escape answers Cancel, or No for
// Yes/No, or Ok for a box with only OK; closing the box does the same.
MessageBoxAnswer ShowMessageBox(WindowSystem& system, Handle owner,
                                const MessageBoxRequest& request);

// The text broken into lines no wider than `width`: at '\n' always, else between words; a word
// wider than the line is cut where it must be.
std::vector<std::string> WrapText(const Font& font, std::string_view text, int width);

bool RegisterMessageBoxClass(WindowSystem& system);

} // namespace host
