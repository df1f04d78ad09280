// UIW_BUTTON on screen: its host button control, selection by mouse and keyboard, auto-repeat,
// the default-button emphasis, and the owner-drawn face of check boxes, radio buttons, bitmap
// and flat buttons.
//
// Invariants:
//   1. BS_PRESSED is set only between a press on the button's host window and the release,
//      the loss of the mouse capture, or the button's destruction (EndPress).
//   2. A press captures the mouse for the button's host window, so the release reaches the
//      button wherever it happens; EndPress gives the capture up only while it is still the
//      button's (MSG_CAPTURE_LOST says another window took it).
//   3. Auto-repeat never waits in a loop of its own: a press starts the host timer
//      REPEAT_TIMER on the button's window with an interval of `repeatDelay` hundredths, and
//      each MSG_TIMER while the press lasts and the pointer is on the button selects it again.
//      So a button held still repeats, a test or script drives the repeats by advancing the
//      clock, and EndPress (the release, the loss of the capture, the destruction) stops it.
#include "controls/button.hpp"
#include "controls/list_focus.hpp"
#include "controls/parent_background.hpp"

#include "framework/display.hpp"
#include "framework/event_map.hpp"
#include "framework/palette.hpp"
#include "framework/system_window.hpp"

#include "host/controls/button.hpp"
#include "host/message.hpp"
#include "host/raster/color.hpp"
#include "host/window_system.hpp"

#include <algorithm>
#include <cstring>

int UIW_BUTTON::repeatDelay = 7;

namespace {

UI_WINDOW_OBJECT* RootOf(UI_WINDOW_OBJECT* object) {
    while (object && object->parentObject)
        object = object->parentObject;
    return object;
}

// The host timer of a held auto-repeat button, on the button's own window.
constexpr std::uint32_t REPEAT_TIMER = 1;

// Whether a point in a window's coordinates lies on it.
bool OnWindow(host::Handle window, host::Point point, host::WindowSystem& system) {
    const host::Size size = system.QuerySize(window);
    return point.x >= 0 && point.y >= 0 && point.x < size.width && point.y < size.height;
}

// Whether the mouse message's point lies on the window it was sent to.
bool OnWindow(const UI_EVENT& event, host::WindowSystem& system) {
    return OnWindow(event.window, host::UnpackPoint(event.param1), system);
}

} // namespace

bool UIW_BUTTON::PlainPushButton() const {
    return (buttonFlags & BF_NO_TOGGLE) &&
           !(buttonFlags & (BF_FLAT | BF_CHECK_BOX | BF_RADIO_BUTTON)) && !bitmapData &&
           !bitmapHandle;
}

// ---- selection

EVENT_TYPE UIW_BUTTON::Select(const UI_EVENT& event) {
    // Invalidated first: the mark is painted later from the state CallUser leaves, and the
    // user function may delete the button (closing its window), after which it is not touched.
    RedisplayObject(this);
    return CallUser(event, EV_SELECT);
}

void UIW_BUTTON::EndPress() {
    const bool pressed = buttonStatus & BS_PRESSED;
    buttonStatus &= static_cast<std::uint16_t>(~BS_PRESSED);
    host::WindowSystem* system = ScreenHost();
    if (!system || !systemHandle)
        return;
    system->StopTimer(systemHandle, REPEAT_TIMER);
    if (pressed && system->QueryCapture() == systemHandle)
        system->ReleaseCapture();
}

void UIW_BUTTON::RepeatTimer(const UI_EVENT& event) {
    host::WindowSystem* system = ScreenHost();
    if (!system || !systemHandle)
        return;
    if (!(buttonStatus & BS_PRESSED) || system->QueryCapture() != systemHandle) {
        // The press ended without a word to us (the capture went elsewhere).
        EndPress();
        return;
    }
    // Held off the button, it waits; back on it, the repeats go on.
    const host::Point pointer =
        system->MapPoint(host::DESKTOP, systemHandle, system->QueryPointerPosition());
    if (OnWindow(systemHandle, pointer, *system))
        Select(event);
}

EVENT_TYPE UIW_BUTTON::MouseEvent(const UI_EVENT& event) {
    host::WindowSystem* system = ScreenHost();
    if (!system)
        return EV_NOT_HANDLED;
    switch (event.message) {
    case host::MSG_BUTTON1_DOUBLE_CLICK:
        if (buttonFlags & BF_DOUBLE_CLICK) {
            // The double click is this button's selection: the user function gets it as the
            // logical selection event, which the message sender requires of a double-click
            // button (the raw double click maps to EV_DOUBLE_CLICK, never to EV_SELECT).
            UI_EVENT selection = event;
            selection.type = EV_SELECT;
            Select(selection);
            return EV_NOT_HANDLED;
        }
        [[fallthrough]]; // a quick second click is a click of its own for other buttons
    case host::MSG_BUTTON1_DOWN:
        UI_WINDOW_OBJECT::HandleEvent(event);
        buttonStatus |= BS_PRESSED;
        // The host control captures the mouse as it sees the press; taking it here as well
        // makes the capture the button's from now on, whatever the control does.
        if (systemHandle)
            system->SetCapture(systemHandle);
        if ((buttonFlags & BF_AUTO_REPEAT) && systemHandle)
            system->StartTimer(systemHandle, REPEAT_TIMER,
                               static_cast<std::uint32_t>(std::max(repeatDelay, 1)) * 10u);
        if (buttonFlags & (BF_DOWN_CLICK | BF_AUTO_REPEAT))
            Select(event);
        return EV_NOT_HANDLED;
    case host::MSG_MOUSE_MOVE:
        if (!(buttonStatus & BS_PRESSED))
            return EV_NOT_HANDLED;
        if (!systemHandle || system->QueryCapture() != systemHandle) {
            // The capture went without a word to us: the press is over all the same.
            EndPress();
        }
        return EV_NOT_HANDLED;
    case host::MSG_BUTTON1_UP: {
        const bool wasPressed = buttonStatus & BS_PRESSED;
        EndPress();
        if (wasPressed && OnWindow(event, *system) &&
            !(buttonFlags & (BF_DOWN_CLICK | BF_DOUBLE_CLICK | BF_AUTO_REPEAT)))
            Select(event);
        return EV_NOT_HANDLED;
    }
    default:
        return UI_WINDOW_OBJECT::HandleEvent(event);
    }
}

// ---- default-button emphasis

void UIW_BUTTON::MoveDefaultEmphasis(bool gaining) {
    if (buttonFlags & (BF_CHECK_BOX | BF_RADIO_BUTTON))
        return;
    UI_WINDOW_OBJECT* root = RootOf(this);
    auto* standing =
        root ? static_cast<UI_WINDOW_OBJECT*>(root->Query(Q_GET_DEFAULT_BUTTON, nullptr, 0))
             : nullptr;
    if (gaining) {
        if (standing && standing != this)
            standing->HandleEvent(UI_EVENT(EV_HIDE_DEFAULT));
        HandleEvent(UI_EVENT(EV_SHOW_DEFAULT));
    } else {
        if (standing != this)
            HandleEvent(UI_EVENT(EV_HIDE_DEFAULT));
        if (standing)
            standing->HandleEvent(UI_EVENT(EV_SHOW_DEFAULT));
    }
}

// ---- events

EVENT_TYPE UIW_BUTTON::HandleEvent(const UI_EVENT& event) {
    host::WindowSystem* system = ScreenHost();
    switch (event.type) {
    case EV_CREATE:
        UI_WINDOW_OBJECT::HandleEvent(event);
        if ((buttonFlags & BF_DEFAULT) && !(state & ST_EDIT_MODE))
            if (UI_WINDOW_OBJECT* root = RootOf(this); root && root != this) {
                root->Query(Q_SET_DEFAULT_BUTTON, this, 0);
                HandleEvent(UI_EVENT(EV_SHOW_DEFAULT));
            }
        return event.type;
    case EV_CREATE_SYSTEM_WINDOW:
        systemStyle |= PlainPushButton() ? host::BS_PUSH_BUTTON : host::BS_OWNER_DRAW;
        if (buttonStatus & BS_DEFAULT)
            systemStyle |= host::BS_DEFAULT;
        // The display registers only the frame class; the button class comes with the first
        // button.
        if (system && !system->FindClass(host::BUTTON_CLASS))
            host::RegisterButtonClasses(*system);
        CreateSystemWindow(this, _className, host::BUTTON_CLASS, nullptr, text);
        return event.type;
    case EV_DESTROY:
        EndPress();
        return UI_WINDOW_OBJECT::HandleEvent(event);
    case EV_SHOW_DEFAULT:
    case EV_HIDE_DEFAULT:
        if (event.type == EV_SHOW_DEFAULT)
            buttonStatus |= BS_DEFAULT;
        else
            buttonStatus &= static_cast<std::uint16_t>(~BS_DEFAULT);
        if (system && systemHandle)
            system->SendMessage(systemHandle, host::MSG_BUTTON_SET_DEFAULT,
                                event.type == EV_SHOW_DEFAULT ? 1 : 0);
        RedisplayObject(this);
        return event.type;
    case EV_CURRENT:
    case EV_NON_CURRENT:
        UI_WINDOW_OBJECT::HandleEvent(event);
        MoveDefaultEmphasis(event.type == EV_CURRENT);
        return event.type;
    case EV_SELECT:
        // Enter, passed on by the window to its default button.
        return Select(event);
    case EV_KEY:
        // Raw code -1 marks the hot key its window found for this button; other keys are not
        // the button's.
        if (event.rawCode == -1)
            return Select(event);
        return EV_NOT_HANDLED;
    case EV_SYSTEM:
        if (host::IsMouseMessage(event.message))
            return MouseEvent(event);
        if (event.message == host::MSG_CAPTURE_LOST) {
            // Another window took the mouse (a menu, a dialog): the press, and any repeat,
            // is over. The capture is no longer ours to release.
            buttonStatus &= static_cast<std::uint16_t>(~BS_PRESSED);
            if (system && systemHandle)
                system->StopTimer(systemHandle, REPEAT_TIMER);
            RedisplayObject(this);
            return EV_NOT_HANDLED;
        }
        if (event.message == host::MSG_TIMER && event.param1 == REPEAT_TIMER) {
            RepeatTimer(event);
            return event.type;
        }
        if (event.message == host::MSG_KEY) {
            const auto* map = static_cast<const UI_EVENT_MAP*>(eventMap);
            if (MapEvent(map ? map : _eventMapTable, event, classChain, CHAIN_LENGTH) ==
                EV_SELECT) {
                Select(event);
                // The host control sees the key too, so that its pressed look ends with it.
                return EV_NOT_HANDLED;
            }
        }
        return UI_WINDOW_OBJECT::HandleEvent(event);
    default:
        return UI_WINDOW_OBJECT::HandleEvent(event);
    }
}

// ---- drawing

EVENT_TYPE UIW_BUTTON::Paint(const UI_EVENT&, EVENT_TYPE ccode) {
    UI_DISPLAY* display = screenDisplay;
    if (!display)
        return ccode;
    // On its own host window the button draws from that window's origin; drawn by a parent's
    // window it sits at its region.
    const UI_SCREEN_ID screen = DrawingWindow(this);
    const int width = actualRegion.right - actualRegion.left + 1;
    const int height = actualRegion.bottom - actualRegion.top + 1;
    const int left = systemHandle ? 0 : actualRegion.left;
    const int top = systemHandle ? 0 : actualRegion.top;
    const int right = left + width - 1;
    const int bottom = top + height - 1;

    const UI_PALETTE* face = PaletteFor(ccode, 0);
    const bool markStyle = buttonFlags & (BF_CHECK_BOX | BF_RADIO_BUTTON);
    // A check box or radio button is a mark and a label on its parent: its cell takes the
    // parent's background.
    const UI_PALETTE* behind = markStyle ? ParentBackgroundPalette(this) : nullptr;
    display->DrawRectangle(screen, left, top, right, bottom, behind ? behind : face, 0, true, false,
                           nullptr);
    // A toggle button that is on stays down until it is chosen again.
    const bool latched = !(buttonFlags & BF_NO_TOGGLE) && !markStyle && (state & ST_SELECTED);
    const bool pressed = (buttonStatus & BS_PRESSED) || latched;
    const UI_PALETTE light = UI_StandardPalette(host::WHITE);
    const UI_PALETTE dark = UI_StandardPalette(host::DARK_GRAY);
    const UI_PALETTE ink = UI_StandardPalette(host::BLACK);
    for (int i = 0; i < depth; ++i) {
        const UI_PALETTE& upper = pressed ? dark : light;
        const UI_PALETTE& lower = pressed ? light : dark;
        display->DrawLine(screen, left + i, top + i, right - i, top + i, &upper, 1, false, nullptr);
        display->DrawLine(screen, left + i, top + i, left + i, bottom - i, &upper, 1, false,
                          nullptr);
        display->DrawLine(screen, left + i, bottom - i, right - i, bottom - i, &lower, 1, false,
                          nullptr);
        display->DrawLine(screen, right - i, top + i, right - i, bottom - i, &lower, 1, false,
                          nullptr);
    }
    if (buttonStatus & BS_DEFAULT)
        display->DrawRectangle(screen, left, top, right, bottom, &ink, 1, false, false, nullptr);

    int textLeft = left + depth + 2;
    if (markStyle) {
        // The mark: a box with a tick (check box) or a circle with a dot (radio button), on a
        // white ground, the tick and the dot shown while ST_SELECTED.
        const int side = std::max(std::min(height - 4, 13), 7);
        const int markTop = top + (height - side) / 2;
        const int markLeft = left + 2;
        const bool selected = state & ST_SELECTED;
        if (buttonFlags & BF_CHECK_BOX) {
            display->DrawRectangle(screen, markLeft, markTop, markLeft + side - 1,
                                   markTop + side - 1, &light, 0, true, false, nullptr);
            display->DrawRectangle(screen, markLeft, markTop, markLeft + side - 1,
                                   markTop + side - 1, &ink, 1, false, false, nullptr);
            if (selected) {
                // Down from the left to the foot, then up to the top right.
                const int footX = markLeft + (side - 1) * 2 / 5;
                const int footY = markTop + side - 4;
                const int points[] = {markLeft + 2,
                                      markTop + side / 2 - 1,
                                      footX,
                                      footY - 1,
                                      markLeft + side - 3,
                                      markTop + 2,
                                      markLeft + side - 3,
                                      markTop + 4,
                                      footX,
                                      footY + 1,
                                      markLeft + 2,
                                      markTop + side / 2 + 1};
                display->DrawPolygon(screen, 6, points, &ink, true, false, nullptr);
            }
        } else {
            const int radius = side / 2;
            display->DrawEllipse(screen, markLeft + radius, markTop + radius, 0, 360, radius,
                                 radius, &light, true, false, nullptr);
            display->DrawEllipse(screen, markLeft + radius, markTop + radius, 0, 360, radius,
                                 radius, &ink, false, false, nullptr);
            if (selected)
                display->DrawEllipse(screen, markLeft + radius, markTop + radius, 0, 360,
                                     std::max(radius - 3, 1), std::max(radius - 3, 1), &ink, true,
                                     false, nullptr);
        }
        textLeft = markLeft + side + 4;
    }
    if (bitmapData && bitmapWidth > 0 && bitmapHeight > 0) {
        const int bitmapLeft = left + std::max((width - bitmapWidth) / 2, 0);
        const int bitmapTop = top + std::max((height - bitmapHeight) / 2, 0);
        display->DrawBitmap(screen, bitmapLeft, bitmapTop, bitmapWidth, bitmapHeight, bitmapData,
                            nullptr, nullptr, &bitmapHandle, &maskHandle);
        if (!text || !*text)
            return ccode;
        textLeft = bitmapLeft + bitmapWidth + 2;
    }
    if (text && *text) {
        // The display centres the text in a line of the cell's height: centre that line.
        const int lineHeight =
            std::max(display->cellHeight - display->spaceAbove - display->spaceBelow,
                     display->TextHeight(text, screen, fontIndex));
        const int textTop = top + std::max((height - lineHeight) / 2, 0);
        // A push button's label is centred, as on the host's own push buttons.
        if (!markStyle && !(bitmapData && bitmapWidth > 0 && bitmapHeight > 0))
            textLeft = left + std::max((width - display->TextWidth(text, screen, fontIndex)) / 2,
                                       depth + 2);
        display->DrawText(screen, textLeft + (pressed ? 1 : 0), textTop + (pressed ? 1 : 0), text,
                          face, -1, false, false, nullptr, fontIndex);
    }
    // The button that has the keyboard (Space presses it, the arrows move on in a group).
    if (host::WindowSystem* system = ScreenHost();
        system && systemHandle && system->QueryFocus() == systemHandle)
        DrawFocusOutline(display, screen, {textLeft - 2, top + 1, right - 1, bottom - 1}, face,
                         nullptr);
    return ccode;
}
