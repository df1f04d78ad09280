// The designer's message box and the modal run that every designer dialog goes through.
#include "designer/service/message_window.hpp"

#include "designer/service/service_protocol.hpp"

#include "controls/button.hpp"
#include "controls/decoration_buttons.hpp"
#include "controls/icon.hpp"
#include "controls/prompt.hpp"
#include "controls/text.hpp"
#include "framework/event_manager.hpp"
#include "framework/window_manager.hpp"
#include "host/message.hpp"
#include "host/window_system.hpp"
#include "intl/message_tables.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

const char DGN_MESSAGE_WINDOW::_className[] = "DGN_MESSAGE_WINDOW";

namespace {

bool IsAnswer(EVENT_TYPE type) {
    return type >= DIALOG_ANSWER_LOWEST && type <= DIALOG_ANSWER_HIGHEST;
}

bool IsQuit(const UI_EVENT& event) {
    return event.type == EV_SYSTEM && event.message == host::MSG_QUIT;
}

// Lines end at "\n", "\r" or "\r\n".
std::vector<std::string> LinesOf(const char* text) {
    std::vector<std::string> lines(1);
    for (const char* c = text; *c; ++c) {
        if (*c == '\r' || *c == '\n') {
            if (*c == '\r' && c[1] == '\n')
                ++c;
            lines.emplace_back();
        } else {
            lines.back() += *c;
        }
    }
    return lines;
}

// Width of a label in cells, its hot-key mark not counted.
int LabelCells(const char* label) {
    int cells = 0;
    for (const char* c = label; c && *c; ++c)
        cells += *c != '&' && *c != '~';
    return cells;
}

// Layout of the box in cells: a margin round the text, the button row below it.
constexpr int MARGIN = 2;
constexpr int ICON_CELLS = 6;
constexpr int BUTTON_GAP = 2;
constexpr int BUTTON_PADDING = 4;
constexpr int SCROLL_BAR_CELLS = 3;
// A text of at most this many lines is shown as plain lines.
constexpr int PLAIN_LINES = 4;

} // namespace

EVENT_TYPE DGN_RunModal(UIW_WINDOW* dialog) {
    UI_WINDOW_MANAGER* manager = UI_WINDOW_OBJECT::rootManager;
    UI_EVENT_MANAGER* events = UI_WINDOW_OBJECT::eventQueue;
    if (!dialog || !manager || !events)
        return 0;
    // The caller owns the dialog: a close through the window manager must not delete it.
    const std::uint16_t savedFlags = dialog->advancedFlags;
    dialog->advancedFlags |= AF_NO_DESTROY;
    manager->AddObject(dialog);
    EVENT_TYPE answer = 0;
    UI_EVENT event;
    while (manager->IndexOf(dialog) >= 0) {
        if (events->Get(event, 0) != 0)
            break; // nothing can ever come (no host): as if closed
        if (IsAnswer(event.type)) {
            answer = event.type;
            break;
        }
        if (IsQuit(event)) {
            // The program is being ended: the dialog counts as closed, and the main loop
            // sees the quit too and asks to leave in its turn.
            if (host::WindowSystem* system = ScreenHost())
                system->PostQuit(static_cast<int>(event.param1));
            break;
        }
        manager->HandleEvent(event);
    }
    manager->SubtractObject(dialog);
    dialog->advancedFlags = savedFlags;
    return answer;
}

EVENT_TYPE DGN_MESSAGE_WINDOW::AnswerOf(std::uint16_t bit) {
    switch (bit) {
    case BUTTON_OK:
        return DIALOG_OK;
    case BUTTON_YES:
        return DIALOG_YES;
    case BUTTON_NO:
        return DIALOG_NO;
    case BUTTON_ABORT:
        return DIALOG_ABORT;
    case BUTTON_RETRY:
        return DIALOG_RETRY;
    case BUTTON_IGNORE:
        return DIALOG_IGNORE;
    case BUTTON_CANCEL:
        return DIALOG_CANCEL;
    case BUTTON_HELP:
        return EV_HELP;
    default:
        return 0;
    }
}

DGN_MESSAGE_WINDOW::DGN_MESSAGE_WINDOW(const char* title, const char* iconName,
                                       std::uint16_t buttons, std::uint16_t defaultBit,
                                       const char* format,
                                       std::initializer_list<VSK_FORMAT_ARGUMENT> arguments)
    : UIW_WINDOW(0, 0, 40, 8) {
    buttonTexts_ = VSK_AcquireMessages(_className);
    VSK_FormatText(text_, sizeof text_, format,
                   VSK_FORMAT_ARGUMENTS(arguments.begin(), arguments.size()));

    AddObject(new UIW_BORDER);
    if (title) {
        AddObject(new UIW_SYSTEM_BUTTON(SYF_GENERIC));
        AddObject(new UIW_TITLE(title));
    }
    const bool graphical = screenDisplay && !screenDisplay->isText;
    const int textLeft = MARGIN + (iconName && graphical ? ICON_CELLS : 0);
    if (iconName && graphical)
        AddObject(new UIW_ICON(MARGIN, MARGIN - 1, iconName, nullptr, IF_STATIC_ICON));

    const std::vector<std::string> lines = LinesOf(text_);
    int longest = 1;
    for (const std::string& line : lines)
        longest = std::max(longest, static_cast<int>(line.size()));
    // Cells are the font's average width: a proportional line may run a fifth wider. A short
    // text is plain prompts, one a line; a long one (or one with a character a prompt would
    // take as a hot-key mark) is the host's editor, which keeps a column for its vertical bar
    // and, without wrapping, a row for the horizontal one.
    const bool plain = static_cast<int>(lines.size()) <= PLAIN_LINES && !std::strpbrk(text_, "&~");
    const int textWidth = longest + longest / 5 + (plain ? 0 : SCROLL_BAR_CELLS);
    const int textHeight = static_cast<int>(lines.size()) + (plain ? 0 : 1);
    if (plain) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            AddObject(new UIW_PROMPT(textLeft, MARGIN - 1 + static_cast<int>(i), textWidth,
                                     lines[i].c_str(), graphical ? 0 : OF_CENTERED));
    } else {
        AddObject(new UIW_TEXT(textLeft, MARGIN - 1, textWidth, textHeight, text_, -1, WF_NO_WRAP,
                               OF_READ_ONLY | (graphical ? 0 : OF_CENTERED)));
    }

    // Every button as wide as the widest label, the row centred under the text.
    std::vector<std::uint16_t> bits;
    int buttonWidth = 0;
    for (std::uint16_t bit = BUTTON_OK; bit && bit <= BUTTON_HELP;
         bit = static_cast<std::uint16_t>(bit << 1))
        if (buttons & bit) {
            bits.push_back(bit);
            const char* label = buttonTexts_ ? buttonTexts_->MessageText(bit) : nullptr;
            buttonWidth = std::max(buttonWidth, LabelCells(label) + BUTTON_PADDING);
        }
    const int count = static_cast<int>(bits.size());
    const int rowWidth = count * buttonWidth + (count > 0 ? (count - 1) * BUTTON_GAP : 0);
    const int boxWidth = std::max(textLeft + textWidth, rowWidth) + MARGIN;
    const int rowTop = MARGIN + textHeight;
    int left = (boxWidth + MARGIN - rowWidth) / 2;
    for (std::uint16_t bit : bits) {
        const char* label = buttonTexts_ ? buttonTexts_->MessageText(bit) : nullptr;
        auto* button =
            new UIW_BUTTON(left, rowTop, buttonWidth, label ? label : "",
                           static_cast<std::uint16_t>(BF_NO_TOGGLE | BF_SEND_MESSAGE |
                                                      (bit == defaultBit ? BF_DEFAULT : 0)),
                           OF_NO_FLAGS, nullptr, AnswerOf(bit));
        // The default button starts with the focus, so Tab goes on from it.
        if (bit == defaultBit)
            button->state |= ST_CURRENT;
        AddObject(button);
        left += buttonWidth + BUTTON_GAP;
    }

    // Sized to the wider of the text and the button row; the frame takes the rest.
    storedRegion = actualRegion = {0, 0, boxWidth + MARGIN, rowTop + 2};
    if (rootManager)
        rootManager->Center(this);
}

DGN_MESSAGE_WINDOW::~DGN_MESSAGE_WINDOW() {
    if (buttonTexts_)
        VSK_INTERNATIONAL::languageManager.Release(buttonTexts_);
}
