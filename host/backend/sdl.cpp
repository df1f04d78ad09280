#include "host/backend/sdl.hpp"

#include "host/backend/window_fit.hpp"
#include "host/backend/x11_density.hpp"
#include "host/keyboard.hpp"
#include "host/utf8.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace host {
namespace {

// SDL scan codes (USB usage positions) to the host's set-1 table.
struct ScanPair {
    // The physical key position, not the character on it, so the table holds for any keyboard
    // layout.
    SDL_Scancode sdl;
    std::uint8_t host;
};
// Two SDL codes, BACKSLASH and NONUSHASH, share SC_BACKSLASH, so the table cannot be turned round
// to find one SDL code for a host code. A key without a row here gives no key event at all.
constexpr ScanPair SCAN_CODES[] = {
    {SDL_SCANCODE_ESCAPE, SC_ESCAPE},
    {SDL_SCANCODE_1, SC_1},
    {SDL_SCANCODE_2, SC_2},
    {SDL_SCANCODE_3, SC_3},
    {SDL_SCANCODE_4, SC_4},
    {SDL_SCANCODE_5, SC_5},
    {SDL_SCANCODE_6, SC_6},
    {SDL_SCANCODE_7, SC_7},
    {SDL_SCANCODE_8, SC_8},
    {SDL_SCANCODE_9, SC_9},
    {SDL_SCANCODE_0, SC_0},
    {SDL_SCANCODE_MINUS, SC_MINUS},
    {SDL_SCANCODE_EQUALS, SC_EQUALS},
    {SDL_SCANCODE_BACKSPACE, SC_BACKSPACE},
    {SDL_SCANCODE_TAB, SC_TAB},
    {SDL_SCANCODE_Q, SC_Q},
    {SDL_SCANCODE_W, SC_W},
    {SDL_SCANCODE_E, SC_E},
    {SDL_SCANCODE_R, SC_R},
    {SDL_SCANCODE_T, SC_T},
    {SDL_SCANCODE_Y, SC_Y},
    {SDL_SCANCODE_U, SC_U},
    {SDL_SCANCODE_I, SC_I},
    {SDL_SCANCODE_O, SC_O},
    {SDL_SCANCODE_P, SC_P},
    {SDL_SCANCODE_LEFTBRACKET, SC_LEFT_BRACKET},
    {SDL_SCANCODE_RIGHTBRACKET, SC_RIGHT_BRACKET},
    {SDL_SCANCODE_RETURN, SC_ENTER},
    {SDL_SCANCODE_LCTRL, SC_CONTROL},
    {SDL_SCANCODE_A, SC_A},
    {SDL_SCANCODE_S, SC_S},
    {SDL_SCANCODE_D, SC_D},
    {SDL_SCANCODE_F, SC_F},
    {SDL_SCANCODE_G, SC_G},
    {SDL_SCANCODE_H, SC_H},
    {SDL_SCANCODE_J, SC_J},
    {SDL_SCANCODE_K, SC_K},
    {SDL_SCANCODE_L, SC_L},
    {SDL_SCANCODE_SEMICOLON, SC_SEMICOLON},
    {SDL_SCANCODE_APOSTROPHE, SC_APOSTROPHE},
    {SDL_SCANCODE_GRAVE, SC_GRAVE},
    {SDL_SCANCODE_LSHIFT, SC_SHIFT},
    {SDL_SCANCODE_BACKSLASH, SC_BACKSLASH},
    {SDL_SCANCODE_NONUSHASH, SC_BACKSLASH},
    {SDL_SCANCODE_Z, SC_Z},
    {SDL_SCANCODE_X, SC_X},
    {SDL_SCANCODE_C, SC_C},
    {SDL_SCANCODE_V, SC_V},
    {SDL_SCANCODE_B, SC_B},
    {SDL_SCANCODE_N, SC_N},
    {SDL_SCANCODE_M, SC_M},
    {SDL_SCANCODE_COMMA, SC_COMMA},
    {SDL_SCANCODE_PERIOD, SC_PERIOD},
    {SDL_SCANCODE_SLASH, SC_SLASH},
    {SDL_SCANCODE_RSHIFT, SC_RIGHT_SHIFT},
    {SDL_SCANCODE_KP_MULTIPLY, SC_PAD_MULTIPLY},
    {SDL_SCANCODE_LALT, SC_ALT},
    {SDL_SCANCODE_SPACE, SC_SPACE},
    {SDL_SCANCODE_CAPSLOCK, SC_CAPS_LOCK},
    {SDL_SCANCODE_F1, SC_F1},
    {SDL_SCANCODE_F2, SC_F2},
    {SDL_SCANCODE_F3, SC_F3},
    {SDL_SCANCODE_F4, SC_F4},
    {SDL_SCANCODE_F5, SC_F5},
    {SDL_SCANCODE_F6, SC_F6},
    {SDL_SCANCODE_F7, SC_F7},
    {SDL_SCANCODE_F8, SC_F8},
    {SDL_SCANCODE_F9, SC_F9},
    {SDL_SCANCODE_F10, SC_F10},
    {SDL_SCANCODE_NUMLOCKCLEAR, SC_NUM_LOCK},
    {SDL_SCANCODE_SCROLLLOCK, SC_SCROLL_LOCK},
    {SDL_SCANCODE_KP_7, SC_PAD_7},
    {SDL_SCANCODE_KP_8, SC_PAD_8},
    {SDL_SCANCODE_KP_9, SC_PAD_9},
    {SDL_SCANCODE_KP_MINUS, SC_PAD_MINUS},
    {SDL_SCANCODE_KP_4, SC_PAD_4},
    {SDL_SCANCODE_KP_5, SC_PAD_5},
    {SDL_SCANCODE_KP_6, SC_PAD_6},
    {SDL_SCANCODE_KP_PLUS, SC_PAD_PLUS},
    {SDL_SCANCODE_KP_1, SC_PAD_1},
    {SDL_SCANCODE_KP_2, SC_PAD_2},
    {SDL_SCANCODE_KP_3, SC_PAD_3},
    {SDL_SCANCODE_KP_0, SC_PAD_0},
    {SDL_SCANCODE_KP_PERIOD, SC_PAD_PERIOD},
    {SDL_SCANCODE_NONUSBACKSLASH, SC_EXTRA},
    {SDL_SCANCODE_F11, SC_F11},
    {SDL_SCANCODE_F12, SC_F12},
    {SDL_SCANCODE_KP_ENTER, SC_PAD_ENTER},
    {SDL_SCANCODE_RCTRL, SC_RIGHT_CONTROL},
    {SDL_SCANCODE_KP_DIVIDE, SC_PAD_DIVIDE},
    {SDL_SCANCODE_PRINTSCREEN, SC_PRINT_SCREEN},
    {SDL_SCANCODE_RALT, SC_RIGHT_ALT},
    {SDL_SCANCODE_PAUSE, SC_PAUSE},
    {SDL_SCANCODE_HOME, SC_HOME},
    {SDL_SCANCODE_UP, SC_UP},
    {SDL_SCANCODE_PAGEUP, SC_PAGE_UP},
    {SDL_SCANCODE_LEFT, SC_LEFT},
    {SDL_SCANCODE_RIGHT, SC_RIGHT},
    {SDL_SCANCODE_END, SC_END},
    {SDL_SCANCODE_DOWN, SC_DOWN},
    {SDL_SCANCODE_PAGEDOWN, SC_PAGE_DOWN},
    {SDL_SCANCODE_INSERT, SC_INSERT},
    {SDL_SCANCODE_DELETE, SC_DELETE},
    {SDL_SCANCODE_LGUI, SC_LEFT_SYSTEM},
    {SDL_SCANCODE_RGUI, SC_RIGHT_SYSTEM},
    {SDL_SCANCODE_APPLICATION, SC_MENU},
};

// Searches the table from the top and takes the first match. SC_NONE means the key is unknown to
// the host; TranslateEvent drops such events.
std::uint8_t HostScanCode(SDL_Scancode code) {
    for (const ScanPair& pair : SCAN_CODES) {
        if (pair.sdl == code) {
            return pair.host;
        }
    }
    return SC_NONE;
}

// Folds SDL's modifier bits into the host's flags. The KMOD masks cover the left and right key
// together, so either Shift gives SHIFT_SHIFT; lock keys are left out. Left Shift with right
// Control gives SHIFT_SHIFT | SHIFT_CONTROL.
std::uint32_t ShiftOf(Uint16 mod) {
    std::uint32_t shift = SHIFT_NONE;
    if ((mod & KMOD_SHIFT) != 0) {
        shift |= SHIFT_SHIFT;
    }
    if ((mod & KMOD_CTRL) != 0) {
        shift |= SHIFT_CONTROL;
    }
    if ((mod & KMOD_ALT) != 0) {
        shift |= SHIFT_ALT;
    }
    return shift;
}

// The host counts the right button as 2 and the middle one as 3, while SDL has them the other way
// round. Zero stands for a button the host does not know, such as the side buttons, and the caller
// drops its event.
int HostButton(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    case SDL_BUTTON_MIDDLE:
        return 3;
    default:
        return 0;
    }
}

// The system pointers SDL has a cursor of its own for; the others are drawn from their art.
bool HasSdlCursor(SystemPointer pointer) {
    switch (pointer) {
    case SystemPointer::Arrow:
    case SystemPointer::Text:
    case SystemPointer::Wait:
    case SystemPointer::Move:
    case SystemPointer::SizeWE:
    case SystemPointer::SizeNS:
    case SystemPointer::SizeNWSE:
    case SystemPointer::SizeNESW:
    case SystemPointer::Illegal:
        return true;
    default:
        return false;
    }
}

// Shapes without a case of their own become the arrow. ShowPointer keeps File, MultipleFiles and
// Count away from here, because those would otherwise turn into an arrow instead of being drawn
// from their pixels.
SDL_SystemCursor CursorFor(SystemPointer pointer) {
    switch (pointer) {
    case SystemPointer::Text:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case SystemPointer::Wait:
        return SDL_SYSTEM_CURSOR_WAIT;
    case SystemPointer::Move:
        return SDL_SYSTEM_CURSOR_SIZEALL;
    case SystemPointer::SizeWE:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case SystemPointer::SizeNS:
        return SDL_SYSTEM_CURSOR_SIZENS;
    case SystemPointer::SizeNWSE:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
    case SystemPointer::SizeNESW:
        return SDL_SYSTEM_CURSOR_SIZENESW;
    case SystemPointer::Illegal:
        return SDL_SYSTEM_CURSOR_NO;
    default:
        return SDL_SYSTEM_CURSOR_ARROW;
    }
}

} // namespace

struct SdlBackend::State {
    SDL_Window* window = nullptr;
    SDL_Cursor* cursor = nullptr;
    const Framebuffer* last = nullptr; // shown last; drawn again when the window is exposed
    // Where the screen is drawn in the window, which the user may resize at any time.
    Rect placement;
    // The scale asked for at the start: a resized window shows a screen of its size over it.
    int scale = 1;
    // The window's size when it opened, which may be smaller than the screen at that scale
    // (it had to fit the display): the screen keeps its size until the user resizes it.
    Size opened;
    // The screen changed size: its first picture is drawn whole, margins and all.
    bool drawWhole = false;
    // The press whose character SDL sends as a separate text event right after it.
    int pendingKey = -1;
};

namespace {

// The usable area of the display the window opens on (less panels and docks).
Rect UsableArea(int display) {
    SDL_Rect bounds{0, 0, 1024, 768};
    if (SDL_GetDisplayUsableBounds(display, &bounds) != 0) {
        SDL_GetDisplayBounds(display, &bounds);
    }
    return Rect{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
}

// The display's density in dots per inch, 0 when nothing says. On X the desktop's own choice
// comes first (it is how a user scales every program), then what the outputs report to SDL,
// then the screen's stated size.
float DisplayDpi(int display) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool x11 = driver != nullptr && SDL_strcmp(driver, "x11") == 0;
    if (x11) {
        if (const float desktop = X11DesktopDpi(); desktop > 0.0f) {
            return desktop;
        }
    }
    float horizontal = 0.0f;
    if (SDL_GetDisplayDPI(display, nullptr, &horizontal, nullptr) == 0 && horizontal > 0.0f) {
        return horizontal;
    }
    return x11 ? X11ScreenDpi() : 0.0f;
}

Rect PlacementIn(SDL_Window* window, Size screen) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return ScreenPlacement(screen, Size{width, height});
}

} // namespace

std::unique_ptr<SdlBackend> SdlBackend::Open(Size screen, int scale, const std::string& title,
                                             std::string* error) {
    auto fail = [error](const std::string& reason) {
        if (error != nullptr) {
            *error = reason;
        }
        return nullptr;
    };
    if (scale < 0 || scale > MAX_LIVE_SCALE) {
        return fail("scale out of range 1.." + std::to_string(MAX_LIVE_SCALE));
    }
    // The click that brings the SDL window to the front is a click like any other: the window
    // system decides what it activates.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(std::string("SDL cannot start its video: ") + SDL_GetError());
    }
    constexpr int DISPLAY = 0;
    if (scale == 0) {
        scale = ScaleForDpi(DisplayDpi(DISPLAY));
    }
    const Rect usable = UsableArea(DISPLAY);
    // The frame is not known before the window is shown: the first place leaves none, and the
    // window is fitted again once the window manager has framed it.
    Rect client = FitWindow(screen, scale, usable, FrameBorders{});
    auto state = std::make_unique<State>();
    state->window = SDL_CreateWindow(title.c_str(), client.left, client.top, client.Width(),
                                     client.Height(), SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (state->window == nullptr) {
        std::string reason = std::string("SDL cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(reason);
    }
    FrameBorders borders;
    if (SDL_GetWindowBordersSize(state->window, &borders.top, &borders.left, &borders.bottom,
                                 &borders.right) == 0) {
        const Rect framed = FitWindow(screen, scale, usable, borders);
        if (!(framed == client)) {
            SDL_SetWindowSize(state->window, framed.Width(), framed.Height());
            SDL_SetWindowPosition(state->window, framed.left, framed.top);
        }
    }
    // Small enough for any display, large enough that the screen stays legible.
    SDL_SetWindowMinimumSize(state->window, std::max(1, screen.width / 4),
                             std::max(1, screen.height / 4));
    state->placement = PlacementIn(state->window, screen);
    state->scale = scale;
    SDL_GetWindowSize(state->window, &state->opened.width, &state->opened.height);
    SDL_StartTextInput();
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(state), screen));
}

SdlBackend::SdlBackend(std::unique_ptr<State> state, Size screen)
    : state_(std::move(state)), screen_(screen) {}

// Undoes Open in reverse: the cursor and the window must go while the video subsystem is still
// running.
SdlBackend::~SdlBackend() {
    if (state_->cursor != nullptr) {
        SDL_FreeCursor(state_->cursor);
    }
    SDL_StopTextInput();
    SDL_DestroyWindow(state_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlBackend::Scale() const {
    const int width = state_->placement.Width();
    return std::max(1, (width + screen_.width / 2) / screen_.width);
}

// ---- input

namespace {

void TranslateEvent(const SDL_Event& event, int& pendingKey, Size screen, Rect placement,
                    std::vector<InputEvent>& input, const Clock& clock, bool& exposed,
                    bool& resized) {
    auto devicePoint = [&](int x, int y) { return WindowToScreen(Point{x, y}, screen, placement); };
    InputEvent out;
    out.time = clock.Now();
    switch (event.type) {
    case SDL_QUIT:
        out.kind = InputKind::Quit;
        input.push_back(out);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_RESTORED) {
            exposed = true;
        }
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            resized = true;
        }
        break;
    case SDL_MOUSEMOTION:
        out.kind = InputKind::PointerMove;
        out.position = devicePoint(event.motion.x, event.motion.y);
        out.shift = ShiftOf(SDL_GetModState());
        input.push_back(out);
        break;
    case SDL_MOUSEWHEEL: {
        out.kind = InputKind::Wheel;
        out.wheel =
            event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        out.position = devicePoint(x, y);
        out.shift = ShiftOf(SDL_GetModState());
        if (out.wheel != 0)
            input.push_back(out);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        out.button = HostButton(event.button.button);
        if (out.button == 0) {
            break;
        }
        out.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputKind::ButtonDown : InputKind::ButtonUp;
        out.position = devicePoint(event.button.x, event.button.y);
        out.shift = ShiftOf(SDL_GetModState());
        input.push_back(out);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        out.kind = InputKind::Key;
        out.key.scanCode = HostScanCode(event.key.keysym.scancode);
        out.key.shift = ShiftOf(event.key.keysym.mod);
        out.key.up = event.type == SDL_KEYUP;
        out.key.repeat = event.key.repeat != 0;
        if (out.key.scanCode == SC_NONE) {
            break;
        }
        if (!out.key.up) {
            std::uint8_t layout = LayoutCharacter(out.key.scanCode, out.key.shift);
            SDL_Keycode sym = event.key.keysym.sym;
            if (layout != 0 && layout < 0x20) {
                out.key.character = layout; // Enter, Tab, Backspace, Escape
            } else if ((out.key.shift & (SHIFT_CONTROL | SHIFT_ALT)) != 0 && sym >= 0x20 &&
                       sym < 0x7F) {
                // No text comes with Control or Alt: the key's own character (the layout's).
                char c = static_cast<char>(sym);
                if ((out.key.shift & SHIFT_SHIFT) != 0 && c >= 'a' && c <= 'z') {
                    c = static_cast<char>(c - 'a' + 'A');
                }
                out.key.character = static_cast<std::uint8_t>(c);
            } else if (layout != 0) {
                pendingKey = static_cast<int>(input.size()); // its text follows
            }
        }
        input.push_back(out);
        break;
    }
    case SDL_TEXTINPUT: {
        // Character by character, so one character outside code page 850 loses only itself.
        const char* text = event.text.text;
        std::size_t length = SDL_strlen(text);
        std::size_t i = 0;
        while (i < length) {
            std::size_t n = 1;
            while (i + n < length && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) {
                ++n;
            }
            std::string converted;
            if (Utf8ToCp850(std::string_view(text + i, n), converted, nullptr)) {
                auto character = static_cast<std::uint8_t>(converted[0]);
                if (pendingKey >= 0 && pendingKey < static_cast<int>(input.size())) {
                    input[pendingKey].key.character = character;
                    pendingKey = -1;
                } else {
                    out.kind = InputKind::Key;
                    out.key.character = character; // text without a key (composed, pasted)
                    input.push_back(out);
                }
            }
            i += n;
        }
        break;
    }
    default:
        break;
    }
}

} // namespace

bool SdlBackend::Poll(std::vector<InputEvent>& input, std::uint32_t wait, const Clock& clock) {
    SDL_Event event;
    bool exposed = false;
    bool resized = false;
    const Size before = screen_;
    int pendingKey = -1;
    bool have = SDL_PollEvent(&event) != 0;
    if (!have && wait > 0) {
        // Bounded, so a program blocked on input still notices exposures and stays alive; the
        // window system asks for less when a timer is due sooner.
        constexpr std::uint32_t LONGEST_WAIT = 250;
        have = SDL_WaitEventTimeout(&event, static_cast<int>(std::min(wait, LONGEST_WAIT))) != 0;
    }
    while (have) {
        if (event.type != SDL_TEXTINPUT && event.type != SDL_KEYDOWN) {
            pendingKey = -1;
        }
        TranslateEvent(event, pendingKey, screen_, state_->placement, input, clock, exposed,
                       resized);
        if (resized) {
            // Later events of this batch already speak of the new size, and the window
            // system takes the new screen before them.
            Size window;
            SDL_GetWindowSize(state_->window, &window.width, &window.height);
            if (!(window == state_->opened)) {
                state_->opened = Size{};
                const Size screen = ScreenForWindow(window, state_->scale);
                if (!(screen == screen_)) {
                    screen_ = screen;
                    state_->drawWhole = true;
                    InputEvent change;
                    change.kind = InputKind::ScreenSize;
                    change.time = clock.Now();
                    change.screen = screen;
                    input.push_back(change);
                }
            }
            state_->placement = PlacementIn(state_->window, screen_);
        }
        have = SDL_PollEvent(&event) != 0;
    }
    if (resized && state_->cursor != nullptr) {
        ShowPointer(shownPointer_);
    }
    // A new screen size is drawn whole by the window system once it has taken it.
    if ((exposed || resized) && state_->last != nullptr && screen_ == before) {
        PresentWhole(*state_->last);
    }
    return true;
}

// ---- output

void SdlBackend::Present(const Framebuffer& screen, const Rect& changed) {
    state_->last = &screen;
    SDL_Surface* surface = SDL_GetWindowSurface(state_->window);
    if (surface == nullptr) {
        return;
    }
    // Until the window system has taken a new screen size it still draws the old one.
    const Size shown{screen.Width(), screen.Height()};
    if (!(shown == screen_)) {
        return;
    }
    if (state_->drawWhole) {
        state_->drawWhole = false;
        PresentWhole(screen);
        return;
    }
    const Rect placement = state_->placement;
    const Rect device =
        ScreenToWindow(changed, shown, placement).Intersect(Rect{0, 0, surface->w, surface->h});
    if (device.IsEmpty()) {
        return;
    }
    const std::vector<int> columns =
        SourceIndexes(device.left, device.right, placement.left, placement.Width(), shown.width);
    const std::vector<int> rows =
        SourceIndexes(device.top, device.bottom, placement.top, placement.Height(), shown.height);
    SDL_LockSurface(surface);
    const int bytes = surface->format->BytesPerPixel;
    const bool direct = bytes == 4 && surface->format->Rmask == 0xFF0000 &&
                        surface->format->Gmask == 0x00FF00 && surface->format->Bmask == 0x0000FF;
    for (int y = device.top; y < device.bottom; ++y) {
        const Color* source = screen.Row(rows[static_cast<std::size_t>(y - device.top)]);
        auto* row = reinterpret_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = device.left; x < device.right; ++x) {
            const Color c = source[columns[static_cast<std::size_t>(x - device.left)]];
            const Uint32 pixel =
                direct ? c : SDL_MapRGB(surface->format, Red(c), Green(c), Blue(c));
            std::memcpy(row + x * bytes, &pixel, static_cast<std::size_t>(bytes));
        }
    }
    SDL_UnlockSurface(surface);
    SDL_Rect rect{device.left, device.top, device.Width(), device.Height()};
    SDL_UpdateWindowSurfaceRects(state_->window, &rect, 1);
}

void SdlBackend::PresentWhole(const Framebuffer& screen) {
    SDL_Surface* surface = SDL_GetWindowSurface(state_->window);
    if (surface == nullptr) {
        return;
    }
    // The margins a window of another shape than the screen's leaves around the picture.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(state_->window);
    Present(screen, screen.Bounds());
}

void SdlBackend::Beep() {
    // SDL has no bell; the terminal's is the nearest thing, when there is a terminal.
    if (isatty(STDERR_FILENO) != 0) {
        std::fputc('\a', stderr);
        std::fflush(stderr);
    }
}

void SdlBackend::ShowPointer(const PointerShape& shape) {
    shownPointer_ = shape;
    const int scale = Scale();
    SDL_Cursor* cursor = nullptr;
    if (HasSdlCursor(shape.system)) {
        cursor = SDL_CreateSystemCursor(CursorFor(shape.system));
    } else if (shape.width > 0 && shape.height > 0) {
        int w = shape.width * scale;
        int h = shape.height * scale;
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface != nullptr) {
            const std::vector<std::uint32_t> pixels = ScaledPointerPixels(shape, scale);
            SDL_LockSurface(surface);
            for (int y = 0; y < h; ++y) {
                auto* row = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(surface->pixels) +
                                                      y * surface->pitch);
                std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * w, w, row);
            }
            SDL_UnlockSurface(surface);
            cursor =
                SDL_CreateColorCursor(surface, shape.hotSpot.x * scale, shape.hotSpot.y * scale);
            SDL_FreeSurface(surface);
        }
    }
    if (cursor == nullptr) {
        return;
    }
    SDL_SetCursor(cursor);
    if (state_->cursor != nullptr) {
        SDL_FreeCursor(state_->cursor);
    }
    state_->cursor = cursor;
}

void SdlBackend::MovePointer(Point position) {
    const Rect shown = ScreenToWindow(Rect{position.x, position.y, position.x + 1, position.y + 1},
                                      screen_, state_->placement);
    SDL_WarpMouseInWindow(state_->window, (shown.left + shown.right) / 2,
                          (shown.top + shown.bottom) / 2);
}

} // namespace host

// ---- module entry

// The one symbol the module exports (everything else is hidden): the host finds it by name
// after loading the module (host/backend/live_backend.cpp).
extern "C" __attribute__((visibility("default"))) host::Backend*
VeskOpenSdlBackend(int width, int height, int scale, const char* title, std::string* error) {
    return host::SdlBackend::Open(host::Size{width, height}, scale, title, error).release();
}
