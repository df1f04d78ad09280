// The demo's window classes: a frame (border, title bar, client area with one kind of
// contents) that moves when its title bar is dragged, and a one-line field that takes the
// focus and shows what is typed.
#include "host/demo/demo.hpp"
#include "host/demo/drawing.hpp"
#include "host/startup.hpp"

#include "host/keyboard.hpp"
#include "host/raster/codepage.hpp"
#include "host/raster/color.hpp"
#include "host/raster/painter.hpp"

#include <cstdio>
#include <memory>
#include <vector>

namespace demo {
namespace {

using host::Handle;
using host::Message;
using host::Param;
using host::Point;
using host::Rect;
using host::WindowSystem;

// Two window procedures share one scheme: a heap-allocated state object per window, whose address
// travels as creation data and ends up in window word 0. Input messages change that state and
// invalidate the area it affects, and a later MSG_PAINT redraws from the state. The fonts and the
// lists that own the states are globals of this file. RegisterClasses has to run before
// MakeWindows, because it sets the fonts that painting dereferences and registers the class names
// that window creation asks for.
enum class Kind { Shapes, Text, Bitmaps };

struct FrameState {
    Kind kind = Kind::Shapes;
    std::vector<Point> clicks; // window coordinates; the double ones flagged below
    // Entry i belongs to clicks[i]. PaintFrame reads both vectors with one index, so they must
    // grow and shrink together.
    std::vector<bool> doubles;
    std::string typed; // code page 850
    bool dragging = false;
    Point grab; // where the pointer holds the frame, from its bottom-left corner
};

struct FieldState {
    std::string text; // code page 850
};

// Holds borrowed pointers: the caller of RegisterClasses must keep both fonts alive for as long as
// windows can be painted.
Fonts fonts;
// The windows hold raw addresses of these objects. Owning them through unique_ptr keeps the
// addresses valid when the vector reallocates; storing the states by value would break that.
std::vector<std::unique_ptr<FrameState>> frames;
std::vector<std::unique_ptr<FieldState>> fields;
constexpr std::size_t MAX_MARKS = 32;
// Counted in bytes, which are also characters, since code page 850 uses one byte for each.
constexpr std::size_t MAX_TYPED = 200;

// Code page 850 text as UTF-8, for reports.
std::string ToUtf8(const std::string& text850) {
    std::string out;
    for (char c : text850) {
        // Plain char may be signed, so without the cast a byte from 0x80 up could turn negative
        // and look up the wrong character.
        char32_t u = host::Cp850ToUnicode(static_cast<std::uint8_t>(c));
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            // Two-byte form: the upper bits go after 0xC0 and the low six after 0x80. Byte 0x82 (e
            // with acute, U+00E9) gives C3 A9.
            out.push_back(static_cast<char>(0xC0 | (u >> 6)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            // Three-byte form: byte 0xC4, the horizontal line U+2500, gives E2 94 80. Code page
            // 850 has no character above U+FFFF, so no four-byte form is needed.
            out.push_back(static_cast<char>(0xE0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

std::string Name(WindowSystem& system, Handle window) {
    return ToUtf8(system.QueryText(window));
}

int TitleHeight(WindowSystem& system) {
    return system.QuerySystemValue(host::SystemValue::TitleBarHeight);
}

// Edits `text` with a pressed key; answers whether it changed.
bool Edit(std::string& text, const host::KeyInfo& key) {
    // Removing one byte removes one whole character in code page 850. With empty text the key
    // falls through to the printable test, which a backspace character (0x08) fails.
    if (key.scanCode == host::SC_BACKSPACE && !text.empty()) {
        text.pop_back();
        return true;
    }
    bool printable = key.character >= 0x20 && key.character != 0x7F;
    // Combinations with Ctrl or Alt are not taken as text. At the limit a character is dropped and
    // the answer is false, so the callers neither report nor repaint.
    if (printable && (key.shift & (host::SHIFT_CONTROL | host::SHIFT_ALT)) == 0 &&
        text.size() < MAX_TYPED) {
        text.push_back(static_cast<char>(key.character));
        return true;
    }
    return false;
}

// Common to both classes: reports a key, and Ctrl+Q ends the demo. Answers whether the key
// was consumed that way.
bool ReportKey(WindowSystem& system, const Message& message) {
    host::KeyInfo key = host::UnpackKey(message.param1, message.param2);
    // A release counts as consumed, so the callers stop here and a stroke is reported and edited
    // once, on the press.
    if (key.up) {
        return true;
    }
    char line[160];
    std::string name(host::KeyName(key.scanCode));
    // A long window name is cut to fit the buffer, which snprintf still ends with a null. The
    // temporary strings behind c_str() live until the call is over.
    std::snprintf(line, sizeof line, "key %s scan=%02X shift=%X char=%02X to=%s",
                  name.empty() ? "-" : name.c_str(), key.scanCode, key.shift, key.character,
                  Name(system, message.window).c_str());
    Report(line);
    if (key.scanCode == host::SC_Q && (key.shift & host::SHIFT_CONTROL) != 0) {
        Report("quit");
        system.PostQuit(0);
        return true;
    }
    return false;
}

// ---- the frame

void PaintFrame(WindowSystem& system, Handle window, FrameState& state) {
    // The context must stay alive through all the drawing below; its end tells the window system
    // which area changed.
    host::DrawingContext context = system.BeginPaint(window);
    if (context.IsEmpty()) {
        return;
    }
    host::Painter& painter = context.painter();
    int width = context.WindowWidth();
    int height = context.WindowHeight();
    int title = TitleHeight(system);
    bool active = system.QueryActiveWindow() == window;
    using host::SystemColor;
    using host::Theme;
    painter.SetColor(Theme::Get(SystemColor::WindowFrame));
    painter.Rectangle({0, 0, width, height});
    painter.SetColor(Theme::Get(active ? SystemColor::ActiveTitle : SystemColor::InactiveTitle));
    painter.FillRectangle({1, 1, width - 1, 1 + title});
    painter.SetColor(
        Theme::Get(active ? SystemColor::ActiveTitleText : SystemColor::InactiveTitleText));
    const host::Font& font = *fonts.system;
    // Centres the ascender-to-descender box in the bar, below the one-pixel border. With a title
    // height of 20, ascender 12 and descender 3 this is 1 + 29 / 2 = 15, so the text spans rows 3
    // to 18 of a bar from 1 to 21.
    int baseline = 1 + (title + font.Metrics().maxAscender - font.Metrics().maxDescender) / 2;
    painter.Text({10, baseline}, system.QueryText(window), font);
    painter.SetColor(Theme::Get(SystemColor::Window));
    painter.FillRectangle({1, 1 + title, width - 1, height - 1});

    // The client's contents, clipped to it, with the origin at its top-left pixel.
    Point origin = painter.Origin();
    host::Region clip = painter.Clip();
    // The clip is in screen pixels, hence the added origin. It is not widened again in this
    // function, so the click marks and typed text below also stay off the border and title bar.
    clip.Intersect(
        Rect{origin.x + 1, origin.y + 1 + title, origin.x + width - 1, origin.y + height - 1});
    painter.SetClip(clip);
    painter.SetOrigin({origin.x + 1, origin.y + 1 + title});
    switch (state.kind) {
    case Kind::Shapes:
        DrawShapes(painter, font);
        break;
    case Kind::Text:
        DrawText(painter, font, *fonts.fixed);
        break;
    case Kind::Bitmaps:
        DrawBitmaps(painter, font);
        break;
    }
    // ToPainter and the typed line count from the window's top-left pixel, so the client origin
    // must be undone first.
    painter.SetOrigin(origin);
    // Click marks: crosses, red for single clicks and blue for double ones.
    for (std::size_t i = 0; i < state.clicks.size(); ++i) {
        Point p = context.ToPainter(state.clicks[i]);
        painter.SetColor(state.doubles[i] ? 0x0050FF : 0xE02020);
        painter.SetLineWidth(2);
        painter.Line({p.x - 5, p.y - 5}, {p.x + 5, p.y + 5});
        painter.Line({p.x - 5, p.y + 5}, {p.x + 5, p.y - 5});
    }
    painter.SetLineWidth(1);
    if (!state.typed.empty()) {
        painter.SetColor(Theme::Get(SystemColor::WindowText));
        painter.Text({10, height - 10}, state.typed, font);
    }
}

Param FrameProcedure(WindowSystem& system, const Message& message) {
    // Word 0 is null until StoreState has handled MSG_CREATE; messages that come earlier get the
    // default treatment.
    auto* state = reinterpret_cast<FrameState*>(system.QueryWindowWord(message.window, 0));
    if (state == nullptr) {
        return system.DefaultProcedure(message);
    }
    // Unpacked for each message, but meaningful just in the button cases; elsewhere param1 holds
    // something else.
    Point point = host::UnpackPoint(message.param1);
    host::Size size = system.QuerySize(message.window);
    int title = TitleHeight(system);
    switch (message.message) {
    case host::MSG_PAINT:
        PaintFrame(system, message.window, *state);
        return 0;
    case host::MSG_ACTIVATE: {
        // Window coordinates run upwards, so the title bar lies at the high end of y. For a height
        // of 320 and a title of 20 the strip is 299 to 320: the bar and the border row above it.
        host::WindowRect bar{0, size.height - 1 - title, size.width, size.height};
        system.Invalidate(message.window, &bar, host::ChildWindows::Exclude);
        // The title colour changes on losing activation too, so both directions repaint, but
        // gaining it is what gets reported.
        if (message.param1 != 0) {
            Report("activate " + Name(system, message.window));
        }
        return 0;
    }
    case host::MSG_BUTTON1_DOWN:
    case host::MSG_BUTTON1_DOUBLE_CLICK:
    case host::MSG_BUTTON2_DOWN: {
        system.SetFocus(message.window); // activates the frame too
        bool onTitle = point.y >= size.height - 1 - title;
        // A double click or a right click on the title does not start a drag; it goes on to be
        // reported and marked like one in the client area.
        if (message.message == host::MSG_BUTTON1_DOWN && onTitle) {
            state->dragging = true;
            Point origin = system.MapPoint(message.window, host::DESKTOP, {0, 0});
            // Kept in desktop coordinates, which do not shift as the frame moves. A pointer at
            // 200,450 on a frame at 16,140 gives 184,310; when the pointer reaches 210,440 the
            // frame belongs at 26,130.
            state->grab = {message.pointer.x - origin.x, message.pointer.y - origin.y};
            // With the capture, moves and the release still arrive here when the pointer runs
            // ahead of the frame.
            system.SetCapture(message.window);
            return 0;
        }
        bool isDouble = message.message == host::MSG_BUTTON1_DOUBLE_CLICK;
        const char* what = isDouble                                    ? "double-click"
                           : message.message == host::MSG_BUTTON2_DOWN ? "right-click"
                                                                       : "click";
        Report(std::string(what) + " " + Name(system, message.window) + " " +
               std::to_string(point.x) + " " + std::to_string(point.y));
        // At the limit the oldest mark makes room, from both vectors. Its cross stays on the
        // screen until that area is next repainted.
        if (state->clicks.size() >= MAX_MARKS) {
            state->clicks.erase(state->clicks.begin());
            state->doubles.erase(state->doubles.begin());
        }
        state->clicks.push_back(point);
        state->doubles.push_back(isDouble);
        host::WindowRect mark{point.x - 7, point.y - 7, point.x + 8, point.y + 8};
        system.Invalidate(message.window, &mark, host::ChildWindows::Exclude);
        return 0;
    }
    case host::MSG_MOUSE_MOVE:
        if (state->dragging) {
            Point origin{message.pointer.x - state->grab.x, message.pointer.y - state->grab.y};
            // Move takes the parent's coordinates, while the pointer arithmetic is in the
            // desktop's.
            Point parent =
                system.MapPoint(host::DESKTOP, system.QueryParent(message.window), origin);
            system.Move(message.window, parent.x, parent.y);
        }
        return 0;
    case host::MSG_BUTTON1_UP:
        if (state->dragging) {
            // Cleared before the capture is released, so a MSG_CAPTURE_LOST that follows finds no
            // drag to end.
            state->dragging = false;
            system.ReleaseCapture();
            host::WindowRect rect = system.QueryRect(message.window);
            Report("moved " + Name(system, message.window) + " " + std::to_string(rect.left) + " " +
                   std::to_string(rect.bottom));
        }
        return 0;
    // Losing the capture ends the drag where the frame stands, without a "moved" line.
    case host::MSG_CAPTURE_LOST:
        state->dragging = false;
        return 0;
    case host::MSG_SCREEN_SIZE: {
        // What each part of the window system now says the screen is, and where the frame
        // went (its top-left corner on the screen).
        auto text = [](host::Size s) {
            return std::to_string(s.width) + "x" + std::to_string(s.height);
        };
        const host::Size screen = system.ScreenSize();
        const host::Size values{system.QuerySystemValue(host::SystemValue::ScreenWidth),
                                system.QuerySystemValue(host::SystemValue::ScreenHeight)};
        const host::WindowRect rect = system.QueryRect(message.window);
        // The last number is turned to count down from the top of the screen: a frame whose top is
        // at 460 on a 480-high screen reports 20.
        Report("screen " + Name(system, message.window) + " " + text(screen) + " desktop " +
               text(system.QuerySize(host::DESKTOP)) + " values " + text(values) + " at " +
               std::to_string(rect.left) + "," + std::to_string(screen.height - rect.top));
        return 0;
    }
    case host::MSG_KEY: {
        if (ReportKey(system, message)) {
            return 0;
        }
        host::KeyInfo key = host::UnpackKey(message.param1, message.param2);
        if (Edit(state->typed, key)) {
            Report("typed " + Name(system, message.window) + " " + ToUtf8(state->typed));
            // The bottom 30 rows, counted upwards, hold the typed line, whose baseline PaintFrame
            // puts 10 pixels above the lower edge.
            host::WindowRect line{0, 0, size.width, 30};
            system.Invalidate(message.window, &line, host::ChildWindows::Exclude);
        }
        return 0;
    }
    default:
        return system.DefaultProcedure(message);
    }
}

// ---- the field

Param FieldProcedure(WindowSystem& system, const Message& message) {
    auto* state = reinterpret_cast<FieldState*>(system.QueryWindowWord(message.window, 0));
    if (state == nullptr) {
        return system.DefaultProcedure(message);
    }
    switch (message.message) {
    case host::MSG_PAINT: {
        host::DrawingContext context = system.BeginPaint(message.window);
        host::Painter& painter = context.painter();
        int width = context.WindowWidth();
        int height = context.WindowHeight();
        bool focused = system.QueryFocus() == message.window;
        using host::SystemColor;
        using host::Theme;
        painter.SetColor(Theme::Get(SystemColor::Field));
        painter.FillRectangle({0, 0, width, height});
        painter.SetColor(Theme::Get(focused ? SystemColor::Highlight : SystemColor::ButtonShadow));
        painter.SetLineWidth(focused ? 2 : 1);
        painter.Rectangle({0, 0, width, height});
        painter.SetLineWidth(1);
        const host::Font& font = *fonts.system;
        int baseline = (height + font.Metrics().maxAscender - font.Metrics().maxDescender) / 2;
        // The hint gives way as soon as the field has the focus, even with nothing typed, so the
        // caret stands in an empty field.
        std::string shown = state->text.empty() && !focused ? "Click here and type" : state->text;
        painter.SetColor(
            Theme::Get(state->text.empty() ? SystemColor::DisabledText : SystemColor::FieldText));
        painter.Text({6, baseline}, shown, font);
        if (focused) {
            // Edit adds and removes at the end alone, so the caret's place is the left margin of 6
            // plus the width of the whole text.
            int caret = 6 + font.TextWidth(state->text);
            painter.SetColor(Theme::Get(SystemColor::FieldText));
            painter.FillRectangle({caret, 4, caret + 1, height - 4});
        }
        return 0;
    }
    case host::MSG_BUTTON1_DOWN:
    case host::MSG_BUTTON1_DOUBLE_CLICK:
        system.SetFocus(message.window);
        Report("focus " + Name(system, message.window));
        return 0;
    // The border, the hint and the caret all depend on the focus, so the whole field is redrawn.
    case host::MSG_SET_FOCUS:
        system.Invalidate(message.window);
        return 0;
    case host::MSG_KEY: {
        if (ReportKey(system, message)) {
            return 0;
        }
        if (Edit(state->text, host::UnpackKey(message.param1, message.param2))) {
            Report("typed " + Name(system, message.window) + " " + ToUtf8(state->text));
            system.Invalidate(message.window);
        }
        return 0;
    }
    default:
        return system.DefaultProcedure(message);
    }
}

Handle MakeFrame(WindowSystem& system, const char* title, Kind kind, int x, int y, int width,
                 int height) {
    // The state must exist before CreateWindow, which hands its address to MSG_CREATE. If creation
    // fails, the state simply stays in the list.
    frames.push_back(std::make_unique<FrameState>());
    frames.back()->kind = kind;
    host::WindowDefinition definition;
    definition.className = "DemoFrame";
    definition.x = x;
    definition.y = y;
    definition.width = width;
    definition.height = height;
    definition.style = host::WS_VISIBLE;
    definition.text = title;
    definition.createData = reinterpret_cast<Param>(frames.back().get());
    return system.CreateWindow(definition);
}

// Both classes keep their state in window word 0, handed over as the creation data.
Param StoreState(WindowSystem& system, const Message& message, host::WindowProcedure next) {
    if (message.message == host::MSG_CREATE) {
        // For MSG_CREATE, param1 is the definition's createData. The type stored must match the
        // cast in the class's procedure, since nothing checks it.
        system.SetWindowWord(message.window, 0, message.param1);
        return 0;
    }
    return next(system, message);
}

Param FrameEntry(WindowSystem& system, const Message& message) {
    return StoreState(system, message, FrameProcedure);
}
Param FieldEntry(WindowSystem& system, const Message& message) {
    return StoreState(system, message, FieldProcedure);
}

} // namespace

void Report(const std::string& line) {
    host::ReportLine(line);
}

bool RegisterClasses(WindowSystem& system, const Fonts& given) {
    fonts = given;
    host::WindowClass frame;
    frame.name = "DemoFrame";
    frame.procedure = FrameEntry;
    // Keeps the frame's own painting off the field placed inside it.
    frame.style = host::WS_CLIP_CHILDREN;
    host::WindowClass field;
    field.name = "DemoField";
    field.procedure = FieldEntry;
    return system.RegisterClass(frame) && system.RegisterClass(field);
}

bool MakeWindows(WindowSystem& system) {
    // Bottom-left corners on a 640 x 480 screen; each frame overlaps the one before.
    Handle shapes = MakeFrame(system, "Shapes", Kind::Shapes, 16, 140, 300, 320);
    Handle text = MakeFrame(system, "Text", Kind::Text, 180, 24, 300, 230);
    Handle bitmaps = MakeFrame(system, "Bitmaps", Kind::Bitmaps, 340, 170, 284, 290);
    if (shapes == host::NO_WINDOW || text == host::NO_WINDOW || bitmaps == host::NO_WINDOW) {
        return false;
    }
    fields.push_back(std::make_unique<FieldState>());
    host::WindowDefinition definition;
    definition.className = "DemoField";
    // As a child, the field is placed from the Text frame's bottom-left corner. It covers y 40 to
    // 68, clear of the 30-row strip for typed text.
    definition.parent = text;
    definition.x = 10;
    definition.y = 40;
    definition.width = 280;
    definition.height = 28;
    definition.style = host::WS_VISIBLE;
    // This text serves as the name in report lines; what the field displays comes from its
    // FieldState.
    definition.text = "Field";
    definition.createData = reinterpret_cast<Param>(fields.back().get());
    if (system.CreateWindow(definition) == host::NO_WINDOW) {
        return false;
    }
    return system.Activate(bitmaps);
}

} // namespace demo
