// The gallery's client class and its first page: each frame has a client of the gallery class,
// which paints the dialog background, reports the notifications of its controls, paints its
// owner-draw button, moves its scroll bars as asked, and opens the message box and the file
// dialog. The other pages' windows are in pages.cpp.
#include "host/controls/controls.hpp"
#include "host/gallery/gallery.hpp"
#include "host/startup.hpp"

#include <cstdio>

namespace gallery {
namespace {

using namespace host;

// Provides the window class behind the gallery's clients and the helpers that the page builders
// share. A builder calls MakeFrame, gets the client with ClientOf and fills it with Put. From then
// on ClientProcedure receives what the controls send: painting is answered directly, while
// notifications go to Control, which writes a line and then scrolls a bar or opens a dialog.
// RegisterGalleryClass has to succeed before MakeGallery, since MakeFrame creates the client by
// class name. The code holds no variables of its own between messages, so Control tells controls
// apart by id and window procedure.
constexpr std::uint32_t ID_MESSAGE_BOX = 50;
constexpr std::uint32_t ID_FILE_DIALOG = 51;

// Fills the whole client, but the context's clip narrows this to the part that needs repainting.
// Clients are created with WS_CLIP_CHILDREN, which keeps the fill off their controls. The painting
// ends when the context goes out of scope, and the touched area is then reported as changed.
void PaintClient(WindowSystem& system, Handle client) {
    DrawingContext context = system.BeginPaint(client);
    context.painter().SetColor(Theme::Get(SystemColor::DialogBackground));
    context.painter().FillRectangle({0, 0, context.WindowWidth(), context.WindowHeight()});
}

// Draws with the context lent by the button, so it must not end or keep it. The outline goes over
// the fill, and the ellipse is inset by 6 at the sides and 4 at top and bottom: a 40 by 26 button
// gets one from (6, 4) to (34, 22). Of the button's states, only the pressed one changes the
// picture.
void PaintOwnerDraw(const ButtonDrawInfo& info) {
    Painter& painter = info.context->painter();
    Rect all{0, 0, info.context->WindowWidth(), info.context->WindowHeight()};
    painter.SetColor(info.pressed ? StandardColor(BROWN) : StandardColor(YELLOW));
    painter.FillRectangle(all);
    painter.SetColor(StandardColor(BLACK));
    painter.Rectangle(all);
    painter.SetColor(StandardColor(RED));
    painter.Ellipse({all.left + 6, all.top + 4, all.right - 6, all.bottom - 4}, Fill::Filled);
}

// Lines and pages move a scroll bar by 1 and 10, the ends to the range's ends.
void Scroll(WindowSystem& system, Handle bar, std::uint16_t code) {
    // The position comes back as a Param; the step through intptr_t keeps the sign of a negative
    // one. The new position is sent back the same way below.
    auto position = static_cast<int>(
        static_cast<std::intptr_t>(system.SendMessage(bar, MSG_SCROLL_BAR_QUERY_POSITION)));
    Param range = system.SendMessage(bar, MSG_SCROLL_BAR_QUERY_RANGE);
    // The range is packed as two 16-bit halves, the first position low and the last one high. The
    // casts to int16_t restore the sign, so 0xFFFF is read as -1 and not as 65535.
    int first = static_cast<std::int16_t>(ParamLow(range));
    int last = static_cast<std::int16_t>(ParamHigh(range));
    int next = position;
    // From position 20, a line down asks for 21 and a page down for 30. The sum is not held to the
    // range here: at 45 in a range of 0 to 50, a page down sends 55, and any limiting is up to the
    // bar.
    switch (code) {
    case SB_LINE_UP:
        next -= 1;
        break;
    case SB_LINE_DOWN:
        next += 1;
        break;
    case SB_PAGE_UP:
        next -= 10;
        break;
    case SB_PAGE_DOWN:
        next += 10;
        break;
    case SB_TOP:
        next = first;
        break;
    case SB_BOTTOM:
        next = last;
        break;
    // Any other code returns before a position is sent, so the bar is left as it is.
    default:
        return;
    }
    system.SendMessage(bar, MSG_SCROLL_BAR_SET_POSITION,
                       static_cast<Param>(static_cast<std::intptr_t>(next)));
}

// Param1 carries the control's id in its low half and the notification code in its high half;
// param2 is the sender's handle. The line is written before anything is acted on, so "control 50
// ..." comes out ahead of the "message box answer ..." that it leads to. Scripts can check these
// lines, so their wording and order are part of the gallery's behaviour.
void Control(WindowSystem& system, const Message& message) {
    Handle sender = static_cast<Handle>(message.param2);
    std::uint16_t id = ParamLow(message.param1);
    std::uint16_t code = ParamHigh(message.param1);
    std::string line = "control " + std::to_string(id) + " " + std::to_string(code);
    // A menu's notification is about one of its items: a script checks which.
    for (std::string_view menuClass : {MENU_BAR_CLASS, MENU_CLASS}) {
        // A window's class is recognised by comparing its procedure with the registered one. A
        // class that is not registered is skipped, and a control whose procedure has been replaced
        // would no longer match.
        const WindowClass* menu = system.FindClass(menuClass);
        if (menu != nullptr && system.QueryWindowProcedure(sender) == menu->procedure) {
            line += " item " + std::to_string(system.SendMessage(sender, MM_QUERY_NOTIFY_ITEM));
        }
    }
    Report(line);
    const WindowClass* scrollBar = system.FindClass(SCROLL_BAR_CLASS);
    if (scrollBar != nullptr && system.QueryWindowProcedure(sender) == scrollBar->procedure) {
        Scroll(system, sender, code);
    }
    // Scroll bar notifications pass through here as well, after Scroll has dealt with them. The
    // code alone does not say which control was clicked; the ids tested below do, so 50 and 51
    // must not be given to other controls.
    if (code != BN_CLICKED) {
        return;
    }
    if (id == ID_MESSAGE_BOX) {
        // The call returns only once there is an answer, so this notification is still being
        // handled while the box is open. The client that got the notification is passed as the
        // box's window.
        MessageBoxAnswer answer = ShowMessageBox(
            system, message.window,
            {"The gallery asks a question.\nAnswer it with a button or a key.", "Message box",
             MessageBoxButtons::YesNoCancel, SystemIcon::Question, true});
        Report("message box answer " + std::to_string(static_cast<int>(answer)));
    } else if (id == ID_FILE_DIALOG) {
        FileDialogResult result =
            ShowFileDialog(system, message.window, {FileDialogStyle::Open, "Open a file", ""});
        Report(result.chosen ? "file " + result.path : "file cancelled");
    }
}

Param ClientProcedure(WindowSystem& system, const Message& message) {
    switch (message.message) {
    case MSG_PAINT:
        PaintClient(system, message.window);
        return 0;
    case MSG_CONTROL:
        Control(system, message);
        return 0;
    // Param1 is the address of the button's ButtonDrawInfo. It is used during this call only and
    // nothing of it is kept.
    case MSG_BUTTON_DRAW:
        PaintOwnerDraw(*reinterpret_cast<const ButtonDrawInfo*>(message.param1));
        return 1;
    default:
        return system.DefaultProcedure(message);
    }
}

bool MakeButtons(WindowSystem& system) {
    Handle frame = MakeFrame(system, "Buttons", 10, 250, 300, 220, FF_STANDARD);
    Handle c = ClientOf(system, frame);
    if (c == NO_WINDOW) {
        return false;
    }
    Put(system, c, STATIC_CLASS, 10, 8, 120, 18, 0, "Push buttons");
    Put(system, c, BUTTON_CLASS, 10, 30, 80, 26, 0, "~Normal", 1);
    Put(system, c, BUTTON_CLASS, 100, 30, 80, 26, BS_DEFAULT, "~Default", 2);
    Handle pressed = Put(system, c, BUTTON_CLASS, 190, 30, 80, 26, 0, "~Pressed", 3);
    // The highlight is set by message, so the button looks pressed without the mouse being held on
    // it.
    system.SendMessage(pressed, MSG_BUTTON_SET_HIGHLIGHT, 1);
    Handle focused = Put(system, c, BUTTON_CLASS, 10, 64, 80, 26, 0, "~Focused", 4);
    Handle disabled = Put(system, c, BUTTON_CLASS, 100, 64, 80, 26, 0, "D~isabled", 5);
    system.Disable(disabled);
    Put(system, c, BUTTON_CLASS, 190, 64, 40, 26, BS_OWNER_DRAW, "", 6);
    Put(system, c, STATIC_CLASS, 10, 104, 120, 18, 0, "Dialogs");
    Put(system, c, BUTTON_CLASS, 10, 126, 120, 26, 0, "~Message box...", ID_MESSAGE_BOX);
    Put(system, c, BUTTON_CLASS, 140, 126, 120, 26, 0, "Open ~file...", ID_FILE_DIALOG);
    // The frame is activated before the focus is set, so "~Focused" is the last control to be
    // given it.
    system.Activate(frame);
    system.SetFocus(focused);
    return true;
}

bool MakeStatics(WindowSystem& system) {
    Handle frame = MakeFrame(system, "Static controls", 320, 250, 310, 220, FF_STANDARD);
    Handle c = ClientOf(system, frame);
    if (c == NO_WINDOW) {
        return false;
    }
    // The group box is a sibling of the controls drawn inside it, not their parent. Their
    // positions therefore count from the client's corner, and moving the box does not move them.
    Put(system, c, STATIC_CLASS, 10, 8, 130, 96, SS_GROUP_BOX, "~Text");
    Put(system, c, STATIC_CLASS, 20, 28, 110, 16, 0, "Left ~aligned");
    Put(system, c, STATIC_CLASS, 20, 46, 110, 16, SS_CENTER, "Centred");
    Put(system, c, STATIC_CLASS, 20, 64, 110, 16, SS_RIGHT, "Right");
    Handle grey = Put(system, c, STATIC_CLASS, 20, 82, 110, 16, 0, "Disabled");
    system.Disable(grey);
    Put(system, c, STATIC_CLASS, 150, 8, 140, 96, SS_GROUP_BOX, "~Icons");
    SystemIcon icons[] = {SystemIcon::Information, SystemIcon::Question, SystemIcon::Warning,
                          SystemIcon::Error};
    // Lays the icons out two to a row, 60 apart across and 36 down. For i = 3 the column and the
    // row are both 1, which gives (220, 64); the 32-pixel icon ends at (252, 96), still inside the
    // group box that ends at (290, 104).
    for (int i = 0; i < 4; ++i) {
        Handle icon = Put(system, c, STATIC_CLASS, 160 + (i % 2) * 60, 28 + (i / 2) * 36, 32, 32,
                          SS_ICON, "");
        system.SendMessage(icon, MSG_STATIC_SET_SYSTEM_ICON, static_cast<Param>(icons[i]));
    }
    Put(system, c, STATIC_CLASS, 10, 112, 280, 40, SS_GROUP_BOX | SS_CENTER, "Group box");
    Put(system, c, STATIC_CLASS, 20, 130, 260, 16, SS_CENTER | SS_VCENTER,
        "Vertically centred, ~hot key marked");
    return true;
}

bool MakeBars(WindowSystem& system) {
    Handle frame = MakeFrame(system, "Bars, sliders, spin buttons", 10, 10, 300, 230,
                             FF_STANDARD | FF_VERTICAL_SCROLL | FF_HORIZONTAL_SCROLL);
    Handle c = ClientOf(system, frame);
    if (c == NO_WINDOW) {
        return false;
    }
    // These two bars belong to the frame, which has them because of the scroll flags given above.
    // They are looked up by id in the frame and not in its client.
    for (std::uint32_t id : {FID_VERTICAL_SCROLL, FID_HORIZONTAL_SCROLL}) {
        Handle bar = system.WindowFromId(frame, id);
        system.SendMessage(bar, MSG_SCROLL_BAR_SET_RANGE, 0, 100);
        // The numbers fit together: 30 visible out of 130 leaves 100 as the last position, the end
        // of the range set above. The bars below follow the same rule, with 60 - 10 = 50 and 120 -
        // 20 = 100.
        system.SendMessage(bar, MSG_SCROLL_BAR_SET_THUMB_SIZE, 30, 130);
        system.SendMessage(bar, MSG_SCROLL_BAR_SET_POSITION, 30);
    }
    Handle h = Put(system, c, SCROLL_BAR_CLASS, 10, 8, 160, 16, SBS_HORIZONTAL, "", 10);
    system.SendMessage(h, MSG_SCROLL_BAR_SET_RANGE, 0, 50);
    system.SendMessage(h, MSG_SCROLL_BAR_SET_THUMB_SIZE, 10, 60);
    system.SendMessage(h, MSG_SCROLL_BAR_SET_POSITION, 20);
    Handle off = Put(system, c, SCROLL_BAR_CLASS, 10, 30, 160, 16, SBS_HORIZONTAL, "", 11);
    system.SendMessage(off, MSG_SCROLL_BAR_SET_RANGE, 0, 50);
    system.Disable(off);
    Handle v = Put(system, c, SCROLL_BAR_CLASS, 180, 8, 16, 100, SBS_VERTICAL, "", 12);
    system.SendMessage(v, MSG_SCROLL_BAR_SET_RANGE, 0, 100);
    system.SendMessage(v, MSG_SCROLL_BAR_SET_THUMB_SIZE, 20, 120);
    system.SendMessage(v, MSG_SCROLL_BAR_SET_POSITION, 70);

    Handle slider = Put(system, c, SLIDER_CLASS, 10, 54, 160, 26, SLS_HORIZONTAL, "", 20);
    system.SendMessage(slider, MSG_SLIDER_SET_STEPS, 11);
    system.SendMessage(slider, MSG_SLIDER_SET_ARM, 4);
    Handle vertical = Put(system, c, SLIDER_CLASS, 210, 8, 26, 100, SLS_VERTICAL, "", 21);
    system.SendMessage(vertical, MSG_SLIDER_SET_STEPS, 5);
    system.SendMessage(vertical, MSG_SLIDER_SET_ARM, 3);
    Handle slow = Put(system, c, SLIDER_CLASS, 10, 84, 160, 26, SLS_HORIZONTAL, "", 22);
    system.SendMessage(slow, MSG_SLIDER_SET_STEPS, 101);
    system.Disable(slow);

    Put(system, c, SPIN_BUTTON_CLASS, 10, 118, 100, 22, 0, "42", 30);
    Put(system, c, SPIN_BUTTON_CLASS, 120, 118, 100, 22, SPBS_READ_ONLY, "Monday", 31);
    Handle grey = Put(system, c, SPIN_BUTTON_CLASS, 10, 146, 100, 22, 0, "7", 32);
    system.Disable(grey);
    return true;
}

bool MakeFrames(WindowSystem& system) {
    Handle frame = MakeFrame(system, "Frames and fields", 320, 10, 310, 230, FF_STANDARD);
    Handle c = ClientOf(system, frame);
    if (c == NO_WINDOW) {
        return false;
    }
    Put(system, c, STATIC_CLASS, 10, 8, 80, 20, SS_VCENTER, "~Entry:");
    Put(system, c, ENTRY_FIELD_CLASS, 90, 8, 200, 22, ES_BORDER, "Some text", 40);
    Put(system, c, STATIC_CLASS, 10, 34, 80, 20, SS_VCENTER, "~Hidden:");
    Put(system, c, ENTRY_FIELD_CLASS, 90, 34, 200, 22, ES_BORDER | ES_HIDDEN, "secret", 41);
    Put(system, c, STATIC_CLASS, 10, 60, 80, 20, SS_VCENTER, "Read-only:");
    Put(system, c, ENTRY_FIELD_CLASS, 90, 60, 200, 22, ES_BORDER | ES_READ_ONLY, "Fixed", 42);

    // Child frames: an inactive dialog-bordered one and a minimized one with its icon.
    WindowDefinition child;
    child.className = FRAME_CLASS;
    child.parent = c;
    // These positions are the window's own, with y counted up from the client's bottom edge,
    // unlike the ones given to Put. The child frames thus sit at the bottom, below the fields.
    child.x = 10;
    child.y = 10;
    child.width = 170;
    child.height = 80;
    child.style = WS_VISIBLE | FF_TITLE_BAR | FF_SYSTEM_MENU | FF_CLOSE_BUTTON | FF_DIALOG_BORDER;
    child.text = "Child frame";
    system.CreateWindow(child);
    // The definition is reused: class, parent, y and height carry over from the first child. That
    // one spans x from 10 to 180, so starting at 190 leaves a gap of 10.
    child.x = 190;
    child.width = 100;
    child.style = WS_VISIBLE | FF_STANDARD;
    child.text = "Minimized";
    Handle small = system.CreateWindow(child);
    system.SendMessage(small, MSG_SYSTEM_COMMAND, SC_MINIMIZE_WINDOW);
    // The move follows the minimize command, so it places the frame in its minimized form.
    system.Move(small, 210, 14);
    return true;
}

} // namespace

Handle MakeFrame(WindowSystem& system, const char* title, int x, int y, int width, int height,
                 std::uint32_t flags) {
    WindowDefinition definition;
    definition.className = FRAME_CLASS;
    definition.x = x;
    definition.y = y;
    definition.width = width;
    definition.height = height;
    definition.style = WS_VISIBLE | flags;
    definition.text = title;
    Handle frame = system.CreateWindow(definition);
    if (frame == NO_WINDOW) {
        return NO_WINDOW;
    }
    WindowDefinition client;
    client.className = CLIENT_CLASS;
    client.parent = frame;
    // ClientOf finds the client by this id.
    client.id = FID_CLIENT;
    client.style = WS_VISIBLE | WS_CLIP_CHILDREN;
    if (system.CreateWindow(client) == NO_WINDOW) {
        return NO_WINDOW;
    }
    // The client was created without a size, and this has the frame lay out its parts. It must
    // come before any Put, which measures the parent: with a height of 0, a control at top 8 and
    // 22 high would land at y = -30, outside the client.
    system.SendMessage(frame, MSG_FRAME_UPDATE_CONTROLS);
    return frame;
}

Handle ClientOf(const WindowSystem& system, Handle frame) {
    return system.WindowFromId(frame, FID_CLIENT);
}

Handle Put(WindowSystem& system, Handle parent, std::string_view className, int left, int top,
           int width, int height, std::uint32_t style, std::string_view text, std::uint32_t id) {
    WindowDefinition definition;
    definition.className = className;
    definition.parent = parent;
    definition.x = left;
    // Turns a distance from the top into the y of the control's bottom edge, as windows count y
    // upwards. In a parent 200 high, top 8 and height 22 give 200 - 8 - 22 = 170. The parent's
    // height is read once, so a later change of its size does not move the control.
    definition.y = system.QuerySize(parent).height - top - height;
    definition.width = width;
    definition.height = height;
    definition.style = WS_VISIBLE | style;
    definition.text = text;
    definition.id = id;
    return system.CreateWindow(definition);
}

void Report(const std::string& line) {
    host::ReportLine(line);
}

bool RegisterGalleryClass(WindowSystem& system) {
    WindowClass windowClass;
    windowClass.name = CLIENT_CLASS;
    windowClass.procedure = ClientProcedure;
    windowClass.windowWords = 1;
    return system.RegisterClass(windowClass);
}

bool MakeGallery(WindowSystem& system, int page) {
    switch (page) {
    case 1:
        // The first builder that fails stops the others and makes the page fail. The four frames
        // tile a 640 by 480 screen: the left pair ends at x = 310, the right pair starts at 320,
        // the lower row ends at y = 240 and the upper one starts at 250. MakeButtons runs last and
        // is the only one to activate its frame and set the focus.
        return MakeBars(system) && MakeFrames(system) && MakeStatics(system) && MakeButtons(system);
    case 2:
        // Of these three, only MakeEditors activates its frame and sets the focus, so it has the
        // final say on both.
        return MakeNotebook(system) && MakeCombos(system) && MakeEditors(system);
    case 3:
        return MakeMenus(system);
    default:
        return false;
    }
}

} // namespace gallery
