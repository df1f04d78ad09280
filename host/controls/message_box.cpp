/*
 * Shows a modal message box and returns the button the user picked. ShowMessageBox wraps the text,
 * sizes a frame to fit, creates the client and its button row, then runs a modal loop that watches
 * the MessageBoxState kept with the client window. Clicks, keys and closing the frame all record
 * their result there through Answer, which is what the loop waits for; Help only notifies the
 * owner and leaves the box open. The class must be registered before the first box, and the state
 * can be filled only once the client exists, because MSG_CREATE attaches it.
 */
#include "host/controls/message_box.hpp"
#include "host/controls/modal.hpp"

#include "host/backend/backend.hpp"
#include "host/controls/button.hpp"
#include "host/controls/frame.hpp"
#include "host/keyboard.hpp"
#include "host/raster/codepage.hpp"
#include "host/window_system.hpp"

#include <algorithm>
#include <cstdio>

namespace host {

namespace {

constexpr const char* MESSAGE_BOX_CLASS = "MessageBoxClient";
constexpr int MARGIN = 12;
constexpr int ICON_SIDE = 32;
constexpr int BUTTON_WIDTH = 72;
constexpr int BUTTON_HEIGHT = 26;
constexpr int BUTTON_GAP = 8;
// Limits the text alone. With an icon and full-width text the client is 12 + 32 + 12 + 360 + 12 =
// 428 wide.
constexpr int MAX_TEXT_WIDTH = 360;

// Attached empty in MSG_CREATE and filled by ShowMessageBox right after the client is made. The
// lines arrive already wrapped, so Paint only draws them.
struct MessageBoxState {
    std::vector<std::string> lines;
    SystemIcon icon = SystemIcon::None;
    // Leaves out Help, which `help` stands for; never empty, so front() is valid.
    std::vector<MessageBoxAnswer> buttons; // in the row, left to right
    // None means that Escape and closing the frame do nothing.
    MessageBoxAnswer escape = MessageBoxAnswer::None;
    MessageBoxAnswer answer = MessageBoxAnswer::None;
    bool answered = false;
    bool help = false;
};

// The order matters twice: it is the order of the row, and the first button is the default that
// Enter falls back to. A value outside the enumeration gets OK, so the result is never empty.
std::vector<MessageBoxAnswer> ButtonsOf(MessageBoxButtons set) {
    using A = MessageBoxAnswer;
    switch (set) {
    case MessageBoxButtons::Ok:
        return {A::Ok};
    case MessageBoxButtons::OkCancel:
        return {A::Ok, A::Cancel};
    case MessageBoxButtons::YesNo:
        return {A::Yes, A::No};
    case MessageBoxButtons::YesNoCancel:
        return {A::Yes, A::No, A::Cancel};
    case MessageBoxButtons::RetryCancel:
        return {A::Retry, A::Cancel};
    case MessageBoxButtons::AbortRetryIgnore:
        return {A::Abort, A::Retry, A::Ignore};
    }
    return {A::Ok};
}

// Cancel wins over No, and a lone button answers for itself: YesNoCancel gives Cancel, YesNo gives
// No, Ok gives Ok. AbortRetryIgnore has neither, so it gives None and the user must pick a button.
MessageBoxAnswer EscapeAnswer(const std::vector<MessageBoxAnswer>& buttons) {
    for (MessageBoxAnswer a : {MessageBoxAnswer::Cancel, MessageBoxAnswer::No}) {
        if (std::find(buttons.begin(), buttons.end(), a) != buttons.end()) {
            return a;
        }
    }
    return buttons.size() == 1 ? buttons.front() : MessageBoxAnswer::None;
}

// The '~' marks the hot key, which Key reads back from these labels; within one box, Help
// included, the marked letters must differ or the earlier button takes the key.
const char* LabelOf(MessageBoxAnswer answer) {
    switch (answer) {
    case MessageBoxAnswer::Ok:
        return "~OK";
    case MessageBoxAnswer::Cancel:
        return "~Cancel";
    case MessageBoxAnswer::Yes:
        return "~Yes";
    case MessageBoxAnswer::No:
        return "~No";
    case MessageBoxAnswer::Retry:
        return "~Retry";
    case MessageBoxAnswer::Abort:
        return "~Abort";
    case MessageBoxAnswer::Ignore:
        return "~Ignore";
    case MessageBoxAnswer::Help:
        return "~Help";
    case MessageBoxAnswer::None:
        break;
    }
    return "";
}

// The first answer stands: later ones, arriving before the loop notices, are dropped. None is
// ignored, so a box without an escape answer stays open.
void Answer(MessageBoxState& state, MessageBoxAnswer answer) {
    if (answer != MessageBoxAnswer::None && !state.answered) {
        state.answer = answer;
        state.answered = true;
    }
}

void Paint(WindowSystem& system, Handle client, const MessageBoxState& state) {
    DrawingContext context = system.BeginPaint(client);
    Painter& painter = context.painter();
    painter.SetColor(Theme::Get(SystemColor::DialogBackground));
    painter.FillRectangle({0, 0, context.WindowWidth(), context.WindowHeight()});
    int left = MARGIN;
    if (state.icon != SystemIcon::None) {
        DrawSystemIcon(painter, {MARGIN, MARGIN, MARGIN + ICON_SIDE, MARGIN + ICON_SIDE},
                       state.icon, ControlFont(system, client));
        // Text starts at 12 + 32 + 12 = 56 beside an icon, at 12 without one.
        left += ICON_SIDE + MARGIN;
    }
    const Font* font = ControlFont(system, client);
    if (font == nullptr) {
        return;
    }
    // Must match the line height ShowMessageBox used to size the client, or the text runs into the
    // buttons.
    int lineHeight = font->TextHeight() + 2;
    int top = MARGIN;
    for (const std::string& line : state.lines) {
        painter.SetColor(Theme::Get(SystemColor::WindowText));
        // Text is placed by its baseline, so the ascender is added to the top of the line.
        painter.Text({left, top + font->Metrics().maxAscender}, line, *font);
        top += lineHeight;
    }
}

// Moves the focus along the button row.
void StepFocus(WindowSystem& system, Handle client, int direction) {
    std::vector<Handle> row;
    for (Handle child : system.QueryChildren(client)) {
        row.push_back(child);
    }
    // QueryChildren lists top first: the buttons were made left to right, so reverse.
    std::reverse(row.begin(), row.end());
    if (row.empty()) {
        return;
    }
    auto at = std::find(row.begin(), row.end(), system.QueryFocus());
    // When the focus is on none of the buttons, counting starts from the first.
    int index = at == row.end() ? 0 : static_cast<int>(at - row.begin());
    int count = static_cast<int>(row.size());
    // Adding count keeps the sum from going negative: of three buttons, stepping left from the
    // first gives (0 - 1 + 3) % 3 = 2, the last.
    system.SetFocus(row[(index + direction + count) % count]);
}

Param Key(WindowSystem& system, const Message& message, MessageBoxState& state) {
    Handle client = message.window;
    KeyInfo key = UnpackKey(message.param1, message.param2);
    // Releases count as used, so they are not passed on to the frame and a key acts only when
    // pressed.
    if (key.up) {
        return 1;
    }
    switch (key.scanCode) {
    case SC_ESCAPE:
        Answer(state, state.escape);
        return 1;
    case SC_F1:
        // The help key asks what the Help button asks, in a box that offers help.
        if (state.help) {
            NotifyOwner(system, client, MBN_HELP);
        }
        return 1;
    case SC_ENTER:
    case SC_PAD_ENTER: {
        Handle focus = system.QueryFocus();
        // A button's id is its answer, so the focused button can be read directly. If the focus is
        // elsewhere, such as on the client itself, the default button is chosen.
        MessageBoxAnswer chosen = system.QueryParent(focus) == client
                                      ? static_cast<MessageBoxAnswer>(system.QueryId(focus))
                                      : state.buttons.front();
        if (chosen == MessageBoxAnswer::Help) {
            NotifyOwner(system, client, MBN_HELP);
        } else {
            Answer(state, chosen);
        }
        return 1;
    }
    case SC_LEFT:
    case SC_UP:
        StepFocus(system, client, -1);
        return 1;
    case SC_RIGHT:
    case SC_DOWN:
    case SC_TAB:
        StepFocus(system, client, (key.shift & SHIFT_SHIFT) != 0 ? -1 : 1);
        return 1;
    default:
        break;
    }
    // A hot key (with or without Alt) chooses its button.
    if (key.character != 0) {
        // Putting the typed character behind a '~' sends it through the same HotKeyOf as the
        // labels, so both sides are compared in the same form.
        std::uint8_t typed = HotKeyOf(std::string("~") + static_cast<char>(key.character));
        for (MessageBoxAnswer answer : state.buttons) {
            if (HotKeyOf(LabelOf(answer)) == typed) {
                Answer(state, answer);
                return 1;
            }
        }
        // Help is checked separately because state.buttons does not hold it.
        if (state.help && HotKeyOf(LabelOf(MessageBoxAnswer::Help)) == typed) {
            NotifyOwner(system, client, MBN_HELP);
            return 1;
        }
    }
    // The rest (Alt+F4, Alt+Space) belongs to the box's frame.
    return system.SendMessage(system.QueryParent(client), MSG_KEY, message.param1, message.param2);
}

Param Procedure(WindowSystem& system, const Message& message) {
    Handle client = message.window;
    MessageBoxState* state = StateOf<MessageBoxState>(system, client);
    // Messages can arrive before MSG_CREATE has attached the state or after MSG_DESTROY has
    // detached it; the cases below dereference it unchecked.
    if (state == nullptr && message.message != MSG_CREATE) {
        return system.DefaultProcedure(message);
    }
    switch (message.message) {
    case MSG_CREATE:
        AttachState<MessageBoxState>(system, client);
        return 0;
    case MSG_DESTROY:
        DetachState<MessageBoxState>(system, client);
        return 0;
    case MSG_PAINT:
        Paint(system, client, *state);
        return 0;
    case MSG_CONTROL:
        if (ParamHigh(message.param1) == BN_CLICKED) {
            // The low half of param1 is the button's id, which ShowMessageBox set to the answer's
            // value.
            auto answer = static_cast<MessageBoxAnswer>(ParamLow(message.param1));
            if (answer == MessageBoxAnswer::Help) {
                NotifyOwner(system, client, MBN_HELP);
            } else {
                Answer(*state, answer);
            }
        }
        return 0;
    case MSG_KEY:
        return Key(system, message, *state);
    default:
        return system.DefaultProcedure(message);
    }
}

// The frame of the box: closing it (Alt+F4, the system menu) answers what Escape would.
Param BoxFrameProcedure(WindowSystem& system, const Message& message) {
    // The close is not passed to the frame class: it only records an answer, and the modal loop
    // then ends. With AbortRetryIgnore the escape answer is None, so closing has no effect.
    if (message.message == MSG_CLOSE) {
        Handle client = system.WindowFromId(message.window, FID_CLIENT);
        if (MessageBoxState* state = StateOf<MessageBoxState>(system, client)) {
            Answer(*state, state->escape);
        }
        return 0;
    }
    return system.QueryClassProcedure(FRAME_CLASS)(system, message);
}

void Report(const MessageBoxRequest& request) {
    // Request texts are in code page 850, while stderr gets UTF-8.
    std::string text = Cp850ToUtf8(request.text);
    std::fprintf(stderr, "message box: %s: %s\n", Cp850ToUtf8(request.title).c_str(), text.c_str());
}

} // namespace

// Breaks at '\n' first, then at spaces, and cuts a word only when it is too wide by itself. The
// result is never empty: "" gives one empty line, and "a\n" gives "a" and an empty line.
std::vector<std::string> WrapText(const Font& font, std::string_view text, int width) {
    std::vector<std::string> lines;
    // Moves the leading part of `line` that fits to `lines` while the line is too wide; the
    // first character always stays, so every round makes progress.
    auto cutOverlong = [&](std::string& line) {
        while (line.size() > 1 && font.TextWidth(line) > width) {
            // With characters 10 wide and a width of 35, "abcdefgh" becomes "abc" and "def", and
            // "gh" stays in `line` for the next word to join. Cutting at any byte is possible
            // because code page 850 uses one byte per character.
            std::size_t cut = line.size() - 1;
            while (cut > 1 && font.TextWidth(line.substr(0, cut)) > width) {
                --cut;
            }
            lines.push_back(line.substr(0, cut));
            line.erase(0, cut);
        }
    };
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::string line;
        std::size_t i = 0;
        while (i < paragraph.size()) {
            std::size_t wordEnd = std::min(paragraph.find(' ', i), paragraph.size());
            std::string word(paragraph.substr(i, wordEnd - i));
            // Each extra space in a run yields an empty word, so runs inside a line survive, while
            // spaces at the start of a paragraph are dropped.
            std::string candidate = line.empty() ? word : line + " " + word;
            if (!line.empty() && font.TextWidth(candidate) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            cutOverlong(line);
            i = wordEnd + 1;
        }
        lines.push_back(line);
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

// Blocks until the box is answered or destroyed. None means that no answer was given, including
// when a window could not be created.
MessageBoxAnswer ShowMessageBox(WindowSystem& system, Handle owner,
                                const MessageBoxRequest& request) {
    // Without a screen the text also goes to stderr; the box is still created and waits for an
    // answer.
    if (system.HostBackend().Name() == "headless") {
        Report(request);
    }
    const Font* font = ControlFont(system, DESKTOP);
    std::vector<MessageBoxAnswer> buttons = ButtonsOf(request.buttons);
    std::vector<MessageBoxAnswer> row = buttons;
    if (request.help) {
        row.push_back(MessageBoxAnswer::Help);
    }
    // Without a font the box shows no text, but its buttons still work.
    std::vector<std::string> lines = font != nullptr ? WrapText(*font, request.text, MAX_TEXT_WIDTH)
                                                     : std::vector<std::string>{};
    int textWidth = 0;
    for (const std::string& line : lines) {
        textWidth = std::max(textWidth, font->TextWidth(line));
    }
    int lineHeight = font != nullptr ? font->TextHeight() + 2 : 0;
    int iconWidth = request.icon != SystemIcon::None ? ICON_SIDE + MARGIN : 0;
    // The last button has no gap after it: three take 3 * 80 - 8 = 232.
    int rowWidth = static_cast<int>(row.size()) * (BUTTON_WIDTH + BUTTON_GAP) - BUTTON_GAP;
    int clientWidth = std::max(iconWidth + textWidth, rowWidth) + 2 * MARGIN;
    int textHeight = std::max(static_cast<int>(lines.size()) * lineHeight,
                              request.icon != SystemIcon::None ? ICON_SIDE : 0);
    // One short line beside an icon gives 12 + 32 + 12 + 26 + 12 = 94.
    int clientHeight = MARGIN + textHeight + MARGIN + BUTTON_HEIGHT + MARGIN;

    FrameMetrics metrics;
    metrics.titleBarHeight = system.QuerySystemValue(SystemValue::TitleBarHeight);
    std::uint32_t flags = FF_TITLE_BAR | FF_SYSTEM_MENU | FF_DIALOG_BORDER;
    // A trial layout of a 100 by 100 frame shows how much the border and title bar take. If its
    // client came out 92 wide, the real frame would be made 8 wider than the client.
    FrameLayout layout = LayOutFrame({100, 100}, flags, false, metrics);
    int frameWidth = clientWidth + (100 - layout.client.Width());
    int frameHeight = clientHeight + (100 - layout.client.Height());
    Size screen = system.ScreenSize();
    // Capped before centring, so the position below cannot become negative.
    frameWidth = std::min(frameWidth, screen.width);
    frameHeight = std::min(frameHeight, screen.height);

    WindowDefinition frameDefinition;
    frameDefinition.className = FRAME_CLASS;
    frameDefinition.owner = system.IsWindow(owner) ? owner : NO_WINDOW;
    frameDefinition.x = (screen.width - frameWidth) / 2;
    frameDefinition.y = (screen.height - frameHeight) / 2;
    frameDefinition.width = frameWidth;
    frameDefinition.height = frameHeight;
    frameDefinition.style = flags;
    frameDefinition.text = request.title;
    Handle frame = system.CreateWindow(frameDefinition);
    if (frame == NO_WINDOW) {
        return MessageBoxAnswer::None;
    }
    system.SubclassWindow(frame, BoxFrameProcedure);
    WindowDefinition clientDefinition;
    clientDefinition.className = MESSAGE_BOX_CLASS;
    clientDefinition.parent = frame;
    // The client has the caller's window as owner, not the frame, so that its MBN_HELP
    // notifications go there.
    clientDefinition.owner = frameDefinition.owner;
    clientDefinition.id = FID_CLIENT;
    clientDefinition.style = WS_VISIBLE | WS_CLIP_CHILDREN;
    Handle client = system.CreateWindow(clientDefinition);
    if (client == NO_WINDOW) {
        system.DestroyWindow(frame);
        return MessageBoxAnswer::None;
    }
    // The client was created without a size, so the frame has to lay it out before QuerySize below
    // can centre the buttons.
    system.SendMessage(frame, MSG_FRAME_UPDATE_CONTROLS);
    MessageBoxState* state = StateOf<MessageBoxState>(system, client);
    state->lines = lines;
    state->icon = request.icon;
    state->buttons = buttons;
    state->escape = EscapeAnswer(buttons);
    state->help = request.help;

    Size clientSize = system.QuerySize(client);
    int x = (clientSize.width - rowWidth) / 2;
    Handle first = NO_WINDOW;
    // Created left to right, an order StepFocus depends on when it reverses the child list.
    for (MessageBoxAnswer answer : row) {
        WindowDefinition button;
        button.className = BUTTON_CLASS;
        button.parent = client;
        button.id = static_cast<std::uint32_t>(answer);
        button.x = x;
        // Window positions count from the bottom, unlike Paint's, so this puts the row below the
        // text.
        button.y = MARGIN;
        button.width = BUTTON_WIDTH;
        button.height = BUTTON_HEIGHT;
        button.style = WS_VISIBLE | (answer == buttons.front() ? BS_DEFAULT : 0);
        button.text = LabelOf(answer);
        Handle made = system.CreateWindow(button);
        first = first == NO_WINDOW ? made : first;
        x += BUTTON_WIDTH + BUTTON_GAP;
    }

    // The state lives with the client window: if something destroys the box meanwhile, the
    // loop ends with no answer.
    ModalLoop modal(system, owner, frame, first != NO_WINDOW ? first : client);
    MessageBoxAnswer answer = MessageBoxAnswer::None;
    modal.Run(client, [&] {
        // Looked up afresh on each check, since `state` would dangle once the client is destroyed.
        // The answer is copied out for the same reason.
        const MessageBoxState* live = StateOf<MessageBoxState>(system, client);
        if (live != nullptr && live->answered) {
            answer = live->answer;
        }
        return live == nullptr || live->answered;
    });
    return answer;
}

bool RegisterMessageBoxClass(WindowSystem& system) {
    WindowClass windowClass;
    windowClass.name = MESSAGE_BOX_CLASS;
    windowClass.procedure = Procedure;
    windowClass.windowWords = 1;
    return system.RegisterClass(windowClass);
}

} // namespace host
