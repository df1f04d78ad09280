/*
 * Paints one of three kinds of passive control, picked by style bits, and handles the messages
 * that change its icon. Procedure attaches a StaticState at MSG_CREATE and passes it to Paint,
 * which fills the background before calling the painter for the style. The state holds two icon
 * sources, and setting one clears the other; text is read from the window at each paint.
 * DrawIconPicture and DrawSystemIcon work from their arguments alone, so other painters can use
 * them.
 */
#include "host/controls/static.hpp"

#include "host/controls/icon_pictures.hpp"
#include "host/window_system.hpp"

namespace host {
namespace {

// At most one of the two fields is set: each set message resets the other. Both start empty, which
// leaves an icon control showing just its background.
struct StaticState {
    PointerId icon = NO_POINTER;
    SystemIcon systemIcon = SystemIcon::None;
};

void PaintText(WindowSystem& system, Handle control, Painter& painter, const Rect& all) {
    std::uint32_t style = system.QueryStyle(control);
    const Font* font = ControlFont(system, control);
    if (font == nullptr) {
        return;
    }
    // SS_CENTER is tested first, so it wins when SS_RIGHT is set as well.
    HorizontalAlign horizontal = (style & SS_CENTER) != 0  ? HorizontalAlign::Center
                                 : (style & SS_RIGHT) != 0 ? HorizontalAlign::Right
                                                           : HorizontalAlign::Left;
    VerticalAlign vertical = (style & SS_VCENTER) != 0 ? VerticalAlign::Center : VerticalAlign::Top;
    DrawMarkedText(painter, *font, system.QueryText(control), all, horizontal, vertical,
                   ControlForeground(system, control, SystemColor::WindowText),
                   system.IsEnabled(control) ? TextState::Normal : TextState::Disabled);
}

// The frame is drawn whole first, and the label's background is then filled over it, which makes
// the gap in the top edge where the text goes.
void PaintGroupBox(WindowSystem& system, Handle control, Painter& painter, const Rect& all) {
    const Font* font = ControlFont(system, control);
    std::string text = system.QueryText(control);
    // Without a font the height is 0, so the frame runs along the very top of the control.
    int textHeight = font != nullptr ? font->TextHeight() : 0;
    // The frame runs through the middle of the text line; etched: a dark ring with a light one
    // one pixel in.
    Rect frame{all.left, all.top + textHeight / 2, all.right - 1, all.bottom - 1};
    Color shadow = Theme::Get(SystemColor::ButtonShadow);
    Color light = Theme::Get(SystemColor::ButtonLight);
    // The frame stops one pixel short at the right and bottom to leave room for the shifted light
    // ring. A 100 by 60 control with a text height of 16 has the dark ring at {0, 8, 99, 59} and
    // the light one at {1, 9, 100, 60}.
    painter.SetColor(shadow);
    painter.Rectangle(frame);
    painter.SetColor(light);
    painter.Rectangle({frame.left + 1, frame.top + 1, frame.right + 1, frame.bottom + 1});
    painter.SetColor(shadow);
    painter.FillRectangle({frame.left, frame.top, frame.right, frame.top + 1});
    // An empty text cuts no gap, so the top edge stays unbroken.
    if (font != nullptr && !text.empty()) {
        int width = MarkedTextWidth(*font, text);
        // Leaves 2 pixels free on each side of the text: a width of 40 gives a label from 6 to 50
        // with the text starting at 8.
        Rect label{all.left + 6, all.top, all.left + 6 + width + 4, all.top + textHeight};
        // The same background colour that Paint filled the control with, so the gap does not show
        // as a patch.
        painter.SetColor(ControlBackground(system, control, SystemColor::DialogBackground));
        painter.FillRectangle(label);
        DrawMarkedText(painter, *font, text, {label.left + 2, label.top, label.right, label.bottom},
                       HorizontalAlign::Left, VerticalAlign::Top,
                       ControlForeground(system, control, SystemColor::WindowText),
                       system.IsEnabled(control) ? TextState::Normal : TextState::Disabled);
    }
}

void PaintIcon(WindowSystem& system, Handle control, const StaticState& state, Painter& painter,
               const Rect& all) {
    // The system icon takes precedence over a pointer shape.
    if (state.systemIcon != SystemIcon::None) {
        // The icon is kept square by the shorter side and sits at the top left: a 48 by 32 control
        // gets a 32 by 32 icon.
        int side = all.Width() < all.Height() ? all.Width() : all.Height();
        DrawSystemIcon(painter, {0, 0, side, side}, state.systemIcon, ControlFont(system, control));
        return;
    }
    // Looked up at each paint rather than kept as a pointer; when the lookup finds nothing, the
    // background stays as it is.
    const PointerShape* shape = system.FindPointer(state.icon);
    if (shape == nullptr) {
        return;
    }
    // Centred; transparent cells (alpha 0) keep the background.
    int left = (all.Width() - shape->width) / 2;
    // Negative when the shape is larger than the control: 32 rows in a height of 20 start at -6,
    // so the overhang is equal above and below.
    int top = (all.Height() - shape->height) / 2;
    for (int y = 0; y < shape->height; ++y) {
        for (int x = 0; x < shape->width; ++x) {
            std::uint32_t argb = shape->argb[static_cast<std::size_t>(y) * shape->width + x];
            // There is no blending: a cell with any alpha other than 0 is painted at full
            // strength.
            if ((argb >> 24) != 0) {
                painter.SetColor(argb & 0xFFFFFF);
                painter.Pixel({left + x, top + y});
            }
        }
    }
}

void Paint(WindowSystem& system, Handle control, const StaticState& state) {
    DrawingContext context = system.BeginPaint(control);
    Painter& painter = context.painter();
    Rect all{0, 0, context.WindowWidth(), context.WindowHeight()};
    std::uint32_t style = system.QueryStyle(control);
    // A group box fills its inside too: it lies behind its siblings, which paint over it, and
    // its parent does not paint under it when the parent clips its children.
    painter.SetColor(ControlBackground(system, control, SystemColor::DialogBackground));
    painter.FillRectangle(all);
    // The group box bit is tested before the icon bit and wins if both are set. Text is the
    // fallback because SS_TEXT is 0 and cannot be tested as a bit.
    if ((style & SS_GROUP_BOX) != 0) {
        PaintGroupBox(system, control, painter, all);
    } else if ((style & SS_ICON) != 0) {
        PaintIcon(system, control, state, painter, all);
    } else {
        PaintText(system, control, painter, all);
    }
}

Param Procedure(WindowSystem& system, const Message& message) {
    Handle control = message.window;
    StaticState* state = StateOf<StaticState>(system, control);
    if (state == nullptr && message.message != MSG_CREATE) {
        return system.DefaultProcedure(message);
    }
    switch (message.message) {
    case MSG_CREATE:
        AttachState<StaticState>(system, control);
        // Done once, with the style the control has at creation, so that siblings lie above the
        // group box.
        if ((system.QueryStyle(control) & SS_GROUP_BOX) != 0) {
            system.SetZOrder(control, ZOrder::Bottom);
        }
        return 0;
    case MSG_DESTROY:
        DetachState<StaticState>(system, control);
        return 0;
    case MSG_PAINT:
        Paint(system, control, *state);
        return 0;
    case MSG_ENABLE:
    case MSG_TEXT_CHANGED:
    case MSG_PRESENTATION_CHANGED:
        system.Invalidate(control);
        return 0;
    case MSG_STATIC_SET_ICON:
        // NO_POINTER skips the lookup because it is a valid request: it clears the icon.
        if (message.param1 != NO_POINTER && system.FindPointer(message.param1) == nullptr) {
            return 0; // not an icon: keep the one shown
        }
        state->icon = static_cast<PointerId>(message.param1);
        // PaintIcon prefers the system icon, so leaving it set would hide the new shape.
        state->systemIcon = SystemIcon::None;
        system.Invalidate(control);
        return 1;
    case MSG_STATIC_SET_SYSTEM_ICON:
        // Application is the last enumerator, and the check must precede the cast to an 8-bit
        // enum, where 256 would turn into None. None itself is accepted and clears the icon.
        if (message.param1 > static_cast<Param>(SystemIcon::Application)) {
            return 0;
        }
        state->systemIcon = static_cast<SystemIcon>(message.param1);
        state->icon = NO_POINTER;
        system.Invalidate(control);
        return 1;
    case MSG_STATIC_QUERY_ICON:
        // Answers NO_POINTER while a system icon is shown, since setting that one cleared this
        // field.
        return state->icon;
    default:
        return system.DefaultProcedure(message);
    }
}

} // namespace

void DrawIconPicture(Painter& painter, const Rect& box, const IconPicture& picture) {
    if (picture.cells == nullptr || box.IsEmpty()) {
        return;
    }
    // Nearest cell for each pixel of the box: whole multiples of the picture stay sharp.
    for (int y = 0; y < box.Height(); ++y) {
        // Rounds down, so the result stays below picture.height: with 32 rows in a box 64 high,
        // pixels 0 and 1 take row 0 and pixel 63 takes row 31.
        int row = y * picture.height / box.Height();
        for (int x = 0; x < box.Width(); ++x) {
            int column = x * picture.width / box.Width();
            std::uint8_t cell =
                picture.cells[static_cast<std::size_t>(row) * picture.width + column];
            // A cell value outside the standard colours is transparent, and the pixel under it is
            // kept.
            if (cell < STANDARD_COLOR_COUNT) {
                painter.SetColor(StandardColor(cell));
                painter.Pixel({box.left + x, box.top + y});
            }
        }
    }
}

void DrawSystemIcon(Painter& painter, const Rect& box, SystemIcon icon, const Font*) {
    DrawIconPicture(painter, box, SystemIconPicture(icon));
}

bool RegisterStaticClasses(WindowSystem& system) {
    WindowClass windowClass;
    windowClass.name = STATIC_CLASS;
    windowClass.procedure = Procedure;
    windowClass.windowWords = 1;
    return system.RegisterClass(windowClass);
}

} // namespace host
